#pragma once

namespace Tenvik::Key {

// Engine key codes (positional, the DirectInput numbering) of the keys the game asks for by
// name.
constexpr int Escape = 1;
constexpr int Backspace = 14;
constexpr int W = 17;
constexpr int P = 25;
constexpr int Enter = 28;
constexpr int A = 30;
constexpr int D = 32;
constexpr int Space = 57;
constexpr int RightControl = 157;
constexpr int Up = 200;
constexpr int Left = 203;
constexpr int Right = 205;
constexpr int Down = 208;

}  // namespace Tenvik::Key

#pragma once

namespace Tenvik {

constexpr int kRandMax = 32767;

// The engine's one random generator: 0..32767, the range every random formula of the game
// is written for. Seeded once at start-up; a fixed seed gives a repeatable run.
void SRand(unsigned int seed);
int Rand();

}  // namespace Tenvik

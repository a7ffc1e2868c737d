#pragma once
#include <string>
#include <vector>

namespace Tenvik {

// One vertex input of a vertex shader, read from stream 0.
struct VertexInput {
  enum class Type { Float, Int, Unsigned };
  std::string name;
  Type type = Type::Float;
  unsigned int components = 0;  // 1 to 4, 32 bits each
  unsigned int offset = 0;      // bytes from the start of the vertex
};

// The vertex layout a shader asks for: its global "in" declarations in source order, each one
// placed right after the previous. Unused inputs count too, so the layout never depends on what
// the compiler keeps. False (with the reason) when the source declares no input or an input of
// a type other than float, int, uint and their vectors.
bool ParseVertexInputs(const std::string& source, std::vector<VertexInput>& inputs,
                       std::string& error);

}  // namespace Tenvik

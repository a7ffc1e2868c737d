#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Tenvik::Fuzz {

// The folder of this process's input files, below the system's temporary directory; made on
// first use and removed at exit.
const std::string& InputFolder();

// Writes the bytes to InputFolder()/fileName, replacing what was there, for readers that take
// a path. Returns the full path.
std::string WriteInputFile(const std::string& fileName, const std::uint8_t* data, std::size_t size);

}  // namespace Tenvik::Fuzz

#pragma once
#include <string>
#include <vector>

namespace Tenvik::Testing {

// Writes a 16-bit PCM WAV file of the given samples (interleaved when stereo).
void WriteWav(const std::string& path, int rate, int channels, const std::vector<float>& samples);

}  // namespace Tenvik::Testing

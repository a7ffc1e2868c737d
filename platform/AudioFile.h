#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tenvik::Platform {

// A whole audio file decoded to interleaved 16-bit samples.
struct DecodedAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  std::size_t FrameCount() const { return channels > 0 ? samples.size() / channels : 0; }
};

enum class AudioFileStatus { Ok, NotFound, Undecodable };

// Decodes a WAV, OGG or FLAC file. Files of more than two channels, and every file when
// mixToMono is set, are mixed down to one channel. A file longer than the limit below, or one
// that holds no samples, is undecodable; error then says why, naming the file.
AudioFileStatus DecodeAudioFile(const std::string& path, bool mixToMono, DecodedAudio& audio,
                                std::string& error);

// Writes interleaved float samples (-1..1) as the file's extension says: ".ogg" (Vorbis at
// quality 0..1), ".flac" or ".wav" (16-bit). False, with error naming the file, on failure.
bool EncodeAudioFile(const std::string& path, int sampleRate, int channels,
                     const std::vector<float>& samples, float quality, std::string& error);

// Longest sound accepted, in seconds: a damaged header cannot make decoding fill the memory.
constexpr int kMaxAudioFileSeconds = 15 * 60;

}  // namespace Tenvik::Platform

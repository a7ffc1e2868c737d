/*
 * Decodes sound files into 16-bit samples and encodes float samples into files, both through
 * libsndfile. Decoding reads float chunks and converts each one as it arrives, so only the 16-bit
 * result grows with the length of the sound. Both directions report failure through the return
 * value plus an error text, which is left untouched on success.
 */
#include "platform/AudioFile.h"

#include <sndfile.h>

#include <algorithm>

#include "platform/FileSystem.h"

namespace Tenvik::Platform {

namespace {

constexpr int kChunkFrames = 4096;

// Clamping comes first because a decoded value beyond 1 would not fit 16 bits. The scale is
// symmetric, so -1 becomes -32767, and fractions are cut towards zero: 0.5 gives 16383.
std::int16_t ToSample(float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  return static_cast<std::int16_t>(value * 32767.0f);
}

// Appends one chunk of float frames, keeping stereo as it is and mixing anything else down.
void AppendFrames(const float* frames, sf_count_t count, int fileChannels, int outChannels,
                  std::vector<std::int16_t>& samples) {
  for (sf_count_t f = 0; f < count; ++f) {
    const float* frame = frames + f * fileChannels;
    if (outChannels == fileChannels) {
      for (int c = 0; c < fileChannels; ++c) samples.push_back(ToSample(frame[c]));
      continue;
    }
    // Averaging rather than summing keeps the mix within range: a stereo frame of 0.8 and 0.4
    // becomes 0.6.
    float sum = 0;
    for (int c = 0; c < fileChannels; ++c) sum += frame[c];
    samples.push_back(ToSample(sum / static_cast<float>(fileChannels)));
  }
}

}  // namespace

AudioFileStatus DecodeAudioFile(const std::string& path, bool mixToMono, DecodedAudio& audio,
                                std::string& error) {
  const std::string native = NativePath(path);
  if (!IsRegularFile(native)) {
    error = "Sound file \"" + path + "\" not found";
    return AudioFileStatus::NotFound;
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(native.c_str(), SFM_READ, &info);
  if (!file) {
    // With no handle to ask, the null argument fetches the reason for the last failed open.
    error = "Sound file \"" + path + "\" could not be decoded: " + sf_strerror(nullptr);
    return AudioFileStatus::Undecodable;
  }
  if (info.channels < 1 || info.samplerate < 1) {
    sf_close(file);
    error = "Sound file \"" + path + "\" has no channels or no sample rate";
    return AudioFileStatus::Undecodable;
  }
  audio.sampleRate = info.samplerate;
  audio.channels = (mixToMono || info.channels > 2) ? 1 : info.channels;
  // From here on audio is overwritten, so after a later failure it may hold part of the sound; use
  // it only on Ok.
  audio.samples.clear();

  // Widened before multiplying; at 44100 Hz the limit is 39690000 frames.
  const sf_count_t maxFrames = static_cast<sf_count_t>(info.samplerate) * kMaxAudioFileSeconds;
  std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * info.channels);
  sf_count_t total = 0;
  sf_count_t read = 0;
  while ((read = sf_readf_float(file, chunk.data(), kChunkFrames)) > 0) {
    total += read;
    // Counts the frames really decoded instead of relying on the header, and stops before the
    // chunk that crosses the limit is appended.
    if (total > maxFrames) break;
    AppendFrames(chunk.data(), read, info.channels, audio.channels, audio.samples);
  }
  // The error state belongs to the handle, so it has to be read before closing.
  const int fileError = sf_error(file);
  sf_close(file);
  if (total > maxFrames) {
    error = "Sound file \"" + path + "\" is longer than " +
            std::to_string(kMaxAudioFileSeconds / 60) + " minutes";
    return AudioFileStatus::Undecodable;
  }
  if (fileError != SF_ERR_NO_ERROR || audio.samples.empty()) {
    error = "Sound file \"" + path + "\" could not be decoded (no samples)";
    return AudioFileStatus::Undecodable;
  }
  return AudioFileStatus::Ok;
}

namespace {

// The comparison is case-sensitive, and 0 means no known ending, which EncodeAudioFile refuses.
int FormatForExtension(const std::string& path) {
  auto endsWith = [&](const char* ending) {
    const std::string e(ending);
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  if (endsWith(".ogg")) return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  if (endsWith(".flac")) return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  if (endsWith(".wav")) return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  return 0;
}

}  // namespace

bool EncodeAudioFile(const std::string& path, int sampleRate, int channels,
                     const std::vector<float>& samples, float quality, std::string& error) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = FormatForExtension(path);
  // Rejecting channel counts below 1 here also protects the division further down.
  if (info.format == 0 || channels < 1 || !sf_format_check(&info)) {
    error = "Sound file \"" + path + "\": unsupported format";
    return false;
  }
  SNDFILE* file = sf_open(NativePath(path).c_str(), SFM_WRITE, &info);
  if (!file) {
    error = "Sound file \"" + path + "\" could not be written: " + sf_strerror(nullptr);
    return false;
  }
  // The command takes a pointer to a double, and the quality must be set before the first write.
  double vbr = std::clamp(static_cast<double>(quality), 0.0, 1.0);
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &vbr, sizeof(vbr));
  // A trailing incomplete frame is dropped: 7 stereo samples give 3 frames.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  sf_close(file);
  if (!written) error = "Sound file \"" + path + "\" could not be written completely";
  return written;
}

}  // namespace Tenvik::Platform

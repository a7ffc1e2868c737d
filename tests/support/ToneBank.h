#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tenvik {
class OpenALAudioLibrary;
}

namespace Tenvik::Testing {

class TempDir;

// What sounded in one frame of the mix.
struct Heard {
  std::set<std::string> sounding;
  std::set<std::string> started;        // sounding now, silent the frame before
  std::map<std::string, float> levels;  // of every voice sounding, as shares of its tone
};

// A sound bank in which every name a test listens for is a tone of its own pitch, and a
// listener that mixes the real output (OpenAL Soft's loopback device, rendered by hand) one
// frame at a time and tells which tones sound, which started and how loud each is.
class ToneBank {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kFrameSamples = 768;  // one 0.016 s step
  static constexpr int kOneShotFrames = 5;   // a one-shot tone is over before the next step's can start
  static constexpr int kLoopFrames = 32;
  static constexpr float kToneAmplitude = 0.2f;

  // A pitch that fits a frame's samples a whole number of times, so that tones of different
  // voices do not leak into one another when a frame is analysed.
  struct Voice {
    const char* sound;  // what the test calls it
    int cycles;         // per frame: 62.5 Hz each
    bool loop;
    std::vector<const char*> bankNames;
  };

  explicit ToneBank(std::vector<Voice> voices, int oneShotFrames = kOneShotFrames);

  // Writes a file per voice and "sound_bank.txt" into dir's folder; every entry of otherBank (a
  // bank's text) whose name no voice takes plays silence, with that entry's own flags.
  void Write(const TempDir& dir, const std::string& folder, const std::string& otherBank = "") const;

  // Mixes the next frame's sound and lets the library update after it.
  Heard Listen(OpenALAudioLibrary& audio);
  // Forgets what sounded before, so that the next frame's tones count as started.
  void Reset() { m_last = {}; }

 private:
  std::string FileOf(const Voice& voice) const;
  // The amplitude of one pitch in the left channel of a frame's mix.
  static float Level(const std::vector<float>& mix, int cycles);

  std::vector<Voice> m_voices;
  int m_oneShotFrames;
  Heard m_last;
};

// How often the sound started, over the frames heard.
int Starts(const std::vector<Heard>& heard, const std::string& sound);
bool SoundsThroughout(const std::vector<Heard>& heard, const std::string& sound);
bool SoundsAnywhere(const std::vector<Heard>& heard, const std::string& sound);
// The loudest the sound was, as a share of its tone: two voices at once sound twice as loud as
// one.
float Loudest(const std::vector<Heard>& heard, const std::string& sound);

}  // namespace Tenvik::Testing

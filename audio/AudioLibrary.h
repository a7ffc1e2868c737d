#pragma once
#include <string>

#include "audio/AudioHandle.h"
#include "audio/AudioResult.h"
#include "audio/AudioVector.h"

namespace Tenvik {

// The mixer the audio systems play through: sounds decoded from files, channels that play
// them, sound groups that scale their sounds' volume, a tree of channel groups whose volume,
// pause, mute and stop reach every channel and group below them, and one 3-D listener.
//
// Every operation answers an AudioResult. A channel ends on its own when its sound has played
// out (unless it loops); from then on, and after a stop, its handle is stale: queries answer
// "not playing" and volume 0, changes are refused with InvalidHandle and touch nothing.
class AudioLibrary {
 public:
  static constexpr unsigned int kVersion = 0x44008;

  // Sound modes for CreateSound, combined with |.
  enum Mode : unsigned int {
    kMode2D = 1u << 0,
    kMode3D = 1u << 1,
    kLoopOff = 1u << 2,
    kLoopNormal = 1u << 3,
    kSoftware = 1u << 4,
  };
  // Driver capabilities from GetDriverCaps.
  enum Caps : unsigned int {
    kCapsNone = 0,
    kCapsHardwareEmulated = 1u << 0,  // the driver's mixing is emulated in software
  };
  enum class SpeakerMode { Raw, Mono, Stereo, Quad, Surround5Point1 };
  enum class Output { AutoDetect, NoSound };
  enum class SampleFormat { Pcm16, PcmFloat };
  enum class Resampler { Linear, Cubic };
  enum class MaxAudibleBehavior { Fail, Mute, StealLowest };

  virtual ~AudioLibrary() = default;

  // Before Init.
  virtual AudioResult GetVersion(unsigned int& version) = 0;
  virtual AudioResult GetNumDrivers(int& count) = 0;
  virtual AudioResult GetDriverCaps(int driver, unsigned int& caps, SpeakerMode& mode) = 0;
  virtual AudioResult SetSpeakerMode(SpeakerMode mode) = 0;
  virtual AudioResult SetDSPBufferSize(unsigned int length, int count) = 0;
  // The driver's name, cut to maxBytes - 1 bytes.
  virtual AudioResult GetDriverInfo(int driver, std::string& name, int maxBytes) = 0;
  virtual AudioResult SetSoftwareFormat(int sampleRate, SampleFormat format, int outputChannels,
                                        int inputChannels, Resampler resampler) = 0;
  virtual AudioResult SetOutput(Output output) = 0;
  virtual AudioResult Init(int maxChannels) = 0;

  virtual AudioResult Set3DSettings(float dopplerScale, float distanceFactor,
                                    float rolloffScale) = 0;
  virtual AudioResult GetMasterChannelGroup(AudioChannelGroup& group) = 0;
  virtual AudioResult Set3DListenerAttributes(int listener, const AudioVector& position,
                                              const AudioVector& velocity,
                                              const AudioVector& forward,
                                              const AudioVector& up) = 0;
  // Once a frame: ends the channels whose sound has played out.
  virtual AudioResult Update() = 0;
  // Stops everything and gives the output back; every handle is stale afterwards.
  virtual AudioResult Close() = 0;

  // Decodes the whole file (WAV, OGG, FLAC). 3-D sounds are mixed down to mono.
  virtual AudioResult CreateSound(const std::string& path, unsigned int mode,
                                  AudioSound& sound) = 0;
  virtual AudioResult CreateSoundGroup(const std::string& name, AudioSoundGroup& group) = 0;
  // A group in no tree yet; AddGroup places it.
  virtual AudioResult CreateChannelGroup(const std::string& name, AudioChannelGroup& group) = 0;
  // On a free channel (or the oldest one-shot's, when all are busy), in the master group, at
  // volume 1.
  virtual AudioResult PlaySound(AudioSound sound, bool paused, AudioChannel& channel) = 0;

  virtual AudioResult SetSound3DMinMaxDistance(AudioSound sound, float minimum, float maximum) = 0;
  virtual AudioResult SetSoundGroup(AudioSound sound, AudioSoundGroup group) = 0;
  virtual AudioResult ReleaseSound(AudioSound sound) = 0;

  virtual AudioResult SetSoundGroupMaxAudible(AudioSoundGroup group, int count) = 0;
  virtual AudioResult SetSoundGroupMaxAudibleBehavior(AudioSoundGroup group,
                                                      MaxAudibleBehavior behavior) = 0;
  virtual AudioResult SetSoundGroupMuteFadeSpeed(AudioSoundGroup group, float speed) = 0;
  virtual AudioResult SetSoundGroupVolume(AudioSoundGroup group, float volume) = 0;

  // Makes child a child of parent (leaving its former parent).
  virtual AudioResult AddGroup(AudioChannelGroup parent, AudioChannelGroup child) = 0;
  virtual AudioResult SetGroupPaused(AudioChannelGroup group, bool paused) = 0;
  virtual AudioResult SetGroupMute(AudioChannelGroup group, bool mute) = 0;
  virtual AudioResult GetGroupMute(AudioChannelGroup group, bool& mute) = 0;
  virtual AudioResult SetGroupVolume(AudioChannelGroup group, float volume) = 0;
  virtual AudioResult GetGroupVolume(AudioChannelGroup group, float& volume) = 0;
  // Stops the channels of the group and of every group below it.
  virtual AudioResult StopGroup(AudioChannelGroup group) = 0;
  // Moves the current channels of the group and of every group below it.
  virtual AudioResult OverrideGroup3DAttributes(AudioChannelGroup group,
                                                const AudioVector& position,
                                                const AudioVector& velocity) = 0;

  virtual AudioResult SetChannelGroup(AudioChannel channel, AudioChannelGroup group) = 0;
  virtual AudioResult SetChannelPaused(AudioChannel channel, bool paused) = 0;
  virtual AudioResult SetChannelVolume(AudioChannel channel, float volume) = 0;
  virtual AudioResult GetChannelVolume(AudioChannel channel, float& volume) = 0;
  virtual AudioResult StopChannel(AudioChannel channel) = 0;
  virtual AudioResult IsChannelPlaying(AudioChannel channel, bool& playing) = 0;
};

}  // namespace Tenvik

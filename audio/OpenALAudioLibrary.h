#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"

namespace Tenvik {

// The audio library on OpenAL Soft, with files decoded by libsndfile. OpenAL mixes, resamples
// and attenuates; the groups, their inheritance and the channel handles are kept here.
//
// Outputs: the default device; with no device (or SetOutput(NoSound)) a loopback device that
// Update renders, in real time, into nothing, so that sounds still end. A library made with
// Rendering::Manual renders only when RenderSamples is called: deterministic, for tests.
// One initialised library at a time: OpenAL's current context belongs to the whole process.
class OpenALAudioLibrary : public AudioLibrary {
 public:
  enum class Rendering { Device, Manual };

  explicit OpenALAudioLibrary(Rendering rendering = Rendering::Device);
  ~OpenALAudioLibrary() override;
  OpenALAudioLibrary(const OpenALAudioLibrary&) = delete;
  OpenALAudioLibrary& operator=(const OpenALAudioLibrary&) = delete;

  AudioResult GetVersion(unsigned int& version) override;
  AudioResult GetNumDrivers(int& count) override;
  AudioResult GetDriverCaps(int driver, unsigned int& caps, SpeakerMode& mode) override;
  AudioResult SetSpeakerMode(SpeakerMode mode) override;
  AudioResult SetDSPBufferSize(unsigned int length, int count) override;
  AudioResult GetDriverInfo(int driver, std::string& name, int maxBytes) override;
  AudioResult SetSoftwareFormat(int sampleRate, SampleFormat format, int outputChannels,
                                int inputChannels, Resampler resampler) override;
  AudioResult SetOutput(Output output) override;
  AudioResult Init(int maxChannels) override;
  AudioResult Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) override;
  AudioResult GetMasterChannelGroup(AudioChannelGroup& group) override;
  AudioResult Set3DListenerAttributes(int listener, const AudioVector& position,
                                      const AudioVector& velocity, const AudioVector& forward,
                                      const AudioVector& up) override;
  AudioResult Update() override;
  AudioResult Close() override;

  AudioResult CreateSound(const std::string& path, unsigned int mode, AudioSound& sound) override;
  AudioResult CreateSoundGroup(const std::string& name, AudioSoundGroup& group) override;
  AudioResult CreateChannelGroup(const std::string& name, AudioChannelGroup& group) override;
  AudioResult PlaySound(AudioSound sound, bool paused, AudioChannel& channel) override;

  AudioResult SetSound3DMinMaxDistance(AudioSound sound, float minimum, float maximum) override;
  AudioResult SetSoundGroup(AudioSound sound, AudioSoundGroup group) override;
  AudioResult ReleaseSound(AudioSound sound) override;

  AudioResult SetSoundGroupMaxAudible(AudioSoundGroup group, int count) override;
  AudioResult SetSoundGroupMaxAudibleBehavior(AudioSoundGroup group,
                                              MaxAudibleBehavior behavior) override;
  AudioResult SetSoundGroupMuteFadeSpeed(AudioSoundGroup group, float speed) override;
  AudioResult SetSoundGroupVolume(AudioSoundGroup group, float volume) override;

  AudioResult AddGroup(AudioChannelGroup parent, AudioChannelGroup child) override;
  AudioResult SetGroupPaused(AudioChannelGroup group, bool paused) override;
  AudioResult SetGroupMute(AudioChannelGroup group, bool mute) override;
  AudioResult GetGroupMute(AudioChannelGroup group, bool& mute) override;
  AudioResult SetGroupVolume(AudioChannelGroup group, float volume) override;
  AudioResult GetGroupVolume(AudioChannelGroup group, float& volume) override;
  AudioResult StopGroup(AudioChannelGroup group) override;
  AudioResult OverrideGroup3DAttributes(AudioChannelGroup group, const AudioVector& position,
                                        const AudioVector& velocity) override;

  AudioResult SetChannelGroup(AudioChannel channel, AudioChannelGroup group) override;
  AudioResult SetChannelPaused(AudioChannel channel, bool paused) override;
  AudioResult SetChannelVolume(AudioChannel channel, float volume) override;
  AudioResult GetChannelVolume(AudioChannel channel, float& volume) override;
  AudioResult StopChannel(AudioChannel channel) override;
  AudioResult IsChannelPlaying(AudioChannel channel, bool& playing) override;

  // Manual rendering: mixes the next frames into interleaved stereo floats at the output rate.
  // False when the library renders on its own or is not initialised.
  bool RenderSamples(float* stereoFrames, int frameCount);
  int GetOutputRate() const { return m_outputRate; }

 private:
  struct Device;

  struct SoundRecord {
    unsigned int buffer = 0;
    unsigned int mode = 0;
    float minDistance = 1;
    float maxDistance = 10000;
    int soundGroup = -1;
    bool live = false;
  };
  struct SoundGroupRecord {
    std::string name;
    float volume = 1;
    int maxAudible = -1;
    MaxAudibleBehavior behavior = MaxAudibleBehavior::Fail;
    float muteFadeSpeed = 0;
  };
  struct GroupRecord {
    std::string name;
    int parent = -1;
    float volume = 1;
    bool paused = false;
    bool muted = false;
  };
  struct ChannelRecord {
    unsigned int source = 0;
    std::uint32_t generation = 1;
    bool active = false;
    int sound = -1;
    int group = -1;
    float volume = 1;
    bool paused = false;
    bool appliedPaused = true;
    std::uint64_t startOrder = 0;
  };

  AudioResult OpenOutput();
  AudioResult CreateContext();
  AudioResult CreateSources(int count);
  void DestroyEverything();
  void RenderElapsedTime();

  bool IsSound(AudioSound sound) const;
  bool IsSoundGroup(AudioSoundGroup group) const;
  bool IsGroup(AudioChannelGroup group) const;
  // Also ends a channel whose sound has played out.
  ChannelRecord* FindChannel(AudioChannel channel);
  void EndIfPlayedOut(ChannelRecord& channel);
  void EndChannel(ChannelRecord& channel);
  int ChooseChannelSlot();
  bool IsInGroupTree(int group, int ancestor) const;
  bool WouldMakeCycle(int parent, int child) const;
  // Recomputes gain and pause of one channel, or of every channel.
  void Apply(ChannelRecord& channel);
  void ApplyAll();

  Rendering m_rendering;
  std::unique_ptr<Device> m_device;
  Output m_output = Output::AutoDetect;
  SpeakerMode m_speakerMode = SpeakerMode::Stereo;
  int m_softwareRate = 0;
  int m_outputRate = 0;
  float m_rolloffScale = 1;
  bool m_initialized = false;
  std::uint64_t m_playCount = 0;
  std::vector<SoundRecord> m_sounds;
  std::vector<SoundGroupRecord> m_soundGroups;
  std::vector<GroupRecord> m_groups;
  std::vector<ChannelRecord> m_channels;
  std::vector<float> m_scratch;
};

}  // namespace Tenvik

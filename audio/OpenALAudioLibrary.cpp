/*
 * Plays decoded sounds through a fixed pool of OpenAL sources, with callers holding
 * index-and-generation handles. Init opens an output, makes its context current and creates the
 * sources; playback and group calls fail until then, while format and output setters are refused
 * afterwards. CreateSound fills a buffer, PlaySound binds it to a source, and the volume, mute and
 * pause setters store values in records that Apply folds into one gain and one pause state per
 * source. The end of a sound is found by polling, in Update, in handle lookups and when a slot is
 * chosen.
 */
#include "audio/OpenALAudioLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "platform/AudioFile.h"

namespace Tenvik {

namespace {

constexpr int kDefaultRate = 48000;
constexpr int kMaxChannels = 256;
// Init puts the master group first in m_groups, and PlaySound starts each channel there.
constexpr int kMasterGroup = 0;
constexpr std::uint32_t kGroupGeneration = 1;
// Long stretches are rendered in pieces: 48000 frames take 46 full chunks and one of 896.
constexpr int kRenderChunkFrames = 1024;

// The engine's 3-D space has z pointing away from the listener (left-handed); OpenAL's points
// towards it. Flipping z keeps a sound at +x on the listener's right.
void ToOpenAL(const AudioVector& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

bool IsLooping(unsigned int mode) { return (mode & AudioLibrary::kLoopNormal) != 0; }
bool Is3D(unsigned int mode) { return (mode & AudioLibrary::kMode3D) != 0; }

}  // namespace

// State tied to the open output. The render function is set only on the loopback path, where
// samples must be pulled; lastRender is the time up to which the silent loopback has been
// rendered.
struct OpenALAudioLibrary::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::chrono::steady_clock::time_point lastRender;
};

OpenALAudioLibrary::OpenALAudioLibrary(Rendering rendering)
    : m_rendering(rendering), m_device(std::make_unique<Device>()) {}

OpenALAudioLibrary::~OpenALAudioLibrary() { DestroyEverything(); }

AudioResult OpenALAudioLibrary::GetVersion(unsigned int& version) {
  version = kVersion;
  return AudioResult::Ok;
}

// The default device is opened here to find out whether there is one; Init keeps it.
AudioResult OpenALAudioLibrary::GetNumDrivers(int& count) {
  // Manual rendering needs no hardware, so one driver is reported without opening anything.
  if (m_rendering == Rendering::Manual) {
    count = 1;
    return AudioResult::Ok;
  }
  if (!m_device->device) m_device->device = alcOpenDevice(nullptr);
  count = m_device->device ? 1 : 0;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::GetDriverCaps(int driver, unsigned int& caps, SpeakerMode& mode) {
  if (driver != 0) return AudioResult::InvalidParam;
  caps = kCapsNone;
  mode = SpeakerMode::Stereo;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetSpeakerMode(SpeakerMode mode) {
  if (m_initialized) return AudioResult::Initialized;
  m_speakerMode = mode;
  return AudioResult::Ok;
}

// OpenAL Soft chooses its own buffering.
AudioResult OpenALAudioLibrary::SetDSPBufferSize(unsigned int /*length*/, int /*count*/) {
  return m_initialized ? AudioResult::Initialized : AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::GetDriverInfo(int driver, std::string& name, int maxBytes) {
  if (driver != 0 || maxBytes < 1) return AudioResult::InvalidParam;
  const ALCchar* spec = nullptr;
  if (m_rendering == Rendering::Manual) spec = "Loopback";
  else if (m_device->device) spec = alcGetString(m_device->device, ALC_DEVICE_SPECIFIER);
  name = spec ? spec : "";
  // One byte is kept back for a terminator: with maxBytes 8, a name of 8 or more characters is cut
  // to 7.
  if (name.size() >= static_cast<std::size_t>(maxBytes)) name.resize(maxBytes - 1);
  return AudioResult::Ok;
}

// Only the loopback's rate comes from here: OpenAL Soft mixes in floats and resamples as
// configured, and a device keeps its own rate.
AudioResult OpenALAudioLibrary::SetSoftwareFormat(int sampleRate, SampleFormat /*format*/,
                                                  int /*outputChannels*/, int /*inputChannels*/,
                                                  Resampler /*resampler*/) {
  if (m_initialized) return AudioResult::Initialized;
  if (sampleRate < 8000 || sampleRate > 192000) return AudioResult::InvalidParam;
  m_softwareRate = sampleRate;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetOutput(Output output) {
  if (m_initialized) return AudioResult::Initialized;
  m_output = output;
  // A device opened by GetNumDrivers is closed here, because OpenOutput would overwrite the
  // pointer with the loopback device and leak it.
  if (output == Output::NoSound && m_device->device) {
    alcCloseDevice(m_device->device);
    m_device->device = nullptr;
  }
  return AudioResult::Ok;
}

// Each step runs only if the one before it succeeded. On failure everything built so far is torn
// down, so Init can be tried again, for instance after SetOutput(NoSound).
AudioResult OpenALAudioLibrary::Init(int maxChannels) {
  if (m_initialized) return AudioResult::Initialized;
  if (maxChannels < 1 || maxChannels > kMaxChannels) return AudioResult::InvalidParam;
  AudioResult result = OpenOutput();
  if (result == AudioResult::Ok) result = CreateContext();
  if (result == AudioResult::Ok) result = CreateSources(maxChannels);
  if (result != AudioResult::Ok) {
    DestroyEverything();
    return result;
  }
  // This is context state, so it is set after CreateContext. With minimum distance 1 and rolloff
  // 1, a sound 4 units away plays at 1 / (1 + (4 - 1)) = 0.25 of its gain.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  m_groups.assign(1, GroupRecord{"master"});
  m_device->lastRender = std::chrono::steady_clock::now();
  m_initialized = true;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::OpenOutput() {
  const bool silent = m_rendering == Rendering::Manual || m_output == Output::NoSound;
  if (!silent) {
    if (!m_device->device) m_device->device = alcOpenDevice(nullptr);
    return m_device->device ? AudioResult::Ok : AudioResult::OutputCreateBuffer;
  }
  // Loopback is an OpenAL Soft extension, so its entry points are looked up at run time and may be
  // missing.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  m_device->render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !m_device->render) return AudioResult::OutputInit;
  m_device->device = open(nullptr);
  m_device->loopback = m_device->device != nullptr;
  return m_device->device ? AudioResult::Ok : AudioResult::OutputInit;
}

AudioResult OpenALAudioLibrary::CreateContext() {
  const int rate = m_softwareRate > 0 ? m_softwareRate : kDefaultRate;
  std::vector<ALCint> attributes = {ALC_HRTF_SOFT, ALC_FALSE};
  // A device keeps the rate OpenAL Soft chose for it; only the loopback takes ours.
  if (m_device->loopback) {
    // This format fixes the layout the render calls write: two interleaved floats per frame, which
    // the scratch buffer and RenderSamples rely on.
    attributes.insert(attributes.end(),
                      {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                       ALC_FLOAT_SOFT, ALC_FREQUENCY, rate});
  }
  attributes.push_back(0);
  m_device->context = alcCreateContext(m_device->device, attributes.data());
  if (!m_device->context || !alcMakeContextCurrent(m_device->context))
    return AudioResult::OutputCreateBuffer;
  // Asks which rate is really in use, as a device may run at another one. RenderElapsedTime needs
  // it to turn seconds into frames.
  ALCint frequency = rate;
  alcGetIntegerv(m_device->device, ALC_FREQUENCY, 1, &frequency);
  m_outputRate = frequency;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::CreateSources(int count) {
  m_channels.assign(static_cast<std::size_t>(count), ChannelRecord{});
  for (ChannelRecord& channel : m_channels) {
    // OpenAL keeps an error until it is read, so an older one is cleared lest it be blamed on this
    // source.
    alGetError();
    alGenSources(1, &channel.source);
    if (alGetError() != AL_NO_ERROR) {
      // Zero marks a slot without a source, which DestroyEverything skips when Init unwinds a
      // partly filled pool.
      channel.source = 0;
      return AudioResult::Memory;
    }
  }
  return AudioResult::Ok;
}

// Works after any stage of Init and when called twice, since it checks what exists. The chosen
// output and software rate are kept for a later Init.
void OpenALAudioLibrary::DestroyEverything() {
  if (m_device->context) {
    for (ChannelRecord& channel : m_channels) {
      if (!channel.source) continue;
      // Sources let go of their buffers before those are deleted, because OpenAL refuses to delete
      // a buffer that is still attached.
      alSourceStop(channel.source);
      alSourcei(channel.source, AL_BUFFER, 0);
      alDeleteSources(1, &channel.source);
    }
    for (SoundRecord& sound : m_sounds)
      if (sound.live) alDeleteBuffers(1, &sound.buffer);
    // The context must stop being current before it is destroyed, and must be gone before the
    // device can close.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_device->context);
  }
  if (m_device->device) alcCloseDevice(m_device->device);
  *m_device = Device{};
  m_channels.clear();
  m_sounds.clear();
  m_soundGroups.clear();
  m_groups.clear();
  m_initialized = false;
}

AudioResult OpenALAudioLibrary::Set3DSettings(float dopplerScale, float /*distanceFactor*/,
                                              float rolloffScale) {
  if (!m_initialized) return AudioResult::NotInitialized;
  if (dopplerScale < 0 || rolloffScale < 0) return AudioResult::InvalidParam;
  // The distance factor scales velocities only; positions already arrive in metres.
  alDopplerFactor(dopplerScale);
  // Kept for PlaySound, which gives it to each new 3-D source; the loop brings active ones up to
  // date. 2-D sources stay at rolloff 0.
  m_rolloffScale = rolloffScale;
  for (ChannelRecord& channel : m_channels)
    if (channel.active && Is3D(m_sounds[channel.sound].mode))
      alSourcef(channel.source, AL_ROLLOFF_FACTOR, m_rolloffScale);
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::GetMasterChannelGroup(AudioChannelGroup& group) {
  if (!m_initialized) return AudioResult::NotInitialized;
  group = {kMasterGroup, kGroupGeneration};
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::Set3DListenerAttributes(int listener, const AudioVector& position,
                                                        const AudioVector& velocity,
                                                        const AudioVector& forward,
                                                        const AudioVector& up) {
  if (!m_initialized) return AudioResult::NotInitialized;
  if (listener != 0) return AudioResult::InvalidParam;
  ALfloat value[3];
  ToOpenAL(position, value);
  alListenerfv(AL_POSITION, value);
  ToOpenAL(velocity, value);
  alListenerfv(AL_VELOCITY, value);
  // OpenAL takes both vectors in one array: forward in the first three floats, up in the last
  // three.
  ALfloat orientation[6];
  ToOpenAL(forward, orientation);
  ToOpenAL(up, orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
  return AudioResult::Ok;
}

// Ended channels are collected before rendering, so a sound that runs out during this render is
// noticed at the next poll.
AudioResult OpenALAudioLibrary::Update() {
  if (!m_initialized) return AudioResult::NotInitialized;
  for (ChannelRecord& channel : m_channels) EndIfPlayedOut(channel);
  if (m_device->loopback && m_rendering == Rendering::Device) RenderElapsedTime();
  return AudioResult::Ok;
}

// Without a device nothing else would advance the mix: render the time that has passed (at
// most a second, after a long stall) into a scratch buffer that nobody hears.
void OpenALAudioLibrary::RenderElapsedTime() {
  const auto now = std::chrono::steady_clock::now();
  const double seconds =
      std::min(1.0, std::chrono::duration<double>(now - m_device->lastRender).count());
  // Truncates to whole frames: at 48000 Hz, 16.01 ms is 768.48 frames, so 768 are rendered.
  int frames = static_cast<int>(seconds * m_outputRate);
  if (frames <= 0) return;
  // Advances by the time rendered, not to now, so the dropped fraction (0.01 ms in that example)
  // carries over. Losing it at each Update would make sounds last too long.
  m_device->lastRender += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / m_outputRate));
  // After a 5 s stall, one second is rendered and the other 4 are dropped. After 1.5 s, the
  // remaining 0.5 s is left for the next Update.
  if (now - m_device->lastRender > std::chrono::seconds(1)) m_device->lastRender = now;
  m_scratch.resize(static_cast<std::size_t>(kRenderChunkFrames) * 2);
  while (frames > 0) {
    const int chunk = std::min(frames, kRenderChunkFrames);
    m_device->render(m_device->device, m_scratch.data(), chunk);
    frames -= chunk;
  }
}

// The caller provides room for frameCount * 2 floats. A count of zero is accepted, a negative one
// refused.
bool OpenALAudioLibrary::RenderSamples(float* stereoFrames, int frameCount) {
  if (m_rendering != Rendering::Manual || !m_initialized || frameCount < 0) return false;
  m_device->render(m_device->device, stereoFrames, frameCount);
  return true;
}

AudioResult OpenALAudioLibrary::Close() {
  DestroyEverything();
  return AudioResult::Ok;
}

// The record joins m_sounds only once its upload has succeeded, so a failed load takes up no
// index.
AudioResult OpenALAudioLibrary::CreateSound(const std::string& path, unsigned int mode,
                                            AudioSound& sound) {
  sound = {};
  if (!m_initialized) return AudioResult::NotInitialized;
  Platform::DecodedAudio audio;
  std::string error;
  // OpenAL positions only mono buffers in space and plays stereo ones unplaced, so the decoder is
  // told whether the sound is 3-D.
  const Platform::AudioFileStatus status = DecodeAudioFile(path, Is3D(mode), audio, error);
  if (status != Platform::AudioFileStatus::Ok) {
    LogWarning(error);
    return status == Platform::AudioFileStatus::NotFound ? AudioResult::FileNotFound
                                                         : AudioResult::FileBad;
  }
  SoundRecord record;
  record.mode = mode;
  alGetError();
  alGenBuffers(1, &record.buffer);
  if (alGetError() != AL_NO_ERROR) return AudioResult::Memory;
  const ALenum format = audio.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(record.buffer, format, audio.samples.data(),
               static_cast<ALsizei>(audio.samples.size() * sizeof(std::int16_t)), audio.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    // The record is not in m_sounds yet and has no destructor of its own to free the buffer, so it
    // is deleted here.
    alDeleteBuffers(1, &record.buffer);
    return AudioResult::Format;
  }
  record.live = true;
  m_sounds.push_back(record);
  // The generation can stay at 1 because a released entry is never reused; IsSound checks for the
  // same number.
  sound = {static_cast<std::int32_t>(m_sounds.size() - 1), 1};
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::CreateSoundGroup(const std::string& name, AudioSoundGroup& group) {
  group = {};
  if (!m_initialized) return AudioResult::NotInitialized;
  m_soundGroups.push_back(SoundGroupRecord{name});
  group = {static_cast<std::int32_t>(m_soundGroups.size() - 1), kGroupGeneration};
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::CreateChannelGroup(const std::string& name,
                                                   AudioChannelGroup& group) {
  group = {};
  if (!m_initialized) return AudioResult::NotInitialized;
  // A new group has no parent: the master group's volume, mute and pause reach it only once
  // AddGroup links them.
  m_groups.push_back(GroupRecord{name});
  group = {static_cast<std::int32_t>(m_groups.size() - 1), kGroupGeneration};
  return AudioResult::Ok;
}

// Writes every source property it depends on, because the slot may still carry those of an earlier
// sound.
AudioResult OpenALAudioLibrary::PlaySound(AudioSound sound, bool paused, AudioChannel& channel) {
  channel = {};
  if (!m_initialized) return AudioResult::NotInitialized;
  if (!IsSound(sound)) return AudioResult::InvalidHandle;
  const int slot = ChooseChannelSlot();
  ChannelRecord& record = m_channels[slot];
  // Ending the displaced sound raises the slot's generation, so its old handle stops matching, and
  // frees the source to take another buffer.
  if (record.active) EndChannel(record);
  const SoundRecord& source = m_sounds[sound.index];
  record.active = true;
  record.sound = sound.index;
  record.group = kMasterGroup;
  record.volume = 1;
  record.paused = paused;
  // The source has not been started, so it counts as paused. Apply then starts it only if neither
  // the channel nor its group is paused.
  record.appliedPaused = true;
  record.startOrder = ++m_playCount;

  const ALuint id = record.source;
  alSourcei(id, AL_BUFFER, static_cast<ALint>(source.buffer));
  alSourcei(id, AL_LOOPING, IsLooping(source.mode) ? AL_TRUE : AL_FALSE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  alSource3f(id, AL_VELOCITY, 0, 0, 0);
  if (Is3D(source.mode)) {
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    // Distances are copied to the source here, so later changes to the sound affect only later
    // plays.
    alSourcef(id, AL_REFERENCE_DISTANCE, source.minDistance);
    alSourcef(id, AL_MAX_DISTANCE, source.maxDistance);
    alSourcef(id, AL_ROLLOFF_FACTOR, m_rolloffScale);
  } else {
    // At the listener, whatever it does: no attenuation, no panning.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0);
  }
  Apply(record);
  channel = {slot, record.generation};
  return AudioResult::Ok;
}

// Takes the first free slot, else the oldest one-shot, else the oldest loop, so loops are given up
// last. With a loop started 1st and one-shots started 5th and 3rd, the 3rd is replaced. Init
// demands at least one channel, so there is always a slot to return.
int OpenALAudioLibrary::ChooseChannelSlot() {
  int oldest = -1;
  int oldestOneShot = -1;
  for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
    ChannelRecord& channel = m_channels[i];
    EndIfPlayedOut(channel);
    if (!channel.active) return i;
    if (oldest < 0 || channel.startOrder < m_channels[oldest].startOrder) oldest = i;
    const bool oneShot = !IsLooping(m_sounds[channel.sound].mode);
    if (oneShot && (oldestOneShot < 0 || channel.startOrder < m_channels[oldestOneShot].startOrder))
      oldestOneShot = i;
  }
  return oldestOneShot >= 0 ? oldestOneShot : oldest;
}

AudioResult OpenALAudioLibrary::SetSound3DMinMaxDistance(AudioSound sound, float minimum,
                                                         float maximum) {
  if (!IsSound(sound)) return AudioResult::InvalidHandle;
  // Written as negated comparisons so that NaN is refused as well.
  if (!(minimum > 0) || !(maximum >= minimum)) return AudioResult::InvalidParam;
  m_sounds[sound.index].minDistance = minimum;
  m_sounds[sound.index].maxDistance = maximum;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetSoundGroup(AudioSound sound, AudioSoundGroup group) {
  if (!IsSound(sound) || !IsSoundGroup(group)) return AudioResult::InvalidHandle;
  m_sounds[sound.index].soundGroup = group.index;
  // Channels already playing this sound take on the new group's volume at once.
  ApplyAll();
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::ReleaseSound(AudioSound sound) {
  if (!IsSound(sound)) return AudioResult::InvalidHandle;
  // Channels using the sound end first, since an attached buffer cannot be deleted.
  for (ChannelRecord& channel : m_channels)
    if (channel.active && channel.sound == sound.index) EndChannel(channel);
  SoundRecord& record = m_sounds[sound.index];
  alDeleteBuffers(1, &record.buffer);
  // The entry stays as a dead placeholder: erasing it would shift later indices, which handles and
  // channels hold.
  record.live = false;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetSoundGroupMaxAudible(AudioSoundGroup group, int count) {
  if (!IsSoundGroup(group)) return AudioResult::InvalidHandle;
  m_soundGroups[group.index].maxAudible = count;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetSoundGroupMaxAudibleBehavior(AudioSoundGroup group,
                                                                MaxAudibleBehavior behavior) {
  if (!IsSoundGroup(group)) return AudioResult::InvalidHandle;
  m_soundGroups[group.index].behavior = behavior;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetSoundGroupMuteFadeSpeed(AudioSoundGroup group, float speed) {
  if (!IsSoundGroup(group)) return AudioResult::InvalidHandle;
  if (speed < 0) return AudioResult::InvalidParam;
  m_soundGroups[group.index].muteFadeSpeed = speed;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetSoundGroupVolume(AudioSoundGroup group, float volume) {
  if (!IsSoundGroup(group)) return AudioResult::InvalidHandle;
  // OpenAL rejects a negative gain. With the arguments in this order, NaN becomes 0 too.
  m_soundGroups[group.index].volume = std::max(0.0f, volume);
  ApplyAll();
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::AddGroup(AudioChannelGroup parent, AudioChannelGroup child) {
  if (!IsGroup(parent) || !IsGroup(child)) return AudioResult::InvalidHandle;
  if (WouldMakeCycle(parent.index, child.index)) return AudioResult::InvalidParam;
  // A group has a single parent, so this also takes the child out of its earlier one.
  m_groups[child.index].parent = parent.index;
  ApplyAll();
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetGroupPaused(AudioChannelGroup group, bool paused) {
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  // Stores only this group's own flag. Clearing it does not resume a channel that is paused itself
  // or through another group above it.
  m_groups[group.index].paused = paused;
  ApplyAll();
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetGroupMute(AudioChannelGroup group, bool mute) {
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  m_groups[group.index].muted = mute;
  ApplyAll();
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::GetGroupMute(AudioChannelGroup group, bool& mute) {
  mute = false;
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  // The group's own flag, not the inherited state: false can still mean silence if a parent is
  // muted.
  mute = m_groups[group.index].muted;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetGroupVolume(AudioChannelGroup group, float volume) {
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  m_groups[group.index].volume = std::max(0.0f, volume);
  ApplyAll();
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::GetGroupVolume(AudioChannelGroup group, float& volume) {
  volume = 0;
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  volume = m_groups[group.index].volume;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::StopGroup(AudioChannelGroup group) {
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  // Groups nested below this one are stopped too, as IsInGroupTree looks upwards from each
  // channel's group.
  for (ChannelRecord& channel : m_channels)
    if (channel.active && IsInGroupTree(channel.group, group.index)) EndChannel(channel);
  return AudioResult::Ok;
}

// Writes once to the 3-D sources active now and stores nothing in the group. A channel that joins
// later keeps its own position until the next call.
AudioResult OpenALAudioLibrary::OverrideGroup3DAttributes(AudioChannelGroup group,
                                                          const AudioVector& position,
                                                          const AudioVector& velocity) {
  if (!IsGroup(group)) return AudioResult::InvalidHandle;
  ALfloat at[3];
  ALfloat speed[3];
  ToOpenAL(position, at);
  ToOpenAL(velocity, speed);
  for (ChannelRecord& channel : m_channels) {
    if (!channel.active || !IsInGroupTree(channel.group, group.index)) continue;
    if (!Is3D(m_sounds[channel.sound].mode)) continue;
    alSourcefv(channel.source, AL_POSITION, at);
    alSourcefv(channel.source, AL_VELOCITY, speed);
  }
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetChannelGroup(AudioChannel channel, AudioChannelGroup group) {
  ChannelRecord* record = FindChannel(channel);
  if (!record || !IsGroup(group)) return AudioResult::InvalidHandle;
  record->group = group.index;
  Apply(*record);
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetChannelPaused(AudioChannel channel, bool paused) {
  ChannelRecord* record = FindChannel(channel);
  if (!record) return AudioResult::InvalidHandle;
  record->paused = paused;
  Apply(*record);
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::SetChannelVolume(AudioChannel channel, float volume) {
  ChannelRecord* record = FindChannel(channel);
  if (!record) return AudioResult::InvalidHandle;
  record->volume = std::max(0.0f, volume);
  Apply(*record);
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::GetChannelVolume(AudioChannel channel, float& volume) {
  volume = 0;
  ChannelRecord* record = FindChannel(channel);
  if (!record) return AudioResult::InvalidHandle;
  // The channel's own volume, without the sound group and group factors that Apply multiplies in.
  volume = record->volume;
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::StopChannel(AudioChannel channel) {
  ChannelRecord* record = FindChannel(channel);
  if (!record) return AudioResult::InvalidHandle;
  EndChannel(*record);
  return AudioResult::Ok;
}

AudioResult OpenALAudioLibrary::IsChannelPlaying(AudioChannel channel, bool& playing) {
  ChannelRecord* record = FindChannel(channel);
  // A paused channel counts as playing. One that has ended yields false together with
  // InvalidHandle.
  playing = record != nullptr;
  return record ? AudioResult::Ok : AudioResult::InvalidHandle;
}

bool OpenALAudioLibrary::IsSound(AudioSound sound) const {
  return m_initialized && sound.index >= 0 &&
         sound.index < static_cast<std::int32_t>(m_sounds.size()) && sound.generation == 1 &&
         m_sounds[sound.index].live;
}

bool OpenALAudioLibrary::IsSoundGroup(AudioSoundGroup group) const {
  return m_initialized && group.index >= 0 &&
         group.index < static_cast<std::int32_t>(m_soundGroups.size()) &&
         group.generation == kGroupGeneration;
}

bool OpenALAudioLibrary::IsGroup(AudioChannelGroup group) const {
  return m_initialized && group.index >= 0 &&
         group.index < static_cast<std::int32_t>(m_groups.size()) &&
         group.generation == kGroupGeneration;
}

// If a slot was handed out at generation 1, then ended and reused at 2, the old handle finds
// nothing. Polling before the return keeps callers from changing a sound that has just finished.
OpenALAudioLibrary::ChannelRecord* OpenALAudioLibrary::FindChannel(AudioChannel channel) {
  if (!m_initialized || channel.index < 0 ||
      channel.index >= static_cast<std::int32_t>(m_channels.size()))
    return nullptr;
  ChannelRecord& record = m_channels[channel.index];
  if (!record.active || record.generation != channel.generation) return nullptr;
  EndIfPlayedOut(record);
  return record.active ? &record : nullptr;
}

// A source that was playing and now reports stopped has reached the end of its sound.
void OpenALAudioLibrary::EndIfPlayedOut(ChannelRecord& channel) {
  // Only a started source can have played out, so those not yet started or paused are not asked.
  if (!channel.active || channel.appliedPaused) return;
  ALint state = AL_PLAYING;
  alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) EndChannel(channel);
}

void OpenALAudioLibrary::EndChannel(ChannelRecord& channel) {
  // A playing or paused source does not accept a buffer change, so the stop comes first.
  alSourceStop(channel.source);
  alSourcei(channel.source, AL_BUFFER, 0);
  channel.active = false;
  channel.appliedPaused = true;
  // Outdates the handles given out for this play; the next PlaySound on the slot hands out the
  // raised number.
  ++channel.generation;
}

// Climbs from the group to its root; a group counts as part of its own tree. The step limit ends
// the walk even if the parent links formed a loop.
bool OpenALAudioLibrary::IsInGroupTree(int group, int ancestor) const {
  for (std::size_t steps = 0; group >= 0 && steps <= m_groups.size(); ++steps) {
    if (group == ancestor) return true;
    group = m_groups[group].parent;
  }
  return false;
}

// A link closes a loop when the child is the parent itself or already above it. If group 1 sits
// under group 2, putting 2 under 1 is refused.
bool OpenALAudioLibrary::WouldMakeCycle(int parent, int child) const {
  return IsInGroupTree(parent, child);
}

// Volumes multiply along the chain, while a single pause or mute on it is enough. Channel 0.5,
// sound group 0.5, group 0.8 and master 1 give a gain of 0.2. The channel must refer to a valid
// sound.
void OpenALAudioLibrary::Apply(ChannelRecord& channel) {
  float gain = channel.volume;
  bool paused = channel.paused;
  bool muted = false;
  const int soundGroup = m_sounds[channel.sound].soundGroup;
  if (soundGroup >= 0) gain *= m_soundGroups[soundGroup].volume;
  int group = channel.group;
  for (std::size_t steps = 0; group >= 0 && steps <= m_groups.size(); ++steps) {
    const GroupRecord& record = m_groups[group];
    gain *= record.volume;
    paused = paused || record.paused;
    muted = muted || record.muted;
    group = record.parent;
  }
  // A muted channel keeps playing, unheard; a paused one stands still.
  alSourcef(channel.source, AL_GAIN, muted ? 0.0f : gain);
  // Acts only on a change: alSourcePlay restarts a source that is already playing, so without this
  // a volume change would rewind the sound.
  if (paused == channel.appliedPaused) return;
  if (paused) alSourcePause(channel.source);
  else alSourcePlay(channel.source);
  channel.appliedPaused = paused;
}

void OpenALAudioLibrary::ApplyAll() {
  for (ChannelRecord& channel : m_channels) {
    // Finished channels end first: pausing a stopped source does nothing, and resuming it later
    // would play the sound again.
    EndIfPlayedOut(channel);
    if (channel.active) Apply(channel);
  }
}

}  // namespace Tenvik

#pragma once
#include <cstdint>

namespace Tenvik {

// A small value naming one object of the audio library: its slot and the slot's generation when
// the object was made. A slot that is reused gets a new generation, so an old handle can never
// reach the object that took its place. The null handle names nothing.
template <typename Tag>
struct AudioHandle {
  std::int32_t index = -1;
  std::uint32_t generation = 0;

  bool IsNull() const { return index < 0; }
  bool operator==(const AudioHandle&) const = default;
};

using AudioSound = AudioHandle<struct AudioSoundTag>;
using AudioSoundGroup = AudioHandle<struct AudioSoundGroupTag>;
using AudioChannelGroup = AudioHandle<struct AudioChannelGroupTag>;
using AudioChannel = AudioHandle<struct AudioChannelTag>;

}  // namespace Tenvik

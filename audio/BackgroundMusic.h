#pragma once
#include <string>

#include "objects/Component.h"

namespace Tenvik {

// Asks the sound manager, when its object starts, to cross-fade the music to a bank sound.
class BackgroundMusic : public Component {
 public:
  static constexpr float kMusicVolume = 0.4f;

  BackgroundMusic() : Component("BackgroundMusic") {}
  BackgroundMusic(const BackgroundMusic&) = default;
  BackgroundMusic& operator=(const BackgroundMusic&) = default;

  Component* Clone() override;
  bool Initialize() override;

  std::string m_musicName;
};

void RegisterBackgroundMusicMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::BackgroundMusic)

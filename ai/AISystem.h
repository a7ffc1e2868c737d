#pragma once
#include <vector>

#include "engine/MetaType.h"
#include "engine/System.h"

namespace Tenvik {

class AISteering;

// Steps every registered steering component once a frame: each asks its active behaviour for
// an acceleration and adds it to its body. Nothing is steered while the game is paused, so no
// force piles up on the bodies until the physics step resumes.
class AISystem : public System {
 public:
  AISystem();
  ~AISystem() override;
  AISystem(const AISystem&) = delete;
  AISystem& operator=(const AISystem&) = delete;

  void Update(float dt) override;
  void HandleMessage(Message& message) override;
  std::string GetName() override { return "AISystem"; }

  const std::vector<AISteering*>& GetComponents() const { return m_components; }

 private:
  std::vector<AISteering*> m_components;
};

extern AISystem* g_aiSystem;

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::AISystem)

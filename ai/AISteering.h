#pragma once
#include <vector>

#include "ai/SteeringOutput.h"
#include "objects/Component.h"

namespace Tenvik {

class PhysicsBody;
class SteeringBehavior;

// A creature's steering behaviours, one of them active. The AI system asks the active one for
// an acceleration every frame and adds it to the owner's body as a force.
class AISteering : public Component {
 public:
  static constexpr int kNone = -1;

  AISteering() : Component("AISteering") {}
  // Copies the answer and the choice; behaviours are not copied (their copies are null).
  AISteering(const AISteering& other);
  // Copies the answer and the choice; the behaviours stay the component's own.
  AISteering& operator=(const AISteering& other);
  ~AISteering() override;

  Component* Clone() override;
  bool Initialize() override;
  void Destroy() override;

  // Takes ownership and returns the behaviour's index; the first added becomes active.
  int AddBehavior(SteeringBehavior* behavior);
  // kNone switches steering off; any other value must be an index AddBehavior returned.
  void SetActiveBehavior(int index) { m_activeBehavior = index; }
  int GetActiveBehavior() const { return m_activeBehavior; }
  size_t GetBehaviorCount() const { return m_behaviors.size(); }

  // Called by the AI system.
  void ComputeSteering();
  void ApplySteering();
  const SteeringOutput& GetOutput() const { return m_output; }

  static void RegisterMembers();

 private:
  bool m_hasBody = false;
  PhysicsBody* m_body = nullptr;
  SteeringOutput m_output;
  int m_activeBehavior = kNone;
  std::vector<SteeringBehavior*> m_behaviors;
};

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::AISteering)

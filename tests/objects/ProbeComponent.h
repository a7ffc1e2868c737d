#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/BlockNew.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "objects/Component.h"
#include "objects/EventHandler.h"

namespace Tenvik::Testing {

// A component of every member kind, counting what happens to it.
class ProbeComponent : public Component, public EventHandler {
 public:
  ProbeComponent() : Component("ProbeComponent") {}
  Component* Clone() override { return BlockNew<ProbeComponent>(*this); }
  bool Initialize() override {
    ++initializations;
    return true;
  }
  void Update(float /*dt*/) override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void HandleEvent(const std::string& name, void* /*data*/) override {
    events.push_back(name);
    if (onEvent) onEvent(*this, name);
  }

  int m_value = 0;
  float m_speed = 0;
  std::string m_label = "unset";
  bool m_flag = false;
  char m_letter = '?';
  Vec2 m_offset;
  Color m_tint;

  int initializations = 0;
  int updates = 0;
  std::vector<std::string> events;
  std::function<void(ProbeComponent&)> onUpdate;
  std::function<void(ProbeComponent&, const std::string&)> onEvent;
};

// A second component type, to tell components apart by type name.
class OtherComponent : public Component {
 public:
  OtherComponent() : Component("OtherComponent") {}
  Component* Clone() override { return BlockNew<OtherComponent>(*this); }
  int m_count = 0;
};

// Registers both probe types; safe to call many times.
void RegisterProbeTypes();

}  // namespace Tenvik::Testing

TENVIK_DECLARE_META(Tenvik::Testing::ProbeComponent)
TENVIK_DECLARE_META(Tenvik::Testing::OtherComponent)

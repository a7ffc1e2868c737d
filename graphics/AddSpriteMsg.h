#pragma once
#include "engine/Message.h"

namespace Tenvik {

class Sprite;

namespace MessageType {
constexpr int AddSprite = 7;
}

// Broadcast by a sprite when it initialises; the graphics system batches and lists it.
class AddSpriteMsg : public Message {
 public:
  explicit AddSpriteMsg(Sprite* spriteToAdd) : Message(MessageType::AddSprite), sprite(spriteToAdd) {}
  Sprite* sprite;
};

}  // namespace Tenvik

#pragma once
#include "engine/Message.h"

namespace Tenvik {

class Sprite;

namespace MessageType {
constexpr int RemoveSprite = 8;
}

// Broadcast by a sprite when it is destroyed; the graphics system stops drawing it.
class RemoveSpriteMsg : public Message {
 public:
  explicit RemoveSpriteMsg(Sprite* spriteToRemove)
      : Message(MessageType::RemoveSprite), sprite(spriteToRemove) {}
  Sprite* sprite;
};

}  // namespace Tenvik

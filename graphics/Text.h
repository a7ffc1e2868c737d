#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec2.h"
#include "objects/Component.h"

namespace Tenvik {

class Font;
class Sprite;
class Transform;

// Shows a string in a bitmap font: one sprite per character, cloned from a prototype that uses
// the font's texture as a sheet whose cells are numbered by character code. The lines are
// centred on the owner's transform; a backslash starts a new line.
class Text : public Component {
 public:
  // The one alignment there is: lines centred on the transform.
  static constexpr int kCentreAlignment = 2;

  Text();
  Text(const Text& other);
  // Takes the other's component fields and settings; the sprites stay its own.
  Text& operator=(const Text& other);
  ~Text() override;

  // Same font, colour, scale, string and layer, a copy of the prototype; no characters yet.
  Component* Clone() override;
  bool Initialize() override;
  // Lays the characters out again when the string changed or the owner moved, then colours
  // and updates them.
  void Update(float dt) override;

  // Rebuilds every character sprite, even for the string already shown.
  void SetText(const std::string& text);
  const std::string& GetText() const { return m_string; }

  void SetColor(const Color& color) { m_textColor = color; }
  const Color& GetColor() const { return m_textColor; }
  float GetTextWidth() const { return m_textWidth; }
  const std::vector<Sprite*>& GetCharacterSprites() const { return m_characterSprites; }
  const Sprite* GetPrototype() const { return m_prototype; }

  // Reflected members (object files name them without the "m_"); the string, whose change
  // rebuilds the character sprites, is private behind SetText.
  float m_scale = 1.0f;
  std::string m_fontName;
  bool m_textIsHud = true;

  // Menus fade the alpha.
  Color m_textColor;

 private:
  friend void RegisterTextMembers();

  void PreparePrototype();
  void DeleteCharacterSprites();
  void AddCharacterSprite(unsigned char code, float x);
  // False (after telling the user) when the font does not exist.
  bool LayOut();
  bool HasMoved() const;

  const Font* m_font = nullptr;
  std::string m_string;
  Sprite* m_prototype = nullptr;  // owned
  Transform* m_transform = nullptr;
  int m_alignment = kCentreAlignment;
  float m_textWidth = 0;
  std::vector<Sprite*> m_characterSprites;  // owned, each with its own transform
  Vec2 m_lastPosition;
  bool m_needsLayout = false;
};

void RegisterTextMembers();

}  // namespace Tenvik

TENVIK_DECLARE_META(Tenvik::Text)

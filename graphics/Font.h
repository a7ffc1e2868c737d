#pragma once
#include <string>

namespace Tenvik {

// A bitmap font: one texture cell per character code plus the metrics to lay text out.
// Fonts are read once at graphics start-up and kept for the whole run.
class Font {
 public:
  static constexpr int kCharacterCount = 256;

  // The advance of a character code, scaled by nothing.
  unsigned int Advance(unsigned char code) const { return advances[code]; }

  int firstValue = 0;   // read, not used
  int secondValue = 0;  // read, not used
  int cellWidth = 0;
  int cellHeight = 0;
  int fifthValue = 0;  // read, not used
  // Read from the file, then replaced by the file's base name (also the texture's name).
  std::string name;
  int lineHeight = 0;
  int eighthValue = 0;  // read, not used
  unsigned int advances[kCharacterCount] = {};
};

// Reads a font file. Each value follows a comma: everything up to and including the next ','
// is skipped, then one token is read. A file that ends early leaves the values it did not reach
// at 0, as are values that are not numbers; both are reported with a warning naming the file.
// False only when the file cannot be read at all.
bool ReadFontFile(const std::string& path, Font& font);

// Reads every file of the "Fonts" resource directory into the font table, each named by its
// base name; a later font of the same name replaces the earlier. False as soon as one file
// cannot be read.
bool LoadFonts();

// The font registered under name, or null. The pointer stays valid for the whole run.
const Font* FindFont(const std::string& name);

}  // namespace Tenvik

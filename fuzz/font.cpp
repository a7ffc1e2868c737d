// Bitmap font files, as the graphics start-up reads them, then every character's advance.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/InputFile.h"
#include "graphics/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Tenvik::Fuzz::WriteInputFile("input.fnt", data, size);
  Tenvik::Font font;
  if (!Tenvik::ReadFontFile(path, font)) return 0;
  unsigned long long width = 0;
  for (int code = 0; code < Tenvik::Font::kCharacterCount; ++code)
    width += font.Advance(static_cast<unsigned char>(code));
  return width == 0 ? 0 : 0;
}

// Bakes a TrueType font into the game's bitmap-font pair: a text file with the cell size, line
// height and the advance of each of the 256 character codes, and a PNG sheet of 16 x 16 cells
// in which cell k holds character code k (codes are read as Latin-1), row by row from the top
// left. Cell 0, the control codes and the backslash (the texts' line break) stay empty. Glyphs
// are white; their coverage is the alpha.
//
// Rerun from the repository root after building (the fonts come from fonts-dejavu-core):
//   build/tools/bake_font
// which writes the game's fonts into Resources/Fonts and Resources/Textures, or bake one font:
//   build/tools/bake_font <font.ttf> <name> <cell size> <pixel height> <fonts dir> <textures dir>
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCellsPerRow = 16;
constexpr int kCharacterCount = 256;
constexpr float kLeading = 1.1f;

struct BakeRequest {
  std::string ttfPath;
  std::string name;
  int cellSize;
  float pixelHeight;
  std::string fontsDirectory;
  std::string texturesDirectory;
};

bool ReadBinary(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !bytes.empty();
}

constexpr int kLineBreak = '\\';

// Latin-1 maps code k to code point k; the C0 and C1 control ranges have no glyph. The
// backslash breaks lines in the game's texts, and its sprite lands on the next line's first
// character, so its cell stays empty too.
bool HasGlyph(int code) {
  return code >= 32 && code != 127 && code != kLineBreak && !(code >= 128 && code < 160);
}

class FontBaker {
 public:
  FontBaker(const BakeRequest& request, const std::vector<unsigned char>& ttf)
      : m_request(request), m_ttf(ttf) {}

  bool Bake() {
    if (!stbtt_InitFont(&m_font, m_ttf.data(), stbtt_GetFontOffsetForIndex(m_ttf.data(), 0))) {
      std::fprintf(stderr, "%s is not a TrueType font\n", m_request.ttfPath.c_str());
      return false;
    }
    m_scale = stbtt_ScaleForPixelHeight(&m_font, m_request.pixelHeight);
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&m_font, &ascent, &descent, &lineGap);
    m_baseline = static_cast<int>(std::lround((m_request.cellSize - m_request.pixelHeight) / 2 +
                                              ascent * m_scale));
    // A tenth more than the font's own spacing: menu texts read better with some air.
    m_lineHeight = static_cast<int>(std::lround((ascent - descent + lineGap) * m_scale * kLeading));

    const int side = m_request.cellSize * kCellsPerRow;
    // White everywhere, so that filtering at glyph edges never blends in a dark colour.
    m_pixels.assign(static_cast<size_t>(side) * side * 4, 255);
    for (size_t i = 3; i < m_pixels.size(); i += 4) m_pixels[i] = 0;
    m_advances.assign(kCharacterCount, 0);
    for (int code = 0; code < kCharacterCount; ++code)
      if (HasGlyph(code)) DrawCharacter(code);
    return WriteSheet(side) && WriteMetrics(side);
  }

 private:
  void DrawCharacter(int code) {
    int glyph = stbtt_FindGlyphIndex(&m_font, code);
    int advance, leftBearing;
    stbtt_GetGlyphHMetrics(&m_font, glyph, &advance, &leftBearing);
    m_advances[code] = static_cast<int>(std::lround(advance * m_scale));

    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&m_font, glyph, m_scale, m_scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0) return;
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
    stbtt_MakeGlyphBitmap(&m_font, coverage.data(), width, height, width, m_scale, m_scale, glyph);

    // Every glyph's pen starts at the same place in its cell, so cells centred one advance
    // apart line the pens up one advance apart.
    const int cell = m_request.cellSize;
    const int penX = (code % kCellsPerRow) * cell + PenOffset();
    const int originY = (code / kCellsPerRow) * cell + m_baseline;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int px = penX + x0 + x, py = originY + y0 + y;
        if (!InsideCell(code, px, py)) continue;
        unsigned char* out = &m_pixels[(static_cast<size_t>(py) * cell * kCellsPerRow + px) * 4];
        out[3] = coverage[static_cast<size_t>(y) * width + x];
      }
    }
  }

  int PenOffset() const { return m_request.cellSize / 16 + 1; }

  bool InsideCell(int code, int px, int py) const {
    const int cell = m_request.cellSize;
    const int left = (code % kCellsPerRow) * cell, top = (code / kCellsPerRow) * cell;
    return px >= left && px < left + cell && py >= top && py < top + cell;
  }

  bool WriteSheet(int side) const {
    std::string path = m_request.texturesDirectory + "/" + m_request.name + ".png";
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path.c_str(), side, side, 4, m_pixels.data(), side * 4)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
  }

  bool WriteMetrics(int side) const {
    std::ostringstream text;
    text << "Image Width," << side << "\n"
         << "Image Height," << side << "\n"
         << "Cell Width," << m_request.cellSize << "\n"
         << "Cell Height," << m_request.cellSize << "\n"
         << "Start Char,0\n"
         << "Font Name," << m_request.name << "\n"
         << "Font Height," << m_lineHeight << "\n"
         << "Font Width,0\n";
    for (int code = 0; code < kCharacterCount; ++code)
      text << "Char " << code << " Base Width," << m_advances[code] << "\n";

    std::string path = m_request.fontsDirectory + "/" + m_request.name + ".fnt";
    std::ofstream file(path, std::ios::binary);
    file << text.str();
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
  }

  const BakeRequest& m_request;
  const std::vector<unsigned char>& m_ttf;
  stbtt_fontinfo m_font{};
  float m_scale = 1;
  int m_baseline = 0;
  int m_lineHeight = 0;
  std::vector<unsigned char> m_pixels;
  std::vector<int> m_advances;
};

bool Bake(const BakeRequest& request) {
  std::vector<unsigned char> ttf;
  if (!ReadBinary(request.ttfPath, ttf)) {
    std::fprintf(stderr, "cannot read %s (install fonts-dejavu-core)\n", request.ttfPath.c_str());
    return false;
  }
  return FontBaker(request, ttf).Bake();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7) {
    BakeRequest request{argv[1], argv[2], std::atoi(argv[3]), static_cast<float>(std::atof(argv[4])),
                        argv[5], argv[6]};
    if (request.cellSize < 8 || request.pixelHeight < 4 || request.pixelHeight > request.cellSize) {
      std::fprintf(stderr, "cell size must be at least 8 and hold the pixel height\n");
      return 2;
    }
    return Bake(request) ? 0 : 1;
  }
  if (argc != 1) {
    std::fprintf(stderr,
                 "usage: %s\n       %s <font.ttf> <name> <cell size> <pixel height> <fonts dir> "
                 "<textures dir>\n",
                 argv[0], argv[0]);
    return 2;
  }
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  const BakeRequest gameFonts[] = {
      // the menus' font: large cells so that it stays crisp on big buttons and titles
      {dejavu + "DejaVuSans-Bold.ttf", "austere_ssi", 64, 54, "Resources/Fonts", "Resources/Textures"},
      // the font of texts placed in the levels
      {dejavu + "DejaVuSerif.ttf", "level_serif", 32, 28, "Resources/Fonts", "Resources/Textures"},
  };
  for (const BakeRequest& request : gameFonts)
    if (!Bake(request)) return 1;
  return 0;
}

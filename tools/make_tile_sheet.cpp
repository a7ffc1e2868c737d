// Draws the ground tile sheet "tiles_rock": eight 64 x 64 frames in a 256 x 128 picture, frame 0
// at the top left, read row by row. Everything is computed from a fixed hash-based noise, so
// every run draws the same picture.
//
//   0 rock          1 rock under a sandy top    2 dark rock    3 sand
//   4 stone blocks  5 coral rock                6 mossy rock   7 packed earth
//
// Rerun from the repository root after building:
//   build/tools/make_tile_sheet            (writes Resources/Textures/tiles_rock.png)
//   build/tools/make_tile_sheet <file.png> (writes elsewhere)
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 64;
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr int kWidth = kTile * kColumns;
constexpr int kHeight = kTile * kRows;

struct Rgb {
  float r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(const Rgb& c, float s) { return {c.r * s, c.g * s, c.b * s}; }

std::uint32_t Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float HashUnit(int x, int y, int seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

// Smooth noise that wraps every 64 pixels, so tiles join without seams.
float ValueNoise(float x, float y, int cell, int seed) {
  const int period = kTile / cell;
  const float fx = x / static_cast<float>(cell);
  const float fy = y / static_cast<float>(cell);
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  auto at = [&](int ix, int iy) {
    return HashUnit(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
  };
  const float sx = tx * tx * (3 - 2 * tx);
  const float sy = ty * ty * (3 - 2 * ty);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

float Fractal(float x, float y, int seed) {
  return 0.5f * ValueNoise(x, y, 16, seed) + 0.3f * ValueNoise(x, y, 8, seed + 1) +
         0.2f * ValueNoise(x, y, 4, seed + 2);
}

// Darkens the outermost pixels so that each tile reads as a block.
float EdgeShade(int x, int y) {
  const int d = std::min(std::min(x, y), std::min(kTile - 1 - x, kTile - 1 - y));
  return d == 0 ? 0.72f : d == 1 ? 0.86f : 1.0f;
}

Rgb Rock(int x, int y, int seed, const Rgb& light, const Rgb& dark) {
  const float n = Fractal(static_cast<float>(x), static_cast<float>(y), seed);
  Rgb c = Mix(dark, light, n);
  // Thin cracks where the fine noise crosses a narrow band.
  const float crack = ValueNoise(static_cast<float>(x), static_cast<float>(y), 8, seed + 7);
  if (std::fabs(crack - 0.5f) < 0.025f) c = Scale(c, 0.7f);
  return c;
}

Rgb Sand(int x, int y, int seed) {
  const float n = Fractal(static_cast<float>(x), static_cast<float>(y), seed);
  const float grain = HashUnit(x, y, seed + 5) * 0.12f;
  return Mix(Rgb{0.72f, 0.60f, 0.38f}, Rgb{0.92f, 0.82f, 0.58f}, n + grain - 0.06f);
}

Rgb Frame(int frame, int x, int y) {
  const Rgb rockLight{0.56f, 0.52f, 0.48f};
  const Rgb rockDark{0.30f, 0.28f, 0.27f};
  switch (frame) {
    case 0:
      return Rock(x, y, 11, rockLight, rockDark);
    case 1: {
      const float edge = 12.0f + 4.0f * ValueNoise(static_cast<float>(x), 0, 8, 21);
      if (static_cast<float>(y) < edge) return Sand(x, y, 23);
      return Rock(x, y, 11, rockLight, rockDark);
    }
    case 2:
      return Rock(x, y, 31, Rgb{0.32f, 0.30f, 0.34f}, Rgb{0.12f, 0.11f, 0.14f});
    case 3:
      return Sand(x, y, 41);
    case 4: {
      // Two courses of blocks, the upper one shifted by half a block.
      const int course = y / 32;
      const int bx = (x + course * 16) % 32;
      const int by = y % 32;
      if (bx < 2 || by < 2) return Rgb{0.22f, 0.21f, 0.20f};
      return Rock(x, y, 51, Rgb{0.62f, 0.60f, 0.55f}, Rgb{0.42f, 0.40f, 0.37f});
    }
    case 5:
      return Rock(x, y, 61, Rgb{0.86f, 0.50f, 0.48f}, Rgb{0.48f, 0.22f, 0.26f});
    case 6: {
      const Rgb rock = Rock(x, y, 71, rockLight, rockDark);
      const float moss = ValueNoise(static_cast<float>(x), static_cast<float>(y), 16, 73);
      return moss > 0.55f ? Mix(rock, Rgb{0.22f, 0.46f, 0.18f}, std::min(1.0f, (moss - 0.55f) * 5)) : rock;
    }
    default:
      return Rock(x, y, 81, Rgb{0.50f, 0.36f, 0.24f}, Rgb{0.28f, 0.19f, 0.12f});
  }
}

unsigned char ToByte(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "Resources/Textures/tiles_rock.png";
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const int frame = (py / kTile) * kColumns + px / kTile;
      const int x = px % kTile;
      const int y = py % kTile;
      const Rgb c = Scale(Frame(frame, x, y), EdgeShade(x, y));
      unsigned char* out = &pixels[(static_cast<std::size_t>(py) * kWidth + px) * 4];
      out[0] = ToByte(c.r);
      out[1] = ToByte(c.g);
      out[2] = ToByte(c.b);
      out[3] = 255;
    }
  }
  if (!stbi_write_png(path.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4)) {
    std::fprintf(stderr, "make_tile_sheet: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

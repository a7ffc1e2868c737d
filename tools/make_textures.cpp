// Draws the game's interface pictures: the splash logos, the loading screen and its fill dial,
// the menu background, title and button faces, the check mark, the list arrows, the cursor,
// the how-to-play and credits pictures, the confirmation questions, the "default" placeholder, the particle textures and the
// desktop icon in five sizes.
// Everything is drawn from shapes and from DejaVu glyphs (fonts-dejavu-core); nothing is read
// from elsewhere. Only the files named below are written; other textures are left alone.
//
// Rerun from the repository root after building:
//   build/tools/make_textures            (writes into Resources/Textures and tools/desktop)
//   build/tools/make_textures <folder> [<icon folder>]   (writes into other folders)
#include <stb_truetype.h>

#include "tools/image/PngImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// Channels run from 0 to 1 and the colour is not multiplied by alpha. The field order matters
// because colours are written as plain brace lists of r, g, b, a.
struct Rgba {
  float r, g, b, a;
};

// Gives p at t = 0 and q at t = 1, alpha included. t is not clamped here, so callers pass a
// clamped or constant value.
Rgba Mix(const Rgba& p, const Rgba& q, float t) {
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// Replaces the alpha instead of scaling it, so a colour that was already translucent loses its old
// value.
Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Pixel coordinates with y growing downwards. Pixel (3, 5) covers 3 to 4 and 5 to 6, so its centre
// is (3.5, 5.5).
struct Point {
  float x, y;
};

// Coverage of a picture's pixels by one shape, 0 to 1.
class Mask {
 public:
  Mask(int width, int height) : m_width(width), m_height(height), m_values(size_t(width) * height, 0) {}

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Reading outside the picture gives 0, which lets Dilated and Blurred look past the edges
  // without tests of their own.
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_values[size_t(y) * m_width + x];
  }
  // Has no bounds test, unlike At, Raise and Add; the caller must already know that x and y are
  // inside.
  float& Value(int x, int y) { return m_values[size_t(y) * m_width + x]; }
  // Keeps the larger coverage, so drawing the same or an overlapping shape twice does not thicken
  // its soft edge. Positions outside the picture are dropped, which lets shifted masks and glyphs
  // run over the border.
  void Raise(int x, int y, float v) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    float& slot = Value(x, y);
    slot = std::min(1.0f, std::max(slot, v));
  }
  // Sums coverage up to 1. It suits separate slices of one pixel, such as FillPolygon's four
  // sub-rows of 0.25 each, where Raise would stop at 0.25.
  void Add(int x, int y, float v) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    float& slot = Value(x, y);
    slot = std::min(1.0f, slot + v);
  }

  // Coverage from a signed distance (negative inside), one pixel of smoothing.
  template <typename Distance>
  void FromDistance(Distance distance) {
    FromDistance(distance, 0, 0, m_width, m_height);
  }
  // The same within a box only (the shape lies inside it).
  template <typename Distance>
  void FromDistance(Distance distance, int x0, int y0, int x1, int y1) {
    // Clips the box to the picture; a box wholly outside ends up empty and the loops do nothing.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, m_width), y1 = std::min(y1, m_height);
    // The distance is taken at the pixel centre: -0.5 or less gives full coverage, 0 gives 0.5,
    // and 0.5 or more gives none.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Raise(x, y, Clamp01(0.5f - distance(x + 0.5f, y + 0.5f)));
  }

  // Multiplies the coverages, so two soft edges that coincide get thinner (0.5 and 0.5 give 0.25).
  // Both masks must have the same size, since values are paired by index.
  Mask Intersect(const Mask& other) const {
    Mask out(m_width, m_height);
    for (size_t i = 0; i < m_values.size(); ++i) out.m_values[i] = m_values[i] * other.m_values[i];
    return out;
  }
  // Keeps what the other mask leaves free. Subtracting a slightly smaller copy of a box turns the
  // box into a border. The sizes must match, as in Intersect.
  Mask Subtract(const Mask& other) const {
    Mask out(m_width, m_height);
    for (size_t i = 0; i < m_values.size(); ++i) out.m_values[i] = m_values[i] * (1 - other.m_values[i]);
    return out;
  }
  // What moves past an edge is lost, and the strip left behind has no coverage.
  Mask Shifted(int dx, int dy) const {
    Mask out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) out.Raise(x + dx, y + dy, At(x, y));
    return out;
  }
  // Grows the shape by radius pixels (for outlines and glows).
  Mask Dilated(int radius) const {
    // Each output pixel takes the strongest coverage found in a disc around it. The work grows
    // with the square of the radius, so large radii on large pictures are slow; the outer loop
    // stops early once full coverage is found.
    Mask out(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        float best = 0;
        for (int dy = -radius; dy <= radius && best < 1; ++dy)
          for (int dx = -radius; dx <= radius; ++dx) {
            // Neighbours up to radius away count fully and those a little further count less,
            // which rounds the corners. With radius 2, the offset (2, 1) is 2.24 away and weighs
            // 0.76, while (2, 2) is 2.83 away and is skipped.
            float d = std::sqrt(float(dx * dx + dy * dy));
            if (d > radius + 0.5f) continue;
            best = std::max(best, At(x + dx, y + dy) * Clamp01(radius + 0.5f - d + 0.5f));
          }
        out.Value(x, y) = best;
      }
    }
    return out;
  }
  // A soft copy: box blur of the given radius, twice.
  Mask Blurred(int radius) const {
    // Each pass averages along rows into a second mask and then along columns back into this one,
    // so no value is overwritten while it is still needed. Two passes spread the shape by up to
    // twice the radius; radius 0 returns it unchanged.
    Mask out = *this;
    for (int pass = 0; pass < 2; ++pass) {
      Mask horizontal(m_width, m_height);
      for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
          // The sum is divided by the full window even at the border, where outside pixels read as
          // 0, so a shape touching the edge fades there.
          float sum = 0;
          for (int d = -radius; d <= radius; ++d) sum += out.At(x + d, y);
          horizontal.Value(x, y) = sum / (2 * radius + 1);
        }
      for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
          float sum = 0;
          for (int d = -radius; d <= radius; ++d) sum += horizontal.At(x, y + d);
          out.Value(x, y) = sum / (2 * radius + 1);
        }
    }
    return out;
  }

 private:
  int m_width, m_height;
  std::vector<float> m_values;
};

// Fills a polygon (even-odd) with exact horizontal coverage on four sub-rows per pixel row.
void FillPolygon(Mask& mask, const std::vector<Point>& polygon) {
  // Four sub-rows give vertical edges in steps of a quarter, while horizontal coverage is computed
  // exactly. Coverage is added to what the mask already holds, so several polygons can share a
  // mask as long as they do not overlap.
  constexpr int kSubRows = 4;
  std::vector<float> crossings;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int s = 0; s < kSubRows; ++s) {
      // Sub-rows are sampled at their middles: y + 0.125, 0.375, 0.625 and 0.875.
      float sampleY = y + (s + 0.5f) / kSubRows;
      crossings.clear();
      for (size_t i = 0; i < polygon.size(); ++i) {
        // The modulo joins the last point to the first, so callers do not repeat the starting
        // point.
        Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // An edge counts only if its ends lie on different sides, with a point exactly on the line
        // treated as above it. A shared corner is thus not counted twice by a side passing through
        // it, the crossings come in pairs, and horizontal edges never reach the division below.
        if ((a.y <= sampleY) == (b.y <= sampleY)) continue;
        crossings.push_back(a.x + (sampleY - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings are taken in pairs, entering and leaving the shape; this is what leaves a
      // hole where a polygon overlaps itself.
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        float left = std::max(0.0f, crossings[i]), right = std::min(float(mask.Width()), crossings[i + 1]);
        // A span from 2.3 to 4.6 gives pixels 2, 3 and 4 the widths 0.7, 1 and 0.6, each then
        // divided by four for the sub-row.
        for (int x = int(std::floor(left)); x < int(std::ceil(right)); ++x) {
          float covered = std::min(right, x + 1.0f) - std::max(left, float(x));
          if (covered > 0) mask.Add(x, y, covered / kSubRows);
        }
      }
    }
  }
}

// Signed distance, negative inside. The point is folded into one quadrant around the centre and
// measured against the box shrunk by the radius; subtracting the radius at the end grows it back
// with round corners. The radius must not exceed half the shorter side. At the centre of a 100 x
// 40 box with radius 10 this gives -10 - 10 = -20, half the height.
float RoundedBoxDistance(float px, float py, float x, float y, float w, float h, float radius) {
  float cx = x + w / 2, cy = y + h / 2;
  float qx = std::fabs(px - cx) - (w / 2 - radius), qy = std::fabs(py - cy) - (h / 2 - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

Mask RoundedBox(int width, int height, float x, float y, float w, float h, float radius) {
  Mask mask(width, height);
  mask.FromDistance([&](float px, float py) { return RoundedBoxDistance(px, py, x, y, w, h, radius); });
  return mask;
}

Mask Disc(int width, int height, float cx, float cy, float radius) {
  Mask mask(width, height);
  mask.FromDistance([&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
  return mask;
}

// The band is centred on the radius: radius 50 with thickness 8 covers 46 to 54.
Mask Ring(int width, int height, float cx, float cy, float radius, float thickness) {
  Mask mask(width, height);
  mask.FromDistance(
      [&](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - radius) - thickness / 2; });
  return mask;
}

// Projects the point onto the line and clamps to the ends, which is what gives strokes their round
// caps. The small lower limit on the divisor makes a segment of zero length behave as a dot
// instead of dividing by zero.
float SegmentDistance(float px, float py, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float t = Clamp01(((px - a.x) * dx + (py - a.y) * dy) / std::max(1e-6f, dx * dx + dy * dy));
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// A stroke through the points with round ends and joins.
Mask Stroke(int width, int height, const std::vector<Point>& points, float thickness) {
  Mask mask(width, height);
  // The box starts inside out so that the first point sets all four sides. With fewer than two
  // points there is no segment, and the mask stays empty.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const Point& p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  // Must be wider than half the thickness plus the half pixel of smoothing, with room for the
  // rounding to int; otherwise the stroke would be cut off at the box. Thickness 14 reaches 7
  // pixels out and gets a margin of 16.
  const int margin = int(thickness) + 2;
  mask.FromDistance(
      [&](float px, float py) {
        // The nearest segment decides, so neighbouring segments merge into one shape with no
        // darker spot at their joint.
        float best = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i)
          best = std::min(best, SegmentDistance(px, py, points[i], points[i + 1]));
        return best - thickness / 2;
      },
      int(left) - margin, int(top) - margin, int(right) + margin, int(bottom) + margin);
  return mask;
}

// Samples the sine every 4 pixels, with the wavelength in pixels and the phase in radians. The
// angle depends on x itself, not on the distance from x0. The last point is the last step not
// beyond x1: from 0 to 1366 it is 1364.
std::vector<Point> WavePoints(float x0, float x1, float y, float amplitude, float wavelength, float phase) {
  std::vector<Point> points;
  for (float x = x0; x <= x1 + 0.01f; x += 4) points.push_back({x, y + amplitude * std::sin((x / wavelength) * 2 * kPi + phase)});
  return points;
}

// The region below a wavy line, down to the bottom edge.
std::vector<Point> BelowWave(float x0, float x1, float y, float amplitude, float wavelength, float phase, float bottom) {
  // The wave runs left to right, so the bottom corners follow right first and then left; the other
  // order would make the outline cross itself.
  std::vector<Point> polygon = WavePoints(x0, x1, y, amplitude, wavelength, phase);
  polygon.push_back({x1, bottom});
  polygon.push_back({x0, bottom});
  return polygon;
}

std::vector<unsigned> DecodeUtf8(const std::string& text) {
  std::vector<unsigned> codes;
  for (size_t i = 0; i < text.size();) {
    // Must be unsigned: where char is signed, bytes from 0x80 up would be negative and pass for
    // plain ASCII.
    unsigned char c = text[i];
    // The lead byte tells how many bytes follow. The text is expected to be well-formed UTF-8;
    // nothing here rejects a stray byte.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For the ellipsis E2 80 A6, the lead gives 2, then 0x80, then 0x2026.
    unsigned code = extra == 0 ? c : c & (0x3F >> extra);
    // The length test keeps a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    codes.push_back(code);
    i += extra + 1;
  }
  return codes;
}

// Owns the bytes of a font file, and m_font points into them. Hand it around by reference: a
// copied object would have its own bytes but an m_font still pointing at the first object's.
class Typeface {
 public:
  explicit Typeface(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    m_data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves m_data empty, and the order of the tests then keeps
    // stb_truetype from looking at it.
    m_ok = !m_data.empty() && stbtt_InitFont(&m_font, m_data.data(), stbtt_GetFontOffsetForIndex(m_data.data(), 0));
    if (!m_ok) std::fprintf(stderr, "cannot read %s (install fonts-dejavu-core)\n", path.c_str());
  }
  bool IsReady() const { return m_ok; }

  // Adds up advances and kerning without drawing. The sum must follow the same steps as the pen in
  // Draw, or centred text would sit off centre.
  float Width(const std::string& text, float pixelHeight) const {
    float scale = stbtt_ScaleForPixelHeight(&m_font, pixelHeight), width = 0;
    std::vector<unsigned> codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); ++i) {
      int advance, bearing;
      stbtt_GetCodepointHMetrics(&m_font, int(codes[i]), &advance, &bearing);
      width += advance * scale;
      // Kerning belongs to a pair, so the last character has none.
      if (i + 1 < codes.size()) width += scale * stbtt_GetCodepointKernAdvance(&m_font, int(codes[i]), int(codes[i + 1]));
    }
    return width;
  }

  // The largest size up to pixelHeight at which the text fits maxWidth.
  float FittingSize(const std::string& text, float pixelHeight, float maxWidth) const {
    while (pixelHeight > 8 && Width(text, pixelHeight) > maxWidth) pixelHeight -= 1;
    // The size drops a pixel at a time and stops at 8 even if the text is still too wide, so a
    // very long label can exceed maxWidth.
    return pixelHeight;
  }

  // Draws text into the mask; (x, y) is the left end of the baseline unless centred.
  void Draw(Mask& mask, const std::string& text, float x, float baseline, float pixelHeight, bool centred) const {
    float scale = stbtt_ScaleForPixelHeight(&m_font, pixelHeight);
    // Moves the pen from the centre to the left end before any glyph is drawn; the loop below
    // works with left ends only.
    if (centred) x -= Width(text, pixelHeight) / 2;
    std::vector<unsigned> codes = DecodeUtf8(text);
    for (size_t i = 0; i < codes.size(); ++i) {
      int code = int(codes[i]);
      // The fraction of the pen position goes to the rasteriser and the whole part places the
      // bitmap, which keeps letter spacing even. At x = 100.3 the glyph is drawn shifted by 0.3
      // and placed from column 100.
      float shiftX = x - std::floor(x);
      int x0, y0, x1, y1;
      stbtt_GetCodepointBitmapBoxSubpixel(&m_font, code, scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
      int w = x1 - x0, h = y1 - y0;
      // A space has an empty box: nothing is drawn, but the pen still advances below.
      if (w > 0 && h > 0) {
        std::vector<unsigned char> glyph(size_t(w) * h);
        stbtt_MakeCodepointBitmapSubpixel(&m_font, glyph.data(), w, h, w, scale, scale, shiftX, 0, code);
        // The box is relative to the pen and baseline, with y0 negative for parts above it. The
        // baseline is rounded to a whole row because the glyph is rasterised with no vertical
        // shift.
        int left = int(std::floor(x)) + x0, top = int(std::lround(baseline)) + y0;
        for (int gy = 0; gy < h; ++gy)
          for (int gx = 0; gx < w; ++gx) mask.Raise(left + gx, top + gy, glyph[size_t(gy) * w + gx] / 255.0f);
      }
      int advance, bearing;
      stbtt_GetCodepointHMetrics(&m_font, code, &advance, &bearing);
      x += advance * scale;
      if (i + 1 < codes.size()) x += scale * stbtt_GetCodepointKernAdvance(&m_font, code, int(codes[i + 1]));
    }
  }

 private:
  // Must stay unchanged for as long as m_font is used.
  std::vector<unsigned char> m_data;
  stbtt_fontinfo m_font{};
  bool m_ok = false;
};

// Straight (not premultiplied) RGBA picture, composited with "over".
class Picture {
 public:
  // Starts fully transparent. The white underneath has no weight when something is painted over
  // it, but it is what untouched pixels are saved with.
  Picture(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, Rgba{1, 1, 1, 0}) {}

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Mask Blank() const { return Mask(m_width, m_height); }
  // Has no bounds test, unlike Mask::At.
  const Rgba& At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }

  // Blends the colour over the picture wherever the mask has coverage. The function is asked at
  // pixel centres, and its alpha is multiplied by the coverage. Order matters: later calls lie on
  // top.
  void Paint(const Mask& mask, const std::function<Rgba(float x, float y)>& colour) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) {
        float coverage = mask.At(x, y);
        if (coverage <= 0) continue;
        Over(m_pixels[size_t(y) * m_width + x], colour(x + 0.5f, y + 0.5f), coverage);
      }
  }
  void Paint(const Mask& mask, Rgba colour) {
    Paint(mask, [colour](float, float) { return colour; });
  }
  // The gradient is tied to top and bottom, not to the shape, and parts outside that range take
  // the nearer end colour. top and bottom must differ.
  void PaintVertical(const Mask& mask, float top, float bottom, Rgba upper, Rgba lower) {
    Paint(mask, [=](float, float y) { return Mix(upper, lower, Clamp01((y - top) / (bottom - top))); });
  }
  void FillVertical(Rgba upper, Rgba lower) {
    Mask all(m_width, m_height);
    // A constant distance of -1 is inside everywhere, so the mask is completely covered.
    all.FromDistance([](float, float) { return -1.0f; });
    PaintVertical(all, 0, float(m_height), upper, lower);
  }
  // Overwrites colour and alpha without blending, so whatever was drawn before is gone; call it
  // first.
  void Fill(const std::function<Rgba(float x, float y)>& colour) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) m_pixels[size_t(y) * m_width + x] = colour(x + 0.5f, y + 0.5f);
  }
  // Copies a region of this picture into another place of it (sprite-sheet frames).
  void CopyRegion(int sx, int sy, int w, int h, int dx, int dy) {
    // Replaces pixels, transparent ones included, with no bounds tests. Both regions must lie
    // inside the picture and should not overlap, since pixels are read and written in the same
    // pass.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) m_pixels[size_t(dy + y) * m_width + dx + x] = m_pixels[size_t(sy + y) * m_width + sx + x];
  }
  // Blends the part over this picture; on an untouched sheet that reproduces the part exactly. The
  // part must fit at (dx, dy), as nothing is clipped.
  void Place(const Picture& part, int dx, int dy) {
    for (int y = 0; y < part.m_height; ++y)
      for (int x = 0; x < part.m_width; ++x) {
        const Rgba& p = part.m_pixels[size_t(y) * part.m_width + x];
        if (p.a > 0) Over(m_pixels[size_t(dy + y) * m_width + dx + x], p, 1);
      }
  }

  // A smaller copy: each pixel is the coverage-weighted mean of a factor x factor block.
  Picture Reduced(int factor) const {
    // The integer division drops rows and columns left over when the size is not a multiple of the
    // factor.
    Picture out(m_width / factor, m_height / factor);
    for (int y = 0; y < out.m_height; ++y)
      for (int x = 0; x < out.m_width; ++x) {
        Rgba sum{0, 0, 0, 0};
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) {
            const Rgba& p = m_pixels[size_t(y * factor + dy) * m_width + x * factor + dx];
            // Colours are weighted by alpha so that transparent pixels do not tint the edges.
            sum = {sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a};
          }
        Rgba& q = out.m_pixels[size_t(y) * out.m_width + x];
        // One opaque pixel among three clear ones in a 2 x 2 block keeps its full colour and gets
        // alpha 0.25. A wholly clear block has no weight to divide by and becomes transparent
        // white.
        q = sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / float(factor * factor)} : Rgba{1, 1, 1, 0};
      }
    return out;
  }

  bool Save(const std::string& path) const {
    Image::PngImage image(m_width, m_height);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
      const Rgba& p = m_pixels[i];
      image.Set(i, p.r, p.g, p.b, p.a);
    }
    return image.Save(path);
  }

 private:
  // Blends one source pixel over the destination and divides by the resulting alpha, so the stored
  // colour stays straight. A source of alpha 0.5 over a destination of alpha 0.5 gives 0.75, with
  // the source weighing two thirds of the colour.
  static void Over(Rgba& destination, const Rgba& source, float coverage) {
    float sa = Clamp01(source.a * coverage);
    float outAlpha = sa + destination.a * (1 - sa);
    // Both sides are transparent here, and the division below would be by zero.
    if (outAlpha <= 0) return;
    auto blend = [&](float s, float d) { return (s * sa + d * destination.a * (1 - sa)) / outAlpha; };
    destination = {blend(source.r, destination.r), blend(source.g, destination.g), blend(source.b, destination.b), outAlpha};
  }

  int m_width, m_height;
  std::vector<Rgba> m_pixels;
};

// ---------------------------------------------------------------------------------------------
// The game's palette: deep sea blues, teal and a warm gold for focus.

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.02f, 0.05f, 0.1f, 1};
const Rgba kGold{1.0f, 0.82f, 0.38f, 1};
const Rgba kFoam{0.75f, 0.93f, 1.0f, 1};
const Rgba kDeepSea{0.02f, 0.07f, 0.16f, 1};
const Rgba kNightSky{0.03f, 0.05f, 0.14f, 1};
const Rgba kHorizon{0.1f, 0.36f, 0.46f, 1};

// Loads three faces from fixed system paths on construction. IsReady needs each of them, since the
// pictures between them use all three.
struct Fonts {
  Typeface bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  Typeface regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  Typeface serif{"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"};
  bool IsReady() const { return bold.IsReady() && regular.IsReady() && serif.IsReady(); }
};

// Text with a soft dark shadow under it.
void DrawLabel(Picture& picture, const Typeface& face, const std::string& text, float cx, float baseline,
               float size, Rgba colour, float shadow = 3) {
  Mask mask = picture.Blank();
  face.Draw(mask, text, cx, baseline, size, true);
  // The shadow goes down before the text so that the text covers it. The offset is cut to whole
  // pixels, and a shadow of 0 leaves it out.
  if (shadow > 0) picture.Paint(mask.Shifted(int(shadow), int(shadow)).Blurred(2), WithAlpha(kInk, 0.7f));
  picture.Paint(mask, colour);
}

// ---------------------------------------------------------------------------------------------
// Menu faces: three 512 x 128 frames stacked: normal, focused, pressed.

constexpr int kFaceWidth = 512;
constexpr int kFaceHeight = 128;

// What differs between the frames of a button; the geometry is shared.
struct FaceStyle {
  Rgba upper, lower, border;
  float borderWidth;
  bool glow;
  // Pixels the label moves down, used to make the pressed frame look pushed in.
  int labelShift;
};

Picture ButtonFrame(const Fonts& fonts, const std::string& label, const FaceStyle& style) {
  Picture frame(kFaceWidth, kFaceHeight);
  // The margins leave a panel of 472 x 96 and room around it for soft edges. The glow reaches
  // about 6 + 2 * 4 = 14 pixels, which still fits the 16 above and below.
  const float x = 20, y = 16, w = kFaceWidth - 40, h = kFaceHeight - 32, radius = 30;
  Mask panel = RoundedBox(kFaceWidth, kFaceHeight, x, y, w, h, radius);
  // Layers go from back to front: glow, shadow, panel, shine, border, label. Moving one changes
  // what it hides.
  if (style.glow) frame.Paint(panel.Dilated(6).Blurred(4), WithAlpha(kGold, 0.55f));
  frame.Paint(panel.Shifted(0, 4).Blurred(3), WithAlpha(kInk, 0.5f));
  frame.PaintVertical(panel, y, y + h, style.upper, style.lower);
  // a soft highlight on the upper half of the panel
  Mask shine = RoundedBox(kFaceWidth, kFaceHeight, x + 10, y + 6, w - 20, h * 0.38f, radius - 10);
  frame.PaintVertical(shine, y + 6, y + 6 + h * 0.38f, WithAlpha(kWhite, 0.22f), WithAlpha(kWhite, 0.02f));
  // The radius shrinks by the same amount as the sides, which keeps the border equally thick
  // around the corners.
  Mask inner = RoundedBox(kFaceWidth, kFaceHeight, x + style.borderWidth, y + style.borderWidth,
                          w - 2 * style.borderWidth, h - 2 * style.borderWidth, radius - style.borderWidth);
  frame.Paint(panel.Subtract(inner), style.border);

  float size = fonts.bold.FittingSize(label, 52, w - 60);
  // Letters stand on the baseline, so it lies below the middle by a share of the size: at size 52
  // it is 64 + 18.7, drawn on row 83.
  float baseline = kFaceHeight / 2.0f + size * 0.36f + style.labelShift;
  DrawLabel(frame, fonts.bold, label, kFaceWidth / 2.0f, baseline, size, kWhite);
  return frame;
}

Picture ButtonFace(const Fonts& fonts, const std::string& label) {
  // The position in this array is the frame number in the sheet: normal, focused, pressed.
  const FaceStyle styles[3] = {
      {{0.14f, 0.44f, 0.6f, 1}, {0.04f, 0.2f, 0.34f, 1}, {0.55f, 0.85f, 0.95f, 0.9f}, 3, false, 0},
      {{0.2f, 0.6f, 0.76f, 1}, {0.08f, 0.32f, 0.48f, 1}, kGold, 5, true, 0},
      {{0.04f, 0.18f, 0.3f, 1}, {0.03f, 0.12f, 0.22f, 1}, {0.45f, 0.7f, 0.8f, 1}, 4, false, 3},
  };
  Picture sheet(kFaceWidth, kFaceHeight * 3);
  for (int i = 0; i < 3; ++i) sheet.Place(ButtonFrame(fonts, label, styles[i]), 0, i * kFaceHeight);
  return sheet;
}

// Frame 0 an empty box, frame 1 the box with its tick; 128 x 128 each.
Picture CheckMark() {
  constexpr int cell = 128;
  Picture sheet(cell * 2, cell);
  for (int frame = 0; frame < 2; ++frame) {
    Picture part(cell, cell);
    // The two boxes differ by 7 pixels on each side, which becomes the width of the rim once one
    // is subtracted from the other.
    Mask box = RoundedBox(cell, cell, 14, 14, 100, 100, 18);
    Mask inside = RoundedBox(cell, cell, 21, 21, 86, 86, 12);
    part.Paint(box.Shifted(0, 4).Blurred(3), WithAlpha(kInk, 0.5f));
    part.PaintVertical(inside, 21, 107, {0.04f, 0.16f, 0.28f, 0.85f}, {0.02f, 0.08f, 0.16f, 0.85f});
    part.Paint(box.Subtract(inside), kFoam);
    if (frame == 1) {
      Mask tick = Stroke(cell, cell, {{36, 66}, {56, 88}, {96, 38}}, 14);
      // A dark soft edge goes under the tick to set it off from the box.
      part.Paint(tick.Dilated(2).Blurred(2), WithAlpha(kInk, 0.6f));
      part.Paint(tick, kGold);
    }
    sheet.Place(part, frame * cell, 0);
  }
  return sheet;
}

// Frames: 0 normal, 1 while the list is focused, 2 while it is not; 128 x 128 each.
Picture ListArrow(bool pointsLeft) {
  constexpr int cell = 128;
  // Indexed by frame. The third colour is translucent, so an arrow out of focus recedes into the
  // background.
  const Rgba colours[3] = {kFoam, kGold, WithAlpha({0.6f, 0.7f, 0.78f, 1}, 0.55f)};
  Picture sheet(cell * 3, cell);
  for (int frame = 0; frame < 3; ++frame) {
    Picture part(cell, cell);
    // The tip at (30, 64) points left. For the right arrow the x values are mirrored in the cell,
    // so 30 becomes 98 and 92 becomes 36.
    std::vector<Point> triangle = {{92, 24}, {92, 104}, {30, 64}};
    if (!pointsLeft)
      for (Point& p : triangle) p.x = cell - p.x;
    Mask arrow = part.Blank();
    FillPolygon(arrow, triangle);
    part.Paint(arrow.Dilated(3).Blurred(2), WithAlpha(kInk, 0.6f));
    part.PaintVertical(arrow, 24, 104, colours[frame], Mix(colours[frame], kInk, 0.25f));
    sheet.Place(part, frame * cell, 0);
  }
  return sheet;
}

// An arrow pointing along +x with its tip at the picture's centre, so that turning the sprite
// about its centre keeps the tip on the mouse position.
Picture Cursor() {
  constexpr int side = 64;
  Picture picture(side, side);
  // The tip comes first, and the body lies wholly to its left, so the right half of the picture
  // stays almost empty. That is the price of keeping the tip at the turning point.
  std::vector<Point> arrow = {{32, 32}, {4, 18}, {10, 29}, {0, 31}, {0, 33}, {10, 35}, {4, 46}};
  for (Point& p : arrow) p.x += 0.5f;
  Mask shape = picture.Blank();
  FillPolygon(shape, arrow);
  picture.Paint(shape.Dilated(2), kInk);
  picture.PaintVertical(shape, 18, 46, kWhite, kFoam);
  return picture;
}

// ---------------------------------------------------------------------------------------------
// Full pictures.

// Between the title on the left and the menu's column on the right, also on 4:3 screens.
constexpr float kMoonX = 0.6f;
// Both values are fractions of the picture's width and height, so the moon keeps its place in any
// size: in 1366 x 768 it is near (820, 131).
constexpr float kMoonY = 0.17f;

// Paints the scene from back to front: sky, moon, cliffs, sea, waves and the light on the water.
// horizon is a row in pixels, while most shapes are fractions of the picture's size.
void DrawSea(Picture& picture, float horizon, bool moon) {
  const float w = float(picture.Width()), h = float(picture.Height());
  Mask sky = picture.Blank();
  FillPolygon(sky, {{0, 0}, {w, 0}, {w, horizon}, {0, horizon}});
  picture.PaintVertical(sky, 0, horizon, kNightSky, kHorizon);
  if (moon) {
    float r = h * 0.075f;
    // The wide blurred halo goes first so that the sharp disc lies on top of it.
    picture.Paint(Disc(int(w), int(h), w * kMoonX, h * kMoonY, r * 2.2f).Blurred(int(r / 3)), WithAlpha(kFoam, 0.18f));
    picture.Paint(Disc(int(w), int(h), w * kMoonX, h * kMoonY, r), {0.92f, 0.97f, 1.0f, 1});
  }
  // far cliffs
  Mask cliffs = picture.Blank();
  // Both cliff groups go into one mask and are painted together; they stand at opposite sides and
  // do not overlap, as FillPolygon's adding requires.
  FillPolygon(cliffs, {{0, horizon}, {0, horizon - h * 0.16f}, {w * 0.06f, horizon - h * 0.2f}, {w * 0.13f, horizon - h * 0.12f},
                       {w * 0.2f, horizon - h * 0.14f}, {w * 0.27f, horizon - h * 0.05f}, {w * 0.33f, horizon}});
  FillPolygon(cliffs, {{w * 0.8f, horizon}, {w * 0.86f, horizon - h * 0.08f}, {w * 0.92f, horizon - h * 0.13f},
                       {w, horizon - h * 0.1f}, {w, horizon}});
  picture.Paint(cliffs, {0.03f, 0.1f, 0.16f, 1});
  Mask sea = picture.Blank();
  FillPolygon(sea, {{0, horizon}, {w, horizon}, {w, h}, {0, h}});
  picture.PaintVertical(sea, horizon, h, {0.06f, 0.28f, 0.38f, 1}, kDeepSea);
  // Waves get taller, longer, thicker and brighter towards the bottom, which reads as nearness.
  // With the horizon at 430 in a height of 768 they run from about row 457 to row 711.
  for (int i = 0; i < 6; ++i) {
    float y = horizon + (h - horizon) * (0.08f + 0.15f * i);
    Mask wave = Stroke(int(w), int(h), WavePoints(0, w, y, 3 + i * 1.5f, 90 + i * 40.0f, i * 1.3f), 1.5f + i * 0.6f);
    picture.Paint(wave, WithAlpha(kFoam, 0.12f + 0.03f * i));
  }
  if (moon) {  // the moon's path on the water
    for (int i = 0; i < 9; ++i) {
      // These distances are pixels, not fractions: nine dashes from 14 to 286 below the horizon,
      // half-lengths shrinking from 70 to 30, swaying by 12 to the left, centre and right. A much
      // smaller picture would lose the lower ones.
      float y = horizon + 14 + i * 34.0f, half = 70 - i * 5.0f, x = w * kMoonX + ((i % 3) - 1) * 12.0f;
      picture.Paint(Stroke(int(w), int(h), {{x - half, y}, {x + half, y}}, 3 + i * 0.5f), WithAlpha(kFoam, 0.4f - i * 0.035f));
    }
  }
}

Picture TitleBackground() {
  Picture picture(1366, 768);
  DrawSea(picture, 430, true);
  return picture;
}

Picture LoadingScreen(const Fonts& fonts) {
  Picture picture(1366, 768);
  // An opaque base, so the translucent waves and text blend into it and no part of the screen
  // stays see-through.
  picture.FillVertical(kDeepSea, {0.01f, 0.03f, 0.07f, 1});
  for (int i = 0; i < 4; ++i) {
    Mask wave = Stroke(1366, 768, WavePoints(0, 1366, 520 + i * 46.0f, 6, 260 + 60.0f * i, i * 0.9f), 3);
    picture.Paint(wave, WithAlpha(kFoam, 0.08f + 0.04f * i));
  }
  DrawLabel(picture, fonts.serif, "MORVANE", 683, 330, 110, WithAlpha(kFoam, 0.9f), 4);
  DrawLabel(picture, fonts.bold, "Loading\u2026", 683, 700, 40, WithAlpha(kWhite, 0.85f));
  return picture;
}

Picture TitleLogo(const Fonts& fonts) {
  Picture picture(1024, 256);
  Mask text = picture.Blank();
  fonts.serif.Draw(text, "MORVANE", 512, 170, 170, true);
  // The same text mask is used three times, largest first: a blurred halo, a 4 pixel outline, then
  // the letters with their gradient.
  picture.Paint(text.Dilated(10).Blurred(6), WithAlpha(kInk, 0.6f));
  picture.Paint(text.Dilated(4), {0.04f, 0.16f, 0.26f, 1});
  picture.PaintVertical(text, 50, 175, kFoam, {0.25f, 0.62f, 0.8f, 1});
  Mask wave = Stroke(1024, 256, WavePoints(170, 854, 212, 7, 120, 0), 6);
  picture.Paint(wave, WithAlpha(kGold, 0.9f));
  return picture;
}

Picture StudioLogo(const Fonts& fonts) {
  Picture picture(512, 256);
  // a peak over a wave inside a ring
  picture.Paint(Disc(512, 256, 256, 92, 70), {0.05f, 0.14f, 0.22f, 1});
  Mask peak = picture.Blank();
  FillPolygon(peak, {{206, 116}, {246, 52}, {262, 74}, {276, 58}, {312, 116}});
  // The cut at radius 66 keeps the drawing just inside the ring, whose inner edge is at 70 - 3 =
  // 67.
  picture.Paint(peak.Intersect(Disc(512, 256, 256, 92, 66)), {0.82f, 0.88f, 0.92f, 1});
  Mask water = picture.Blank();
  // The water level equals the foot of the peak, so painting it afterwards hides the straight base
  // behind the wave.
  FillPolygon(water, BelowWave(180, 332, 116, 5, 50, 0, 170));
  picture.PaintVertical(water.Intersect(Disc(512, 256, 256, 92, 66)), 110, 160, {0.2f, 0.6f, 0.8f, 1}, {0.05f, 0.25f, 0.45f, 1});
  picture.Paint(Ring(512, 256, 256, 92, 70, 6), kFoam);
  DrawLabel(picture, fonts.bold, "STRATHEL", 256, 224, 50, kWhite);
  return picture;
}

Picture TeamLogo(const Fonts& fonts) {
  Picture picture(512, 256);
  // a water drop: the teardrop curve, its point upwards
  Mask drop = picture.Blank();
  std::vector<Point> outline;
  // Stops short of the full turn because FillPolygon closes the outline itself.
  for (int i = 0; i < 96; ++i) {
    // t = 0 is the tip at (256, 38) and t = pi the bottom at (256, 154). The first half of the
    // turn draws the right side and the second half the left, and the drop is widest, about 38
    // pixels each way, near row 115.
    float t = float(i) / 96 * 2 * kPi;
    outline.push_back({256 + 50 * std::sin(t) * std::sin(t / 2), 96 - 58 * std::cos(t)});
  }
  FillPolygon(drop, outline);
  picture.Paint(drop.Dilated(5).Blurred(3), WithAlpha(kFoam, 0.35f));
  picture.PaintVertical(drop, 38, 154, {0.5f, 0.85f, 1.0f, 1}, {0.05f, 0.35f, 0.65f, 1});
  picture.Paint(Stroke(512, 256, {{236, 130}, {230, 114}, {234, 98}}, 6), WithAlpha(kWhite, 0.6f));
  DrawLabel(picture, fonts.bold, "THE MORVANE TEAM", 256, 214, 40, kWhite);
  return picture;
}

// A basin gauge: frame k (0 to 12) shows k twelfths of water; frames 13 to 15 repeat the full
// gauge. 4 x 4 frames of 128 x 128.
Picture FillDial() {
  constexpr int cell = 128, columns = 4, levels = 12;
  Picture sheet(cell * columns, cell * columns);
  for (int k = 0; k <= levels; ++k) {
    Picture part(cell, cell);
    // The glass is the inner disc that holds the water; the metal ring and its ticks lie around
    // it.
    const float c = cell / 2.0f, glass = 44;
    Mask inner = Disc(cell, cell, c, c, glass);
    part.Paint(Disc(cell, cell, c, c + 3, 56).Blurred(2), WithAlpha(kInk, 0.5f));
    part.Paint(inner, {0.03f, 0.08f, 0.14f, 0.9f});
    // Water rises evenly in height, not in area: k = 0 gives row 108 at the bottom of the glass, k
    // = 6 the middle at 64 and k = 12 the top at 20.
    float level = c + glass - 2 * glass * float(k) / levels;
    Mask water = part.Blank();
    // The surface is flat when empty or full. Otherwise crests would show in an empty glass and
    // troughs would leave gaps at the top of a full one.
    FillPolygon(water, BelowWave(0, cell, level, k == 0 || k == levels ? 0 : 2.5f, 26, k * 0.8f, cell));
    // The gradient spans the whole glass and not just the water, so a given height keeps its
    // colour from frame to frame.
    part.PaintVertical(water.Intersect(inner), c - glass, c + glass, {0.3f, 0.75f, 1.0f, 1}, {0.04f, 0.3f, 0.7f, 1});
    part.Paint(Ring(cell, cell, c, c, 50, 8), {0.55f, 0.62f, 0.68f, 1});
    for (int i = 0; i < levels; ++i) {
      // Starts at the top and runs clockwise, because y grows downwards. The half step puts the
      // first tick 15 degrees past the top, and the others follow every 30 degrees.
      float a = -kPi / 2 + 2 * kPi * (i + 0.5f) / levels;
      Point from{c + 50 * std::cos(a), c + 50 * std::sin(a)}, to{c + 58 * std::cos(a), c + 58 * std::sin(a)};
      part.Paint(Stroke(cell, cell, {from, to}, 4), i < k ? kGold : Rgba{0.25f, 0.3f, 0.36f, 1});
    }
    part.Paint(Stroke(cell, cell, {{c - 26, c - 22}, {c - 14, c - 34}}, 5), WithAlpha(kWhite, 0.35f));
    // Frames fill the sheet row by row: k = 5 goes to column 1, row 1.
    sheet.Place(part, (k % columns) * cell, (k / columns) * cell);
  }
  // Twelve levels plus the empty one leave three cells over; copying the full gauge keeps them
  // from being blank.
  for (int k = levels + 1; k < columns * columns; ++k)
    sheet.CopyRegion((levels % columns) * cell, (levels / columns) * cell, cell, cell, (k % columns) * cell,
                     (k / columns) * cell);
  return sheet;
}

void DrawPanel(Picture& picture, float x, float y, float w, float h) {
  Mask panel = RoundedBox(picture.Width(), picture.Height(), x, y, w, h, 28);
  // The shadow reaches about 8 + 2 * 6 = 20 pixels below the panel, so callers need that much room
  // under it.
  picture.Paint(panel.Shifted(0, 8).Blurred(6), WithAlpha(kInk, 0.6f));
  picture.PaintVertical(panel, y, y + h, {0.04f, 0.14f, 0.24f, 0.92f}, {0.02f, 0.07f, 0.14f, 0.92f});
  // Inset by 4 with the corner radius also 4 smaller, which leaves an even rim.
  Mask inner = RoundedBox(picture.Width(), picture.Height(), x + 4, y + 4, w - 8, h - 8, 24);
  picture.Paint(panel.Subtract(inner), WithAlpha(kFoam, 0.8f));
}

// How to play: the controls on a panel, for the how-to-play menu.
Picture HowToPlayPicture(const Fonts& fonts) {
  Picture picture(1366, 768);
  DrawPanel(picture, 233, 60, 900, 560);
  DrawLabel(picture, fonts.serif, "How to Play", 683, 150, 64, kGold);
  const char* rows[][2] = {
      {"A / D  or  \u2190 / \u2192", "walk"},
      {"W  or  \u2191", "jump"},
      {"Right mouse button", "gather water"},
      {"Left mouse button", "throw water at the pointer"},
      {"Space / Right Ctrl", "brake while riding"},
      {"P / Esc / Backspace", "pause"},
  };
  // Baseline of the first row. Six rows 60 apart end at 540; the panel's lower edge is at 620, so
  // there is little room for more.
  float y = 240;
  for (const auto& row : rows) {
    Mask keys = picture.Blank(), action = picture.Blank();
    // Text is drawn straight into masks because DrawLabel would centre it, and both columns need a
    // common left edge. Nothing is fitted here, so key names must stay under the 390 pixels
    // between the columns.
    fonts.bold.Draw(keys, row[0], 300, y, 34, false);
    fonts.regular.Draw(action, row[1], 690, y, 34, false);
    picture.Paint(keys, kFoam);
    picture.Paint(action, kWhite);
    y += 60;
  }
  return picture;
}

Picture CreditsPicture(const Fonts& fonts) {
  Picture picture(1366, 768);
  DrawPanel(picture, 283, 40, 800, 600);
  DrawLabel(picture, fonts.serif, "Credits", 683, 130, 64, kGold);
  const char* lines[] = {"MORVANE", "", "A game by the Morvane team", "for Strathel", "",
                         "Built on the Tenvik engine", "", "Text set in DejaVu fonts", "Thank you for playing!"};
  float y = 210;
  for (const char* line : lines) {
    // An empty string draws nothing but still takes up its 48 pixels, which makes the gaps between
    // groups. The ninth line ends up at 594, inside a panel that ends at 640.
    if (*line) DrawLabel(picture, fonts.regular, line, 683, y, 34, kWhite, 2);
    y += 48;
  }
  return picture;
}

// The question over a confirmation menu's yes and no: a dark banner with a light rim.
Picture QuestionBanner(const Fonts& fonts, const std::string& question) {
  constexpr int width = 1024, height = 192;
  Picture picture(width, height);
  // The panel sits above the middle of the picture, leaving 24 pixels under it for its shadow.
  DrawPanel(picture, 16, 16, width - 32, height - 40);
  // Long questions shrink until they fit 904 pixels, and the baseline below follows the size so
  // the text stays level in the banner.
  float size = fonts.serif.FittingSize(question, 84, width - 120);
  DrawLabel(picture, fonts.serif, question, width / 2.0f, height / 2.0f + size * 0.3f - 6, size, kGold, 4);
  return picture;
}

// An obvious stand-in for a texture someone forgot to set.
Picture DefaultTexture(const Fonts& fonts) {
  Picture picture(64, 64);
  picture.Fill([](float x, float y) {
    // Squares of 16 pixels alternate by the parity of column plus row; the top left one is dark.
    bool odd = (int(x) / 16 + int(y) / 16) % 2;
    return odd ? Rgba{1, 0, 1, 1} : Rgba{0.1f, 0.1f, 0.1f, 1};
  });
  DrawLabel(picture, fonts.bold, "?", 32, 50, 48, kWhite, 2);
  return picture;
}

// Distance to a cone with round ends: radius r1 at the origin, r2 at height h along +y.
float TaperedCapsuleDistance(float px, float py, float r1, float r2, float h) {
  // The shape is symmetrical, so only the right side needs measuring.
  px = std::fabs(px);
  // b and a are the sine and cosine of the side's slant. h must be above zero and at least the
  // difference of the radii, or the root has no real value. For 8.5, 1.5 and 17, b is 0.41 and a
  // is 0.91.
  float b = (r1 - r2) / h, a = std::sqrt(1 - b * b);
  // k is the position along the slanted side: before its start the lower circle is nearest, past
  // its end the upper one, and in between the straight flank.
  float k = -b * px + a * py;
  if (k < 0) return std::hypot(px, py) - r1;
  if (k > a * h) return std::hypot(px, py - h) - r2;
  return a * px + b * py - r1;
}

// A soft flame tongue, round at the bottom and pointed at the top; the variant changes its
// lean and tint.
Picture FlameTongue(int variant) {
  constexpr int side = 32;
  Picture picture(side, side);
  // Variants 0, 1 and 2 lean by -3.5, 0 and 3.5 pixels. The flame spans rows 3.5 to 30.5 (22 - 17
  // - 1.5 and 22 + 8.5), so it fits the 32 pixel picture.
  const float lean = (variant - 1) * 3.5f, base = 22, height = 17;
  const Rgba core = variant == 2 ? Rgba{0.9f, 1.0f, 0.75f, 1} : Rgba{0.75f, 1.0f, 0.6f, 1};
  const Rgba rim = variant == 0 ? Rgba{0.08f, 0.7f, 0.22f, 1} : Rgba{0.18f, 0.88f, 0.32f, 1};
  picture.Fill([&](float x, float y) {
    // Turns the picture's downward y into a height above the base, as the distance function
    // expects.
    float up = base - y;
    // Runs from 0 at the base to 1 at the top and scales the lean, so the foot stays in place
    // while the tip moves sideways.
    float along = Clamp01(up / height);
    float d = TaperedCapsuleDistance(x - side / 2.0f - lean * along, up, 8.5f, 1.5f, height);
    float inside = Clamp01(-d / 5);
    // Two ramps make the alpha: one softens the outline over two pixels, the other makes the flame
    // denser inwards. On the outline it is 0.5 * 0.35 = 0.175; from 5 pixels inside it is 1.
    return WithAlpha(Mix(rim, core, Clamp01(-d / 7)), Clamp01(0.5f - d / 2) * (0.35f + 0.65f * inside));
  });
  return picture;
}

Picture SplashDroplet() {
  constexpr int side = 16;
  Picture picture(side, side);
  picture.Fill([](float x, float y) {
    // Distance from the centre as a share of the radius, so 1 is the rim.
    float d = std::hypot(x - 8, y - 8) / 7.5f;
    float alpha = Clamp01(1 - d);
    Rgba c = Mix({0.2f, 0.55f, 0.95f, 1}, {0.85f, 0.97f, 1.0f, 1}, Clamp01(1 - d * 1.6f));
    // The root keeps the middle dense and drops quickly at the rim: halfway out the alpha is 0.71
    // instead of 0.5.
    return WithAlpha(c, std::sqrt(alpha));
  });
  return picture;
}

// The desktop icon, drawn large and reduced for each size: a rising water drop over a moonlit
// sea, in a rounded tile.
constexpr int kIconCanvas = 768;

Picture DesktopIcon() {
  const int side = kIconCanvas;
  const float s = float(side);
  Picture picture(side, side);
  Mask tile = RoundedBox(side, side, s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f, s * 0.19f);
  picture.Paint(tile.Shifted(0, int(s * 0.012f)).Blurred(int(s * 0.012f)), WithAlpha(kInk, 0.55f));

  // The scene is drawn on its own square and later painted through the tile, so sea, drop and
  // splash are trimmed by the same round corners.
  Picture scene(side, side);
  DrawSea(scene, s * 0.6f, true);
  // the drop, its point upwards, leaving the water
  Mask drop = scene.Blank();
  std::vector<Point> outline;
  for (int i = 0; i < 192; ++i) {
    float t = float(i) / 192 * 2 * kPi;
    // The same curve as in TeamLogo, scaled to the canvas. The tip is at 0.165 of the height and
    // the bottom at 0.635, a little below the horizon at 0.6.
    outline.push_back({s * 0.5f + s * 0.2f * std::sin(t) * std::sin(t / 2), s * 0.4f - s * 0.235f * std::cos(t)});
  }
  FillPolygon(drop, outline);
  scene.Paint(drop.Dilated(int(s * 0.02f)).Blurred(int(s * 0.02f)), WithAlpha(kFoam, 0.35f));
  scene.Paint(drop.Dilated(int(s * 0.008f)), {0.03f, 0.12f, 0.22f, 1});
  scene.PaintVertical(drop, s * 0.16f, s * 0.64f, {0.62f, 0.9f, 1.0f, 1}, {0.04f, 0.33f, 0.62f, 1});
  // a highlight following the left of the outline, a little inside it
  std::vector<Point> shine;
  // These indices lie in the second half of the turn, which is the left side of the drop. The nine
  // points are then drawn in to 72% of their distance from a centre inside the drop.
  for (int i = 118; i <= 150; i += 4) {
    const Point& p = outline[size_t(i)];
    shine.push_back({s * 0.5f + (p.x - s * 0.5f) * 0.72f, s * 0.45f + (p.y - s * 0.45f) * 0.72f});
  }
  scene.Paint(Stroke(side, side, shine, s * 0.026f), WithAlpha(kWhite, 0.65f));
  // the splash ring where it left the sea
  for (int i = 0; i < 2; ++i) {
    // The second ring line is lower, wider and fainter than the first, as if spreading towards the
    // viewer.
    float y = s * (0.66f + 0.05f * i), half = s * (0.2f + 0.07f * i);
    scene.Paint(Stroke(side, side, WavePoints(s * 0.5f - half, s * 0.5f + half, y, s * 0.008f, s * 0.09f, i * 1.7f), s * 0.016f),
                WithAlpha(kFoam, 0.75f - 0.25f * i));
  }
  // Coordinates arrive as pixel centres, so cutting 10.5 to 10 gives back the pixel itself. This
  // relies on scene and picture having the same size.
  picture.Paint(tile, [&](float x, float y) { return scene.At(int(x), int(y)); });
  // The inset and the corner radius both change by 0.015 of the side, about 11.5 pixels, which is
  // roughly half a pixel in the 32 pixel icon.
  Mask rim = tile.Subtract(RoundedBox(side, side, s * 0.055f, s * 0.055f, s * 0.89f, s * 0.89f, s * 0.175f));
  picture.Paint(rim, WithAlpha(kFoam, 0.5f));
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "Resources/Textures";
  const std::string iconFolder = argc > 2 ? argv[2] : "tools/desktop";
  Fonts fonts;
  // Stops before anything is written, so missing fonts do not leave a half-renewed set of
  // textures.
  if (!fonts.IsReady()) return 1;

  struct Face {
    // Becomes the file name, with the extension added by save; the label is the text drawn on the
    // face.
    const char* name;
    const char* label;
  };
  const Face faces[] = {
      {"YesButton", "Yes"},
      {"NoButton", "No"},
      {"ToggleVSyncButton", "V-Sync"},
      {"ToggleFullScreenButton", "Full Screen"},
      {"StartButton", "Start"},
      {"ResumeGameButton", "Resume Game"},
      {"RestartLevelButton", "Restart Level"},
      {"ResolutionButton", "Resolution"},
      {"QuitToMenuButton", "Quit to Menu"},
      {"QuitGameButton", "Quit Game"},
      {"OptionsButton", "Options"},
      {"NewGameButton", "New Game"},
      {"MuteButton", "Mute"},
      {"HighButton", "High"},
      {"MediumButton", "Medium"},
      {"LowButton", "Low"},
      {"HowToPlay", "How to Play"},
      {"CreditsButton", "Credits"},
      {"ContinueButton", "Continue"},
      {"BackButton", "Back"},
      {"ApplyButton", "Apply"},
  };

  bool ok = true;
  // Save stands before ok in the condition on purpose: the other way round, one failed file would
  // keep the later ones from being written.
  auto save = [&](const Picture& picture, const std::string& name) { ok = picture.Save(folder + "/" + name + ".png") && ok; };
  for (const Face& face : faces) save(ButtonFace(fonts, face.label), face.name);
  save(CheckMark(), "CheckButton");
  save(ListArrow(true), "LeftButton");
  save(ListArrow(false), "RightButton");
  save(Cursor(), "cursor");
  save(StudioLogo(fonts), "strathel_logo");
  save(TeamLogo(fonts), "teamLogo");
  save(LoadingScreen(fonts), "loading_screen");
  save(FillDial(), "fill_mechanism");
  save(TitleBackground(), "TitleMenuBG");
  save(TitleLogo(fonts), "TitleLogo");
  save(HowToPlayPicture(fonts), "how_to_play_picture");
  save(CreditsPicture(fonts), "credits_picture");
  save(QuestionBanner(fonts, "Quit the game?"), "question_quit_game");
  save(QuestionBanner(fonts, "Restart this level?"), "question_restart_level");
  save(QuestionBanner(fonts, "Quit to the main menu?"), "question_quit_to_main_menu");
  save(DefaultTexture(fonts), "default");
  // Variants count from 0 but file names from 1, so variant 0 becomes green_flame_1.
  for (int variant = 0; variant < 3; ++variant) save(FlameTongue(variant), "green_flame_" + std::to_string(variant + 1));
  save(SplashDroplet(), "splash_droplet");
  // Drawn once and reduced for each size instead of drawn small, so thin lines are averaged and
  // not lost.
  const Picture icon = DesktopIcon();
  // Each size must divide the 768 pixel canvas, or Reduced would return a picture of another size.
  // The factors here are 24, 16, 12, 6 and 3.
  for (int size : {32, 48, 64, 128, 256})
    ok = icon.Reduced(kIconCanvas / size).Save(iconFolder + "/morvane_" + std::to_string(size) + ".png") && ok;
  return ok ? 0 : 1;
}

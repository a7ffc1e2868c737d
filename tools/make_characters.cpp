// Draws the game's characters and their animation files: the player's three sheets (before the
// transformation, transformed, fused), the shark, and the soft blob every water particle draws
// into the liquid layer.
//
// Characters are posed skeletons: each frame places the bones from a pose (walk frames solve
// the legs from the feet's path, so the feet really plant and lift), and every body part is a
// rounded shape with its own dark outline and a two-tone light from the upper left. The same
// poses drawn with another costume give the other player sheets, so they stay frame for frame
// alike. The shark is one outline bent by a travelling wave for its tail beat.
//
// Rerun from the repository root after building:
//   build/tools/make_characters                        (Resources/Textures, Resources/Animations)
//   build/tools/make_characters <textures> <animations>
#include <stb_image_write.h>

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

// Where enlarged previews go ("--preview FOLDER"); empty writes none.
std::string g_previewFolder;

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float SmoothStep(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}
float Radians(float degrees) { return degrees * kPi / 180; }

struct P {
  float x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }
P Lerp(P a, P b, float t) { return a + (b - a) * t; }
P Rotate(P a, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// A direction hanging down at angle 0 and swinging forward (+x) for positive degrees.
P Hanging(float degrees) { return {std::sin(Radians(degrees)), -std::cos(Radians(degrees))}; }

struct Rgba {
  float r, g, b, a;
};
Rgba Mix(const Rgba& p, const Rgba& q, float t) {
  return {Lerp(p.r, q.r, t), Lerp(p.g, q.g, t), Lerp(p.b, q.b, t), Lerp(p.a, q.a, t)};
}
Rgba Scaled(const Rgba& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

// ---------------------------------------------------------------------------------------------
// Signed distances (negative inside), in the drawing's own units: pixels, y up.

float CircleDistance(P p, P centre, float radius) { return Length(p - centre) - radius; }

float EllipseDistance(P p, P centre, float rx, float ry, float angle = 0) {
  P q = Rotate(p - centre, -angle);
  // Scaling to the unit circle and back is exact enough for the small, round shapes drawn here.
  float k = Length({q.x / rx, q.y / ry});
  return (k - 1) * std::min(rx, ry);
}

// A limb: a cone with round ends, radius ra at a and rb at b.
float CapsuleDistance(P p, P a, P b, float ra, float rb) {
  P axis = b - a;
  float h = Length(axis);
  if (h < 1e-4f) return Length(p - a) - std::max(ra, rb);
  P along = axis * (1 / h);
  P q = p - a;
  float y = Dot(q, along), x = std::fabs(q.x * along.y - q.y * along.x);
  float slope = (ra - rb) / h;
  if (std::fabs(slope) >= 1) return std::min(Length(p - a) - ra, Length(p - b) - rb);
  float c = std::sqrt(1 - slope * slope);
  float k = -slope * x + c * y;
  if (k < 0) return std::hypot(x, y) - ra;
  if (k > c * h) return std::hypot(x, y - h) - rb;
  return c * x + slope * y - ra;
}

float PolygonDistance(const std::vector<P>& v, P p) {
  float best = 1e18f;
  bool inside = false;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    P b = w - e * Clamp01(Dot(w, e) / std::max(1e-6f, Dot(e, e)));
    best = std::min(best, Dot(b, b));
    // even-odd crossings of a ray towards +x
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[i].x + (p.y - v[i].y) / (v[j].y - v[i].y) * (v[j].x - v[i].x))
      inside = !inside;
  }
  return (inside ? -1 : 1) * std::sqrt(best);
}

using Distance = std::function<float(P)>;

struct Box {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  void Include(P p, float margin) {
    left = std::min(left, p.x - margin), right = std::max(right, p.x + margin);
    bottom = std::min(bottom, p.y - margin), top = std::max(top, p.y + margin);
  }
};

struct Shape {
  Distance distance;
  Box box;  // the shape lies inside; pixels outside it are skipped
};

Shape Circle(P centre, float radius) {
  Box box;
  box.Include(centre, radius);
  return {[=](P p) { return CircleDistance(p, centre, radius); }, box};
}
Shape Ellipse(P centre, float rx, float ry, float angle = 0) {
  Box box;
  box.Include(centre, std::max(rx, ry));
  return {[=](P p) { return EllipseDistance(p, centre, rx, ry, angle); }, box};
}
Shape Capsule(P a, P b, float ra, float rb) {
  Box box;
  box.Include(a, ra);
  box.Include(b, rb);
  return {[=](P p) { return CapsuleDistance(p, a, b, ra, rb); }, box};
}
Shape Polygon(std::vector<P> points, float rounding = 0) {
  Box box;
  for (P q : points) box.Include(q, rounding);
  return {[points, rounding](P p) { return PolygonDistance(points, p) - rounding; }, box};
}
// A stroke along a polyline.
Shape Stroke(std::vector<P> points, float ra, float rb) {
  Box box;
  for (P q : points) box.Include(q, std::max(ra, rb));
  return {[points, ra, rb](P p) {
            float best = 1e9f;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
              float t0 = float(i) / (points.size() - 1), t1 = float(i + 1) / (points.size() - 1);
              best = std::min(best, CapsuleDistance(p, points[i], points[i + 1], Lerp(ra, rb, t0), Lerp(ra, rb, t1)));
            }
            return best;
          },
          box};
}
Shape Union(const Shape& a, const Shape& b) {
  Box box = a.box;
  box.Include({b.box.left, b.box.bottom}, 0);
  box.Include({b.box.right, b.box.top}, 0);
  Distance da = a.distance, db = b.distance;
  return {[=](P p) { return std::min(da(p), db(p)); }, box};
}
Shape Intersect(const Shape& a, const Shape& b) {
  Distance da = a.distance, db = b.distance;
  return {[=](P p) { return std::max(da(p), db(p)); }, a.box};
}
Shape Subtract(const Shape& a, const Shape& b) {
  Distance da = a.distance, db = b.distance;
  return {[=](P p) { return std::max(da(p), -db(p)); }, a.box};
}

// How a part is painted: a lit and a shaded tone, split by the light from the upper left on a
// rounded surface of the given half thickness, then a thin ink outline.
struct Material {
  Rgba lit;
  Rgba shade;
  float roundness = 6;  // half thickness in pixels: how deep the surface curves
  float outline = 1.6f;
  float gloss = 0;      // a small highlight (hair, wet skin)
  float glow = 0;       // a soft light around the part, in pixels
  Rgba glowColour{0, 0, 0, 0};
};

const Rgba kInk{0.07f, 0.06f, 0.1f, 1};

// ---------------------------------------------------------------------------------------------
// A picture with straight alpha; shapes are given in drawing units with y up around an origin.

class Canvas {
 public:
  Canvas(int width, int height, P origin) : m_width(width), m_height(height), m_origin(origin),
        m_pixels(size_t(width) * height, Rgba{1, 1, 1, 0}) {}

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Maps drawing points before the shapes see them: bends a whole body (the shark's tail beat).
  void SetWarp(std::function<P(P)> warp) { m_warp = std::move(warp); }
  void SetInk(Rgba ink) { m_ink = ink; }

  void Paint(const Shape& shape, const Material& material) {
    if (material.glow > 0) PaintGlow(shape, material.glow, material.glowColour);
    ForPixels(shape.box, material.outline + material.glow + 2, [&](int x, int y, P p) {
      float d = shape.distance(p);
      if (material.outline > 0) {
        float ink = Clamp01(0.5f - (d - material.outline));
        if (ink > 0) Over(x, y, m_ink, ink);
      }
      float fill = Clamp01(0.5f - d);
      if (fill > 0) Over(x, y, Shade(shape, material, p, d), fill);
    });
  }

  // A flat colour without outline or light (markings, pupils, glints).
  void Flat(const Shape& shape, Rgba colour) {
    ForPixels(shape.box, 2, [&](int x, int y, P p) {
      float fill = Clamp01(0.5f - shape.distance(p));
      if (fill > 0) Over(x, y, colour, fill);
    });
  }

  void PaintGlow(const Shape& shape, float radius, Rgba colour) {
    ForPixels(shape.box, radius * 2.5f + 2, [&](int x, int y, P p) {
      float d = std::max(0.0f, shape.distance(p));
      float a = std::exp(-d / radius) * colour.a;
      if (a > 0.003f) Over(x, y, WithAlpha(colour, 1), a);
    });
  }

  // Copies this picture into a sheet at a pixel offset.
  void PlaceInto(std::vector<Rgba>& sheet, int sheetWidth, int dx, int dy) const {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) sheet[size_t(dy + y) * sheetWidth + dx + x] = m_pixels[size_t(y) * m_width + x];
  }

 private:
  template <typename Visit>
  void ForPixels(const Box& box, float margin, Visit visit) {
    // Warped drawings cannot bound their pixels by the unwarped box.
    int x0 = 0, x1 = m_width, y0 = 0, y1 = m_height;
    if (!m_warp) {
      x0 = std::max(0, int(std::floor(m_origin.x + box.left - margin)));
      x1 = std::min(m_width, int(std::ceil(m_origin.x + box.right + margin)));
      y0 = std::max(0, int(std::floor(m_origin.y - box.top - margin)));
      y1 = std::min(m_height, int(std::ceil(m_origin.y - box.bottom + margin)));
    }
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        P p{x + 0.5f - m_origin.x, m_origin.y - (y + 0.5f)};
        if (m_warp) p = m_warp(p);
        visit(x, y, p);
      }
  }

  static Rgba Shade(const Shape& shape, const Material& m, P p, float d) {
    const float e = 0.5f;
    P gradient{shape.distance({p.x + e, p.y}) - shape.distance({p.x - e, p.y}),
               shape.distance({p.x, p.y + e}) - shape.distance({p.x, p.y - e})};
    float g = Length(gradient);
    if (g > 1e-5f) gradient = gradient * (1 / g);
    // The surface of a rounded part: flat-facing deep inside, turning away at the edge.
    float fromEdge = Clamp01(-d / std::max(0.5f, m.roundness));
    float side = 1 - fromEdge;
    float nz = std::sqrt(std::max(0.0f, 1 - side * side));
    float nx = gradient.x * side, ny = gradient.y * side;
    const float lx = -0.45f, ly = 0.55f, lz = 0.7f;  // from the upper left, towards the viewer
    float diffuse = (nx * lx + ny * ly + nz * lz) / std::sqrt(lx * lx + ly * ly + lz * lz);
    Rgba colour = Mix(m.shade, m.lit, SmoothStep((diffuse - 0.42f) / 0.12f));
    if (m.gloss > 0) {
      float highlight = SmoothStep((diffuse - 0.9f) / 0.05f) * m.gloss;
      colour = Mix(colour, Rgba{1, 1, 1, colour.a}, highlight);
    }
    return colour;
  }

  void Over(int x, int y, const Rgba& source, float coverage) {
    Rgba& destination = m_pixels[size_t(y) * m_width + x];
    float sa = Clamp01(source.a * coverage);
    float outAlpha = sa + destination.a * (1 - sa);
    if (outAlpha <= 0) return;
    auto blend = [&](float s, float d) { return (s * sa + d * destination.a * (1 - sa)) / outAlpha; };
    destination = {blend(source.r, destination.r), blend(source.g, destination.g), blend(source.b, destination.b), outAlpha};
  }

  int m_width, m_height;
  P m_origin;  // pixel position of the drawing's (0, 0)
  std::vector<Rgba> m_pixels;
  std::function<P(P)> m_warp;
  Rgba m_ink = kInk;
};

// A sheet of equal frames, row by row from the top left, as sprites number them.
class Sheet {
 public:
  Sheet(int frameWidth, int frameHeight, int columns, int rows)
      : m_frameWidth(frameWidth), m_frameHeight(frameHeight), m_columns(columns), m_rows(rows),
        m_pixels(size_t(frameWidth) * columns * frameHeight * rows, Rgba{1, 1, 1, 0}) {}

  void PutPixels(int frame, const std::vector<Rgba>& pixels) {
    const int x0 = (frame % m_columns) * m_frameWidth, y0 = (frame / m_columns) * m_frameHeight;
    for (int y = 0; y < m_frameHeight; ++y)
      for (int x = 0; x < m_frameWidth; ++x)
        m_pixels[size_t(y0 + y) * m_frameWidth * m_columns + x0 + x] = pixels[size_t(y) * m_frameWidth + x];
  }
  void Put(int frame, const Canvas& canvas) {
    canvas.PlaceInto(m_pixels, m_frameWidth * m_columns, (frame % m_columns) * m_frameWidth,
                     (frame / m_columns) * m_frameHeight);
  }

  // An enlarged copy of some frames over a sea-blue backdrop, to look at while drawing.
  bool SavePreview(const std::string& path, const std::vector<int>& frames, int zoom) const {
    const int width = m_frameWidth * int(frames.size()) * zoom, height = m_frameHeight * zoom;
    const int sheetWidth = m_frameWidth * m_columns;
    std::vector<unsigned char> bytes(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        int frame = frames[x / (m_frameWidth * zoom)];
        int fx = (x % (m_frameWidth * zoom)) / zoom, fy = y / zoom;
        const Rgba& p = m_pixels[size_t((frame / m_columns) * m_frameHeight + fy) * sheetWidth + (frame % m_columns) * m_frameWidth + fx];
        Rgba backdrop = (fx + fy) % 16 < 8 ? Rgba{0.45f, 0.6f, 0.7f, 1} : Rgba{0.5f, 0.66f, 0.76f, 1};
        Rgba c = Mix(backdrop, p, p.a);
        bytes[(size_t(y) * width + x) * 3 + 0] = ToByte(c.r);
        bytes[(size_t(y) * width + x) * 3 + 1] = ToByte(c.g);
        bytes[(size_t(y) * width + x) * 3 + 2] = ToByte(c.b);
      }
    return stbi_write_png(path.c_str(), width, height, 3, bytes.data(), width * 3) != 0;
  }

  bool Save(const std::string& path) const {
    Image::PngImage image(m_frameWidth * m_columns, m_frameHeight * m_rows);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
      const Rgba& p = m_pixels[i];
      // Fully clear texels keep a dark colour so filtering at the edges never shows a white rim.
      const Rgba c = p.a > 0 ? p : Rgba{0.07f, 0.06f, 0.1f, 0};
      image.Set(i, c.r, c.g, c.b, c.a);
    }
    return image.Save(path);
  }

 private:
  static unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255)); }

  int m_frameWidth, m_frameHeight, m_columns, m_rows;
  std::vector<Rgba> m_pixels;
};

// One animation set: the .ani text the sprites read.
struct AnimationFile {
  std::string name;
  float secondsPerFrame;
  int firstFrame;
  int frameCount;
};

bool WriteAnimation(const std::string& folder, const AnimationFile& animation) {
  const std::string path = folder + "/" + animation.name + ".ani";
  std::ofstream file(path);
  file << "animation " << animation.name << "\n" << animation.secondsPerFrame << "\n" << animation.frameCount << "\n";
  for (int i = 0; i < animation.frameCount; ++i) file << (i ? " " : "") << animation.firstFrame + i;
  file << "\n";
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}

// ---------------------------------------------------------------------------------------------
// The player: a young islander, 118 pixels from sole to crown in a 128 x 128 frame, facing
// right, the soles on the frame's bottom edge less 2 pixels (the body box's bottom).

constexpr float kThigh = 27, kShin = 27, kUpperArm = 18, kForearm = 17;
constexpr float kAnkleHeight = 4;

struct LegPose {
  float thigh = 0;  // degrees from hanging straight down, forward positive
  float knee = 0;   // bend, the shin folding back
  float foot = 0;   // heel lift in degrees: positive points the toes down
};
struct ArmPose {
  float upper = 0;  // degrees from hanging down, forward positive
  float elbow = 0;  // bend, the forearm folding forward
};
struct Pose {
  P hip{0, 56};
  float lean = 0;   // the torso's tilt forward, degrees
  float nod = 0;    // the head's tilt forward, degrees
  float breath = 0; // chest rise, pixels
  float hairLift = 0;  // -1 hanging back/down, 1 blown upwards (falling)
  float hairSway = 0;  // degrees
  LegPose nearLeg, farLeg;
  ArmPose nearArm, farArm;
  float mouthOpen = 0;
};

Pose Blend(const Pose& a, const Pose& b, float t) {
  auto leg = [t](const LegPose& x, const LegPose& y) {
    return LegPose{Lerp(x.thigh, y.thigh, t), Lerp(x.knee, y.knee, t), Lerp(x.foot, y.foot, t)};
  };
  auto arm = [t](const ArmPose& x, const ArmPose& y) { return ArmPose{Lerp(x.upper, y.upper, t), Lerp(x.elbow, y.elbow, t)}; };
  Pose out;
  out.hip = Lerp(a.hip, b.hip, t);
  out.lean = Lerp(a.lean, b.lean, t);
  out.nod = Lerp(a.nod, b.nod, t);
  out.breath = Lerp(a.breath, b.breath, t);
  out.hairLift = Lerp(a.hairLift, b.hairLift, t);
  out.hairSway = Lerp(a.hairSway, b.hairSway, t);
  out.nearLeg = leg(a.nearLeg, b.nearLeg);
  out.farLeg = leg(a.farLeg, b.farLeg);
  out.nearArm = arm(a.nearArm, b.nearArm);
  out.farArm = arm(a.farArm, b.farArm);
  out.mouthOpen = Lerp(a.mouthOpen, b.mouthOpen, t);
  return out;
}

// The leg angles that put the ankle at a point (relative to the hip), knee forward.
LegPose SolveLeg(P ankle, float foot) {
  float d = std::min(Length(ankle), kThigh + kShin - 0.01f);
  float toAnkle = std::atan2(ankle.x, -ankle.y);  // same convention as Hanging
  float atHip = std::acos(std::clamp((kThigh * kThigh + d * d - kShin * kShin) / (2 * kThigh * d), -1.0f, 1.0f));
  float atKnee = std::acos(std::clamp((kThigh * kThigh + kShin * kShin - d * d) / (2 * kThigh * kShin), -1.0f, 1.0f));
  LegPose leg;
  leg.thigh = (toAnkle + atHip) * 180 / kPi;
  leg.knee = (kPi - atKnee) * 180 / kPi;
  leg.foot = foot;
  return leg;
}

struct Costume {
  Material skin, hair, tunic, tunicTrim, sash, legs, boots, armband;
  Rgba eye, eyeGlint, mouth;
  bool markings = false;       // glowing water lines on the tunic and arms
  Rgba markingColour{0, 0, 0, 0};
  float aura = 0;              // a soft light around the whole figure
  Rgba auraColour{0, 0, 0, 0};
  bool flowingHair = false;    // hair of water: longer, lifting
};

Material Mat(Rgba lit, float shadeFactor, float roundness, float gloss = 0) {
  Material m;
  m.lit = lit;
  m.shade = Mix(Scaled(lit, shadeFactor), Rgba{0.15f, 0.12f, 0.35f, lit.a}, 0.18f);
  m.roundness = roundness;
  m.gloss = gloss;
  return m;
}

Costume BaseCostume() {
  Costume c;
  c.skin = Mat({0.95f, 0.76f, 0.6f, 1}, 0.78f, 6);
  c.hair = Mat({0.36f, 0.21f, 0.13f, 1}, 0.62f, 7, 0.35f);
  c.tunic = Mat({0.86f, 0.66f, 0.38f, 1}, 0.72f, 9);
  c.tunicTrim = Mat({0.62f, 0.42f, 0.22f, 1}, 0.75f, 3);
  c.sash = Mat({0.74f, 0.22f, 0.2f, 1}, 0.7f, 3);
  c.legs = Mat({0.42f, 0.33f, 0.27f, 1}, 0.72f, 5);
  c.boots = Mat({0.36f, 0.23f, 0.14f, 1}, 0.7f, 3, 0.2f);
  c.armband = Mat({0.62f, 0.42f, 0.22f, 1}, 0.75f, 3);
  c.eye = {0.1f, 0.08f, 0.12f, 1};
  c.eyeGlint = {1, 1, 1, 1};
  c.mouth = {0.45f, 0.18f, 0.15f, 1};
  return c;
}

Costume TransformedCostume() {
  Costume c = BaseCostume();
  c.hair = Mat({0.12f, 0.2f, 0.36f, 1}, 0.62f, 7, 0.5f);
  c.tunic = Mat({0.1f, 0.42f, 0.52f, 1}, 0.68f, 9);
  c.tunicTrim = Mat({0.08f, 0.25f, 0.36f, 1}, 0.75f, 3);
  c.sash = Mat({0.3f, 0.88f, 0.98f, 1}, 0.7f, 3, 0.3f);
  c.legs = Mat({0.12f, 0.2f, 0.3f, 1}, 0.72f, 5);
  c.boots = Mat({0.1f, 0.28f, 0.36f, 1}, 0.7f, 3, 0.3f);
  c.armband = Mat({0.35f, 0.9f, 1.0f, 1}, 0.7f, 3, 0.4f);
  c.armband.glow = 2.5f;
  c.armband.glowColour = {0.3f, 0.9f, 1.0f, 0.5f};
  c.eye = {0.05f, 0.45f, 0.6f, 1};
  c.markings = true;
  c.markingColour = {0.45f, 0.95f, 1.0f, 1};
  c.aura = 3;
  c.auraColour = {0.3f, 0.8f, 1.0f, 0.22f};
  return c;
}

Costume FusedCostume() {
  Costume c = BaseCostume();
  c.skin = Mat({0.88f, 0.84f, 0.92f, 1}, 0.8f, 6);
  c.hair = Mat({0.72f, 0.92f, 1.0f, 1}, 0.7f, 7, 0.6f);
  c.hair.glow = 3;
  c.hair.glowColour = {0.5f, 0.9f, 1.0f, 0.45f};
  c.tunic = Mat({0.95f, 0.94f, 0.88f, 1}, 0.76f, 9);
  c.tunicTrim = Mat({0.98f, 0.78f, 0.3f, 1}, 0.72f, 3, 0.4f);
  c.sash = Mat({0.98f, 0.78f, 0.3f, 1}, 0.72f, 3, 0.4f);
  c.legs = Mat({0.78f, 0.8f, 0.88f, 1}, 0.72f, 5);
  c.boots = Mat({0.98f, 0.78f, 0.3f, 1}, 0.7f, 3, 0.4f);
  c.armband = Mat({0.98f, 0.82f, 0.35f, 1}, 0.7f, 3, 0.5f);
  c.armband.glow = 3;
  c.armband.glowColour = {1.0f, 0.85f, 0.4f, 0.5f};
  c.eye = {0.2f, 0.85f, 1.0f, 1};
  c.markings = true;
  c.markingColour = {0.4f, 0.9f, 1.0f, 1};
  c.aura = 6;
  c.auraColour = {0.45f, 0.88f, 1.0f, 0.35f};
  c.flowingHair = true;
  return c;
}

// Where the bones of a pose lie.
struct Skeleton {
  P hip, chest, neck, headCentre;
  P nearShoulder, farShoulder;
  P nearKnee, nearAnkle, farKnee, farAnkle;
  P nearElbow, nearHand, farElbow, farHand;
  float lean;
};

Skeleton Bones(const Pose& pose) {
  Skeleton s;
  s.lean = pose.lean;
  P up = Rotate({0, 1}, -Radians(pose.lean));
  s.hip = pose.hip;
  s.chest = s.hip + up * (24 + pose.breath * 0.5f);
  s.neck = s.hip + up * (35 + pose.breath);
  P headUp = Rotate({0, 1}, -Radians(pose.lean + pose.nod));
  s.headCentre = s.neck + headUp * 13 + P{1.5f, 0};
  s.nearShoulder = s.neck + up * -3 + P{-1, 0};
  s.farShoulder = s.neck + up * -3 + P{2, 0};
  auto leg = [&](const LegPose& l, P& knee, P& ankle) {
    P hipJoint = s.hip + P{0, -2};
    knee = hipJoint + Hanging(l.thigh) * kThigh;
    ankle = knee + Hanging(l.thigh - l.knee) * kShin;
  };
  leg(pose.nearLeg, s.nearKnee, s.nearAnkle);
  leg(pose.farLeg, s.farKnee, s.farAnkle);
  auto arm = [&](const ArmPose& a, P shoulder, P& elbow, P& hand) {
    elbow = shoulder + Hanging(a.upper - pose.lean * 0) * kUpperArm;
    hand = elbow + Hanging(a.upper + a.elbow) * kForearm;
  };
  arm(pose.nearArm, s.nearShoulder, s.nearElbow, s.nearHand);
  arm(pose.farArm, s.farShoulder, s.farElbow, s.farHand);
  return s;
}

Material Darker(Material m, float factor) {
  m.lit = Scaled(m.lit, factor);
  m.shade = Scaled(m.shade, factor);
  m.glow = 0;
  return m;
}

void DrawLeg(Canvas& canvas, const Costume& c, P hip, P knee, P ankle, float footLift, bool far) {
  const float shade = far ? 0.78f : 1.0f;
  Material legs = Darker(c.legs, shade), boots = Darker(c.boots, shade);
  canvas.Paint(Capsule(hip + P{0, -2}, knee, 6.2f, 5), legs);
  // the boot: shin guard and foot in one piece
  P toeDirection = Rotate({1, 0}, -Radians(footLift));
  P heel = ankle + toeDirection * -3.5f, toe = ankle + toeDirection * 10.5f;
  Shape boot = Union(Capsule(knee + (ankle - knee) * 0.45f, ankle, 4.6f, 4.3f), Capsule(heel, toe + P{0, 0.5f}, 4, 3.2f));
  canvas.Paint(Capsule(knee, knee + (ankle - knee) * 0.5f, 5, 4.6f), legs);
  canvas.Paint(boot, boots);
  // a cuff where the boot begins
  P cuff = knee + (ankle - knee) * 0.47f;
  canvas.Paint(Capsule(cuff + Rotate(ankle - knee, kPi / 2) * (4.8f / kShin), cuff - Rotate(ankle - knee, kPi / 2) * (4.8f / kShin), 1.6f, 1.6f),
               Darker(c.tunicTrim, shade));
}

void DrawArm(Canvas& canvas, const Costume& c, P shoulder, P elbow, P hand, bool far) {
  const float shade = far ? 0.78f : 1.0f;
  Material skin = Darker(c.skin, shade);
  canvas.Paint(Union(Capsule(shoulder, elbow, 5, 4.2f), Capsule(elbow, hand, 4.2f, 3.6f)), skin);
  P band = elbow + (hand - elbow) * 0.55f;
  P across = Rotate(hand - elbow, kPi / 2) * (4.3f / kForearm);
  Material armband = c.armband;
  if (far) armband = Darker(armband, shade);
  canvas.Paint(Capsule(band + across, band - across, 1.9f, 1.9f), armband);
  canvas.Paint(Circle(hand, 3.9f), skin);
  if (c.markings && !far) {
    P from = shoulder + (elbow - shoulder) * 0.25f, to = shoulder + (elbow - shoulder) * 0.8f;
    canvas.Flat(Capsule(from, to, 0.9f, 0.9f), WithAlpha(c.markingColour, 0.85f));
  }
}

void DrawTorso(Canvas& canvas, const Costume& c, const Skeleton& s, const Pose& pose) {
  P up = Rotate({0, 1}, -Radians(s.lean));
  P right = Rotate({1, 0}, -Radians(s.lean));
  // neck first, under the collar
  canvas.Paint(Capsule(s.neck + up * -2, s.headCentre + up * -8, 4.5f, 4.5f), c.skin);
  // the tunic: chest and a flared skirt
  P waist = s.hip + up * 6;
  std::vector<P> skirt = {waist + right * -10, waist + right * 10.5f, s.hip + up * -9 + right * 13.5f,
                          s.hip + up * -10.5f + right * 1, s.hip + up * -9 + right * -12.5f};
  Shape body = Union(Capsule(s.hip + up * 2, s.chest + up * 3, 11, 12.5f), Polygon(skirt, 2));
  body = Union(body, Capsule(s.chest + up * 2, s.neck + up * -1, 12, 7));
  canvas.Paint(body, c.tunic);
  // hem and collar trim
  P hemLeft = s.hip + up * -8.5f + right * -11.5f, hemMid = s.hip + up * -9.5f + right * 1, hemRight = s.hip + up * -8 + right * 12.5f;
  Material trim = c.tunicTrim;
  trim.outline = 0;
  canvas.Paint(Intersect(Stroke({hemLeft, hemMid, hemRight}, 1.6f, 1.6f), body), trim);
  canvas.Paint(Intersect(Stroke({s.neck + right * -5 + up * -1, s.neck + right * 1 + up * -4, s.neck + right * 6 + up * -1}, 1.4f, 1.4f), body), trim);
  // the sash, its knot and loose end at the back
  canvas.Paint(Capsule(waist + right * -10.5f + up * -1, waist + right * 11 + up * 0.5f, 3, 3), c.sash);
  float flutter = pose.hairSway * 0.5f + pose.hairLift * 25;
  P knot = waist + right * -9;
  canvas.Paint(Capsule(knot, knot + Rotate(P{-4, -9}, Radians(flutter)), 2.4f, 1.8f), c.sash);
  if (c.markings) {
    // a wave across the chest
    std::vector<P> wave;
    for (int i = 0; i <= 8; ++i) {
      float t = i / 8.0f;
      wave.push_back(s.chest + right * Lerp(-7, 9, t) + up * (2.5f * std::sin(t * 2 * kPi) - 2));
    }
    Shape line = Stroke(wave, 1.1f, 1.1f);
    canvas.PaintGlow(line, 1.5f, WithAlpha(c.markingColour, 0.6f));
    canvas.Flat(line, c.markingColour);
    canvas.Flat(Circle(s.chest + right * 3 + up * -9, 1.6f), c.markingColour);
  }
}

void DrawHairBack(Canvas& canvas, const Costume& c, const Skeleton& s, const Pose& pose) {
  // a tail of hair tied at the back of the head, swinging and lifting
  P root = s.headCentre + P{-10, 4};
  float lift = pose.hairLift;
  float length = c.flowingHair ? 26 : 18;
  std::vector<P> tail;
  for (int i = 0; i <= 5; ++i) {
    float t = i / 5.0f;
    float angle = Radians(200 + pose.hairSway * t + lift * 60 * t - 25 * t * t * (1 - std::max(0.0f, lift)));
    P step = P{std::cos(angle), std::sin(angle)} * (length * t);
    tail.push_back(root + step + P{0, -4 * t * (1 - std::fabs(lift))});
  }
  canvas.Paint(Stroke(tail, 5.5f, c.flowingHair ? 1.5f : 2.2f), c.hair);
  if (c.flowingHair) {
    // droplets leaving the watery hair
    for (int i = 0; i < 3; ++i) {
      P drop = tail.back() + P{-3.0f - i * 3.5f, (lift > 0 ? 3.0f : -2.0f) + i * 2.5f * (lift > 0 ? 1 : -1)};
      canvas.Flat(Circle(drop, 1.6f - i * 0.35f), WithAlpha(c.hair.lit, 0.85f));
    }
  }
}

void DrawHead(Canvas& canvas, const Costume& c, const Skeleton& s, const Pose& pose) {
  P h = s.headCentre;
  float tilt = -Radians(s.lean + pose.nod);
  auto at = [&](float x, float y) { return h + Rotate({x, y}, tilt); };
  // skull and jaw, with a small nose at the front
  Shape head = Union(Ellipse(h, 12.5f, 13.5f, tilt), Ellipse(at(3.5f, -5.5f), 9.5f, 8.5f, tilt));
  head = Union(head, Circle(at(12.2f, -1.5f), 2.4f));
  canvas.Paint(head, c.skin);
  // ear
  Material ear = c.skin;
  ear.outline = 1.2f;
  canvas.Paint(Ellipse(at(-1.5f, -1), 2.6f, 3.6f, tilt), ear);
  // hair cap over the back and top, a fringe over the brow
  Shape face = Polygon({at(-4, -18), at(20, -18), at(20, 5), at(3, 6.5f), at(-1.5f, 3.5f), at(-5, -2)});
  Shape cap = Subtract(Circle(at(-2, 3.5f), 14), face);
  Shape fringe = Polygon({at(-1, 13), at(13.5f, 8.5f), at(12.5f, 4.5f), at(9, 6.2f), at(6.5f, 3.8f), at(3, 6.5f)}, 0.8f);
  Shape hair = Union(cap, fringe);
  canvas.Paint(hair, c.hair);
  // eye, brow and mouth
  P eye = at(7.2f, 1.2f);
  canvas.Flat(Ellipse(eye, 2.1f, 2.9f, tilt), c.eye);
  canvas.Flat(Circle(eye + Rotate({0.7f, 1.0f}, tilt), 0.8f), c.eyeGlint);
  canvas.Flat(Capsule(at(5, 5.2f), at(9.5f, 5.6f), 0.9f, 0.7f), Scaled(c.hair.shade, 0.8f));
  if (pose.mouthOpen > 0) canvas.Flat(Ellipse(at(8.5f, -7.2f), 1.8f, 1 + 1.4f * pose.mouthOpen, tilt), c.mouth);
  else canvas.Flat(Capsule(at(7, -7.5f), at(10, -7), 0.7f, 0.6f), c.mouth);
}

void DrawPlayer(Canvas& canvas, const Costume& c, const Pose& pose) {
  Skeleton s = Bones(pose);
  if (c.aura > 0) {
    Shape silhouette = Union(Union(Capsule(s.hip, s.neck, 14, 12), Circle(s.headCentre, 16)),
                             Union(Capsule(s.hip, s.nearAnkle, 8, 6), Capsule(s.hip, s.farAnkle, 8, 6)));
    silhouette = Union(silhouette, Union(Capsule(s.nearShoulder, s.nearHand, 6, 5), Capsule(s.farShoulder, s.farHand, 6, 5)));
    canvas.PaintGlow(silhouette, c.aura, c.auraColour);
  }
  DrawArm(canvas, c, s.farShoulder, s.farElbow, s.farHand, true);
  DrawLeg(canvas, c, s.hip, s.farKnee, s.farAnkle, pose.farLeg.foot, true);
  DrawHairBack(canvas, c, s, pose);
  DrawLeg(canvas, c, s.hip, s.nearKnee, s.nearAnkle, pose.nearLeg.foot, false);
  DrawTorso(canvas, c, s, pose);
  DrawHead(canvas, c, s, pose);
  DrawArm(canvas, c, s.nearShoulder, s.nearElbow, s.nearHand, false);
}

// --- the poses of each animation -------------------------------------------------------------

constexpr int kWalkFrames = 10;
constexpr int kLeftStepFrame = 3;   // the far (left) foot plants: the code plays the left step
constexpr int kRightStepFrame = 8;  // the near (right) foot plants

// Where a walking foot is, relative to the hip's ground point, at a frame: half the cycle on the
// ground sliding back, half in the air swinging forward.
P WalkFoot(int frame, int plantFrame, float& lift) {
  const float stride = 30, height = 9;
  float s = std::fmod(float(frame - plantFrame + kWalkFrames), float(kWalkFrames)) / kWalkFrames;
  if (s < 0.5f) {
    float t = s / 0.5f;
    lift = t > 0.7f ? Lerp(0, 28, (t - 0.7f) / 0.3f) : 0;  // the heel rises before the toe leaves
    return {stride / 2 - stride * t, kAnkleHeight + (t > 0.7f ? 2.5f * (t - 0.7f) / 0.3f : 0)};
  }
  float u = (s - 0.5f) / 0.5f;
  lift = u < 0.6f ? Lerp(28, -12, u / 0.6f) : Lerp(-12, 0, (u - 0.6f) / 0.4f);
  return {-stride / 2 + stride * SmoothStep(u), kAnkleHeight + 2.5f * (1 - u) + height * std::sin(kPi * std::pow(u, 0.8f))};
}

Pose WalkPose(int frame) {
  Pose pose;
  float c = 4 * kPi * float(frame - kLeftStepFrame) / kWalkFrames;
  pose.hip = {0, 55 - 1.6f * std::cos(c)};  // lowest as a foot plants, highest as the legs pass
  pose.lean = 6;
  pose.nod = -3;
  float nearLift, farLift;
  P nearFoot = WalkFoot(frame, kRightStepFrame, nearLift), farFoot = WalkFoot(frame, kLeftStepFrame, farLift);
  P hipJoint = pose.hip + P{0, -2};
  pose.nearLeg = SolveLeg(nearFoot - hipJoint, nearLift);
  pose.farLeg = SolveLeg(farFoot - hipJoint, farLift);
  // arms swing against the legs
  float swing = 2 * kPi * float(frame - kRightStepFrame) / kWalkFrames;
  pose.nearArm = {-24 * std::cos(swing), 20 + 14 * std::max(0.0f, -std::cos(swing))};
  pose.farArm = {24 * std::cos(swing), 20 + 14 * std::max(0.0f, std::cos(swing))};
  pose.hairSway = -8 + 6 * std::sin(c);
  pose.hairLift = -0.1f;
  return pose;
}

Pose IdlePose(int frame, int frames) {
  Pose pose;
  float b = std::sin(2 * kPi * frame / frames);
  pose.hip = {0, 55.2f - 0.4f * b};
  pose.breath = 0.9f + 0.9f * b;
  pose.nod = -1 + 1.5f * b;
  P hipJoint = pose.hip + P{0, -2};
  pose.nearLeg = SolveLeg(P{7, kAnkleHeight} - hipJoint, 0);
  pose.farLeg = SolveLeg(P{-6, kAnkleHeight} - hipJoint, 0);
  pose.nearArm = {6 + 2 * b, 14 + 3 * b};
  pose.farArm = {-6 - 2 * b, 16 + 3 * b};
  pose.hairSway = 4 * std::sin(2 * kPi * frame / frames + 1);
  return pose;
}

Pose Airborne(P hip, float lean, LegPose nearLeg, LegPose farLeg, ArmPose nearArm, ArmPose farArm, float hairLift,
              float mouth = 0) {
  Pose pose;
  pose.hip = hip;
  pose.lean = lean;
  pose.nearLeg = nearLeg;
  pose.farLeg = farLeg;
  pose.nearArm = nearArm;
  pose.farArm = farArm;
  pose.hairLift = hairLift;
  pose.mouthOpen = mouth;
  return pose;
}

// Key poses of the jump: the push off the ground, the rise with the knees drawn up, the top,
// and the fall with the legs reaching down.
const Pose kTakeOff = Airborne({0, 57}, 8, {-8, 4, 40}, {-22, 14, 45}, {120, 10}, {-45, 20}, -0.6f);
const Pose kRise = Airborne({0, 58}, 4, {45, 80, 10}, {10, 55, 25}, {105, 25}, {-30, 30}, -0.4f);
const Pose kTop = Airborne({0, 60}, 2, {65, 95, 5}, {35, 85, 15}, {80, 30}, {-60, 30}, 0.2f);
const Pose kFall = Airborne({0, 58}, -2, {18, 30, 15}, {-12, 22, 20}, {135, 30}, {-130, 30}, 0.8f, 0.4f);
const Pose kFallFarA = Airborne({0, 58}, -6, {30, 25, 20}, {-25, 15, 20}, {150, 20}, {-150, 20}, 1, 1);
const Pose kFallFarB = Airborne({0, 58}, -4, {10, 40, 10}, {-5, 35, 30}, {115, 40}, {-120, 35}, 1, 0.8f);

// ---------------------------------------------------------------------------------------------
// The sheet layout every player sheet shares: 8 x 4 frames of 128 x 128.

constexpr int kPlayerFrame = 128;
constexpr int kPlayerColumns = 8, kPlayerRows = 4;
constexpr int kIdleFirst = 0, kIdleFrames = 8;
constexpr int kWalkFirst = 8;
constexpr int kJumpFirst = 18, kJumpFrames = 4;
constexpr int kJumpTopFirst = 22, kJumpTopFrames = 3;
constexpr int kFallFirst = 25, kFallFrames = 3;
constexpr int kFallFarFirst = 28, kFallFarFrames = 4;

std::vector<Pose> PlayerPoses() {
  std::vector<Pose> poses(kPlayerColumns * kPlayerRows);
  for (int i = 0; i < kIdleFrames; ++i) poses[kIdleFirst + i] = IdlePose(i, kIdleFrames);
  for (int i = 0; i < kWalkFrames; ++i) poses[kWalkFirst + i] = WalkPose(i);
  for (int i = 0; i < kJumpFrames; ++i) poses[kJumpFirst + i] = Blend(kTakeOff, kRise, SmoothStep(i / float(kJumpFrames - 1)));
  for (int i = 0; i < kJumpTopFrames; ++i) poses[kJumpTopFirst + i] = Blend(kRise, kTop, 0.5f + 0.5f * i / (kJumpTopFrames - 1));
  for (int i = 0; i < kFallFrames; ++i) poses[kFallFirst + i] = Blend(kTop, kFall, (i + 1) / float(kFallFrames));
  for (int i = 0; i < kFallFarFrames; ++i) poses[kFallFarFirst + i] = Blend(kFallFarA, kFallFarB, 0.5f - 0.5f * std::cos(kPi * i));
  // the fall flails: hair and arms keep moving from frame to frame
  for (int i = 0; i < kFallFarFrames; ++i) poses[kFallFarFirst + i].hairSway = 10 * std::sin(i * 1.7f);
  return poses;
}

bool SavePlayerSheet(const std::string& path, const Costume& costume) {
  Sheet sheet(kPlayerFrame, kPlayerFrame, kPlayerColumns, kPlayerRows);
  std::vector<Pose> poses = PlayerPoses();
  for (size_t i = 0; i < poses.size(); ++i) {
    // (0, 0) of the drawing is the point between the soles: 2 pixels above the frame's bottom.
    Canvas canvas(kPlayerFrame, kPlayerFrame, {64, 126});
    DrawPlayer(canvas, costume, poses[i]);
    sheet.Put(int(i), canvas);
  }
  if (!g_previewFolder.empty()) {
    const std::string base = g_previewFolder + "/preview_" + BaseName(path);
    sheet.SavePreview(base + "_idle_walk.png", {0, 2, 4, 6, 8, 9, 10, 11, 12}, 2);
    sheet.SavePreview(base + "_walk.png", {13, 14, 15, 16, 17}, 3);
    sheet.SavePreview(base + "_air.png", {18, 20, 21, 22, 24, 25, 27, 28, 29}, 2);
  }
  return sheet.Save(path);
}

const AnimationFile kPlayerAnimations[] = {
    {"player_idle", 0.14f, kIdleFirst, kIdleFrames},
    {"player_walk", 0.06f, kWalkFirst, kWalkFrames},
    {"player_jump", 0.06f, kJumpFirst, kJumpFrames},
    {"player_jump_top", 0.08f, kJumpTopFirst, kJumpTopFrames},
    {"player_fall", 0.08f, kFallFirst, kFallFrames},
    {"player_fall_far", 0.1f, kFallFarFirst, kFallFarFrames},
};

// ---------------------------------------------------------------------------------------------
// The shark: 150 pixels from tail tip to snout in a 192 x 96 frame, facing right.

constexpr int kSharkWidth = 192, kSharkHeight = 96;
constexpr int kSharkColumns = 4, kSharkRows = 4;
constexpr int kSwimFrames = 8, kDeadFirst = 8, kDeadFrames = 6;

// Upper and lower edge of the body at x (snout at +70, tail root at -52).
float SharkTop(float x) {
  float t = (70 - x) / 122;  // 0 at the snout, 1 at the tail root
  if (t < 0) return -100;
  if (t > 1) return 2;
  return 2 + 22 * std::pow(std::max(0.0f, std::sin(kPi * std::pow(t, 0.62f))), 0.9f) * (1 - 0.35f * t);
}
float SharkBottom(float x) {
  float t = (70 - x) / 122;
  if (t < 0) return 100;
  if (t > 1) return -1;
  return -1 - 17 * std::pow(std::max(0.0f, std::sin(kPi * std::pow(t, 0.55f))), 1.1f) * (1 - 0.3f * t);
}

std::vector<P> SharkOutline() {
  std::vector<P> outline;
  for (float x = 70; x >= -52; x -= 3) outline.push_back({x, SharkTop(x)});
  for (float x = -52; x <= 70; x += 3) outline.push_back({x, SharkBottom(x)});
  outline.push_back({73, 1.5f});  // the snout's point
  return outline;
}

struct SharkPose {
  float phase = 0;      // the tail beat, radians
  float beat = 9;       // tail amplitude, pixels
  float curl = 0;       // a still bend (flopping on land), pixels at the tail
  float roll = 0;       // 0 upright, pi belly up
  float gape = 0;       // mouth open, 0 to 1
  bool dead = false;    // crossed-out eye
  float fin = 0;        // pectoral fin swing, degrees
};

void DrawShark(Canvas& canvas, const SharkPose& pose) {
  // The tail beat: a wave running towards the tail, stronger towards its end.
  auto bend = [pose](float x) {
    float w = std::pow(Clamp01((40 - x) / 115), 1.5f);
    return pose.beat * w * std::sin(pose.phase + x * 0.035f) + pose.curl * w * w;
  };
  float roll = std::cos(pose.roll);
  float rollScale = std::fabs(roll) < 0.12f ? (roll < 0 ? -0.12f : 0.12f) : roll;
  canvas.SetWarp([=](P p) {
    P q{p.x, p.y - bend(p.x) - 4};
    q.y /= rollScale;  // rolling over squeezes the body, then turns it belly up
    return q;
  });
  const Rgba back{0.36f, 0.47f, 0.58f, 1}, belly{0.92f, 0.93f, 0.9f, 1};
  Material skin;
  skin.lit = back;
  skin.shade = {0.2f, 0.27f, 0.4f, 1};
  skin.roundness = 14;
  skin.outline = 2;
  skin.gloss = 0.25f;
  Material finMaterial = skin;
  finMaterial.roundness = 4;
  Material farFin = finMaterial;
  farFin.lit = Scaled(back, 0.7f);
  farFin.shade = Scaled(skin.shade, 0.7f);

  // far pectoral fin, tail fin, fins on the back and belly, then the body over their roots
  canvas.Paint(Polygon({{19, -7}, {31, -9}, {7, -28}}, 1.5f), farFin);
  {
    // the tail: a crescent, its upper lobe the longer
    std::vector<P> tail = {{-44, 3}, {-54, 6}, {-64, 18}, {-76, 33}, {-79, 32}, {-72, 16}, {-68, 2},
                           {-70, -9}, {-76, -18}, {-73, -19}, {-62, -11}, {-50, -2}};
    canvas.Paint(Polygon(tail, 1.2f), finMaterial);
  }
  canvas.Paint(Polygon({{-6, 18}, {20, 20}, {2, 30}, {-6, 38}, {-9, 37}}, 1.5f), finMaterial);
  canvas.Paint(Polygon({{-38, 8}, {-30, 8}, {-40, 16}}, 1), finMaterial);
  canvas.Paint(Polygon({{-34, -6}, {-26, -6}, {-38, -14}}, 1), finMaterial);
  Shape body = Polygon(SharkOutline(), 1);
  canvas.Paint(body, skin);
  // the pale belly under a wavy line
  std::vector<P> bellyArea;
  for (float x = 74; x >= -54; x -= 3) bellyArea.push_back({x, -3 + 2.2f * std::sin(x * 0.12f) + (x > 40 ? (x - 40) * 0.08f : 0)});
  bellyArea.push_back({-54, -40});
  bellyArea.push_back({74, -40});
  Material bellyMaterial = skin;
  bellyMaterial.lit = belly;
  bellyMaterial.shade = {0.68f, 0.72f, 0.78f, 1};
  bellyMaterial.outline = 0;
  canvas.Paint(Intersect(body, Polygon(bellyArea)), bellyMaterial);
  // gills
  for (int i = 0; i < 3; ++i) {
    float x = 34 - i * 4.5f;
    canvas.Flat(Stroke({{x + 1.5f, 9}, {x - 1, 2}, {x + 0.5f, -6}}, 0.8f, 0.8f), WithAlpha(Scaled(skin.shade, 0.7f), 0.9f));
  }
  // mouth: a dark line, or open with teeth
  if (pose.gape > 0) {
    Shape mouth = Polygon({{68, -6}, {44, -9}, {48, -9 - 8 * pose.gape}, {64, -9 - 5 * pose.gape}});
    canvas.Flat(mouth, {0.35f, 0.08f, 0.1f, 1});
    for (int i = 0; i < 5; ++i) {
      float x = 48 + i * 4;
      canvas.Flat(Polygon({{x, -8.4f}, {x + 3, -8.2f}, {x + 1.5f, -11.5f}}), {1, 1, 0.96f, 1});
    }
  } else {
    canvas.Flat(Stroke({{66, -6}, {56, -8.5f}, {46, -8}}, 0.9f, 0.7f), {0.12f, 0.1f, 0.16f, 1});
  }
  // the eye
  P eye{54, 5};
  if (pose.dead) {
    canvas.Flat(Capsule(eye + P{-2.5f, -2.5f}, eye + P{2.5f, 2.5f}, 0.9f, 0.9f), kInk);
    canvas.Flat(Capsule(eye + P{-2.5f, 2.5f}, eye + P{2.5f, -2.5f}, 0.9f, 0.9f), kInk);
  } else {
    canvas.Flat(Circle(eye, 3), {0.05f, 0.05f, 0.08f, 1});
    canvas.Flat(Circle(eye + P{0.9f, 1}, 0.9f), {1, 1, 1, 1});
  }
  // near pectoral fin, swinging
  P root{26, -9};
  // swept back: a long leading edge from the root's front to the tip
  std::vector<P> fin = {root + Rotate(P{-5, 2}, Radians(pose.fin)), root + Rotate(P{9, 1}, Radians(pose.fin)),
                        root + Rotate(P{-18, -21}, Radians(pose.fin))};
  canvas.Paint(Polygon(fin, 1.5f), finMaterial);
  canvas.SetWarp(nullptr);
}

bool SaveSharkSheet(const std::string& path) {
  Sheet sheet(kSharkWidth, kSharkHeight, kSharkColumns, kSharkRows);
  for (int i = 0; i < kSwimFrames; ++i) {
    SharkPose pose;
    pose.phase = 2 * kPi * i / kSwimFrames;
    pose.fin = 6 * std::sin(pose.phase + 1);
    Canvas canvas(kSharkWidth, kSharkHeight, {kSharkWidth / 2.0f, kSharkHeight / 2.0f});
    DrawShark(canvas, pose);
    sheet.Put(i, canvas);
  }
  // On land: flops and gasps (the first frame is held while it still struggles), then rolls
  // belly up and lies still.
  const SharkPose dead[kDeadFrames] = {
      {0, 0, 14, 0, 1, false, -20},      {0, 0, -12, 0.25f, 0.6f, false, 15},
      {0, 0, 10, 1.0f, 0.3f, true, 10},  {0, 0, -4, 1.9f, 0.2f, true, 0},
      {0, 0, 3, 2.7f, 0.4f, true, 0},    {0, 0, 0, kPi, 0.4f, true, 0},
  };
  for (int i = 0; i < kDeadFrames; ++i) {
    Canvas canvas(kSharkWidth, kSharkHeight, {kSharkWidth / 2.0f, kSharkHeight / 2.0f});
    DrawShark(canvas, dead[i]);
    sheet.Put(kDeadFirst + i, canvas);
  }
  // the unused cells stay clear
  if (!g_previewFolder.empty()) {
    sheet.SavePreview(g_previewFolder + "/preview_shark_swim.png", {0, 2, 4, 6}, 2);
    sheet.SavePreview(g_previewFolder + "/preview_shark_dead.png", {8, 9, 10, 11, 12, 13}, 2);
  }
  return sheet.Save(path);
}

const AnimationFile kSharkAnimations[] = {
    {"shark_swim", 0.09f, 0, kSwimFrames},
    {"shark_dead", 0.14f, kDeadFirst, kDeadFrames},
};

// ---------------------------------------------------------------------------------------------
// The water blob: white, so the particle's tint colours it; dense in the middle and fading to
// nothing at the edge. The liquid pass cuts the blobs' summed coverage at 0.7: alone a blob
// shows as a drop 24 pixels across, and neighbours at the resting spacing of about 26 pixels
// merge into one body.

bool SaveWaterBlob(const std::string& path) {
  constexpr int side = 64;
  constexpr float reach = 30;  // where the coverage reaches 0
  Sheet sheet(side, side, 1, 1);
  std::vector<Rgba> pixels(size_t(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) / reach;
      float falloff = Clamp01(1 - d * d);
      pixels[size_t(y) * side + x] = {1, 1, 1, falloff * falloff};
    }
  sheet.PutPixels(0, pixels);
  return sheet.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--preview" && i + 1 < argc) g_previewFolder = argv[++i];
    else folders.push_back(argument);
  }
  const std::string textures = folders.size() > 0 ? folders[0] : "Resources/Textures";
  const std::string animations = folders.size() > 1 ? folders[1] : "Resources/Animations";
  bool ok = true;
  ok = SavePlayerSheet(textures + "/player_sprite.png", BaseCostume()) && ok;
  ok = SavePlayerSheet(textures + "/player_sprite_transformed.png", TransformedCostume()) && ok;
  ok = SavePlayerSheet(textures + "/player_sprite_fused.png", FusedCostume()) && ok;
  ok = SaveSharkSheet(textures + "/shark.png") && ok;
  ok = SaveWaterBlob(textures + "/water_blob.png") && ok;
  for (const AnimationFile& animation : kPlayerAnimations) ok = WriteAnimation(animations, animation) && ok;
  for (const AnimationFile& animation : kSharkAnimations) ok = WriteAnimation(animations, animation) && ok;
  return ok ? 0 : 1;
}

#include "graphics/Sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/BlockNew.h"
#include "engine/Engine.h"
#include "engine/FatalError.h"
#include "engine/Log.h"
#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/PrimitiveTypes.h"
#include "engine/Random.h"
#include "graphics/AddSpriteMsg.h"
#include "graphics/Graphics.h"
#include "graphics/RemoveSpriteMsg.h"
#include "objects/ComponentOwner.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

TENVIK_DEFINE_META(Tenvik::Sprite, "Tenvik::Sprite")

namespace Tenvik {

Sprite::MouseLocator Sprite::s_mouseLocator = nullptr;

namespace {

const char* const kDefaultAnimation = "sprite_default";
const char* const kCursorTexture = "cursor";

// Frames per row or column of a sheet: a texture side over a frame side, at least 1, so that
// a zero frame side, a frame wider than its texture or a texture that failed to load never
// leads to a division by zero later.
// A frame is at least a texel wide: a smaller one would split the sheet into more frames than
// it has texels (billions, from a typo in a file).
bool IsSubTexel(float textureSide, float frameSide) {
  return textureSide / frameSide > std::max(textureSide, 1.0f);
}

int FramesAlong(float textureSide, float frameSide) {
  const float frames = textureSide / frameSide;
  if (!std::isfinite(frames) || frames < 1 || IsSubTexel(textureSide, frameSide)) return 1;
  return static_cast<int>(frames);
}

bool IsWholeTexture(const Vec2& frameSize) {
  return (frameSize.x == 0 && frameSize.y == 0) || (frameSize.x == 1 && frameSize.y == 1);
}

}  // namespace

Sprite::Sprite() : Component("Sprite") { MatrixIdentity(&m_world); }

// Copies are detached: outside the sprite list, with no transform, no bounds and no loaded
// sets (initialisation reloads them from the animation list).
Sprite::Sprite(const Sprite& other)
    : Component(other),
      m_model(other.m_model),
      m_cull(other.m_cull),
      m_frameSize(other.m_frameSize),
      m_horizontalFlip(other.m_horizontalFlip),
      m_verticalFlip(other.m_verticalFlip),
      m_visible(other.m_visible),
      m_animationList(other.m_animationList),
      m_vertexShader(other.m_vertexShader),
      m_pixelShader(other.m_pixelShader),
      m_renderTarget(other.m_renderTarget),
      m_texture(other.m_texture),
      m_blendMode(other.m_blendMode),
      m_color(other.m_color),
      m_zLayer(other.m_zLayer),
      m_batchIndex(other.m_batchIndex),
      m_world(other.m_world),
      m_textureSize(other.m_textureSize),
      m_columns(other.m_columns),
      m_rows(other.m_rows),
      m_frameOffset(other.m_frameOffset),
      m_currentFrame(other.m_currentFrame),
      m_currentAnimation(other.m_currentAnimation),
      m_playing(other.m_playing),
      m_loop(other.m_loop),
      m_finished(other.m_finished),
      m_frameTimer(other.m_frameTimer) {}

Sprite::~Sprite() {
  // A sprite freed without Destroy must not stay behind in the list.
  if (m_listLinks.listed && g_graphics) g_graphics->RemoveSprite(this);
}

Component* Sprite::Clone() { return BlockNew<Sprite>(*this); }

bool Sprite::Initialize() {
  if (!m_transform && m_owner) m_transform = m_owner->GetComponent<Transform>("Transform");
  if (g_engine) {
    AddSpriteMsg message(this);
    g_engine->SendSystemMessage(message);
  }
  if (IsWholeTexture(m_frameSize)) m_frameSize = m_textureSize;
  ComputeSheetLayout();
  if ((m_columns > 1 || m_rows > 1) && m_animationList.IsEmpty()) BuildDefaultAnimation();
  for (const std::string& name : m_animationList.names) LoadAnimationSet(name);
  return m_transform != nullptr;
}

void Sprite::ComputeSheetLayout() {
  if (IsSubTexel(m_textureSize.x, m_frameSize.x) || IsSubTexel(m_textureSize.y, m_frameSize.y))
    LogWarning("A sprite of texture \"" + m_texture +
               "\" has frames smaller than a texel; such a side is one frame.");
  m_columns = FramesAlong(m_textureSize.x, m_frameSize.x);
  m_rows = FramesAlong(m_textureSize.y, m_frameSize.y);
}

void Sprite::BuildDefaultAnimation() {
  AnimationSet set;
  set.name = kDefaultAnimation;
  set.secondsPerFrame = 1.0f;
  const long long frames = static_cast<long long>(m_columns) * m_rows;
  set.frames.reserve(static_cast<size_t>(frames));
  for (long long i = 0; i < frames; ++i) set.frames.push_back(static_cast<int>(i));
  StoreAnimationSet(kDefaultAnimation, std::move(set));
  m_currentAnimation = kDefaultAnimation;
}

void Sprite::LoadAnimationSet(const std::string& name) {
  FatalErrorIf(m_animationSets.count(name) != 0,
               "You cannot add an animation set with an already-existing set's name!");
  std::string directory;
  if (g_engine) directory = g_engine->GetResourceDirectory("Animations").fullPath;
  AnimationSet set;
  if (!ReadAnimationFile(directory + name + ".ani", set)) return;
  StoreAnimationSet(name, std::move(set));
}

void Sprite::StoreAnimationSet(const std::string& key, AnimationSet&& set) {
  m_animationSets[key] = std::move(set);
  if (m_animationSets.size() == 1) {
    m_currentAnimation = key;
    m_playing = true;
  }
}

bool Sprite::HasAnimationSet(const std::string& name) const {
  return m_animationSets.count(name) != 0;
}

const AnimationSet* Sprite::CurrentSet() const {
  auto it = m_animationSets.find(m_currentAnimation);
  return it == m_animationSets.end() ? nullptr : &it->second;
}

void Sprite::Update(float dt) {
  if (m_transform) {
    const float zoom = g_graphics ? g_graphics->m_camera.GetZoom() : 1.0f;
    float sx = m_transform->scale.x * m_frameSize.x;
    float sy = m_transform->scale.y * m_frameSize.y;
    // The cursor keeps its size on screen whatever the zoom.
    if (m_texture == kCursorTexture) {
      sx /= zoom;
      sy /= zoom;
    }
    const Vec2& position = m_transform->pos;
    Matrix4 scaling, rotation, translation;
    MatrixScaling(&scaling, sx, sy);
    MatrixRotationZ(&rotation, m_transform->angle);
    MatrixTranslation(&translation, position.x, position.y);
    m_world = scaling * rotation * translation;
    m_bounds = AABB(Vec2(position.x - sx / 2, position.y - sy / 2),
                    Vec2(position.x + sx / 2, position.y + sy / 2));
  }
  if (!m_playing) return;
  const AnimationSet* set = CurrentSet();
  if (!set) return;
  if (!m_finished) AdvanceFrames(*set, dt);
  UpdateFrameOffset(*set);
}

void Sprite::AdvanceFrames(const AnimationSet& set, float dt) {
  // A set without a usable rate holds its frame.
  if (!set.Advances() || set.FrameCount() == 0) return;
  m_frameTimer += dt;
  // The frames due are counted in one division: a rate far below the frame time (1e-30 s from
  // a file) would otherwise take forever one frame at a time.
  const double step = set.secondsPerFrame;
  const double due = std::floor(m_frameTimer / step);
  if (!(due >= 1)) return;
  m_frameTimer = static_cast<float>(std::max(0.0, m_frameTimer - due * step));
  const int count = set.FrameCount();
  // A frame already past the end leaves it on the next step, as from the last frame.
  const double from = std::min(m_currentFrame, count - 1);
  const double reached = from + due;
  if (reached < count) {
    m_currentFrame = static_cast<int>(reached);
  } else if (m_loop) {
    m_currentFrame = static_cast<int>(std::fmod(reached, count));
  } else {
    m_currentFrame = count - 1;
    m_finished = true;
  }
}

void Sprite::UpdateFrameOffset(const AnimationSet& set) {
  // Frame numbers come from text, tiles and dials too; one outside the list shows the first.
  const int position = m_currentFrame >= 0 && m_currentFrame < set.FrameCount() ? m_currentFrame : 0;
  const unsigned int frame = static_cast<unsigned int>(set.frames[static_cast<size_t>(position)]);
  const unsigned int columns = static_cast<unsigned int>(m_columns);
  m_frameOffset = Vec2(static_cast<float>(frame % columns) * m_frameSize.x,
                       static_cast<float>(frame / columns) * m_frameSize.y);
}

void Sprite::Destroy() {
  if (IsDestroyed()) return;
  Component::Destroy();
  if (g_engine) {
    RemoveSpriteMsg message(this);
    g_engine->SendSystemMessage(message);
  }
}

void Sprite::PlayAnimation(const std::string& name, bool loop, bool randomStart) {
  auto it = m_animationSets.find(name);
  if (it == m_animationSets.end()) {
    ReportMissingSet(name);
    return;
  }
  m_currentAnimation = name;
  m_frameTimer = 0;
  m_loop = loop;
  m_currentFrame = 0;
  m_finished = false;
  if (randomStart) {
    m_frameTimer = static_cast<float>(Rand()) / 32767.0f;
    const int count = it->second.FrameCount();
    m_currentFrame = count > 0 ? Rand() % count : 0;
  }
}

// Content that plays a set its sprite does not list: said once per name, and the sprite goes on
// showing what it showed, however often the set is asked for.
void Sprite::ReportMissingSet(const std::string& name) {
  if (std::find(m_reportedMissingSets.begin(), m_reportedMissingSets.end(), name) != m_reportedMissingSets.end())
    return;
  m_reportedMissingSets.push_back(name);
  const auto* object = dynamic_cast<const GameObject*>(m_owner);
  const std::string who = object && !object->GetName().empty() ? "of \"" + object->GetName() + "\" " : "";
  LogWarning("The sprite " + who + "(texture \"" + m_texture + "\") has no animation \"" + name +
             "\" in its animation list; it goes on showing \"" + m_currentAnimation + "\".");
}

void Sprite::ChangeVertexShader(const std::string& name) {
  m_vertexShader = name;
  if (g_graphics) g_graphics->RebatchSprite(this);
}

void Sprite::ChangePixelShader(const std::string& name) {
  m_pixelShader = name;
  if (g_graphics) g_graphics->RebatchSprite(this);
}

void Sprite::ChangeRenderTarget(const std::string& name) {
  m_renderTarget = name;
  if (g_graphics) g_graphics->RebatchSprite(this);
}

void Sprite::ChangeTexture(const std::string& name) {
  m_texture = name;
  if (g_graphics) g_graphics->RebatchSprite(this);
}

void Sprite::ChangeBlendMode(BlendMode::Type mode) {
  m_blendMode = mode;
  if (g_graphics) g_graphics->RebatchSprite(this);
}

void Sprite::SetZLayer(int zLayer) {
  m_zLayer = zLayer;
  if (m_listLinks.listed && g_graphics) g_graphics->GetSpriteList().NoteLayerChanged();
}

int Sprite::GetFrameCount() const {
  if (!m_playing) return 0;
  const AnimationSet* set = CurrentSet();
  return set ? set->FrameCount() : 0;
}

TexCoordMapping Sprite::GetTexCoordMapping() const {
  TexCoordMapping mapping;
  if (!m_playing && !m_horizontalFlip && !m_verticalFlip) return mapping;
  const float width = m_textureSize.x, height = m_textureSize.y;
  mapping.scaleU = m_frameSize.x / width;
  mapping.offsetU = m_frameOffset.x / width;
  mapping.scaleV = m_frameSize.y / height;
  mapping.offsetV = m_frameOffset.y / height;
  if (m_horizontalFlip) {
    // u' = left + right - u'
    const float left = m_frameOffset.x / width, right = (m_frameOffset.x + m_frameSize.x) / width;
    mapping.offsetU = left + right - mapping.offsetU;
    mapping.scaleU = -mapping.scaleU;
  }
  if (m_verticalFlip) {
    const float top = m_frameOffset.y / height, bottom = (m_frameOffset.y + m_frameSize.y) / height;
    mapping.offsetV = top + bottom - mapping.offsetV;
    mapping.scaleV = -mapping.scaleV;
  }
  return mapping;
}

Vec2 Sprite::ComputeTexCoord(float u, float v) const {
  const TexCoordMapping mapping = GetTexCoordMapping();
  return Vec2(mapping.scaleU * u + mapping.offsetU, mapping.scaleV * v + mapping.offsetV);
}

bool Sprite::ContainsPoint(const Vec2& point) const {
  if (!m_transform) return false;
  const Vec2 half = m_frameSize / 2;
  const Vec2& centre = m_transform->pos;
  return AABB(centre - half, centre + half).Contains(point);
}

void Sprite::SetMouseLocator(MouseLocator locator) { s_mouseLocator = locator; }

bool Sprite::ContainsMouse() const {
  Vec2 mouse;
  if (!m_transform || !s_mouseLocator || !s_mouseLocator(m_renderTarget == "hud", &mouse))
    return false;
  return ContainsPoint(mouse);
}

bool Sprite::IsScreenSpace() const {
  return m_renderTarget == "hud" || m_renderTarget == "menu_background";
}

void RegisterSpriteMembers() {
  RegisterBlendModeType();
  RegisterAnimationListType();
  MetaType* meta = MetaTypeOf<Sprite>();
  TENVIK_MEMBER(meta, Sprite, m_vertexShader);
  TENVIK_MEMBER(meta, Sprite, m_pixelShader);
  TENVIK_MEMBER(meta, Sprite, m_renderTarget);
  TENVIK_MEMBER(meta, Sprite, m_texture);
  TENVIK_MEMBER(meta, Sprite, m_frameSize);
  TENVIK_MEMBER(meta, Sprite, m_model);
  TENVIK_MEMBER(meta, Sprite, m_blendMode);
  TENVIK_MEMBER(meta, Sprite, m_animationList);
  TENVIK_MEMBER(meta, Sprite, m_color);
  TENVIK_MEMBER(meta, Sprite, m_horizontalFlip);
  TENVIK_MEMBER(meta, Sprite, m_verticalFlip);
  TENVIK_MEMBER(meta, Sprite, m_visible);
  TENVIK_MEMBER(meta, Sprite, m_zLayer);
  TENVIK_MEMBER(meta, Sprite, m_cull);
  SetCreator<Sprite>(meta, true);
}

}  // namespace Tenvik

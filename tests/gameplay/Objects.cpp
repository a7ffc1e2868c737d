/*
 * Writes the object-file text that gameplay tests spawn. The small helpers produce the repeated
 * pieces (numbers, vectors, four-cornered collision shapes and layer lists), and the public
 * functions join them into whole objects. The text must match the names the loader reads, so a
 * renamed component or property has to be changed here as well.
 */
#include "tests/gameplay/Objects.h"

#include <sstream>

namespace Tenvik::Testing {

namespace {

std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Vec(const std::string& name, float x, float y) {
  return "<Vec2 name=\"" + name + "\"><float name=\"x\">" + Number(x) + "</float><float name=\"y\">" + Number(y) +
         "</float></Vec2>";
}

// Corners are relative to the object's position and go clockwise with y up, starting at the top
// left. Keep that winding if the order is ever changed.
std::string Box(float left, float bottom, float right, float top) {
  return "<int name=\"vertexCount\">4</int>" + Vec("vertex[0]", left, top) + Vec("vertex[1]", right, top) +
         Vec("vertex[2]", right, bottom) + Vec("vertex[3]", left, bottom);
}

// Indices follow the list: Layers(1, {2, 3, 5}) writes collidesWith[0] = 2, [1] = 3 and [2] = 5.
// An empty list writes the layer alone.
std::string Layers(int layer, std::initializer_list<int> collides) {
  std::string text = "<int name=\"collisionLayer\">" + std::to_string(layer) + "</int>";
  int i = 0;
  for (int other : collides)
    text += "<int name=\"collidesWith[" + std::to_string(i++) + "]\">" + std::to_string(other) + "</int>";
  return text;
}

}  // namespace

// The collision box reaches 62 below the position and 56 above it, so a player standing on a floor
// has its position 62 above the floor's top. Tests that place the player on the ground depend on
// this.
std::string PlayerXml(Vec2 p, bool godPowers, bool ultimate) {
  return "<GameObject><string name=\"name\">player</string><Components>"
         "<Transform>" + Vec("pos", p.x, p.y) + "</Transform>"
         "<Sprite><string name=\"texture\">player_sprite_transformed</string>" + Vec("frameSize", 128, 128) +
         "<AnimationList name=\"animationList\"><player_idle>player_idle</player_idle><player_walk>player_walk</player_walk>"
         "<player_jump>player_jump</player_jump><player_jump_top>player_jump_top</player_jump_top>"
         "<player_fall>player_fall</player_fall><player_fall_far>player_fall_far</player_fall_far></AnimationList></Sprite>"
         "<PhysicsBody><float name=\"mass\">1</float>" + Box(-24, -62, 24, 56) + Layers(1, {2, 3, 5}) + "</PhysicsBody>"
         "<Buoyancy/><CollisionQueries><bool name=\"checkForGroundCollision\">1</bool></CollisionQueries>"
         "<SnapToDynamicGround/><FluidControl/><RideAnimal/><Splash/><Sound/>"
         "<Controller><bool name=\"godPowersOn\">" + std::string(godPowers ? "1" : "0") +
         "</bool><bool name=\"ultimateGodPowersOn\">" + std::string(ultimate ? "1" : "0") + "</bool></Controller>"
         "<CameraLookAhead/></Components></GameObject>";
}

// Without gravity or any layers to collide with, the player stays where it was put, which keeps
// distances to the particles exact.
std::string WaterCarrierXml(Vec2 p) {
  return "<GameObject><string name=\"name\">player</string><Components>"
         "<Transform>" + Vec("pos", p.x, p.y) + "</Transform>"
         "<PhysicsBody><float name=\"mass\">1</float><bool name=\"affectedByGravity\">0</bool>" + Box(-24, -62, 24, 56) +
         Layers(1, {}) + "</PhysicsBody><FluidControl/><Sound/></Components></GameObject>";
}

// Takes half sizes: centre (2000, 64) with halves 2000 and 64 covers x from 0 to 4000 and y from 0
// to 128. The floor lists no layers itself; the player and the particles name its layer 2 in their
// lists.
std::string FloorXml(Vec2 c, float halfWidth, float halfHeight) {
  return "<GameObject><string name=\"name\">floor</string><string name=\"objectGroupName\">tiles</string><Components>"
         "<Transform>" + Vec("pos", c.x, c.y) + "</Transform>"
         "<PhysicsBody><bool name=\"static\">1</bool><bool name=\"affectedByGravity\">0</bool>" +
         Box(-halfWidth, -halfHeight, halfWidth, halfHeight) + Layers(2, {}) + "</PhysicsBody></Components></GameObject>";
}

// The mass of 1 makes an impulse equal to the change in velocity, which the pulling tests count
// on. The group name "fluid" is the one tests use to count particles.
std::string ParticleXml(Vec2 p) {
  return "<GameObject><string name=\"name\">water</string><string name=\"objectGroupName\">fluid</string><Components>"
         "<Transform>" + Vec("pos", p.x, p.y) + "</Transform>"
         "<Sprite><string name=\"texture\">water_blob</string><string name=\"renderTarget\">fluid</string></Sprite>"
         "<PhysicsBody><int name=\"shape\">2</int><float name=\"radius\">8</float><float name=\"mass\">1</float>" +
         Layers(4, {2, 3, 5, 6}) + "</PhysicsBody><FluidParticleSettings/></Components></GameObject>";
}

// The box is smaller than the picture: 134 by 54 inside a frame of 192 by 96.
std::string SharkXml(Vec2 p) {
  return "<GameObject><string name=\"name\">shark</string><Components>"
         "<Transform>" + Vec("pos", p.x, p.y) + "</Transform>"
         "<Sprite><string name=\"texture\">shark</string>" + Vec("frameSize", 192, 96) +
         "<AnimationList name=\"animationList\"><shark_swim>shark_swim</shark_swim><shark_dead>shark_dead</shark_dead>"
         "</AnimationList></Sprite>"
         "<PhysicsBody><float name=\"mass\">2</float>" + Box(-67, -27, 67, 27) + Layers(6, {1, 2, 3}) + "</PhysicsBody>"
         "<AISteering/><Buoyancy/><Shark/></Components></GameObject>";
}

}  // namespace Tenvik::Testing

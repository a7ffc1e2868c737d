/*
 * Tests of a GameObject and its components without a game loop: adding, updating, destroying and
 * cloning them, and freeing templates. Components come from the block allocator through BlockNew,
 * and an object takes them over in AddComponent. A component that the object refuses stays with
 * the test, which frees it with BlockDelete. DestroyComponent does not free at once: the memory
 * goes at the end of the object's Update or in DeleteDestroyedComponents, and the tests rely on
 * that gap.
 */
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include "engine/BlockNew.h"
#include "objects/EventHub.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "tests/objects/ProbeComponent.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

using Testing::OtherComponent;
using Testing::ProbeComponent;

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { Testing::RegisterProbeTypes(); }
  void TearDown() override { ClearEventHub(); }

  template <typename T>
  T* AddNew(ComponentOwner& owner) {
    // The returned pointer is for looking at the component later; the owner is the one to free it.
    T* component = BlockNew<T>();
    owner.AddComponent(component);
    return component;
  }

  Testing::MessageBoxRecorder boxes;
};

TEST_F(GameObjectTest, TheFirstOfTwoSameNamedComponentsStays) {
  GameObject object;
  auto* first = AddNew<ProbeComponent>(object);
  auto* second = BlockNew<ProbeComponent>();
  // The name is already taken, so the object does not accept this one and it is freed by hand
  // below.
  object.AddComponent(second);
  EXPECT_EQ(object.GetComponent("ProbeComponent"), first);
  EXPECT_EQ(object.GetComponent<ProbeComponent>(), first);
  EXPECT_EQ(first->GetOwner(), &object);
  BlockDelete(second, sizeof(ProbeComponent));
}

TEST_F(GameObjectTest, NullComponentsAreReported) {
  GameObject object;
  object.AddComponent(nullptr);
  object.DestroyComponent(nullptr);
  EXPECT_TRUE(boxes.Saw("Tried to add a NULL component!"));
  EXPECT_TRUE(boxes.Saw("Tried to destroy a NULL component!"));
}

TEST_F(GameObjectTest, AComponentDestroyedDuringTheUpdateStillUpdatesAndIsFreedAfterIt) {
  GameObject object;
  auto* other = AddNew<OtherComponent>(object);
  auto* probe = AddNew<ProbeComponent>(object);
  // "OtherComponent" updates before "ProbeComponent": destroy the probe before its turn.
  int probeUpdatesSeen = -1;
  // The count is copied out during the update, since the probe is freed by the time Update returns
  // and must not be read then.
  probe->onUpdate = [&](ProbeComponent& self) { probeUpdatesSeen = self.updates; };
  object.DestroyComponent(probe);
  (void)other;
  object.Update(0.016f);
  EXPECT_EQ(probeUpdatesSeen, 1);
  EXPECT_EQ(object.GetComponent("ProbeComponent"), nullptr);
  EXPECT_NE(object.GetComponent("OtherComponent"), nullptr);
}

TEST_F(GameObjectTest, AComponentFreedTwiceIsReportedAndSkipped) {
  GameObject object;
  auto* probe = AddNew<ProbeComponent>(object);
  object.DestroyComponent(probe);
  object.DeleteDestroyedComponents();
  ASSERT_EQ(object.GetComponent("ProbeComponent"), nullptr);
  // To the object, a component it does not hold is the same case as one it has already freed. It
  // is reported and left alone, so the test still has to free it.
  auto* stray = BlockNew<ProbeComponent>();
  object.DestroyComponent(stray);  // never added
  object.DeleteDestroyedComponents();
  EXPECT_TRUE(boxes.Saw("Component was deleted twice or is bad memory for some reason."));
  BlockDelete(stray, sizeof(ProbeComponent));
}

TEST_F(GameObjectTest, DestroyFiresTheDestroyedEventOnceAndDestroysEveryComponent) {
  // Declared before object, so the listener outlives it.
  ProbeComponent listener;
  GameObject object;
  auto* probe = AddNew<ProbeComponent>(object);
  ConnectEvent(object.GetId(), EventType::ObjectDestroyed, &listener, "ObjectDestroyed");
  object.Destroy();
  object.Destroy();
  EXPECT_EQ(listener.events, std::vector<std::string>{"ObjectDestroyed"});
  EXPECT_TRUE(probe->IsDestroyed());
  EXPECT_TRUE(object.IsDestroyed());
}

TEST_F(GameObjectTest, InitializeRunsOnce) {
  GameObject object;
  auto* probe = AddNew<ProbeComponent>(object);
  EXPECT_TRUE(object.Initialize());
  // The second call gives false and does not reach the components again.
  EXPECT_FALSE(object.Initialize());
  EXPECT_EQ(probe->initializations, 1);
}

TEST_F(GameObjectTest, ACloneCopiesLiveComponentsDetachedAndGetsAFreshId) {
  // Clone adds the copy to a group of the factory, so one has to exist here.
  Factory factory;
  GameObject* source = factory.NewObject();
  source->m_name = "crab";
  source->m_updateWhenPaused = true;
  auto* transform = AddNew<Transform>(*source);
  transform->pos = Vec2(5, 6);
  auto* probe = AddNew<ProbeComponent>(*source);
  // Destroyed but not freed yet: the source still holds the probe when Clone runs, and the copy
  // has to leave it out.
  source->DestroyComponent(probe);
  factory.AddObject(source, false);

  GameObject* copy = source->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_name, "crab");
  EXPECT_TRUE(copy->UpdatesWhenPaused());
  EXPECT_GT(copy->GetId(), source->GetId());
  EXPECT_FALSE(copy->IsInitialized());
  EXPECT_EQ(copy->GetComponent("ProbeComponent"), nullptr);  // destroyed ones are not copied
  auto* copiedTransform = copy->GetComponent<Transform>();
  ASSERT_NE(copiedTransform, nullptr);
  EXPECT_NE(copiedTransform, transform);
  EXPECT_EQ(copiedTransform->pos, Vec2(5, 6));
  EXPECT_EQ(copiedTransform->GetOwner(), copy);
  EXPECT_EQ(factory.GetObjectGroup("default").count(copy->GetId()), 1u);
}

TEST_F(GameObjectTest, DeleteTemplateRefusesObjectsThatWereAdded) {
  Factory factory;
  GameObject* added = factory.NewObject();
  factory.AddObject(added, false);
  // The refusal must leave the object in its group, as the factory is still going to free it.
  DeleteTemplate(added);
  EXPECT_TRUE(boxes.Saw(
      "Tried to Delete a GameObject through DeleteTemplate that wasn't a Template!"));
  EXPECT_EQ(factory.GetObjectGroup("default").count(added->GetId()), 1u);

  // Freed templates go back to the allocator: making them again needs no new chunk.
  int chunks = 0;
  for (int i = 0; i < 600; ++i) {
    GameObject* templateObject = factory.NewObject();
    AddNew<Transform>(*templateObject);
    DeleteTemplate(templateObject);
    // The first round may need new chunks, so the count is taken after it. Blocks that were not
    // given back would add up over the other 599 rounds and raise the number.
    if (i == 0) chunks = g_blockAllocator->ChunkCount();
  }
  EXPECT_EQ(g_blockAllocator->ChunkCount(), chunks);
  // Drops the box left by the refused call above, so that the last check sees new ones only.
  boxes.Clear();
  DeleteTemplate(factory.NewObject());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(Transform, CloneIsADetachedCopy) {
  GameObject object;
  auto* transform = BlockNew<Transform>();
  transform->pos = Vec2(1, 2);
  transform->scale = Vec2(3, 4);
  transform->angle = 45;
  object.AddComponent(transform);
  // The clone belongs to no object, so nothing but the BlockDelete below frees it.
  auto* copy = static_cast<Transform*>(transform->Clone());
  EXPECT_EQ(copy->GetOwner(), nullptr);
  EXPECT_EQ(copy->GetTypeName(), "Transform");
  EXPECT_EQ(copy->scale, Vec2(3, 4));
  EXPECT_FLOAT_EQ(copy->angle, 45);
  BlockDelete(copy, sizeof(Transform));
}

}  // namespace
}  // namespace Tenvik

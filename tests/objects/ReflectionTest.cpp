/*
 * Checks the type records that let the XML loader work with types known only by name: lookup by
 * short name, members with their offset and type, and creators that build, copy and destroy
 * through untyped pointers. A lookup that finds nothing gives null, for types and members alike,
 * so callers have to test for it.
 */
#include <gtest/gtest.h>

#include "engine/Member.h"
#include "engine/MetaNotPrimitive.h"
#include "engine/MinMax.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/VariableRef.h"

namespace Tenvik {
namespace {

TEST(Reflection, TypesAreFoundByTheirShortNamesOnly) {
  EXPECT_EQ(FindType("Transform"), MetaTypeOf<Transform>());
  EXPECT_EQ(FindType("Tenvik::Transform"), nullptr);
  EXPECT_EQ(FindType("string"), MetaTypeOf<std::string>());
  EXPECT_EQ(FindType("GameObject")->GetSize(), sizeof(GameObject));
}

// Two cuts in this order: through the last colon, then through the first underscore.
// "m_fluid_pool" loses "m_" and keeps its second underscore.
TEST(Reflection, NamesLoseEverythingUpToTheLastColonThenTheFirstUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"Tenvik::Transform", "Transform"}, {"std::string", "string"},
      {"BlendMode::Type", "Type"},        {"m_objectGroupName", "objectGroupName"},
      {"m_texture[0]", "texture[0]"},     {"unsigned int", "unsigned int"},
      {"pos", "pos"},                     {"m_fluid_pool", "fluid_pool"}};
  for (const auto& [full, stripped] : cases) EXPECT_EQ(MetaType::StripName(full), stripped);
}

TEST(Reflection, MembersAreFoundByStrippedNameWithOffsetAndType) {
  MetaType* meta = FindType("GameObject");
  ASSERT_NE(meta, nullptr);
  // The four are name, objectGroupName, updateWhenPaused and components. Registering another
  // member changes this count.
  EXPECT_EQ(meta->MemberCount(), 4u);
  EXPECT_NE(meta->GetMember("updateWhenPaused"), nullptr);
  EXPECT_EQ(meta->GetMember("m_updateWhenPaused"), nullptr);
  EXPECT_EQ(meta->GetMember("nothing"), nullptr);
  EXPECT_EQ(meta->GetMember("components")->GetType(), FindType("ComponentMap"));

  GameObject object;
  VariableRef ref{meta, &object};
  EXPECT_EQ(ref.GetMemberAddress("name"), &object.m_name);
  EXPECT_EQ(ref.GetMemberAddress("absent"), nullptr);
  EXPECT_EQ(ref.GetMemberRef("absent").type, nullptr);
  EXPECT_EQ(ref.GetMemberRef("objectGroupName").type, FindType("string"));
}

TEST(Reflection, PrimitiveNamesAreASubstringTest) {
  // "SpawnPoint" and "CheckpointGraphic" count as primitive because both contain "int".
  for (const char* name : {"int", "unsigned short", "string", "SpawnPoint", "CheckpointGraphic",
                           "double", "bool"})
    EXPECT_TRUE(IsPrimitiveTypeName(name)) << name;
  for (const char* name : {"Vec2", "Transform", "Components", "AABB"})
    EXPECT_FALSE(IsPrimitiveTypeName(name)) << name;
}

TEST(Reflection, CreatorsBuildInBlocksAndCopyThroughUntypedPointers) {
  MetaNotPrimitive* creator = FindType("Transform")->GetCreator();
  ASSERT_NE(creator, nullptr);
  auto* made = static_cast<Transform*>(creator->New());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->scale, Vec2(1, 1));
  made->pos = Vec2(3, 4);
  // CopyConstruct builds into memory that the caller provides, so the buffer needs the size and
  // the alignment of a Transform.
  alignas(Transform) unsigned char storage[sizeof(Transform)];
  creator->CopyConstruct(storage, made);
  auto* copy = reinterpret_cast<Transform*>(storage);
  EXPECT_EQ(copy->pos, Vec2(3, 4));
  EXPECT_EQ(copy->GetOwner(), nullptr);
  creator->Destruct(copy);
  // Destruct runs the destructor but gives no memory back. made came from the block allocator and
  // is freed below with its size, while the copy's buffer is on the stack.
  creator->Destruct(made);
  g_blockAllocator->Free(made, FindType("Transform")->GetSize());

  // Value types created by name but never as components.
  EXPECT_NE(FindType("MinMax")->GetCreator(), nullptr);
  EXPECT_FALSE(FindType("MinMax")->IsComponentType());
  EXPECT_TRUE(FindType("Transform")->IsComponentType());
  EXPECT_EQ(FindType("Vec2")->GetCreator(), nullptr);
}

TEST(Reflection, ValueTypesReportTheirRecords) {
  EXPECT_EQ(Vec2().GetMeta(), FindType("Vec2"));
  MinMax range;
  // Measures the distance in bytes on a real object, to compare it with the recorded offset.
  auto offset = reinterpret_cast<char*>(&range.m_max) - reinterpret_cast<char*>(&range);
  EXPECT_EQ(range.GetMeta()->GetMember("max")->GetOffset(), static_cast<unsigned int>(offset));
}

}  // namespace
}  // namespace Tenvik

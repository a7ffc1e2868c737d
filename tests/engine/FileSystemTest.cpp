/*
 * Checks the file helpers that let paths with backslashes and inexact case work where separators
 * are slashes and names differ by case. NativePath turns a path into the spelling on disk, reading
 * and type checks accept the same loose paths, and listings and reads give plain results for
 * missing files.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

TEST(FileSystem, NativePathTurnsBackslashesIntoSlashes) {
  EXPECT_EQ(Platform::NativePath("Resources\\Textures\\cursor.png"), "Resources/Textures/cursor.png");
  EXPECT_EQ(Platform::NativePath("a/b\\c"), "a/b/c");
}

TEST(FileSystem, PathsThatDoNotExistAsWrittenAreMatchedWithoutRegardToCase) {
  Testing::TempDir dir;
  std::string player = dir.Write("Objects/Archetypes/Player.xml", "<GameObject/>");
  std::string contents;
  EXPECT_TRUE(Platform::ReadWholeFile(dir.Path() + "\\objects\\ARCHETYPES\\player.xml", contents, 100));
  EXPECT_EQ(contents, "<GameObject/>");
  // The result is the name as stored on disk, not as asked for.
  EXPECT_EQ(Platform::NativePath(dir.Path() + "/objects/archetypes/player.XML"), player);
  EXPECT_TRUE(Platform::IsRegularFile(dir.Path() + "/OBJECTS/Archetypes/Player.xml"));
  // An exact name wins over another case of it, and nothing matches a missing file.
  std::string lower = dir.Write("Objects/Archetypes/player.xml", "lower");
  EXPECT_EQ(Platform::NativePath(lower), lower);
  // The folder exists but the file does not, so the path comes back unchanged.
  EXPECT_EQ(Platform::NativePath(dir.Path() + "/Objects/crab.xml"), dir.Path() + "/Objects/crab.xml");
  EXPECT_EQ(Platform::NativePath("Resources\\None\\x.png"), "Resources/None/x.png");
}

TEST(FileSystem, ListingsAreRegularFilesSortedWithoutRegardToCase) {
  Testing::TempDir dir;
  for (const char* name : {"b.png", "A.png", "c.jpg", "a.jpg", "Zeta.png"}) dir.Write(name, "x");
  std::filesystem::create_directory(dir.Path() + "/subfolder");
  // Plain byte order would put A.png and Zeta.png ahead of a.jpg. The subfolder is left out.
  EXPECT_EQ(Platform::ListFiles(dir.Path() + "\\"),
            (std::vector<std::string>{"a.jpg", "A.png", "b.png", "c.jpg", "Zeta.png"}));
  EXPECT_TRUE(Platform::ListFiles(dir.Path() + "/missing").empty());
}

TEST(FileSystem, ReadWholeFileRefusesMissingAndOversizedFiles) {
  Testing::TempDir dir;
  std::string path = dir.Write("data.txt", "12345");
  std::string contents;
  // The limit is inclusive: 5 bytes pass with a limit of 5 and are refused with 4.
  EXPECT_TRUE(Platform::ReadWholeFile(path, contents, 5));
  EXPECT_EQ(contents, "12345");
  EXPECT_FALSE(Platform::ReadWholeFile(path, contents, 4));
  EXPECT_FALSE(Platform::ReadWholeFile(dir.Path() + "/none.txt", contents, 100));
}

}  // namespace
}  // namespace Tenvik

/*
 * Checks how a path is split into directory, file name and extension and joined again as a full
 * path. Each table row holds one input and its four expected parts, and a single parameterised
 * test runs over the rows.
 */
#include "engine/ResourcePath.h"

#include <gtest/gtest.h>

namespace Tenvik {
namespace {

struct PathCase {
  const char* path;
  const char* directory;
  const char* fileName;
  const char* extension;
  const char* fullPath;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  for (const char* p = c.path; *p; ++p) *os << (*p == '\\' ? '|' : *p);  // test names hold no '\\'
}

class ResourcePathSplit : public ::testing::TestWithParam<PathCase> {};

TEST_P(ResourcePathSplit, SplitsIntoItsParts) {
  const PathCase& c = GetParam();
  ResourcePath path(c.path);
  EXPECT_EQ(path.directory, c.directory);
  EXPECT_EQ(path.fileName, c.fileName);
  EXPECT_EQ(path.extension, c.extension);
  EXPECT_EQ(path.fullPath, c.fullPath);
}

// Slashes become backslashes in the full path only, while the directory keeps them as given and
// loses its last separator. The extension starts at the last dot after the last separator and
// includes that dot. A path that ends in a separator has an empty file name.
INSTANTIATE_TEST_SUITE_P(
    Paths, ResourcePathSplit,
    ::testing::Values(PathCase{"Resources\\Maps\\", "Resources\\Maps", "", "", "Resources\\Maps\\"},
                      PathCase{"a/b/level.map", "a/b", "level", ".map", "a\\b\\level.map"},
                      // a dot in a folder name is not an extension
                      PathCase{"a.b/c", "a.b", "c", "", "a.b\\c"},
                      PathCase{"/home/ann.lee/Documents/Strathel/Morvane/",
                               "/home/ann.lee/Documents/Strathel/Morvane", "", "",
                               "\\home\\ann.lee\\Documents\\Strathel\\Morvane\\"},
                      PathCase{"level.map", "", "level", ".map", "level.map"},
                      PathCase{"archive.tar.gz", "", "archive.tar", ".gz", "archive.tar.gz"},
                      PathCase{"noextension", "", "noextension", "", "noextension"}));

}  // namespace
}  // namespace Tenvik

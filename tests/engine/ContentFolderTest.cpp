/*
 * Checks the search for the game's content: ContentPlaces lists three candidate folders in order,
 * FindContent takes the first with a Resources folder in it, and ContentNotFoundMessage names the
 * places it is given. Temporary trees play the installed layouts, and the working folder is the
 * last resort. The final test covers messages instead: warnings and fatal errors show backslashes
 * in paths as slashes.
 */
#include "engine/ContentFolder.h"

#include <gtest/gtest.h>

#include "engine/FatalError.h"
#include "engine/Log.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik {
namespace {

struct ContentCase {
  const char* what;
  std::vector<std::string> holding;  // folders below the tree given a Resources folder
  std::string role;                  // the place found first
};

void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.what; }

class ContentLookup : public ::testing::TestWithParam<ContentCase> {};

// A tree with bin/ (the executable's folder) and share/morvane/; the working folder is the
// test's own, which holds no Resources.
TEST_P(ContentLookup, TakesTheFirstPlaceThatHoldsResources) {
  Testing::TempDir tree;
  tree.Write("bin/morvane", "");
  // Writing an empty file creates the folders above it, and the folder's existence is all the
  // search needs.
  for (const std::string& folder : GetParam().holding) tree.Write(folder + "/Resources/x", "");
  const auto places = ContentPlaces(tree.Path() + "/bin/", "../share/morvane");
  ASSERT_EQ(places.size(), 3u);
  ContentPlace found;
  ASSERT_TRUE(FindContent(places, found));
  EXPECT_EQ(found.role, GetParam().role);
}

// With both places filled only the order decides, so the one beside the program must win; the
// second case shows the search moving on when bin/ has no Resources.
INSTANTIATE_TEST_SUITE_P(
    Trees, ContentLookup,
    ::testing::Values(ContentCase{"beside and installed", {"bin", "share/morvane"}, "beside the program"},
                      ContentCase{"installed only", {"share/morvane"}, "the install location"}),
    Testing::CaseName<ContentCase>);

TEST(ContentLookup, FallsBackOnTheWorkingFolderAndOtherwiseNamesEveryPlace) {
  Testing::TempDir tree;
  const auto places = ContentPlaces(tree.Path() + "/bin/", "../share/morvane");
  ContentPlace found;
  // The tests run in the source tree, which holds Resources/.
  ASSERT_TRUE(FindContent(places, found));
  EXPECT_EQ(found.role, "the working folder");
  EXPECT_EQ(found.folder, "");

  // Dropping the last entry removes the working folder, the only place that has content here, so
  // the search has to fail.
  const std::vector<ContentPlace> nowhere(places.begin(), places.end() - 1);
  EXPECT_FALSE(FindContent(nowhere, found));
  EXPECT_EQ(ContentNotFoundMessage(nowhere),
            "The game's content was not found: there is no Resources folder in " + tree.Path() +
                "/bin/ (beside the program) or " + tree.Path() +
                "/share/morvane/ (the install location).");
}

TEST(MessagesForPeople, ShowPathsWithSlashes) {
  Testing::WarningRecorder warnings;
  Testing::MessageBoxRecorder boxes;
  LogWarning("Resources\\Objects\\Archetypes\\Tiles\\tile_open.xml:7: bad value");
  // The count runs on for the whole process, so only its growth by one is checked.
  const unsigned int fatalErrors = FatalErrorCount();
  FatalError("Failed to deserialize GameObject from \"Resources\\Objects\\crab.xml\"");
  EXPECT_EQ(warnings.Warnings(),
            std::vector<std::string>{"Resources/Objects/Archetypes/Tiles/tile_open.xml:7: bad value"});
  EXPECT_TRUE(boxes.Saw("Failed to deserialize GameObject from \"Resources/Objects/crab.xml\""));
  EXPECT_EQ(FatalErrorCount(), fatalErrors + 1);
}

}  // namespace
}  // namespace Tenvik

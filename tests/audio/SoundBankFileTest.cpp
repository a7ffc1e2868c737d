/*
 * Checks how sound bank text becomes SoundBankEntry values, first line by line and then as a whole
 * bank. The rows of the table share one test body: it parses the line, compares the return value
 * with kept, and looks at the fields only when the line was kept. Two plain tests add a very long
 * name and the splitting of a text into lines.
 */
#include <gtest/gtest.h>

#include "audio/SoundBankFile.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

struct LineCase {
  const char* what;
  std::string line;
  bool kept;
  SoundBankEntry entry;
};

class SoundBankLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SoundBankLineTest, ReadsTheSixFieldsAndZeroesWhatCannotBeRead) {
  const LineCase& c = GetParam();
  SoundBankEntry entry;
  // The stale name shows that parsing resets its output: the row of three spaces expects an empty
  // name, not this one.
  entry.name = "left over";
  ASSERT_EQ(ParseSoundBankLine(c.line, entry), c.kept);
  if (!c.kept) return;
  EXPECT_EQ(entry.name, c.entry.name);
  EXPECT_EQ(entry.file, c.entry.file);
  EXPECT_EQ(entry.is3D, c.entry.is3D);
  EXPECT_EQ(entry.loop, c.entry.loop);
  EXPECT_FLOAT_EQ(entry.volume, c.entry.volume);
  EXPECT_EQ(entry.dynamic, c.entry.dynamic);
}

// Reading stops at the first field that cannot be read, and the rest stays zero. In "odd odd.ogg 1
// 1 loud 1" both flags are kept, the volume is 0 and dynamic is false although a 1 follows.
INSTANTIATE_TEST_SUITE_P(
    Lines, SoundBankLineTest,
    ::testing::Values(
        LineCase{"a 2D one shot",
                 "splash splash.wav 0 0 0.8 0",
                 true,
                 {"splash", "splash.wav", false, false, 0.8f, false}},
        LineCase{"every flag set",
                 "rumble amb/rumble.ogg 1 1 1.0 1",
                 true,
                 {"rumble", "amb/rumble.ogg", true, true, 1.0f, true}},
        LineCase{"tabs and runs of spaces",
                 "a\t b.ogg \t0   1\t0.25 0",
                 true,
                 {"a", "b.ogg", false, true, 0.25f, false}},
        LineCase{"a windows line end",
                 "torch fx/torch.ogg 0 1 0.7 0\r",
                 true,
                 {"torch", "fx/torch.ogg", false, true, 0.7f, false}},
        LineCase{"missing fields",
                 "quiet quiet.ogg",
                 true,
                 {"quiet", "quiet.ogg", false, false, 0, false}},
        LineCase{"an unreadable flag stops the line",
                 "odd odd.ogg x 1 0.5 1",
                 true,
                 {"odd", "odd.ogg", false, false, 0, false}},
        LineCase{"an unreadable volume",
                 "odd odd.ogg 1 1 loud 1",
                 true,
                 {"odd", "odd.ogg", true, true, 0, false}},
        LineCase{"only a name", "lonely", true, {"lonely", "", false, false, 0, false}},
        LineCase{"an empty line", "", false, {}}, LineCase{"a windows empty line", "\r", false, {}},
        LineCase{"a comment", "# name file is3D loop volume dynamic", false, {}},
        LineCase{"white space is not empty", "   ", true, {"", "", false, false, 0, false}}),
    CaseName<LineCase>);

TEST(SoundBankLine, AnAbsurdlyLongLineIsReadWhole) {
  const std::string name(1 << 20, 'n');
  SoundBankEntry entry;
  ASSERT_TRUE(ParseSoundBankLine(name + " file.ogg 0 1 0.5 0", entry));
  EXPECT_EQ(entry.name, name);
  EXPECT_EQ(entry.file, "file.ogg");
  EXPECT_TRUE(entry.loop);
}

TEST(SoundBank, AWholeBankKeepsItsEntriesInFileOrder) {
  // Five lines give three entries: the comment and the lone carriage return are dropped, and the
  // last line counts without a line end and with only a name.
  const std::vector<SoundBankEntry> entries =
      ParseSoundBank("# comment\r\n\r\nb b.ogg 0 1 1 0\r\na a.ogg 1 0 0.5 1\nlast");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "b");
  EXPECT_EQ(entries[1].name, "a");
  EXPECT_TRUE(entries[1].dynamic);
  EXPECT_EQ(entries[2].name, "last");
}

}  // namespace
}  // namespace Tenvik::Testing

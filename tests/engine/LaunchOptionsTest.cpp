#include "engine/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tenvik {
namespace {

bool Parse(std::vector<std::string> words, LaunchOptions& options, std::string& message) {
  words.insert(words.begin(), "morvane");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  bool help = false;
  return ParseLaunchOptions(static_cast<int>(words.size()), argv.data(), options, message, help);
}

TEST(LaunchOptions, NoOptionsLeaveThePlayersDefaults) {
  LaunchOptions options;
  std::string message;
  ASSERT_TRUE(Parse({}, options, message));
  EXPECT_EQ(options.frames, -1);
  EXPECT_FALSE(options.fixedStep);
  EXPECT_FALSE(options.headless);
  EXPECT_TRUE(options.screenshots.empty());
  EXPECT_EQ(options.muteAtFrame, -1);
}

TEST(LaunchOptions, ReadsEveryDeveloperOption) {
  LaunchOptions options;
  std::string message;
  ASSERT_TRUE(Parse({"--frames", "120", "--fixed-step", "--headless", "--screenshot",
                     "10:/tmp/a.png", "--screenshot=20:b.png", "--input", "moves.txt",
                     "--scene", "07_Crabs", "--mute-at", "300"},
                    options, message));
  EXPECT_EQ(options.frames, 120);
  EXPECT_TRUE(options.fixedStep);
  EXPECT_TRUE(options.headless);
  ASSERT_EQ(options.screenshots.size(), 2u);
  EXPECT_EQ(options.screenshots[0].frame, 10);
  EXPECT_EQ(options.screenshots[0].path, "/tmp/a.png");
  EXPECT_EQ(options.screenshots[1].path, "b.png");
  EXPECT_EQ(options.inputFile, "moves.txt");
  EXPECT_EQ(options.startScene, "07_Crabs");
  EXPECT_EQ(options.muteAtFrame, 300);
}

TEST(LaunchOptions, RejectsBadValuesWithAMessage) {
  for (std::vector<std::string> words :
       {std::vector<std::string>{"--frames", "ten"}, {"--frames", "-3"}, {"--screenshot", "5"},
        {"--screenshot", "x:y.png"}, {"--mute-at", "soon"}, {"--bogus"}, {"stray"}}) {
    LaunchOptions options;
    std::string message;
    EXPECT_FALSE(Parse(words, options, message)) << words[0];
    EXPECT_NE(message.find("usage: morvane"), std::string::npos);
  }
}

}  // namespace
}  // namespace Tenvik

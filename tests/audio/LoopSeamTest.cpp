// A looped sound restarts where it ended: the step from its last sample to its first is no
// bigger than the steps the sound takes anyway, or every loop clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AudioFile.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

std::vector<std::string> LoopedFiles() {
  std::ifstream bank(SourceDir() + "/Resources/Sounds/sound_bank.txt");
  std::vector<std::string> files;
  std::string line;
  while (std::getline(bank, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, file;
    int is3D = 0, loop = 0;
    if ((fields >> name >> file >> is3D >> loop) && loop == 1 &&
        std::find(files.begin(), files.end(), file) == files.end())
      files.push_back(file);
  }
  return files;
}

// The step a sound takes between neighbouring samples that only one in a thousand exceeds.
int LargeStep(const std::vector<std::int16_t>& samples) {
  std::vector<int> steps;
  for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  return steps[steps.size() * 999 / 1000];
}

TEST(LoopSeam, EveryLoopedSoundRunsOnFromItsEndIntoItsStart) {
  const std::vector<std::string> files = LoopedFiles();
  ASSERT_GE(files.size(), 10u) << "the bank lists its ambiences, loops and music";
  for (const std::string& file : files) {
    Platform::DecodedAudio audio;
    std::string error;
    ASSERT_EQ(Platform::DecodeAudioFile(SourceDir() + "/Resources/Sounds/" + file, true, audio, error),
              Platform::AudioFileStatus::Ok)
        << error;
    ASSERT_GT(audio.samples.size(), 1000u) << file;
    const int seam = std::abs(audio.samples.front() - audio.samples.back());
    EXPECT_LE(seam, LargeStep(audio.samples) * 3 / 2) << file << " clicks where it loops";
  }
}

}  // namespace
}  // namespace Tenvik::Testing

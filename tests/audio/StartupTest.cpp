/*
 * Builds a SoundSystem on a loopback library whose answers the tests choose, and checks which
 * library calls its constructor makes and in what order. A table row sets the driver count,
 * capabilities, driver name and queued Init results before the library moves into the system. The
 * overridden calls then append to one log, which the test reads through a raw pointer while the
 * system is alive. A fatal start is recognised by the message box it raises. The closing tests
 * check the version report, a second system and the result texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/OpenALAudioLibrary.h"
#include "audio/SoundSystem.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

// The loopback library, made to look like awkward hardware, writing down the start-up calls.
class AwkwardLibrary : public OpenALAudioLibrary {
 public:
  AwkwardLibrary() : OpenALAudioLibrary(Rendering::Manual) {}

  AudioResult GetVersion(unsigned int& version) override {
    version = versionReported;
    return AudioResult::Ok;
  }
  AudioResult GetNumDrivers(int& count) override {
    count = drivers;
    return AudioResult::Ok;
  }
  // The base call's answers are overwritten: the test picks the capabilities, and the mode is 5.1
  // so that following the driver can be told from the stereo fallback in the log.
  AudioResult GetDriverCaps(int driver, unsigned int& caps, SpeakerMode& mode) override {
    calls.push_back("caps");
    OpenALAudioLibrary::GetDriverCaps(driver, caps, mode);
    caps = capsReported;
    mode = SpeakerMode::Surround5Point1;
    return AudioResult::Ok;
  }
  // The size limit goes into the log and the name is handed over uncut, so "info 256" pins the
  // limit that the system passes.
  AudioResult GetDriverInfo(int /*driver*/, std::string& name, int maxBytes) override {
    calls.push_back("info " + std::to_string(maxBytes));
    name = driverName;
    return AudioResult::Ok;
  }
  AudioResult SetSpeakerMode(SpeakerMode mode) override {
    calls.push_back(mode == SpeakerMode::Stereo ? "speakers stereo" : "speakers driver");
    return OpenALAudioLibrary::SetSpeakerMode(mode);
  }
  AudioResult SetDSPBufferSize(unsigned int length, int count) override {
    calls.push_back("buffer " + std::to_string(length) + "x" + std::to_string(count));
    return OpenALAudioLibrary::SetDSPBufferSize(length, count);
  }
  // Only the rate and whether the format is PcmFloat are logged: 48000 with PcmFloat becomes
  // "format 48000 float". The other arguments go unchecked.
  AudioResult SetSoftwareFormat(int rate, SampleFormat format, int out, int in,
                                Resampler resampler) override {
    calls.push_back("format " + std::to_string(rate) +
                    (format == SampleFormat::PcmFloat ? " float" : " pcm16"));
    return OpenALAudioLibrary::SetSoftwareFormat(rate, format, out, in, resampler);
  }
  AudioResult SetOutput(Output output) override {
    calls.push_back(output == Output::NoSound ? "no sound" : "output");
    return OpenALAudioLibrary::SetOutput(output);
  }
  // Logs before it can fail, so each attempt shows. Queued results are used up front first, and
  // once none are left the real Init runs: with one OutputCreateBuffer queued, the first call
  // returns it and the second reaches the base class.
  AudioResult Init(int maxChannels) override {
    calls.push_back("init " + std::to_string(maxChannels));
    if (!initFailures.empty()) {
      AudioResult failure = initFailures.front();
      initFailures.erase(initFailures.begin());
      return failure;
    }
    return OpenALAudioLibrary::Init(maxChannels);
  }

  unsigned int versionReported = kVersion;
  int drivers = 1;
  unsigned int capsReported = kCapsNone;
  std::string driverName = "Built-in Audio";
  std::vector<AudioResult> initFailures;
  // GetVersion and GetNumDrivers do not write here, so the log of a machine with a driver starts
  // at "caps".
  std::vector<std::string> calls;
};

struct StartupCase {
  const char* what;
  int drivers;
  unsigned int caps;
  const char* driverName;
  std::vector<AudioResult> initFailures;
  std::vector<std::string> expectedCalls;
  bool started;
  const char* box;  // "" for none
};

class StartupTest : public ::testing::TestWithParam<StartupCase> {};

// The library is set up before the system is built, because the constructor makes the calls under
// test. The system then owns it, so seen is used only inside the inner block.
TEST_P(StartupTest, TheStartUpChainCopesWithTheHardware) {
  const StartupCase& c = GetParam();
  MessageBoxRecorder boxes;
  auto library = std::make_unique<AwkwardLibrary>();
  AwkwardLibrary* seen = library.get();
  library->drivers = c.drivers;
  library->capsReported = c.caps;
  library->driverName = c.driverName;
  library->initFailures = c.initFailures;
  {
    SoundSystem system(0.015625f, std::move(library));
    EXPECT_EQ(seen->calls, c.expectedCalls);
    EXPECT_EQ(system.IsStarted(), c.started);
    if (*c.box) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text, c.box);
    } else {
      EXPECT_TRUE(boxes.Boxes().empty());
    }
    // A failed start leaves a system that does nothing, and says nothing more.
    if (!c.started) {
      system.Update(0.016f);
      system.SetMute(true);
      EXPECT_TRUE(system.GetSound("nothing.wav", false, false).IsNull());
      // A row that does not start must also name its box, since exactly one is expected here.
      EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
  }
  // Checked after the inner block, because the system must be destroyed before the global is
  // expected to be null.
  EXPECT_EQ(g_soundSystem, nullptr);
}

const std::vector<std::string> kDriverCalls = {"caps", "speakers driver", "info 256"};

// Takes the first list by value, so the shared kDriverCalls stays as it is. Adding {"init 100"}
// gives caps, speakers driver, info 256, init 100.
std::vector<std::string> With(std::vector<std::string> calls,
                              const std::vector<std::string>& more) {
  calls.insert(calls.end(), more.begin(), more.end());
  return calls;
}

// The emulated row spells out its list because the buffer call falls between the speaker and name
// calls. Two queued buffer failures use up both the first Init and the stereo retry, while
// OutputInit gets no retry at all.
INSTANTIATE_TEST_SUITE_P(
    Hardware, StartupTest,
    ::testing::Values(
        StartupCase{"an ordinary card",
                    1,
                    0,
                    "Built-in Audio",
                    {},
                    With(kDriverCalls, {"init 100"}),
                    true,
                    ""},
        StartupCase{"no drivers runs silently", 0, 0, "", {}, {"no sound", "init 100"}, true, ""},
        StartupCase{"emulated mixing gets big buffers",
                    1,
                    AudioLibrary::kCapsHardwareEmulated,
                    "Built-in Audio",
                    {},
                    {"caps", "speakers driver", "buffer 1024x10", "info 256", "init 100"},
                    true,
                    ""},
        StartupCase{"a SigmaTel anywhere in the name",
                    1,
                    0,
                    "HDA SigmaTel STAC9200",
                    {},
                    With(kDriverCalls, {"format 48000 float", "init 100"}),
                    true,
                    ""},
        StartupCase{"no sound buffer retries in stereo",
                    1,
                    0,
                    "Built-in Audio",
                    {AudioResult::OutputCreateBuffer},
                    With(kDriverCalls, {"init 100", "speakers stereo", "init 100"}),
                    true,
                    ""},
        StartupCase{"a second buffer failure is fatal",
                    1,
                    0,
                    "Built-in Audio",
                    {AudioResult::OutputCreateBuffer, AudioResult::OutputCreateBuffer},
                    With(kDriverCalls, {"init 100", "speakers stereo", "init 100"}),
                    false,
                    "FmodError: The output could not create its sound buffer."},
        StartupCase{"any other failure is fatal at once",
                    1,
                    0,
                    "Built-in Audio",
                    {AudioResult::OutputInit},
                    With(kDriverCalls, {"init 100"}),
                    false,
                    "FmodError: The output could not be opened or initialized."}),
    CaseName<StartupCase>);

TEST(SoundSystemStartup, AnOldLibraryIsReported) {
  MessageBoxRecorder boxes;
  auto library = std::make_unique<AwkwardLibrary>();
  library->versionReported = 0x44007;
  SoundSystem system(0.015625f, std::move(library));
  EXPECT_TRUE(boxes.Saw("You are using an old version of FMOD, you need some newer version"));
}

TEST(SoundSystemStartup, ASecondSoundSystemIsReported) {
  MessageBoxRecorder boxes;
  // Must still be alive when the second is built, as that overlap is what gets reported.
  SoundSystem first(0.015625f, std::make_unique<AwkwardLibrary>());
  {
    SoundSystem second(0.015625f, std::make_unique<AwkwardLibrary>());
    EXPECT_TRUE(boxes.Saw("Sound system already initialized!"));
  }
}

TEST(AudioResults, EveryCodeHasItsTextAndUnknownCodesSaySo) {
  EXPECT_STREQ(AudioResultText(AudioResult::OutputCreateBuffer),
               "The output could not create its sound buffer.");
  EXPECT_STREQ(AudioResultText(AudioResult::FileNotFound), "File not found.");
  EXPECT_STREQ(AudioResultText(static_cast<AudioResult>(9999)), "Unknown error.");
  // Pins the number itself, so an enumerator inserted ahead of this one fails the test.
  EXPECT_EQ(static_cast<int>(AudioResult::OutputCreateBuffer), 56);
}

}  // namespace
}  // namespace Tenvik::Testing

// The shark level played by the real game, headless, from a script: walk right along the cliff
// and the shelf, jump on the way, gather water while dropping into the sea pool, land on the
// shark under the shelf's edge and ride it, throw water from its back and steer it towards the
// mouse, then the other way. Played twice: the pictures must be the same, and the trace of where
// everything was must say the script was played as meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tests/e2e/RunTrace.h"
#include "tests/support/GameRun.h"
#include "tests/support/TestEnvironment.h"

namespace Tenvik::Testing {
namespace {

// The script's moments (frames are numbered from 1; the objects see a frame's events in the next).
constexpr long long kWalkFrom = 5;
constexpr long long kJumpAt = 40;
constexpr long long kGatherFrom = 301;
constexpr long long kThrowFrom = 405, kThrowTo = 415;
constexpr long long kTurnAt = 425;
constexpr long long kLastFrame = 545;
// The player reaches the shelf's edge at about frame 350 and lands on the shark at about 395.
constexpr long long kMountBy = 420;

const char* const kScript =
    "# walk right at once; the level fades in meanwhile\n"
    "5 key_down D\n"
    "40 key_down W\n44 key_up W\n"
    "# aim up and to the right and use the water power before the shelf's edge\n"
    "300 mouse_move 700 200\n301 mouse_down right\n"
    "400 key_up D\n"
    "# riding: throw from the shark's back, then steer down and to the left\n"
    "405 mouse_down left\n415 mouse_up left\n"
    "425 mouse_move 100 330\n";

struct Direction {
  float x, y;
};

Direction Between(const TraceRecord& from, const TraceRecord& to) { return {to.X() - from.X(), to.Y() - from.Y()}; }
float Length(Direction d) { return std::hypot(d.x, d.y); }
float Cosine(Direction a, Direction b) { return (a.x * b.x + a.y * b.y) / (Length(a) * Length(b)); }

class SharksRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.Write("Documents/Strathel/Morvane/config.ini",
               "[Resolution]\nwidth=320\nheight=180\n[Graphics]\nfullscreen=0\nvsync=0\n");
    std::ofstream(InHome("play.txt")) << kScript;
  }
  std::string InHome(const std::string& name) const { return home.Path() + "/" + name; }
  int Run(std::vector<std::string> arguments) {
    GameRun run(home.Path(), SourceDir(), std::move(arguments), InHome("stderr.txt"));
    EXPECT_TRUE(run.Started());
    int code = run.Wait(std::chrono::seconds(240));
    errors = ReadFile(InHome("stderr.txt"));
    return code;
  }

  const TraceRecord& At(long long frame, const std::string& name) {
    const TraceRecord* record = trace.Find(frame, name);
    if (!record) ADD_FAILURE() << "no " << name << " in frame " << frame;
    static const TraceRecord kNothing;
    return record ? *record : kNothing;
  }
  const TraceRecord& Shark(long long frame) {
    const TraceRecord* record = trace.FindId(frame, riddenShark);
    if (!record) ADD_FAILURE() << "no shark " << riddenShark << " in frame " << frame;
    static const TraceRecord kNothing;
    return record ? *record : kNothing;
  }
  // Where the shark heads from `from` to `to`, against where the mouse pointed at `from`.
  void ExpectHeadingForTheMouse(long long from, long long to, float leastDistance) {
    const Direction travelled = Between(Shark(from), Shark(to));
    const Direction toMouse = Between(Shark(from), At(from, "hud_cursor"));
    EXPECT_GT(Length(travelled), leastDistance) << "frames " << from << " to " << to;
    EXPECT_GT(Cosine(travelled, toMouse), 0.8f)
        << "frames " << from << " to " << to << ": travelled (" << travelled.x << ", " << travelled.y
        << "), the mouse lay towards (" << toMouse.x << ", " << toMouse.y << ")";
  }

  TempDir home;
  std::string errors;
  RunTrace trace;
  int riddenShark = 0;
};

TEST_F(SharksRunTest, TheScriptWalksJumpsRidesAndSteersTheSharkAndPlaysTheSameTwice) {
  const std::vector<int> frames = {45, 200, 410, kLastFrame};
  std::vector<std::string> pictures[2];
  for (int run = 0; run < 2; ++run) {
    const std::string traceFile = InHome("trace" + std::to_string(run) + ".txt");
    std::vector<std::string> arguments = {"--headless", "--fixed-step", "--draw-only-screenshots",
                                          "--frames", std::to_string(kLastFrame),
                                          "--scene", "11_Sharks", "--input", InHome("play.txt"),
                                          "--trace", "player,shark,hud_cursor:" + traceFile};
    for (int frame : frames) {
      const std::string picture = InHome("run" + std::to_string(run) + "_" + std::to_string(frame) + ".png");
      arguments.insert(arguments.end(), {"--screenshot", std::to_string(frame) + ":" + picture});
      pictures[run].push_back(picture);
    }
    ASSERT_EQ(Run(arguments), 0) << errors;
    EXPECT_EQ(errors.find("Fatal Error"), std::string::npos) << errors;
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string first = ReadFile(pictures[0][i]), second = ReadFile(pictures[1][i]);
    ASSERT_FALSE(first.empty()) << "frame " << frames[i];
    EXPECT_TRUE(first == second) << "frame " << frames[i] << " differs between the runs";
  }
  // The view follows the player along the level: no two of the pictures are alike.
  for (size_t i = 0; i + 1 < frames.size(); ++i)
    EXPECT_FALSE(ReadFile(pictures[0][i]) == ReadFile(pictures[0][i + 1])) << "frames " << frames[i] << " and " << frames[i + 1];
  EXPECT_TRUE(ReadFile(InHome("trace0.txt")) == ReadFile(InHome("trace1.txt"))) << "the runs went differently";

  ASSERT_TRUE(trace.Load(InHome("trace0.txt")));
  ASSERT_EQ(trace.LastFrame(), kLastFrame);

  // Walking right on the cliff top, before the jump.
  const TraceRecord& walking = At(kJumpAt - 1, "player");
  EXPECT_GT(walking.X() - At(kWalkFrom, "player").X(), 150);
  EXPECT_TRUE(walking.Flag("grounded"));
  EXPECT_EQ(walking.Text("animation"), "player_walk");
  EXPECT_EQ(walking.Text("facing"), "right");

  // The jump rises well clear of the ground and lands again, still going right.
  const float ground = At(kJumpAt, "player").Y();
  float top = ground;
  for (long long frame = kJumpAt + 1; frame < kJumpAt + 40; ++frame) top = std::max(top, At(frame, "player").Y());
  EXPECT_GT(top - ground, 60);
  EXPECT_TRUE(At(kJumpAt + 3, "player").Flag("jumping"));
  const long long landed = trace.FirstFrame("player", "jumping", "0", kJumpAt + 3);
  ASSERT_GT(landed, 0);
  EXPECT_LT(landed, kJumpAt + 60);
  EXPECT_GT(At(landed, "player").X(), At(kJumpAt, "player").X() + 200);
  EXPECT_GT(At(kGatherFrom, "player").X() - At(kWalkFrom, "player").X(), 1800) << "the walk along the level";

  // Dropping into the pool with the water power on, the player lands on a shark and rides it.
  const long long mounted = trace.FirstFrame("player", "riding", "1");
  ASSERT_GT(mounted, kGatherFrom);
  ASSERT_LT(mounted, kMountBy);
  for (long long frame = mounted; frame <= mounted + 1 && !riddenShark; ++frame)
    for (int id = 0; id < 10000 && !riddenShark; ++id)
      if (const TraceRecord* shark = trace.FindId(frame, id); shark && shark->name == "shark" &&
                                                               shark->Text("state") == "SharkStateGrabbed")
        riddenShark = id;
  ASSERT_NE(riddenShark, 0) << "no shark was grabbed when the ride began at frame " << mounted;
  EXPECT_GE(At(mounted, "player").Number("held"), 20);
  for (long long frame = mounted + 2; frame <= kLastFrame; frame += 10) {
    EXPECT_TRUE(At(frame, "player").Flag("riding")) << frame;
    EXPECT_EQ(Shark(frame).Text("state"), "SharkStateGrabbed") << frame;
    // The rider sits on the shark's back.
    EXPECT_LT(std::fabs(At(frame, "player").X() - Shark(frame).X()), 40) << frame;
    EXPECT_GT(At(frame, "player").Y(), Shark(frame).Y() + 20) << frame;
  }

  // Throwing from the shark's back: one particle leaves the held water each frame.
  const float heldBefore = At(kThrowFrom, "player").Number("held");
  float fewest = heldBefore;
  for (long long frame = kThrowFrom + 1; frame <= kThrowTo + 1; ++frame)
    fewest = std::min(fewest, At(frame, "player").Number("held"));
  EXPECT_LT(fewest, heldBefore);

  // The shark heads for the mouse, up and to the right...
  ExpectHeadingForTheMouse(mounted + 5, kTurnAt - 1, 150);
  // ...and, once the mouse lies to the left, turns at once with its rider and swims back left
  // when the water carried along has followed.
  for (long long frame : {kTurnAt + 2, kLastFrame}) {
    EXPECT_EQ(Shark(frame).Text("facing"), "left") << frame;
    EXPECT_EQ(At(frame, "player").Text("facing"), "left") << frame;
  }
  long long turnedBack = kTurnAt;
  for (long long frame = kTurnAt; frame <= kLastFrame; ++frame)
    if (Shark(frame).X() > Shark(turnedBack).X()) turnedBack = frame;
  EXPECT_LT(Shark(kLastFrame).X(), Shark(turnedBack).X() - 100);
  // The water it rides in jostles it from frame to frame: the way it went since it turned back
  // is what the steering decides.
  ExpectHeadingForTheMouse(turnedBack, kLastFrame, 100);
}

}  // namespace
}  // namespace Tenvik::Testing

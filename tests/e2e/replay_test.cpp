// Record and replay: the playthrough's launches recorded with --record and
// the recordings played again with the same seed on a fresh folder give the
// same store after every launch and the same pictures, byte for byte. With
// the test clock every stored key matches; on the system clock the two keys
// that hold wall-clock times, LastFreeBonus and TIMER_KEY (the wheel's free
// turn), are left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/session.h"

namespace zen::test::e2e {
namespace {

// Pictures taken in each launch, at these game times: the loading bar or
// the consent question, the machine, and the bonus game or the spins.
const std::vector<double> kPictures = {1.5, 6.0, 12.0, 18.0};

std::vector<Step> WithPictures(std::vector<Step> steps, const std::string& launch, const std::filesystem::path& dir) {
  for (double at : kPictures) {
    std::ostringstream name;
    name << launch << "-" << at << ".png";
    steps.push_back({at, "screenshot " + (dir / name.str()).string()});
  }
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
  return steps;
}

// The steps of a recorded session file.
std::vector<Step> ReadScript(const std::filesystem::path& file) {
  std::vector<Step> out;
  std::istringstream in(ReadFile(file));
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("at ", 0) != 0) continue;
    size_t sp = line.find(' ', 3);
    out.push_back({std::stod(line.substr(3, sp - 3)), line.substr(sp + 1)});
  }
  return out;
}

TEST(RecordAndReplay, TheRecordedSessionReplaysToTheSameStoreAndPictures) {
  TempDir dir;
  SessionPlanner planner(dir.path() / "trial");
  const std::filesystem::path recorded = dir.path() / "recorded", replayed = dir.path() / "replayed";
  const std::filesystem::path shotsA = dir.path() / "shots-recorded", shotsB = dir.path() / "shots-replayed";
  std::filesystem::create_directories(shotsA);
  std::filesystem::create_directories(shotsB);
  int pictures = 0;
  for (size_t i = 0; i < SessionPlanner::kReplayable; ++i) {
    const Launch l = planner.Plan(i, recorded);
    const std::filesystem::path rec = dir.path() / (l.name + ".rec.zs");
    Launch played = l;
    played.steps = WithPictures(l.steps, l.name, shotsA);
    Played a = Play(played, recorded, {"--record", rec.string()});
    ASSERT_EQ(a.exitCode, 0) << a.output;

    Launch replay = l;
    replay.steps = WithPictures(ReadScript(rec), l.name, shotsB);
    ASSERT_GT(replay.steps.size(), kPictures.size() + 3) << ReadFile(rec);
    Played b = Play(replay, replayed);
    ASSERT_EQ(b.exitCode, 0) << b.output;

    auto sa = Dump(recorded), sb = Dump(replayed);
    ASSERT_TRUE(sa && sb);
    EXPECT_EQ(*sa, *sb) << l.name;
    EXPECT_GT(sa->size(), 10u);
    EXPECT_EQ(Scenes(LogLines(a.log)), Scenes(LogLines(b.log))) << l.name;
    for (double at : kPictures) {
      std::ostringstream name;
      name << l.name << "-" << at << ".png";
      const std::string pa = ReadFile(shotsA / name.str()), pb = ReadFile(shotsB / name.str());
      ASSERT_FALSE(pa.empty()) << name.str() << "\n" << a.output << a.log;
      EXPECT_TRUE(pa == pb) << name.str() << " differs";
      ++pictures;
    }
  }
  EXPECT_EQ(pictures, static_cast<int>(SessionPlanner::kReplayable * kPictures.size()));
}

TEST(RecordAndReplay, OnTheSystemClockOnlyTheStoredTimeDiffers) {
  TempDir dir;
  SessionPlanner planner(dir.path() / "trial");
  Launch first = planner.Plan(0, dir.path() / "unused");
  const std::filesystem::path rec = dir.path() / "first.rec.zs";
  const std::filesystem::path a = dir.path() / "a", b = dir.path() / "b";
  // An empty ZEN_TEST_CLOCK is no test clock: the system's.
  Played pa = Play(first, a, {"--record", rec.string()}, {"ZEN_TEST_CLOCK="});
  ASSERT_EQ(pa.exitCode, 0) << pa.output;
  Launch replay = first;
  replay.steps = ReadScript(rec);
  Played pb = Play(replay, b, {}, {"ZEN_TEST_CLOCK="});
  ASSERT_EQ(pb.exitCode, 0) << pb.output;
  Store sa = Dump(a).value(), sb = Dump(b).value();
  // The wall-clock keys: when the collect bonus was last taken, and when
  // the wheel's free turn was (a wheel visit on the way sets it).
  ASSERT_TRUE(sa.count("LastFreeBonus") && sb.count("LastFreeBonus"));
  for (const char* k : {"LastFreeBonus", "TIMER_KEY"}) {
    EXPECT_EQ(sa.count(k), sb.count(k)) << k;
    sa.erase(k);
    sb.erase(k);
  }
  EXPECT_EQ(sa, sb);
  EXPECT_EQ(sa["result_gdpr"], "int 1");
}

}  // namespace
}  // namespace zen::test::e2e

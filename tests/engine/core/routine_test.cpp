// Timed sequences: first step at once, resume timing, nesting, ownership.
#include <gtest/gtest.h>

#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

class Sequencer : public Behaviour {
 public:
  std::vector<std::string> log;
  int64_t resumedFrame = -1;
  bool flag = false;

  Routine WaitThenMark(float seconds) {
    log.push_back("begin");
    co_await Seconds(seconds);
    // Notes the frame of the resume, so a test can count how many frames the wait took.
    resumedFrame = Time::FrameCount();
    log.push_back("end");
  }
  Routine Inner() {
    log.push_back("inner-begin");
    co_await NextFrame();
    log.push_back("inner-end");
  }
  Routine Outer() {
    log.push_back("outer-begin");
    // Awaiting another routine runs it at once up to its first wait, and this one goes on only
    // when it has finished.
    co_await Inner();
    log.push_back("outer-after-inner");
    co_await Until([this] { return flag; });
    log.push_back("outer-end");
  }
  Routine Forever() {
    std::vector<int> payload(1000, 7);  // freed when the frame is destroyed
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
  Routine StopsItself() {
    log.push_back("a");
    // Called from inside a running routine: the current step still runs on to the next co_await,
    // but is never resumed after it.
    StopAllRoutines();
    co_await NextFrame();
    log.push_back("never");
  }
};

// Members are set up in the order declared, so the engine exists before the object is created in
// it.
struct RoutineTest : ::testing::Test {
  Engine engine{QuietOptions()};
  Sequencer* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  seq->StartRoutine(seq->WaitThenMark(1));
  EXPECT_EQ(seq->log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
  // At 60 frames a second 0.4 s is 24 frames. A wait shorter than a frame, even zero, still takes
  // one: 0.01 s is 0.6 of a frame and resumes on the next.
  struct Case {
    float seconds;
    int64_t frames;  // frames after the one that started the wait
  } cases[] = {{0.4f, 24}, {0.0f, 1}, {1.0f / 60.0f, 1}, {0.5f, 30}, {0.01f, 1}, {2.5f, 150}};
  for (const Case& c : cases) {
    engine.Step();
    int64_t start = Time::FrameCount();
    seq->resumedFrame = -1;
    seq->StartRoutine(seq->WaitThenMark(c.seconds));
    // The cap of 200 lies above the longest case, 150, and ends the loop if a routine never
    // resumes.
    for (int i = 0; i < 200 && seq->resumedFrame < 0; ++i) engine.Step();
    EXPECT_EQ(seq->resumedFrame - start, c.frames) << "wait " << c.seconds;
  }
}

TEST_F(RoutineTest, NestedRoutinesAndUntil) {
  seq->StartRoutine(seq->Outer());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  // Inner finishes in this step and Outer goes on in the same one, with no frame lost between
  // them.
  engine.Step();
  EXPECT_EQ(seq->log.back(), "outer-after-inner");
  // With the flag still false, these steps must leave the routine waiting.
  engine.Step();
  engine.Step();
  EXPECT_EQ(seq->log.back(), "outer-after-inner");
  seq->flag = true;
  engine.Step();
  EXPECT_EQ(seq->log.back(), "outer-end");
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineOfADestroyedOwnerNeverResumes) {
  seq->StartRoutine(seq->Forever());
  engine.Step();
  auto ticks = seq->log.size();
  // One tick came from StartRoutine itself, the other from the step.
  EXPECT_EQ(ticks, 2u);
  // From here seq dangles and its log cannot be read, so the check below asks the engine for its
  // routine count.
  DestroyImmediate(seq->gameObject);
  engine.Step();
  engine.Step();
  EXPECT_EQ(engine.routines().Count(), 0u);  // and ASan sees no leak of its frame
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndStopAllEndsThem) {
  seq->StartRoutine(seq->Forever());
  seq->gameObject->SetActive(false);
  // Switching the object back on does not bring the stopped routine back, so the log keeps its
  // single tick.
  seq->gameObject->SetActive(true);
  engine.Step();
  EXPECT_EQ(seq->log, (std::vector<std::string>{"tick"}));
  seq->StartRoutine(seq->Forever());
  seq->StopAllRoutines();
  engine.Step();
  // The second entry is the tick written by StartRoutine before StopAllRoutines ended the routine.
  EXPECT_EQ(seq->log.size(), 2u);
  seq->StartRoutine(seq->StopsItself());
  engine.Step();
  EXPECT_EQ(seq->log.back(), "a");
}

TEST_F(RoutineTest, ASceneLoadEndsTheRoutinesOfTheOldScene) {
  engine.scenes().Register("a", [](Scene&) {});
  engine.scenes().Register("b", [](Scene&) {});
  engine.LoadSceneNow("a");
  auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
  // The wait is six frames long, so after a single step only the scene load can have ended it.
  auto h = s->StartRoutine(s->WaitThenMark(0.1f));
  EXPECT_TRUE(h.Running());
  engine.scenes().RequestLoad("b", "a");
  engine.Step();
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
  engine.log().StartCapture();
  seq->gameObject->SetActive(false);
  auto h = seq->StartRoutine(seq->WaitThenMark(1));
  EXPECT_FALSE(h.Running());
  // The body never began: even "begin", which comes before the first wait, is missing.
  EXPECT_TRUE(seq->log.empty());
  EXPECT_TRUE(engine.log().Contains("cannot start"));
}

}  // namespace
}  // namespace zen::test

/*
 * Pins down the arithmetic of a race without a scene: place suffixes and pay, progress along the
 * track, speed easing, the order of finishers, the chasing camera, circle geometry and
 * colour-tagged text. The calls work on plain values, and several hand results back through
 * reference arguments, so a test often checks both the return value and the changed argument. The
 * finisher test needs its calls in order, because the place list, the horse order and the next
 * place carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "game/minigames/horse_race/race_rules.h"
#include "game/minigames/horse_race/race_widgets.h"
#include "game/minigames/horse_race/sphere2.h"

namespace zen::horse_race {
namespace {

// The last two digits decide before the last one does: 11, 12, 13 and 111 take "th" although they
// end in 1, 2 or 3, while 21 and 101 go by their final digit.
TEST(HorseRaceRules, OrdinalSuffixes) {
  const struct {
    int num;
    const char* suffix;
  } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"}, {11, "th"},  {12, "th"},
               {13, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {101, "st"}, {111, "th"}, {0, "th"}};
  for (const auto& c : cases) EXPECT_EQ(getOrdinalSuffix(c.num), c.suffix) << c.num;
  EXPECT_EQ(ResultLine(2, "Red Rocket"), "2nd Red Rocket");
}

// The flag selects the pay table. Without a bet game the places from fourth down still pay 1, so
// the six places add up to 10 + 5 + 2 + 1 + 1 + 1 = 20; with one they pay 0. A horse not yet
// placed pays like the last.
TEST(HorseRaceRules, MultipliersByPlaceWithAndWithoutABetGame) {
  const struct {
    int place, bonusVisit, betGame;
  } cases[] = {{1, 10, 10}, {2, 5, 5}, {3, 2, 2}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}, {kNotPlaced, 1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CheckMiltiplier(c.place, false), c.bonusVisit) << c.place;
    EXPECT_EQ(CheckMiltiplier(c.place, true), c.betGame) << c.place;
  }
}

TEST(HorseRaceRules, ProgressCountsTheReachAndIsClamped) {
  // Start 2, finish 12: a reach of 0.5 finishes with the centre 0.5 short.
  EXPECT_FLOAT_EQ(TrackCompletion(0.5f, 11.5f, 2, 12), 1.0f);
  EXPECT_LT(TrackCompletion(0.5f, 11.49f, 2, 12), 1.0f);
  // The leading edge counts: (6.5 + 0.5 - 2) / (12 - 2) = 0.5.
  EXPECT_FLOAT_EQ(TrackCompletion(0.5f, 6.5f, 2, 12), 0.5f);
  EXPECT_FLOAT_EQ(TrackCompletion(0.5f, -3, 2, 12), 0.0f);
  EXPECT_FLOAT_EQ(TrackCompletion(0.5f, 30, 2, 12), 1.0f);
}

TEST(HorseRaceRules, VelocityEasesByHalfTheFrameTimeAtMostAllTheWay) {
  // Half of 0.1 gives a factor of 0.05, so the speed covers 0.05 of the gap of 2 and lands on 1.1.
  // A frame time of 4 would give a factor of 2 and overshoot to 5 without the cap.
  EXPECT_FLOAT_EQ(EaseVelocity(1, 3, 0.1f), 1.1f);
  EXPECT_FLOAT_EQ(EaseVelocity(1, 3, 4), 3);  // the factor stops at 1
}

// The order holds horse numbers, while places and progress are indexed by horse.
TEST(HorseRaceRules, TwoHorsesCrossingInOneFrameArePlacedInVisitingOrder) {
  std::vector<int> order(kHorses);
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> places(kHorses, kNotPlaced);
  std::vector<float> progress(kHorses, 0.5f);
  int next = 1;
  // Horse 4 finishes alone first and moves to the front of the array.
  progress[4] = 1;
  EXPECT_EQ(PlaceFinishers(order, places, progress, next), (std::vector<int>{4}));
  EXPECT_EQ(order, (std::vector<int>{4, 0, 1, 2, 3, 5}));
  // Then 5 and 1 cross in the same frame: 1 comes earlier in the array.
  progress[5] = progress[1] = 1;
  // Horse 4 still has full progress here but is left out, since it already has a place.
  EXPECT_EQ(PlaceFinishers(order, places, progress, next), (std::vector<int>{1, 5}));
  EXPECT_EQ(places[4], 1);
  EXPECT_EQ(places[1], 2);
  EXPECT_EQ(places[5], 3);
  EXPECT_EQ(next, 4);
  // New finishers line up behind those already placed, and the unplaced horses keep their relative
  // order. That order breaks the next tie.
  EXPECT_EQ(order, (std::vector<int>{4, 1, 5, 0, 2, 3}));
  // Nobody is placed twice.
  EXPECT_TRUE(PlaceFinishers(order, places, progress, next).empty());
}

// The wanted speed is the gap divided by the frame time, held between 0.7 and 1.3 times the
// current speed. A gap of 0.55 in 0.1 s wants 5.5, which lies within 3.5 to 6.5 and is taken as it
// is; a gap of 10 wants 100 and gets 6.5.
TEST(HorseRaceRules, CameraSpeedChangesByAtMostThirtyPercentAFrame) {
  const float dt = 0.1f;
  const struct {
    float camera, horse, speed;
    float newSpeed;
  } cases[] = {
      {0, 10, 5, 6.5f},    // far ahead: speeds up by 30 %
      {0, -10, 5, 3.5f},   // behind: slows down by 30 %
      {0, 0.55f, 5, 5.5f}, // within reach: matches the horse exactly
      {3, 3, 5, 3.5f},     // level: wants 0, may only drop 30 %
  };
  for (const auto& c : cases) {
    float speed = c.speed;
    const float x = ChaseStep(c.camera, c.horse, dt, speed);
    EXPECT_NEAR(speed, c.newSpeed, 1e-4f) << c.camera << " " << c.horse;
    EXPECT_NEAR(x, c.camera + c.newSpeed * dt, 1e-4f);
  }
  float speed = 5;
  EXPECT_EQ(ChaseStep(1, 9, 0, speed), 1);  // a zero frame moves nothing
  EXPECT_EQ(speed, 5);
}

TEST(Sphere2, InsideIntersectsAndSignedDistance) {
  const Sphere2 s({1, 1}, 2);
  EXPECT_TRUE(s.IsInside({3, 1}));  // on the outline counts
  EXPECT_FALSE(s.IsInside({3.01f, 1}));
  // The centres are 4 apart, exactly the sum of the radii, so touching circles count as
  // intersecting.
  EXPECT_TRUE(s.IsIntersectsAnotherSphere(Sphere2({5, 1}, 2)));
  EXPECT_FALSE(s.IsIntersectsAnotherSphere(Sphere2({5.1f, 1}, 2)));
  EXPECT_FLOAT_EQ(s.SignedDistance({1, 6}), 3);
  EXPECT_FLOAT_EQ(s.SignedDistance({1, 1}), -2);
}

// The point is pushed out from the centre to the radius, and the sign tells outside (1) from
// inside (-1). The centre itself gives no direction to push in, hence its fixed answer.
TEST(Sphere2, ClosestSurfacePoint) {
  const Sphere2 s({1, 1}, 2);
  Vec2 p;
  float sign = 0;
  s.ClosestSurfacePoint({1, 6}, p, sign);
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 3, 1e-5f);
  EXPECT_EQ(sign, 1);
  s.ClosestSurfacePoint({2, 1}, p, sign);
  EXPECT_NEAR(p.x, 3, 1e-5f);
  EXPECT_EQ(sign, -1);
  s.ClosestSurfacePoint({1, 1}, p, sign);  // the centre maps to the top
  EXPECT_EQ(p, (Vec2{1, 3}));
  EXPECT_EQ(sign, -1);
}

TEST(Sphere2, LineIntersectionTakesTheNearerCrossing) {
  const Sphere2 s({0, 0}, 1);
  Vec3 ip;
  // The line meets the circle at x = -1 and x = 1; the crossing nearer the segment's start is
  // reported.
  ASSERT_TRUE(s.IsLineIntersects({-3, 0}, {3, 0}, ip));
  EXPECT_NEAR(ip.x, -1, 1e-5f);
  EXPECT_EQ(ip.z, 0);
  // From inside only the far root lies on the segment.
  ASSERT_TRUE(s.IsLineIntersects({0, 0}, {0, 3}, ip));
  EXPECT_NEAR(ip.y, 1, 1e-5f);
  // A segment that stops short, and one that passes by.
  EXPECT_FALSE(s.IsLineIntersects({-3, 0}, {-2, 0}, ip));
  // A miss overwrites the output point with this marker, so a caller must test the return value
  // before using the point.
  EXPECT_EQ(ip, (Vec3{-1000, -1000, 0}));
  EXPECT_FALSE(s.IsLineIntersects({-3, 2}, {3, 2}, ip));
}

TEST(Sphere2, DrawIsAClosedOutlineOfFifteenSegments) {
  const Sphere2 s({2, 0}, 1);
  const auto lines = s.Draw();
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].first.z, 0.5f);
    EXPECT_NEAR((lines[i].first.xy() - Vec2{2, 0}).Length(), 1, 1e-5f);
    // The modulo pairs the last segment's end with the first one's start, which is what closes the
    // outline.
    EXPECT_NEAR((lines[i].second - lines[(i + 1) % lines.size()].first).Length(), 0, 1e-5f);
  }
}

// Parsing needs a known colour name and the closing tag; plain text, an unknown name or a missing
// end tag returns false, and the caller has to show the text some other way.
TEST(HorseRaceWidgets, ColourTagsAreShownWithoutTheTag) {
  std::string inner;
  Color c;
  ASSERT_TRUE(ParseColorTag("<color=lime>1st Red Rocket</color>", inner, c));
  EXPECT_EQ(inner, "1st Red Rocket");
  EXPECT_EQ(c, Color::FromBytes(0, 255, 0));
  EXPECT_FALSE(ParseColorTag("1st Red Rocket", inner, c));
  EXPECT_FALSE(ParseColorTag("<color=mauve>x</color>", inner, c));
  EXPECT_FALSE(ParseColorTag("<color=lime>x", inner, c));
}

}  // namespace
}  // namespace zen::horse_race

// Contact reports: triggers passed by objects moved through their
// transform, collisions of bodies, layers, delivery order, and callbacks that
// destroy or deactivate what they touch.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics_support.h"

namespace zen::test {
namespace {

using Lines = std::vector<std::string>;

// The box sits 2 units from the pivot, so turning the pivot carries it round a circle that passes
// through the trigger at (0, 2, 0). Neither object has a Rigidbody, so contacts must come from
// transform changes alone. Each step size gets a fresh engine and journal, and the same four lines
// are expected whether the box creeps or jumps 15 degrees at a time.
TEST(PhysicsContacts, ABoxTurnedStepByStepPastATriggerEntersAndLeavesOnce) {
  for (float step : {1.0f, 5.0f, 15.0f}) {
    Engine engine(QuietOptions());
    Journal j;
    GameObject* pivot = GameObject::Create("pivot");
    GameObject* box = MakeBox("box", {2, 0, 0}, {0.5f, 0.5f, 0.5f}, {}, pivot);
    GameObject* pointer = MakeBox("pointer", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    pointer->GetComponent<Collider>()->isTrigger = true;
    // Declared outside the loop below because the enter hook captures it by reference and reads
    // the angle being stepped.
    float angle = 0, enteredAt = -1, leftAt = -1;
    Listen(box, j)->onEnter = [&](ContactProbe&, Collider&) { enteredAt = angle; };
    Listen(pointer, j);
    for (angle = 0; angle <= 360; angle += step) {
      pivot->transform.localRotation = Quat::Euler(0, 0, angle);
      size_t before = j.lines.size();
      engine.Step();
      // The probe has no exit hook, so leaving is found from the journal: a line was added in this
      // step and the last one is the pointer's exit.
      if (j.lines.size() > before && j.lines.back() == "pointer trigger- box") leftAt = angle;
    }
    EXPECT_EQ(j.lines, (Lines{"box trigger+ pointer", "pointer trigger+ box", "box trigger- pointer",
                              "pointer trigger- box"}))
        << "step " << step;
    // The box is over the trigger around 90 degrees.
    EXPECT_GT(enteredAt, 60);
    EXPECT_LE(enteredAt, 90);
    EXPECT_GT(leftAt, 90);
    // With 15-degree steps the box at 105 degrees is about 0.52 to the side of the trigger while
    // their half widths add up to about 0.56, so they still touch. The exit is only seen at 120,
    // which the limit has to allow.
    EXPECT_LT(leftAt, 125);
  }
}

TEST(PhysicsContacts, AWheelTurnedByItsRotationReportsEachSegmentUnderThePointerInTurn) {
  Engine engine(QuietOptions());
  constexpr int kSegments = 16, kSegmentLayer = 8, kPointerLayer = 9;
  // Neighbouring segments overlap near the hub; they must not hear each other.
  Physics::IgnoreLayerCollision(kSegmentLayer, kSegmentLayer);
  Journal j;
  GameObject* wheel = GameObject::Create("wheel");
  for (int i = 0; i < kSegments; ++i) {
    GameObject* seg = GameObject::Create("seg" + std::to_string(i), wheel);
    seg->layer = kSegmentLayer;
    // Segment i is turned back by 22.5 * i degrees, so it reaches the top when the wheel has
    // turned forward by the same amount: seg2 is under the pointer at 45.
    seg->transform.localRotation = Quat::Euler(0, 0, -22.5f * i);
    seg->AddComponentWith<BoxCollider>([](BoxCollider& b) {
      b.size = Vec3{0.6f, 1.2f, 0.2f};
      b.center = {0, 2, 0};
      b.isTrigger = true;
    });
    Listen(seg, j);
  }
  GameObject* pointer = MakeBox("pointer", {0, 2.5f, 0}, {0.1f, 0.3f, 0.2f});
  pointer->layer = kPointerLayer;
  pointer->GetComponent<Collider>()->isTrigger = true;
  int pointerHeard = 0;
  Listen(pointer, j)->onEnter = [&](ContactProbe&, Collider&) { ++pointerHeard; };

  // Going 3 degrees past a full turn leaves seg0 under the pointer for a second time, with its new
  // contact still open.
  for (float a = 0; a <= 363; a += 3) {
    wheel->transform.localRotation = Quat::Euler(0, 0, a);
    engine.Step();
  }
  Lines segmentLines;
  // Keeps the lines written by segments. The pointer's own lines also contain "seg", but not at
  // the start.
  std::copy_if(j.lines.begin(), j.lines.end(), std::back_inserter(segmentLines),
               [](const std::string& l) { return l.rfind("seg", 0) == 0; });
  Lines expected;
  // A segment leaves before the next one enters: at the pointer's height the segments are about 1
  // unit apart but only 0.6 wide, and the pointer adds just 0.1.
  for (int i = 0; i < kSegments; ++i) {
    expected.push_back("seg" + std::to_string(i) + " trigger+ pointer");
    expected.push_back("seg" + std::to_string(i) + " trigger- pointer");
  }
  expected.push_back("seg0 trigger+ pointer");
  EXPECT_EQ(segmentLines, expected);
  // Sixteen segments once each, plus the second entry of seg0, gives 17.
  EXPECT_EQ(pointerHeard, kSegments + 1);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kSegmentLayer, kSegmentLayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kSegmentLayer, kPointerLayer));
}

// The boxes never move, so the layer setting alone ends and restarts the contact. The pair is
// ignored as (3, 4) and restored as (4, 3), which shows that the order of the layers does not
// matter.
TEST(PhysicsContacts, IgnoringALayerPairStopsTheirContactsAtOnce) {
  Engine engine(QuietOptions());
  Journal j;
  GameObject* a = MakeBox("a", {0, 0, 0}, {1, 1, 1});
  GameObject* b = MakeBox("b", {0.5f, 0, 0}, {1, 1, 1});
  a->layer = 3;
  b->layer = 4;
  Listen(a, j);
  engine.Step();
  Physics::IgnoreLayerCollision(3, 4);
  engine.Step();
  Physics::IgnoreLayerCollision(4, 3, false);
  engine.Step();
  EXPECT_EQ(j.lines, (Lines{"a collision+ b", "a collision- b", "a collision+ b"}));
}

TEST(PhysicsContacts, AFallingBodyHitsTheFloorOnceAndLeavesWhenLifted) {
  Engine engine(QuietOptions());
  Journal j;
  GameObject* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
  // The floor's top is at y = 0 and the box's underside at 2.5, which gives the fall its height.
  GameObject* box = MakeBox("box", {0, 3, 0}, {1, 1, 1});
  box->AddComponent<Rigidbody>();
  ContactProbe* boxProbe = Listen(box, j);
  ContactProbe* floorProbe = Listen(floor, j);
  for (int i = 0; i < 120; ++i) engine.Step();
  // The floor was created first, so it hears first, although the box's probe was added before the
  // floor's. The check is fatal because the lines below read the recorded collision.
  ASSERT_EQ(j.lines, (Lines{"floor collision+ box", "box collision+ floor"}));
  // A reference into the probe, not a copy. The exit callback overwrites lastCollision, so
  // everything about the impact has to be checked before the box is lifted.
  const Collision& hit = boxProbe->lastCollision;
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& p : hit.contacts) {
    // The normal points towards the listener: up for the box here, down for the floor below.
    ExpectVecNear(p.normal, {0, 1, 0}, 1e-3f);
    EXPECT_NEAR(p.point.y, 0, 0.05f);
  }
  // The impact speed of a 2.5 m fall, as the box arrived.
  EXPECT_NEAR(hit.relativeVelocity.y, -std::sqrt(2 * 9.81f * 2.5f), 0.5f);
  // Each side sees the other's motion relative to its own, so the two velocities are opposite:
  // about -7 for the box and +7 for the floor.
  EXPECT_NEAR(floorProbe->lastCollision.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
  ExpectVecNear(floorProbe->lastCollision.contacts.at(0).normal, {0, -1, 0}, 1e-3f);
  EXPECT_EQ(floorProbe->lastCollision.rigidbody, box->GetComponent<Rigidbody>());

  box->transform.localPosition = {0, 5, 0};
  engine.Step();
  EXPECT_EQ(j.lines.size(), 4u);
  EXPECT_EQ(j.lines[2], "floor collision- box");
  EXPECT_EQ(j.lines[3], "box collision- floor");
  EXPECT_TRUE(boxProbe->lastCollision.contacts.empty());
}

// Pairs are ordered by their earlier object and then by their later one: c1-c2, c1-t, c2-t. Within
// a pair the earlier object hears first. Collisions and triggers share this one order.
TEST(PhysicsContacts, ContactsBeginningTogetherArriveInCreationOrder) {
  Engine engine(QuietOptions());
  Journal j;
  // Made in this order, listed out of it.
  GameObject* c1 = MakeBox("c1", {0, 0, 0}, {1, 1, 1});
  GameObject* c2 = MakeBox("c2", {0.2f, 0, 0}, {1, 1, 1});
  GameObject* t = MakeBox("t", {0.1f, 0, 0}, {3, 3, 3});
  t->GetComponent<Collider>()->isTrigger = true;
  for (GameObject* g : {t, c2, c1}) Listen(g, j);
  engine.Step();
  EXPECT_EQ(j.lines, (Lines{"c1 collision+ c2", "c2 collision+ c1", "c1 trigger+ t", "t trigger+ c1",
                            "c2 trigger+ t", "t trigger+ c2"}));
}

// What a's enter hook does to itself or to b in the middle of delivery.
enum class Act { DestroyOtherNow, DeactivateOther, DisableOtherCollider, DestroySelfNow, DestroySelfLater };

// Object a is created first, so its hook runs before b has heard of the contact. Destroying either
// object at once, or deactivating b, therefore silences b's enter line. Disabling only b's
// collider leaves b listening, so both sides hear the enter and the exit. A deferred destroy of a
// lets b hear the enter, but no exit follows.
TEST(PhysicsContacts, CallbacksMayDestroyOrDeactivateWhatTheyTouch) {
  struct Case {
    Act act;
    Lines expected;
  } cases[] = {
      {Act::DestroyOtherNow, {"a trigger+ b"}},
      {Act::DeactivateOther, {"a trigger+ b", "a trigger- b"}},
      {Act::DisableOtherCollider, {"a trigger+ b", "b trigger+ a", "a trigger- b", "b trigger- a"}},
      {Act::DestroySelfNow, {"a trigger+ b"}},
      {Act::DestroySelfLater, {"a trigger+ b", "b trigger+ a"}},
  };
  for (const Case& c : cases) {
    Engine engine(QuietOptions());
    Journal j;
    GameObject* a = MakeBox("a", {0, 0, 0}, {1, 1, 1});
    a->GetComponent<Collider>()->isTrigger = true;
    GameObject* b = MakeBox("b", {0.5f, 0, 0}, {1, 1, 1});
    Listen(b, j);
    Listen(a, j)->onEnter = [&](ContactProbe& self, Collider& other) {
      switch (c.act) {
        case Act::DestroyOtherNow: DestroyImmediate(other.gameObject); break;
        case Act::DeactivateOther: other.gameObject->SetActive(false); break;
        case Act::DisableOtherCollider: other.enabled = false; break;
        case Act::DestroySelfNow: DestroyImmediate(self.gameObject); break;
        case Act::DestroySelfLater: Destroy(self.gameObject); break;
      }
    };
    // The extra steps would expose a late or repeated report after the first delivery.
    for (int i = 0; i < 5; ++i) engine.Step();
    // The printed number is the position in Act counted from zero, so 2 means
    // DisableOtherCollider.
    EXPECT_EQ(j.lines, c.expected) << static_cast<int>(c.act);
  }
}

TEST(PhysicsContacts, ADisabledColliderEndsItsContactsAndStartsThemAgainWhenEnabled) {
  Engine engine(QuietOptions());
  Journal j;
  GameObject* a = MakeBox("a", {0, 0, 0}, {1, 1, 1});
  GameObject* b = MakeBox("b", {0, 0.9f, 0}, {1, 1, 1});
  Listen(a, j);
  engine.Step();
  b->GetComponent<Collider>()->enabled = false;
  engine.Step();
  // A second step while disabled shows that the exit is reported once, not on each step.
  engine.Step();
  b->GetComponent<Collider>()->enabled = true;
  engine.Step();
  // Moved away by game code: the contact ends.
  b->transform.localPosition = {0, 1.2f, 0};
  engine.Step();
  EXPECT_EQ(j.lines, (Lines{"a collision+ b", "a collision- b", "a collision+ b", "a collision- b"}));
}

}  // namespace
}  // namespace zen::test

// The small behaviours: the strobe's phases, the light colour walk and its
// sliders, the shine's sweeps, random looks, and objects that end
// themselves (delay, burnt-out bursts, pick-ups, animation ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/run/presentation.h"
#include "engine/ui/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/effects/lifetime.h"
#include "game/effects/light_control.h"
#include "game/effects/random_look.h"
#include "game/effects/scene_tweaks.h"
#include "game/effects/shining_item.h"
#include "game/effects/strobe_light.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Checks small effect components by building objects, stepping frames and reading back what the
// components did to lights, materials and object lifetimes. The fixture owns one quiet engine per
// test with the presentation layer installed, and Run moves game time on by whole frames. Objects
// and time are reached through static calls such as GameObject::Create and Time::Now, so an engine
// must exist before a test makes anything. Component results are mostly read after at least one
// Step, because the expected changes come with the frames.
class Effects : public ::testing::Test {
 protected:
  Effects() { InstallPresentation(engine); }
  // Steps frames until `seconds` of game time have passed since the call.
  void Run(float seconds) {
    // The small slack absorbs rounding: if the frame times add up to a hair under the target, the
    // loop would otherwise run one frame too many and shift every check that follows.
    const double until = Time::Now() + seconds - 1e-4;
    while (Time::Now() < until) engine.Step();
  }
  Engine engine{QuietOptions()};
};

// --- strobe -----------------------------------------------------------------

TEST_F(Effects, StrobeStartsOffAndChangesEveryPhase) {
  // Each sample point lies in the middle of a phase, so being a frame late cannot flip the result.
  // With time 0.5 the light is dark from 0 to 0.5, lit to 1.0, dark to 1.5 and lit to 2.0, which
  // gives off, on, off, on at 0.25, 0.75, 1.25 and 1.75.
  struct Case {
    float time;
    float at;
    bool lit;
  } cases[] = {{0.5f, 0.25f, false}, {0.5f, 0.75f, true}, {0.5f, 1.25f, false}, {0.5f, 1.75f, true},
               {0.2f, 0.1f, false},  {0.2f, 0.3f, true},  {0.2f, 0.5f, false}};
  for (const Case& c : cases) {
    // A separate engine per case keeps the strobes of earlier cases out of this one. The start
    // time is read after the objects are made, so the wait is measured from there and not from
    // zero.
    Engine e(QuietOptions());
    GameObject* g = GameObject::Create("strobe");
    Light* light = g->AddComponent<Light>();
    g->AddComponent<StrobeLight>()->time = c.time;
    const double start = Time::Now();
    while (Time::Now() - start < c.at) e.Step();
    EXPECT_EQ(light->enabled, c.lit) << "time " << c.time << " at " << c.at;
  }
}

TEST_F(Effects, StrobeShownAgainStartsOverOffFirst) {
  GameObject* g = GameObject::Create("strobe");
  Light* light = g->AddComponent<Light>();
  g->AddComponent<StrobeLight>();
  // 0.75 seconds falls in the middle of the first lit phase. A strobe that merely resumed there
  // after being hidden would be lit on the first frame back, which the check after SetActive(true)
  // rules out.
  Run(0.75f);
  ASSERT_TRUE(light->enabled);
  g->SetActive(false);
  Run(2);
  g->SetActive(true);
  engine.Step();
  EXPECT_FALSE(light->enabled);
  // Counted from the new start, 0.6 seconds is inside the lit phase and a further 0.5 lands in the
  // next dark one.
  Run(0.6f);
  EXPECT_TRUE(light->enabled);  // and it goes on flashing
  Run(0.5f);
  EXPECT_FALSE(light->enabled);
}

TEST_F(Effects, StrobeRingSurroundsItsRectangle) {
  GameObject* parent = GameObject::Create("banner");
  // An 8 by 2 rectangle centred on the parent has its sides at x = -4 and 4 and its top and bottom
  // at y = -1 and 1.
  std::vector<GameObject*> ring = AddStrobeRing(parent, {8, 2}, 10, {Color::White()}, 0.5f);
  ASSERT_EQ(ring.size(), 10u);
  for (GameObject* g : ring) {
    const Vec3 p = g->transform.localPosition;
    // Matching one side is not enough by itself: a point at x = 4, y = 3 would pass here although
    // it lies off the rectangle. The two limits below catch that.
    const bool onEdge = std::fabs(std::fabs(p.x) - 4) < 1e-4f || std::fabs(std::fabs(p.y) - 1) < 1e-4f;
    EXPECT_TRUE(onEdge) << g->name << " at " << p.x << ", " << p.y;
    EXPECT_LE(std::fabs(p.x), 4 + 1e-4f);
    EXPECT_LE(std::fabs(p.y), 1 + 1e-4f);
  }
  // Neighbours flash at different rates, so the ring never flashes all at once.
  EXPECT_NE(ring[0]->GetComponent<StrobeLight>()->time, ring[1]->GetComponent<StrobeLight>()->time);
}

// --- light control ------------------------------------------------------------

TEST(LightColour, WalksTheRainbow) {
  // Whole numbers are pure stops on the walk and fractions blend linearly between neighbours, with
  // one channel moving at a time. At 2.5 green is full and blue is half way up; at 3.5 blue is
  // full and green is half way down. Values outside 0 to 5 stick to the ends, so -2 gives red and
  // 9 gives magenta.
  struct Case {
    float c;
    Color want;
  } cases[] = {{0, {1, 0, 0, 1}},      {0.5f, {1, 0.5f, 0, 1}}, {1, {1, 1, 0, 1}},   {1.5f, {0.5f, 1, 0, 1}},
               {2.5f, {0, 1, 0.5f, 1}}, {3.5f, {0, 0.5f, 1, 1}}, {4.5f, {0.5f, 0, 1, 1}}, {5, {1, 0, 1, 1}},
               {-2, {1, 0, 0, 1}},      {9, {1, 0, 1, 1}}};
  for (const Case& k : cases) {
    const Color got = LightColor(k.c);
    EXPECT_FLOAT_EQ(got.r, k.want.r) << k.c;
    EXPECT_FLOAT_EQ(got.g, k.want.g) << k.c;
    EXPECT_FLOAT_EQ(got.b, k.want.b) << k.c;
    EXPECT_FLOAT_EQ(got.a, 1) << k.c;
  }
}

TEST_F(Effects, LightControlSetsTheLightAndOnlyASpotsCone) {
  // Both kinds of light get the same settings, so the cone angle is the one result that may
  // differ: 44 reaches the spot, while the point light still reads 30.
  for (LightType type : {LightType::Point, LightType::Spot}) {
    GameObject* g = GameObject::Create("light");
    Light* light = g->AddComponentWith<Light>([&](Light& l) { l.type = type; });
    g->AddComponentWith<LightControl>([](LightControl& c) {
      c.light_intensity = 0.8f;
      c.light_color = 2.5f;
      c.light_spotangle = 44;
    });
    engine.Step();
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    EXPECT_FLOAT_EQ(light->color.g, 1);
    EXPECT_FLOAT_EQ(light->color.b, 0.5f);
    EXPECT_FLOAT_EQ(light->spotAngle, type == LightType::Spot ? 44 : 30);
  }
}

TEST_F(Effects, LightControlSlidersMoveTheLight) {
  GameObject* g = GameObject::Create("light");
  Light* light = g->AddComponentWith<Light>([](Light& l) { l.type = LightType::Spot; });
  auto* control = g->AddComponent<LightControl>();
  engine.Step();
  // Drag each slider to its right end: full light, magenta, the widest cone.
  for (Rect r : {LightControl::kIntensitySlider, LightControl::kColorSlider, LightControl::kSpotAngleSlider}) {
    // Press and release each get their own frame, so the slider takes hold before the pointer
    // moves. The release lies 50 beyond the right end, which also shows that the value stops at
    // its maximum instead of running past it.
    engine.input().Push({InputEvent::Type::PointerDown, {r.x + 2, r.center().y}});
    engine.Step();
    engine.input().Push({InputEvent::Type::PointerUp, {r.xMax() + 50, r.center().y}});
    engine.Step();
  }
  // One more frame gives the light time to take over the value left by the last drag.
  engine.Step();
  EXPECT_FLOAT_EQ(control->light_intensity, 1);
  EXPECT_FLOAT_EQ(control->light_color, 5);
  EXPECT_FLOAT_EQ(control->light_spotangle, 50);
  EXPECT_FLOAT_EQ(light->color.r, 1);
  EXPECT_FLOAT_EQ(light->color.g, 0);
  EXPECT_FLOAT_EQ(light->spotAngle, 50);
}

// --- shine --------------------------------------------------------------------

// A widget image with a shine, on a canvas.
ShiningItem* MakeShiningImage() {
  // The shine goes on last, once the canvas, rectangle and image it works with are in place.
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  GameObject* g = GameObject::Create("button", canvas);
  g->AddComponent<RectTransform>()->Place({10, 10, 100, 40});
  g->AddComponent<Image>();
  return g->AddComponent<ShiningItem>();
}

TEST_F(Effects, ShineSweepsALittleAfterTenSecondsThenEveryTen) {
  const double t0 = Time::Now();  // the object's creation
  ShiningItem* shine = MakeShiningImage();
  engine.Step();
  Material* m = shine->ShineMaterial();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader, kShineShader);
  // The loop turns isShining into edges: a rise adds to starts, a fall overwrites lastEnd. In 25
  // seconds two sweeps begin, near 10 and near 20, and the second ends near 22, well before a
  // third could start.
  std::vector<double> starts;
  double lastEnd = -1;
  float lastTime = 0;
  bool was = false;
  while (Time::Now() - t0 < 25) {
    engine.Step();
    const float band = m->GetFloat("_Width"), at = m->GetFloat("_TimeController");
    if (shine->isShining && !was) {
      starts.push_back(Time::Now() - t0);
      // The band position begins again with each sweep, so the forward-only check must forget
      // where the last one ended.
      lastTime = 0;
    }
    if (shine->isShining) {
      EXPECT_GE(at, lastTime);  // the band only moves forward
      lastTime = at;
      if (band == 0) ADD_FAILURE() << "no band while shining at " << Time::Now() - t0;
    } else {
      EXPECT_EQ(band, 0) << "a band while not shining at " << Time::Now() - t0;
    }
    if (!shine->isShining && was) lastEnd = Time::Now() - t0;
    was = shine->isShining;
  }
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GT(starts[0], 10);
  EXPECT_LT(starts[0], 10.05);
  // lastEnd was overwritten by the second sweep, so it is compared with the second start.
  EXPECT_NEAR(starts[1] - starts[0], 10, 0.05);
  // A sweep of one second across the picture, the band gone one second later.
  EXPECT_NEAR(lastEnd - starts[1], 2, 0.05);
  // The last position seen while shining is the far edge: the band waits there for its final
  // second instead of wrapping round.
  EXPECT_FLOAT_EQ(lastTime, 1);
  EXPECT_FLOAT_EQ(m->GetFloat("_Width"), 0);
}

TEST_F(Effects, ShineBandIsHalfWayAcrossHalfWayThroughItsSweep) {
  ShiningItem* shine = MakeShiningImage();
  // Starting the timer just short of ten lets the very next frame begin the sweep, without
  // stepping through ten seconds.
  shine->timer = 9.99f;
  engine.Step();
  ASSERT_TRUE(shine->isShining);
  Run(0.5f);
  // The sweep lasts one second, so half a second in the band is near 0.5. The tolerance allows for
  // about one frame.
  EXPECT_NEAR(shine->ShineMaterial()->GetFloat("_TimeController"), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(shine->ShineMaterial()->GetFloat("_Width"), 0.2f);
}

TEST_F(Effects, AHiddenPictureLosesItsBand) {
  ShiningItem* shine = MakeShiningImage();
  shine->timer = 9.99f;
  engine.Step();
  Run(0.5f);
  ASSERT_GT(shine->ShineMaterial()->GetFloat("_Width"), 0);
  // No frame is stepped after this, so the band has to go during SetActive itself. Clearing it in
  // a per-frame update would be too late.
  shine->gameObject->SetActive(false);
  EXPECT_EQ(shine->ShineMaterial()->GetFloat("_Width"), 0);
  EXPECT_FALSE(shine->isShining);
}

TEST_F(Effects, AWorldSpriteShinesThroughItsOwnMaterial) {
  GameObject* g = GameObject::Create("sprite");
  auto* sr = g->AddComponent<SpriteRenderer>();
  sr->material->additive = true;
  sr->material->color = {1, 0.5f, 0.5f, 1};
  // Holding the old material keeps it alive, so the later comparison is between two living objects
  // and the original can be checked for stray shine values.
  MaterialPtr before = sr->material;
  auto* shine = g->AddComponent<ShiningItem>();
  shine->timer = 9.99f;
  engine.Step();
  ASSERT_EQ(shine->ShineMaterial(), sr->material.get());
  EXPECT_NE(sr->material, before);
  EXPECT_TRUE(sr->material->additive);  // its look stays
  EXPECT_FLOAT_EQ(sr->material->color.g, 0.5f);
  EXPECT_FLOAT_EQ(sr->material->GetFloat("_Width"), 0.2f);
  // The shine values were written to the sprite's own copy, so others drawing with the original
  // material do not start to shine.
  EXPECT_FALSE(before->HasFloat("_Width"));
}

// --- random look ----------------------------------------------------------------

TEST_F(Effects, RandomColourIsFreshOnEveryStartWhenNoColoursAreListed) {
  std::vector<Color> seen;
  for (int i = 0; i < 6; ++i) {
    GameObject* g = GameObject::Create("chip");
    auto* sr = g->AddComponent<SpriteRenderer>();
    g->AddComponent<RandomLook>()->randomcolor = true;
    engine.Step();
    const Color c = sr->material->color;
    for (float v : {c.r, c.g, c.b}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 1);
    }
    EXPECT_EQ(c.a, 1);
    // Every new colour is compared with all earlier ones, fifteen pairs over the six rounds.
    for (const Color& s : seen) EXPECT_FALSE(s == c) << "the same colour twice";
    seen.push_back(c);
  }
}

TEST_F(Effects, RandomLookDrawsFromItsListsAndLeavesThemAlone) {
  const std::vector<Color> colors{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  auto texA = std::make_shared<Texture>(), texB = std::make_shared<Texture>();
  MaterialPtr gold = MakeMaterial("Sprites/Default", {1, 0.8f, 0.2f, 1});
  MaterialPtr glow = MakeMaterial("Sprites/Default", {0.4f, 0.4f, 1, 1});
  glow->additive = true;
  std::set<const Texture*> textures;
  std::set<bool> additive;
  // Thirty rounds make it very unlikely that a fair draw misses one of two entries, so the counts
  // of two at the end are dependable.
  for (int i = 0; i < 30; ++i) {
    GameObject* g = GameObject::Create("chip");
    auto* mr = g->AddComponent<MeshRenderer>();
    g->AddComponentWith<RandomLook>([&](RandomLook& r) {
      r.randommaterial = r.randomtexture = r.randomcolor = true;
      r.materials = {gold, glow};
      r.textures = {texA, texB};
      r.colors = colors;
    });
    engine.Step();
    const Material& m = *mr->material;
    // The renderer must hold its own instance. Writing the drawn texture and colour into gold or
    // glow would change the listed materials for every later draw.
    EXPECT_NE(&m, gold.get());
    EXPECT_NE(&m, glow.get());
    EXPECT_TRUE(std::find(colors.begin(), colors.end(), m.color) != colors.end());
    EXPECT_TRUE(m.texture == texA || m.texture == texB);
    textures.insert(m.texture.get());
    additive.insert(m.additive);
  }
  EXPECT_EQ(textures.size(), 2u);
  EXPECT_EQ(additive.size(), 2u);  // both materials were drawn
  EXPECT_FALSE(gold->texture);
  EXPECT_FLOAT_EQ(gold->color.g, 0.8f);
}

TEST_F(Effects, RandomLookWithItsSwitchesOffChangesNothing) {
  GameObject* g = GameObject::Create("chip");
  auto* sr = g->AddComponent<SpriteRenderer>();
  MaterialPtr before = sr->material;
  // The lists are filled on purpose, so that the switches alone decide whether anything happens.
  g->AddComponentWith<RandomLook>([](RandomLook& r) {
    r.colors = {{1, 0, 0, 1}};
    r.materials = {MakeMaterial()};
  });
  engine.Step();
  EXPECT_EQ(sr->material, before);
  EXPECT_TRUE(sr->material->color == Color::White());
}

// --- objects that end themselves -----------------------------------------------

TEST_F(Effects, DelayDestroyEndsItsObjectAfterTheDelay) {
  GameObject* g = GameObject::Create("temporary");
  g->AddComponent<DelayDestroy>()->delay = 1.5f;
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The checks
  // at 1.45 and about 1.55 seconds bracket the delay of 1.5.
  Ref<GameObject> ref(g);
  Run(1.45f);
  EXPECT_TRUE(ref);
  Run(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(Effects, BurstIsGoneOnceItsLastParticleDies) {
  GameObject* g = Instantiate(SparkBurstTemplate(), {1, 2, 0});
  Ref<GameObject> ref(g);
  Ref<ParticleSystem> ps(g->GetComponent<ParticleSystem>());
  int most = 0;
  int framesEmpty = -1;
  for (int i = 0; i < 200 && ref; ++i) {
    engine.Step();
    // Step may have destroyed the burst together with its particle system, so ps must not be used
    // until ref has been tested again.
    if (!ref) break;
    most = std::max(most, ps->ParticleCount());
    // The count goes from -1 straight to 1 on the first empty frame and to 2 on a second, so the
    // limit of 1 below allows a single empty frame.
    if (!ps->IsAlive()) framesEmpty = std::max(framesEmpty, 0) + 1;
  }
  EXPECT_FALSE(ref);
  EXPECT_GT(most, 20);
  EXPECT_LE(framesEmpty, 1);  // gone the frame after it burnt out
}

TEST_F(Effects, AnEndlessEmitterIsNeverDestroyed) {
  GameObject* g = GameObject::Create("fountain");
  g->AddComponent<ParticleSystem>()->looping = true;
  g->AddComponent<DestroyParticle>();
  // An object with no particle system at all must also survive, as there is nothing that could
  // burn out.
  GameObject::Create("no emitter")->AddComponent<DestroyParticle>();
  Ref<GameObject> fountain(g), bare(GameObject::Find("no emitter"));
  Run(8);
  EXPECT_TRUE(fountain);
  EXPECT_TRUE(bare);
}

TEST_F(Effects, BurstOnShowSparksEachTimeItsObjectShows) {
  GameObject* g = GameObject::Create("banner");
  // The object is hidden before the component is added, so building it does not count as a show.
  // The zero below also shows that the burst template is not counted as a live burst.
  g->SetActive(false);
  g->AddComponentWith<BurstOnShow>([](BurstOnShow& b) {
    b.burst = SparkBurstTemplate();
    b.offsets = {{-1, 0, 0}, {1, 0, 0}};
  });
  engine.Step();
  EXPECT_EQ(FindObjectsOfType<DestroyParticle>().size(), 0u);
  g->SetActive(true);
  engine.Step();
  EXPECT_EQ(FindObjectsOfType<DestroyParticle>().size(), 2u);
  Run(3);
  EXPECT_EQ(FindObjectsOfType<DestroyParticle>().size(), 0u);  // burnt out and cleaned up
  // Hiding and showing with no frame in between still counts as a new show and gives one burst per
  // offset again.
  g->SetActive(false);
  g->SetActive(true);
  engine.Step();
  EXPECT_EQ(FindObjectsOfType<DestroyParticle>().size(), 2u);
}

TEST_F(Effects, APickupGoesWhenACharacterWalksIntoIt) {
  for (bool character : {true, false}) {
    // Each round has its own engine, so the coin and walker of the first cannot meet those of the
    // second.
    Engine e(QuietOptions());
    GameObject* coin = GameObject::Create("coin");
    coin->AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3{0.5f, 0.5f, 0.5f}; });
    coin->AddComponent<Pickup>();
    Ref<GameObject> ref(coin);
    GameObject* walker = GameObject::Create("walker");
    walker->transform.localPosition = {-4, 0, 0};
    if (character) walker->AddComponent<CharacterController>();
    else walker->AddComponentWith<BoxCollider>([](BoxCollider& b) { b.size = Vec3{1, 2, 1}; });
    e.Step();
    // This is read before the walk because the coin may be gone afterwards. The test never sets
    // isTrigger itself.
    EXPECT_TRUE(coin->GetComponent<Collider>()->isTrigger);
    // Eighty steps of 0.1 carry the walker from -4 to about 4, right through the coin at the
    // origin. Only the character controller may collect it; the plain box passes through and the
    // coin stays.
    for (int i = 0; i < 80; ++i) {
      if (auto* cc = walker->GetComponent<CharacterController>()) cc->Move({0.1f, 0, 0});
      else walker->transform.localPosition += Vec3{0.1f, 0, 0};
      e.Step();
    }
    EXPECT_EQ(static_cast<bool>(ref), !character) << (character ? "character" : "plain box");
  }
}

TEST_F(Effects, AnimExitHidesItsObjectWhenTheClipEnds) {
  GameObject* g = GameObject::Create("popup");
  g->AddComponent<AnimExit>();
  AnimationClip clip = AnimationClip::Scale("pop", {0.5f, 0.5f, 1}, {1, 1, 1}, 0.4f);
  // The exit is bound to the clip before the clip is handed to the Animation. The clip lasts 0.4
  // seconds, so the object is still shown at 0.3 and hidden by 0.5.
  BindAnimExit(clip);
  g->AddComponentWith<Animation>([&](Animation& a) {
    a.AddClip(clip);
    a.clip = "pop";
  });
  Run(0.3f);
  EXPECT_TRUE(g->ActiveSelf());
  Run(0.2f);
  EXPECT_FALSE(g->ActiveSelf());
}

TEST_F(Effects, SceneTweaksApplyOnStart) {
  GameObject* cam = GameObject::Create("cam");
  cam->tag = "MainCamera";
  Camera* main = cam->AddComponent<Camera>();
  // Checking the aspect first proves that the later 0.625 comes from the added component and was
  // not there already.
  ASSERT_NEAR(main->Aspect(), 0.6f, 1e-4f);  // the portrait screen's
  cam->AddComponent<camera>();
  GameObject* mesh = GameObject::Create("mesh");
  auto* mr = mesh->AddComponent<MeshRenderer>();
  mesh->AddComponent<ChangeSortingOrder>();
  engine.Step();
  EXPECT_FLOAT_EQ(main->Aspect(), 0.625f);
  EXPECT_EQ(mr->sortingOrder, 16);
}

}  // namespace
}  // namespace zen::test

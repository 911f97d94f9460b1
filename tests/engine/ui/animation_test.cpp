// Procedural clips, the animator's "close" flow, easing and curves.
#include <gtest/gtest.h>

#include "engine/ui/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/run/presentation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// Plays clips in a stepped engine and checks the scale, rotation, alpha and position they leave
// behind, then tests easing and curves as plain functions. StepSeconds turns a time into a whole
// number of fixed steps by rounding, so checks on the end of a clip leave some margin around it.
// The Animator tests start clips through an entry clip or a flag, while the Animation tests play
// them by name or as the default clip.
void StepSeconds(Engine& e, float s) {
  int n = static_cast<int>(std::lround(s / e.time().fixedDeltaTime));
  for (int i = 0; i < n; ++i) e.Step();
}

// Closes a panel the way the game's panels do: "close" on the animator,
// then hidden 0.5 s later.
class PanelCloser : public Behaviour {
 public:
  // The Ref parameters are taken by value, so the coroutine keeps its own copies across the wait.
  // The panel is tested after co_await and not before, since half a second of frames has run by
  // then.
  Routine WaitClose(Ref<GameObject> panel, Ref<Animator> animator) {
    if (animator) animator->SetBool("close", true);
    co_await Seconds(0.5f);
    if (panel) panel->SetActive(false);
  }
};

// Follows one panel through open, close, hide and reopen. The closing clip and the hiding run on
// separate clocks, the animator's and the routine's, so the times below are chosen to fall between
// the two ends.
TEST(Animator, CloseFlagPlaysTheClosingClipAndThePanelIsHiddenAfterHalfASecond) {
  Engine engine(QuietOptions());
  InstallPresentation(engine);
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  GameObject* panel = GameObject::Create("QuitPanel", canvas->gameObject);
  panel->AddComponent<RectTransform>()->Fill();
  GameObject* content = GameObject::Create("Content", panel);
  content->AddComponent<RectTransform>()->Center({300, 200});
  content->AddComponent<Image>();
  // The clips are set up in the callback, and "open" is already playing when the call returns,
  // before any step.
  auto* animator = content->AddComponentWith<Animator>([](Animator& a) { a.UsePanelClips(); });
  auto* closer = GameObject::Create("closer")->AddComponent<PanelCloser>();

  EXPECT_TRUE(animator->IsPlaying("open"));
  // The first pose of "open" is applied at once, so the panel does not show at full size for a
  // frame.
  EXPECT_FLOAT_EQ(content->transform.localScale.x, 0.8f);
  StepSeconds(engine, 0.4f);
  EXPECT_FALSE(animator->IsPlaying("open"));
  EXPECT_FLOAT_EQ(content->transform.localScale.x, 1);
  // The test adds no CanvasGroup itself; the panel clips' setup has to provide one for the fade.
  EXPECT_FLOAT_EQ(content->GetComponent<CanvasGroup>()->alpha, 1);

  // The panel is found by the first animator among its children.
  Animator* found = panel->GetComponentInChildren<Animator>();
  ASSERT_EQ(found, animator);
  closer->StartRoutine(closer->WaitClose(panel, found));
  EXPECT_TRUE(animator->GetBool("close"));
  EXPECT_TRUE(animator->IsPlaying("close"));
  // 0.15 s lands inside the closing clip, so scale and alpha must both be strictly between their
  // ends.
  StepSeconds(engine, 0.15f);
  float midScale = content->transform.localScale.x, midAlpha = content->GetComponent<CanvasGroup>()->alpha;
  EXPECT_GT(midScale, 0.8f);
  EXPECT_LT(midScale, 1.0f);
  EXPECT_GT(midAlpha, 0.0f);
  EXPECT_LT(midAlpha, 1.0f);
  // Now 0.35 s after the close began: the clip is over, but the routine still waits for 0.5 s.
  StepSeconds(engine, 0.2f);
  EXPECT_FALSE(animator->IsPlaying("close"));
  EXPECT_TRUE(panel->ActiveSelf());  // not hidden before the half second
  EXPECT_FLOAT_EQ(content->GetComponent<CanvasGroup>()->alpha, 0);
  EXPECT_TRUE(canvas->GetDrawList().Commands().empty());  // faded out: nothing drawn
  // 0.55 s in total, just past the routine's wait.
  StepSeconds(engine, 0.2f);
  EXPECT_FALSE(panel->ActiveSelf());

  // Shown again, the panel opens from the start with "close" back to false.
  panel->SetActive(true);
  EXPECT_FALSE(animator->GetBool("close"));
  EXPECT_TRUE(animator->IsPlaying("open"));
  StepSeconds(engine, 0.4f);
  EXPECT_FLOAT_EQ(content->transform.localScale.x, 1);
  EXPECT_FLOAT_EQ(content->GetComponent<CanvasGroup>()->alpha, 1);
  // Setting the flag to the value it has plays nothing.
  animator->SetBool("close", false);
  // The opening clip has ended and the repeated false started no other, so the current clip name
  // is empty.
  EXPECT_EQ(animator->CurrentClip(), "");
}

// The pulse is relative to the object's own scale: at rest 2, an amount of 0.1 gives a peak of 2 *
// 1.1 = 2.2. Disabling in mid-pulse must put back 2, not freeze whatever scale the pulse had
// reached.
TEST(Animator, DisablingStopsTheAttentionPulseAtRest) {
  Engine engine(QuietOptions());
  GameObject* button = GameObject::Create("TripleX");
  button->transform.localScale = {2, 2, 1};
  auto* a = button->AddComponentWith<Animator>([](Animator& an) {
    an.AddClip(AnimationClip::Pulse("attention", 0.1f, 0.8f));
    an.entryClip = "attention";
  });
  // Both start outside the range the scale can take, so the first step replaces them.
  float lo = 10, hi = 0;
  for (int i = 0; i < 120; ++i) {
    engine.Step();
    lo = std::min(lo, button->transform.localScale.x);
    hi = std::max(hi, button->transform.localScale.x);
  }
  EXPECT_TRUE(a->IsPlaying("attention"));  // loops for ever
  EXPECT_NEAR(lo, 2.0f, 0.01f);
  EXPECT_NEAR(hi, 2.2f, 0.01f);
  a->SetEnabled(false);
  EXPECT_FALSE(a->IsPlaying("attention"));
  EXPECT_FLOAT_EQ(button->transform.localScale.x, 2);
}

// The flip lasts 0.5 s and swaps at its midpoint, 0.25 s. The stops at 0.2, 0.3 and 0.6 s
// therefore see nothing, the swap alone, and then the swap and the end.
TEST(Animation, PlayByNameFlipWithMidpointSwapAndEndHook) {
  Engine engine(QuietOptions());
  GameObject* card = GameObject::Create("Card");
  std::vector<std::string> journal;
  auto* anim = card->AddComponent<Animation>();
  AnimationClip flip = AnimationClip::Flip("Flip", 0.5f, [&](GameObject& g) {
    // The angle is rounded to whole degrees so that the text compares exactly despite float error.
    journal.push_back("swap at " + std::to_string(static_cast<int>(std::lround(g.transform.EulerAngles().y))));
  });
  flip.onEnd = [&](GameObject&) { journal.push_back("end"); };
  anim->AddClip(flip);
  anim->AddClip(AnimationClip::Scale("Grow", Vec3::One(), Vec3::One() * 2, 0.2f));

  // An unknown clip name is reported by the return value and starts nothing.
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_TRUE(anim->Play("Flip"));
  EXPECT_TRUE(anim->IsPlaying("Flip"));
  EXPECT_FALSE(anim->IsPlaying("Grow"));
  StepSeconds(engine, 0.2f);
  EXPECT_TRUE(journal.empty());
  StepSeconds(engine, 0.1f);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0], "swap at 90");  // edge-on when the face changes
  StepSeconds(engine, 0.3f);
  EXPECT_EQ(journal, (std::vector<std::string>{"swap at 90", "end"}));
  EXPECT_FALSE(anim->IsPlaying());
  Vec3 fwd = card->transform.Forward();
  EXPECT_NEAR(fwd.z, -1, 1e-4f);  // turned half way round

  // Playing another clip replaces the current one.
  anim->Play("Flip");
  anim->Play("Grow");
  // Half a second is as long as the whole flip, so a flip still running underneath would have
  // swapped by now.
  StepSeconds(engine, 0.5f);
  EXPECT_EQ(journal.size(), 2u);  // the interrupted flip neither swapped nor ended
  EXPECT_FLOAT_EQ(card->transform.localScale.x, 2);
}

// A fade multiplies the alpha each renderer had at rest. Halfway from 1 to 0 the sprite goes from
// 0.8 to 0.4 and the text from 1 to 0.5, and children are covered as well as the object itself.
TEST(Animation, FadeScalesRestAlphaOfWorldRenderersBelowTheObject) {
  Engine engine(QuietOptions());
  GameObject* banner = GameObject::Create("bigWin");
  auto* sprite = banner->AddComponent<SpriteRenderer>();
  sprite->color = {1, 1, 1, 0.8f};
  GameObject* label = GameObject::Create("label", banner);
  auto* text = label->AddComponent<TextLabel>();
  GameObject* glow = GameObject::Create("glow", banner);
  auto* glowRenderer = glow->AddComponent<SpriteRenderer>();
  glowRenderer->material->color.a = 1;
  auto* anim = banner->AddComponentWith<Animation>([](Animation& a) {
    a.AddClip(AnimationClip::Fade("FadeOut", 1, 0, 1.0f));
    a.clip = "FadeOut";
  });
  EXPECT_TRUE(anim->IsPlaying("FadeOut"));  // plays by itself when enabled
  StepSeconds(engine, 0.5f);
  EXPECT_NEAR(sprite->color.a, 0.4f, 0.02f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
  // 1.1 s in total, past the end of the one second fade.
  StepSeconds(engine, 0.6f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FLOAT_EQ(text->color.a, 0);
  anim->AddClip(AnimationClip::Fade("FadeIn", 0, 1, 0.2f));
  // The second fade starts while the visible alpha is 0, so the rest alpha has to be remembered
  // from before the first one.
  anim->Play("FadeIn");
  StepSeconds(engine, 0.3f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);  // back to its own alpha, not to 1
  EXPECT_FLOAT_EQ(glowRenderer->color.a, 1);
}

// Slide offsets are added to the rest position. The widget rests at (10, 20), so it starts at 10 -
// 100 = -90 and ends at 20 + 40 = 60 down; the coin goes from x = 1 - 100 = -99 to y = 2 + 40 =
// 42.
TEST(Animation, SlideMovesWidgetsByAnchorAndWorldObjectsByPosition) {
  Engine engine(QuietOptions());
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  GameObject* w = GameObject::Create("menu", canvas->gameObject);
  auto* rt = w->AddComponent<RectTransform>();
  rt->Place({10, 20, 100, 50});
  GameObject* coin = GameObject::Create("coin");
  coin->transform.localPosition = {1, 2, 3};
  for (GameObject* g : {w, coin}) {
    auto* a = g->AddComponent<Animation>();
    a->AddClip(AnimationClip::Slide("In", {-100, 0, 0}, {0, 40, 0}, 0.25f, Ease::Linear));
    a->Play("In");
  }
  // Checked before any step: Play applies the starting offset itself.
  EXPECT_EQ(rt->anchoredPosition, (Vec2{-90, 20}));
  EXPECT_EQ(coin->transform.localPosition, (Vec3{-99, 2, 3}));
  StepSeconds(engine, 0.3f);
  EXPECT_EQ(rt->anchoredPosition, (Vec2{10, 60}));  // +y is down on a canvas
  EXPECT_EQ(coin->transform.localPosition, (Vec3{1, 42, 3}));
  // A widget is moved through its anchor alone; its transform position stays at zero.
  EXPECT_EQ(w->transform.localPosition, Vec3{});
}

TEST(Animation, LoopingClipFiresItsEventEveryCycle) {
  Engine engine(QuietOptions());
  GameObject* g = GameObject::Create("light");
  int ticks = 0;
  auto* a = g->AddComponent<Animation>();
  // Scaling from one to one changes nothing visible, so the clip serves only to carry the event.
  AnimationClip c = AnimationClip::Scale("Blink", Vec3::One(), Vec3::One(), 0.2f);
  c.wrap = WrapMode::Loop;
  c.At(0.1f, [&](GameObject&) { ++ticks; });
  a->AddClip(c);
  a->Play("Blink");
  StepSeconds(engine, 1.0f);
  // The event falls at 0.1, 0.3, 0.5, 0.7 and 0.9 s. None is close to 1.0 s, so the rounding of
  // steps cannot change the count.
  EXPECT_EQ(ticks, 5);
  EXPECT_TRUE(a->IsPlaying("Blink"));
  a->Stop();
  StepSeconds(engine, 0.5f);
  EXPECT_EQ(ticks, 5);
}

// Every curve listed must start at 0 and end at 1, or a clip would jump at its ends. Between them
// the Back curves may leave that range: OutBack passes 1 and InBack dips below 0.
TEST(Easing, EndsAreFixedAndBackOvershoots) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine,
                 Ease::InBack, Ease::OutBack}) {
    EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-6f);
    EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-6f);
    EXPECT_NEAR(ApplyEase(e, 2), 1, 1e-6f);  // clamped
  }
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
  EXPECT_LT(ApplyEase(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(ApplyEase(Ease::OutQuad, 0.5f), 0.5f);
}

TEST(Easing, CurveInterpolatesBetweenKeysAndHoldsItsEnds) {
  AnimationCurve spin = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(spin.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(spin.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(spin.Evaluate(2), 1);
  EXPECT_LT(spin.Evaluate(0.1f), 0.1f);  // gentle start
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  // The line rises 4 over 2 seconds, so at 0.5 it gives 0.5 * 2 = 1.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  // Keys added out of order are kept sorted; a key at an existing time replaces it.
  AnimationCurve c;
  c.AddKey({1, 10});
  c.AddKey({0, 0});
  c.AddKey({1, 20});
  ASSERT_EQ(c.keys.size(), 2u);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 20);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f), 0);
}

}  // namespace
}  // namespace zen::test

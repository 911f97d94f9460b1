// The consent screen: its text, the two answers, the privacy-policy page,
// the way on to the loading bar, and the whole first start driven by taps.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/art/art_module.h"
#include "engine/ui/image.h"
#include "engine/run/platform.h"
#include "engine/run/presentation.h"
#include "engine/ui/rect_transform.h"
#include "game/services/gdpr.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

GDPR* OpenConsentScreen(GameRun& run) {
  EXPECT_TRUE(run.engine->LoadSceneNow("GDPR"));
  run.Frames(1);
  return FindObjectOfType<GDPR>();
}

// A tap at the centre of a button, as the player's finger would land.
void Tap(GameRun& run, const char* path) {
  GameObject* g = GameObject::Find(path);
  ASSERT_TRUE(g) << path;
  Vec2 at = g->GetComponent<RectTransform>()->ScreenRect().center();
  Input::Push({InputEvent::Type::PointerDown, at});
  run.Frames(1);
  Input::Push({InputEvent::Type::PointerUp, at});
  run.Frames(1);
}

TEST(ConsentScreen, ShowsTheConsentText) {
  GameRun run;
  GDPR* gdpr = OpenConsentScreen(run);
  ASSERT_TRUE(gdpr);
  EXPECT_EQ(gdpr->mainText->text, GDPR::MainString);
  const std::string& s = GDPR::MainString;
  EXPECT_NE(s.find("Learn more."), std::string::npos);
  const std::string ending =
      "By agreeing, you confirm that you are over the age of 16 and would like a personalized ad experience.";
  ASSERT_GE(s.size(), ending.size());
  EXPECT_EQ(s.substr(s.size() - ending.size()), ending);
  for (const char* topic : {"device identifiers", "location data", "demographic", "interest", "relevant"})
    EXPECT_NE(s.find(topic), std::string::npos) << topic;
}

TEST(ConsentScreen, EitherAnswerIsStoredAndHidesTheQuestion) {
  struct Case {
    const char* button;
    int sdkAnswer;
  };
  for (const Case& c : {Case{"Canvas/MainPanel/YesButton", 1}, Case{"Canvas/MainPanel/NoButton", 0}}) {
    GameRun run;
    GDPR* gdpr = OpenConsentScreen(run);
    ASSERT_TRUE(gdpr);
    Tap(run, c.button);
    EXPECT_EQ(run.store().GetInt("result_gdpr", -1), 1) << c.button;
    EXPECT_EQ(run.store().GetInt("result_gdpr_sdk", -1), c.sdkAnswer) << c.button;
    EXPECT_FALSE(gdpr->mainPanel->gameObject->ActiveSelf());
    // The answer pictures are scene dressing; the answer leaves them alone.
    EXPECT_TRUE(gdpr->yesPanel->gameObject->ActiveSelf());
    EXPECT_TRUE(gdpr->noPanel->gameObject->ActiveSelf());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GDPR");
  }
}

TEST(ConsentScreen, ContinueIsCoveredUntilAnsweredThenOpensTheLoadingBar) {
  GameRun run;
  OpenConsentScreen(run);
  // Under the question the continue button cannot be reached.
  Tap(run, "Canvas/ThanksPanel/CloseButton");
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "GDPR");
  Tap(run, "Canvas/MainPanel/YesButton");
  Tap(run, "Canvas/ThanksPanel/CloseButton");
  run.Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Pellumar");
}

TEST(ConsentScreen, PrivacyPolicyOpensItsPageAndTheHeadlessDefaultSaysItCannot) {
  GameRun run;
  GDPR* gdpr = OpenConsentScreen(run);
  ASSERT_TRUE(gdpr);
  std::vector<std::string> opened;
  Platform::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Tap(run, "Canvas/MainPanel/PrivacyPolicyButton");
  Platform::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{kAdsPrivacyPolicyUrl}));
  EXPECT_EQ(run.store().GetInt("result_gdpr", -1), -1);  // no answer given

  EXPECT_TRUE(gdpr->policyAddress->text.empty());  // the browser showed it

  EXPECT_FALSE(Platform::OpenURL("https://example.org/x"));
  EXPECT_TRUE(run.Logged("not opened: https://example.org/x"));

  // With no browser the address is logged and shown on the panel.
  Platform::SetUrlOpener([](const std::string&) { return false; });
  Tap(run, "Canvas/MainPanel/PrivacyPolicyButton");
  Platform::SetUrlOpener(nullptr);
  EXPECT_EQ(gdpr->policyAddress->text, kAdsPrivacyPolicyUrl);
  EXPECT_TRUE(run.Logged(std::string("Privacy policy at ") + kAdsPrivacyPolicyUrl));
}

TEST(ConsentScreen, FirstStartGoesThroughConsentAndTheBarToTheSlotScene) {
  GameRun run;
  ASSERT_TRUE(run.engine->LoadSceneNow(kStartupScene));
  run.Frames(2);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "GDPR");
  EXPECT_FALSE(FindUserData());
  Tap(run, "Canvas/MainPanel/NoButton");
  Tap(run, "Canvas/ThanksPanel/CloseButton");
  run.Frames(1);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Pellumar");
  auto* fill = GameObject::Find("Canvas/LoadingGroove/LoadingFill")->GetComponent<Image>();
  run.Frames(60);
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
  run.Frames(70);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Marlowen");
  UserData* u = FindUserData();
  ASSERT_TRUE(u);
  EXPECT_EQ(u->coinText->text, "500");

  // The next launch skips the question.
  ASSERT_TRUE(run.engine->LoadSceneNow(kStartupScene));
  run.Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Pellumar");
}

// Every picture of the two screens is painted at the size it is shown, so the
// art library's rasterising at the window's scale keeps it sharp.
TEST(StartScreens, PicturesAreShownAtThePaintedSize) {
  for (const char* scene : {"GDPR", "Pellumar"}) {
    GameRun run;
    ASSERT_TRUE(run.engine->LoadSceneNow(scene));
    run.Frames(1);
    const ArtLibrary& art = ArtModule::Of(*run.engine);
    auto images = FindObjectsOfType<Image>();
    ASSERT_GE(images.size(), 3u) << scene;
    for (Image* img : images) {
      ASSERT_TRUE(img->sprite) << img->gameObject->name;
      Vec2 painted = art.ReferenceSize(img->sprite->name);
      Rect shown = img->gameObject->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_GT(painted.x, 0) << scene << ": " << img->gameObject->name << " shows " << img->sprite->name;
      EXPECT_NEAR(shown.width, painted.x, 0.5f) << scene << ": " << img->gameObject->name;
      EXPECT_NEAR(shown.height, painted.y, 0.5f) << scene << ": " << img->gameObject->name;
    }
  }
}

}  // namespace
}  // namespace zen::test

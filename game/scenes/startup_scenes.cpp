// The scenes before the slot machine: start-up, consent, loading bar.
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "game/art/screen_art.h"
#include "game/profile/loading.h"
#include "game/profile/lobby_x.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_build.h"
#include "game/services/gdpr.h"

namespace zen {

namespace {

const Color kGoldText = Color::FromBytes(255, 222, 120);
const Color kOutline = Color::FromBytes(60, 10, 40);

// The backdrop, the emblem and the game's name, shared by the two screens.
GameObject* AddBrandedCanvas(const char* emblem, float emblemY, float emblemSize, float titleY, float titleSize) {
  // The layout is 480 units wide: the title box spans all of it, and the emblem is centred by
  // starting half its size left of 240, so a size of 120 runs from x 180 to 300.
  GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::AddImage(*ui::FillParent("Backdrop", canvas), art::ScreenSprite("backdrop"));
  ui::AddImage(*ui::Place("Emblem", canvas, {240 - emblemSize / 2, emblemY, emblemSize, emblemSize}),
               art::ScreenSprite(emblem));
  // The box height and outline both scale with titleSize: 40 gives a box 56 high and an outline of
  // 2.4. Nothing here keeps the title clear of the emblem, so callers pick titleY to suit; the
  // loading screen's emblem ends at 400 and its title starts at 420.
  Text* title = ui::AddText(*ui::Place("Title", canvas, {0, titleY, 480, titleSize * 1.4f}), "ZENVARRA", titleSize,
                            kGoldText, TextAnchor::MiddleCenter, true);
  title->outlineColor = kOutline;
  title->outlineWidth = titleSize * 0.06f;
  return canvas;
}

}  // namespace

GameObject* AddScreenCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = 8;
  c->backgroundColor = Color::FromBytes(12, 3, 30);
  return cam;
}


// Adds neither camera nor canvas: the scene is one object, and everything further is up to its
// loading component.
void BuildStartupScene(Scene&) { GameObject::Create("Startup")->AddComponent<loading>(); }

// Creates the GDPR component before the widgets, because the button listeners capture its pointer,
// and hands it the finished widgets at the end.
void BuildGdprScene(Scene&) {
  AddScreenCamera();
  GameObject* canvas = AddBrandedCanvas("emblem_small", 22, 120, 140, 40);
  GameObject* screen = GameObject::Create("GDPR");
  auto* gdpr = screen->AddComponent<GDPR>();
  gdpr->privacyPolicyUrl = kAdsPrivacyPolicyUrl;

  // Shown once the question is answered, under the question's panel.
  GameObject* thanks = ui::Place("ThanksPanel", canvas, {40, 270, 400, 330});
  // This panel spans x 40 to 440 and y 270 to 600, wholly inside the question's 24 to 456 and 206
  // to 774, and is created first so that the question covers it. Keep both the order and the sizes
  // when moving either panel.
  ui::AddImage(*thanks, art::ScreenSprite("panel_thanks"));
  ui::AddText(*ui::Place("Title", thanks, {20, 34, 360, 44}), "Thank you!", 32, kGoldText, TextAnchor::MiddleCenter,
              true);
  ui::AddText(*ui::Place("Text", thanks, {36, 94, 328, 110}),
              "Your choice is saved. Good luck at the reels!", 20, Color::White(), TextAnchor::MiddleCenter);
  Button* close = ui::MakeButton("CloseButton", thanks, {80, 226, 240, 74},
                                 art::ScreenSprite("button_continue"),
                                 "CONTINUE", 26);
  // The lambda holds gdpr as a plain pointer, as do the other three listeners, so the component
  // has to exist whenever a button can be clicked.
  close->onClick.AddListener(gdpr, [gdpr] { gdpr->onCloseClick(); });

  // The question.
  GameObject* main = ui::Place("MainPanel", canvas, {24, 206, 432, 568});
  Image* mainPanel = ui::AddImage(*main, art::ScreenSprite("panel_consent"));
  ui::AddText(*ui::Place("Title", main, {20, 22, 392, 44}), "Your privacy", 30, kGoldText, TextAnchor::MiddleCenter,
              true);
  // Starts empty; the pointer is passed to gdpr below, as is that of the policy address.
  Text* mainText = ui::AddText(*ui::Place("MainText", main, {30, 78, 372, 318}), "", 17, Color::White(),
                               TextAnchor::UpperLeft);
  Button* policy = ui::MakeButton("PrivacyPolicyButton", main, {106, 398, 220, 40},
                                  art::ScreenSprite("button_policy"),
                                  "Privacy policy", 17);
  policy->onClick.AddListener(gdpr, [gdpr] { gdpr->onPLClick(); });
  gdpr->policyAddress = ui::AddText(*ui::Place("PolicyAddress", main, {12, 438, 408, 22}), "", 12,
                                    Color::FromBytes(255, 236, 170), TextAnchor::MiddleCenter);
  // The two answers mirror each other in the 432-wide panel: 24 to 210 and 222 to 408 leave 24 at
  // either side and 12 between them.
  Button* yes = ui::MakeButton("YesButton", main, {24, 460, 186, 80},
                               art::ScreenSprite("button_yes"),
                               "YES", 30);
  yes->onClick.AddListener(gdpr, [gdpr] { gdpr->onYesClick(); });
  Button* no = ui::MakeButton("NoButton", main, {222, 460, 186, 80},
                              art::ScreenSprite("button_no"),
                              "NO", 30);
  no->onClick.AddListener(gdpr, [gdpr] { gdpr->onNoClick(); });

  gdpr->mainPanel = mainPanel;
  gdpr->mainText = mainText;
  // MakeButton puts the picture on the button's own object, so the Image is found there and not on
  // a child.
  gdpr->yesPanel = yes->gameObject->GetComponent<Image>();
  gdpr->noPanel = no->gameObject->GetComponent<Image>();
}

void BuildLoadingBarScene(Scene&) {
  AddScreenCamera();
  GameObject* canvas = AddBrandedCanvas("emblem", 150, 250, 420, 56);
  GameObject* groove = ui::Place("LoadingGroove", canvas, {50, 560, 380, 50});
  ui::AddImage(*groove, art::ScreenSprite("loading_groove"));
  Image* fill = ui::AddImage(*ui::Place("LoadingFill", groove, {9, 9, 362, 32}), art::ScreenSprite("loading_fill"));
  // Set after AddImage, which may have chosen Sliced for a sprite with a border; the bar needs
  // Filled so that fillAmount decides how much of it shows, growing from the left.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->fillAmount = 0;
  ui::AddText(*ui::Place("LoadingText", canvas, {0, 622, 480, 32}), "Loading...", 20, Color(1, 1, 1, 0.8f),
              TextAnchor::MiddleCenter);

  // LobbyX gets the fill image itself, and its currentAmount of 0 agrees with the empty fillAmount
  // set above.
  GameObject::Create("LoadingBar")->AddComponentWith<LobbyX>([fill](LobbyX& bar) {
    bar.LoadingBar = fill;
    bar.speed = 50;  // full in two seconds
    bar.currentAmount = 0;
  });
}

}  // namespace zen

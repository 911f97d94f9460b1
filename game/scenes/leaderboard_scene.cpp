// The leaderboard scene: the board's client, set from services.json in the
// settings folder or from the environment (the local board when no service is
// set), and the screen that draws everything in the GUI pass.
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui_skin.h"
#include "game/art/leaderboard_art.h"
#include "game/scenes/scene_builders.h"
#include "game/services/leaderboard_client.h"
#include "game/slots/leader_board_sample.h"

namespace zen {

namespace {

const Color kGoldText = Color::FromBytes(255, 222, 120);

GUIStyle CellStyle(const GUIStyle& label, const std::string& name, const std::string& texture) {
  GUIStyle s = label;
  s.name = name;
  s.normal.background = art::LeaderboardTexture(texture);
  s.hover = s.normal;
  s.fixedHeight = kLeaderRowHeight;
  s.clipping = true;
  return s;
}

// The default skin's gold buttons and dark field, at the screen's font size
// of 13, with tight margins so that the three columns fit the 350 width.
GUISkinPtr MakeLeaderboardSkin() {
  auto skin = GUISkin::MakeDefault();
  skin->name = "leaderboard";
  skin->fontSize = 13;
  skin->label.fontSize = 13;
  skin->label.bold = true;
  skin->label.alignment = TextAnchor::MiddleCenter;
  skin->label.padding = {3, 3, 2, 2};
  skin->label.margin = {1, 1, 1, 1};
  skin->label.normal.textColor = Color::White();
  // Pictures painted at the controls' own size, so nothing is sliced.
  skin->button.fontSize = 13;
  skin->button.padding = {4, 4, 3, 3};
  skin->button.margin = {1, 1, 1, 1};
  skin->button.border = {};
  skin->button.fixedHeight = kLeaderControlHeight;
  skin->button.normal = {art::LeaderboardTexture("save"), Color::FromBytes(70, 30, 0)};
  skin->button.hover = {art::LeaderboardTexture("save_hover"), Color::FromBytes(70, 30, 0)};
  skin->button.active = {art::LeaderboardTexture("save_active"), Color::FromBytes(40, 16, 0)};
  skin->button.focused = skin->button.normal;
  skin->textField.fontSize = 13;
  skin->textField.padding = {6, 6, 3, 3};
  skin->textField.margin = {1, 1, 1, 1};
  skin->textField.border = {};
  skin->textField.fixedHeight = kLeaderControlHeight;
  skin->textField.normal.background = art::LeaderboardTexture("field");
  skin->textField.hover.background = art::LeaderboardTexture("field");
  skin->textField.focused.background = art::LeaderboardTexture("field_focus");
  skin->textField.active.background = art::LeaderboardTexture("field_focus");
  // The three columns take 340 of the 350 units: a small gap between them
  // and the rest split over both sides, inside the panel's rim.
  const struct {
    const char* width;
    RectOffset margin;
  } columns[] = {{"40", {4, 1, 1, 1}}, {"190", {1, 1, 1, 1}}, {"110", {1, 0, 1, 1}}};
  for (const auto& c : columns) {
    std::string n(c.width);
    for (auto [kind, picture] : {std::pair{"HeaderCell", "header_"}, {"RowCell", "row_"}, {"OwnCell", "own_"}}) {
      GUIStyle s = CellStyle(skin->label, kind + n, picture + n);
      s.margin = c.margin;
      s.padding = {0, 0, 1, 1};
      skin->customStyles.push_back(s);
    }
  }
  // The name row starts inside the panel's rim.
  GUIStyle nameLabel = skin->label;
  nameLabel.name = "NameLabel";
  nameLabel.margin.left = 7;
  skin->customStyles.push_back(nameLabel);
  GUIStyle close = skin->button;
  close.name = "CloseButton";
  close.normal = {art::LeaderboardTexture("close"), Color::White()};
  close.hover = {art::LeaderboardTexture("close_hover"), Color::White()};
  close.active = {art::LeaderboardTexture("close_active"), kGoldText};
  close.focused = close.normal;
  close.border = {};
  close.fixedHeight = 0;
  close.padding = {0, 0, 0, 0};
  close.bold = true;
  skin->customStyles.push_back(close);
  return skin;
}

}  // namespace

void BuildLeaderBoardScene(Scene&) {
  AddScreenCamera();

  const std::filesystem::path dataDir = Engine::Get().dataDir();
  const LeaderBoardSettings settings = LoadLeaderBoardSettings(Engine::Get().options().configDir);
  GameObject* board = GameObject::Create("LeaderBoard");
  board->AddComponentWith<LeaderBoardClient>([&](LeaderBoardClient& c) {
    c.serviceUrl = settings.url;
    c.publicCode = settings.url.empty() ? "local" : settings.url;
    c.privateCode = settings.url.empty() ? "local" : settings.privateCode;
    if (!dataDir.empty()) c.localFile = dataDir / kLocalBoardFile;
  });

  GameObject* screen = GameObject::Create("LeaderBoardSample");
  auto* speaker = screen->AddComponent<AudioSource>();
  screen->AddComponentWith<LeaderBoardSample>([&](LeaderBoardSample& s) {
    s.backGroundImage = art::LeaderboardTexture("back");
    s.skin = MakeLeaderboardSkin();
    s.titleSpace = kLeaderTitleSpace;
    s.speaker = speaker;
    s.clickSound = Resources::Load<AudioClip>("Sounds/click");
    s.boardSound = Resources::Load<AudioClip>("Sounds/jingle");
  });
}

}  // namespace zen

/*
 * Runs the leaderboard as a small state machine inside the GUI pass: enter a name, ask the board
 * client whether it is taken, then submit the score and show the table. Requests go out through
 * the client and OnGUI polls for their answers on later passes, so nothing here waits. The name
 * goes into the preferences once it is found to be free, and the next Start finds it there and
 * goes straight to submitting.
 */
#include "game/slots/leader_board_sample.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/gui/gui.h"

namespace zen {

namespace {

// Plain ASCII ranges, independent of the locale; the bytes of an accented letter in UTF-8 all fail
// and are dropped.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

// Refused characters do not count towards the length: " A!l b" becomes "Al b". A trailing space
// survives here, because the next word may still follow while typing; SaveScore trims it.
std::string CleanLeaderName(const std::string& typed) {
  std::string out;
  for (char c : typed) {
    if (!NameChar(c) || (c == ' ' && out.empty())) continue;
    if (out.size() >= static_cast<size_t>(kLeaderNameLength)) break;
    out += c;
  }
  return out;
}

// A stored name skips the entry form and submits the current balance at once. Without one, the
// scores are fetched so that the list can be shown beneath the form.
void LeaderBoardSample::Start() {
  dl = FindObjectOfType<LeaderBoardClient>();
  gs = gameState::enterscore;
  if (Prefs::HasKey("playerName")) {
    playerName = Prefs::GetString("playerName");
    gs = gameState::leaderboard;
    totalScore = score.getCoins();
    if (dl) dl->StartRoutine(dl->AddScore(playerName, totalScore));
  } else if (dl) {
    dl->StartRoutine(dl->GetScores());
  }
}

void LeaderBoardSample::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene(DefData::mainScene);
}

// Returns a reference into the skin or the fallback itself, so the fallback must outlive the use
// of the result; a temporary passed here would dangle.
const GUIStyle& LeaderBoardSample::Style(const char* name, const GUIStyle& fallback) const {
  const GUIStyle* s = skin ? skin->FindStyle(name) : nullptr;
  return s ? *s : fallback;
}

void LeaderBoardSample::Play(const AudioClipPtr& clip) {
  if (AudioSource* s = speaker.get(); s && clip) s->PlayOneShot(clip);
}

void LeaderBoardSample::SaveScore() {
  // A name may not end in a space; the field lets one be typed between words.
  while (!playerName.empty() && playerName.back() == ' ') playerName.pop_back();
  if (playerName.empty() || !dl) return;
  // While a lookup is pending the flag is set, so further presses do not send another one. OnGUI
  // clears it when the answer is in.
  if (!isButtonSave) dl->GetPlayerScore(playerName);
  isButtonSave = true;
  if (dl->publicCode.empty()) Log::Info("You forgot to set the publicCode variable");
  if (dl->privateCode.empty()) Log::Info("You forgot to set the privateCode variable");
  exist = false;
}

void LeaderBoardSample::OnGUI() {
  if (skin) GUI::skin = skin;
  // Width and height scale separately, so the layout fills the window without keeping its
  // proportions: a 700 x 584 window stretches x by 2 and y by 1. The coordinates below are all in
  // virtual units.
  GUI::matrix = Mat4::Scale({Screen::Width() / native_width, Screen::Height() / native_height, 1});
  if (backGroundImage) GUI::DrawTexture({0, 0, native_width, native_height}, backGroundImage);

  // One style per kind of cell and column: "HeaderCell40", "RowCell190", ...
  const GUIStyle& label = GUI::CurrentSkin().label;
  // The three entries follow the column order rank, name, score (widths 40, 190, 110). The
  // pointers refer to styles in the skin or to the fallback label, not to the temporary name
  // strings.
  auto cells = [&](const char* kind) {
    std::string k(kind);
    return std::array<const GUIStyle*, 3>{&Style((k + "40").c_str(), label), &Style((k + "190").c_str(), label),
                                          &Style((k + "110").c_str(), label)};
  };
  const auto header = cells("HeaderCell"), cell = cells("RowCell"), own = cells("OwnCell");

  GUILayout::BeginArea({0, 0, native_width, native_height});
  if (titleSpace > 0) GUILayout::Space(titleSpace);
  totalScore = score.getCoins();
  hasScoreList = dl && dl->ToListHighToLow().has_value();
  if (hasScoreList) scoreList = *dl->ToListHighToLow();

  if (gs == gameState::enterscore) {
    GUILayout::Label("Total Score: " + std::to_string(totalScore));
    if (currentScore.error) {
      GUILayout::Label("Please check internet connection");
    } else {
      GUILayout::BeginHorizontal();
      GUILayout::Label("Your Name: ", Style("NameLabel", label));
      // Cleaned on each pass, so a refused character disappears as soon as it is typed or pasted.
      playerName = CleanLeaderName(GUILayout::TextField(playerName, kLeaderNameLength, {GUILayout::Width(100)}));
      GUILayout::Label("", {GUILayout::Width(40)});
      if (GUILayout::Button("Save Score", {GUILayout::Width(80)})) {
        Play(clickSound);
        SaveScore();
      }
      // The answer to SaveScore's lookup. An entry with an empty name means nobody holds the name,
      // so it is submitted and remembered; any other entry means it is taken, and the form stays
      // up with the notice.
      if (isButtonSave && dl && dl->OwnEntryReceived()) {
        currentScore = dl->OwnEntry();
        if (!currentScore.error) {
          if (currentScore.playerName.empty()) {
            dl->StartRoutine(dl->AddScore(playerName, totalScore));
            Prefs::SetString("playerName", playerName);
            gs = gameState::leaderboard;
          } else {
            exist = true;
          }
        }
        // Cleared whatever the answer was, so that the next press can start a new lookup.
        isButtonSave = false;
      }
      GUILayout::Label("", {GUILayout::Width(30)});
      GUILayout::EndHorizontal();
      if (exist) {
        GUILayout::BeginHorizontal();
        GUILayout::Label("Player name alredy exist");
        GUILayout::EndHorizontal();
      }
    }
  }

  if (gs == gameState::leaderboard && dl && dl->OwnEntryReceived()) {
    currentScore = dl->OwnEntry();
    if (currentScore.error) {
      GUILayout::Label("");
      GUILayout::Label("Please check internet connection");
    } else if (!playerName.empty()) {
      // OnGUI runs again and again while the board is up; the flag keeps the chime to a single
      // time.
      if (!chimed) Play(boardSound);
      chimed = true;
      GUILayout::Label("Your position");
      GUI::contentColor = Color::Yellow();
      GUILayout::BeginHorizontal();
      GUILayout::Label(std::to_string(currentScore.position), *own[0], {GUILayout::Width(40)});
      GUILayout::Label(currentScore.playerName, *own[1], {GUILayout::Width(190)});
      GUILayout::Label(std::to_string(currentScore.score), *own[2], {GUILayout::Width(110)});
      GUILayout::EndHorizontal();
      // The content colour is shared GUI state, so it is put back before anything else is drawn.
      GUI::contentColor = Color::White();
    }
  }

  if (hasScoreList && dl && dl->OwnEntryReceived()) {
    GUI::contentColor = Color::Black();
    GUILayout::BeginHorizontal();
    GUILayout::Label("RANK", *header[0], {GUILayout::Width(40)});
    GUILayout::Label("NAME", *header[1], {GUILayout::Width(190)});
    GUILayout::Label("SCORE", *header[2], {GUILayout::Width(110)});
    GUILayout::EndHorizontal();
    GUI::contentColor = Color::White();
    int rank = 0;
    for (const LeaderEntry& e : scoreList) {
      if (rank >= kLeaderRows) break;
      ++rank;
      GUILayout::BeginHorizontal();
      GUILayout::Label(std::to_string(rank), *cell[0], {GUILayout::Width(40)});
      GUILayout::Label(e.playerName, *cell[1], {GUILayout::Width(190)});
      GUILayout::Label(std::to_string(e.score), *cell[2], {GUILayout::Width(110)});
      GUILayout::EndHorizontal();
    }
  } else {
    GUILayout::Label("(loading...)");
  }
  // Closes the area opened above; the close button after it is placed by absolute virtual
  // coordinates.
  GUILayout::EndArea();

  if (GUI::Button({320, 2, 28, 20}, "X", Style("CloseButton", GUI::CurrentSkin().button))) {
    Play(clickSound);
    SceneManager::LoadScene(DefData::mainScene);
  }
}

}  // namespace zen

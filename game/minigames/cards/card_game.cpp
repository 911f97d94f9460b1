// Sections:
//   [start]     finding the scene's parts, the stake from the holder
//   [controls]  the guess operations, the message form, the keys
//   [dealing]   clear, deal, flights, frames
//   [rules]     colour and suit checks, jokers, win and loss
//   [leaving]   back to the slot machine
//   [scoring]   blackjack values, unused by the guessing
#include "game/minigames/cards/card_game.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/profile/user_data.h"

namespace zen {

// --- [start] ------------------------------------------------------------------

void CardGame::Start() {
  if (GameObject* player = GameObject::FindWithTag("Player")) userData = player->GetComponent<UserData>();
  m_state = GameState::Invalid;
  if (Deck) Deck->Initialize();

  PlayerWins = gameObject->FindChild("MessagePlayerWins");
  DealerWins = gameObject->FindChild("MessageDealerWins");
  NobodyWins = gameObject->FindChild("MessageTie");
  DefOkvir = gameObject->FindChild("DefOkvir");
  deckPlane = gameObject->FindChild("Deck-Plane");
  SetActive(PlayerWins, false);
  SetActive(DealerWins, false);
  // Muted because ShowMessage("Player") below already starts this sound on entering; Won lifts the
  // mute at the first right guess or joker.
  if (winSound) winSound->mute = true;
  if (WinDealerText) WinDealerText->gameObject->SetActive(false);
  SetActive(NobodyWins, false);

  coins = betScore->getCoins();
  // The label's own text is kept as a prefix. It has to be read before the first UpdateText, which
  // writes prefix plus amount into the same label; read later, the amount would become part of the
  // prefix and show twice.
  if (TextLabel* label = PlayerWinsLabel()) winsText = label->text;

  ShowMessage("Player");
  UpdateText();

  Camera = GameObject::Find("Main Camera");
  if (Camera) {
    if (auto* cam = Camera->GetComponent<zen::Camera>()) cam->SetAspect(kCameraAspect);
  }

  fivejokerbr = 1;
  if (JokerBr && userData) JokerBr->text = std::to_string(userData->jokerBr);
}

void CardGame::SetActive(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

AudioSource* CardGame::AudioOf(const Ref<GameObject>& g) const { return g ? g->GetComponent<AudioSource>() : nullptr; }

TextLabel* CardGame::PlayerWinsLabel() const { return PlayerWins ? PlayerWins->GetComponent<TextLabel>() : nullptr; }

// --- [controls] ---------------------------------------------------------------

void CardGame::RedButton() {
  selectedColor = "red";
  CheckColor();
}
void CardGame::BlackButton() {
  selectedColor = "black";
  CheckColor();
}
void CardGame::HercButton() {
  // Suit guesses are compared letter for letter with the definition's Symbol, so these four names
  // have to keep its exact spelling, whatever the button messages are called.
  selectedSymbol = "Heart";
  CheckSymbol();
}
void CardGame::PikButton() {
  selectedSymbol = "Spade";
  CheckSymbol();
}
void CardGame::KaroButton() {
  selectedSymbol = "Diamond";
  CheckSymbol();
}
void CardGame::TrefButton() {
  selectedSymbol = "Club";
  CheckSymbol();
}

void CardGame::OnButton(const std::string& msg) {
  Log::Info(Str("OnButton = ", msg));
  // The swap comes before the matching, so after a loss even text that fits no branch leaves at
  // once instead of waiting for OnStop.
  const std::string m = lose ? "collect" : msg;
  if (m == "collect") Back();
  else if (m == "red") RedButton();
  else if (m == "black") BlackButton();
  else if (m == "joker") Joker();
  else if (m == "pik") PikButton();
  else if (m == "herc") HercButton();
  else if (m == "karon") KaroButton();
  else if (m == "tref") TrefButton();
  // "lose" and anything else: nothing.
}

// The keyboard plays through the same messages as the buttons: R and B for
// the colours, 1 to 4 for hearts, spades, diamonds and clubs, J for a joker
// (only while its button takes presses), C or the back key to collect.
void CardGame::Update() {
  struct KeyMessage {
    KeyCode key;
    const char* message;
  };
  static const KeyMessage kKeys[] = {
      {KeyCode::R, "red"},       {KeyCode::B, "black"},     {KeyCode::Alpha1, "herc"}, {KeyCode::Alpha2, "pik"},
      {KeyCode::Alpha3, "karon"}, {KeyCode::Alpha4, "tref"}, {KeyCode::C, "collect"},   {KeyCode::Escape, "collect"},
  };
  for (const KeyMessage& k : kKeys) {
    if (Input::GetKeyDown(k.key)) {
      OnButton(k.message);
      // One frame sends at most one message from the table, so it cannot deal two cards: with R
      // and B pressed together only R counts, as it comes first.
      return;
    }
  }
  if (Input::GetKeyDown(KeyCode::J) && JokerButton) JokerButton->Press();
}

// --- [dealing] ----------------------------------------------------------------

void CardGame::Clear() {
  for (Ref<Card>& c : m_dealer)
    if (c) DestroyImmediate(c->gameObject);
  for (Ref<Card>& c : m_player)
    if (c) Destroy(c->gameObject);
  m_dealer.clear();
  m_player.clear();
  if (Deck) Deck->Reset();
}

Vec3 CardGame::GetDeckPosition() const { return deckPlane ? deckPlane->transform.Position() : Vec3{}; }
Vec3 CardGame::GetDeckScale() const { return deckPlane ? deckPlane->transform.localScale : Vec3::One(); }

// Steps 1 and 2 of a deal: a card object under the deck with its mesh built.
Card* CardGame::DealCard() {
  if (!Deck) return nullptr;
  CardDefPtr def = Deck->Pop();
  if (!def) return nullptr;
  GameObject* g = GameObject::Create("Card", Deck->gameObject);
  auto* card = g->AddComponent<Card>();
  card->Definition = std::move(def);
  card->TryBuild();
  if (AudioSource* deal = GetComponent<AudioSource>()) deal->Play();
  return card;
}

void CardGame::HitDealer() {
  Card* card = DealCard();
  if (!card) return;
  const int n = static_cast<int>(m_dealer.size());
  card->transform.SetPosition(GetDeckPosition());
  card->transform.localScale = GetDeckScale();
  m_dealer.push_back(card);
  const float s = GetDeckScale().x;
  // The row grows along x by half the deck's scale per card: at scale 1 the fourth card, n = 3,
  // lands at x = -0.5 and z = -0.03. The small step in z gives each card its own depth, which the
  // depth sorting needs to overlap them in order.
  const Vec3 target{s * static_cast<float>(n) * 0.5f - 2, 2.5f, -0.01f * static_cast<float>(n)};
  card->SetFlyTarget(GetDeckPosition(), target, FlyTime);
  lastCard = card;

  GameObject* frame = GameObject::Create("Okvir", card->gameObject);
  // At scale 1 this is half the 0.01 step between cards, so the frame lies between its own card
  // and the next one; as a child of the card it flies along with it.
  frame->transform.localPosition = {0, 0, -0.005f};
  frame->transform.localScale = {1, 1, 1};
  auto* r = frame->AddComponent<SpriteRenderer>();
  if (DefOkvir) {
    if (auto* def = DefOkvir->GetComponent<SpriteRenderer>()) {
      r->sprite = def->sprite;
      r->sortingOrder = def->sortingOrder;
    }
  }
}

void CardGame::HitPlayer() {
  Card* card = DealCard();
  if (!card) return;
  const int n = static_cast<int>(m_player.size());
  m_player.push_back(card);
  card->transform.SetPosition(GetDeckPosition());
  const float k = static_cast<float>(n);
  card->SetFlyTarget(GetDeckPosition(), {k * 1.5f - 3, k * -0.15f - 3, k * -0.1f}, 0.5f);
  lastCard = card;
}

void CardGame::OnHitMe() {
  // Only the first deal of a visit clears the table and shuffles. After that m_state stays Started
  // and each guess takes the next card of the same deck, so the row keeps growing.
  if (m_state == GameState::Started) {
    HitDealer();
    return;
  }
  ShowMessage("");
  Clear();
  if (Deck) Deck->Shuffle();
  HitDealer();
  m_state = GameState::Started;
}

std::string CardGame::GetCardColor(const Card* card) {
  const std::string symbol = GetCardSymbol(card);
  return symbol == "Heart" || symbol == "Diamond" ? "red" : "black";
}

std::string CardGame::GetCardSymbol(const Card* card) {
  return card && card->Definition ? card->Definition->Symbol : std::string();
}

// --- [rules] ------------------------------------------------------------------

void CardGame::CheckColor() {
  // Dealing comes first because it sets lastCard, the card compared below. The outcome is settled
  // in this same call, while the card is still flying to its place.
  OnHitMe();
  if (selectedColor == GetCardColor(lastCard.get())) Won(2);
  else Lost();
}

void CardGame::CheckSymbol() {
  OnHitMe();
  // One suit of four pays 4, where a colour, covering two suits, pays 2.
  if (selectedSymbol == GetCardSymbol(lastCard.get())) Won(4);
  else Lost();
}

void CardGame::Won(float factor) {
  ShowMessage("Player");
  if (winSound) {
    winSound->mute = false;
    winSound->Play();
  }
  if (AudioSource* a = AudioOf(PlayerWins)) a->Play();
  // The whole amount is at stake each time: 150 coins become 300 after a right colour and 1200
  // after a right suit following it. Text and store come afterwards, as both read coins.
  coins *= factor;
  UpdateText();
  StoreOutcome();
}

void CardGame::Lost() {
  ShowMessage("Dealer");
  lose = true;
  // DealCard plays on this same source; stopping it cuts the deal sound short before the loss
  // sound starts.
  if (AudioSource* own = GetComponent<AudioSource>()) own->Stop();
  coins = 0;
  UpdateText();
  StoreOutcome();
  if (AudioSource* a = AudioOf(DealerWins)) a->Play();
  StartRoutine(OnStop());
}

void CardGame::Joker() {
  if (!userData) return;
  UserData& u = *userData;
  u.jokerBr -= 1;
  // The fifth joker still plays: the first four raise fivejokerbr from 1 to 5, the next press
  // finds 5, closes the button and opens the panel, then goes on below.
  if (fivejokerbr == 5) {
    if (JokerButton) JokerButton->interactable = false;
    SetActive(MessageJokerPanel, true);
    StartRoutine(Wait(5));
  }
  // With no joker left the count has just gone from 0 to -1; it is put back to 0, no card is dealt
  // and the amount stays as it was.
  if (u.jokerBr < 0) {
    u.jokerBr = 0;
  } else {
    fivejokerbr += 1;
    OnHitMe();
    Won(2);
  }
  if (JokerBr) JokerBr->text = std::to_string(u.jokerBr);
}

void CardGame::StoreOutcome() {
  if (userData) Prefs::SetInt(profile_keys::kJokerBr, userData->jokerBr);
  betScore->setCoins(coins);
  Prefs::Save();
}

// Knows "Dealer", "Player" and "Nobody"; other text just hides the notices. A loss puts
// WinDealerText in the place of WinCoinsText, and no branch swaps them back, since a loss ends the
// visit.
void CardGame::ShowMessage(const std::string& msg) {
  if (msg == "Dealer") {
    SetActive(PlayerWins, false);
    if (WinDealerText) WinDealerText->gameObject->SetActive(true);
    if (WinCoinsText) WinCoinsText->gameObject->SetActive(false);
    SetActive(NobodyWins, false);
  } else if (msg == "Player") {
    if (winSound) winSound->Play();  // silent while muted
    SetActive(DealerWins, false);
    SetActive(NobodyWins, false);
  } else {
    SetActive(PlayerWins, false);
    SetActive(DealerWins, false);
    SetActive(NobodyWins, msg == "Nobody");
  }
}

void CardGame::UpdateText() {
  if (TextLabel* label = PlayerWinsLabel()) label->text = winsText + FormatF0(coins);
  if (WinCoinsText) WinCoinsText->text = FormatF0(coins);
}

Routine CardGame::Wait(float /*seconds*/) {
  co_await Seconds(5);
  SetActive(MessageJokerPanel, false);
}

// --- [leaving] ----------------------------------------------------------------

Routine CardGame::OnStop() {
  co_await Seconds(2);
  Back();
}

void CardGame::Back() {
  // Without a guess this hands the stake back unchanged; after one it repeats what StoreOutcome
  // wrote.
  betScore->setCoins(coins);
  SceneManager::LoadScene(DefData::mainScene);
}

// --- [scoring] ----------------------------------------------------------------

int CardGame::Value(const Card* card) {
  if (!card || !card->Definition) return 0;
  const int p = card->Definition->Pattern;
  if (p == 0) return 10;
  if (p == 1) return 11;
  return p;
}

int CardGame::GetScore(const std::vector<Ref<Card>>& cards) {
  int sum = 0;
  int softAces = 0;  // aces still counted as 11
  for (const Ref<Card>& c : cards) {
    int v = Value(c.get());
    const bool ace = v == 11;
    if (sum + v > 21) {
      if (ace) v = 1;
      else if (softAces > 0) {
        --softAces;
        // An earlier ace drops from 11 to 1 to make room: ace, 9, 5 runs 11, 20, then 10 + 5 = 15.
        sum -= 10;
      }
    }
    if (v == 11) ++softAces;
    sum += v;
  }
  return sum;
}

// --- game buttons and the camera ------------------------------------------------

void GameButton::OnMouseDown() {
  // Only the direct parent is asked, so a button nested deeper in the table drops its press
  // silently.
  GameObject* parent = gameObject->Parent();
  if (!parent) return;
  if (auto* game = parent->GetComponent<CardGame>()) game->OnButton(Message);
}

void DepthSort::Awake() {
  // The engine draws transparent objects of every camera by depth along the
  // view axis; this marks the card camera as relying on it.
  sorted_ = GetComponent<zen::Camera>() != nullptr;
}

}  // namespace zen

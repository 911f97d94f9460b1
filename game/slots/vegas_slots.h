// The slot machine: its configuration records and the controller
// `VegasSlots`, which sits on "SlotCamera" in the main slot scene and runs
// the whole machine.
//
// The controller is spread over several sources by topic:
//   vegas_slots_setup.cpp     creation, start sequence, coins and experience
//   vegas_slots_reels.cpp     reel strips, their objects and the face
//   vegas_slots_spin.cpp      the spin request, per-frame update, stopping
//   vegas_slots_payout.cpp    the pay rules applied to the face
//   vegas_slots_paylines.cpp  line anchors, materials and geometry
//   vegas_slots_controls.cpp  pointer, touch and keys, lines, bets, displays
//   vegas_slots_bonus.cpp     the bonus rotation, the pick bonus, the free
//                             bonus offer, the win effects
//   vegas_slots_free_spins.cpp  scatter free spins
//   vegas_slots_handoff.cpp   the mini-games, the card game and the
//                             leaderboard: leaving, returning, and the coins
//                             that are in flight meanwhile
//   vegas_slots_boosts.cpp    double, triple payout and more bonus
//   vegas_slots_collect.cpp   the collect bonus every three hours
//   vegas_slots_panels.cpp    the panels, prompts and the back key
//   vegas_slots_features.cpp  the GUI pass
#pragma once

#include <functional>

#include <array>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/texture.h"
#include "game/slots/audio_info.h"
#include "game/slots/score_holders.h"
#include "game/slots/slot_enums.h"

namespace zen {

class UserData;
class Paytable;
class Animator;
class Image;
class Button;
class Text;

// ---- configuration records -------------------------------------------------

// One symbol of the symbol table; its index in the table is its ID.
struct IconInfo {
  using IconType = zen::IconType;
  using Frequency = zen::Frequency;

  std::string Name;
  SpritePtr sprite;
  std::vector<SpritePtr> spriteAnimation;  // win animation frames; empty: none
  float animatedFramesPerSecond = 0;       // used as the seconds each frame stays
  IconType iconType = IconType::Normal;
  Frequency frequency = Frequency::MostCommon;
  float xTwo = 0, xThree = 0, xFour = 0, xFive = 0;  // not read by the pay rules
};

// One position on a reel strip.
struct SlotInfo {
  int ID = 0;
  Ref<GameObject> sprite;
  Vec2 size;
  bool canAnimate = false;
  bool animating = false;
  bool collided = false;
};

// One reel, built at run time.
struct ReelInfo {
  Ref<GameObject> reel;
  std::vector<SlotInfo> slotOrder;  // bottom (0) to top
  bool spinning = false;
  float targetPosition = 0;
};

struct LineNumbersInfo {
  using slot = SlotRow;
  slot firstReel = slot::Top;
  slot secondReel = slot::Top;
  slot thirdReel = slot::Top;
  slot forthReel = slot::Top;
  slot fifthReel = slot::Top;
};

struct LineInfo {
  LineNumbersInfo LineNumbers;
  Vec3 lineBoxPosition;
  Ref<GameObject> lineParent;
  Color thisColor = Color::White();
  float winningValue = 0;
  bool winner = false;
  std::vector<Vec3> anchorPositions;
  std::vector<int> lineNumbers;
  int winningIconID = 0;
  std::vector<int> winningIconIDs = std::vector<int>(3, 4);
};

struct LinesInfo {
  TexturePtr lineBlock;
  Vec2 lineBoxSize;
  float lineNumberSize = 0;
  std::string lineShader = "Sprites/Default";
  float lineWidth = 0.1f;
  std::vector<LineInfo> lineInfo;
};

struct ButtonInfo {
  enum class FunctionType : int32_t {
    Spin = 0,
    DecreaseLines = 1,
    IncreaseLines = 2,
    DecreaseBet = 3,
    IncreaseBet = 4,
    PayTable = 5,
    MaxBet = 6,
    Settings = 7,
    Lobby = 8,
    Boost = 9,
    CollectBonus = 10,
  };
  Ref<GameObject> sprite;
  SpritePtr buttonUp;
  SpritePtr buttonDown;
  FunctionType functionType = FunctionType::Spin;
};

struct DisplayInfo {
  enum class FunctionType : int32_t { LineCount = 0, BetAmount = 1, TotalBet = 2, TotalWin = 3 };
  Ref<TextLabel> textObject;
  FunctionType functionType = FunctionType::LineCount;
};

const char* FunctionTypeName(ButtonInfo::FunctionType t);
const char* FunctionTypeName(DisplayInfo::FunctionType t);

struct BonusItemInfo {
  Ref<GameObject> object;
  float valueOpacity = 0;
};

// On each chest of the pick bonus: its prize in the running game, and
// whether the prize is drawn over it.
class BonusObjectValue : public Behaviour {
 public:
  float Value = 0;
  bool displayValue = false;
};

struct BonusInfo {
  Ref<GameObject> bonusText;
  Ref<GameObject> bonusBackground;
  Ref<GameObject> bonusInfoParent;
  Ref<TextLabel> bonusAmountText;
  Ref<Camera> bonusCamera;
  std::vector<BonusItemInfo> bonusItemInfo;
  std::vector<float> winningAmounts;
  std::vector<Ref<SpriteRenderer>> fadeObjects;
};

struct PayoutInfo {
  int amount = 0;
  int ID = 0;
};

// Drawing order of the machine's pieces, back to front. The cabinet covers
// everything but the reel window, so the strips above and below it stay
// hidden; the profile's top bar draws above all of these.
inline constexpr int kReelWindowSortingOrder = 0;
inline constexpr int kSymbolSortingOrder = 10;
inline constexpr int kLineSortingOrder = 30;
inline constexpr int kCabinetSortingOrder = 50;
inline constexpr int kControlSortingOrder = 60;
inline constexpr int kDisplaySortingOrder = 70;
inline constexpr int kBigWinSortingOrder = 150;
inline constexpr int kPanelSortingOrder = 250;

// A float as the displays write it: no grouping, no fraction when whole.
std::string FormatGeneral(float value);

// A pressable control on one of the machine's panels: the name of the
// machine operation it calls (see VegasSlots::PanelAction).
class PanelButton : public Behaviour {
 public:
  std::string action;
};

// ---- the controller ----------------------------------------------------------

class VegasSlots : public Behaviour {
 public:
  // Scene data.
  TemplateRef userDataTemplate;
  Ref<ParticleSystem> coinShower;
  Ref<AudioSource> specialAudio;
  Ref<AudioSource> bonusSymbolAudio;
  PayoutOrder payoutOrder = PayoutOrder::fromLeft;
  int iconsPerReel = 10;
  int iconsPerReelDifference = 3;
  float iconSize = 1;
  float spinSpeed = 100;  // not read: the speeds are fixed
  int reboundAmount = 1;
  int reboundSpeed = 10;
  int scatterSize = 0;    // not read
  int maxBet = 3;
  std::vector<IconInfo> iconInfo;
  std::vector<AudioInfo> audioInfo;
  LinesInfo linesInfo;
  std::vector<ButtonInfo> buttonInfo;
  std::vector<DisplayInfo> displayInfo;
  BonusInfo bonusInfo;
  std::vector<ReelInfo> reelInfo;
  Ref<GameObject> lines;
  std::vector<AudioClipPtr> spinsAudio;
  Ref<GameObject> animacijaBonusSpin;
  Ref<GameObject> bigWin;
  Ref<TextLabel> bigWinText;  // not read
  SpritePtr winBetButtonUpLight, winBetButtonUp, winBetButtonDown;

  // Pick bonus.
  Ref<GameObject> BonusSpinPanel;
  float bonusWinnings = 0;
  int picks = 0;
  SpritePtr openChest, closedChest;
  Ref<GameObject> endTextForChary;
  Ref<TextLabel> CharyScoreText;
  // The result panel's button (it calls aCharyBack), the ring that marks the
  // chest the keys choose, and the running total shown in the chest room.
  Ref<GameObject> charyBackButton;
  Ref<GameObject> chestSelector;
  Ref<TextLabel> bonusWinText;
  // The free bonus offer's button (it calls BonusSpinWin).
  Ref<GameObject> bonusSpinButton;
  // Texts of the slot scene faded with `bonusInfo.fadeObjects`.
  std::vector<Ref<TextLabel>> fadeLabels;
  // Scatter free spins.
  Ref<GameObject> scatterObject;
  Ref<TextLabel> scatterCountObject;
  float scatterTimer = 0;
  // Free spins won by scatter symbols anywhere on the face: count -> spins.
  std::vector<std::pair<int, int>> freeSpinsTable;
  // Timed boosts.
  Ref<GameObject> doubleWinIdicator, tripleWinIdicator, bonusTimerObject;
  Ref<GameObject> boostPanel, DoubleWinPanel, TriplePayoutPanel, TripleX;
  Ref<TextLabel> TripleTimerText;
  std::vector<SpritePtr> TriplexTimer;
  Ref<SpriteRenderer> TripleButtonImage;
  Ref<GameObject> TripleXButton;
  Ref<TextLabel> TripleBrText;
  Ref<Animator> animatorTripleX;
  bool isBoost = false;
  // Collect bonus.
  SpritePtr collectBonusButtonUpLight;
  // Panels and prompts.
  Ref<GameObject> QuitPanel, NoInternetPanel, RateUsPanel, isOutofMoney, MenuPanel, InfoPanel, ButtonsMenu;
  Ref<TextLabel> OnOffText;
  std::vector<SpritePtr> OnOff;
  Ref<SpriteRenderer> ONOFF;
  TexturePtr payTableImage, doubleWinImage, reviewImage, boostImage, outOfMoneyImage;

  // Run-time state read by the features and the panels.
  bool spinning = false;
  int tempBonusState = 0;
  int tempScatter = 0;
  bool doubleWin = false;

  // Operations, in the machine's order.
  virtual Routine StartSequence();
  virtual void CreationStep();
  virtual void PointerReleased();
  virtual void PointerPressed();
  virtual void FrameUpdate();
  virtual Routine HideAnimacijaBonusSpin();
  virtual Routine CheckForAnimatedIcons(int r, int s);
  virtual void UpdateText();
  virtual void UpdateLineCount(TextLabel& text);
  virtual void UpdateBetAmount(TextLabel& text);
  virtual void PayTable();
  virtual void CollectBonus();
  virtual Routine ShowCollectBonus();
  virtual Routine Wheel();
  virtual Routine Memory();
  virtual Routine Dice();
  virtual Routine HorceRace();
  virtual void UpdateTotalWin(TextLabel& text);
  virtual void UpdateTotalBet(TextLabel& text);
  virtual float GetTotalBet();
  virtual void DarkenButtons();
  virtual void LightenButtons();
  virtual void ButtonsUp();
  virtual void Click(Vec3 position);
  virtual void ClickBonus(Vec3 position);
  virtual void GenerateNewReels();
  virtual void MaxBet();
  virtual Routine Spin(float Deduction);
  virtual void StorePreviousFaceIcons();
  virtual void PopulateFaceIcons();
  virtual void CalculatePayout();
  virtual int numOfSymbols(int a, int symbol);
  virtual int strictNumOfSymbols(int a, int symbol);
  virtual bool checkLongSpin(int a, int symbol);
  virtual int anyBar(int a);
  virtual int position(int a);
  virtual void StopReel(int key);
  virtual void CallBonus();
  virtual void SetNextBonus();
  virtual Routine ShowBigWin();
  virtual void setDefaultButtonLeaderBoard();
  virtual Routine BlinkWinBet();
  virtual void EngageScatters();
  virtual Routine BonusFade();
  virtual Routine ExternalBonusFade();
  virtual void RandomArrangement(std::vector<float>& values);
  virtual Routine CheckPicks();
  virtual Routine EndBonusGame();
  virtual void aCharyBack();
  virtual void CloseChest();
  virtual void EndExternalBonusGame();
  virtual void HideUserData();
  virtual void ShowUserData();
  virtual void IncreaseLines();
  virtual void DecreaseLines();
  virtual void SetVisuals();
  virtual void IncreaseBet();
  virtual void DecreaseBet();
  virtual void GenerateLineInfo();
  virtual void GenerateNewLine();
  virtual void LineVisuals(int ID);
  virtual void ReverseLineVisuals(int ID);
  virtual void UpdateAmountOfReels();
  virtual void UpdateIconsPerReel();
  virtual void RepositionReel(int ID, float yPos);
  virtual void CreateLine();
  virtual void RemovePreviousReels();
  virtual void AddCoins(float amount, bool increment);
  virtual void AddExperience(float amount);
  virtual void Boost();
  virtual void GuiPass();
  virtual void watchnow();
  virtual void notnow();
  virtual void dontofferagain();
  virtual void Doublepayout();
  virtual void Morebonus();
  virtual void MoreScater();
  virtual void quitboostpanel();
  virtual void GetCoin();
  virtual void PrivacyPolicy();
  virtual void MenuQuit();
  virtual void MenuOn();
  virtual void InfoQuit();
  virtual void InfoOn();
  virtual void TriplePayoutQuit();
  virtual void TriplePayoutOn();
  virtual void CloseInternetPanel();
  virtual void BonusSpinWin();
  virtual void YesQuit();
  virtual void NoQuit();
  virtual void SaveData();
  virtual void GetSavedData();
  virtual void PausedOrResumed(bool paused);
  virtual Routine Wait();
  virtual void SetMoreBonus();
  void SetMoreScatter();  // the more-scatter boost, once its video has run
  virtual void SetBonusFrequency();
  virtual void ReSetMoreBonus();
  virtual void ResetTripleTimer();
  virtual void setDisplayedTimerTriple();
  virtual void setDisplayedTimer();
  // Shows a rewarded video; `reward` is granted once it has been watched to
  // its end (at once when there is no video to show), never when it is
  // closed early.
  virtual void VideoAds(std::function<void()> reward = {});
  virtual void InterstitialAds();
  virtual void TriplexButton();
  virtual void rateuson();
  virtual void rateusoff();
  virtual void Mute();
  virtual void BlockAds();

  // Whether one of the machine's own panels is up (the GUI buttons hide then).
  bool PanelShown() const;
  // Panel controls by the operation name they carry; false for an unknown name.
  bool PanelAction(std::string_view name);
  // Quick stop (when the player has it on): the reels land on the stops the
  // spin has decided, at once, or as soon as they start when the spin is
  // still in its opening delay. The outcome and its pay are unchanged.
  void QuickStop();
  // The MENU button and Tab (I for the information panel): the panel, unless
  // one that holds the machine is up or a bonus game runs.
  void MenuButton();
  void InfoButton();
  // "mm:ss" of a countdown in seconds, towards zero ("01:59" for 119.7).
  static std::string CountdownText(float timer);
  // Internet reachability as the platform reports it (settable for tests).
  static void SetInternetReachable(bool reachable);
  static bool InternetReachable();
  // The store page and privacy-policy addresses (settings).
  static std::string StorePageUrl();
  static std::string PrivacyPolicyUrl();
  // The labels of the boost countdowns.
  Ref<TextLabel> doubleWinTimerText, bonusTimerText;
  // The time to the next collect bonus, shown while it is not ready.
  Ref<TextLabel> collectCountdownText;
  // The out-of-money offer's message: too few coins for any spin, or for this stake.
  Ref<TextLabel> outOfMoneyText;
  // The play-time reminder: how long the run has been played and how the
  // balance moved; it comes when the reels stand and no bonus game runs.
  Ref<GameObject> PlayReminderPanel;
  Ref<TextLabel> reminderTimeText, reminderBalanceText;
  void KeepPlaying();
  void ReminderQuit();
  // Advertising requests made so far (no advertising service yet).
  int videoAdsShown = 0, interstitialsShown = 0;

  // Engine callbacks: each runs the operation above that plays its role.
  void Awake() override { CreationStep(); }
  void Start() override { StartRoutine(StartSequence()); }
  void Update() override { FrameUpdate(); }
  void OnGUI() override { GuiPass(); }
  void OnMouseDown() override { PointerPressed(); }
  void OnMouseUp() override { PointerReleased(); }
  void OnApplicationPause(bool paused) override { PausedOrResumed(paused); }

  // Calls the operation a button's function type names; false when the
  // machine has none of that name (Settings, Lobby).
  bool Dispatch(ButtonInfo::FunctionType type);
  // One press of a button: its pressed picture, then its operation, exactly
  // as a tap on it does (keys use it too).
  void PressButton(ButtonInfo& button);
  // Index of the first button of a type, or -1.
  int ButtonIndex(ButtonInfo::FunctionType type) const;

  // A GUI label with a one-pixel outline in `outColor`.
  static void DrawOutline(Rect r, const std::string& text, Color outColor);

  // The chest the keys choose (Left/Right) and open (Space/Enter).
  int SelectedChest() const { return selectedChest_; }
  // Where a chest stands on the screen, in input coordinates (origin top
  // left): the keys open a chest by pressing there.
  std::optional<Vec2> ChestScreenPoint(int chest) const;

  // Read-only views, for the pay-table panel, the tools and the tests.
  UserData* Profile() const { return userData.get(); }
  int LineCount() const { return lineCount; }
  int BetLevel() const;
  const std::vector<int>& FaceIcons() const { return faceIcons; }
  const std::array<float, 3>& BlankReel() const { return blankReel; }
  float TotalPayout() const { return totalPayout; }
  bool LongSpin() const { return longSpin; }
  bool SlowSpeed() const { return slowSpeed; }
  float CurSpinSpeed() const { return curSpinSpeed; }
  bool DisplayWinningEffects() const { return displayWinningEffects; }
  int BonusIconID() const { return bonusIconID; }
  const std::array<Vec3, 15>& LinePositions() const { return linePositions; }
  const std::array<float, 3>& BetAmounts() const { return betAmounts; }
  // The stored world y of a reel (moves land on their stopping point exactly).
  float ReelY(int reel) const { return reel >= 0 && reel < static_cast<int>(reelY_.size()) ? reelY_[reel] : 0.0f; }
  bool IconsSet() const { return iconsSet; }
  int SpinsAudioCounter() const { return spinsAudioCounter; }
  Paytable* PaytablePanel() const;

  // Layout constants of the reel block.
  static constexpr int kNumOfReels = 3;

 protected:
  // Online: true. Offline: the no-connection notice replaces the boost panel.
  bool BoostVideoReachable();
  // Per-frame steps.
  void PointerInput();
  void KeyInput();
  void SoundLabel();
  void BonusFadeStep();
  void MoveReels();
  void WinEffectsStep();
  void ScatterStep();
  void SettleBack();
  void BackKeyStep();
  void BoostStep();
  void PanelKeys();
  void CollectCountdownStep();
  void PlayReminderStep();
  void PressPanels(Vec3 at);

  // The hand-off to a mini-game of the rotation.
  struct MiniGame;
  Routine LeaveForMiniGame(MiniGame game);
  // A return's pay: credited with the count-up, its carrier closed, both in
  // one commit.
  void PayReturn(float coins, std::string_view carrier);
  // What an earlier run left in flight, credited once.
  void SettleCoinsInFlight();
  void BonusKeys();
  bool BonusPicking() const;
  // One press (pointer or touch) at a screen position, y from the bottom.
  void Press(Vec3 at);
  void PressResultPanel(Vec3 position);
  void PressOfferPanel(Vec3 position);
  // A panel's closing: "close" on its first animator, 0.5 s, hidden.
  Routine ClosePanel(Ref<GameObject> panel);
  void DrawPrizeTexts();
  void AwardFreeSpins();
  // Free spins won by the face just built (scatters on the nine positions).
  int ScatterAward() const;
  bool ClickGateOpen() const;
  bool ControlsRefused() const;
  void SetReelY(int reel, float y);
  float TotalBet() const;

  Ref<UserData> userData;
  Ref<GameObject> slotCamera;
  int numOfReels = 3;
  float reelOffset = 0.15f;
  float reelOffsetY = -1.1f;
  float reelSpace = 0.4f;
  int blankOffset = 1;
  std::array<float, 3> blankReel{};
  std::array<float, 3> betAmounts{1, 2, 3};
  std::array<Vec3, 15> linePositions{};
  int lineCount = 0;
  bool iconsSet = false;
  int prevIconCount = 0;
  std::vector<int> faceIcons, prevFaceIcons, faceSprites;
  int bonusIconID = 0;
  float curSpinSpeed = 0;
  bool slowSpeed = false;
  bool longSpin = false;
  int tempBonusCounter = 0;
  float totalPayout = 0;
  bool displayWinningEffects = false;
  float effectsTimer = 0;
  float curSymbol = 0;
  bool generatingLine = false;
  bool touching = false;
  bool mouseButtonDown = false;
  int spinsAudioCounter = 0;
  SpritePtr tempButtonUp, tempButtonDown;
  bool winBetButtonLight = true;
  EmissionModule coinShowerEmission;
  Ref<Paytable> paytable;
  std::unique_ptr<Score> score;
  float native_width = 480, native_height = 800;
  bool collectBonusButtonLight = true;
  float fadeValue = 1;
  bool showPayTable = false;
  float targetPos = 0;
  bool isOutOfMoney = false;

  std::vector<float> reelY_;
  RoutineHandle blinkWinBet_;
  // The values of line `a` on the face: symbol index plus blank offset.
  std::array<float, 3> LineValues(int a) const;
  // Keys held down as button presses, released like the pointer.
  bool keyPressHeld_ = false;
  int selectedChest_ = 0;
  // A free spin waits while an offer panel is up, instead of being used up.
  bool FreeSpinHeld() const;
  // Every spinning reel on its stop, stopped in order as if it had run there.
  void LandReels();
  bool quickStopPending_ = false;
};

}  // namespace zen

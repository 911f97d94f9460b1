// The player profile: creation on a fresh and on a known install, the
// stored form, coins with their count-up, experience and levels, the rate
// prompt's pacing, and the profile object's life across scene loads.
#include <gtest/gtest.h>

#include <limits>

#include <set>

#include "engine/audio/audio.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

std::set<std::string> Keys(const PrefsStore& s) {
  std::set<std::string> out;
  // A set drops the order of the entries, so tests can compare which keys exist without depending
  // on how the store lists them.
  for (const auto& e : s.Entries()) out.insert(e.key);
  return out;
}

TEST(UserData, FreshInstallWritesTheFirstRunKeysAndShowsThem) {
  GameRun run;
  UserData* u = run.MakeProfile();
  ASSERT_TRUE(u);
  PrefsStore& s = run.store();
  // Comparing the whole set also catches a key that should not be there, so a new first-run key
  // has to be added to this list.
  EXPECT_EQ(Keys(s), (std::set<std::string>{"Coins", "CoinsExact", "Level", "Experience", "LastLevelExperience",
                                            "ExperienceToLevel", "ReviewCounter", "BonusGame",
                                            "InterstitialCounter", "JokerBr", "LastFreeBonus", "rateUsCounter",
                                            // the advertising controller's first-run sources
                                            "BannerSource", "InterstitialSource", "VideoSource", "VideoSource2"}));
  EXPECT_EQ(s.GetFloat("Coins"), 500.0f);
  EXPECT_EQ(s.GetInt("Level"), 1);
  EXPECT_EQ(s.GetFloat("ExperienceToLevel"), 1000.0f);
  EXPECT_EQ(s.GetInt("BonusGame"), 5);
  EXPECT_EQ(s.GetInt("JokerBr"), 1);
  // Creation writes 1 and then counts this launch, so the store already holds 2.
  EXPECT_EQ(s.GetInt("ReviewCounter"), 2);
  EXPECT_EQ(s.GetInt("rateUsCounter"), 1);
  // The collect-bonus clock starts at the creation time, stored as a local time.
  DateTime now = DateTime::Now(run.engine->clock());
  // Exact equality works because the run's clock stands still between creating the profile and
  // reading the time here.
  EXPECT_EQ(u->lastFreeBonusDate, now);
  EXPECT_EQ(s.GetString("LastFreeBonus"), EncodeDateTime(now, run.engine->clock()));
  EXPECT_EQ(s.GetString("LastFreeBonus").front(), '-');

  EXPECT_EQ(u->coins, 500.0f);
  EXPECT_EQ(u->fluxCoins, 500.0f);
  EXPECT_EQ(u->level, 1);
  EXPECT_EQ(u->bonusGame, 5);
  EXPECT_EQ(u->jokerBr, 1);
  EXPECT_FALSE(u->review);
  EXPECT_EQ(u->coinText->text, "500");
  EXPECT_EQ(u->levelText->text, "1");
  EXPECT_EQ(u->expText->text, "0 / 1000");
  // Experience 0 of 1000 gives the bar a width of zero; the scale grows with progress inside the
  // current level.
  EXPECT_EQ(u->expBar->transform.localScale.x, 0.0f);
  EXPECT_EQ(u->FreeBonusPeriod(), 10800);
  EXPECT_EQ(u->NotificationPeriod(), 86400);
  EXPECT_FLOAT_EQ(u->IntervalTimer(), 4.6f);
  ASSERT_TRUE(u->betScore && u->wheelScore && u->memoryScore);

  // The pacing values checked below are set in Start, which does not run before the first frame;
  // the checks above cover what creation alone has done.
  run.Frames(1);  // Start
  EXPECT_EQ(u->nextDoubleWinPopup, 300);
  EXPECT_EQ(u->counterDoubleWin, 200);
  EXPECT_EQ(u->nextBonus, 30);
  EXPECT_TRUE(run.Logged("UserData variable"));
}

TEST(UserData, BooleansAreTrueOnlyForAnExactOne) {
  GameRun run;
  UserData* u = run.MakeProfile();
  struct Case {
    const char* what;
    std::function<void()> store;
    bool expected;
  };
  // The cases share one key, so each entry replaces the value and the type left by the one before
  // it. A float 1.0 or a text "1" does not count as true; the value has to be the integer 1.
  std::vector<Case> cases = {
      {"1", [&] { Prefs::SetInt("Flag", 1); }, true},
      {"0", [&] { Prefs::SetInt("Flag", 0); }, false},
      {"2", [&] { Prefs::SetInt("Flag", 2); }, false},
      {"-1", [&] { Prefs::SetInt("Flag", -1); }, false},
      {"absent", [&] { Prefs::DeleteKey("Flag"); }, false},
      {"float 1.0", [&] { Prefs::SetFloat("Flag", 1.0f); }, false},
      {"text 1", [&] { Prefs::SetString("Flag", "1"); }, false},
  };
  for (auto& c : cases) {
    c.store();
    EXPECT_EQ(u->GetBoolPrefs("Flag"), c.expected) << c.what;
  }
  u->SetBoolPrefs("Flag", true);
  EXPECT_EQ(run.store().GetInt("Flag"), 1);
  u->SetBoolPrefs("Flag", false);
  EXPECT_EQ(run.store().GetInt("Flag"), 0);

  // A stored 2 in the saved set loads as false too.
  Prefs::SetInt("DoubleWinPayout", 2);
  Prefs::SetInt("IsTripleX", 1);
  // LoadPrefs goes by the same rule as GetBoolPrefs, so the 2 becomes false while the 1 beside it
  // becomes true.
  u->LoadPrefs();
  EXPECT_FALSE(u->doubleWinPayout);
  EXPECT_TRUE(u->IsTripleX);
}

// Every field of the saved set, with its key.
struct SavedField {
  const char* key;
  // Both functions must derive the value from the seed in the same way, otherwise a correct round
  // trip would be reported as a loss.
  std::function<void(UserData&, int)> set;   // set the field from a seed
  std::function<bool(UserData&, int)> check; // the field holds what the seed gave
};

std::vector<SavedField> SavedSet() {
  // The added 0.25 is exact in binary, so comparing with == is sound, and it would be lost if the
  // value were stored as an integer.
  auto f = [](const char* key, float UserData::*m) {
    return SavedField{key, [m](UserData& u, int v) { u.*m = v + 0.25f; },
                      [m](UserData& u, int v) { return u.*m == v + 0.25f; }};
  };
  auto i = [](const char* key, int UserData::*m) {
    return SavedField{key, [m](UserData& u, int v) { u.*m = v; }, [m](UserData& u, int v) { return u.*m == v; }};
  };
  auto d = [](const char* key, double UserData::*m) {
    return SavedField{key, [m](UserData& u, int v) { u.*m = v + 0.25; }, [m](UserData& u, int v) { return u.*m == v + 0.25; }};
  };
  // A boolean can only carry the parity of the seed: odd seeds give true, even ones false.
  auto b = [](const char* key, bool UserData::*m) {
    return SavedField{key, [m](UserData& u, int v) { u.*m = v % 2 == 1; },
                      [m](UserData& u, int v) { return u.*m == (v % 2 == 1); }};
  };
  // The position in this list decides the seed, index + 3, and so the booleans expected in the
  // pause test. BlockAllAds at index 4 gets 7 and is true; DoubleWinPayout at index 9 gets 12 and
  // is false. Inserting an entry earlier shifts both.
  return {d("Coins", &UserData::coins),
          f("CurrentBet", &UserData::currentBet),
          i("BonusGame", &UserData::bonusGame),
          i("TripleXBr", &UserData::TripleXBr),
          b("BlockAllAds", &UserData::BlockAllAds),
          i("JokerBr", &UserData::jokerBr),
          i("InterstitialCounter", &UserData::interstitialCounter),
          i("interstitialBonusCounter", &UserData::interstitialBonusCounter),
          b("FreeBonusActive", &UserData::freeBonusActive),
          b("DoubleWinPayout", &UserData::doubleWinPayout),
          f("DoubleWinPayoutTimer", &UserData::doubleWinPayoutTimer),
          b("IsMoreBonus", &UserData::isMoreBonus),
          b("TripleWinPayout", &UserData::tripleWinPayout),
          f("TripleWinPayoutTimer", &UserData::tripleWinPayoutTimer),
          i("TempBonusFrequency", &UserData::tempBonusFrequency),
          f("MoreBonusTimer", &UserData::moreBonusTimer),
          b("IsMoreScatter", &UserData::isMoreScatter),
          i("TempScatterFrequency", &UserData::tempScatterFrequency),
          f("MoreScatterTimer", &UserData::moreScatterTimer),
          b("IsTripleX", &UserData::IsTripleX)};
}

TEST(UserData, PauseSavesTheWholeSetDurablyAndResumeReadsItBack) {
  TempDir dir;
  auto fields = SavedSet();
  // Keeps the list from shrinking unnoticed; a field added to the saved set needs an entry above
  // and a new count here.
  ASSERT_EQ(fields.size(), 20u);
  {
    GameRun run(dir.path());
    UserData* u = run.MakeProfile();
    // Seeds differ from field to field, so two numeric keys swapped between saving and loading
    // would show up.
    for (size_t k = 0; k < fields.size(); ++k) fields[k].set(*u, static_cast<int>(k) + 3);
    run.engine->Pause(true);
    EXPECT_TRUE(run.Logged("User prefs saved"));
    EXPECT_TRUE(run.Logged("User on pause True save prefs"));
    EXPECT_FALSE(run.store().HasUnsavedChanges());

    // Another process reading the file sees every value of the pause.
    PrefsStore other(dir.path() / "prefs.sqlite");
    for (size_t k = 0; k < fields.size(); ++k) EXPECT_TRUE(other.HasKey(fields[k].key)) << fields[k].key;
    EXPECT_EQ(other.GetInt("BlockAllAds"), 1);  // booleans as 1 and 0
    EXPECT_EQ(other.GetInt("DoubleWinPayout"), 0);

    // Meanwhile the fields drift; resume puts back what was saved.
    for (size_t k = 0; k < fields.size(); ++k) fields[k].set(*u, 1000);
    run.engine->Pause(false);
    EXPECT_TRUE(run.Logged("User on pause False load prefs"));
    for (size_t k = 0; k < fields.size(); ++k) EXPECT_TRUE(fields[k].check(*u, static_cast<int>(k) + 3)) << fields[k].key;
  }
  // The next launch loads the same set.
  GameRun next(dir.path());
  UserData* u = next.MakeProfile();
  for (size_t k = 0; k < fields.size(); ++k) EXPECT_TRUE(fields[k].check(*u, static_cast<int>(k) + 3)) << fields[k].key;
}

// Past 2^24 a float balance loses whole coins; the exact companion key
// keeps every one, and balances of another kind are read as the number
// they hold or refused.
TEST(UserData, TheBalanceStaysExactAndOddStoredKindsAreReadOrRefused) {
  TempDir dir;
  {
    GameRun run(dir.path());
    UserData* u = run.MakeProfile();
    // Around 100000000 neighbouring floats are 8 apart, so taking 9 from a float balance would
    // land on 99999992 instead of 99999991. Thirty such steps make the drift plain, while a double
    // keeps each coin.
    u->coins = 100000000;
    for (int k = 0; k < 30; ++k) u->AddCoins(-9, false, 0);
    u->AddCoins(7, false, 0);
    EXPECT_EQ(u->coins, 100000000.0 - 270 + 7);
  }
  {
    GameRun next(dir.path());
    // Nothing is added in this launch, so the sum 100000000 - 270 + 7 = 99999737 has to come from
    // what the last one stored. The float under "Coins" cannot hold that number.
    EXPECT_EQ(next.MakeProfile()->coins, 100000000.0 - 270 + 7);
    EXPECT_EQ(next.store().GetString("CoinsExact"), "99999737");
  }
  struct Case {
    std::function<void(PrefsStore&)> put;
    double balance;
  } cases[] = {
      {[](PrefsStore& s) { s.SetInt("Coins", 1000); }, 1000},
      {[](PrefsStore& s) { s.SetString("Coins", "1000"); }, 1000},
      {[](PrefsStore& s) { s.SetString("Coins", "lots"); }, 0},
      {[](PrefsStore& s) { s.SetFloat("Coins", std::numeric_limits<float>::infinity()); }, 0},
      {[](PrefsStore& s) { s.SetFloat("Coins", -50); }, 0},
      {[](PrefsStore& s) { s.SetFloat("Coins", 12); s.SetString("CoinsExact", "junk"); }, 12},
  };
  for (const Case& c : cases) {
    // A folder per case keeps a CoinsExact written by one run from deciding the balance of the
    // next.
    TempDir d2;
    {
      PrefsStore s(d2.path() / "prefs.sqlite");
      c.put(s);
      s.SetInt("Level", 1);
      ASSERT_TRUE(s.Save());
    }
    GameRun run(d2.path());
    EXPECT_EQ(run.MakeProfile()->coins, c.balance);
  }
}

TEST(UserData, CountersAtTheTopOfTheirRangeStayThere) {
  TempDir dir;
  {
    PrefsStore s(dir.path() / "prefs.sqlite");
    s.SetFloat("Coins", 10);
    // Creating the profile counts ReviewCounter and a level-up counts Level, so starting at the
    // maximum makes each of them try to go one further. Signed overflow is undefined in C++, so
    // the counters have to stop there.
    for (const char* k : {"Level", "ReviewCounter", "rateUsCounter"}) s.SetInt(k, std::numeric_limits<int32_t>::max());
    s.SetFloat("Experience", 0);
    s.SetFloat("LastLevelExperience", 0);
    s.SetFloat("ExperienceToLevel", 10);
    ASSERT_TRUE(s.Save());
  }
  GameRun run(dir.path());
  UserData* u = run.MakeProfile();
  // The threshold is 10, so 100 points do trigger a level-up; without one the check on the level
  // would prove nothing.
  u->AddExperience(100);
  EXPECT_EQ(u->level, std::numeric_limits<int>::max());
  EXPECT_EQ(u->reviewCounter, std::numeric_limits<int>::max());
}

TEST(UserData, QuitSavesTheSet) {
  TempDir dir;
  {
    GameRun run(dir.path());
    UserData* u = run.MakeProfile();
    u->coins = 777;  // a spin's stake is taken without a write
    // Set directly on the object, so the save on quit is what brings it into the file.
    u->TripleXBr = 2;
    run.engine->Quit();
    EXPECT_TRUE(run.Logged("User on quit save prefs"));
  }
  PrefsStore s(dir.path() / "prefs.sqlite");
  EXPECT_EQ(s.GetFloat("Coins"), 777.0f);
  EXPECT_EQ(s.GetInt("TripleXBr"), 2);
}

TEST(UserData, CoinsRemovedBringsBackTheFirstRunValuesOnly) {
  TempDir dir;
  {
    GameRun run(dir.path());
    UserData* u = run.MakeProfile();
    // Takes the profile to level 2 and stores that, so the return to level 1 and experience 0
    // below is a real reset.
    u->AddExperience(1500);
    u->AddCoins(250, false, 0);
    u->TripleXBr = 4;
    u->jokerBr = 3;
    u->SavePrefs();
    Prefs::SetString("playerName", "Ada");
    // The missing "Coins" key is what makes a launch count as the first. It has to go after
    // SavePrefs, which would write it again. CoinsExact is not deleted, and yet the next launch
    // starts with 500, not with the old 750.
    Prefs::DeleteKey("Coins");
  }
  GameRun run(dir.path());
  UserData* u = run.MakeProfile();
  EXPECT_EQ(u->coins, 500.0f);
  EXPECT_EQ(u->level, 1);
  EXPECT_EQ(u->experience, 0.0f);
  EXPECT_EQ(u->experienceToLevel, 1000.0f);
  EXPECT_EQ(u->bonusGame, 5);
  EXPECT_EQ(run.store().GetInt("ReviewCounter"), 2);  // rewritten to 1, then counted
  // Everything outside the first-run set stays.
  EXPECT_EQ(u->TripleXBr, 4);
  // A fresh install writes 1 to JokerBr, but a value already stored is kept.
  EXPECT_EQ(u->jokerBr, 3);
  EXPECT_EQ(run.store().GetString("playerName"), "Ada");
}

TEST(UserData, LevelUpArithmeticAndTheBarScale) {
  GameRun run;
  UserData* u = run.MakeProfile();
  u->AddExperience(250);
  EXPECT_EQ(u->expText->text, "250 / 1000");
  // The scale is the progress within the level times 148.5: (250 - 0) / (1000 - 0) = 0.25.
  EXPECT_FLOAT_EQ(u->expBar->transform.localScale.x, 0.25f * 148.5f);

  // One call raises the level at most once, even though 2500 is past the next threshold of 2000 as
  // well. The bar then shows (2500 - 1000) / (2000 - 1000) = 1.5 times its full scale, 222.75.
  u->AddExperience(2250);  // 2500 in all: one level only
  EXPECT_EQ(u->level, 2);
  EXPECT_EQ(u->experienceToLevel, 2000.0f);
  EXPECT_EQ(u->lastLevelExperience, 1000.0f);
  EXPECT_FLOAT_EQ(u->expBar->transform.localScale.x, 222.75f);  // past full until the next call
  EXPECT_EQ(u->levelText->text, "2");
  EXPECT_EQ(run.store().GetInt("Level"), 2);
  EXPECT_EQ(run.store().GetFloat("Experience"), 2500.0f);
  EXPECT_EQ(run.store().GetFloat("LastLevelExperience"), 1000.0f);
  EXPECT_EQ(run.store().GetFloat("ExperienceToLevel"), 2000.0f);

  // A single point is enough to make up the outstanding level: 2501 is past 2000, so the bounds
  // become 2000 and 4000 and the bar shows 501 / 2000.
  u->AddExperience(1);
  EXPECT_EQ(u->level, 3);
  EXPECT_EQ(u->experienceToLevel, 4000.0f);
  EXPECT_EQ(u->lastLevelExperience, 2000.0f);
  EXPECT_FLOAT_EQ(u->expBar->transform.localScale.x, 501.0f / 2000.0f * 148.5f);
  // The other two scale components are left alone.
  EXPECT_EQ(u->expBar->transform.localScale.y, 1.0f);

  // From here on the thresholds follow 1000 * 2^(level - 1), the last one half of it.
  for (int n = 0; n < 5; ++n) u->AddExperience(u->experienceToLevel - u->experience);
  EXPECT_EQ(u->level, 8);
  EXPECT_EQ(u->experienceToLevel, 1000.0f * 128);
  EXPECT_EQ(u->lastLevelExperience, 1000.0f * 64);
  EXPECT_EQ(u->expBar->transform.localScale.x, 0.0f);
}

TEST(UserData, BrokenStoredThresholdsAreRebuiltFromTheLevel) {
  GameRun run;
  // Storing "Coins" before the profile is made keeps the first-run values from being written over
  // the level and experience set here.
  Prefs::SetFloat("Coins", 900);  // a known install that lost its thresholds
  Prefs::SetInt("Level", 3);
  Prefs::SetFloat("Experience", 2500);
  UserData* u = run.MakeProfile();
  // Level 3 gives 1000 * 2^2 = 4000 as the next threshold and half of that, 2000, as the last one,
  // so 2500 points fill 500 / 2000 of the bar.
  EXPECT_EQ(u->experienceToLevel, 4000.0f);
  EXPECT_EQ(u->lastLevelExperience, 2000.0f);
  EXPECT_FLOAT_EQ(u->expBar->transform.localScale.x, 500.0f / 2000.0f * 148.5f);
  EXPECT_EQ(run.store().GetFloat("ExperienceToLevel"), 4000.0f);
  u->AddExperience(10);
  EXPECT_EQ(u->level, 3);  // no level-up on every call
  ASSERT_FALSE(run.engine->log().Captured().empty());
  bool error = false;
  // Looks for the one word rather than the whole message, so the rest of the error line may be
  // reworded.
  for (auto& l : run.engine->log().Captured()) error |= l.level == LogLevel::Error && l.text.find("thresholds") != std::string::npos;
  EXPECT_TRUE(error);
}

// The count-up moves at most speed x frame time and speeds up by the
// acceleration (amount / 500 + 4), truncated, every frame.
TEST(UserData, CountUpSpeedFrameByFrame) {
  struct Case {
    float amount;
    int speed;
    std::vector<int> speeds;  // incrementMuliplier after each of the first frames
  };
  // 100 / 500 + 4 truncates to 4, 1000 / 500 + 4 is 6, and 250 / 500 + 4 = 4.5 also drops to 4.
  // The count starts at speed * 10, so the second case runs 10, 16, 22, 28, 34.
  for (const Case& c : {Case{100, 0, {4, 8, 12, 16}}, Case{1000, 1, {16, 22, 28, 34}}, Case{250, 2, {24, 28, 32, 36}}}) {
    GameRun run;
    UserData* u = run.MakeProfile();
    run.Frames(1);
    u->AddCoins(c.amount, true, c.speed);
    // The balance and the store change at once; the count-up concerns just the displayed
    // fluxCoins.
    EXPECT_EQ(u->coins, 500 + c.amount);
    EXPECT_EQ(run.store().GetFloat("Coins"), 500 + c.amount);
    EXPECT_EQ(u->incrementMuliplier, c.speed * 10);
    EXPECT_EQ(u->fluxCoins, 500.0f);
    float dt = run.engine->time().fixedDeltaTime;
    float flux = 500;
    int speed = c.speed * 10;
    for (int expected : c.speeds) {
      run.Frames(1);
      // The display moves by the old speed before the speed is raised. With speed 0 the first
      // frame therefore leaves it at 500, and swapping the two steps would break each expected
      // value.
      flux += speed * dt;
      EXPECT_FLOAT_EQ(u->fluxCoins, flux) << c.amount;
      EXPECT_EQ(u->incrementMuliplier, expected) << c.amount;
      EXPECT_EQ(u->coinText->text, FormatF0(flux));
      speed = expected;
    }
  }
}

TEST(UserData, CountUpPlaysTheLoopThenTheEndSoundAndLandsExactly) {
  GameRun run;
  UserData* u = run.MakeProfile();
  auto* source = u->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  run.Frames(1);
  u->AddCoins(1000, true, 1);
  run.Frames(1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->loop);
  // Entry 0 is the looping count sound and entry 1 the end sound, so the order of audioInfo
  // matters.
  EXPECT_EQ(source->clip, u->audioInfo[0].audioClip);
  EXPECT_EQ(source->volume, u->audioInfo[0].audioVolume);
  int frames = 1;
  float last = u->fluxCoins;
  // The display must reach the balance by itself; the frame limit turns a stalled count-up into a
  // failed check below instead of a hang.
  while (u->fluxCoins < u->coins && frames < 10000) {
    run.Frames(1);
    ++frames;
    EXPECT_GE(u->fluxCoins, last);
    last = u->fluxCoins;
  }
  // The last step would usually overshoot, so it has to be cut to the balance for this exact
  // comparison to hold.
  EXPECT_EQ(u->fluxCoins, 1500.0f);  // never past the balance
  EXPECT_EQ(u->coinText->text, "1500");
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->clip, u->audioInfo[1].audioClip);
  EXPECT_TRUE(source->IsPlaying());
}

TEST(UserData, CoinsWithoutCountUpJumpAndChime) {
  GameRun run;
  UserData* u = run.MakeProfile();
  auto* source = u->GetComponent<AudioSource>();
  // Without count-up the display follows inside the call, so no frame is run here, and the speed
  // of 2 makes no difference.
  u->AddCoins(50, false, 2);
  EXPECT_EQ(u->fluxCoins, 550.0f);
  EXPECT_EQ(u->coinText->text, "550");
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->clip, u->audioInfo[1].audioClip);
  EXPECT_TRUE(source->IsPlaying());
}

TEST(UserData, TakingCoinsDropsTheDisplayOnTheNextFrameWithoutASound) {
  GameRun run;
  UserData* u = run.MakeProfile();
  auto* source = u->GetComponent<AudioSource>();
  run.Frames(1);
  u->AddCoins(-300, false, 0);
  EXPECT_EQ(u->coins, 200.0f);
  EXPECT_EQ(run.store().GetFloat("Coins"), 200.0f);
  // The balance and the store already hold 200 at this point, but the text changes with the next
  // frame.
  EXPECT_EQ(u->coinText->text, "500");
  run.Frames(1);
  EXPECT_EQ(u->fluxCoins, 200.0f);
  EXPECT_EQ(u->coinText->text, "200");
  EXPECT_FALSE(source->IsPlaying());
}

TEST(UserData, TakingCoinsDuringACountUpNeverRunsTheDisplayBackwards) {
  GameRun run;
  UserData* u = run.MakeProfile();
  run.Frames(1);
  u->AddCoins(5000, true, 0);
  // The speed starts at 0 and gains 5000 / 500 + 4 = 14 a frame, so thirty frames move the display
  // by about 100 coins, far below the 2500 left after the withdrawal.
  run.Frames(30);
  ASSERT_LT(u->fluxCoins, 2000.0f);
  u->AddCoins(-3000, false, 0);  // 2500 left, still above the display
  float last = u->fluxCoins;
  int frames = 0;
  // Tests for inequality, so a display that ran past the balance would keep the loop going until
  // the frame limit.
  while (u->fluxCoins != u->coins && frames < 600) {
    run.Frames(1);
    ++frames;
    EXPECT_GE(u->fluxCoins, last);
    last = u->fluxCoins;
  }
  EXPECT_EQ(u->fluxCoins, 2500.0f);
  EXPECT_FALSE(u->GetComponent<AudioSource>()->loop);
}

TEST(UserData, MissingSoundsAreSkipped) {
  GameRun run;
  UserData* u = run.MakeProfile();
  // With no clips at all, both the looping sound and the end sound are asked for by an index that
  // is not there; the coins must still arrive.
  u->audioInfo.clear();
  run.Frames(1);
  u->AddCoins(10, true, 1);
  run.Frames(120);
  u->AddCoins(10, false, 1);
  EXPECT_EQ(u->fluxCoins, 520.0f);
  EXPECT_FALSE(u->GetComponent<AudioSource>()->IsPlaying());
}

TEST(UserData, HoldersShareTheirAmountsAcrossInstances) {
  GameRun run;
  UserData* u = run.MakeProfile();
  u->wheelScore->setCoins(120);
  // A new temporary holder reads what another one wrote, so the amount belongs to the class and
  // not to the instance.
  EXPECT_EQ(WheelScore().getCoins(), 120.0f);
  MemoryScore().setCoins(7.5f);
  EXPECT_EQ(u->memoryScore->getCoins(), 7.5f);
  BetScore::isBetGame = true;
  u->betScore->setCoins(40);
  EXPECT_EQ(BetScore::coins, 40.0f);
  Score::coins = 1234.9f;
  // Score hands its float out as a whole number: the fraction is cut off, not rounded, and an
  // amount too large for an int gives the largest int.
  EXPECT_EQ(Score().getCoins(), 1234);
  Score::coins = 3e38f;
  EXPECT_EQ(Score().getCoins(), 2147483647);
  EXPECT_EQ(DefData::mainScene, "Marlowen");
}

// Launch n of a device: a fresh engine on the same data folder.
TEST(UserData, RatePromptOnLaunchesThreeEightAndThirteen) {
  TempDir dir;
  std::vector<int> due;
  // Each launch creates the profile once and so counts once. After the third launch the prompt is
  // due every fifth one; going on to 18 checks that the spacing holds.
  for (int launch = 1; launch <= 18; ++launch) {
    GameRun run(dir.path());
    if (run.MakeProfile()->review) due.push_back(launch);
  }
  EXPECT_EQ(due, (std::vector<int>{3, 8, 13, 18}));
}

TEST(UserData, AfterTheStoreVisitTheRatePromptNeverComesBack) {
  TempDir dir;
  for (int launch = 1; launch <= 20; ++launch) {
    GameRun run(dir.path());
    UserData* u = run.MakeProfile();
    // Without the visit the prompt would be due again at 8, 13 and 18, so running to launch 20
    // covers three occasions on which it has to stay away.
    EXPECT_EQ(u->review, launch == 3) << launch;
    if (launch == 3) {
      // What the prompt's rate button does on the store visit.
      u->review = false;
      u->counterrateUs += 10;
      u->rateusactive = true;
      // The raised counter has to be stored, because the next launch starts with a new profile
      // that knows just what is in the store.
      Prefs::SetInt("rateUsCounter", u->counterrateUs);
      EXPECT_EQ(u->counterrateUs, 13);
    }
  }
}

TEST(UserData, DamagedLastFreeBonusRestartsFromNowWithAnErrorLine) {
  // Plain words, trailing letters, a leading blank, a number beyond 64 bits, the largest signed
  // 64-bit value, which fits but is still refused, and a number in exponent form. The whole text
  // has to be a valid stored time; no leading part of it is used.
  for (const char* bad : {"tomorrow", "12abc", " 123", "99999999999999999999", "9223372036854775807", "1.5e9"}) {
    GameRun run;
    // Marks a known install, so creation has to read the damaged value instead of writing a
    // first-run one over it.
    Prefs::SetFloat("Coins", 100);
    Prefs::SetString("LastFreeBonus", bad);
    UserData* u = run.MakeProfile();
    ASSERT_TRUE(u) << bad;
    DateTime now = DateTime::Now(run.engine->clock());
    EXPECT_EQ(u->lastFreeBonusDate, now) << bad;
    // The replacement is written back at once, so the damaged text is gone from the store.
    EXPECT_EQ(run.store().GetString("LastFreeBonus"), EncodeDateTime(now, run.engine->clock())) << bad;
    EXPECT_EQ(u->LastFreeBonusText(), run.store().GetString("LastFreeBonus"));
    bool error = false;
    for (auto& l : run.engine->log().Captured())
      error |= l.level == LogLevel::Error && l.text.find("LastFreeBonus") != std::string::npos;
    EXPECT_TRUE(error) << bad;
    run.Frames(3);  // and the game goes on
  }
}

TEST(UserData, StoredTimeReadsBackAfterTheZoneChanged) {
  TempDir dir;
  DateTime first;
  {
    GameRun run(dir.path());
    first = run.MakeProfile()->lastFreeBonusDate;
  }
  GameRun later(dir.path());
  // Both runs' clocks start at the same instant, so this places the second launch exactly one hour
  // after the first.
  later.clock->Advance(3600);
  later.clock->SetOffset(-4 * 3600);  // the player flew west: six hours back
  UserData* u = later.MakeProfile();
  // The stored moment is shown in the new zone, six hours earlier on the local clock. The current
  // time shifts by the same amount, so the elapsed time stays one hour and the bonus wait is
  // unaffected.
  EXPECT_EQ(u->lastFreeBonusDate.ticks, first.ticks - 6 * 3600 * kTicksPerSecond);
  EXPECT_DOUBLE_EQ(DateTime::Now(later.engine->clock()).SecondsSince(u->lastFreeBonusDate), 3600.0);
}

TEST(UserData, TemplateLaysOutTheTopBarForTheSlotCamera) {
  GameRun run;
  UserData* u = run.MakeProfile();
  GameObject* g = u->gameObject;
  EXPECT_EQ(g->name, "UserData(Clone)");
  EXPECT_EQ(g->tag, "Player");
  EXPECT_EQ(FindUserData(), u);
  for (const char* name : {"CoinInfo", "ExpInfo", "LevelInfo"}) {
    GameObject* d = g->FindChild(name);
    ASSERT_TRUE(d) << name;
    Vec3 p = d->transform.Position();
    EXPECT_FLOAT_EQ(p.z, 0.0f) << name;
    EXPECT_GE(p.y, 6.4f);
    EXPECT_LE(p.y, 7.8f);
    for (auto* r : d->GetComponentsInChildren<Renderer>()) {
      // Bounds in world space include the parents' offsets and scales, so this checks what the
      // camera would show, whichever level of the hierarchy places the sprite.
      Bounds b = r->WorldBounds();
      EXPECT_GE(b.Min().x, -4.69f) << name;
      EXPECT_LE(b.Max().x, 4.69f) << name;
    }
  }
  EXPECT_TRUE(u->coinText->gameObject->transform.IsChildOf(g->FindChild("CoinInfo")->transform));
  EXPECT_TRUE(u->expBar->gameObject->transform.IsChildOf(g->FindChild("ExpInfo")->transform));
  EXPECT_TRUE(u->levelText->gameObject->transform.IsChildOf(g->FindChild("LevelInfo")->transform));

  // A full bar is 148.5 times the sprite and fills its groove from the left.
  u->expBar->transform.localScale.x = kExpBarFullScale;
  Bounds full = u->expBar->WorldBounds();
  EXPECT_NEAR(full.Size().x, kExpBarWidth, 1e-4f);
  Bounds groove = g->FindChild("ExpInfo/ExpTrack")->GetComponent<SpriteRenderer>()->WorldBounds();
  EXPECT_GT(full.Min().x, groove.Min().x);
  EXPECT_LT(full.Max().x, groove.Max().x);
  EXPECT_GE(u->audioInfo.size(), 2u);
  EXPECT_TRUE(g->GetComponent<AudioSource>());
  // The display objects are known from the start, so hiding them before the
  // first slot scene cannot lose them.
  EXPECT_EQ(u->objCoinInfo.get(), g->FindChild("CoinInfo"));
  EXPECT_EQ(u->objExpInfo.get(), g->FindChild("ExpInfo"));
  EXPECT_EQ(u->objLevelInfo.get(), g->FindChild("LevelInfo"));
}

TEST(UserData, ProfileSurvivesSceneLoadsAndASecondSlotSceneMakesNoSecondOne) {
  GameRun run;
  ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
  run.Frames(2);
  UserData* u = FindUserData();
  ASSERT_TRUE(u);
  // Turns false if the object is destroyed, which lets the check after the scene change tell
  // survival from a freshly made profile.
  Ref<UserData> first(u);
  u->AddCoins(25, false, 0);
  EXPECT_TRUE(u->objCoinInfo && u->objExpInfo && u->objLevelInfo);

  ASSERT_TRUE(run.engine->LoadSceneNow("Pellumar"));
  run.Frames(2);
  ASSERT_TRUE(first);
  ASSERT_TRUE(run.engine->LoadSceneNow("Marlowen"));
  run.Frames(2);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(FindUserData(), first.get());
  // 500 plus the 25 added before the scene changes: the same object carried its balance through
  // both loads.
  EXPECT_EQ(first->coins, 525.0f);
  // The profile belongs to the persistent scene, and that is why replacing the active scene does
  // not destroy it.
  EXPECT_EQ(first->gameObject->GetScene(), &run.engine->world().PersistentScene());
  // Created once: one pass of the rate-prompt pacing.
  EXPECT_EQ(run.store().GetInt("ReviewCounter"), 2);
}

}  // namespace
}  // namespace zen::test

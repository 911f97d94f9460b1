// The player's sound choices: volumes in tenths, kept in the store and read
// back at the next start (bad values fall back to full volume), the S key,
// which is the machine's own sound switch with a brief notice, and the
// menu's full-screen row.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/run/platform.h"
#include "game/profile/sound_settings.h"
#include "game/slots/slot_menu.h"
#include "game/slots/sound_toast.h"
#include "tests/engine/test_support.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

TEST(SoundSettings, StoredVolumesAreTenthsWithinRangeOrTheDefault) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::optional<float> stored;
    float volume;
  } cases[] = {{std::nullopt, 1}, {0.0f, 0},  {1.0f, 1},   {0.3f, 0.3f}, {0.34f, 0.3f},
               {0.56f, 0.6f},     {nan, 1},   {inf, 1},    {-0.1f, 1},   {1.01f, 1}, {40.0f, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(VolumeFromStore(c.stored), c.volume) << (c.stored ? *c.stored : -99);
  }
}

TEST(SoundSettings, StepsMoveByATenthAndStopAtTheEnds) {
  struct Case {
    float from;
    int steps;
    float to;
  } cases[] = {{1, -1, 0.9f}, {0.9f, 1, 1}, {1, 1, 1}, {0, -1, 0}, {0.1f, -1, 0}, {0.5f, -3, 0.2f}, {0.2f, 20, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(StepVolume(c.from, c.steps), c.to) << c.from << " " << c.steps;
}

TEST(SoundSettings, ChosenVolumesAreReadBackAtTheNextStart) {
  TempDir dir;
  {
    GameRun run(dir.path());
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 1);
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Effects), 1);
    SetStoredVolume(AudioGroup::Music, 0.3f);
    SetStoredVolume(AudioGroup::Effects, 0.7f);
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 0.3f);
    // Stored at once: no quit, no save of the profile needed.
  }
  {
    GameRun run(dir.path());
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Effects), 0.7f);
    // Values no build writes: the wrong type and out of range.
    run.store().SetString(sound_keys::kMusicVolume, "loud");
    run.store().SetFloat(sound_keys::kEffectsVolume, 7.5f);
    ASSERT_TRUE(run.store().Save());
  }
  GameRun run(dir.path());
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 1);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Effects), 1);
}

TEST(SoundSettings, MusicAndEffectsAreSeparateGroups) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  // The bonus music is music; the machine's other sounds are effects.
  GameObject* room = m->bonusInfo.bonusBackground.get();
  ASSERT_TRUE(room);
  EXPECT_EQ(room->GetComponent<AudioSource>()->group, AudioGroup::Music);
  EXPECT_EQ(m->specialAudio->group, AudioGroup::Effects);
  EXPECT_EQ(m->GetComponent<AudioSource>()->group, AudioGroup::Effects);
}

TEST(SoundSettings, TheMenusSlidersSetAndStoreTheVolumes) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  m->MenuOn();
  run.Frames(1);
  auto* menu = m->MenuPanel->GetComponent<SlotMenu>();
  ASSERT_TRUE(menu);
  auto rowOf = [&](std::string_view label) {
    for (size_t i = 0; i < menu->rows.size(); ++i)
      if (menu->rows[i].label == label) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(rowOf("MUSIC"), 0);
  ASSERT_GE(rowOf("EFFECTS"), 0);
  menu->Select(rowOf("MUSIC"));
  for (int i = 0; i < 3; ++i) run.Key(KeyCode::Left);
  menu->Select(rowOf("EFFECTS"));
  run.Key(KeyCode::Left);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 0.7f);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Effects), 0.9f);
  EXPECT_FLOAT_EQ(run.store().GetFloat(sound_keys::kMusicVolume, -1), 0.7f);
  EXPECT_FLOAT_EQ(run.store().GetFloat(sound_keys::kEffectsVolume, -1), 0.9f);
  EXPECT_FALSE(run.store().HasUnsavedChanges());
  // Muting leaves the volumes as they are: on again, they are back.
  run.Key(KeyCode::S);
  run.Key(KeyCode::S);
  EXPECT_FLOAT_EQ(AudioListener::GroupVolume(AudioGroup::Music), 0.7f);
}

TEST(WindowRow, TheMenusFullScreenSwitchAsksTheWindow) {
  SlotRun run;
  std::vector<bool> asked;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  Platform::SetFullscreenControl(
      [&](bool on) {
        asked.push_back(on);
        return true;
      },
      false);
  m->MenuOn();
  run.Frames(1);
  GameObject* row = m->MenuPanel->FindChild("MenuRow FULL SCREEN");
  ASSERT_TRUE(row);
  run.Tap(run.ScreenPointOf(*row->FindChild("Switch")));
  EXPECT_TRUE(Platform::Fullscreen());
  EXPECT_EQ(row->FindChild("Value")->GetComponent<TextLabel>()->text, "ON");
  run.Tap(run.ScreenPointOf(*row->FindChild("Switch")));
  EXPECT_FALSE(Platform::Fullscreen());
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST(MuteKey, STogglesAllSoundAndSaysSoBriefly) {
  SlotRun run;
  TestSlots* m = run.Load();
  ASSERT_TRUE(m);
  auto* toast = FindObjectOfType<SoundToast>();
  ASSERT_TRUE(toast);
  EXPECT_FALSE(toast->Showing());
  run.Key(KeyCode::S);
  EXPECT_TRUE(AudioListener::Paused());
  EXPECT_EQ(m->OnOffText ? m->OnOffText->text : "OFF", "OFF");
  EXPECT_TRUE(toast->Showing());
  EXPECT_EQ(toast->Message(), "SOUND OFF");
  EXPECT_TRUE(toast->text->Visible());
  run.Seconds(SoundToast::kShowSeconds + 0.1f);
  EXPECT_FALSE(toast->Showing());
  EXPECT_FALSE(toast->text->Visible());
  // The machine's own switch is the same state: the notice follows it too.
  m->Mute();
  run.Frames(1);
  EXPECT_FALSE(AudioListener::Paused());
  EXPECT_EQ(toast->Message(), "SOUND ON");
  run.Key(KeyCode::S);
  EXPECT_TRUE(AudioListener::Paused());
  run.Key(KeyCode::S);
  EXPECT_FALSE(AudioListener::Paused());
  EXPECT_EQ(toast->Message(), "SOUND ON");
}

}  // namespace
}  // namespace zen::test

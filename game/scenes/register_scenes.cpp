/*
 * Hands the engine the game's setup record, which names the first scene and carries the hook that
 * installs everything else. That hook first brings up physics, art, the save notice, the stored
 * sound setting and connectivity, then binds each scene name to the function that builds it.
 * Registration only stores the builders here, and the closing passes work on what is already in
 * the registry, so a new scene belongs before them.
 */
#include "game/scenes/register_scenes.h"

#include "engine/physics/physics.h"
#include "game/art/game_art.h"
#include "game/effects/click_sounds.h"
#include "game/minigames/dice/dice_scene.h"
#include "game/profile/loading.h"
#include "game/profile/save_notice.h"
#include "game/profile/sound_settings.h"
#include "game/profile/window_settings.h"
#include "game/scenes/gallery.h"
#include "game/scenes/gallery_effects.h"
#include "game/scenes/horse_race_scene.h"
#include "game/scenes/memory_scene.h"
#include "game/scenes/placeholder_scenes.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/wheel_scene.h"
#include "game/services/connectivity.h"
#include "game/slots/score_holders.h"

namespace zen {

void InstallGame(Engine& engine) {
  InstallPhysics(engine);
  InstallArt(engine, GameDataDir());
  InstallSaveNotice();
  ApplyStoredSound();
  InstallConnectivity(engine);
  SceneRegistry& s = engine.scenes();
  s.Register(kStartupScene, BuildStartupScene);
  s.Register(kGdprScene, BuildGdprScene);
  s.Register(kLoadingBarScene, BuildLoadingBarScene);
  s.Register(DefData::mainScene, BuildMainSlotScene);
  s.Register("Lobby", BuildLobbyScene);
  s.Register(kMemoryScene, BuildMemoryGameScene);
  s.Register(kWheelScene, BuildWheelScene);
  s.Register("Blackjack", BuildBlackjackScene);
  s.Register("LeaderBoardSampleScene", BuildLeaderBoardScene);
  // This builder takes no scene, so a lambda drops the argument to fit the registry's signature.
  s.Register(kGalleryScene, [](Scene&) { BuildGallery(); });
  s.Register(kHorseRaceScene, BuildHorseRaceScene);
  s.Register("HouseAds", BuildHouseAdsShowcase);
  RegisterDiceGame(engine);
  s.Register(kGalleryEffectsScene, [](Scene&) { BuildGalleryEffects(); });
  // Stand-ins only for the hand-off scenes not registered above.
  RegisterPlaceholderScenes(s);
  // Last: the scenes registered above get click sounds on their buttons.
  WithClickSounds(s);
}

GameSetup ZenvarraSetup() {
  // The first scene's name has to be one that InstallGame registers, as kStartupScene is.
  GameSetup setup{kStartupScene, InstallGame};
  setup.appName = "Zenvarra";
  setup.dataFolderName = "zenvarra";
  setup.appId = "com.kelvaro.zenvarra";
  setup.about = "Zenvarra, a social-casino slot game played with play coins.";
  setup.window = {LoadWindowPlacement, SaveWindowPlacement};
  return setup;
}

}  // namespace zen

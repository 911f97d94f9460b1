/*
 * Once Start has set the flag, each Update either advances the amount or, from the frame after it
 * reaches 100, requests the scene, and then refreshes the bar.
 */
#include "game/profile/lobby_x.h"

#include "engine/core/engine.h"
#include "game/slots/score_holders.h"

namespace zen {

void LobbyX::Awake() { Log::Info("awake"); }

void LobbyX::Start() { loading = true; }

void LobbyX::Update() {
  if (!loading) return;
  if (currentAmount < 100)
    currentAmount += speed * Time::DeltaTime();
  else
    LodingScreen();  // asked again every frame until the scene changes
  if (LoadingBar) LoadingBar->fillAmount = Fill();
}

void LobbyX::LodingScreen() { SceneManager::LoadScene(DefData::mainScene); }

// The last step may overshoot, so 103 still shows as 1.
float LobbyX::Fill() const { return Clamp01(currentAmount / 100); }

}  // namespace zen

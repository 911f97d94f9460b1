#include "game/profile/loading.h"

#include "engine/core/engine.h"

namespace zen {

void loading::Start() {
  // Any answer, yes or no, stores a non-zero "result_gdpr".
  if (Prefs::GetInt("result_gdpr", 0) != 0)
    SceneManager::LoadScene(kLoadingBarScene);
  else
    SceneManager::LoadScene(kGdprScene);
}

}  // namespace zen

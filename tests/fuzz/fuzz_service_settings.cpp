// The services settings file ("services.json" in the settings folder) as the
// game reads it, and any address in it: whatever the file holds, the game
// keeps only addresses it may ask (https, or plain http to this machine).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/web/web.h"
#include "game/services/ads.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("fuzz_service_settings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string_view text = zen::fuzz::Text(data, size);
  {
    std::ofstream out(dir / "services.json", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  const zen::AdsSettings s = zen::LoadAdsSettings(dir);
  for (const std::string* url : {&s.sourceUrl, &s.consentUrl})
    zen::fuzz::Require(url->empty() || zen::Web::UsableUrl(*url), "only usable addresses are kept");
  // The address check on its own, on the raw text.
  const bool usable = zen::Web::UsableUrl(text);
  zen::fuzz::Require(!usable || text.substr(0, 7) != "http://" || zen::UsableServiceUrl(text), "one reading");
  return 0;
}

/*
 * Tells a settings file that is absent from one that is present but not JSON, without throwing, so
 * each loader picks its own fallback.
 */
#include "game/services/services_file.h"

#include <fstream>

namespace zen {

std::optional<nlohmann::json> ReadServicesFile(const std::filesystem::path& configDir, std::filesystem::path& file) {
  if (configDir.empty()) return std::nullopt;
  file = configDir / "services.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace zen

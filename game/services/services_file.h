// The services' settings file: "services.json" in the settings folder, one
// object a service ("ads", "leaderboard", "connectivity"), read by each
// service's own settings loader.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace zen {

// The parsed file, or nothing when there is no folder or no file; a file that
// is not JSON gives a discarded value (`is_discarded()`), for the caller to
// name in its own message. `file` is set to the file's path either way.
std::optional<nlohmann::json> ReadServicesFile(const std::filesystem::path& configDir, std::filesystem::path& file);

}  // namespace zen

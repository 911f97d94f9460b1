// The preferences file itself, as found on disk after a crash, a bad disk or
// a hand edit: opening it read-only gives its values, "damaged" or
// "unreadable", never a crash; the file is not changed.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/prefs.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zen-fuzz-store-" + std::to_string(getpid()) + ".sqlite");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    zen::PrefsStore store(file, zen::PrefsStore::Access::ReadOnly);
    for (const auto& e : store.Entries()) zen::fuzz::Require(store.HasKey(e.key), "every listed key is there");
  }
  std::error_code ec;
  zen::fuzz::Require(std::filesystem::file_size(file, ec) == size, "a read-only open leaves the file as it was");
  return 0;
}

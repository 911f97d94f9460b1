// The wheel's rewards and the memory board: the same promise as the
// machine file. The first byte picks the parser.
#include "game/minigames/memory/memory_rules.h"
#include "game/minigames/wheel/spin_wheel_setup.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = zen::fuzz::Text(data + 1, size - 1);
  if (data[0] & 1) {
    const zen::Vantrel::WheelSetupResult r = zen::Vantrel::ParseWheelSetup(text, "wheel.json");
    for (const std::string& e : r.errors) zen::fuzz::Require(e.rfind("wheel.json", 0) == 0, "errors name the file");
  } else {
    const zen::memory::MemoryConfigResult r = zen::memory::ParseMemoryConfig(text, "memory.json");
    for (const std::string& e : r.errors) zen::fuzz::Require(e.rfind("memory.json", 0) == 0, "errors name the file");
  }
  return 0;
}

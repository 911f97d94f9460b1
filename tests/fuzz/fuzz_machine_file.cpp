// The slot machine file: any bytes give a config or "file: field: reason"
// errors, never a crash, a hang or an exception.
#include "game/slots/machine_config.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zen::MachineConfigResult r = zen::ParseMachineConfig(zen::fuzz::Text(data, size), "machine.json");
  zen::fuzz::Require(r.ok() == r.config.has_value(), "a result is either a config or errors");
  for (const std::string& e : r.errors) zen::fuzz::Require(e.rfind("machine.json: ", 0) == 0, "errors name the file");
  return 0;
}

// Input scripts: any text parses or is refused with a line number, and
// every step that parses is written back as a line that parses to it.
#include "engine/run/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = zen::ParseScript(std::string(zen::fuzz::Text(data, size)));
  auto* steps = std::get_if<std::vector<zen::ScriptStep>>(&parsed);
  if (!steps) return 0;
  for (const zen::ScriptStep& s : *steps) {
    auto again = zen::ParseScript(zen::FormatStep(s) + "\n");
    auto* back = std::get_if<std::vector<zen::ScriptStep>>(&again);
    zen::fuzz::Require(back && back->size() == 1, "a written step parses");
    const zen::ScriptStep& b = back->front();
    zen::fuzz::Require(b.at == s.at && b.action == s.action && b.key == s.key && b.text == s.text &&
                           b.hasPosition == s.hasPosition && (!s.hasPosition || b.position == s.position),
                       "a written step reads back the same");
  }
  return 0;
}

// The ad-source endpoint's answer as the game reads it: any body gives
// sources only from 1 to 3, and never more network names than it carries.
#include "game/services/ads.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body = zen::fuzz::Text(data, size);
  const auto values = zen::SplitElements(body);
  const auto r = zen::ReadAdsSources(values, 3);
  for (const auto& s : r.sources) zen::fuzz::Require(!s || (*s >= 1 && *s <= 3), "a source is from 1 to 3");
  zen::fuzz::Require(r.disabledNetworks.size() <= values.size(), "no more names than elements");
  zen::fuzz::Require(!r.recognised || (!values.empty() && values[0] == "ad"), "only an ad line is read");
  if (r.netPosition) zen::fuzz::Require(static_cast<size_t>(*r.netPosition) < values.size(), "net is an element");
  return 0;
}

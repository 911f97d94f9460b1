// The country-code endpoint's answer as the consent question reads it: any
// body gives one of the three readings, and "ask" only for an exact "1".
#include "game/services/ads.h"
#include "game/services/consent.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto values = zen::SplitElements(zen::fuzz::Text(data, size));
  const zen::ConsentAnswer a = zen::ReadConsentAnswer(values);
  if (a == zen::ConsentAnswer::MustAsk) {
    std::string_view e = values[1];
    while (!e.empty() && (e.back() == '\n' || e.back() == '\r')) e.remove_suffix(1);
    zen::fuzz::Require(e == "1", "asked only for an exact 1");
  }
  if (values.size() < 2) zen::fuzz::Require(a == zen::ConsentAnswer::Unreadable, "short answers are unreadable");
  return 0;
}

// A web-address setting from the environment: whatever the variable holds,
// the game opens either the built-in page or a plain http(s) address with no
// space, quote or control character in it.
#include <algorithm>
#include <string>

#include "game/slots/slot_menu.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An environment value ends at its first NUL.
  std::string_view text = zen::fuzz::Text(data, size);
  const std::string value(text.substr(0, text.find('\0')));
  const std::string fallback = "https://zenvarra.example.org/privacy-policy.html";
  const std::string got = zen::AddressSetting(value.c_str(), fallback);
  if (got == fallback) return 0;
  zen::fuzz::Require(got == value, "an address taken is taken whole");
  zen::fuzz::Require(got.starts_with("https://") || got.starts_with("http://"), "only web addresses");
  zen::fuzz::Require(std::none_of(got.begin(), got.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == '"' || c == '\''; }),
                     "no space, quote or control character");
  return 0;
}

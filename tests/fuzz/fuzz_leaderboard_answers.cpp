// The leaderboard service's answers as the game reads them: any body gives
// an entry, a page or nothing; what is read keeps its ranges and order.
#include "game/services/leaderboard_client.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body = zen::fuzz::Text(data, size);
  if (auto e = zen::ParseLeaderEntry(body)) {
    zen::fuzz::Require(e->score >= 0 && e->position >= 0, "an entry's score and rank are not negative");
  }
  if (auto page = zen::ParseLeaderBoardPage(body)) {
    for (size_t i = 1; i < page->size(); ++i)
      zen::fuzz::Require((*page)[i - 1].position <= (*page)[i].position, "a page is highest first");
  }
  return 0;
}

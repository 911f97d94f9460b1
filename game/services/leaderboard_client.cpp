// Sections: [settings] [service] [local board]
#include "game/services/leaderboard_client.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/services/services_file.h"

namespace zen {

using nlohmann::json;

namespace {

// Below INT32_MAX (2,147,483,647), so a score clamped to it fits an int.
constexpr int kMaxScore = 2'000'000'000;

int ClampScore(int score) { return std::clamp(score, 0, kMaxScore); }

// An entry of a service answer, or empty when the answer is not one.
std::optional<LeaderEntry> ParseEntry(const json& j) {
  // `contains` comes before each `[]` because reading a missing key of a const json object is
  // undefined. `is_number_integer` refuses 12.5 or "12" instead of converting it.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("score") ||
      !j["score"].is_number_integer() || !j.contains("rank") || !j["rank"].is_number_integer())
    return std::nullopt;
  LeaderEntry e;
  e.playerName = j["name"].get<std::string>();
  // Clamped while still 64 bits wide: 3,000,000,000 becomes 2,000,000,000, where casting first
  // would not keep the value.
  e.score = static_cast<int>(std::clamp<int64_t>(j["score"].get<int64_t>(), 0, kMaxScore));
  e.position = static_cast<int>(std::clamp<int64_t>(j["rank"].get<int64_t>(), 0, INT32_MAX));
  return e;
}

}  // namespace

// The last argument of `json::parse` turns exceptions off. Broken text gives a discarded value,
// which fails `is_object` in ParseEntry and comes back as empty.
std::optional<LeaderEntry> ParseLeaderEntry(std::string_view body) {
  return ParseEntry(json::parse(body.begin(), body.end(), nullptr, false));
}

// All or nothing: one bad entry rejects the page, so a board with holes is never shown. An empty
// "entries" array is valid and gives an empty list.
std::optional<std::vector<LeaderEntry>> ParseLeaderBoardPage(std::string_view body) {
  json j = json::parse(body.begin(), body.end(), nullptr, false);
  if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return std::nullopt;
  std::vector<LeaderEntry> list;
  for (const json& item : j["entries"]) {
    auto e = ParseEntry(item);
    if (!e) return std::nullopt;
    list.push_back(*e);
  }
  // Highest first, whatever order the answer came in.
  std::stable_sort(list.begin(), list.end(), [](const LeaderEntry& a, const LeaderEntry& b) {
    // Orders by the rank sent, not by the score; entries with equal ranks keep the order of the
    // answer.
    return a.position < b.position;
  });
  return list;
}

namespace {

// Request paths are appended starting with "/", so "host//" must become "host". An address made
// only of slashes ends up empty, which selects the local board.
std::string WithoutTrailingSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

// ---- [settings] ------------------------------------------------------------

LeaderBoardSettings LoadLeaderBoardSettings(const std::filesystem::path& configDir) {
  LeaderBoardSettings s;
  std::filesystem::path file;
  // No folder or no file is the normal offline case and passes without a message; only a file that
  // is there but unusable is logged.
  if (auto j = ReadServicesFile(configDir, file)) {
    const json* lb = (!j->is_discarded() && j->is_object() && j->contains("leaderboard")) ? &(*j)["leaderboard"] : nullptr;
    if (!lb || !lb->is_object()) {
      Log::Error(Str(file.string(), ": leaderboard: not an object; the local board is used"));
    } else {
      // A field of the wrong type is skipped and keeps its empty default.
      if (lb->contains("url") && (*lb)["url"].is_string()) s.url = (*lb)["url"].get<std::string>();
      if (lb->contains("privateCode") && (*lb)["privateCode"].is_string())
        s.privateCode = (*lb)["privateCode"].get<std::string>();
    }
  }
  // The environment is read after the file so that it wins. A variable that is set but empty
  // counts as unset, so it cannot blank an address from the file.
  if (const char* u = std::getenv("ZEN_LEADERBOARD_URL"); u && *u) s.url = u;
  if (const char* c = std::getenv("ZEN_LEADERBOARD_CODE"); c && *c) s.privateCode = c;
  s.url = WithoutTrailingSlash(s.url);
  return s;
}

// ---- [service] -------------------------------------------------------------

std::vector<std::string> LeaderBoardClient::Headers() const {
  return {"Content-Type: application/json", "Authorization: Bearer " + privateCode};
}

// The store holds a single name and token pair, so any name but the last one claimed gets an empty
// string, which callers read as "not ours yet".
std::string LeaderBoardClient::TokenFor(const std::string& name) const {
  if (Prefs::GetString(kLeaderBoardTokenNameKey) != name) return {};
  return Prefs::GetString(kLeaderBoardTokenKey);
}

// Replaces the own entry with a blank one marked as an error. The board stays as it was, and
// raising `ownEntryReceived` is left to the calling routine.
void LeaderBoardClient::Unreachable(const std::string& why) {
  ownEntry = LeaderEntry{};
  ownEntry.error = true;
  Log::Error("LeaderBoard: " + why);
}

void LeaderBoardClient::GetPlayerScore(std::string name) { StartRoutine(LookUp(std::move(name))); }

// Takes the name by value because the coroutine outlives the caller's string across its awaits.
// The outcome is read from `ownEntry`: an empty name means usable, a filled one means taken, and
// `error` means the service gave no usable answer.
Routine LeaderBoardClient::LookUp(std::string name) {
  ownEntryReceived = false;
  ownEntry = LeaderEntry{};
  if (!UsesService()) {
    // Every name of the local board is this install's own.
    ownEntryReceived = true;
    co_return;
  }
  WebResponse found = co_await Web::Get(serviceUrl + "/v1/scores/" + Web::Escape(name));
  if (found.status == 200) {
    auto e = ParseLeaderEntry(found.body);
    if (!e) {
      Unreachable("unexpected answer to a name look-up");
    } else if (!TokenFor(name).empty()) {
      // Claimed by this install before: free to use.
    } else {
      ownEntry = *e;
    }
  } else if (found.status == 404) {
    // 404 means nobody holds the name, so it is claimed in the same look-up rather than at the
    // first submission.
    WebRequest claim;
    claim.method = "POST";
    claim.url = serviceUrl + "/v1/names";
    claim.headers = Headers();
    claim.body = json{{"name", name}}.dump();
    WebResponse r = co_await Web::Send(std::move(claim));
    json j = json::parse(r.body, nullptr, false);
    if (r.status == 201 && j.is_object() && j.contains("token") && j["token"].is_string()) {
      Prefs::SetString(kLeaderBoardTokenNameKey, name);
      Prefs::SetString(kLeaderBoardTokenKey, j["token"].get<std::string>());
      Prefs::Save();  // the claim is worth nothing without its token
    } else if (r.status == 409) {
      // The name was free at the look-up but taken by the time of the claim; report it as any
      // other taken name.
      ownEntry.playerName = name;
    } else {
      Unreachable(Str("claiming a name failed: ", r.error.empty() ? "unexpected answer" : r.error));
    }
  } else {
    Unreachable(Str("looking up a name failed: ", found.error.empty() ? "unexpected answer" : found.error));
  }
  // Raised last and on failures too, so code waiting on OwnEntryReceived sees a settled entry and
  // does not wait forever.
  ownEntryReceived = true;
}

Routine LeaderBoardClient::AddScore(std::string name, int score) {
  ownEntryReceived = false;
  // Clamped before the two paths part, so the local board and the service get the same range.
  score = ClampScore(score);
  if (!UsesService()) {
    std::vector<LocalRow> rows = ReadLocal();
    int64_t last = 0;
    // `reached` is a counter, not a clock: with rows at 3 and 7 the next change gets 8. It only
    // has to grow, because it breaks ties between equal scores.
    for (const LocalRow& r : rows) last = std::max(last, r.reached);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const LocalRow& r) { return r.name == name; });
    // One row a name, holding its best score. With 500 stored, another 500 or less changes nothing
    // and keeps the earlier `reached`; 600 replaces the row and takes a new one.
    if (it == rows.end()) rows.push_back({name, score, last + 1});
    else if (score > it->score) *it = {name, score, last + 1};
    // The service's order: higher score first, then who reached it first.
    std::stable_sort(rows.begin(), rows.end(), [](const LocalRow& a, const LocalRow& b) {
      return a.score != b.score ? a.score > b.score : a.reached < b.reached;
    });
    WriteLocal(rows);
    std::vector<LeaderEntry> list;
    ownEntry = LeaderEntry{};
    for (size_t i = 0; i < rows.size(); ++i) {
      LeaderEntry e;
      e.playerName = rows[i].name;
      e.score = rows[i].score;
      e.position = static_cast<int>(i) + 1;
      // Taken before the limit is applied, so a player ranked 140 still gets an own entry with
      // position 140 although the list stops at 100.
      if (rows[i].name == name) ownEntry = e;
      if (list.size() < static_cast<size_t>(kBoardFetchLimit)) list.push_back(e);
    }
    board = std::move(list);
    ownEntryReceived = true;
    co_return;
  }

  // Submitting needs the token for exactly this name, so a name without one is claimed first and
  // the score follows in the same call.
  std::string token = TokenFor(name);
  if (token.empty()) {
    // A name kept from before the service was set: claim it now.
    WebRequest claim;
    claim.method = "POST";
    claim.url = serviceUrl + "/v1/names";
    claim.headers = Headers();
    claim.body = json{{"name", name}}.dump();
    WebResponse r = co_await Web::Send(std::move(claim));
    json j = json::parse(r.body, nullptr, false);
    if (r.status == 201 && j.is_object() && j.contains("token") && j["token"].is_string()) {
      token = j["token"].get<std::string>();
      Prefs::SetString(kLeaderBoardTokenNameKey, name);
      Prefs::SetString(kLeaderBoardTokenKey, token);
      Prefs::Save();
    } else {
      // Without a token the score cannot be submitted, so the routine ends here; a 409 gets its
      // own message because trying again with the same name would not help.
      Unreachable(r.status == 409 ? Str("the name \"", name, "\" belongs to another player on this board")
                                  : Str("claiming a name failed: ", r.error.empty() ? "unexpected answer" : r.error));
      ownEntryReceived = true;
      co_return;
    }
  }
  WebRequest submit;
  submit.method = "POST";
  submit.url = serviceUrl + "/v1/scores";
  submit.headers = Headers();
  submit.body = json{{"name", name}, {"score", score}, {"token", token}}.dump();
  WebResponse r = co_await Web::Send(std::move(submit));
  // Only a 200 whose body parses as an entry counts as success; any other answer takes the error
  // path.
  auto e = r.status == 200 ? ParseLeaderEntry(r.body) : std::nullopt;
  if (!e) {
    Unreachable(r.status == 403 ? std::string("the board refused this install's token for the name")
                                : Str("submitting a score failed: ", r.error.empty() ? "unexpected answer" : r.error));
    ownEntryReceived = true;
    co_return;
  }
  ownEntry = *e;
  // Fetched before the flag is raised, so the own entry and the board are ready together. If this
  // fetch fails, the own entry turns into an error even though the score was accepted.
  co_await FetchBoard();
  ownEntryReceived = true;
}

// Leaves `ownEntryReceived` alone, so a caller awaits this routine instead of polling the flag.
// Local ranks are simply row index plus one, which relies on the rows arriving sorted.
Routine LeaderBoardClient::GetScores() {
  if (!UsesService()) {
    std::vector<LocalRow> rows = ReadLocal();
    std::vector<LeaderEntry> list;
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(kBoardFetchLimit); ++i) {
      LeaderEntry e;
      e.playerName = rows[i].name;
      e.score = rows[i].score;
      e.position = static_cast<int>(i) + 1;
      list.push_back(e);
    }
    board = std::move(list);
    co_return;
  }
  co_await FetchBoard();
}

// A failed fetch keeps the board from the last good one and marks the own entry as an error.
Routine LeaderBoardClient::FetchBoard() {
  WebResponse r = co_await Web::Get(serviceUrl + "/v1/scores?offset=0&limit=" + std::to_string(kBoardFetchLimit));
  auto page = r.status == 200 ? ParseLeaderBoardPage(r.body) : std::nullopt;
  if (!page) {
    Unreachable(Str("reading the board failed: ", r.error.empty() ? "unexpected answer" : r.error));
    co_return;
  }
  board = std::move(*page);
}

// ---- [local board] ---------------------------------------------------------

std::vector<LeaderBoardClient::LocalRow> LeaderBoardClient::ReadLocal() {
  // The memory board needs no sorting here: AddScore sorts the rows before WriteLocal stores them.
  if (localFile.empty()) return memoryBoard;
  std::vector<LocalRow> rows;
  std::error_code ec;
  // A missing file is a fresh install, not damage: an empty board and no message.
  if (!std::filesystem::exists(localFile, ec)) return rows;
  std::ifstream in(localFile);
  json j = json::parse(in, nullptr, false);
  // Closed before the rename below, since Windows refuses to rename a file that is open.
  in.close();
  bool ok = !j.is_discarded() && j.is_object() && j.contains("entries") && j["entries"].is_array();
  if (ok) {
    for (const json& e : j["entries"]) {
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("score") ||
          !e["score"].is_number_integer() || !e.contains("reached") || !e["reached"].is_number_integer()) {
        // One bad row condemns the whole file; the rows already read are dropped by the empty
        // return below.
        ok = false;
        break;
      }
      rows.push_back({e["name"].get<std::string>(), ClampScore(static_cast<int>(std::clamp<int64_t>(
                                                        e["score"].get<int64_t>(), 0, kMaxScore))),
                      e["reached"].get<int64_t>()});
    }
  }
  if (!ok) {
    // Kept for a look, never deleted; the board starts again.
    auto aside = localFile;
    aside += ".damaged";
    std::filesystem::rename(localFile, aside, ec);
    Log::Error(Str("LeaderBoard: ", localFile.string(), " is damaged; moved to ", aside.string(),
                   " and the local board starts empty"));
    return {};
  }
  // Sorted again rather than trusting the file's order, because callers turn the index into the
  // rank.
  std::stable_sort(rows.begin(), rows.end(), [](const LocalRow& a, const LocalRow& b) {
    return a.score != b.score ? a.score > b.score : a.reached < b.reached;
  });
  return rows;
}

void LeaderBoardClient::WriteLocal(const std::vector<LocalRow>& rows) {
  if (localFile.empty()) {
    memoryBoard = rows;
    return;
  }
  json entries = json::array();
  for (const LocalRow& r : rows) entries.push_back({{"name", r.name}, {"score", r.score}, {"reached", r.reached}});
  // Written beside and renamed over, so a crash leaves the old board or the new one.
  auto temp = localFile;
  temp += ".new";
  std::error_code ec;
  // The error code is not checked here: if the folder is missing, opening the temporary file fails
  // and is reported below.
  std::filesystem::create_directories(localFile.parent_path(), ec);
  {
    // The inner scope closes the stream before the rename. On a failed write the function returns
    // with the old board still in place.
    std::ofstream out(temp, std::ios::trunc);
    out << json{{"entries", std::move(entries)}}.dump(1) << '\n';
    // Pushes buffered text out first, so that a full disk shows up in the check that follows.
    out.flush();
    if (!out) {
      Log::Error(Str("LeaderBoard: cannot write ", temp.string()));
      return;
    }
  }
  std::filesystem::rename(temp, localFile, ec);
  if (ec) Log::Error(Str("LeaderBoard: cannot replace ", localFile.string(), ": ", ec.message()));
}

}  // namespace zen

/*
 * Computes the board's layout, limits and pay without touching the scene, and reads the board from
 * JSON. LoadMemoryConfig reads the file and passes its text to ParseMemoryConfig, which gathers
 * errors and hands out a config only when there are none. CheckBoard is shared: the parser uses it
 * on the file, and Shuffle uses it again before dealing.
 */
#include "game/minigames/memory/memory_rules.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "game/slots/json_describe.h"
#include <sstream>

#include "game/art/game_art.h"
#include "game/slots/machine_config.h"

namespace zen::memory {

int Rows(int cards) {
  if (cards <= 0) return 0;
  // Rounds up: 7 cards give 2 full rows and 1 more for the remainder, 9 cards give exactly 3.
  return cards / kColumns + (cards % kColumns != 0 ? 1 : 0);
}

Vec3 CardPlace(int j, int cards) {
  // Cards fill a row from left to right before the next row starts. Card 4 of 9 has column 1 and
  // row 1 of 3, so x = 1.17 - 1.18 = -0.01 and z = 1.17 - 1.5 - 0.03 = -0.36.
  const float c = static_cast<float>(j % kColumns);
  const float r = static_cast<float>(j / kColumns);
  const float rows = static_cast<float>(Rows(cards));
  const float x = (c + 0.17f * c) - 1.5f + 0.17f + 0.15f;
  const float z = (r + 0.17f * r) - 0.5f * rows + 0.17f - 0.2f;
  return {x, 0.0f, z};
}

std::string CheckBoard(int faces, int values) {
  // Ten faces would need 2 * 10 + 1 = 21 places in the worst order, one more than the turned-card
  // list has.
  if (faces > kMaxFaces) {
    return std::to_string(faces) + " faces (" + std::to_string(faces * kCopiesPerFace) +
           " cards) are more than the rules hold: at most " + std::to_string(kMaxFaces) + " faces, " +
           std::to_string(kMaxFaces * kCopiesPerFace) + " cards";
  }
  // Spare values are allowed; too few are not, since Shuffle reads one value for each face by
  // index.
  if (values < faces) {
    return std::to_string(faces) + " faces but only " + std::to_string(values) + " coin values";
  }
  return {};
}

int FirstFaceToThree(const std::vector<int>& faceOrder) {
  std::map<int, int> up;
  for (int f : faceOrder) {
    // The count goes up before the test, so the order 0, 1, 0, 2, 0 returns 0 at its fifth entry
    // and later entries are not looked at.
    if (++up[f] == kCopiesPerFace) return f;
  }
  return -1;
}

PayRange VisitPay(const std::vector<int>& values) {
  PayRange p;
  // Without values all three results stay 0; this also keeps min_element from being read at the
  // end and the mean from dividing by zero.
  if (values.empty()) return p;
  p.least = *std::min_element(values.begin(), values.end());
  p.most = *std::max_element(values.begin(), values.end());
  // Summed as a double, so large values cannot overflow an int. Values 10, 20 and 60 give least
  // 10, most 60 and expected 30.
  double sum = 0;
  for (int v : values) sum += v;
  p.expected = sum / static_cast<double>(values.size());
  return p;
}

std::vector<int> MemoryConfig::Values() const {
  std::vector<int> v;
  for (const MemoryFace& f : faces) v.push_back(f.value);
  return v;
}

namespace {

using json = nlohmann::json;

std::string Describe(const json& v) { return DescribeJsonValue(v); }

bool PlainName(const std::string& s) {
  // Dots, slashes and capitals fail the test below, so "cherry" passes while "Cherry" and
  // "cherry.png" do not.
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

MemoryConfigResult ParseMemoryConfig(std::string_view text, const std::string& fileName) {
  MemoryConfigResult result;
  auto error = [&](const std::string& field, const std::string& reason) {
    // An empty field leaves out the middle part; otherwise a line reads like "memory.json:
    // faces[2].value: missing".
    result.errors.push_back(fileName + ": " + (field.empty() ? "" : field + ": ") + reason);
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {  // a parse error, or a number beyond a double
    error("", std::string("not valid JSON: ") + e.what());
    return result;
  }
  if (!doc.is_object()) {
    error("", "the file must hold one object, not " + Describe(doc));
    return result;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // "notes" is accepted but never read; other unknown names are errors, so a misspelt field is
    // reported.
    if (it.key() != "faces" && it.key() != "notes") error(it.key(), "unknown field");
  }
  auto faces = doc.find("faces");
  if (faces == doc.end()) {
    error("faces", "missing");
    return result;
  }
  if (!faces->is_array()) {
    error("faces", "must be a list, not " + Describe(*faces));
    return result;
  }
  if (faces->empty()) error("faces", "the board needs at least one face");
  // The face count stands in for both arguments because each face carries its own value, so only
  // the upper limit can fail here.
  if (const std::string why = CheckBoard(static_cast<int>(faces->size()), static_cast<int>(faces->size())); !why.empty()) {
    error("faces", why);
  }
  MemoryConfig config;
  for (size_t i = 0; i < faces->size(); ++i) {
    const json& f = (*faces)[i];
    const std::string at = "faces[" + std::to_string(i) + "]";
    if (!f.is_object()) {
      error(at, "must be an object, not " + Describe(f));
      // Errors do not stop the loop, so one run reports the problems of all the faces.
      continue;
    }
    for (auto it = f.begin(); it != f.end(); ++it) {
      if (it.key() != "art" && it.key() != "value") error(at + "." + it.key(), "unknown field");
    }
    MemoryFace face;
    auto art = f.find("art");
    // The type is tested before get, which throws when the value is not a string.
    if (art == f.end()) {
      error(at + ".art", "missing");
    } else if (!art->is_string() || !PlainName(art->get<std::string>())) {
      error(at + ".art", Describe(*art) + " is not a picture name (lower-case letters, digits and _)");
    } else {
      face.art = art->get<std::string>();
    }
    auto value = f.find("value");
    if (value == f.end()) {
      error(at + ".value", "missing");
    } else if (!value->is_number_integer() && !value->is_number_unsigned()) {
      // A number written as 5.0 is stored as floating point and is refused too.
      error(at + ".value", Describe(*value) + " is not a whole number of coins");
    } else if (value->get<int64_t>() < 0 || value->get<int64_t>() > 1'000'000'000) {
      // An unsigned number beyond int64_t also ends here: 18446744073709551615 converts to -1. The
      // upper bound makes the cast to int below lossless.
      error(at + ".value", Describe(*value) + " is not from 0 to 1000000000");
    } else {
      face.value = static_cast<int>(value->get<int64_t>());
    }
    config.faces.push_back(face);
  }
  // A face with errors is still pushed above, so the config is handed out only when the error list
  // is empty.
  if (result.errors.empty()) result.config = std::move(config);
  return result;
}

MemoryConfigResult LoadMemoryConfig(const std::filesystem::path& path) {
  const std::string name = DisplayPath(path);
  std::error_code ec;
  // Opening a folder as a stream can succeed on some platforms, so it is ruled out first. With the
  // error code the check does not throw, and a missing path falls through to the failed open
  // below.
  if (std::filesystem::is_directory(path, ec)) {
    MemoryConfigResult result;
    result.errors.push_back(name + ": cannot be read: it is a folder");
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MemoryConfigResult result;
    result.errors.push_back(name + ": cannot be read");
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMemoryConfig(text.str(), name);
}

std::filesystem::path DefaultMemoryConfigPath() { return GameDataDir() / "memory.json"; }

}  // namespace zen::memory

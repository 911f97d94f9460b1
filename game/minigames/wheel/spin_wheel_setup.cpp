/*
 * Turns the wheel's JSON file into a SpinWheelSetup and shares it as a named resource.
 * InstallWheelSetup calls LoadWheelSetup, which reads the text for ParseWheelSetup; there a Reader
 * collects errors instead of stopping at the first, so one load can report several bad fields. Any
 * error drops the parsed values in favour of the defaults. InstallWheelSetup must run before the
 * first SpinWheelSetup::Instance, because Instance registers a default record under the same name
 * and an existing record is not replaced.
 */
#include "game/minigames/wheel/spin_wheel_setup.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/slots/json_describe.h"
#include <sstream>

#include "engine/core/log.h"
#include "game/art/game_art.h"
#include "game/slots/machine_config.h"

namespace zen::Vantrel {

namespace {

using json = nlohmann::json;

// The index of a match is cast to RewardType, so the order here must follow the enumerator values.
constexpr const char* kRewardTypeNames[] = {"Coin", "Diamond", "Time", "Magnet", "Shield"};
// Same rule for WheelTheme: "Theme3" is at index 2, the value of WheelTheme::Theme3.
constexpr const char* kThemeNames[] = {"Theme1", "Theme2", "Theme3", "Theme4", "Theme5"};

std::string Describe(const json& v) { return DescribeJsonValue(v); }

// Typed access to JSON fields. A getter that fails records why and returns an empty result, so
// callers assign only on success and the default stays otherwise. Fields are named by their full
// path for the message, while the lookup uses just the last key.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  std::vector<std::string> errors;

  void Error(const std::string& field, const std::string& reason) {
    // Gives "wheel.json: speed: missing" for a file shown as wheel.json; an empty field, used for
    // the document as a whole, leaves out the middle part.
    errors.push_back(file_ + ": " + (field.empty() ? "" : field + ": ") + reason);
  }
  const json* Member(const json& obj, const std::string& field) {
    auto it = obj.find(LastKey(field));
    if (it == obj.end()) {
      Error(field, "missing");
      return nullptr;
    }
    // Points into the parsed document, so it is valid only as long as that document is.
    return &*it;
  }
  std::optional<int> Int(const json& obj, const std::string& field, int lo, int hi) {
    const json* v = Member(obj, field);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
      Error(field, "expected a whole number, got " + Describe(*v));
      return std::nullopt;
    }
    // Read as a double so that 5.0 passes as 5 while 2.5 is refused.
    const double d = v->get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) {
      Error(field, "expected a whole number, got " + v->dump());
      return std::nullopt;
    }
    // Must precede the cast, since converting a double that does not fit an int is undefined. Both
    // bounds are allowed values.
    if (d < lo || d > hi) {
      Error(field, v->dump() + " is out of range " + std::to_string(lo) + " .. " + std::to_string(hi));
      return std::nullopt;
    }
    return static_cast<int>(d);
  }
  std::optional<bool> Bool(const json& obj, const std::string& field) {
    const json* v = Member(obj, field);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
      Error(field, "expected true or false, got " + Describe(*v));
      return std::nullopt;
    }
    return v->get<bool>();
  }
  // Returns the position of an exact, case-sensitive match; N is deduced from the array, so a
  // longer table needs no change here.
  template <size_t N>
  std::optional<int> Name(const json& obj, const std::string& field, const char* const (&names)[N]) {
    const json* v = Member(obj, field);
    if (!v) return std::nullopt;
    if (v->is_string()) {
      const std::string s = v->get<std::string>();
      for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<int>(i);
    }
    // Reached by wrong types as well as unknown names; the message lists the accepted spellings.
    std::string list;
    for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
    Error(field, (v->is_string() ? v->dump() : Describe(*v)) + " is not one of " + list);
    return std::nullopt;
  }

 private:
  // "rewarItem[3].rewardType" yields "rewardType"; a name without a dot is returned whole.
  static std::string LastKey(const std::string& field) {
    const auto dot = field.rfind('.');
    return dot == std::string::npos ? field : field.substr(dot + 1);
  }
  std::string file_;
};

// A list of the wrong shape ends the reading at once, while a bad entry is reported and the loop
// goes on to the next.
void ReadRewards(Reader& r, const json& doc, const ResourceRegistry* sprites, WheelSetupResult& out) {
  const json* list = r.Member(doc, "rewarItem");
  if (!list) return;
  if (!list->is_array()) {
    r.Error("rewarItem", "expected a list, got " + Describe(*list));
    return;
  }
  // Besides matching rewards to segments, this keeps index i inside rewarItem and spritePaths,
  // which both hold kWheelSegmentCount elements.
  if (list->size() != kWheelSegmentCount) {
    r.Error("rewarItem", std::to_string(list->size()) + " entries; the wheel has " +
                             std::to_string(kWheelSegmentCount) + " segments and needs one reward for each");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string base = "rewarItem[" + std::to_string(i) + "]";
    const json& e = (*list)[i];
    if (!e.is_object()) {
      r.Error(base, "expected an object, got " + Describe(e));
      continue;
    }
    RewardItem& item = out.setup.rewarItem[i];
    if (auto t = r.Name(e, base + ".rewardType", kRewardTypeNames)) item.rewardType = static_cast<RewardType>(*t);
    if (auto q = r.Int(e, base + ".rewardQuantity", 0, 1'000'000)) item.rewardQuantity = *q;
    if (const json* s = r.Member(e, base + ".rewardSprite")) {
      // The type test must come first, because get<std::string>() throws on any other type.
      if (!s->is_string() || s->get<std::string>().empty()) {
        r.Error(base + ".rewardSprite", "expected the name of a picture, got " + Describe(*s));
      } else {
        const std::string path = s->get<std::string>();
        // Kept even without a registry, so the names can be examined when no pictures are loaded.
        out.spritePaths[i] = path;
        if (sprites) {
          if (!sprites->Has(path)) r.Error(base + ".rewardSprite", "no picture is named \"" + path + "\"");
          else item.rewardSprite = sprites->Load<Sprite>(path);
        }
      }
    }
  }
}

}  // namespace

SpinWheelSetup& SpinWheelSetup::Instance() {
  // Held by the engine's resources, so each engine (each run) keeps its own.
  ResourceRegistry& res = Resources::Registry();
  if (res.Has(kResourceName)) {
    // The registry goes on owning the record after this local pointer ends, which keeps the
    // returned reference valid.
    if (std::shared_ptr<SpinWheelSetup> held = res.Load<SpinWheelSetup>(kResourceName)) return *held;
  }
  auto fresh = std::make_shared<SpinWheelSetup>();
  // Registered so that later calls return this same record and changes made through the reference
  // last.
  res.Register(kResourceName, fresh);
  return *fresh;
}

// Leaves out the pictures and keeps the segment order, giving the plain list ExpectedVisitPay
// works on.
std::vector<WheelReward> SpinWheelSetup::Rewards() const {
  std::vector<WheelReward> out;
  for (const RewardItem& r : rewarItem) out.push_back({r.rewardType, r.rewardQuantity});
  return out;
}

WheelSetupResult ParseWheelSetup(std::string_view text, const std::string& fileName, const ResourceRegistry* sprites) {
  WheelSetupResult result;
  // Sized before anything can fail, so callers can index one path per segment even after an error.
  result.spritePaths.resize(kWheelSegmentCount);
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {  // a parse error, or a number beyond a double
    std::string what = e.what();
    // The parser's message may quote raw input. Replacing control and non-ASCII bytes keeps it to
    // one readable log line.
    for (char& ch : what)
      if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
    result.errors.push_back(fileName + ": malformed JSON: " + what);
    return result;
  }
  Reader r(fileName);
  if (!doc.is_object()) {
    r.Error("", "expected an object at the top level, got " + Describe(doc));
    result.errors = std::move(r.errors);
    return result;
  }
  SpinWheelSetup& s = result.setup;
  ReadRewards(r, doc, sprites, result);
  // From here on a missing field is an error like a wrong one, because Member reports it.
  if (auto t = r.Name(doc, "theme", kThemeNames)) s.theme = static_cast<WheelTheme>(*t);
  if (auto v = r.Int(doc, "speed", 0, 20)) s.speed = *v;
  if (auto v = r.Int(doc, "spinDurationMin", 0, 60)) s.spinDurationMin = *v;
  if (auto v = r.Int(doc, "spinDurationMax", 0, 60)) s.spinDurationMax = *v;
  if (auto v = r.Int(doc, "spinTurnCost", 0, 1'000'000)) s.spinTurnCost = *v;
  if (auto v = r.Bool(doc, "freeTurn")) s.freeTurn = *v;
  if (auto v = r.Bool(doc, "paidTurn")) s.paidTurn = *v;
  if (!r.errors.empty()) {
    result.errors = std::move(r.errors);
    // One bad value discards the good ones too: a speed of 25 also empties the rewards and puts
    // the turn cost back to 300. The spritePaths already read are kept.
    result.setup = SpinWheelSetup{};  // a bad file counts as none at all
  }
  return result;
}

WheelSetupResult LoadWheelSetup(const std::filesystem::path& path, const ResourceRegistry* sprites) {
  // Binary mode hands the parser the bytes unchanged on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    WheelSetupResult result;
    result.spritePaths.resize(kWheelSegmentCount);
    result.errors.push_back(DisplayPath(path) + ": cannot be read; the wheel starts on its defaults");
    return result;
  }
  std::ostringstream text;
  // An empty file gives empty text, which ParseWheelSetup reports as malformed JSON.
  text << in.rdbuf();
  return ParseWheelSetup(text.str(), DisplayPath(path), sprites);
}

std::filesystem::path WheelSetupPath() { return GameDataDir() / "wheel.json"; }

void InstallWheelSetup(ResourceRegistry& registry, const std::filesystem::path& path) {
  // Checked before reading, so a record already in use is neither replaced nor its file parsed
  // again.
  if (registry.Has(SpinWheelSetup::kResourceName)) return;
  WheelSetupResult loaded = LoadWheelSetup(path, &registry);
  for (const std::string& e : loaded.errors) Log::Error(e);
  registry.Register(SpinWheelSetup::kResourceName, std::make_shared<SpinWheelSetup>(std::move(loaded.setup)));
}

}  // namespace zen::Vantrel

/*
 * Turns a JSON machine description into a checked MachineConfig, or into a list of errors that
 * start with the file's name. LoadMachineConfig reads a bounded file and passes the text to
 * ParseMachineConfig, which walks the document through one Reader. The Reader's accessors record a
 * problem and return null or nothing, and the section readers mostly go on to the next field, so
 * one run can report many faults. Symbols must be read before free spins, which look up the
 * Scatter symbol. The config is handed out only when no error was recorded; warnings do not hold
 * it back.
 */
#include "game/slots/machine_config.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "game/slots/json_describe.h"
#include <sstream>

#include "game/art/game_art.h"
#include "game/slots/reel_draw.h"

namespace zen {

namespace {

using json = nlohmann::json;

// The position of a name in these tables is the value of its enumerator, and the code casts in
// both directions. Reordering a table or an enumeration alone would silently change what the files
// mean.
constexpr const char* kTypeNames[] = {"Normal", "Bonus", "Scatter", "Wild"};
constexpr const char* kFrequencyNames[] = {"MostCommon", "Common", "LessCommon", "Rare"};
constexpr const char* kRowNames[] = {"Top", "Middle", "Bottom"};
constexpr const char* kOrderNames[] = {"fromLeft", "fromRight"};

std::string Describe(const json& v) { return DescribeJsonValue(v); }

// Join and At build the field path shown in messages: At("symbols", 2) gives "symbols[2]", and
// joining "type" to it gives "symbols[2].type". At the top level the base is empty and no dot is
// added.
std::string Join(const std::string& base, const std::string& key) { return base.empty() ? key : base + "." + key; }
std::string At(const std::string& base, size_t i) { return base + "[" + std::to_string(i) + "]"; }

// Uses the stream's default of six significant digits, so 2.5 prints as "2.5" but 1234567 as
// "1.23457e+06". Good enough for messages, not for writing values back.
std::string FormatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Collects errors and warnings while reading the document field by field.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // An empty path stands for the whole document and leaves only the file name before the reason.
  void Error(const std::string& path, const std::string& reason) {
    errors.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + reason);
  }
  void Warn(const std::string& path, const std::string& reason) {
    warnings.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + reason);
  }

  // The member, or null with an error when it is missing.
  const json* Member(const json& obj, const std::string& base, const char* key) {
    // The returned pointer refers into the parsed document, so it is valid only while that
    // document lives and is not changed.
    auto it = obj.find(key);
    if (it == obj.end()) {
      Error(Join(base, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  // Null means that the error has already been recorded, whether the member is missing or of the
  // wrong kind, so callers just stop without reporting again.
  const json* Object(const json& obj, const std::string& base, const char* key) {
    const json* v = Member(obj, base, key);
    if (v && !v->is_object()) {
      Error(Join(base, key), "expected an object, got " + Describe(*v));
      return nullptr;
    }
    return v;
  }

  const json* List(const json& obj, const std::string& base, const char* key) {
    const json* v = Member(obj, base, key);
    if (v && !v->is_array()) {
      Error(Join(base, key), "expected a list, got " + Describe(*v));
      return nullptr;
    }
    return v;
  }

  std::optional<double> Number(const json& v, const std::string& path) {
    if (!v.is_number()) {
      Error(path, "expected a number, got " + Describe(v));
      return std::nullopt;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
      Error(path, "expected a finite number");
      return std::nullopt;
    }
    return d;
  }

  // A number kept as a float: one beyond the float range would become
  // infinite.
  std::optional<double> FloatNumber(const json& v, const std::string& path) {
    std::optional<double> d = Number(v, path);
    // Checked while the value is still a double; after narrowing, the original number could no
    // longer be shown in the message.
    if (d && std::fabs(*d) > std::numeric_limits<float>::max()) {
      Error(path, FormatNumber(*d) + " is too large (at most 3.4e38)");
      return std::nullopt;
    }
    return d;
  }

  // A whole number in [lo, hi]; `why` explains the range in the error.
  std::optional<int> Int(const json& obj, const std::string& base, const char* key, int lo, int hi,
                         const std::string& why = {}) {
    const json* v = Member(obj, base, key);
    if (!v) return std::nullopt;
    const std::string path = Join(base, key);
    std::optional<double> d;
    if (!v->is_number()) {
      Error(path, "expected a whole number, got " + Describe(*v));
      return std::nullopt;
    }
    d = Number(*v, path);
    if (!d) return std::nullopt;
    // Judged by value and not by spelling, so 3.0 is accepted as 3 while 3.5 is refused.
    if (std::floor(*d) != *d) {
      Error(path, "expected a whole number, got " + FormatNumber(*d));
      return std::nullopt;
    }
    // Compared as doubles before the cast, because converting a double outside the range of int is
    // undefined behaviour.
    if (*d < lo || *d > hi) {
      Error(path, FormatNumber(*d) + " is out of range: " +
                      (why.empty() ? "must be from " + std::to_string(lo) + " to " + std::to_string(hi) : why));
      return std::nullopt;
    }
    return static_cast<int>(*d);
  }

  std::optional<float> Float(const json& obj, const std::string& base, const char* key, double lo, double hi,
                             bool loIncluded, const std::string& why) {
    const json* v = Member(obj, base, key);
    if (!v) return std::nullopt;
    const std::string path = Join(base, key);
    std::optional<double> d = FloatNumber(*v, path);
    if (!d) return std::nullopt;
    // With `loIncluded` false the lower bound itself is refused: the icon size uses this, so 0
    // fails and 0.01 passes. The upper bound is allowed in both cases.
    if ((loIncluded ? *d < lo : *d <= lo) || *d > hi) {
      Error(path, FormatNumber(*d) + " is out of range: " + why);
      return std::nullopt;
    }
    return static_cast<float>(*d);
  }

  std::optional<std::string> String(const json& v, const std::string& path) {
    if (!v.is_string()) {
      Error(path, "expected a text, got " + Describe(v));
      return std::nullopt;
    }
    return v.get<std::string>();
  }

  // A name from `names`; its position is the enumeration value.
  template <size_t N>
  std::optional<int> Name(const json& v, const std::string& path, const char* const (&names)[N]) {
    // The comparison is exact, including upper and lower case; the error lists the accepted names
    // so that the file can be corrected from the message alone.
    std::optional<std::string> s = String(v, path);
    if (!s) return std::nullopt;
    for (size_t i = 0; i < N; ++i) {
      if (*s == names[i]) return static_cast<int>(i);
    }
    std::string list;
    for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
    Error(path, json(*s).dump() + " is not one of " + list);
    return std::nullopt;
  }

  // One entry here is enough for ParseMachineConfig to withhold the config, while warnings are
  // passed along with it.
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  std::string file_;
};

// Gives red, green, blue and alpha from 0 to 1, or nothing when the text is malformed. "#ff8000"
// becomes 1, 128/255 (about 0.502), 0, and alpha keeps its initial 1 because the short form has no
// fourth pair.
std::optional<std::array<float, 4>> ParseColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  std::array<float, 4> rgba{1, 1, 1, 1};
  // `i` starts behind the '#' and steps over pairs of digits while `c` counts the channels; the
  // length check above guarantees whole pairs and at most four channels.
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    int byte = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char ch = s[k];
      int d;
      if (ch >= '0' && ch <= '9') d = ch - '0';
      else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
      else return std::nullopt;
      byte = byte * 16 + d;
    }
    rgba[c] = static_cast<float>(byte) / 255.0f;
  }
  return rgba;
}

// Works in two passes: first the fields of each entry, then the rules that concern the table as a
// whole, since the position of a symbol decides how the machine uses it.
void ReadSymbols(Reader& r, const json& doc, MachineConfig& c) {
  const json* list = r.List(doc, "", "symbols");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& s = (*list)[i];
    const std::string path = At("symbols", i);
    if (!s.is_object()) {
      r.Error(path, "expected an object, got " + Describe(s));
      continue;
    }
    MachineSymbol sym;
    if (const json* v = r.Member(s, path, "name")) {
      if (auto name = r.String(*v, Join(path, "name"))) sym.name = *name;
    }
    if (const json* v = r.Member(s, path, "type")) {
      if (auto t = r.Name(*v, Join(path, "type"), kTypeNames)) sym.type = static_cast<IconType>(*t);
    }
    if (const json* v = r.Member(s, path, "frequency")) {
      if (auto f = r.Name(*v, Join(path, "frequency"), kFrequencyNames)) sym.frequency = static_cast<Frequency>(*f);
    }
    if (auto it = s.find("about"); it != s.end()) {
      if (auto about = r.String(*it, Join(path, "about"))) sym.about = *about;
    }
    // Added even when one of its fields was wrong, with the default left in that field, so that
    // the indices still match the document for the checks below. The recorded error keeps such a
    // table from being used.
    c.symbols.push_back(std::move(sym));
  }
  // Only entries that are not objects are left out. They shift the later indices, so the position
  // rules would then blame the wrong symbols.
  if (c.symbols.size() != list->size()) return;  // item errors already said what is wrong

  const size_t n = c.symbols.size();
  if (n < 6) {
    r.Error("symbols", std::to_string(n) +
                           " given; the machine needs at least 6 (indices 1 to 5 are the bars, the seven and "
                           "the wild, and one more is the Bonus symbol)");
    return;
  }
  // Index of the first Bonus symbol, or -1. Later ones are each reported against it, and the loop
  // runs on so that every extra one is named.
  int first = -1;
  for (size_t i = 0; i < n; ++i) {
    if (c.symbols[i].type != IconType::Bonus) continue;
    const std::string path = Join(At("symbols", i), "type");
    if (first >= 0) {
      r.Error(path, "a second Bonus symbol (symbols[" + std::to_string(first) +
                        "] is the first); the machine uses only one");
      continue;
    }
    first = static_cast<int>(i);
    if (i >= 1 && i <= 5) {
      r.Error(path, "Bonus on index " + std::to_string(i) +
                        ", which the pay rules use as a bar, the seven or the wild; the Bonus symbol must be "
                        "index 0 or above 5");
    }
  }
  if (first < 0) r.Error("symbols", "no symbol has type Bonus; the machine needs one");

  // Legal, but probably not what the designer meant.
  const size_t last = n - 1;
  // `last` can be at most 5 only when there are exactly six symbols, and then the undrawn entry is
  // the wild itself. Otherwise the warning appears only when the undrawn entry is the Bonus
  // symbol.
  if (last <= 5 || static_cast<int>(last) == first) {
    r.Warn(At("symbols", last), "the last entry is never drawn on the reels, so \"" + c.symbols[last].name +
                                    "\" never lands");
  }
  for (size_t i = 0; i < n; ++i) {
    const std::string path = Join(At("symbols", i), "type");
    if (i == static_cast<size_t>(slots::kWild) && c.symbols[i].type != IconType::Wild) {
      r.Warn(path, std::string("index 5 is the wild, but its type says ") + kTypeNames[int(c.symbols[i].type)]);
    } else if (i != static_cast<size_t>(slots::kWild) && c.symbols[i].type == IconType::Wild) {
      r.Warn(path, "Wild, but only index 5 substitutes for other symbols");
    }
  }
}

// Each line is read to its end even after a fault, so that bad rows, colour and box of the same
// line are all reported together. `ok` tracks the single line and `complete` the whole list.
void ReadLines(Reader& r, const json& doc, MachineConfig& c) {
  const json* list = r.List(doc, "", "lines");
  if (!list) return;
  if (list->empty()) {
    r.Error("lines", "empty; the machine needs at least one payline");
    return;
  }
  if (list->size() > 64) {
    r.Error("lines", std::to_string(list->size()) + " given; at most 64 are supported");
    return;
  }
  bool complete = true;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& l = (*list)[i];
    const std::string path = At("lines", i);
    if (!l.is_object()) {
      r.Error(path, "expected an object, got " + Describe(l));
      complete = false;
      continue;
    }
    MachineLine line;
    bool ok = true;
    if (const json* rows = r.List(l, path, "rows")) {
      const std::string rp = Join(path, "rows");
      if (rows->size() != 3) {
        r.Error(rp, "expected 3 rows, one per reel, got " + std::to_string(rows->size()));
        ok = false;
      } else {
        for (size_t j = 0; j < 3; ++j) {
          auto row = r.Name((*rows)[j], At(rp, j), kRowNames);
          // Stores the position in kRowNames: 0 for the top row, 1 for the middle, 2 for the
          // bottom.
          if (row) line.rows[j] = *row;
          else ok = false;
        }
      }
    } else {
      ok = false;
    }
    if (const json* col = r.Member(l, path, "color")) {
      const std::string cp = Join(path, "color");
      if (auto s = r.String(*col, cp)) {
        if (auto rgba = ParseColor(*s)) line.color = *rgba;
        else {
          r.Error(cp, json(*s).dump() + " is not a colour of the form #rrggbb or #rrggbbaa");
          ok = false;
        }
      } else {
        ok = false;
      }
    } else {
      ok = false;
    }
    if (const json* box = r.List(l, path, "box")) {
      const std::string bp = Join(path, "box");
      if (box->size() != 3) {
        r.Error(bp, "expected 3 numbers (x, y, z), got " + std::to_string(box->size()) + " entries");
        ok = false;
      } else {
        for (size_t k = 0; k < 3; ++k) {
          auto v = r.FloatNumber((*box)[k], At(bp, k));
          if (v) line.box[k] = static_cast<float>(*v);
          else ok = false;
        }
      }
    } else {
      ok = false;
    }
    // A faulty line is left out, so from here on the indices in `c.lines` may differ from those in
    // the document.
    if (!ok) {
      complete = false;
      continue;
    }
    c.lines.push_back(line);
  }
  // The comparison below names lines by their index in `c.lines`, which matches the document only
  // if none was left out.
  if (!complete) return;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (c.lines[k].rows == c.lines[i].rows) {
        r.Warn(Join(At("lines", i), "rows"),
               "the same path as lines[" + std::to_string(k) + "], so the two always pay together");
        break;
      }
    }
  }
}

void ReadPickBonus(Reader& r, const json& doc, MachineConfig& c) {
  const json* pick = r.Object(doc, "", "pickBonus");
  if (!pick) return;
  const json* list = r.List(*pick, "pickBonus", "winningAmounts");
  if (!list) return;
  const std::string path = "pickBonus.winningAmounts";
  // Only too few prizes are refused; a list longer than the number of chests is accepted and kept
  // whole.
  if (list->size() < static_cast<size_t>(kPickBonusChests)) {
    r.Error(path, std::to_string(list->size()) + (list->size() == 1 ? " prize" : " prizes") + " for " +
                      std::to_string(kPickBonusChests) + " chests; every chest needs a prize");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    auto v = r.FloatNumber((*list)[i], At(path, i));
    if (!v) continue;
    // Zero passes, so a chest may be worth nothing.
    if (*v < 0) {
      r.Error(At(path, i), FormatNumber(*v) + " is out of range: a prize cannot be negative");
      continue;
    }
    c.winningAmounts.push_back(static_cast<float>(*v));
  }
}

// Optional: without it no spin wins free spins.
void ReadFreeSpins(Reader& r, const json& doc, MachineConfig& c) {
  auto it = doc.find("freeSpins");
  if (it == doc.end()) return;
  const json& table = *it;
  if (!table.is_object()) {
    r.Error("freeSpins", "expected an object of scatter counts and free spins, got " + Describe(table));
    return;
  }
  for (auto e = table.begin(); e != table.end(); ++e) {
    const std::string path = Join("freeSpins", e.key());
    int count = 0;
    const std::string& k = e.key();
    // Checked before converting: std::stoi throws on text without digits and on overflow, and two
    // digits can cause neither. "12" gets through here and is then refused by the range, "100"
    // already fails on its length.
    const bool digits = !k.empty() && k.size() <= 2 && std::all_of(k.begin(), k.end(), [](char ch) {
      return ch >= '0' && ch <= '9';
    });
    if (digits) count = std::stoi(k);
    if (!digits || count < 3 || count > 9) {
      r.Error(path, "\"" + k + "\" is not a scatter count: must be a whole number from 3 to 9 (the visible positions)");
      continue;
    }
    auto v = r.Number(e.value(), path);
    if (!v) continue;
    // The value is shown to be whole and small here, which makes the cast to int below exact.
    if (std::floor(*v) != *v || *v < 1 || *v > 100) {
      r.Error(path, FormatNumber(*v) + " is out of range: free spins must be a whole number from 1 to 100");
      continue;
    }
    c.freeSpins.emplace_back(count, static_cast<int>(*v));
  }
  std::sort(c.freeSpins.begin(), c.freeSpins.end());
  // With no symbols read, an error is already recorded, and a warning about a missing Scatter
  // symbol would only mislead. This check relies on ReadSymbols having run first.
  if (c.freeSpins.empty() || c.symbols.empty()) return;
  // Only the first Scatter symbol is looked at; the warnings below depend on its position.
  int scatter = -1;
  for (size_t i = 0; i < c.symbols.size(); ++i) {
    if (c.symbols[i].type == IconType::Scatter) {
      scatter = static_cast<int>(i);
      break;
    }
  }
  if (scatter < 0) {
    r.Warn("freeSpins", "no symbol has type Scatter, so no spin wins free spins");
  } else if (static_cast<size_t>(scatter) + 1 == c.symbols.size()) {
    r.Warn("freeSpins", "the Scatter symbol is the table's last entry, which is never drawn, so no spin wins free spins");
  }
}

// 1-based line and column of a byte offset, as editors count them.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

// Returns 0 also when there is no Bonus symbol, which is a valid index too. A config from
// ParseMachineConfig has exactly one, so there the answer is unambiguous.
int MachineConfig::BonusIconID() const {
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (symbols[i].type == IconType::Bonus) return static_cast<int>(i);
  }
  return 0;
}

// One entry per symbol, in table order, so the index remains the symbol's ID.
std::vector<Frequency> MachineConfig::Frequencies() const {
  std::vector<Frequency> f;
  for (const MachineSymbol& s : symbols) f.push_back(s.frequency);
  return f;
}

// Keeps the order of `lines`, so an index into the result also finds the line's colour and box.
std::vector<slots::LineRows> MachineConfig::LineRows() const {
  std::vector<slots::LineRows> rows;
  for (const MachineLine& l : lines) rows.push_back(l.rows);
  return rows;
}

// Malformed JSON ends the work with a single error, since there is no document to go on with. Once
// the text parses, problems are gathered in the Reader and returned together.
MachineConfigResult ParseMachineConfig(std::string_view text, const std::string& fileName) {
  MachineConfigResult result;
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::out_of_range&) {
    // A number beyond what a double holds ("1e400").
    result.errors.push_back(fileName + ": malformed JSON: a number is out of range");
    return result;
  } catch (const json::parse_error& e) {
    // e.byte counts from 1 and points at the character that broke the parse.
    auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    // The parser quotes what it read; keep the message printable.
    for (char& ch : what) {
      // Replaced byte for byte, so a character of several UTF-8 bytes turns into several question
      // marks.
      if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
    }
    // Keep the parser's own reason, without its prefix and position.
    if (auto p = what.find(": "); p != std::string::npos && what.find("parse error") != std::string::npos) {
      what = what.substr(p + 2);
    }
    result.errors.push_back(fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                            ": malformed JSON: " + what);
    return result;
  }
  Reader r(fileName);
  if (!doc.is_object()) {
    r.Error("", "expected an object at the top level, got " + Describe(doc));
    result.errors = std::move(r.errors);
    return result;
  }
  MachineConfig c;
  // The order matters for the last reader, which searches the symbols read here. Messages also
  // come out in this order.
  ReadSymbols(r, doc, c);
  const std::string kStripWhy =
      "the reels need at least " + std::to_string(slots::kMinIconsPerReel) +
      " positions (the face reads the top three and the win animation looks two below the bottom row) and at "
      "most 100";
  // In this and the following fields a refused value leaves the default in `c`; the error recorded
  // with it keeps that default from passing as the file's own setting.
  if (auto v = r.Int(doc, "", "iconsPerReel", slots::kMinIconsPerReel, 100, kStripWhy)) c.iconsPerReel = *v;
  if (auto v = r.Int(doc, "", "iconsPerReelDifference", 3, 20)) c.iconsPerReelDifference = *v;
  if (auto v = r.Float(doc, "", "iconSize", 0, 5, false, "must be above 0 and at most 5")) c.iconSize = *v;
  if (auto v = r.Int(doc, "", "reboundAmount", 0, 5)) c.reboundAmount = *v;
  if (auto v = r.Int(doc, "", "reboundSpeed", 0, 50)) c.reboundSpeed = *v;
  if (auto v = r.Int(doc, "", "maxBet", 2, 3, "must be 2 or 3: the bet table has three levels (1, 2, 3 coins)")) {
    c.maxBet = *v;
  }
  if (const json* v = r.Member(doc, "", "payoutOrder")) {
    if (auto o = r.Name(*v, "payoutOrder", kOrderNames)) c.payoutOrder = static_cast<PayoutOrder>(*o);
  }
  ReadLines(r, doc, c);
  ReadPickBonus(r, doc, c);
  ReadFreeSpins(r, doc, c);

  result.errors = std::move(r.errors);
  result.warnings = std::move(r.warnings);
  // The only place where the config is set, so a caller that finds one knows that all the checks
  // above passed.
  if (result.errors.empty()) result.config = std::move(c);
  return result;
}

// Shortens a path for messages: from the working directory /game, "/game/data/machine.json"
// becomes "data/machine.json". The calls take an error code, so a failing lookup falls back to the
// path as given instead of throwing.
std::string DisplayPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(path, ec);
  if (ec) return path.string();
  const std::filesystem::path rel = abs.lexically_relative(std::filesystem::current_path(ec));
  // A result starting with ".." lies outside the working directory, and an empty one means no
  // relative form exists, as between two drives. Both show the path as the caller gave it.
  if (!ec && !rel.empty() && *rel.begin() != "..") return rel.string();
  return path.string();
}

MachineConfigResult LoadMachineConfig(const std::filesystem::path& path) {
  const std::string name = DisplayPath(path);
  std::error_code ec;
  // Tested before opening, because on some platforms a folder opens like a file and only the
  // reading fails, which would end in a confusing message about malformed JSON.
  if (std::filesystem::is_directory(path, ec)) {
    MachineConfigResult result;
    result.errors.push_back(name + ": cannot be read: it is a folder");
    return result;
  }
  // A device or an endless stream is not a machine file; a real one is a
  // few kilobytes.
  constexpr std::uintmax_t kMaxBytes = 4u << 20;
  // A path that does not exist passes this test on purpose: opening it fails below, and that error
  // carries the system's reason.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    MachineConfigResult result;
    result.errors.push_back(name + ": cannot be read: it is not a regular file");
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MachineConfigResult result;
    result.errors.push_back(name + ": cannot be read: " + std::strerror(errno));
    return result;
  }
  // Read in pieces up to the bound, so a few kilobytes cost a few
  // kilobytes and not the bound's four megabytes.
  std::string text;
  char chunk[16384];
  // A short last read sets the stream's fail state but still delivers bytes, so the loop tests
  // gcount and not the stream. A file of 20000 bytes comes as 16384 and 3616, then the next read
  // gives 0. Once past the bound the loop stops, at most one chunk beyond it.
  while (text.size() <= kMaxBytes && in.read(chunk, sizeof chunk).gcount() > 0)
    text.append(chunk, static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    MachineConfigResult result;
    result.errors.push_back(name + ": cannot be read: it is larger than 4 MiB");
    return result;
  }
  return ParseMachineConfig(text, name);
}

std::filesystem::path DefaultMachineConfigPath() { return GameDataDir() / "machine.json"; }

// This and FrequencyName index their tables unchecked, so the argument must be a declared
// enumerator; SlotRowName takes a plain int and answers "?" outside 0 to 2.
const char* IconTypeName(IconType t) { return kTypeNames[static_cast<int>(t)]; }
const char* FrequencyName(Frequency f) { return kFrequencyNames[static_cast<int>(f)]; }
const char* SlotRowName(int row) { return row >= 0 && row < 3 ? kRowNames[row] : "?"; }

}  // namespace zen

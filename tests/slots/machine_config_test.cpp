// The machine file: the shipped one loads, and every kind of bad input is
// refused with the file, the field and the reason.
#include "game/slots/machine_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/test_support.h"

namespace zen {
namespace {

using nlohmann::json;

// Builds a document that passes every check, so that a test can break one field and know the error
// comes from that change. Each call returns a new copy. Tests count on its layout, such as the
// Bonus symbol at index 6 and two lines with different paths, so changing it here changes the
// expected messages below.
json ValidMachine() {
  json symbols = json::array();
  // Position decides the role: 1 to 3 are the bars, 4 the seven, 5 the wild. Bonus must stay out
  // of 1 to 5, and a last entry is never drawn, so it sits at 6 with one more after it.
  const char* names[] = {"Cherry", "Bar", "Double Bar", "Triple Bar", "Seven", "Wild", "Chest", "Scatter"};
  const char* types[] = {"Normal", "Normal", "Normal", "Normal", "Normal", "Wild", "Bonus", "Scatter"};
  for (int i = 0; i < 8; ++i) symbols.push_back({{"name", names[i]}, {"type", types[i]}, {"frequency", "Common"}});
  // nlohmann/json turns a braced list into an object when each element is a pair starting with a
  // string, and into an array otherwise. So the outer braces make an object, while rows, box and
  // the prizes become arrays.
  return {{"symbols", symbols},
          {"iconsPerReel", 10},
          {"iconsPerReelDifference", 3},
          {"iconSize", 1.0},
          {"reboundAmount", 1},
          {"reboundSpeed", 10},
          {"maxBet", 3},
          {"payoutOrder", "fromLeft"},
          {"lines",
           {{{"rows", {"Middle", "Middle", "Middle"}}, {"color", "#ff0000"}, {"box", {-2.6, -1.1, 0}}},
            {{"rows", {"Top", "Middle", "Bottom"}}, {"color", "#00ff0080"}, {"box", {2.6, -2.2, 0}}}}},
          {"pickBonus", {{"winningAmounts", {10, 20, 50}}}}};
}

// The document goes through its text form, so the tests run the same parser as a real file. The
// name given here is only the prefix of the messages; no such file is opened.
MachineConfigResult Parse(const json& doc) { return ParseMachineConfig(doc.dump(), "data/machine.json"); }

TEST(MachineConfig, TheShippedMachineLoadsWithTheRolesInPlace) {
  const MachineConfigResult r = LoadMachineConfig(DefaultMachineConfigPath());
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
  const MachineConfig& c = *r.config;
  const int bonus = c.BonusIconID();
  EXPECT_EQ(c.symbols[bonus].type, IconType::Bonus);
  // Indices 1 to 5 have fixed roles in the pay rules, so Bonus may be 0 or 6 and up. It must not
  // be last either, as the next check says, because the last entry never lands.
  EXPECT_TRUE(bonus == 0 || bonus > 5);
  EXPECT_NE(bonus, static_cast<int>(c.symbols.size()) - 1);
  EXPECT_EQ(c.symbols[5].type, IconType::Wild);
  EXPECT_EQ(c.symbols.back().type, IconType::Scatter);
  EXPECT_EQ(c.lines.size(), 9u);
  for (const MachineSymbol& s : c.symbols) EXPECT_FALSE(s.about.empty()) << s.name;
  for (size_t i = 0; i < c.lines.size(); ++i) {
    // Each pair of lines is compared once. Two lines with the same path would always pay together,
    // which the loader only warns about.
    for (size_t k = 0; k < i; ++k) EXPECT_NE(c.lines[i].rows, c.lines[k].rows);
  }
}

TEST(MachineConfig, ReadsEveryField) {
  const MachineConfigResult r = Parse(ValidMachine());
  ASSERT_TRUE(r.ok()) << r.errors[0];
  const MachineConfig& c = *r.config;
  EXPECT_EQ(c.symbols.size(), 8u);
  EXPECT_EQ(c.symbols[6].type, IconType::Bonus);
  EXPECT_EQ(c.BonusIconID(), 6);
  EXPECT_EQ(c.symbols[3].frequency, Frequency::Common);
  // Row names become numbers from the top: Top 0, Middle 1, Bottom 2, one per reel from the left
  // of the list.
  EXPECT_EQ(c.lines[1].rows, (slots::LineRows{0, 1, 2}));
  EXPECT_FLOAT_EQ(c.lines[1].color[1], 1.0f);
  // The last two hex digits are the alpha: 80 is 128, about 0.5 of 255. The first line's colour
  // has only six digits and is opaque, as checked next.
  EXPECT_FLOAT_EQ(c.lines[1].color[3], 128 / 255.0f);
  EXPECT_FLOAT_EQ(c.lines[0].color[3], 1.0f);
  EXPECT_FLOAT_EQ(c.lines[1].box[0], 2.6f);
  EXPECT_EQ(c.winningAmounts, (std::vector<float>{10, 20, 50}));
  EXPECT_EQ(c.payoutOrder, PayoutOrder::fromLeft);
}

// One way to spoil the valid document. change edits it in place, and error is compared in full, so
// any rewording of a message in the loader needs the same edit here.
struct BadCase {
  std::string name;
  std::function<void(json&)> change;
  std::string error;   // the whole first error
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct. It has to stay in the namespace of BadCase to be
// found.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadMachine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMachine, IsRefusedWithFileFieldAndReason) {
  json doc = ValidMachine();
  GetParam().change(doc);
  const MachineConfigResult r = Parse(doc);
  EXPECT_FALSE(r.ok());
  // Fatal, because the next line reads errors[0]. Only the first error is compared, so a change
  // that upsets several checks is judged by the one reported first.
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0], GetParam().error);
}

// Must equal the file name that Parse() passes, followed by a colon and a space.
const std::string F = "data/machine.json: ";

// Some cases need care. BonusOnABar first makes index 6 Normal, so that the position is the only
// fault and not a second Bonus. TooFewSymbols removes three of eight, leaving 5, one below the
// minimum. TwoBonus is reported at index 6, the later of the two. StripHuge checks that 1e300, far
// beyond an int, is refused by range, and 1e39 in PrizeBeyondAFloat fits a double but not a float.
// The names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMachine,
    ::testing::Values(
        BadCase{"BadFrequencyName", [](json& d) { d["symbols"][3]["frequency"] = "Often"; },
                F + "symbols[3].frequency: \"Often\" is not one of MostCommon, Common, LessCommon, Rare"},
        BadCase{"FrequencyAsNumber", [](json& d) { d["symbols"][2]["frequency"] = 2; },
                F + "symbols[2].frequency: expected a text, got the number 2"},
        BadCase{"BadTypeName", [](json& d) { d["symbols"][0]["type"] = "Joker"; },
                F + "symbols[0].type: \"Joker\" is not one of Normal, Bonus, Scatter, Wild"},
        BadCase{"MissingName", [](json& d) { d["symbols"][1].erase("name"); }, F + "symbols[1].name: missing"},
        BadCase{"SymbolNotAnObject", [](json& d) { d["symbols"][4] = 4; },
                F + "symbols[4]: expected an object, got the number 4"},
        BadCase{"SymbolsNotAList", [](json& d) { d["symbols"] = "all"; },
                F + "symbols: expected a list, got the text \"all\""},
        BadCase{"TooFewSymbols", [](json& d) { d["symbols"].erase(d["symbols"].begin(), d["symbols"].begin() + 3); },
                F + "symbols: 5 given; the machine needs at least 6 (indices 1 to 5 are the bars, the seven and "
                    "the wild, and one more is the Bonus symbol)"},
        BadCase{"NoBonus", [](json& d) { d["symbols"][6]["type"] = "Normal"; },
                F + "symbols: no symbol has type Bonus; the machine needs one"},
        BadCase{"BonusOnABar", [](json& d) { d["symbols"][6]["type"] = "Normal"; d["symbols"][3]["type"] = "Bonus"; },
                F + "symbols[3].type: Bonus on index 3, which the pay rules use as a bar, the seven or the wild; "
                    "the Bonus symbol must be index 0 or above 5"},
        BadCase{"TwoBonus", [](json& d) { d["symbols"][0]["type"] = "Bonus"; },
                F + "symbols[6].type: a second Bonus symbol (symbols[0] is the first); the machine uses only one"},
        BadCase{"StripTooShort", [](json& d) { d["iconsPerReel"] = 4; },
                F + "iconsPerReel: 4 is out of range: the reels need at least 5 positions (the face reads the top "
                    "three and the win animation looks two below the bottom row) and at most 100"},
        BadCase{"StripTooLong", [](json& d) { d["iconsPerReel"] = 101; },
                F + "iconsPerReel: 101 is out of range: the reels need at least 5 positions (the face reads the top "
                    "three and the win animation looks two below the bottom row) and at most 100"},
        BadCase{"StripNotWhole", [](json& d) { d["iconsPerReel"] = 10.5; },
                F + "iconsPerReel: expected a whole number, got 10.5"},
        BadCase{"StripAsText", [](json& d) { d["iconsPerReel"] = "ten"; },
                F + "iconsPerReel: expected a whole number, got the text \"ten\""},
        BadCase{"StripHuge", [](json& d) { d["iconsPerReel"] = 1e300; },
                F + "iconsPerReel: 1e+300 is out of range: the reels need at least 5 positions (the face reads the "
                    "top three and the win animation looks two below the bottom row) and at most 100"},
        BadCase{"DifferenceTooSmall", [](json& d) { d["iconsPerReelDifference"] = 2; },
                F + "iconsPerReelDifference: 2 is out of range: must be from 3 to 20"},
        BadCase{"BoxBeyondAFloat", [](json& d) { d["lines"][0]["box"][1] = 1e300; },
                F + "lines[0].box[1]: 1e+300 is too large (at most 3.4e38)"},
        BadCase{"PrizeBeyondAFloat", [](json& d) { d["pickBonus"]["winningAmounts"][2] = 1e39; },
                F + "pickBonus.winningAmounts[2]: 1e+39 is too large (at most 3.4e38)"},
        BadCase{"IconSizeZero", [](json& d) { d["iconSize"] = 0; },
                F + "iconSize: 0 is out of range: must be above 0 and at most 5"},
        BadCase{"IconSizeNull", [](json& d) { d["iconSize"] = nullptr; },
                F + "iconSize: expected a number, got null"},
        BadCase{"ReboundAmount", [](json& d) { d["reboundAmount"] = 6; },
                F + "reboundAmount: 6 is out of range: must be from 0 to 5"},
        BadCase{"ReboundSpeed", [](json& d) { d["reboundSpeed"] = -1; },
                F + "reboundSpeed: -1 is out of range: must be from 0 to 50"},
        BadCase{"MaxBetFour", [](json& d) { d["maxBet"] = 4; },
                F + "maxBet: 4 is out of range: must be 2 or 3: the bet table has three levels (1, 2, 3 coins)"},
        BadCase{"MissingMaxBet", [](json& d) { d.erase("maxBet"); }, F + "maxBet: missing"},
        BadCase{"PayoutOrder", [](json& d) { d["payoutOrder"] = "left"; },
                F + "payoutOrder: \"left\" is not one of fromLeft, fromRight"},
        BadCase{"BadRow", [](json& d) { d["lines"][1]["rows"][2] = "Center"; },
                F + "lines[1].rows[2]: \"Center\" is not one of Top, Middle, Bottom"},
        BadCase{"TwoRows", [](json& d) { d["lines"][0]["rows"].erase(0); },
                F + "lines[0].rows: expected 3 rows, one per reel, got 2"},
        BadCase{"ShortColour", [](json& d) { d["lines"][0]["color"] = "#ffcc0"; },
                F + "lines[0].color: \"#ffcc0\" is not a colour of the form #rrggbb or #rrggbbaa"},
        BadCase{"ColourWithoutHash", [](json& d) { d["lines"][0]["color"] = "ffcc00"; },
                F + "lines[0].color: \"ffcc00\" is not a colour of the form #rrggbb or #rrggbbaa"},
        BadCase{"ColourNotHex", [](json& d) { d["lines"][1]["color"] = "#gg0000"; },
                F + "lines[1].color: \"#gg0000\" is not a colour of the form #rrggbb or #rrggbbaa"},
        BadCase{"BoxText", [](json& d) { d["lines"][0]["box"][1] = "up"; },
                F + "lines[0].box[1]: expected a number, got the text \"up\""},
        BadCase{"NoLines", [](json& d) { d["lines"] = json::array(); },
                F + "lines: empty; the machine needs at least one payline"},
        BadCase{"NoPickBonus", [](json& d) { d.erase("pickBonus"); }, F + "pickBonus: missing"},
        BadCase{"NoPrizes", [](json& d) { d["pickBonus"]["winningAmounts"] = json::array(); },
                F + "pickBonus.winningAmounts: empty; every chest needs a prize"},
        BadCase{"NegativePrize", [](json& d) { d["pickBonus"]["winningAmounts"][1] = -5; },
                F + "pickBonus.winningAmounts[1]: -5 is out of range: a prize cannot be negative"},
        BadCase{"TopLevelList", [](json& d) { d = json::array({1, 2}); },
                F + "expected an object at the top level, got a list"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(MachineConfig, EveryProblemIsReportedAtOnce) {
  json doc = ValidMachine();
  // Three unrelated faults: a value out of range, a malformed text and a missing field. Loading
  // must go on past the first so that a machine file can be corrected in one go.
  doc["maxBet"] = 7;
  doc["lines"][0]["color"] = "red";
  doc.erase("reboundSpeed");
  const MachineConfigResult r = Parse(doc);
  ASSERT_EQ(r.errors.size(), 3u);
  // The errors come in the loader's own reading order. It is neither the order of the edits above
  // nor that of the dumped text, where the keys are sorted and lines comes first. The errors[0]
  // checks of the bad cases lean on this order too.
  EXPECT_EQ(r.errors[0], F + "reboundSpeed: missing");
  EXPECT_NE(r.errors[1].find("maxBet: 7"), std::string::npos);
  EXPECT_NE(r.errors[2].find("lines[0].color"), std::string::npos);
}

TEST(MachineConfig, MalformedJsonSaysWhere) {
  const std::string text = "{\n  \"symbols\": [],\n  \"maxBet\" 3\n}\n";
  const MachineConfigResult r = ParseMachineConfig(text, "m.json");
  ASSERT_EQ(r.errors.size(), 1u);
  // rfind from position 0 asks whether the message starts with this text. What follows is the JSON
  // library's own wording and is left unchecked.
  EXPECT_EQ(r.errors[0].rfind("m.json: line 3, column 12: malformed JSON: ", 0), 0u) << r.errors[0];

  const MachineConfigResult empty = ParseMachineConfig("", "m.json");
  ASSERT_EQ(empty.errors.size(), 1u);
  EXPECT_EQ(empty.errors[0].rfind("m.json: line 1, column 1: malformed JSON: ", 0), 0u) << empty.errors[0];

  // The text stops inside a string, as a half-written file would. Just the kind of error is
  // checked, not its position.
  const MachineConfigResult cut = ParseMachineConfig("{\"symbols\": [{\"name\": \"Ch", "m.json");
  ASSERT_EQ(cut.errors.size(), 1u);
  EXPECT_NE(cut.errors[0].find("malformed JSON"), std::string::npos);

  // Numbers beyond a double are refused, not thrown.
  for (const char* huge : {"[1e400]", "{\"iconSize\": 1e400}", "-1e99999"}) {
    // A double ends near 1.8e308. The JSON library reports such a number as out of range and not
    // as a syntax error, so this message carries no line and column.
    const MachineConfigResult r = ParseMachineConfig(huge, "m.json");
    ASSERT_EQ(r.errors.size(), 1u) << huge;
    EXPECT_EQ(r.errors[0], "m.json: malformed JSON: a number is out of range") << huge;
  }
}

TEST(MachineConfig, SuspiciousButLegalTablesWarn) {
  json doc = ValidMachine();
  // Removing Scatter leaves seven symbols, still above the minimum of six, so the table stays
  // legal and only the place of the Bonus symbol is suspicious.
  doc["symbols"].erase(7);                   // the Bonus symbol is now the last entry
  doc["lines"][1]["rows"] = {"Middle", "Middle", "Middle"};
  doc["symbols"][2]["type"] = "Wild";
  const MachineConfigResult r = Parse(doc);
  // Warnings do not stop loading: the config is there to use, and the list of errors is what
  // decides ok(). They come in a fixed order, symbols before lines.
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.warnings.size(), 3u);
  EXPECT_EQ(r.warnings[0], F + "symbols[6]: the last entry is never drawn on the reels, so \"Chest\" never lands");
  EXPECT_EQ(r.warnings[1], F + "symbols[2].type: Wild, but only index 5 substitutes for other symbols");
  // The later line is the one named, with the earlier as the reference. The first line's path was
  // Middle three times all along, and the edit above gave the second the same.
  EXPECT_EQ(r.warnings[2], F + "lines[1].rows: the same path as lines[0], so the two always pay together");
}

TEST(MachineConfig, AMissingFileOrAFolderIsAnError) {
  test::TempDir dir;
  const MachineConfigResult missing = LoadMachineConfig(dir.path() / "none.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("none.json: cannot be read: No such file or directory"), std::string::npos);
  // On Linux a folder can be opened like a file and fails only on reading, so it gets a reason of
  // its own.
  const MachineConfigResult folder = LoadMachineConfig(dir.path());
  ASSERT_EQ(folder.errors.size(), 1u);
  EXPECT_NE(folder.errors[0].find("cannot be read: it is a folder"), std::string::npos);

  // A device or an endless stream is not read until memory runs out.
  const MachineConfigResult device = LoadMachineConfig("/dev/zero");
  ASSERT_EQ(device.errors.size(), 1u);
  EXPECT_NE(device.errors[0].find("it is not a regular file"), std::string::npos) << device.errors[0];
  // 5 << 20 is 5,242,880 bytes, over the limit of 4,194,304. The content is only spaces, which
  // would be malformed JSON, so the message about size also shows that the limit is applied before
  // parsing.
  std::ofstream(dir.path() / "big.json") << std::string(5u << 20, ' ');
  const MachineConfigResult big = LoadMachineConfig(dir.path() / "big.json");
  ASSERT_EQ(big.errors.size(), 1u);
  EXPECT_NE(big.errors[0].find("larger than 4 MiB"), std::string::npos);

  // The same folder with a good file loads, so the refusals above come from the paths themselves
  // and not from the place.
  std::ofstream(dir.path() / "m.json") << ValidMachine().dump();
  EXPECT_TRUE(LoadMachineConfig(dir.path() / "m.json").ok());
}

}  // namespace
}  // namespace zen

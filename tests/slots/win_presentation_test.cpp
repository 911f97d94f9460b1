// The win presentation on the real machine: paying lines one at a time in
// line order with their pays in the win box, then all together; nothing
// for a spin that pays nothing.
#include <gtest/gtest.h>

#include "game/slots/pay_rules.h"
#include "game/slots/win_presentation.h"
#include "tests/slots/slot_machine_support.h"

namespace zen::test {
namespace {

using F = ButtonInfo::FunctionType;

WinPresentation* PresentationOf() { return GameObject::Find("SlotCamera")->GetComponent<WinPresentation>(); }

std::vector<int> ShownLines(TestSlots& m) {
  std::vector<int> shown;
  for (size_t i = 0; i < m.linesInfo.lineInfo.size(); ++i) {
    if (m.linesInfo.lineInfo[i].lineParent->ActiveSelf()) shown.push_back(static_cast<int>(i));
  }
  return shown;
}

const std::string& WinText(TestSlots& m) { return m.displayInfo[3].textObject->text; }

TEST(WinPresentation, PayingLinesOneAfterAnotherThenAllTogetherUntilTheNextSpin) {
  SlotRun run;
  TestSlots* m = run.Load();
  WinPresentation* p = PresentationOf();
  ASSERT_TRUE(p);
  // Bars everywhere: lines 1, 2 and 3 in play each pay three bars.
  m->lineCount = 3;
  m->forcedFace = FaceWith({1, 1, 1}, {1, 1, 1}, 1);
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  run.Frames(1);
  ASSERT_EQ(p->PayingLines(), (std::vector<int>{0, 1, 2}));
  const std::string pays = FormatGeneral(static_cast<float>(slots::kBarsPay));
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(p->CurrentLine(), line);
    EXPECT_EQ(ShownLines(*m), std::vector<int>{line});
    EXPECT_EQ(WinText(*m), "LINE " + std::to_string(line + 1) + " PAYS " + pays);
    run.Seconds(WinPresentation::kLineSeconds);
  }
  EXPECT_TRUE(p->AllTogether());
  EXPECT_EQ(ShownLines(*m), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(WinText(*m), FormatGeneral(3.0f * slots::kBarsPay));
  run.Seconds(5);
  EXPECT_EQ(ShownLines(*m), (std::vector<int>{0, 1, 2}));

  // The next spin clears it all.
  m->forcedFace = FaceWith({0, 9, 7});
  run.TapButton(F::Spin);
  EXPECT_TRUE(ShownLines(*m).empty());
  run.RunUntilIdle();
  run.Frames(2);
  EXPECT_FALSE(p->Presenting());
  EXPECT_TRUE(ShownLines(*m).empty());
}

TEST(WinPresentation, NothingForASpinThatPaysNothingNorForABigWin) {
  struct Case {
    const char* name;
    std::array<int, 3> symbols;
  };
  // Three cherries or bells pay only with a wild; three sevens are a big win,
  // which blinks its own lines.
  for (const Case& c : {Case{"cherries", {0, 0, 0}}, Case{"bells", {7, 7, 7}}, Case{"sevens", {4, 4, 4}}}) {
    SlotRun run;
    TestSlots* m = run.Load();
    m->forcedFace = FaceWith(c.symbols, {1, 1, 1}, 9);
    run.TapButton(F::Spin);
    run.RunUntilIdle();
    run.Frames(3);
    EXPECT_FALSE(PresentationOf()->Presenting()) << c.name;
    EXPECT_EQ(WinText(*m).find("LINE"), std::string::npos) << c.name;
  }
}

TEST(WinPresentation, AChangeOfLinesEndsIt) {
  SlotRun run;
  TestSlots* m = run.Load();
  m->lineCount = 2;
  m->forcedFace = FaceWith({1, 1, 1}, {1, 1, 1}, 1);
  run.TapButton(F::Spin);
  run.RunUntilIdle();
  run.Frames(1);
  ASSERT_TRUE(PresentationOf()->Presenting());
  run.Key(KeyCode::Up);
  EXPECT_FALSE(PresentationOf()->Presenting());
  EXPECT_EQ(m->LineCount(), 3);
  EXPECT_EQ(ShownLines(*m), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(WinText(*m), FormatGeneral(2.0f * slots::kBarsPay));
}

}  // namespace
}  // namespace zen::test

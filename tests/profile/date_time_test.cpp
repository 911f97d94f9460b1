// The stored date-time form: ticks and kind bits, local times as UTC ticks
// with the top bit set, read back in the zone current at reading.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/profile/date_time.h"
#include "tests/profile/profile_support.h"

namespace zen::test {
namespace {

// Checks that a date-time written as a decimal integer reads back as the same value, or as the
// same instant when the zone has changed in between, and that malformed text and out-of-range
// integers are refused. Expected values are built with CivilTicks, so a calendar mistake in the
// tested code cannot hide in the expectation. Each conversion takes a FakeClock, whose offset or
// zone rule decides how local time maps to UTC.
constexpr int64_t kHour = 3600 * kTicksPerSecond;

// Ticks of a civil date-time, counted independently of the code under test:
// whole days from 0001-01-01 (day 0) through the Gregorian rules.
int64_t CivilTicks(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  // Sums the whole years before y, so 1970 adds years 1 to 1969 and gives 719162 days.
  int64_t days = 0;
  for (int yr = 1; yr < y; ++yr) days += (yr % 4 == 0 && (yr % 100 != 0 || yr % 400 == 0)) ? 366 : 365;
  static const int kMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  // The leap day is added only once the loop has passed February: 2024-03-01 adds 31 + 29 = 60
  // days, while a February date adds just January's 31.
  for (int mo = 1; mo < m; ++mo) days += kMonth[mo - 1] + (mo == 2 && leap ? 1 : 0);
  days += d - 1;
  return ((days * 24 + hh) * 60 + mm) * 60 * kTicksPerSecond + int64_t{ss} * kTicksPerSecond;
}

TEST(DateTime, EpochConstantMatchesTheCalendar) {
  EXPECT_EQ(kUnixEpochTicks, CivilTicks(1970, 1, 1));
  // The maximum is inclusive, so one tick more is exactly midnight of year 10000.
  EXPECT_EQ(kMaxDateTimeTicks + 1, CivilTicks(10000, 1, 1));
}

TEST(DateTime, LocalTimeIsStoredAsNegativeUtcTicksWithTheTopBit) {
  FakeClock clock(0, 3600);  // one hour east of UTC
  DateTime local{CivilTicks(2024, 3, 1, 12), DateTimeKind::Local};
  int64_t utc = CivilTicks(2024, 3, 1, 11);
  // Setting bit 63 of a positive value is subtracting 2^63.
  int64_t expected = utc - INT64_MAX - 1;
  std::string text = EncodeDateTime(local, clock);
  EXPECT_EQ(text, std::to_string(expected));
  EXPECT_EQ(text.front(), '-');
  auto back = DecodeDateTime(text, clock);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, local);
}

TEST(DateTime, SameZoneRoundTripIsExactToTheTick) {
  for (int32_t offset : {0, 2 * 3600, -5 * 3600, 5 * 3600 + 45 * 60, 14 * 3600, -12 * 3600}) {
    FakeClock clock(0, offset);
    // The added ticks are fractions of a second, which rounding to whole seconds would lose. The
    // last date stays inside the calendar at both extremes: at -12 h it is noon UTC the same day.
    for (int64_t ticks : {CivilTicks(2025, 6, 1, 14, 0, 0) + 1234567, CivilTicks(1999, 12, 31, 23, 59, 59) + 9999999,
                          CivilTicks(9999, 12, 31, 0)}) {
      DateTime t{ticks, DateTimeKind::Local};
      auto back = DecodeDateTime(EncodeDateTime(t, clock), clock);
      ASSERT_TRUE(back) << offset;
      EXPECT_EQ(*back, t) << "offset " << offset << " ticks " << ticks;
    }
  }
}

TEST(DateTime, AfterAZoneChangeTheSameInstantReadsInTheNewZone) {
  FakeClock clock(0, 1 * 3600);
  DateTime written{CivilTicks(2025, 1, 15, 9, 30), DateTimeKind::Local};
  std::string text = EncodeDateTime(written, clock);
  // The text holds 08:30 UTC, so seven hours west it reads 01:30, eight hours before the 09:30
  // written.
  clock.SetOffset(-7 * 3600);
  auto read = DecodeDateTime(text, clock);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->kind, DateTimeKind::Local);
  EXPECT_EQ(read->ticks, written.ticks - 8 * kHour);
}

TEST(DateTime, OffsetIsTakenAtTheStoredInstantNotAtNow) {
  // Summer time from April to October: two hours east, otherwise one.
  FakeClock clock(UtcMicros(2025, 1, 10), 0);
  // The clock stands in January, where this rule gives 3600; using the offset of now would store
  // July noon as 11:00 UTC instead of 10:00.
  auto rule = [](int64_t utcMicros) {
    return (utcMicros >= UtcMicros(2025, 4, 1) && utcMicros < UtcMicros(2025, 10, 1)) ? 7200 : 3600;
  };
  clock.SetZoneRule(rule);
  DateTime july{CivilTicks(2025, 7, 1, 12), DateTimeKind::Local};
  std::string text = EncodeDateTime(july, clock);
  // INT64_MAX and 1 are subtracted separately because 2^63 itself does not fit in int64_t.
  EXPECT_EQ(text, std::to_string(CivilTicks(2025, 7, 1, 10) - INT64_MAX - 1));
  auto back = DecodeDateTime(text, clock);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, july);
}

TEST(DateTime, LocalTimeBeforeUtcYearOneWrapsAndComesBack) {
  FakeClock clock(0, 2 * 3600);
  DateTime early{kHour, DateTimeKind::Local};  // 01:00 local is 23:00 UTC the day before year 1
  int64_t data = ToBinary(early, clock);
  EXPECT_LT(data, 0);
  auto back = FromBinary(data, clock);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, early);
}

TEST(DateTime, UtcAndUnmarkedAreUsedAsStored) {
  FakeClock clock(0, 5 * 3600);
  int64_t ticks = CivilTicks(2030, 2, 2, 2, 2, 2);
  EXPECT_EQ(EncodeDateTime({ticks, DateTimeKind::Unmarked}, clock), std::to_string(ticks));
  // Adding 2^62 equals setting bit 62, since calendar ticks stay below it.
  EXPECT_EQ(EncodeDateTime({ticks, DateTimeKind::Utc}, clock), std::to_string(ticks + (int64_t{1} << 62)));
  auto utc = DecodeDateTime(std::to_string(ticks + (int64_t{1} << 62)), clock);
  ASSERT_TRUE(utc);
  EXPECT_EQ(*utc, (DateTime{ticks, DateTimeKind::Utc}));
}

TEST(DateTime, NowComesFromTheInjectedClock) {
  FakeClock clock(UtcMicros(2025, 6, 1, 12), -3 * 3600);
  EXPECT_EQ(DateTime::Now(clock), (DateTime{CivilTicks(2025, 6, 1, 9), DateTimeKind::Local}));
  EXPECT_EQ(DateTime::UtcNow(clock), (DateTime{CivilTicks(2025, 6, 1, 12), DateTimeKind::Utc}));
  clock.Advance(90);
  EXPECT_DOUBLE_EQ(DateTime::Now(clock).SecondsSince({CivilTicks(2025, 6, 1, 9), DateTimeKind::Local}), 90.0);
}

TEST(DateTime, TextThatIsNotAPlainDecimal64BitIntegerIsRefused) {
  FakeClock clock;
  // A single leading minus must stay legal because local times are stored negative. The last two
  // entries have twenty digits, beyond what 64 bits hold.
  for (const char* bad : {"", "abc", "12x", " 12", "12 ", "+5", "1.5", "1,000", "--1", "0x10",
                          "99999999999999999999", "-99999999999999999999"}) {
    EXPECT_FALSE(DecodeDateTime(bad, clock)) << '"' << bad << '"';
  }
}

TEST(DateTime, IntegersOutsideTheCalendarAreRefused) {
  FakeClock clock;
  // Unmarked ticks past year 9999, UTC likewise, and a local time whose
  // reading would fall before year 1.
  EXPECT_FALSE(FromBinary(kMaxDateTimeTicks + 1, clock));
  // The range applies to the ticks without their kind bit.
  EXPECT_FALSE(FromBinary((int64_t{1} << 62) | (kMaxDateTimeTicks + 1), clock));
  EXPECT_FALSE(DecodeDateTime("-1", clock));
  EXPECT_TRUE(FromBinary(kMaxDateTimeTicks, clock));
  EXPECT_TRUE(FromBinary(0, clock));
}

}  // namespace
}  // namespace zen::test

/*
 * Keeps a list of timed notifications in memory and mirrors it to a text file, so reminders
 * survive a restart. The static calls at the end reach a per-engine module, which reads the file
 * when it is created. Each poll shows what has fallen due through the installed presenter or a
 * logging fallback, then removes one-time entries and moves repeating ones forward. Changes to the
 * list are written out at once, and the formatter and parser at the bottom must agree on the
 * tab-separated layout.
 */
#include "engine/run/notifications.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace zen {

namespace {

constexpr const char* kFileName = "notifications.txt";
constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxTextLength = 1000;
constexpr size_t kMaxProblemsLogged = 5;
// A year is the longest wait or period anyone schedules; times past the
// year 5000 are damage, not plans. Both keep the catch-up sums in range.
constexpr int64_t kMaxPeriodMs = 366LL * 24 * 3600 * 1000;
constexpr int64_t kMaxDueMicros = 95'617'584'000LL * 1'000'000;

// Without a presenter a due notification is only written to the log.
class LoggingPresenter final : public NotificationPresenter {
 public:
  void Show(const LocalNotification& n) override {
    Log::Info(Str("Notification ", n.id, " is due; this run has no notification service: ", n.title, ": ", n.text));
  }
};

// Tabs and line breaks separate fields and entries in the file, so control characters become
// spaces here. The result also meets the PlainText() test that the parser applies on the next
// start.
std::string OneLine(std::string_view s, size_t limit) {
  std::string out;
  for (char c : s.substr(0, limit)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  return out;
}

class NotificationModule final : public EngineModule {
 public:
  explicit NotificationModule(Engine& engine) : engine_(engine) {
    // Without a data directory file_ stays empty, which makes ReadFile() and WriteFile() return
    // early: the schedule then lives only in memory.
    if (!engine.options().dataDir.empty()) file_ = engine.options().dataDir / kFileName;
    ReadFile();
  }

  void PreInput() override { Poll(); }
  // Polling goes on during a pause, so reminders still appear on time.
  void WhilePaused() override { Poll(); }
  void Poll() {
    Current().Poll();
    ShowDue();
  }

  NotificationPresenter& Current() { return presenter_ ? *presenter_ : fallback_; }
  void SetPresenter(std::unique_ptr<NotificationPresenter> p) { presenter_ = std::move(p); }
  NotificationPresenter* Presenter() { return presenter_.get(); }

  // What fell due is shown first: a schedule that replaces a due
  // notification must not swallow it.
  void Schedule(const LocalNotification& n, int64_t firstAfterMs, int64_t periodMs) {
    ShowDue();
    Remove(n.id);
    ScheduledNotification s;
    s.notification = n;
    s.notification.title = OneLine(n.title, kMaxTextLength);
    s.notification.text = OneLine(n.text, kMaxTextLength);
    s.notification.largeIcon = OneLine(n.largeIcon, kMaxTextLength);
    // The delay is clamped before it is turned into microseconds, so a huge value cannot overflow
    // the product. A delay of 5000 ms adds 5,000,000; a negative one counts as zero and is due at
    // the next check.
    s.dueUtcMicros = std::min(kMaxDueMicros, Now() + std::clamp<int64_t>(firstAfterMs, 0, kMaxPeriodMs) * 1000);
    // Zero means the notification is shown once; negative periods are treated the same way.
    s.periodMs = std::clamp<int64_t>(periodMs, 0, kMaxPeriodMs);
    schedule_.push_back(std::move(s));
    WriteFile();
  }

  void Cancel(int id) {
    // An entry already due at this moment is still shown before it is cancelled.
    ShowDue();
    if (Remove(id)) WriteFile();
  }

  std::optional<ScheduledNotification> Find(int id) const {
    for (const auto& s : schedule_)
      if (s.notification.id == id) return s;
    return std::nullopt;
  }

 private:
  int64_t Now() const { return engine_.clock().UtcNowMicros(); }

  bool Remove(int id) {
    auto it = std::remove_if(schedule_.begin(), schedule_.end(),
                             [&](const ScheduledNotification& s) { return s.notification.id == id; });
    bool removed = it != schedule_.end();
    schedule_.erase(it, schedule_.end());
    return removed;
  }

  // Shown once however many periods passed (a machine that was off for a
  // week shows one reminder, not seven); the next time is the first one
  // after now.
  void ShowDue() {
    // Read once, so the whole pass judges entries against the same instant.
    const int64_t now = Now();
    bool changed = false;
    for (size_t i = 0; i < schedule_.size();) {
      ScheduledNotification& s = schedule_[i];
      if (s.dueUtcMicros > now) {
        ++i;
        continue;
      }
      Current().Show(s.notification);
      changed = true;
      if (s.periodMs <= 0) {
        // Erasing moves the next entry into position i, so the index must not advance.
        schedule_.erase(schedule_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      const int64_t period = s.periodMs * 1000;
      // Whole periods are added, which keeps the original rhythm. With due 100, period 30 and now
      // 170, 70 / 30 is 2, so 3 * 30 is added and the next time is 190. The extra 1 puts the
      // result after now even when the two are equal.
      s.dueUtcMicros += ((now - s.dueUtcMicros) / period + 1) * period;
      ++i;
    }
    if (changed) WriteFile();
  }

  void ReadFile() {
    if (file_.empty()) return;
    std::error_code ec;
    // A missing file is normal on a first run and leaves the schedule empty without an error.
    if (!std::filesystem::exists(file_, ec)) return;
    const auto size = std::filesystem::file_size(file_, ec);
    // The size is checked before the contents are loaded, so a damaged or foreign file cannot fill
    // memory. The error code comes first because the size means nothing after a failure.
    if (ec || size > kMaxFileBytes) {
      Log::Error(Str(file_.string(), ": ", ec ? "unreadable" : "too large to be a schedule",
                     "; no notification is scheduled until the game sets one again"));
      return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The input stream is tested, not text: copying an empty file sets the fail bit on text alone,
    // and an empty file is a valid empty schedule.
    if (!in) {
      Log::Error(Str(file_.string(), ": unreadable; no notification is scheduled until the game sets one again"));
      return;
    }
    std::vector<std::string> problems;
    schedule_ = ParseNotificationSchedule(text.str(), problems);
    for (size_t i = 0; i < problems.size() && i < kMaxProblemsLogged; ++i)
      Log::Error(Str(file_.string(), ": ", problems[i], "; that notification is dropped"));
    if (problems.size() > kMaxProblemsLogged)
      Log::Error(Str(file_.string(), ": ", problems.size() - kMaxProblemsLogged, " more bad lines dropped"));
  }

  // Written whole to a new file that then replaces the old one, so a crash
  // leaves either schedule, never half of one.
  void WriteFile() {
    if (file_.empty()) return;
    // The new file sits beside the old one, so the rename stays within one directory.
    const auto temp = std::filesystem::path(file_).concat(".new");
    {
      // The inner scope closes the stream before the rename, since some platforms refuse to move
      // an open file.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << FormatNotificationSchedule(schedule_);
      // Pushes buffered bytes out now, so that a full disk shows in the test below and the old
      // file is kept.
      out.flush();
      if (!out) {
        ReportWriteFailure();
        return;
      }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) ReportWriteFailure();
  }

  void ReportWriteFailure() {
    // Only the first failure is logged, to avoid repeating it at each change. Later writes are
    // still tried, and the schedule in memory stays in force.
    if (writeFailed_) return;
    writeFailed_ = true;
    Log::Error(Str("Cannot write ", file_.string(), "; a reminder due while the game is closed will not be shown"));
  }

  Engine& engine_;
  std::filesystem::path file_;
  std::vector<ScheduledNotification> schedule_;
  std::unique_ptr<NotificationPresenter> presenter_;
  LoggingPresenter fallback_;
  bool writeFailed_ = false;
};

// Creates the module on first use, and its constructor reads the file. Any of the static calls can
// therefore be the first one, and Load() needs to do no more than call this.
NotificationModule& Module(Engine& engine) {
  if (auto* m = engine.GetModule<NotificationModule>()) return *m;
  return *engine.AddModule(std::make_unique<NotificationModule>(engine));
}
NotificationModule& Module() { return Module(Engine::Get()); }

// Accepts a field only if the number fills it completely and lies in [lo, hi]. "12x" fails because
// parsing stops before the x, and a value too large for the type fails through the error code. out
// may have been changed even when the result is false.
template <class Int>
bool ReadInt(std::string_view s, Int& out, Int lo, Int hi) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

bool PlainText(std::string_view s) {
  return s.size() <= kMaxTextLength &&
         std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Why a line is not a notification, or empty when it is one.
std::string ParseLine(std::string_view line, ScheduledNotification& s) {
  std::vector<std::string_view> f;
  // Empty fields are kept: "a", two tabs and "b" give three fields, the middle one empty. An entry
  // without an icon, title or text therefore still has its full count.
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (f.size() != 8) return Str("expected 8 fields separated by tabs, found ", f.size());
  LocalNotification& n = s.notification;
  if (!ReadInt(f[0], n.id, 1, std::numeric_limits<int>::max())) return "id: not a whole number above 0";
  if (!ReadInt<int64_t>(f[1], s.dueUtcMicros, 0, kMaxDueMicros)) return "due time: not a time this game sets";
  if (!ReadInt<int64_t>(f[2], s.periodMs, 0, kMaxPeriodMs)) return "period: not between 0 and a year";
  // The digits are checked first, so the conversion below cannot stop early and its result need
  // not be tested.
  if (f[3].size() != 8 || !std::all_of(f[3].begin(), f[3].end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return "colour: not eight hexadecimal digits";
  std::from_chars(f[3].data(), f[3].data() + 8, n.colour, 16);
  // A lone dash stands for no flags; an empty field is rejected. The order of the letters does not
  // matter.
  if (f[4] != "-" && (f[4].empty() || f[4].find_first_not_of("svl") != std::string_view::npos))
    return "flags: not made of s, v and l, or -";
  n.sound = f[4].find('s') != std::string_view::npos;
  n.vibrate = f[4].find('v') != std::string_view::npos;
  n.lights = f[4].find('l') != std::string_view::npos;
  if (!PlainText(f[5]) || !PlainText(f[6]) || !PlainText(f[7])) return "icon, title or text: control characters or too long";
  n.largeIcon = f[5];
  n.title = f[6];
  n.text = f[7];
  return {};
}

}  // namespace

// Writes one line per entry in the field order ParseLine() expects. The heading starts with #,
// which makes the parser skip it. Texts are written as they are, so they must already be free of
// tabs and line breaks, as Schedule() ensures through OneLine().
std::string FormatNotificationSchedule(const std::vector<ScheduledNotification>& schedule) {
  std::string out = "# id\tdue (us since 1970, UTC)\tperiod (ms)\tcolour\tflags\ticon\ttitle\ttext\n";
  for (const auto& s : schedule) {
    const LocalNotification& n = s.notification;
    // Eight digits and the terminating zero.
    char colour[9];
    std::snprintf(colour, sizeof colour, "%08x", n.colour);
    std::string flags = Str(n.sound ? "s" : "", n.vibrate ? "v" : "", n.lights ? "l" : "");
    out += Str(n.id, "\t", s.dueUtcMicros, "\t", s.periodMs, "\t", colour, "\t", flags.empty() ? "-" : flags, "\t",
               n.largeIcon, "\t", n.title, "\t", n.text, "\n");
  }
  return out;
}

// Bad lines are reported in problems and skipped, so one damaged entry does not cost the others.
// When an id occurs twice, the first valid entry is kept.
std::vector<ScheduledNotification> ParseNotificationSchedule(std::string_view text, std::vector<std::string>& problems) {
  std::vector<ScheduledNotification> out;
  size_t lineNo = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A last line without a line break is still read, and the loop then ends.
    start = end == std::string_view::npos ? text.size() : end + 1;
    // Blank and comment lines count too, so the reported number matches what a text editor shows.
    ++lineNo;
    // Allows for files saved with Windows line endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    ScheduledNotification s;
    std::string why = ParseLine(line, s);
    if (why.empty() && std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.notification.id == s.notification.id; }))
      why = Str("id ", s.notification.id, " is scheduled twice");
    if (!why.empty()) {
      problems.push_back(Str("line ", lineNo, ": ", why));
      continue;
    }
    out.push_back(std::move(s));
  }
  return out;
}

void LocalNotifications::ScheduleRepeating(const LocalNotification& n, int64_t firstAfterMs, int64_t periodMs) {
  Module().Schedule(n, firstAfterMs, periodMs);
}
void LocalNotifications::Cancel(int id) { Module().Cancel(id); }
std::optional<ScheduledNotification> LocalNotifications::Find(int id) { return Module().Find(id); }
// Passing null goes back to the logging fallback.
void LocalNotifications::SetPresenter(std::unique_ptr<NotificationPresenter> presenter) {
  Module().SetPresenter(std::move(presenter));
}
NotificationPresenter* LocalNotifications::Presenter() { return Module().Presenter(); }
void LocalNotifications::Load(Engine& engine) { Module(engine); }
void LocalNotifications::Poll(Engine& engine) { Module(engine).Poll(); }

}  // namespace zen

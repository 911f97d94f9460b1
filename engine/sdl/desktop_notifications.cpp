/*
 * Shows desktop notifications from a worker thread, so that a slow or absent notification service
 * never holds up the game. Show queues a notification, the worker takes it and calls libnotify,
 * and the outcome waits as a log line until Poll writes it on the caller's thread. The presenter
 * and the worker share one state object, which lives until the last of them lets go. libnotify is
 * loaded at run time, on the first notification, so the game also starts where it is not
 * installed.
 */
#include "engine/sdl/desktop_notifications.h"

#include <dlfcn.h>
#include <libnotify/notify.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace zen {

namespace {

// The few libnotify and GObject calls used, looked up once in the loaded
// library (GObject's and GLib's come with it).
struct NotifyApi {
  // Taking each type from the header keeps the calls type-checked without linking to the library.
  decltype(&notify_init) init = nullptr;
  decltype(&notify_notification_new) create = nullptr;
  decltype(&notify_notification_set_urgency) setUrgency = nullptr;
  decltype(&notify_notification_set_hint_string) setHintString = nullptr;
  decltype(&notify_notification_show) show = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_error_free) freeError = nullptr;
};

template <class F>
bool Bind(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

// Why the library cannot be used, or empty with `api` filled. Never
// unloaded: a thread of GLib's may still run in it.
std::string LoadNotifyApi(NotifyApi& api) {
  // RTLD_NOW makes an unresolved symbol fail here and not in a later call. dlsym on this handle
  // also searches the library's dependencies, which is how the GObject and GLib calls are found.
  void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return "libnotify is not installed";
  if (!Bind(lib, "notify_init", api.init) || !Bind(lib, "notify_notification_new", api.create) ||
      !Bind(lib, "notify_notification_set_urgency", api.setUrgency) ||
      !Bind(lib, "notify_notification_set_hint_string", api.setHintString) ||
      !Bind(lib, "notify_notification_show", api.show) || !Bind(lib, "g_object_unref", api.unref) ||
      !Bind(lib, "g_error_free", api.freeError))
    return "the installed libnotify lacks a call the game needs";
  return {};
}

}  // namespace

// Owned jointly by the presenter and the worker. The mutex guards the queue, the reports and the
// two flags after them; the names and haveBus are set before the thread starts and then only read.
struct DesktopNotificationPresenter::Shared {
  std::string appName, iconName;
  bool haveBus = false;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<LocalNotification> queue;
  std::vector<LogLine> reports;
  bool stop = false;
  bool busy = false;

  // The worker's own.
  NotifyApi api;
  bool tried = false;
  std::string unusable;  // why nothing can ever be shown in this run
  bool failureReported = false;

  // Takes the mutex itself, so the caller must not hold it.
  void Report(LogLevel level, std::string text) {
    std::lock_guard lock(mutex);
    reports.push_back({level, std::move(text)});
  }

  // One line says why nothing is shown; later failures of the same run add
  // nothing (a reminder is rescheduled at every pause).
  void Fail(std::string why) {
    if (failureReported) return;
    failureReported = true;
    Report(LogLevel::Error, "No desktop notification shown: " + why + "; reminders stay in the game");
  }

  void ShowNow(const LocalNotification& n) {
    // Set-up is tried once. A failure is kept in `unusable`, and every later notification ends
    // there without touching the library, whose function pointers may be only partly filled.
    if (!tried) {
      tried = true;
      if (!haveBus) unusable = "this desktop session has no session bus";
      else if (std::string why = LoadNotifyApi(api); !why.empty()) unusable = why;
      else if (!api.init(appName.c_str())) unusable = "libnotify could not start";
    }
    if (!unusable.empty()) return Fail(unusable);
    NotifyNotification* note = api.create(n.title.c_str(), n.text.c_str(), iconName.empty() ? nullptr : iconName.c_str());
    if (!note) return Fail("libnotify made no notification");
    api.setUrgency(note, NOTIFY_URGENCY_NORMAL);
    // Ties the notification to the application's desktop entry of that name.
    if (!iconName.empty()) api.setHintString(note, "desktop-entry", iconName.c_str());
    if (n.sound) api.setHintString(note, "sound-name", "message-new-instant");
    GError* error = nullptr;
    // This call waits for the service's answer, so it runs without the lock.
    const bool shown = api.show(note, &error);
    api.unref(note);
    if (shown) {
      Report(LogLevel::Info, "Desktop notification shown: " + n.title + ": " + n.text);
      // After a success, the next failure is worth a line again.
      failureReported = false;
      return;
    }
    // Copied before the error that owns the message is freed.
    std::string why = error && error->message ? error->message : "no answer";
    if (error) api.freeError(error);
    Fail("no notification service answered (" + why + ")");
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      // The condition is checked before sleeping and after each wake, so neither an early notify
      // nor a spurious wake does harm.
      wake.wait(lock, [&] { return stop || !queue.empty(); });
      // Tested before the queue is read, so notifications still waiting are dropped at shutdown.
      if (stop) return;
      LocalNotification n = std::move(queue.front());
      queue.pop_front();
      busy = true;
      // Released while showing, so that Show, Poll and the destructor do not wait for the service.
      lock.unlock();
      ShowNow(n);
      lock.lock();
      busy = false;
    }
  }
};

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string appName, std::string iconName,
                                                           std::optional<std::string> sessionBus)
    : shared_(std::make_shared<Shared>()) {
  shared_->appName = std::move(appName);
  shared_->iconName = std::move(iconName);
  // Only the presence of an address matters here; the address itself is not kept.
  shared_->haveBus = sessionBus.has_value() && !sessionBus->empty();
  // The thread's own shared_ptr keeps the state alive after the presenter is gone, which makes
  // detaching possible.
  std::thread([s = shared_] { s->Run(); }).detach();
}

// The thread is told to stop; one still waiting for a service ends on its
// own later, holding only the shared state.
DesktopNotificationPresenter::~DesktopNotificationPresenter() {
  std::lock_guard lock(shared_->mutex);
  shared_->stop = true;
  shared_->wake.notify_all();
}

void DesktopNotificationPresenter::Show(const LocalNotification& n) {
  std::lock_guard lock(shared_->mutex);
  shared_->queue.push_back(n);
  shared_->wake.notify_all();
}

void DesktopNotificationPresenter::Poll() {
  // The lines are swapped out under the lock and logged after it is released, so logging never
  // holds up the worker.
  std::vector<LogLine> lines;
  {
    std::lock_guard lock(shared_->mutex);
    lines.swap(shared_->reports);
  }
  for (const LogLine& l : lines) l.level == LogLevel::Error ? Log::Error(l.text) : Log::Info(l.text);
}

std::optional<std::string> DesktopNotificationPresenter::FindSessionBus() {
  if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return std::string(a);
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    // With an error code, exists() returns false on a failed check and does not throw.
    std::error_code ec;
    const auto socket = std::filesystem::path(run) / "bus";
    // With XDG_RUNTIME_DIR at /run/user/1000 this gives unix:path=/run/user/1000/bus.
    if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket.string();
  }
  return std::nullopt;
}

}  // namespace zen

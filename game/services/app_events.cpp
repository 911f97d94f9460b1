/*
 * Turns starts and returns to the foreground into lines of the event file. Both behaviours count
 * their reports and pass a kind to AppendAppEvent, which opens the file anew for each event.
 * Attribution reports at once, while an activation asked for early waits in a counter until the
 * next Update.
 */
#include "game/services/app_events.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/services/ads.h"

namespace zen {

void AppendAppEvent(const std::filesystem::path& file, std::string_view kind) {
  if (file.empty()) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  nlohmann::json j;
  // Dividing by 1000.0 keeps the milliseconds as a fraction: 1500 ms becomes 1.5.
  j["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0;
  j["kind"] = std::string(kind);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  if (out) out << j.dump() << '\n';
  static bool reported = false;
  if (!out && !reported) {
    reported = true;
    Log::Error(file.string() + ": cannot be written; app events are not recorded");
  }
}

std::filesystem::path AppEventsFile() {
  const auto& dir = Engine::Get().dataDir();
  return dir.empty() ? std::filesystem::path() : dir / kAppEventsFile;
}

void AttributionEvents::ConnectAttribution() {
  ++connects;
  AppendAppEvent(AppEventsFile(), "connect");
  if (connects == 1) Log::Info("Attribution: connected (key " + MaskedKey(CurrentAdsSettings().attributionKey) + ")");
}

void ActivationEvents::Activate() {
  if (sdkInitialised_) return ReportActivation();
  ++waiting_;
  initialising_ = true;
}

void ActivationEvents::Update() {
  if (!initialising_) return;
  initialising_ = false;
  sdkInitialised_ = true;
  // Two requests before the first Update, say Awake and a foreground return, give two lines.
  for (; waiting_ > 0; --waiting_) ReportActivation();
}

void ActivationEvents::ReportActivation() {
  ++activations;
  AppendAppEvent(AppEventsFile(), "activation");
}

}  // namespace zen

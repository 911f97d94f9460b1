// App-use reports: one "connect" per start and per return to the foreground
// for install attribution, one "activation" for the social analytics. On
// the desktop both adapters append one JSON line per event, with its time and
// kind, to "app_events.jsonl" in the data folder. No game data is sent.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"

namespace zen {

inline constexpr const char* kAppEventsFile = "app_events.jsonl";

// Appends {"time": <unix seconds>, "kind": kind} and a line end; a file that
// cannot be written is reported once and otherwise ignored.
void AppendAppEvent(const std::filesystem::path& file, std::string_view kind);
std::filesystem::path AppEventsFile();  // empty without a data folder

class AttributionEvents : public Behaviour {
 public:
  int connects = 0;
  void Start() override { ConnectAttribution(); }
  void OnApplicationPause(bool paused) override {
    if (!paused) ConnectAttribution();
  }
  void ConnectAttribution();
};

class ActivationEvents : public Behaviour {
 public:
  int activations = 0;
  void Awake() override { Activate(); }
  void Update() override;
  void OnApplicationPause(bool paused) override {
    if (!paused) Activate();
  }

 private:
  // The social analytics start up on the frame after they are first asked;
  // an activation asked for before that is reported once they are up.
  void Activate();
  void ReportActivation();
  bool sdkInitialised_ = false;
  bool initialising_ = false;
  int waiting_ = 0;
};

}  // namespace zen

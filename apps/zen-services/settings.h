// zen-services settings: defaults, then a JSON settings file, then the
// environment, then the command line, each overriding the one before.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zen::services {

// What the ad-source endpoint answers for the game's package id.
struct AdsSettings {
  std::string bundle = "com.kelvaro.zenvarraV6";
  int banner = 1, interstitial = 1, video = 2, video2 = 2;
  std::vector<std::string> disableNetworks;
  std::string keyFromServer = "no";
  std::string orvaneAppId, orvaneBanner, orvaneInterstitial;
};

// What the country-code endpoint answers.
struct ConsentSettings {
  std::string country = "EU";
  bool ask = true;  // visitors from there are asked for consent
};

struct Settings {
  std::string host = "127.0.0.1";
  int port = 8470;  // 0: any free port (printed on start)
  bool redis = false;
  std::filesystem::path sqliteFile;  // empty: leaderboard.sqlite in the data folder
  std::string redisHost = "127.0.0.1";
  int redisPort = 6379;
  std::string redisPrefix = "zen:board";
  std::string privateCode;
  double rateLimit = 20;  // requests a second per client address; 0: no limit
  int threads = 64;
  bool quiet = false;     // no request lines
  AdsSettings ads;
  ConsentSettings consent;
};

struct ParsedSettings {
  Settings settings;
  std::string error;  // non-empty: refuse to start with this message
  bool help = false;
};

using EnvLookup = std::function<const char*(const char*)>;

ParsedSettings ParseSettings(const std::vector<std::string>& args, const EnvLookup& env);
std::string HelpText();
// The game's data folder: $XDG_DATA_HOME/zenvarra, else ~/.local/share/zenvarra.
std::filesystem::path DefaultDataDir(const EnvLookup& env);

}  // namespace zen::services

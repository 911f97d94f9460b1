// Zenvarra: the game. Runs in a window, or headless for tests and tools.
#include <iostream>
#include <string>
#include <vector>

#include "engine/run/runner.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/window.h"
#include "game/scenes/register_scenes.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = zen::ParseRunOptions(args);
  if (auto* err = std::get_if<std::string>(&parsed)) {
    std::cerr << "zenvarra: " << *err << "\n";
    return 2;
  }
  zen::RunOptions options = std::get<zen::RunOptions>(parsed);
  if (options.help) {
    std::cout << zen::RunHelpText();
    return 0;
  }
  if (options.dumpPrefs) {
    return zen::DumpPrefs(options.dataDir.empty() ? zen::DefaultDataDir() : options.dataDir, std::cout);
  }
  if (!options.headless) return zen::RunWindowed(options, zen::ZenvarraSetup());
  zen::HeadlessBackend backend;
  return zen::RunHeadless(options, zen::ZenvarraSetup(), backend.Sink());
}

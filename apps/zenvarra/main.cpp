// Zenvarra: the game. Runs in a window, or headless for tests and tools.
#include <iostream>
#include <string>
#include <vector>

#include "engine/run/runner.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/window.h"
#include "game/scenes/register_scenes.h"

// Exits with 2 when the options do not parse and 0 after the help text; otherwise the chosen run
// supplies the exit code.
int main(int argc, char** argv) {
  const zen::GameSetup setup = zen::ZenvarraSetup();
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = zen::ParseRunOptions(args);
  // Rule out the error text first: std::get below throws if the variant does not hold options.
  if (auto* err = std::get_if<std::string>(&parsed)) {
    std::cerr << setup.dataFolderName << ": " << *err << "\n";
    return 2;
  }
  zen::RunOptions options = std::get<zen::RunOptions>(parsed);
  if (options.help) {
    std::cout << zen::RunHelpText(setup);
    return 0;
  }
  if (options.dumpPrefs) {
    return zen::DumpPrefs(zen::RunDataDir(options, setup), std::cout);
  }
  if (!options.headless) return zen::RunWindowed(options, setup);
  // Lives in main's scope, so it outlasts the run that uses its sink.
  zen::HeadlessBackend backend;
  return zen::RunHeadless(options, setup, backend.Sink());
}

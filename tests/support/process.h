// Running the project's executables from tests.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zen::test {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // what the command wrote to stdout (and stderr, unless redirected)
};

// Runs a shell command; stderr joins stdout unless the command redirects it.
inline CommandResult RunCommand(const std::string& cmd, bool mergeStderr = true) {
  CommandResult r;
  FILE* p = popen((cmd + (mergeStderr ? " 2>&1" : "")).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Path of an executable of the build ("zenvarra", "zen-par").
inline std::string BuiltProgram(const std::string& name) { return std::string(ZEN_BINARY_DIR) + "/" + name; }

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace zen::test

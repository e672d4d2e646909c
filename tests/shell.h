// Runs a shell command for the tests of what a packager or an installer gets,
// and reads files back whole.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <string>

namespace tramdesk {

struct Outcome {
  int status = -1;
  std::string output;  // standard output only
};

inline Outcome shell(const std::string& command) {
  Outcome result;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
      result.output.append(buffer.data(), n);
    const int status = pclose(p);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

// The prefix for a command that runs make or cmake --build: the tests may run
// under a make whose job server this process cannot reach.
inline constexpr const char* kOwnMake = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL ";

inline bool hasTool(const std::string& name) {
  return shell("command -v " + name + " >/dev/null 2>&1").status == 0;
}

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tramdesk

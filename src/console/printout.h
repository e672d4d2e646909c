// What the program prints on its way out, and the status it ends with: made
// where it is decided, written by the platform.
#pragma once

#include <string>

namespace tramdesk {

struct Printout {
  std::string out;  // for standard output
  std::string err;  // for standard error, after `out`
  int status = 0;
  // Output that cannot be written (a full disk, a closed descriptor) is a
  // failure: --help, --version and --scores, whose output is all they do.
  bool outMustArrive = false;
};

// One line on standard error and a status.
inline Printout failure(const std::string& line, int status) {
  return {{}, "tramdesk: " + line + '\n', status, false};
}

}  // namespace tramdesk

// What is kept of a shift outside the game: the report the player asked
// for, the line in the record of shifts and the summary on standard output.
// Failures that must not stop the game are gathered as warnings and printed
// once the terminal is back in line mode.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "line/shift_result.h"
#include "logbook/shift_record.h"
#include "logbook/summary.h"

namespace tramdesk {

// Who played the shift: the player's own from its start (also when taken
// up after an interruption), or a demo or a replay someone watched.
enum class ShiftOrigin { own, demo, replay };

struct LogbookSettings {
  std::string reportPath;  // empty: no report
  std::string recordPath;  // empty: no home to keep the record in
  bool record = true;      // false: the record is read, never written
  std::uint32_t seed = 0;
  std::string version;
  std::string day{};                 // "2026-12-26": the day's shift of --daily
  std::string program = "tramdesk";  // argv[0], for the command that plays the day again
  bool utf8 = false;                 // the summary may print block characters
};

class ShiftLogbook {
 public:
  explicit ShiftLogbook(LogbookSettings settings) : settings_(std::move(settings)) {}

  // Before the title: empty if the report can be written, otherwise why not.
  std::string checkReport() const;
  // At the rating, before its key: writes the report and the record line.
  void keep(const ShiftResult& result);

  // How the shift came to be played, for its record line.
  // The shift is an interrupted journal's, on its seed, taken up `resumes` times.
  void takeUp(std::uint32_t seed, int resumes) {
    settings_.seed = seed;
    settings_.day.clear();
    resumes_ = resumes;
  }
  // What the bot scores on the shift's seed and minutes, for the summary.
  void setPar(unsigned points) { facts_.par = points; }
  // A watched shift, and the clock the player took its desk at (0: never).
  void setOrigin(ShiftOrigin origin, int takenAt) {
    origin_ = origin;
    takenAt_ = takenAt;
  }

  // Whether keep() ran; the summary is only for a shift that reached its rating.
  bool kept() const { return kept_; }
  bool reportFailed() const { return reportFailed_; }
  std::string summary() const { return shiftSummary(facts_, standing_); }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  LogbookSettings settings_;
  ShiftFacts facts_;
  Standing standing_;
  std::vector<std::string> warnings_;
  int resumes_ = 0;
  ShiftOrigin origin_ = ShiftOrigin::own;
  int takenAt_ = 0;  // 0: not taken from a demo or a replay
  bool kept_ = false;
  bool reportFailed_ = false;
};

}  // namespace tramdesk

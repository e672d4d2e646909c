// The report first, then the record: a report the player asked for matters
// more than the record, and neither waits for the other's failure.
#include "logbook/logbook.h"

#include <algorithm>
#include <string>

#include "console/texts.h"
#include "line/minute_of_day.h"
#include "logbook/replace_file.h"
#include "logbook/shift_report.h"

namespace tramdesk {

std::string ShiftLogbook::checkReport() const {
  if (settings_.reportPath.empty()) return {};
  return checkReplaceable(settings_.reportPath);
}

void ShiftLogbook::keep(const ShiftResult& result) {
  kept_ = true;
  const LineState& state = result.state;
  facts_.seed = settings_.seed;
  facts_.command = replayCommand(settings_.program);
  facts_.day = settings_.day;
  facts_.utf8 = settings_.utf8;
  facts_.minutesPlayed = result.minutesPlayed;
  facts_.rated = result.rated;
  facts_.penaltyPoints = state.penaltyPoints;
  facts_.rating = result.rating;
  // Only a watched shift is taken over; a resume is the player's own throughout.
  const int takenAt = origin_ == ShiftOrigin::own ? 0 : takenAt_;
  const bool playersShift = origin_ == ShiftOrigin::own || takenAt > 0;
  facts_.demo = !playersShift && origin_ == ShiftOrigin::demo;
  facts_.replay = !playersShift && origin_ == ShiftOrigin::replay;
  facts_.takenOverAt = static_cast<unsigned>(takenAt);
  facts_.resumes = resumes_;
  facts_.charges = state.chargeLog.charges;
  std::transform(state.entryTimetable.begin(), state.entryTimetable.end(),
                 facts_.entryTimes.begin(), [](const EntryRecord& e) { return e.time; });

  if (!settings_.reportPath.empty()) {
    ReplacedFile report(settings_.reportPath);
    report.write(shiftReport(facts_.charges));
    report.commit();
    if (!report.ok()) {
      reportFailed_ = true;
      warnings_.push_back(printedText(N_("raport nie zapisany: %s"), {report.error()}));
    }
  }

  // A shift with nothing rated is not a shift of the record.
  if (!result.rated) return;
  const bool recording = settings_.record && playersShift;
  if (settings_.recordPath.empty()) {
    if (recording) {
      warnings_.push_back(
          printedText("dyzur nie zapisany: ani XDG_STATE_HOME, ani HOME nie wskazuje katalogu"));
    }
    return;
  }
  std::string line;
  if (recording) {
    line = recordLine({localTimeNow(), settings_.seed, settings_.version, result.minutesPlayed,
                       state.penaltyPoints, result.rating, resumes_,
                       takenAt > 0 ? minuteText(takenAt) : ""});
  }
  const std::string warning =
      updateRecord(settings_.recordPath, settings_.seed, result.minutesPlayed, line, standing_);
  if (!warning.empty()) {
    warnings_.push_back(printedText(
        recording ? N_("dyzur nie zapisany: %s") : N_("zapis dyzurow nie odczytany: %s"),
        {warning}));
  }
}

}  // namespace tramdesk

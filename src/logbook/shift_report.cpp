// The report's text; times in the game's own h.mm form.
#include "logbook/shift_report.h"

#include <string>
#include <string_view>
#include <vector>

#include "line/minute_of_day.h"

namespace tramdesk {
namespace {

// A field is quoted only when it holds a comma, a quote or a line end.
void appendField(std::string& row, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += field;
    return;
  }
  row += '"';
  for (char c : field) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

}  // namespace

std::string_view causeName(ChargeCause cause) {
  return chargeCauseRow(cause).reportName;
}

std::string shiftReport(const std::vector<Charge>& charges) {
  std::string text(kReportHeader);
  text += "\r\n";
  for (const Charge& c : charges) {
    const std::string fields[] = {
        minuteText(c.clock),      std::string(causeName(c.cause)), c.run.str(),
        std::to_string(c.entry),  minuteText(c.scheduled),         minuteText(c.actual),
        std::to_string(c.points), std::to_string(c.total),
    };
    for (const std::string& f : fields) {
      if (&f != fields) text += ',';
      appendField(text, f);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace tramdesk

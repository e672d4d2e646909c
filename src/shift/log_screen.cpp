// The rows of the log: a header, the messages on rows 3 to 23 and the
// footer. Charges come from the charge log, put among the messages where
// they were charged.
#include "shift/log_screen.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/texts.h"
#include "line/board.h"
#include "line/minute_of_day.h"

namespace tramdesk {
namespace {

constexpr int kHeaderRow = 1;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 23;
constexpr int kFooterRow = 24;
constexpr int kTimeColumn = 1;
// The columns leave 8 to 14 for the command and 15 to 79 for the text. A longer command would be
// overwritten by the text, which is written later.
constexpr int kCommandColumn = 8;
constexpr int kTextColumn = 15;
constexpr std::uint8_t kTextAttribute = kLightGrey;
constexpr std::uint8_t kHeaderAttribute = kWhite;
// Refusals and charges in the colour row 23 gives them.
constexpr std::uint8_t kRefusalAttribute = kLightRed;

struct LogLine {
  std::uint16_t clock;
  std::string command;
  std::string text;
  std::uint8_t attribute;
};

// The empty command leaves that column blank on a charge's row.
LogLine chargeLine(const Charge& c) {
  return {c.clock, "", chargeText(c), kRefusalAttribute};
}

// The command decides the colour: a message that has one counts as a refusal and is red, one
// without is an announcement in grey.
LogLine messageLine(const LoggedMessage& m) {
  return {m.clock, m.command, loggedText(m),
          m.command.empty() ? kTextAttribute : kRefusalAttribute};
}

// Merges the two logs into one list, oldest first, each charge once.
std::vector<LogLine> logLines(const LineState& state) {
  const std::vector<Charge>& charges = state.chargeLog.charges;
  std::vector<LogLine> lines;
  std::size_t charge = 0;
  for (const LoggedMessage& m : state.messageLog.messages) {
    // chargesBefore is a position in the charge log, not a number of new charges. With three
    // charges and messages holding 0 and 2, the list is message, charge, charge, message, charge.
    for (; charge < m.chargesBefore && charge < charges.size(); ++charge) {
      lines.push_back(chargeLine(charges[charge]));
    }
    lines.push_back(messageLine(m));
  }
  // Charges made since the last message, or all of them when there is no message.
  for (; charge < charges.size(); ++charge) lines.push_back(chargeLine(charges[charge]));
  return lines;
}

void writeWithin(TextScreen& page, int column, int row, std::string_view text) {
  // At column 15 this leaves 80 - 15 = 65 characters, columns 15 to 79.
  page.moveCursor(column, row);
  // Never up to the last column, so nothing wraps onto the next row.
  page.write(text.substr(0, static_cast<std::size_t>(kScreenColumns - column)));
}

}  // namespace

std::string chargeText(const Charge& c) {
  // TRANSLATORS: run, timetable entry, its time, points, what for.
  return translateFormat("%s, rozklad nr %d (%s): %d pkt, %s",
                         {c.run.str(), static_cast<long>(c.entry), minuteText(c.scheduled),
                          static_cast<long>(c.points), translate(chargeCauseRow(c.cause).logText)});
}

std::string loggedText(const LoggedMessage& m) {
  // The log keeps the format and its arguments apart, so the text is translated when drawn.
  std::vector<TextArgument> args(m.args.begin(), m.args.end());
  return translateFormat(m.text, args);
}

void drawLogPage(TextScreen& page, const LineState& state) {
  page.setAttribute(kTextAttribute);
  page.clearWindow();
  page.setAttribute(kHeaderAttribute);
  writeWithin(page, 1, kHeaderRow,
              translate(" Dziennik dyzuru: odmowy z powodem, punkty karne, zapowiedzi"));
  const std::vector<LogLine> lines = logLines(state);
  constexpr std::size_t kRows = kLastRow - kFirstRow + 1;
  static_assert(kRows <= MessageLog::kKept, "the log keeps what its screen shows");
  // Rows 3 to 23 hold 21 lines. Of 30 lines the first 9 are dropped, and charges count as lines
  // too. The comparison keeps the unsigned difference from wrapping on a short log.
  const std::size_t first = lines.size() > kRows ? lines.size() - kRows : 0;
  int row = kFirstRow;
  if (lines.empty()) {
    page.setAttribute(kTextAttribute);
    writeWithin(page, kTextColumn, row, translate("jeszcze nic"));
  }
  for (std::size_t i = first; i < lines.size(); ++i, ++row) {
    const LogLine& l = lines[i];
    // The line before left its own colour set, and time and command are always grey.
    page.setAttribute(kTextAttribute);
    const std::string clock = minuteText(l.clock);
    // Right-aligned in five columns; the padding relies on minuteText giving no more than five
    // characters.
    writeWithin(page, kTimeColumn, row, std::string(5 - clock.size(), ' ') + clock);
    writeWithin(page, kCommandColumn, row, l.command);
    page.setAttribute(l.attribute);
    writeWithin(page, kTextColumn, row, l.text);
  }
  page.setAttribute(kHeaderAttribute);
  writeWithin(page, 1, kFooterRow, translate(" Dowolny klawisz - powrot do gry"));
}

void showLog(Game& game) {
  TextScreen page;
  drawLogPage(page, game.state);
  // Which key it was does not matter, so the result is dropped.
  game.keyboard.readKeyShowing(page);
}

}  // namespace tramdesk

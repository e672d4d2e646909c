// The rows of what is under way: a header with the clock, the column titles,
// one row for each movement on rows 4 to 12 and the footer.
#include "shift/under_way.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/refusal.h"
#include "console/texts.h"
#include "line/board.h"
#include "line/minute_of_day.h"
#include "line/movement_table.h"

namespace tramdesk {
namespace {

constexpr int kHeaderRow = 1;
constexpr int kTitleRow = 2;
// Row 3 stays blank: a terminal one row short leaves it out.
constexpr int kFirstRow = 4;
constexpr int kFooterRow = 24;
static_assert(kFirstRow + MovementList::kCapacity <= kFooterRow, "a full list fits");

// The columns of a row; a field never runs into the next one.
struct Field {
  int column;
  int width;
};
constexpr Field kNumber{2, 2};
constexpr Field kVehicle{6, 26};
constexpr Field kFrom{33, 5};
constexpr Field kTo{39, 5};
constexpr Field kMinutes{45, 4};
constexpr Field kArrives{51, 8};
constexpr Field kGoesOn{61, 19};

constexpr std::uint8_t kTextAttribute = kLightGrey;
constexpr std::uint8_t kHeaderAttribute = kWhite;

void writeField(TextScreen& page, const Field& field, int row, std::string_view text) {
  page.moveCursor(field.column, row);
  page.write(text.substr(0, static_cast<std::size_t>(field.width)));
}

// Numbers and times stand right-aligned at the end of their field's first columns.
void writeRight(TextScreen& page, const Field& field, int width, int row, const std::string& text) {
  const std::size_t pad = text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0;
  writeField(page, field, row, std::string(pad, ' ') + text);
}

// What moves, as the cells show it: one tram, a pair or a coupled pair with
// both identifiers, the technical car, or a coupling where two trams stand.
std::string vehicleText(const Movement& m, const MovementRow& row) {
  if (isCoupling(row)) {
    // TRANSLATORS: a coupling under way on track P or T; at most 26 columns.
    return translateFormat("sprzeganie na torze %s", {row.sourceTrack->name});
  }
  switch (m.pairState) {
    case PairState::kPaired:
      // TRANSLATORS: two trams sent on together; at most 26 columns.
      return translateFormat("para %s i %s", {m.run.view(), m.run2.view()});
    case PairState::kCoupled:
      // TRANSLATORS: two coupled trams; at most 26 columns.
      return translateFormat("sprzegniete %s i %s", {m.run.view(), m.run2.view()});
    default:
      break;
  }
  if (isTechnicalCar(m.run)) {
    // TRANSLATORS: the technical car and its identifier; at most 26 columns.
    return translateFormat("woz techniczny %s", {m.run.view()});
  }
  // TRANSLATORS: one tram and its identifier; at most 26 columns.
  return translateFormat("tramwaj %s", {m.run.view()});
}

void drawMovement(TextScreen& page, int row, int position, const Movement& m, int clock) {
  const std::optional<MovementKind> kind = findMovementKind(m.from.view(), m.to.view());
  if (!kind) return;
  const MovementRow& r = movementRow(*kind);
  const int arrives = clock + m.minutesLeft;
  writeRight(page, kNumber, kNumber.width, row, std::to_string(position));
  writeField(page, kVehicle, row, vehicleText(m, r));
  writeField(page, kFrom, row, r.from);
  // A coupling stays where it is.
  if (!isCoupling(r)) writeField(page, kTo, row, r.to);
  writeRight(page, kMinutes, kMinutes.width, row, std::to_string(m.minutesLeft));
  writeRight(page, kArrives, 5, row, minuteText(arrives));
  if (m.through && r.next.kind) {
    const MovementRow& next = movementRow(*r.next.kind);
    const std::string goesOn =
        // TRANSLATORS: where a through movement goes on to, and when it gets there.
        translateFormat("do %s, %s", {next.to, minuteText(arrives + r.next.minutes)});
    writeField(page, kGoesOn, row, goesOn);
  }
}

}  // namespace

void drawUnderWayPage(TextScreen& page, const LineState& state) {
  page.setAttribute(kTextAttribute);
  page.clearWindow();
  page.setAttribute(kHeaderAttribute);
  page.moveCursor(1, kHeaderRow);
  const MovementList& list = state.movements;
  page.write(translateFormat(" W drodze o %s: %d z %d ruchow, od najstarszego",
                             {minuteText(state.clock), list.count(), MovementList::kCapacity}));
  // TRANSLATORS: the column titles; each at most as wide as the Polish one.
  writeField(page, kNumber, kTitleRow, translate("Nr"));
  writeField(page, kVehicle, kTitleRow, translate("Co jedzie"));
  writeField(page, kFrom, kTitleRow, translate("Skad"));
  writeField(page, kTo, kTitleRow, translate("Dokad"));
  writeField(page, kMinutes, kTitleRow, translate("Min."));
  writeField(page, kArrives, kTitleRow, translate("Przyjazd"));
  writeField(page, kGoesOn, kTitleRow, translate("Bez postoju dalej"));
  page.setAttribute(kTextAttribute);
  if (list.count() == 0) writeField(page, kVehicle, kFirstRow, translate("nic nie jest w drodze"));
  for (int i = 1; i <= list.count(); ++i) {
    drawMovement(page, kFirstRow + i - 1, i, list.at(i), state.clock);
  }
  page.setAttribute(kHeaderAttribute);
  page.moveCursor(1, kFooterRow);
  page.write(translate(" Dowolny klawisz - powrot do gry"));
}

void showUnderWay(Game& game) {
  TextScreen page;
  drawUnderWayPage(page, game.state);
  game.keyboard.readKeyShowing(page);
}

}  // namespace tramdesk

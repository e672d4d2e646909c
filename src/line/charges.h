// Every charge of penalty points, kept in the order charged, so that after
// the shift the player can be told what cost what. Times are minutes of the
// day; entries are 1-based timetable indices.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/texts.h"
#include "line/keyed_rows.h"
#include "line/short_text.h"
#include "line/timetable_records.h"

namespace tramdesk {

enum class ChargeCause : std::uint8_t {
  kLateAdmission,
  kEarlyDeparture,
  kLateDeparture,
  kLateExit,
  kLeftWaiting,  // the tram still due at WP when the shift ended
};
inline constexpr int kChargeCauses = 5;

// Every text of one cause: the report's cause column (never translated), the
// log's words and the summary's line, which takes the points padded to line
// up and then the trams charged.
struct ChargeCauseRow {
  ChargeCause cause;
  std::string_view reportName;
  std::string_view logText;
  std::string_view summaryLine;
};

inline constexpr std::array<ChargeCauseRow, kChargeCauses> kChargeCauseRows = {{
    {ChargeCause::kLateAdmission, "late admission", N_("spoznione wpuszczenie"),
     N_("%s pkt: spoznione wpuszczenia, tramwaje: %d")},
    {ChargeCause::kEarlyDeparture, "early departure", N_("wczesny odjazd z petli"),
     N_("%s pkt: wczesne odjazdy z petli, tramwaje: %d")},
    {ChargeCause::kLateDeparture, "late departure", N_("spozniony odjazd z petli"),
     N_("%s pkt: spoznione odjazdy z petli, tramwaje: %d")},
    {ChargeCause::kLateExit, "late exit", N_("spozniony przyjazd do WT"),
     N_("%s pkt: spoznione przyjazdy do WT, tramwaje: %d")},
    {ChargeCause::kLeftWaiting, "left waiting", N_("czekal do konca dyzuru"),
     N_("%s pkt: tramwaj czekajacy na koniec dyzuru, tramwaje: %d")},
}};
static_assert(keyedInOrder(kChargeCauseRows, &ChargeCauseRow::cause));

constexpr const ChargeCauseRow& chargeCauseRow(ChargeCause cause) {
  return kChargeCauseRows[static_cast<int>(cause)];
}

struct Charge {
  std::uint16_t clock = 0;
  ChargeCause cause = ChargeCause::kLateAdmission;
  RunText run;                  // "27/1".."27/8"; as the tram showed it if unknown
  std::uint8_t entry = 0;       // the timetable entry it was judged against
  std::uint8_t tram = 0;        // the entry the tram itself came in as; 0 if unknown
  std::uint16_t scheduled = 0;  // that timetable entry's time
  std::uint16_t actual = 0;     // when the tram came, left or was still waiting
  std::uint32_t points = 0;     // as charged, before the total saturates
  std::uint16_t total = 0;      // the status line's points after it
  bool operator==(const Charge&) const = default;
};

struct ChargeLog {
  std::vector<Charge> charges;
  // The entry each run was last admitted as: trams are judged at the loop
  // and the exit by run, and a run is driven several times a day.
  std::array<std::uint8_t, kRuns> admittedAs{};
  bool operator==(const ChargeLog&) const = default;
};

}  // namespace tramdesk

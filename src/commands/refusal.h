// The one refusal every command shares on the message row, "To nie jest
// mozliwe", and the reason the log keeps with it: the first test of the
// handler that failed, told in words.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/texts.h"
#include "line/game.h"
#include "line/movement_table.h"

namespace tramdesk {

// The reasons, each a catalogue key composed with its arguments. Each names
// what is missing (a place with its track), and who holds what is taken: the
// vehicle standing there or the movement under way. Composed, each fits the
// log's 65 columns.
namespace reason {
inline constexpr std::string_view kNoTram = N_("w %s nie ma tramwaju");
inline constexpr std::string_view kNoTramOnTrack = N_("w %s na torze %s nie ma tramwaju");
inline constexpr std::string_view kNoTechnicalCar = N_("w %s nie ma woza technicznego");
inline constexpr std::string_view kNoTechnicalCarOnTrack =
    N_("w %s na torze %s nie ma woza technicznego");
inline constexpr std::string_view kNotTechnicalCar = N_("w %s stoi %s, a nie woz techniczny");
inline constexpr std::string_view kNotTechnicalCarOnTrack =
    N_("w %s na torze %s stoi %s, a nie woz techniczny");
inline constexpr std::string_view kNoRoom = N_("brak miejsca w %s na torze %s");
inline constexpr std::string_view kNoRoomOne = N_("brak miejsca w %s na torze %s: stoi tam %s");
inline constexpr std::string_view kNoRoomTwo =
    N_("brak miejsca w %s na torze %s: stoja tam %s i %s");
inline constexpr std::string_view kNoGoingThrough =
    N_("w %s na torze %s stoi %s: nie przejedzie bez postoju");
inline constexpr std::string_view kTaken = N_("%s zajete przez %s");
inline constexpr std::string_view kOnItsWay = N_("do %s jedzie juz inny pojazd");
inline constexpr std::string_view kOnItsWayBy = N_("do %s jedzie juz %s i zajmie miejsce");
inline constexpr std::string_view kOnItsWayBeyond =
    N_("za %s, na drodze przejazdu, bedzie juz inny pojazd");
inline constexpr std::string_view kOnItsWayBeyondBy =
    N_("za %s, na drodze przejazdu, bedzie juz %s");
inline constexpr std::string_view kTrackTaken = N_("tor pojedynczy %s-%s zajety");
inline constexpr std::string_view kTrackTakenBy = N_("tor pojedynczy %s-%s zajety przez %s");
inline constexpr std::string_view kLoopEntryTaken = N_("wjazd do petli zajety");
inline constexpr std::string_view kLoopEntryTakenBy = N_("wjazd do petli zajety przez %s (%s-%s)");
inline constexpr std::string_view kLoopExitTaken = N_("wyjazd z petli zajety");
inline constexpr std::string_view kLoopExitTakenBy = N_("wyjazd z petli zajety przez %s (%s-%s)");
inline constexpr std::string_view kSidingTaken = N_("tor do GT zajety");
inline constexpr std::string_view kSidingTakenBy = N_("tor do GT zajety przez %s (%s-%s)");
inline constexpr std::string_view kOneByOne =
    N_("w %s na torze %s stoi para, a do %s tylko pojedynczo (%s)");
inline constexpr std::string_view kCouplingUnderWay = N_("w %s na torze %s trwa sprzeganie");
inline constexpr std::string_view kNoPair = N_("w %s na torze %s nie stoja dwa tramwaje");
inline constexpr std::string_view kLoopTakenBy = N_("petla zajeta przez %s");
inline constexpr std::string_view kListFull = N_("w drodze jest juz %d ruchow (F3 je pokazuje)");
inline constexpr std::string_view kTooEarly = N_("ponad %d min. przed czasem, wpuscic mozna od %s");
inline constexpr std::string_view kAllIn = N_("wszystkie tramwaje sa juz wpuszczone");
inline constexpr std::string_view kNoSuchCommand = N_("nie ma takiego polecenia; z %s: %s");
inline constexpr std::string_view kNoSuchPlace = N_("nie ma takiego miejsca; sa: %s");
}  // namespace reason

// The log's reasons stand from its column 15 to 79.
inline constexpr std::size_t kReasonWidth = 65;

// "To nie jest mozliwe" on the message row; the log gets the command with `why`.
void showRefusal(Game& game, std::string_view why, std::initializer_list<TextArgument> args = {});
// The same, returning false for a handler to return.
bool refuse(Game& game, std::string_view why, std::initializer_list<TextArgument> args = {});
// Logs a refusal whose own message is already on the message row.
void logRefusal(Game& game, std::string_view why, std::initializer_list<TextArgument> args = {});

// The vehicle a row moves is not at its source: no tram, or not the
// technical car, at the place and on the track it leaves from.
bool refuseMissingVehicle(Game& game, const MovementRow& row);
// The source track holds a pair, or a coupling under way, where the row takes
// one vehicle only.
bool refuseNotSingle(Game& game, const MovementRow& row, PairState pairState);
// Why `row` cannot take its section, read from the characters the handler
// tested: the single track, the loop's entry or exit, or the siding's track,
// with the movement under way that holds it.
bool refuseTakenSection(Game& game, const MovementRow& row);
// Why a source or destination track has no room: who stands there.
bool refuseNoRoom(Game& game, const Track& track);
// A through move cannot pass the place between: who stands there.
bool refuseNoGoingThrough(Game& game, const Track& track);
// Room that a vehicle under way will take on arrival; `by` is its identifier,
// empty if none is known.
bool refuseOnItsWay(Game& game, std::string_view place, const std::string& by);
bool refuseOnItsWayBeyond(Game& game, std::string_view place, const std::string& by);

}  // namespace tramdesk

// The one refusal every command shares on the message row, "To nie jest
// mozliwe", and the reason the log keeps with it: the first test of the
// handler that failed, told in words.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/texts.h"
#include "line/game.h"
#include "line/movement_table.h"

namespace tramdesk {

// The reasons, each a catalogue key composed with its arguments.
namespace reason {
inline constexpr std::string_view kNoTram = N_("w %s nie ma tramwaju");
inline constexpr std::string_view kNoTechnicalCar = N_("w %s nie ma woza technicznego");
inline constexpr std::string_view kNoRoom = N_("brak miejsca w %s na torze %s");
inline constexpr std::string_view kTaken = N_("%s zajete przez %s");
inline constexpr std::string_view kOnItsWay = N_("do %s jedzie juz inny pojazd");
inline constexpr std::string_view kOnItsWayBeyond =
    N_("za %s, na drodze przejazdu, bedzie juz inny pojazd");
inline constexpr std::string_view kTrackTaken = N_("tor pojedynczy %s-%s zajety");
inline constexpr std::string_view kTrackTakenBy = N_("tor pojedynczy %s-%s zajety przez %s");
inline constexpr std::string_view kPairCannotGo = N_("para nie moze tam jechac");
inline constexpr std::string_view kCouplingUnderWay = N_("w %s trwa sprzeganie");
inline constexpr std::string_view kNoPair = N_("w %s na torze %s nie stoja dwa tramwaje");
inline constexpr std::string_view kLoopTaken = N_("petla zajeta");
inline constexpr std::string_view kLoopTakenBy = N_("petla zajeta przez %s");
inline constexpr std::string_view kListFull = N_("w drodze jest juz %d ruchow");
inline constexpr std::string_view kTooEarly = N_("ponad %d min. przed czasem");
inline constexpr std::string_view kAllIn = N_("wszystkie tramwaje sa juz wpuszczone");
inline constexpr std::string_view kNoSuchCommand = N_("nie ma takiego polecenia");
inline constexpr std::string_view kNoSuchPlace = N_("nie ma takiego miejsca");
}  // namespace reason

// "To nie jest mozliwe" on the message row; the log gets the command with `why`.
void showRefusal(Game& game, std::string_view why, std::initializer_list<TextArgument> args = {});
// The same, returning false for a handler to return.
bool refuse(Game& game, std::string_view why, std::initializer_list<TextArgument> args = {});
// Logs a refusal whose own message is already on the message row.
void logRefusal(Game& game, std::string_view why, std::initializer_list<TextArgument> args = {});

// Why `row` cannot take its section, read from the path the handler tested:
// the loop or the single track, with the vehicle under way on it if there is one.
bool refuseTakenSection(Game& game, const MovementRow& row);
// Why a source or destination track has no room.
bool refuseNoRoom(Game& game, const Track& track);

}  // namespace tramdesk

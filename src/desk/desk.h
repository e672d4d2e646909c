// Who is at the keyboard, chosen once at start from the command line and the
// journal found: the player's own new shift (perhaps with the title's offer
// to take up an interrupted one), a resume (caught up silently, then the
// player's), a replay or a demo (watched until the player takes the desk).
// The session builds the devices for that choice, owns the one event "the
// player took the desk" with its clock, and keeps the shift at its rating.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/game.h"
#include "line/shift_result.h"
#include "logbook/journal.h"
#include "logbook/journal_device.h"
#include "logbook/logbook.h"
#include "shift/title.h"

namespace tramdesk {

enum class DeskKind { own, resume, replay, demo };

// What the command line asks for.
struct DeskRequest {
  bool demo = false;
  bool resume = false;
  std::string resumePath;  // empty: the newest interrupted shift
  std::string replayPath;  // empty: no replay
  bool record = true;      // journals are written, and the newest found is offered
  // The seed asked for (--seed, --daily): only a journal of it is offered.
  std::optional<std::uint32_t> seed;
  std::uint32_t newSeed = 0;  // a new shift's
  std::string journals;       // the journal directory; empty: none
  std::string version;
  // No shift in the record yet: the title offers the lessons.
  bool newPlayer = false;
};

struct DeskChoice {
  DeskKind kind = DeskKind::own;
  // The journal played, or the one the title offers.
  Journal journal;
  bool offered = false;
  // Row 24 of the title: the offer, or a found journal that is damaged.
  TitleNotice notice;
  // A journal that was asked for and cannot be played: the program names
  // it with the fault and ends with status 2.
  struct Refusal {
    std::string path;  // empty: the fault names no file
    JournalFault fault;
    std::string howToGoOn;  // a line more; empty: none
  };
  std::optional<Refusal> refusal;
  // The seed of the shift, unless the title's R takes up the offer's.
  std::uint32_t seed = 0;
};

// Runs the game from its title over `device`, on `seed`, with nothing drawn.
void runUnseen(ConsoleDevice& device, std::uint32_t seed, const RatingHook& keep);

DeskChoice chooseDesk(const DeskRequest& request);

// How fast the game goes: --minute's, whether it was given, and the real
// minute a watched game's player gets at the take-over.
struct DeskSpeed {
  std::int64_t minute = 0;
  bool given = false;
  std::int64_t playerMinute = 0;
};

// The game over the player's keyboard for one choice: title, shift, rating.
class DeskSession {
 public:
  DeskSession(const DeskChoice& choice, ConsoleDevice& live, const TextScreen& screen,
              const DeskSpeed& speed, const JournalSettings* journal);
  ~DeskSession();
  DeskSession(const DeskSession&) = delete;
  DeskSession& operator=(const DeskSession&) = delete;

  // The keyboard's device: the journal's recorder, if any, over the desk.
  ConsoleDevice& device();
  RandomSource& random();
  // Runs title, shift and rating on `game` (whose keyboard is over
  // device()), keeping the shift in `logbook` at the rating.
  int run(Game& game, ShiftLogbook& logbook);

  // After the run: how it went.
  bool resumed() const;
  // The clock at which the player took the desk from a demo or a replay; 0: never.
  int takenAt() const;
  std::uint32_t seed() const;
  // Why the journal could not be written; empty if it could.
  std::string journalError() const;

  // The par and what is kept at the rating, for `logbook`.
  void keep(const ShiftResult& result, ShiftLogbook& logbook);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tramdesk

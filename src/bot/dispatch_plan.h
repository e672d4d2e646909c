// The dispatcher bot's picture of the line and its planning: where each tram
// stands or runs, what the line's rules allow next, and which commands this
// minute cost the fewest penalty points over the next hour, tried out on a
// copy of the picture. Times are minutes of the day, like the clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "line/line_state.h"  // the pair marker values

namespace tramdesk::bot {

// The stops of a tram's road, in the order it passes them.
enum Stop : std::uint8_t {
  kAtWp,
  kAtWzP,
  kAtLmP,
  kAtRmP,
  kAtHzP,
  kAtHp,
  kAtHzT,
  kAtRmT,
  kAtLmT,
  kAtWzT,
  kGone,
};
inline constexpr int kStops = 11;
// Leg i runs from stop i to stop i + 1.
inline constexpr int kLegs = 10;
inline constexpr int kAdmitLeg = 0;
inline constexpr int kLoopEntryLeg = 4;
inline constexpr int kLoopDepartureLeg = 5;
inline constexpr int kExitLeg = 9;

// What the dispatcher types: the place code and the second code.
struct Command {
  enum Kind : std::uint8_t { kMove, kThrough, kPair, kCouple, kUnpair } kind = kMove;
  // Moves: the first leg they start. Marker commands: the stop whose two
  // trams they pair, couple or unpair.
  std::uint8_t leg = 0;
  std::string place() const;
  std::string second() const;
  bool operator==(const Command&) const = default;
};

struct Tram {
  int run = 0;           // 1 to 8: which of the runs, the identity of a tram on the line
  int scheduled = 0;     // scheduled entry minute
  int delay = 0;         // incoming delay as announced
  int carriedDelay = 0;  // the delay the tram carries, against which loop and exit judge it
  int exitBy = 0;        // latest arrival at WT without points, once it has left the loop
};

struct Move {
  int tram;          // index into Plan::trams; -1 for a coupling
  int tram2;         // the back tram of a pair, or -1
  std::uint8_t leg;  // a coupling: the stop whose pair it couples
  std::uint8_t left;
  PairState pairState;  // kSingle, kPaired or kCoupled; kCoupling for a coupling
  bool through;
};

// The bot's intention to hold a tram until the one behind it stands beside
// it, and then to pair or couple the two.
struct Gathering {
  int stop = -1;  // none
  Command::Kind kind = Command::kCouple;
  int until = 0;  // gives up after this minute
  bool operator==(const Gathering&) const = default;
};

struct Decision {
  std::vector<Command> commands;  // to type now, in this order
  Gathering gathering;
};

class Plan {
 public:
  static constexpr int kMaxMoves = MovementList::kCapacity;

  int clock = 0;
  std::vector<Tram> trams;                            // every tram announced so far, in entry order
  int admitted = 0;                                   // trams[0..admitted) have been admitted
  std::array<std::array<int, 2>, kStops> standing{};  // front, back: tram index or -1
  std::array<std::uint8_t, kStops> standingCount{};
  std::array<PairState, kStops> marker{};
  std::vector<Move> moves;  // under way, in the game's list order
  Gathering gathering;
  long points = 0;           // charged so far by what the plan carried out
  bool throughMoves = true;  // whether to send trams through a place without stopping
  bool pairs = true;         // whether to send two trams as one
  std::vector<std::string>* journal = nullptr;  // where points charged are told, if anywhere

  Plan();

  // Whether the game would carry the command out now, by the line's rules.
  bool allows(const Command& c) const;
  // Carries out an allowed command: its movement, its points at the loop or
  // at the entry, the through flags it cancels.
  void apply(const Command& c);
  // One minute step: counts every movement down, arrivals, continuations,
  // couplings, points at the exit.
  void step();

  // The commands to type in this minute and the pair to wait for, chosen by
  // trying the alternatives forward over `horizon` minutes.
  Decision decide(int horizon) const;

  // Where a tram is: its stop, or -1 - the leg it runs on.
  int stopOf(int tram) const;

 private:
  void charge(int points, const char* where, int tram);
  int countAt(int stop) const;  // standing there and bound there
  bool sectionFree(int leg) const;
  bool hasRoom(int stop, bool pair) const { return countAt(stop) <= (pair ? 0 : 1); }
  int frontAt(int stop) const { return standingCount[stop] > 0 ? standing[stop][0] : -1; }
  bool leavesAsPair(int stop) const;
  int minutesOf(int leg, bool pair) const;
  void push(int stop, int tram);
  int pop(int stop);
  void cancelThrough(int leg);

  // The minute the tram should leave the loop, given when it can be there.
  int departureFor(int tram, int readyAt) const;
  // Earliest minute the tram could be at each stop ahead, with nothing in its way.
  std::array<int, kStops> freeRun(int tram) const;
  int slackOf(int tram, const std::array<int, kStops>& run) const;
  // What starting the leg at `startAt`, taking `minutes`, costs the trams
  // coming the other way, and when the section is theirs no longer.
  struct Oncoming {
    long points;
    int clearAt;
  };
  Oncoming oncoming(int tram, int leg, int startAt, int minutes) const;
  // Points at the loop for the up trams leaving `stop` if they start the leg at `startAt`.
  int upPoints(int stop, int leg, int startAt) const;
  bool givesWay(int stop, int leg, int startAt, int minutes) const;
  bool isWanted(const Command& c) const;
  // The base rules' commands for this minute, after `first` if given, and
  // without `held`.
  std::vector<Command> basePolicy(const Command* first = nullptr, const Command* held = nullptr);
  long outlook() const;
};

// Points for leaving the loop at minute t: before the timetable, after it but
// before the tram's own delay is used up, or later than both.
int loopPoints(int t, int loopTime, int carriedDelay);

}  // namespace tramdesk::bot

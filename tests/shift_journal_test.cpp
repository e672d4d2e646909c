// Whole headless shifts through the journal's devices as the real program
// stacks them: what the recorder writes is what the game read, a check of it
// agrees with its rating, a replay and a resume from any point of it end as
// the shift did, and the program refuses a journal that does not read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bot/dispatcher_bot.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/journal_device.h"
#include "logbook/shift_report.h"
#include "scripted_device.h"
#include "shell.h"
#include "shift/shift.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

void runUnseen(ConsoleDevice& device, std::uint32_t seed, const RatingHook& keep) {
  TextScreen screen;
  Keyboard keyboard(screen, device);
  SeededRandom random(seed);
  Game game{LineState{}, screen, keyboard, random};
  runProgram(game, keep);
}

struct Played {
  std::string report;
  unsigned points = 0;
  unsigned minutes = 0;
};

// Runs the game over `device`, as main does, and keeps what the rating saw.
Played play(ConsoleDevice& device, std::uint32_t seed, JournalRecorder* recorder = nullptr) {
  Played played;
  runUnseen(device, seed, [&](const ShiftResult& r) {
    if (recorder != nullptr) recorder->rate(r.state.penaltyPoints, r.minutesPlayed);
    played = {shiftReport(r.state.chargeLog.charges), r.state.penaltyPoints, r.minutesPlayed};
  });
  return played;
}

// The bot, quitting once the clock shows `quitAt` (never with "").
class QuittingBot final : public Player {
 public:
  explicit QuittingBot(std::string quitAt) : quitAt_(std::move(quitAt)) {}
  std::string onPoll(const TextScreen& screen) override {
    if (!quitAt_.empty() && screen.textAt(kClockColumn, kStatusRow, 5) == quitAt_) return "q";
    return bot_.onPoll(screen);
  }
  std::string onWait(const TextScreen& screen) override { return bot_.onWait(screen); }

 private:
  DispatcherBot bot_;
  std::string quitAt_;
};

// A shift the bot plays, written by the recorder into `directory`.
struct RecordedShift {
  Played played;
  std::string path;
};

RecordedShift recordShift(const std::string& directory, std::uint32_t seed,
                          const std::string& quitAt) {
  TextScreen seen;
  QuittingBot bot(quitAt);
  PlayerDevice device(seen, &bot);
  JournalRecorder recorder(device, {directory, seed, "test"});
  // The bot sees what the game draws: the screen is the one the keyboard presents.
  Keyboard keyboard(seen, recorder);
  SeededRandom random(seed);
  Game game{LineState{}, seen, keyboard, random};
  RecordedShift shift;
  runProgram(game, [&](const ShiftResult& r) {
    recorder.rate(r.state.penaltyPoints, r.minutesPlayed);
    shift.played = {shiftReport(r.state.chargeLog.charges), r.state.penaltyPoints, r.minutesPlayed};
  });
  EXPECT_EQ(recorder.error(), "");
  shift.path = recorder.path();
  return shift;
}

// A live device with nothing to say but the keys of the title and the rating.
class RatingKeyOnly {
 public:
  RatingKeyOnly() { device.keysAt(~std::uint64_t{0}, "xx"); }
  ScriptedDevice device;
};

TEST(ShiftJournal, RecordsWhatTheGameReadAndPlaysItAgain) {
  const struct {
    const char* name;
    std::uint32_t seed;
    const char* quitAt;
  } days[] = {
      {"a whole day", 3, ""},
      {"quit at 9.00", 8, " 9.00"},
  };
  for (const auto& day : days) {
    SCOPED_TRACE(day.name);
    TempDirectory dir;
    const RecordedShift shift = recordShift(dir / "journal", day.seed, day.quitAt);
    Journal journal;
    ASSERT_FALSE(readJournal(shift.path, journal));
    EXPECT_EQ(journal.seed, day.seed);
    EXPECT_EQ(journal.version, "test");
    ASSERT_TRUE(journal.rating);
    EXPECT_EQ(journal.rating->points, shift.played.points);
    EXPECT_EQ(journal.rating->minutes, shift.played.minutes);
    EXPECT_FALSE(checkJournal(journal, runUnseen));

    // The same keys at the same polls on a plain script give the same day.
    SeededRandom random(day.seed);
    HeadlessShift again(random);
    for (const JournalKey& k : journal.keys) {
      again.keysAt(k.poll, std::string(1, static_cast<char>(k.byte)));
    }
    // The rating's key, past the day's last poll.
    again.keysAt(journal.rating->poll + 1, "x");
    std::string report;
    again.run([&](const ShiftResult& r) { report = shiftReport(r.state.chargeLog.charges); });
    EXPECT_EQ(report, shift.played.report);

    // A replay nobody takes over.
    RatingKeyOnly live;
    JournalPlayer replay(journal, &live.device, JournalPlayer::Mode::replay);
    const Played replayed = play(replay, journal.seed);
    EXPECT_EQ(replayed.report, shift.played.report);
    EXPECT_FALSE(replay.playerAtDesk());
  }
}

// Cut at any line, as a kill leaves it, resumed with the keys that followed
// at the polls they came at: the day ends as it did.
TEST(ShiftJournal, AResumeFromAnyLineEndsAsTheShiftDid) {
  TempDirectory dir;
  const RecordedShift shift = recordShift(dir / "journal", 5, "");
  const std::string text = slurpFile(shift.path);
  Journal whole;
  ASSERT_FALSE(parseJournal(text, whole));
  std::vector<std::size_t> lineEnds;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    lineEnds.push_back(at + 1);
  }
  // Every cut would take minutes under the sanitizers: the first lines, then a
  // spread. The header is never written without the title's key.
  std::vector<std::size_t> cuts(lineEnds.begin() + 1, lineEnds.begin() + 12);
  for (std::size_t i = 12; i + 1 < lineEnds.size(); i += lineEnds.size() / 20) {
    cuts.push_back(lineEnds[i]);
  }
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE(text.substr(text.rfind('\n', cut - 2) + 1, cut - text.rfind('\n', cut - 2) - 2));
    const std::string path = dir / "cut.journal";
    writeFile(path, text.substr(0, cut));
    Journal journal;
    ASSERT_FALSE(readJournal(path, journal));
    ASSERT_FALSE(checkJournal(journal, runUnseen));
    // The player types on as before: every key after the point the resume starts from.
    ScriptedDevice live;
    for (std::size_t i = journal.restKeys; i < whole.keys.size(); ++i) {
      live.keysAt(whole.keys[i].poll - journal.restPoll,
                  std::string(1, static_cast<char>(whole.keys[i].byte)));
    }
    live.keysAt(~std::uint64_t{0}, "x");
    JournalPlayer player(journal, &live, JournalPlayer::Mode::resume);
    JournalRecorder recorder(player, {dir / "unused", journal.seed, "test"}, &player);
    const Played resumed = play(recorder, journal.seed, &recorder);
    EXPECT_EQ(resumed.report, shift.played.report);
    EXPECT_EQ(resumed.points, shift.played.points);
    EXPECT_TRUE(player.resumed());
    // It went on in the same journal, which now reads as the whole day.
    Journal after;
    ASSERT_FALSE(readJournal(path, after));
    EXPECT_EQ(after.resumes, 1);
    ASSERT_TRUE(after.rating);
    EXPECT_EQ(after.rating->points, shift.played.points);
    EXPECT_EQ(after.keys.size(), whole.keys.size());
  }
}

}  // namespace
}  // namespace tramdesk

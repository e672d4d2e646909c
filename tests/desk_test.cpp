// Who is at the keyboard, headless: the desk chosen from the request and the
// journals found, played through the program's own session over a scripted
// keyboard that can be killed at a poll as a signal kills the game.
#include "desk/desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/shift_record.h"
#include "quitting_bot.h"
#include "scripted_device.h"
#include "shell.h"
#include "shift/shift.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr const char* kVersion = "test";
const std::string kPlayersHint = " SPACE - wprowadzenie polecenia , Q - wyjscie , F1 - pomoc";
const std::string kWatchedHint = " SPACE - przejecie pulpitu , Q - wyjscie , F1 - pomoc";

// As a signal ends the game: nothing more is read or kept.
struct Killed {};

// The player's keyboard: scripted keys, every frame shown to it, and a kill
// once the game has polled `killAt` times.
class Keys final : public ConsoleDevice {
 public:
  Keys() { script.minute = 1000 * kMs; }
  void present(const TextScreen& screen) override { frames.push_back(screen); }
  void ringBell() override {}
  bool isKeyWaiting() override { return script.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override {
    if (script.polls >= killAt) throw Killed{};
    polls = static_cast<std::uint32_t>(std::min<std::uint64_t>(polls, killAt - script.polls));
    return script.pollKeyboard(polls);
  }
  std::uint8_t readByte() override { return script.readByte(); }
  std::int64_t minuteNanoseconds() const override { return script.minute; }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override { script.minute = nanoseconds; }

  ScriptedDevice script;
  std::vector<TextScreen> frames;
  std::uint64_t killAt = ~std::uint64_t{0};
};

struct Played {
  bool killed = false;
  std::string summary;
  int takenAt = 0;
  LineState state;
};

class DeskTest : public ::testing::Test {
 protected:
  std::string journals() const { return dir / "state/tramdesk/journal"; }
  std::string record() const { return dir / "state/tramdesk/shifts"; }

  DeskRequest request() const {
    DeskRequest r;
    r.newSeed = 7;
    r.journals = journals();
    r.version = kVersion;
    return r;
  }

  Played play(const DeskRequest& asked, Keys& keys, DeskSpeed speed = {}) {
    const DeskChoice choice = chooseDesk(asked);
    EXPECT_FALSE(choice.refusal) << choice.refusal->fault.what;
    ShiftLogbook logbook({"", record(), true, choice.seed, kVersion});
    TextScreen screen;
    const JournalSettings settings{journals(), choice.seed, kVersion};
    DeskSession session(choice, keys, screen, speed, &settings);
    Keyboard keyboard(screen, session.device());
    Game game{LineState{}, screen, keyboard, session.random()};
    Played played;
    try {
      EXPECT_EQ(session.run(game, logbook), 0);
    } catch (const Killed&) {
      played.killed = true;
    } catch (const ScriptExhausted&) {
      played.killed = true;
    }
    EXPECT_EQ(session.journalError(), "");
    if (logbook.kept()) played.summary = logbook.summary();
    played.takenAt = session.takenAt();
    played.state = game.state;
    return played;
  }

  // The journals in the directory, newest last.
  std::vector<std::string> journalFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(journals(), error)) {
      files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // A shift on seed 7 at a quarter of a second a minute, slowed once to half
  // a second, with a tram admitted, killed at 4.30.
  void interruptedShift() {
    Keys keys;
    keys.script.minute = 250 * kMs;
    keys.script.keysAt(0, "x");
    keys.script.keysAt(pollAtMinute(4, 21) + 5, "-");
    keys.script.keysAt(pollAtMinute(4, 22) + 5, " wp\rwz\r");
    keys.killAt = pollAtMinute(4, 30) + 100;
    ASSERT_TRUE(play(request(), keys).killed);
    ASSERT_EQ(journalFiles().size(), 1u);
  }

  TempDirectory dir;
};

std::string lastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

// The free columns of the status line, where a watched game shows its mark.
std::string deskMark(const TextScreen& frame) {
  return frame.textAt(13, kStatusRow, 13);
}

// Taken up again, the shift is the player's own from its first frame to its
// record: no watched game's mark or row 24, recorded as resumed and not as
// taken over, set against the player's shifts, at the speed it had at its
// cut unless --minute says otherwise.
TEST_F(DeskTest, AResumeIsThePlayersOwnShift) {
  const struct {
    const char* name;
    DeskSpeed speed;
    std::int64_t minute;  // after the hand-over
  } cases[] = {
      {"at the speed of its cut", {}, 500 * kMs},
      {"--minute given with the resume", {2000 * kMs, true, 2000 * kMs}, 2000 * kMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir / "state");
    interruptedShift();
    Keys keys;
    keys.script.keysAt(100, "q");
    keys.script.keysAt(~std::uint64_t{0}, "x");
    DeskRequest resume = request();
    resume.resume = true;
    const Played resumed = play(resume, keys, c.speed);
    ASSERT_FALSE(resumed.killed);
    ASSERT_FALSE(keys.frames.empty());
    // The first frame the player sees is the hand-over's.
    EXPECT_EQ(keys.frames.front().textAt(1, kPromptRow, static_cast<int>(kPlayersHint.size())),
              kPlayersHint);
    EXPECT_EQ(deskMark(keys.frames.front()), std::string(13, ' '));
    EXPECT_EQ(keys.script.minute, c.minute);
    EXPECT_EQ(resumed.takenAt, 0);
    // The journal says the speed it went on at, for the next resume.
    const std::string journal = slurpFile(journalFiles().front());
    const std::string goneOn = journal.substr(journal.find("\nresume 1\n"));
    const std::size_t speed = goneOn.find("\nspeed ");
    ASSERT_NE(speed, std::string::npos) << goneOn;
    const std::string speedLine =
        goneOn.substr(speed + 1, goneOn.find('\n', speed + 1) - speed - 1);
    EXPECT_TRUE(speedLine.ends_with(" " + std::to_string(c.minute))) << speedLine;

    const std::string line = lastLine(slurpFile(record()));
    EXPECT_NE(line.find(" resumed=1"), std::string::npos) << line;
    EXPECT_EQ(line.find("taken="), std::string::npos) << line;
    EXPECT_NE(resumed.summary.find("Zmiana dokonczona po przerwaniu (wznowien: 1)."),
              std::string::npos)
        << resumed.summary;
    EXPECT_EQ(resumed.summary.find("Pulpit przejety"), std::string::npos) << resumed.summary;

    // The same day played again to the same minute stands against it.
    const auto kept = parseRecordLine(line);
    ASSERT_TRUE(kept);
    Keys again;
    again.script.keysAt(0, "x");
    again.script.keysAt(pollAtMinute(4, 22) + 5, " wp\rwz\r");
    again.script.keysAt((kept->minutes - 1) * std::uint64_t{kPollsPerMinute} + 1, "q");
    again.script.keysAt(~std::uint64_t{0}, "x");
    const Played later = play(request(), again);
    EXPECT_NE(later.summary.find("Poprzedni dyzur na ziarnie 7, " + std::to_string(kept->minutes) +
                                 " min.: " + std::to_string(kept->points) + " pkt."),
              std::string::npos)
        << later.summary;
  }
}

// A replay is watched until one Space: it shows a mark of its own and the
// watched row 24, its title goes by itself, and a Space that ends its pause
// takes the desk and opens the prompt at once. The journal of the shift
// taken over is written from the key that takes the desk.
TEST_F(DeskTest, AReplayIsWatchedUntilOneSpace) {
  {
    Keys keys;
    keys.script.keysAt(0, "x");
    keys.script.keysAt(pollAtMinute(4, 22) + 5, " wp\rwz\r");
    keys.script.keysAt(pollAtMinute(4, 40), "q");
    keys.script.keysAt(~std::uint64_t{0}, "x");
    ASSERT_FALSE(play(request(), keys).killed);
  }
  ASSERT_EQ(journalFiles().size(), 1u);
  const std::string replayed = journalFiles().front();
  const std::string text = slurpFile(replayed);
  DeskRequest replay = request();
  replay.replayPath = replayed;

  // Nobody at the keyboard: the title goes, the day plays as recorded.
  {
    Keys keys;
    keys.script.keysAt(~std::uint64_t{0}, "x");
    const Played watched = play(replay, keys);
    ASSERT_FALSE(watched.killed);
    EXPECT_EQ(watched.takenAt, 0);
    EXPECT_NE(watched.summary.find("To byla powtorka"), std::string::npos) << watched.summary;
    const auto shown = std::find_if(
        keys.frames.begin(), keys.frames.end(),
        [](const TextScreen& f) { return f.textAt(kClockColumn, kStatusRow, 5) == " 4.30"; });
    ASSERT_NE(shown, keys.frames.end());
    EXPECT_EQ(deskMark(*shown), " POWTORKA    ");
    EXPECT_EQ(shown->textAt(1, kPromptRow, static_cast<int>(kWatchedHint.size())), kWatchedHint);
    EXPECT_EQ(journalFiles().size(), 1u) << "a replay nobody took writes no journal";
  }

  // P, then the Space that ends the pause: the desk is the player's and the
  // prompt takes the command that follows.
  {
    Keys keys;
    keys.script.keysAt(pollAtMinute(4, 30) + 7, "P");
    keys.script.keysAt(pollAtMinute(4, 30) + 7, " gt\rhp\rq");
    keys.script.keysAt(~std::uint64_t{0}, "x");
    const Played taken = play(replay, keys);
    ASSERT_FALSE(taken.killed);
    EXPECT_EQ(taken.takenAt, 4 * 60 + 30);
    EXPECT_EQ(taken.state.cell(Cell::kHp), "TECH.") << "the player's command";
    EXPECT_EQ(deskMark(keys.frames.back()).find("POWTORKA"), std::string::npos);
    EXPECT_NE(lastLine(slurpFile(record())).find(" taken=4.30"), std::string::npos);
  }
  const auto others = [&] {
    std::vector<std::string> files = journalFiles();
    std::erase(files, replayed);
    return files;
  };
  for (const std::string& file : others()) std::filesystem::remove(file);

  // Killed at the prompt the Space has just opened: the shift can be taken up.
  {
    Keys keys;
    keys.script.keysAt(pollAtMinute(4, 31), " ");
    const Played taken = play(replay, keys);
    ASSERT_TRUE(taken.killed);
    ASSERT_EQ(others().size(), 1u);
    const std::string journal = slurpFile(others().front());
    EXPECT_EQ(lastLine(journal), "key " + std::to_string(pollAtMinute(4, 31)) + " 32") << journal;
    DeskRequest resume = request();
    resume.resume = true;
    const DeskChoice choice = chooseDesk(resume);
    EXPECT_FALSE(choice.refusal) << choice.refusal->fault.what;
    EXPECT_EQ(choice.kind, DeskKind::resume);
  }
  EXPECT_EQ(slurpFile(replayed), text) << "the replayed journal was changed";
}

// In a demo too one Space in a pause takes the desk and opens the prompt;
// any other key there only ends the pause, and a Q there quits nothing.
TEST_F(DeskTest, ADemoTakenInItsPauseOpensThePrompt) {
  DeskRequest demo = request();
  demo.demo = true;
  const struct {
    const char* name;
    const char* keys;
    int takenAt;
  } cases[] = {
      {"Space", " gt\rhp\rq", 4 * 60 + 50},
      {"Q, then Space in the main loop", "Q gt\rhp\rq", 4 * 60 + 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Keys keys;
    keys.script.keysAt(0, "x");
    keys.script.keysAt(pollAtMinute(4, 50) + 100, "P");
    keys.script.keysAt(pollAtMinute(4, 50) + 100, c.keys);
    keys.script.keysAt(~std::uint64_t{0}, "x");
    const Played played = play(demo, keys);
    ASSERT_FALSE(played.killed);
    EXPECT_EQ(played.takenAt, c.takenAt);
    EXPECT_EQ(played.state.cell(Cell::kHp), "TECH.");
    EXPECT_LT(played.state.clock, 5 * 60);
  }
}

// A journal found by itself that does not read never stops the game: the
// title names it and its line on row 24, offers nothing, and the file stays
// as it was to the byte.
TEST_F(DeskTest, ADamagedJournalFoundIsNamedOnTheTitle) {
  std::filesystem::create_directories(journals());
  const std::string name = "20261226-091623-seed7.journal";
  const std::string text =
      "tramdesk-journal format=1 version=test seed=7 "
      "start=2026-12-26T09:16:23+0100\nkey 0 120\nrest 0\nminute 12000 4.21\n"
      "key 12001 1x\nkey 12002";
  writeFile(journals() + "/" + name, text);
  const DeskChoice choice = chooseDesk(request());
  EXPECT_FALSE(choice.refusal);
  EXPECT_FALSE(choice.offered);
  Keys keys;
  keys.script.keysAt(0, "r");
  keys.script.keysAt(pollAtMinute(4, 25), "q");
  keys.script.keysAt(~std::uint64_t{0}, "x");
  const Played played = play(request(), keys);
  ASSERT_FALSE(played.killed);
  EXPECT_EQ(keys.frames.front().textAt(1, kPromptRow, 80),
            " Przebieg " + name + " uszkodzony w wierszu 5: pominiety" +
                std::string(80 - 43 - name.size() - 1, ' '));
  EXPECT_EQ(slurpFile(journals() + "/" + name), text);
  EXPECT_NE(played.summary.find("Ziarno 7."), std::string::npos)
      << "a new shift: " << played.summary;
}

// With a seed asked for (--seed, --daily) the title offers only a journal of
// that seed.
TEST_F(DeskTest, AnOfferIsOnlyOfTheSeedAskedFor) {
  interruptedShift();
  const struct {
    const char* name;
    std::optional<std::uint32_t> seed;
    bool offered;
  } cases[] = {
      {"no seed asked for", std::nullopt, true},
      {"the journal's seed", 7, true},
      {"another seed", 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeskRequest asked = request();
    asked.seed = c.seed;
    asked.newSeed = c.seed.value_or(3);
    const DeskChoice choice = chooseDesk(asked);
    EXPECT_EQ(choice.offered, c.offered);
    EXPECT_EQ(choice.notice.resume.has_value(), c.offered);
    EXPECT_EQ(choice.seed, asked.newSeed);
  }
}

// The title offers the lessons to a player with no record yet, and only
// where it has nothing else to say: not over a shift to take up, nor in a
// demo. Their keys come straight from the player: Q in them leaves no
// journal, no record and no summary.
TEST_F(DeskTest, TheLessonsForANewPlayer) {
  const struct {
    const char* name;
    bool newPlayer;
    bool demo;
    bool interrupted;
    bool offered;
  } cases[] = {
      {"a new player", true, false, false, true},
      {"a player with a record", false, false, false, false},
      {"a demo", true, true, false, false},
      {"a shift to take up", true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.interrupted) interruptedShift();
    DeskRequest asked = request();
    asked.newPlayer = c.newPlayer;
    asked.demo = c.demo;
    EXPECT_EQ(chooseDesk(asked).notice.lessons, c.offered);
  }
  std::filesystem::remove_all(journals());
  DeskRequest asked = request();
  asked.newPlayer = true;
  Keys keys;
  keys.script.keys("Tq");
  const Played played = play(asked, keys);
  EXPECT_FALSE(played.killed);
  EXPECT_TRUE(keys.script.scriptDone());
  EXPECT_EQ(keys.frames.front().textAt(1, kPromptRow, 4), " T -");
  EXPECT_EQ(keys.frames.back().textAt(1, 2, 6), " 1/10 ");
  EXPECT_EQ(played.summary, "");
  EXPECT_TRUE(journalFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(record()));
}

// The par is the bot's own day on the shift's seed, quitting at the
// player's minute, worked out here without the par's own code.
TEST_F(DeskTest, TheParIsTheBotsDayOnTheSameSeedAndMinutes) {
  for (const std::uint32_t seed : {5u, 12u}) {
    SCOPED_TRACE(seed);
    SeededRandom random(seed);
    QuittingBot bot(" 7.00");
    HeadlessShift botsDay(random, &bot);
    botsDay.run();
    Keys keys;
    keys.script.keysAt(0, "x");
    keys.script.keysAt(pollAtMinute(4, 22) + 5, " wp\rwz\r");
    keys.script.keysAt(pollAtMinute(7, 0), "q");
    keys.script.keysAt(~std::uint64_t{0}, "x");
    DeskRequest asked = request();
    asked.newSeed = seed;
    asked.seed = seed;
    const Played played = play(asked, keys);
    EXPECT_NE(played.summary.find("Dyspozytor programu, ten sam dzien i te minuty: " +
                                  std::to_string(botsDay.state().penaltyPoints) + " pkt."),
              std::string::npos)
        << played.summary;
  }
}

}  // namespace
}  // namespace tramdesk

// Whole headless shifts through the journal's devices as the real program
// stacks them: what the recorder writes is what the game read, a check of it
// agrees with its rating, a replay at any speed and a resume from any point
// of it end as the shift did, and the program refuses a journal that does not
// read.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bot/dispatcher_bot.h"
#include "desk/desk.h"
#include "game_pane.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"
#include "logbook/journal.h"
#include "logbook/journal_device.h"
#include "logbook/journal_player.h"
#include "logbook/shift_report.h"
#include "quitting_bot.h"
#include "scripted_device.h"
#include "shell.h"
#include "shift/shift.h"
#include "shift/speed.h"
#include "temp_directory.h"

namespace tramdesk {
namespace {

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

// What the journal holds is these tests' matter, not whether it reached the
// disk: a flush a minute would make them as slow as the disk.
const RecordCalls kUnflushedCalls{.sync = [](int) { return 0; }};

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
  JournalRecorder recorder(device, {directory, seed, "test"}, nullptr, kUnflushedCalls);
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

// A resume, for the recorder: it goes on in `journal`.
struct Resuming final : ResumeSource {
  explicit Resuming(const Journal& journal) : journal(journal) {}
  const Journal* resumedJournal() const override { return &journal; }
  const Journal& journal;
};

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
    JournalReplay replay(journal, live.device);
    const Played replayed = play(replay, journal.seed);
    EXPECT_EQ(replayed.report, shift.played.report);
    EXPECT_FALSE(replay.playerAtDesk());
  }
}

// A journal holds polls, not real time: one recorded day, replayed from three
// speeds with + and - pressed as it plays, ends with the recorded report. The
// keys reach the game: each replay ends at the minute they step it to.
TEST(ShiftJournal, AReplayEndsAsRecordedAtEverySpeed) {
  TempDirectory dir;
  const RecordedShift shift = recordShift(dir / "journal", 6, "");
  Journal journal;
  ASSERT_FALSE(readJournal(shift.path, journal));
  ASSERT_GT(shift.played.points, 0u) << "a day with nothing charged shows nothing";
  // Between the journal's keys, and at the poll of one of them, where the
  // player's key waits behind the journal's.
  const std::uint64_t atJournalKey = journal.keys[journal.keys.size() / 2].poll;
  ASSERT_GT(atJournalKey, pollAtMinute(5, 10));
  ASSERT_LT(atJournalKey, pollAtMinute(22, 0));
  const struct {
    std::int64_t startMs;
    std::int64_t endMs;  // + ; - - ; + + + -
  } speeds[] = {{4000, 1000}, {1000, 500}, {100, 250}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(s.startMs);
    ScriptedDevice live;
    live.minute = s.startMs * kNanosecondsPerMillisecond;
    live.keysAt(0, "x");
    live.keysAt(pollAtMinute(5, 10), "+");
    live.keysAt(atJournalKey, "--");
    live.keysAt(pollAtMinute(22, 0), "+++-");
    live.keysAt(~std::uint64_t{0}, "x");
    JournalReplay replay(journal, live);
    const Played replayed = play(replay, journal.seed);
    EXPECT_EQ(replayed.report, shift.played.report);
    EXPECT_EQ(replayed.points, shift.played.points);
    EXPECT_EQ(replayed.minutes, shift.played.minutes);
    EXPECT_FALSE(replay.playerAtDesk());
    EXPECT_TRUE(live.scriptDone());
    EXPECT_EQ(live.minute, s.endMs * kNanosecondsPerMillisecond);
  }
}

// The journal's file calls as a shift makes them, each write named by its
// line's first word, and the real time of each flush by the clock they share.
std::vector<std::string> fileCalls;
std::vector<std::int64_t> callTimes;
std::int64_t fakeNow = 0;
const RecordCalls kTracedCalls{
    [](int fd, int operation) {
      fileCalls.push_back((operation & LOCK_EX) != 0 ? "exclusive lock" : "other lock");
      callTimes.push_back(fakeNow);
      return flock(fd, operation);
    },
    [](int fd, const void* data, std::size_t size) {
      const std::string_view line(static_cast<const char*>(data), size);
      fileCalls.push_back(std::string(line.substr(0, line.find(' '))));
      callTimes.push_back(fakeNow);
      return write(fd, data, size);
    },
    [](int fd) {
      fileCalls.push_back("fsync");
      callTimes.push_back(fakeNow);
      return fsync(fd);
    },
    [] { return fakeNow; },
};

std::string joined(const std::vector<std::string>& calls) {
  std::string text;
  for (const std::string& call : calls) text += (text.empty() ? "" : ", ") + call;
  return text;
}

// Scripted keys with real time: a poll takes its share of a minute of
// `minute` nanoseconds on the traced calls' clock.
class ClockedDevice final : public ConsoleDevice {
 public:
  ClockedDevice(ScriptedDevice& inner, std::int64_t minute) : inner_(inner), minute_(minute) {}
  void present(const TextScreen& screen) override { inner_.present(screen); }
  void ringBell() override {}
  bool isKeyWaiting() override { return inner_.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override {
    const std::uint32_t made = inner_.pollKeyboard(polls);
    fakeNow = static_cast<std::int64_t>(inner_.polls) * minute_ / kPollsPerMinute;
    return made;
  }
  std::uint8_t readByte() override { return inner_.readByte(); }
  std::int64_t minuteNanoseconds() const override { return minute_; }

 private:
  ScriptedDevice& inner_;
  std::int64_t minute_;
};

// What a crash of the machine must not take: the header with the keys
// before it, the resume and the rating reach the disk as they are written,
// a key's line and a finished command within a second of real time or at
// the minute's end if that comes sooner. An idle minute's end wakes no disk:
// its line waits for the kernel's own writeback.
TEST(ShiftJournal, KeysReachTheDiskWithinASecondAndAnIdleMinuteNever) {
  TempDirectory dir;
  const auto played = [&](ConsoleDevice& device, const ResumeSource* resumes) {
    fileCalls.clear();
    callTimes.clear();
    fakeNow = 0;
    JournalRecorder recorder(device, {dir / "journal", 7, "test"}, resumes, kTracedCalls);
    play(recorder, 7, &recorder);
    EXPECT_EQ(recorder.error(), "");
    return recorder.path();
  };
  const std::uint64_t command = pollAtMinute(4, 21) + 5;
  const auto script = [&](ScriptedDevice& keys) {
    keys.keysAt(0, "x");
    keys.keysAt(command, " wp\rwz\r");
    keys.keysAt(pollAtMinute(4, 23) + 5, "q");
    keys.keysAt(~std::uint64_t{0}, "x");
  };
  const std::string command7 = "key, key, key, key, key, key, key, rest, ";
  const struct {
    const char* name;
    std::int64_t minute;  // 0: no real time
    std::string calls;
    std::int64_t commandSynced;  // real time from the command's first key to its flush
  } cases[] = {
      {"no real time: at the minute's end", 0,
       "exclusive lock, tramdesk-journal, fsync, minute, " + command7 +
           "minute, fsync, minute, key, rating, fsync",
       0},
      {"a minute of 60 s: a second after the command", 60'000'000'000,
       "exclusive lock, tramdesk-journal, fsync, minute, " + command7 +
           "fsync, minute, minute, key, rating, fsync",
       1'000'000'000},
      // The key is read at the minute's 6th poll.
      {"a minute of 0.1 s: at the minute's end", 100'000'000,
       "exclusive lock, tramdesk-journal, fsync, minute, " + command7 +
           "minute, fsync, minute, key, rating, fsync",
       std::int64_t{100'000'000} * (kPollsPerMinute - 6) / kPollsPerMinute},
  };
  std::string path;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDevice keys;
    script(keys);
    ClockedDevice clocked(keys, c.minute);
    path = played(c.minute > 0 ? static_cast<ConsoleDevice&>(clocked) : keys, nullptr);
    EXPECT_EQ(joined(fileCalls), c.calls);
    const auto at = [&](const char* call, int nth) {
      for (std::size_t i = 0; i < fileCalls.size(); ++i) {
        if (fileCalls[i] == call && --nth == 0) return callTimes[i];
      }
      return std::int64_t{-1};
    };
    // Within a poll of the time.
    const std::int64_t synced = at("fsync", 2) - at("key", 1);
    EXPECT_GE(synced, c.commandSynced);
    EXPECT_LE(synced, c.commandSynced + c.minute / kPollsPerMinute);
  }

  // The next command begun before the flush: a prompt left open holds the
  // clock, not the finished command's flush.
  {
    ScriptedDevice keys;
    keys.keysAt(0, "x");
    keys.keysAt(command, " wp\rwz\r");
    keys.keysAt(command + 10, " w");
    ClockedDevice clocked(keys, 60'000'000'000);
    fileCalls.clear();
    callTimes.clear();
    fakeNow = 0;
    JournalRecorder recorder(clocked, {dir / "open", 7, "test"}, nullptr, kTracedCalls);
    EXPECT_THROW(play(recorder, 7, &recorder), ScriptExhausted);
    EXPECT_EQ(joined(fileCalls),
              "exclusive lock, tramdesk-journal, fsync, minute, " + command7 + "key, key, fsync");
  }

  // Cut after its first minute and taken up again: the resume goes on in the
  // same file, under its lock, and is flushed at once.
  const std::string text = slurpFile(path);
  writeFile(path, text.substr(0, text.find("minute 24000")));
  Journal journal;
  ASSERT_FALSE(readJournal(path, journal));
  ScriptedDevice live;
  live.keysAt(~std::uint64_t{0}, "x");
  JournalCatchUp player(journal, &live);
  const Resuming resuming(journal);
  played(player, &resuming);
  const std::string calls = joined(fileCalls);
  EXPECT_TRUE(calls.starts_with("exclusive lock, resume, fsync, ")) << calls;
  EXPECT_TRUE(calls.ends_with(", rating, fsync")) << calls;
}

// A full disk: each write puts in what still fits of 4096 bytes.
std::size_t bytesOnDisk = 0;
const RecordCalls kFullAt4096{
    .write =
        [](int fd, const void* data, std::size_t size) {
          const std::size_t room = 4096 - std::min<std::size_t>(bytesOnDisk, 4096);
          if (room == 0) {
            errno = ENOSPC;
            return ssize_t{-1};
          }
          const ssize_t n = write(fd, data, std::min(size, room));
          if (n > 0) bytesOnDisk += static_cast<std::size_t>(n);
          return n;
        },
    .sync = [](int) { return 0; },
};

// A tmpfs of 16 KiB mounted over `path` while it lives; as root only.
class TinyFileSystem {
 public:
  explicit TinyFileSystem(const std::string& path) : path_(path) {
    if (mount("tramdesk-test", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0700") !=
        0) {
      why_ = std::strerror(errno);
    }
  }
  ~TinyFileSystem() {
    if (why_.empty()) umount2(path_.c_str(), MNT_DETACH);
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;
  // Why it could not be mounted; empty if it is.
  const std::string& why() const { return why_; }

 private:
  std::string path_;
  std::string why_;
};

// A journal the disk cut short does not tell the shift as it was played to
// its rating: it is closed under another name, the warning says so, and the
// game never offers it, nor an older interrupted one in its place.
TEST(ShiftJournal, AJournalCutShortByAFullDiskIsNeverOffered) {
  const struct {
    const char* name;
    bool tiny;  // a real file system of 16 KiB, else the file calls
  } cases[] = {
      {"the file calls give out at 4096 bytes", false},
      {"a 16 KiB file system", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    std::filesystem::create_directory(dir / "state");
    std::optional<TinyFileSystem> tiny;
    if (c.tiny) {
      tiny.emplace(dir / "state");
      if (!tiny->why().empty()) {
        std::cout << "[  SKIPPED ] " << c.name << ": cannot mount a tmpfs: " << tiny->why() << '\n';
        continue;
      }
    }
    const std::string journals = dir / "state/journal";
    bytesOnDisk = 0;
    QuittingBot bot("");
    TextScreen seen;
    PlayerDevice device(seen, &bot);
    JournalRecorder recorder(device, {journals, 3, "test"}, nullptr,
                             c.tiny ? RecordCalls{} : kFullAt4096);
    Keyboard keyboard(seen, recorder);
    SeededRandom random(3);
    Game game{LineState{}, seen, keyboard, random};
    unsigned minutes = 0;
    runProgram(game, [&](const ShiftResult& r) {
      recorder.rate(r.state.penaltyPoints, r.minutesPlayed);
      minutes = r.minutesPlayed;
    });
    EXPECT_EQ(minutes, kFullDayMinutes) << "the game went on to its rating";
    const std::string cut =
        journals + "/" + std::filesystem::path(recorder.path()).filename().string();
    EXPECT_TRUE(cut.ends_with(".journal.cut")) << cut;
    EXPECT_EQ(recorder.error(), "nie mozna zapisac '" + cut.substr(0, cut.size() - 4) +
                                    "': No space left on device; przebieg zamkniety jako '" +
                                    std::filesystem::path(cut).filename().string() +
                                    "' i nie bedzie proponowany do wznowienia");
    EXPECT_EQ(newestJournal(journals), "");
    EXPECT_EQ(newestJournal(journals, true), "");
    Journal journal;
    EXPECT_FALSE(readJournal(cut, journal)) << "still a journal to replay";
    EXPECT_FALSE(journal.rating);
    if (!c.tiny) {
      EXPECT_EQ(slurpFile(cut).size(), 4096u);
    }
  }
}

// Where a rename is refused too, the mode alone keeps it out of the offer.
TEST(ShiftJournal, AJournalThatCouldNotBeRenamedIsClosedByItsMode) {
  TempDirectory dir;
  JournalFile file(kFullAt4096);
  bytesOnDisk = 4090;
  file.create(dir.path(), "2026-12-26T09:16:23+0100", 7);
  const std::string path = file.path();
  // Taken before the failure: the rename finds its name already a directory's.
  std::filesystem::create_directories(closedJournalPath(path) + "/x");
  file.write(journalHeader("test", 7, "2026-12-26T09:16:23+0100"));
  EXPECT_FALSE(file.isOpen());
  EXPECT_TRUE(file.error().ends_with("; przebieg zamkniety i nie bedzie proponowany do wznowienia"))
      << file.error();
  EXPECT_EQ(newestJournal(dir.path()), "");
  EXPECT_EQ(newestJournal(dir.path(), true), "");
}

// Cut at any line, as a kill leaves it, resumed with the keys that followed
// at the polls they came at: the day ends as it did. The cuts are shared out
// over a few cases so that they run side by side.
constexpr std::size_t kResumeShards = 6;
class ResumeCuts : public testing::TestWithParam<std::size_t> {};

TEST_P(ResumeCuts, AResumeFromAnyLineEndsAsTheShiftDid) {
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
  for (std::size_t shard = GetParam(); shard < cuts.size(); shard += kResumeShards) {
    const std::size_t cut = cuts[shard];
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
    JournalCatchUp player(journal, &live);
    const Resuming resuming(journal);
    JournalRecorder recorder(player, {dir / "unused", journal.seed, "test"}, &resuming,
                             kUnflushedCalls);
    const Played resumed = play(recorder, journal.seed, &recorder);
    EXPECT_EQ(resumed.report, shift.played.report);
    EXPECT_EQ(resumed.points, shift.played.points);
    EXPECT_TRUE(player.handedOver());
    // It went on in the same journal, which now reads as the whole day.
    Journal after;
    ASSERT_FALSE(readJournal(path, after));
    EXPECT_EQ(after.resumes, 1);
    ASSERT_TRUE(after.rating);
    EXPECT_EQ(after.rating->points, shift.played.points);
    EXPECT_EQ(after.keys.size(), whole.keys.size());
  }
}

INSTANTIATE_TEST_SUITE_P(ShiftJournal, ResumeCuts, testing::Range(std::size_t{0}, kResumeShards));

const std::string kTitleOnly =
    "tramdesk-journal format=1 version=" TRAMDESK_VERSION
    " seed=7 start=2026-12-26T09:16:23+0100\nkey 0 120\nrest 0\nminute 12000 4.21\n";

// Only what was asked for is refused: a journal the game finds and cannot
// take up is passed over.
TEST(ShiftJournal, AFoundJournalIsOfferedOnlyIfItCanBeTakenUp) {
  const std::string finished = kTitleOnly + "key 12001 113\nrating 12001 points=0 minutes=2\n";
  const struct {
    const char* name;
    std::string text;
    int offeredFault;  // its line; 0: none
    bool offered;      // found, it is offered
    int askedFault;
    bool played;  // asked for, it is played
  } cases[] = {
      {"interrupted", kTitleOnly, 0, true, 0, true},
      {"another version",
       "tramdesk-journal format=1 version=0.9 seed=7 start=2026-12-26T09:16:23+0100\nkey 0 120\n",
       0, false, 1, false},
      {"another format", "tramdesk-journal format=9\n", 0, false, 1, false},
      {"not a journal", "hello\n", 0, false, 1, false},
      {"finished", finished, 0, false, 0, true},
      {"edited", kTitleOnly + "key 12001 113x\n", 5, false, 5, false},
      {"a key the game would not read", kTitleOnly + "key 12000 32\n", 5, false, 5, false},
      // Passed over when found, as every finished one is.
      {"a rating the game does not give",
       kTitleOnly + "key 12001 113\nrating 12001 points=3 minutes=2\n", 0, false, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const std::string path = dir / "j.journal";
    writeFile(path, c.text);
    for (const bool found : {true, false}) {
      SCOPED_TRACE(found ? "found" : "asked for");
      Journal journal;
      bool usable = false;
      const auto fault = loadJournal(path, TRAMDESK_VERSION, found, runUnseen, journal, usable);
      EXPECT_EQ(fault ? fault->line : 0, found ? c.offeredFault : c.askedFault)
          << (fault ? fault->what : "");
      EXPECT_EQ(usable, found ? c.offered : c.played);
    }
  }
}

// A journal asked for that does not read ends the program before its title
// with one line naming the file and the line, and one saying how to go on;
// the file stays as it was to the byte, a torn last line included.
TEST(ShiftJournal, TheProgramRefusesABadJournalWithStatusTwo) {
  TempDirectory dir;
  const std::string journals = dir / "state/tramdesk/journal";
  std::filesystem::create_directories(journals);
  const std::string finished = kTitleOnly + "key 12001 113\nrating 12001 points=0 minutes=2\n";
  const std::string goOn =
      "tramdesk: the journal is left as it is; without --resume the game "
      "plays a new shift\n";
  const std::string goOnReplay =
      "tramdesk: the journal is left as it is; without --replay the "
      "game plays a new shift\n";
  const struct {
    const char* name;
    std::string file;  // under the journal directory when `found`
    bool found;
    std::string text;
    std::string options;  // FILE stands for the journal's path
    std::string message;  // after "tramdesk: "; FILE as above
    std::string howToGoOn;
  } cases[] = {
      {"a key the game would not read", "j.journal", false, kTitleOnly + "key 12000 32\n",
       "--resume FILE", "FILE:5: a key at the poll of a rest", goOn},
      {"a bad line and a torn last line", "j.journal", false,
       kTitleOnly + "key 12001 1x\nkey 12002 32\nminute 2400", "--resume FILE", "FILE:5: not a key",
       goOn},
      {"the newest interrupted one, with a torn last line", "20261226-091623-seed7.journal", true,
       kTitleOnly + "key 12000 32\nkey 12005 3", "--resume", "FILE:5: a key at the poll of a rest",
       goOn},
      {"a title of two keys", "j.journal", false,
       "tramdesk-journal format=1 version=" TRAMDESK_VERSION
       " seed=7 start=2026-12-26T09:16:23+0100\nkey 0 120\nkey 0 121\n",
       "--replay FILE", "FILE:3: a key at a poll where the game was not reading keys", goOnReplay},
      {"a replay with a torn last line", "j.journal", false, kTitleOnly + "key 12000 32\nkey 120",
       "--replay FILE", "FILE:5: a key at the poll of a rest", goOnReplay},
      {"another version", "j.journal", false,
       "tramdesk-journal format=1 version=0.9 seed=7 start=2026-12-26T09:16:23+0100\nkey 0 120\n",
       "--replay FILE", "FILE:1: a journal of version 0.9, this game is " TRAMDESK_VERSION,
       goOnReplay},
      {"not a journal", "j.journal", false, "hello\n", "--resume FILE",
       "FILE:1: not a tramdesk journal", goOn},
      {"played to its rating", "j.journal", false, finished, "--resume FILE",
       "FILE:6: this shift was played to its rating", goOn},
      {"missing", "missing.journal", false, "", "--replay FILE", "FILE: No such file or directory",
       ""},
      {"a device", "/dev/zero", false, "", "--replay FILE", "FILE: not a file", ""},
      {"no interrupted shift", "20261226-091623-seed7.journal", true, finished, "--resume",
       "--resume: no interrupted shift in " + journals, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.file.starts_with('/')
                                 ? c.file
                                 : (c.found ? journals : dir.path().string()) + "/" + c.file;
    if (!c.text.empty()) writeFile(path, c.text);
    const auto withPath = [&](std::string text) {
      for (std::size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE")) {
        text.replace(at, 4, path);
      }
      return text;
    };
    // No terminal: a journal that passed would end the game there, with status 1.
    const Outcome outcome =
        shell("env HOME=" + dir.path().string() + " XDG_STATE_HOME=" + (dir / "state") + " " +
              kGame + " " + withPath(c.options) + " </dev/null 2>" + (dir / "err"));
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.output, "") << "the title was shown";
    EXPECT_EQ(slurpFile(dir / "err"), "tramdesk: " + withPath(c.message) + "\n" + c.howToGoOn);
    if (!c.text.empty()) {
      EXPECT_EQ(slurpFile(path), c.text) << "the journal was changed";
      std::filesystem::remove(path);
    }
  }
  // A shift another game is playing now is not to be taken up.
  const std::string path = journals + "/20261226-091623-seed7.journal";
  writeFile(path, kTitleOnly);
  JournalFile playing;
  playing.reopen(path);
  ASSERT_TRUE(playing.isOpen()) << playing.error();
  EXPECT_EQ(shell("env HOME=" + dir.path().string() + " XDG_STATE_HOME=" + (dir / "state") + " " +
                  kGame + " --resume " + path + " </dev/null 2>" + (dir / "err"))
                .status,
            2);
  EXPECT_EQ(slurpFile(dir / "err"), "tramdesk: " + path + ": another game is playing this shift\n");
  // Nor when it is the only interrupted one and --resume is left to find it.
  EXPECT_EQ(shell("env HOME=" + dir.path().string() + " XDG_STATE_HOME=" + (dir / "state") + " " +
                  kGame + " --resume </dev/null 2>" + (dir / "err"))
                .status,
            2);
  EXPECT_EQ(slurpFile(dir / "err"), "tramdesk: " + path + ": another game is playing this shift\n");
}

}  // namespace
}  // namespace tramdesk

/*
 * Checks the record's line format, the standing worked out from it and the file that holds it. The
 * ShiftRecord tests work on strings: what recordLine writes must parse back to the same record,
 * and cut, reordered or out-of-range lines must not. The ShiftRecordFile tests run updateRecord on
 * files in temporary directories and look at modes, bytes kept, the order of lock, write and
 * flush, many processes appending at once, and places that cannot be written. They reach the file
 * calls through RecordCalls, with one set that notes each call before or after making it and one
 * that leaves out the flush.
 */
#include "logbook/shift_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "temp_directory.h"

namespace tramdesk {
namespace {

// The last two fields, no resumes and no takenAt, make recordLine leave out both optional tokens.
// 1179 is the highest count of minutes the parser takes; 1180 is among the refused lines below.
const ShiftRecord kShift{"2026-12-24T13:07:23+0100", 4567, "1.0.0", 1179, 19, 6, 0, ""};

// parseRecordLine takes a line without its end: a '\n' left on would be refused as a control
// character. The line must not be empty, since pop_back needs a character to take.
std::string withoutLineEnd(std::string line) {
  line.pop_back();
  return line;
}

TEST(ShiftRecord, ReadsBackItsOwnLinesAndNoOther) {
  const std::string line = recordLine(kShift);
  // The exact text matters as well as the round trip: a change made to writer and parser alike
  // would still read back, yet leave the lines already in players' files unreadable.
  EXPECT_EQ(line,
            "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 "
            "points=19 rating=6\n");
  EXPECT_EQ(parseRecordLine(withoutLineEnd(line)), kShift);
  // A crash can cut a line anywhere: no cut of it reads as a shift.
  for (std::size_t cut = 0; cut + 1 < line.size(); ++cut) {
    SCOPED_TRACE(line.substr(0, cut));
    // The longest cut ends in "rating=", which valueOf refuses because no value follows. This
    // holds because the last value is a single digit; with two digits, a cut between them would
    // still read as a shift.
    EXPECT_FALSE(parseRecordLine(line.substr(0, cut)));
  }
  // All but the last are the good line with one thing wrong. The doubled space makes an empty
  // token that matches no key, 4294967296 is one more than 32 bits hold, and from_chars takes
  // neither "+19" nor, for an unsigned value, "-1".
  const char* const foreign[] = {
      "format=2 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=6",
      "format=1 seed=4567 time=2026-12-24T13:07:23+0100 version=1.0.0 minutes=1179 points=19 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=6 mood=fine",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=6 ",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=6\r",
      "format=1  time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=6",
      "format=1 time=2026-12-24 13:07:23 seed=4567 version=1.0.0 minutes=1179 points=19 rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4294967296 version=1.0.0 minutes=1179 points=19 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=-1 version=1.0.0 minutes=1179 points=19 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version= minutes=1179 points=19 rating=6",
      // A version that would send an escape to the terminal of whoever reads the record.
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1\x1b[2J minutes=1179 points=19 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=0 points=19 rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1180 points=19 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=65536 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=+19 "
      "rating=6",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=0",
      "format=1 time=2026-12-24T13:07:23+0100 seed=4567 version=1.0.0 minutes=1179 points=19 "
      "rating=7",
      "# my best day",
  };
  for (const char* line : foreign) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(parseRecordLine(line));
  }
}

// How the shift came to be played, after the rating: each may stand alone.
TEST(ShiftRecord, ResumedAndTakenFromAReplay) {
  // Resumed alone, taken alone, then both. The second makes the parser step over the absent
  // "resumed" key to reach "taken".
  const ShiftRecord shifts[] = {
      {"2026-12-24T13:07:23+0100", 7, "1.0.0", 300, 4, 5, 2, ""},
      {"2026-12-24T13:07:23+0100", 7, "1.0.0", 300, 4, 5, 0, "9.47"},
      {"2026-12-24T13:07:23+0100", 7, "1.0.0", 300, 4, 5, 1, "13.05"},
  };
  for (const ShiftRecord& shift : shifts) {
    const std::string line = recordLine(shift);
    SCOPED_TRACE(line);
    EXPECT_EQ(parseRecordLine(withoutLineEnd(line)), shift);
  }
  EXPECT_EQ(recordLine(shifts[2]),
            "format=1 time=2026-12-24T13:07:23+0100 seed=7 version=1.0.0 minutes=300 points=4 "
            "rating=5 resumed=1 taken=13.05\n");
  const std::string base =
      "format=1 time=2026-12-24T13:07:23+0100 seed=7 version=1.0.0 minutes=300 points=4 rating=5";
  // Zero resumes is refused because the writer leaves the token out instead. The last two tails
  // fail on order: the parser only moves forward through its keys, so one that comes late or twice
  // finds no key left to match.
  for (const char* tail : {" resumed=0", " resumed=x", " taken=9:47", " taken=947",
                           " taken=", " taken=9.47 resumed=1", " resumed=1 resumed=1"}) {
    SCOPED_TRACE(tail);
    EXPECT_FALSE(parseRecordLine(base + tail));
  }
}

// A shift that counts in the standing, as it has no takenAt. Only the seed, minutes and points
// vary, and fewer points are better.
std::string lineFor(std::uint32_t seed, unsigned minutes, unsigned points) {
  return recordLine({"2026-12-24T13:07:23+0100", seed, "1.0.0", minutes, points, 1, 0, ""});
}

// A shift taken over from a demo or a replay is kept, but set against nothing.
TEST(ShiftRecord, StandingCountsOnlyTheSameSeedAndMinutes) {
  // With 0 points over 1179 minutes it would be the best on seed 7 and the best full day if it
  // were counted, so a slip shows in both.
  const std::string takenOver =
      recordLine({"2026-12-24T13:07:23+0100", 7, "1.0.0", 1179, 0, 6, 0, "5.00"});
  // The torn line would have held 1 point, better than any counted shift on its seed; its 40
  // characters end just after the time. The last line has no line end and must still be looked at.
  const std::string text = lineFor(7, 1179, 30) + lineFor(7, 1179, 12) + lineFor(7, 100, 3) +
                           takenOver + lineFor(8, 1179, 9) + "\n" + "a hand edit\n" +
                           withoutLineEnd(lineFor(7, 1179, 1)).substr(0, 40) + "\n" +
                           lineFor(7, 1179, 25) + "format=2 a line of the future";
  // Seed 7 over 1179 minutes has 30, 12 and 25 points: three shifts, the best 12. The 3 points
  // over 100 minutes belong to the second case only.
  const struct {
    std::uint32_t seed;
    unsigned minutes;
    int earlier;
    std::optional<unsigned> bestOnSeed;
  } cases[] = {
      {7, 1179, 3, 12u},
      {7, 100, 1, 3u},
      {8, 1179, 1, 9u},
      {8, 100, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seed) + " over " + std::to_string(c.minutes));
    // A new Standing for each case, because addToStanding adds to the counts and bests it is
    // given.
    Standing s;
    addToStanding(text, c.seed, c.minutes, s);
    EXPECT_EQ(s.earlierOnSeed, c.earlier);
    EXPECT_EQ(s.bestOnSeed, c.bestOnSeed);
    // The best full day is taken over every seed, so it is 9, from seed 8, in all four cases. The
    // 3 points do not count here, being over 100 minutes.
    EXPECT_EQ(s.bestFullDay, 9u);
    // The empty line holds nothing; the edit, the torn line and the future one are skipped.
    EXPECT_EQ(s.skipped, 3);
  }
}

TEST(ShiftRecord, PathFromTheEnvironment) {
  const struct {
    const char* xdg;
    const char* home;
    const char* path;
  } cases[] = {
      {"/s", "/h", "/s/tramdesk/shifts"},
      {nullptr, "/h", "/h/.local/state/tramdesk/shifts"},
      {"", "/h", "/h/.local/state/tramdesk/shifts"},
      {"state", "/h", "/h/.local/state/tramdesk/shifts"},  // relative: ignored
      {nullptr, "", ""},
      {nullptr, "home", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // An unset variable is a null pointer, which must not be made into a std::string.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(recordPath(c.xdg, c.home), c.path);
  }
}

// Keeps the permission bits and drops the file type. If stat fails, the zeroed struct gives 0,
// which matches no mode expected here.
mode_t modeOf(const std::string& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(ShiftRecordFile, MadeInPrivateDirectoriesOnlyToAppend) {
  TempDirectory dir;
  const std::string path = dir / "state/tramdesk/shifts";
  Standing s;
  // Reading opens without O_CREAT, so a missing file ends in ENOENT, which updateRecord turns into
  // a known, empty record.
  EXPECT_EQ(updateRecord(path, 7, 1179, "", s), "");
  EXPECT_TRUE(s.known) << "no record yet is a record with no shifts";
  EXPECT_FALSE(std::filesystem::exists(dir / "state")) << "reading alone made directories";

  EXPECT_EQ(updateRecord(path, 7, 1179, lineFor(7, 1179, 12), s), "");
  // The umask can only take bits away. A usual one such as 022 takes none from 0700 or 0600; one
  // that masks the owner's bits would fail these checks.
  EXPECT_EQ(modeOf(dir / "state"), 0700u);
  EXPECT_EQ(modeOf(dir / "state/tramdesk"), 0700u);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(slurpFile(path), lineFor(7, 1179, 12));
}

TEST(ShiftRecordFile, TornAndForeignLinesAreSkippedAndKept) {
  // One shift that reads and two lines that do not, hence 2 skipped; the torn line in the second
  // case makes it 3.
  const std::string kept = lineFor(7, 1179, 30) + "a hand edit\n" + "format=2 future\n";
  const struct {
    const char* name;
    std::string before;
    int skipped;
  } cases[] = {
      {"ends whole", kept, 2},
      // The torn line gets a line end of its own, so the new one stays whole.
      {"ends torn", kept + withoutLineEnd(lineFor(7, 1179, 5)).substr(0, 30), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const std::string path = dir / "shifts";
    writeFile(path, c.before);
    Standing s;
    EXPECT_EQ(updateRecord(path, 7, 1179, lineFor(7, 1179, 12), s), "");
    EXPECT_EQ(s.skipped, c.skipped);
    // The new line has 12 points and would win if counted: updateRecord folds the old text into
    // the standing before it writes.
    EXPECT_EQ(s.bestOnSeed, 30u) << "the new line counted among the earlier ones";
    const std::string after = slurpFile(path);
    // rfind from position 0 can match only at the start, so this asks whether the old bytes are
    // still a prefix. It is an ASSERT because substr below throws if the file has become shorter
    // than that.
    ASSERT_EQ(after.rfind(c.before, 0), 0u) << "an old line was changed";
    const std::string added = after.substr(c.before.size());
    EXPECT_EQ(added, (c.before.back() == '\n' ? "" : "\n") + lineFor(7, 1179, 12));

    Standing again;
    addToStanding(after, 7, 1179, again);
    EXPECT_EQ(again.skipped, c.skipped);
    // This is what shows a lost line: glued to the torn one, the new line would leave skipped at 3
    // but the best at 30.
    EXPECT_EQ(again.bestOnSeed, 12u);
  }
}

// What the record's file calls did, in order; each is also made for real.
struct Trace {
  // Locks are entered once granted; writes and flushes are entered just before they are made.
  std::vector<std::string> calls;
  std::string path;
  int heldElsewhere = -1;  // another game's lock, let go after a few tries
  // Counted only while heldElsewhere is open, so it stays 0 in cases without another game.
  int tries = 0;

  // Whether another descriptor of the file could take it now.
  bool lockedAgainstOthers() const {
    // A flock lock belongs to the open file description, so a second open of the file competes
    // with the first even within one process. A duplicate of the descriptor would share the lock
    // and see nothing.
    const int other = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A shared request is refused only while someone holds the lock exclusively. If it is granted,
    // the close below gives it back.
    const bool locked = flock(other, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(other);
    return locked;
  }
};
// Global because RecordCalls holds plain function pointers: the lambdas below cannot capture
// anything. Each case has to reset it.
Trace trace;

const RecordCalls kTracedCalls{
    [](int fd, int operation) {
      // The first two tries are refused and updateRecord sleeps between them. The third closes the
      // other descriptor first, which frees its lock, so the flock that follows succeeds.
      if (trace.heldElsewhere >= 0 && ++trace.tries == 3) {
        close(trace.heldElsewhere);
        trace.heldElsewhere = -1;
      }
      const int done = flock(fd, operation);
      // Refused tries leave no entry, so waiting does not change the expected list. Nothing runs
      // between a refused flock and the return, which keeps errno as lockWithPatience must see it.
      if (done == 0) {
        trace.calls.push_back((operation & LOCK_EX) != 0 ? "exclusive lock" : "shared lock");
      }
      return done;
    },
    [](int fd, const void* data, std::size_t size) {
      // The probe comes before the write, so that the errno the caller sees is the write's own.
      trace.calls.push_back(trace.lockedAgainstOthers() ? "write, locked" : "write, unlocked");
      return write(fd, data, size);
    },
    [](int fd) {
      trace.calls.push_back(trace.lockedAgainstOthers() ? "fsync, locked" : "fsync, unlocked");
      return fsync(fd);
    },
};

// The line goes in under an exclusive lock and is flushed before the lock is
// let go; reading alone shares the lock and neither writes nor flushes. A
// lock held by another game is waited for.
TEST(ShiftRecordFile, AppendsUnderItsLockAndFlushesBeforeLettingGo) {
  const struct {
    const char* name;
    bool appending;
    bool heldElsewhere;
    std::vector<std::string> calls;
  } cases[] = {
      {"appending", true, false, {"exclusive lock", "write, locked", "fsync, locked"}},
      {"reading", false, false, {"shared lock"}},
      {"appending after another game",
       true,
       true,
       {"exclusive lock", "write, locked", "fsync, locked"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    trace = {};
    trace.path = dir / "shifts";
    writeFile(trace.path, lineFor(7, 1179, 30));
    if (c.heldElsewhere) {
      // Its own open of the file, so that this lock stands against updateRecord's as another
      // process's would.
      trace.heldElsewhere = open(trace.path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(flock(trace.heldElsewhere, LOCK_EX), 0);
    }
    Standing s;
    EXPECT_EQ(
        updateRecord(trace.path, 7, 1179, c.appending ? lineFor(7, 1179, 12) : "", s, kTracedCalls),
        "");
    EXPECT_EQ(trace.calls, c.calls);
    EXPECT_EQ(s.bestOnSeed, 30u);
    if (c.heldElsewhere) {
      EXPECT_GE(trace.tries, 3) << "the other game's lock was not waited for";
    }
    EXPECT_FALSE(trace.lockedAgainstOthers()) << "the lock outlived the update";
    EXPECT_EQ(slurpFile(trace.path),
              lineFor(7, 1179, 30) + (c.appending ? lineFor(7, 1179, 12) : ""));
  }
}

// The flush is the test above's; here it would only make the test as slow as
// the disk.
const RecordCalls kUnflushedCalls{.sync = [](int) { return 0; }};

// 20 games ending at once, each recording 10 shifts. They start together,
// when the pipe closes, so that they meet at the lock rather than take turns.
TEST(ShiftRecordFile, ConcurrentAppendsLoseAndInterleaveNothing) {
  constexpr int kGames = 20;
  constexpr int kShifts = 10;
  TempDirectory dir;
  const std::string path = dir / "state/tramdesk/shifts";
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int game = 0; game < kGames; ++game) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A pipe reports its end only when every write end is closed, so a child that kept its copy
      // would hold up itself and the others.
      close(start[1]);
      char none;
      // Blocks until the parent closes its write end; 0 is then the end of the pipe. No byte is
      // ever sent.
      if (read(start[0], &none, 1) != 0) _exit(2);
      bool ok = true;
      // Counts from 1 because a line with minutes=0 would not parse.
      for (int shift = 1; shift <= kShifts; ++shift) {
        Standing s;
        // The update stands before `&& ok`, so a failed shift does not keep the later ones from
        // being recorded.
        ok = updateRecord(path, game, shift, lineFor(game, shift, shift), s, kUnflushedCalls)
                 .empty() &&
             ok;
      }
      // _exit ends the child without running the destructors and exit handlers it copied from the
      // parent, and without going on to the checks below.
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(start[0]);
  // This starts the games. It has to come before the waits, or parent and children would wait for
  // each other.
  close(start[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = slurpFile(path);
  std::set<std::pair<std::uint32_t, unsigned>> seen;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const auto r = parseRecordLine(text.substr(at, end - at));
    ASSERT_TRUE(r) << text.substr(at, end - at);
    // Each line was written with points equal to minutes, such as seed=3 minutes=7 points=7, so a
    // mixture of two lines that still parsed could show here.
    EXPECT_EQ(r->points, r->minutes);
    EXPECT_TRUE(seen.insert({r->seed, r->minutes}).second) << "a line twice";
  }
  // `at` stands just past the last line end found, so anything left after it is an unfinished
  // line.
  EXPECT_EQ(at, text.size()) << "the file does not end in a line end";
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kGames * kShifts));
}

// Runs `f` in a child process, as an ordinary user if this is root, for
// whom no directory is read-only; returns what it returned.
std::string asOrdinaryUser(const std::function<std::string()>& f) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    // The group goes first: once the user is no longer root, the process may not change its group.
    // If either call fails, the caller gets "the child failed".
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
    const std::string result = f();
    const bool written =
        write(pipeEnds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(written ? 0 : 1);
  }
  // Without this the parent would hold a write end itself, and the read loop below would never
  // come to an end.
  close(pipeEnds[1]);
  std::string result;
  char buffer[512];
  // Reads to the end before waiting for the child: a result larger than the pipe holds would block
  // the child's write, and with it the wait.
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A broken child yields a text that holds none of the expected warnings, so it cannot pass for a
  // result.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "the child failed";
}

TEST(ShiftRecordFile, UnwritablePlacesCostOneLineAndTouchNothing) {
  TempDirectory dir;
  // Opened to everyone so that, when root runs the test, the ordinary user in the child can still
  // get in.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  std::filesystem::create_directories(dir / "read-only/tramdesk");
  writeFile(dir / "read-only/tramdesk/shifts", lineFor(7, 1179, 30));
  std::filesystem::permissions(dir / "read-only/tramdesk/shifts",
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  std::filesystem::permissions(dir / "read-only/tramdesk", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_exec |
                                                               std::filesystem::perms::others_read |
                                                               std::filesystem::perms::others_exec);
  // Has no tramdesk directory in it, so the append fails at mkdir rather than at open.
  std::filesystem::create_directories(dir / "read-only-new");
  std::filesystem::permissions(dir / "read-only-new", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec |
                                                          std::filesystem::perms::others_read |
                                                          std::filesystem::perms::others_exec);
  // mkdir on the file itself gives EEXIST, which makeDirectories passes over; it is the next step,
  // a directory beneath a file, that fails.
  writeFile(dir / "a-file", "");
  std::filesystem::create_directories(dir / "full/tramdesk");
  // On Linux, /dev/full opens normally and fails every write with ENOSPC. Its size is 0, so
  // updateRecord reads an empty record and gets as far as the write.
  std::filesystem::create_symlink("/dev/full", dir / "full/tramdesk/shifts");
  const struct {
    const char* name;
    std::string path;
    const char* warning;
  } cases[] = {
      {"read-only file and directory", dir / "read-only/tramdesk/shifts", "nie mozna otworzyc"},
      {"read-only directory", dir / "read-only-new/tramdesk/shifts", "nie mozna utworzyc"},
      {"a file where a directory belongs", dir / "a-file/tramdesk/shifts", "nie mozna utworzyc"},
      {"a full disk", dir / "full/tramdesk/shifts", "No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string warning = asOrdinaryUser([&] {
      Standing s;
      return updateRecord(c.path, 7, 1179, lineFor(7, 1179, 12), s);
    });
    EXPECT_NE(warning.find(c.warning), std::string::npos) << warning;
    // Only the part before "/tramdesk" is looked for, because a failed mkdir names the directory
    // it was making and not the whole path of the record.
    EXPECT_NE(warning.find(c.path.substr(0, c.path.find("/tramdesk"))), std::string::npos)
        << "the warning does not say where";
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "more than one line";
  }
  EXPECT_EQ(slurpFile(dir / "read-only/tramdesk/shifts"), lineFor(7, 1179, 30));
}

}  // namespace
}  // namespace tramdesk

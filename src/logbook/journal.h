// The journal of a shift: a text file written as the shift is played, from
// which the game can be played again exactly, since a shift is its seed and
// the keys read at their polls. Its lines:
//   tramdesk-journal format=1 version=1.0.0 seed=7 start=2026-12-26T09:16:23+0100
//   key 48001 32       a byte the game read, at the poll count it had then
//   rest 48002         the main loop polls again: every key before is done with
//   minute 60000 4.25  a minute ended; the clock it shows now
//   speed 48002 500000000  the real minute from this poll on, in nanoseconds
//   resume 1           a resume took up the shift at the last rest or minute;
//                      the keys after that one were dropped
//   rating 14148000 points=17 minutes=1179
// A rest or a minute line is a point a resume can start from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/shift_record.h"

namespace tramdesk {

inline constexpr int kJournalFormat = 1;
// Finished journals beyond the newest this many are removed at a rating.
inline constexpr std::size_t kFinishedJournalsKept = 100;

struct JournalKey {
  std::uint64_t poll = 0;
  std::uint8_t byte = 0;
  int line = 0;  // where it stands in the file, for a refusal
};

struct JournalRating {
  std::uint64_t poll = 0;
  unsigned points = 0;
  unsigned minutes = 0;
  int line = 0;
};

struct Journal {
  std::string path;
  std::string version;
  std::uint32_t seed = 0;
  std::string start;  // local time, as the record writes it
  // Every key of the shift in order; those a resume dropped are left out.
  std::vector<JournalKey> keys;
  std::size_t restKeys = 0;    // the keys up to the last rest or minute end
  std::uint64_t restPoll = 0;  // its poll; 0 if there is none
  // The real minute the shift had there, in nanoseconds; 0: none was written.
  std::int64_t restMinute = 0;
  int resumes = 0;
  std::optional<JournalRating> rating;  // none: the shift was interrupted
  int lines = 0;                        // whole lines read
};

// A journal the game does not read, and the line that shows it.
struct JournalFault {
  int line = 0;
  std::string what;
};

// The header line, with its line end.
std::string journalHeader(std::string_view version, std::uint32_t seed, std::string_view start);
std::string keyLine(std::uint64_t poll, std::uint8_t byte);
std::string restLine(std::uint64_t poll);
std::string minuteLine(std::uint64_t poll);
std::string speedLine(std::uint64_t poll, std::int64_t minuteNanoseconds);
std::string resumeLine(int resumes);
std::string ratingLine(std::uint64_t poll, unsigned points, unsigned minutes);

// Reads a journal's text. A last line without its line end was torn by a
// crash and is ignored; anything else out of place is a fault.
std::optional<JournalFault> parseJournal(std::string_view text, Journal& journal);
// Reads the file; a fault with line 0 is one of the file itself.
std::optional<JournalFault> readJournal(const std::string& path, Journal& journal);

// The clock the game shows after `poll` polls of the shift, its minute steps done.
int clockAtPoll(std::uint64_t poll);
// The clock shown when a key was read at `poll`: the minute's last poll is
// still in it, before its step.
int clockAtKey(std::uint64_t poll);

// $XDG_STATE_HOME/tramdesk/journal, else $HOME/.local/state/tramdesk/journal;
// empty when neither names an absolute directory.
std::string journalDirectory(const char* xdgStateHome, const char* home);
// Why there is no journal directory, in the game's language.
std::string noJournalDirectory();
// Whether the journal named `a` was begun before the one named `b`: by the
// start time its name begins with, then by the number a second journal of
// the same second gets.
bool journalBefore(std::string_view a, std::string_view b);
// The newest journal in `directory` by its start, or the newest without its
// rating that no game is playing; empty if there is none. A journal that was
// closed on a failure (see JournalFile) is none.
std::string newestJournal(const std::string& directory, bool unfinishedOnly = false);
// Whether a game is playing the journal now: it holds the journal's lock.
bool isBeingPlayed(const std::string& path);
// The journal file's name for a shift started at `start` (as the record
// writes times) on `seed`.
std::string journalName(std::string_view start, std::uint32_t seed);
// The name a journal closed on a failure is given: no longer a journal's,
// so it is never offered, but still one to replay.
std::string closedJournalPath(const std::string& path);
// Removes the finished journals in `directory` beyond the newest `kept`;
// unfinished ones are never touched.
void pruneJournals(const std::string& directory, std::size_t kept = kFinishedJournalsKept);

// A journal being written: each line in one write to a file opened with
// O_APPEND, so that a crash or a kill loses nothing the kernel has taken;
// sync() takes what was written to the disk. It holds an exclusive flock on
// the file while open, which the kernel lets go however the game ends.
// After a failure it writes nothing more and error() says why, in the game's
// language. A file that could not be written to its end no longer tells the
// shift as it was played: it is closed, made read-only (which takes no new
// space) and renamed to closedJournalPath, so that it is never offered.
class JournalFile {
 public:
  explicit JournalFile(const RecordCalls& calls = {}) : calls_(calls) {}
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // A new file in `directory` (made with mode 0700 if missing), named by
  // journalName; a name already taken gets a number after it.
  void create(const std::string& directory, std::string_view start, std::uint32_t seed);
  // An interrupted journal, to go on with; a torn last line is cut off first.
  void reopen(const std::string& path);
  void write(std::string_view line, bool sync = false);
  // Flushes what was written since the last flush, if anything.
  void sync();

  bool isOpen() const { return fd_ >= 0; }
  // Lines written and not yet flushed.
  bool unsynced() const { return unsynced_; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  // `message` names the path, then why, from errno.
  void fail(std::string_view message);
  // A write or a flush failed: the file is closed and kept out of the offer.
  void failWriting();
  void close();

  RecordCalls calls_;
  int fd_ = -1;
  std::string path_;
  std::string error_;
  bool unsynced_ = false;
};

}  // namespace tramdesk

// The journal's lines, its reader and its file. The reader checks the order
// a game writes in: polls never go back, a key after a rest or a minute end
// comes at a later poll, the rating is last. Whether the keys are ones the
// game would have read is for a run of the game to tell.
#include "logbook/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/keyboard.h"
#include "console/texts.h"
#include "line/line_state.h"
#include "line/minute_of_day.h"
#include "logbook/replace_file.h"
#include "logbook/shift_record.h"

namespace tramdesk {
namespace {

constexpr std::string_view kMagic = "tramdesk-journal";
// Far past a day of keys held down at the prompt (about a megabyte); a file
// longer than this is no journal, and reading it would only fill memory.
constexpr off_t kLongestJournal = 64 << 20;
constexpr std::string_view kSuffix = ".journal";
// The last poll of a day: every minute of it, and the minute quitting takes.
constexpr std::uint64_t kLastPoll = (std::uint64_t{kFullDayMinutes} + 1) * kPollsPerMinute;

bool parseNumber(std::string_view text, std::uint64_t maximum, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc{} && at == end && value <= maximum;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  for (;;) {
    const std::size_t space = line.find(' ');
    out.push_back(line.substr(0, space));
    if (space == std::string_view::npos) return out;
    line.remove_prefix(space + 1);
  }
}

// The value of `word` if it is `key`=value.
std::optional<std::string_view> valueOf(std::string_view word, std::string_view key) {
  if (word.size() <= key.size() + 1 || !word.starts_with(key) || word[key.size()] != '=') {
    return std::nullopt;
  }
  return word.substr(key.size() + 1);
}

std::optional<JournalFault> parseHeader(std::string_view line, Journal& journal) {
  const auto w = words(line);
  if (w[0] != kMagic) return JournalFault{1, "not a tramdesk journal"};
  std::uint64_t format = 0;
  std::uint64_t seed = 0;
  std::optional<std::string_view> value;
  if (w.size() < 2 || !(value = valueOf(w[1], "format")) || !parseNumber(*value, 999, format)) {
    return JournalFault{1, "a journal without its format"};
  }
  if (format != kJournalFormat) {
    return JournalFault{1, "a journal of format " + std::to_string(format) + ", this game reads " +
                               std::to_string(kJournalFormat)};
  }
  if (w.size() != 5) return JournalFault{1, "a header that is not the game's"};
  const auto version = valueOf(w[2], "version");
  const auto seedText = valueOf(w[3], "seed");
  const auto start = valueOf(w[4], "start");
  // The start is shown on the title: nothing but a time is let through.
  if (!version || !seedText || !parseNumber(*seedText, 0xffffffffU, seed) || !start ||
      !isRecordTime(*start)) {
    return JournalFault{1, "a header that is not the game's"};
  }
  journal.version = *version;
  journal.seed = static_cast<std::uint32_t>(seed);
  journal.start = *start;
  return std::nullopt;
}

struct Reading {
  std::uint64_t lastPoll = 0;  // of the last line with a poll
  bool marked = false;         // a rest or a minute end has been read
  std::int64_t minute = 0;     // the last speed line's
};

// An hour: far slower than the game lets a minute be.
constexpr std::uint64_t kSlowestMinute = 3600ULL * 1'000'000'000;

// One line after the header.
std::optional<std::string> parseLine(std::string_view line, Journal& journal, Reading& reading,
                                     int number) {
  const auto w = words(line);
  std::uint64_t poll = 0;
  const bool polled = w.size() >= 2 && parseNumber(w[1], kLastPoll, poll);
  if (w[0] == "resume") {
    std::uint64_t count = 0;
    if (w.size() != 2 || !parseNumber(w[1], 1'000'000, count) ||
        count != static_cast<std::uint64_t>(journal.resumes) + 1) {
      return "a resume out of its count";
    }
    journal.resumes = static_cast<int>(count);
    journal.keys.resize(journal.restKeys);
    reading.lastPoll = journal.restPoll;
    reading.minute = journal.restMinute;
    return std::nullopt;
  }
  if (!polled) return "not a line of a journal";
  if (poll < reading.lastPoll) return "a poll before the line above";
  if (w[0] == "key") {
    std::uint64_t byte = 0;
    if (w.size() != 3 || !parseNumber(w[2], 255, byte)) return "not a key";
    // The main loop's first poll finds a key at the earliest one poll after it began.
    if (reading.marked && poll == journal.restPoll) return "a key at the poll of a rest";
    journal.keys.push_back({poll, static_cast<std::uint8_t>(byte), number});
    // The title's key is done with once read, rest line or not.
    if (poll == 0) journal.restKeys = journal.keys.size();
  } else if (w[0] == "rest" || w[0] == "minute") {
    if (w[0] == "rest" && w.size() != 2) return "not a rest";
    if (w[0] == "minute" && (w.size() != 3 || poll == 0 || poll % kPollsPerMinute != 0 ||
                             w[2] != minuteText(clockAtPoll(poll)))) {
      return "not a minute's end";
    }
    if (reading.marked && poll == journal.restPoll) return "a second rest at one poll";
    reading.marked = true;
    journal.restKeys = journal.keys.size();
    journal.restPoll = poll;
    journal.restMinute = reading.minute;
  } else if (w[0] == "speed") {
    std::uint64_t minute = 0;
    if (w.size() != 3 || !parseNumber(w[2], kSlowestMinute, minute) || minute == 0) {
      return "not a speed";
    }
    reading.minute = static_cast<std::int64_t>(minute);
    // Written as the main loop polls again, after the rest of that poll.
    if (reading.marked && poll == journal.restPoll) journal.restMinute = reading.minute;
  } else if (w[0] == "rating") {
    std::uint64_t points = 0;
    std::uint64_t minutes = 0;
    std::optional<std::string_view> value;
    if (w.size() != 4 || !(value = valueOf(w[2], "points")) ||
        !parseNumber(*value, 65535, points) || !(value = valueOf(w[3], "minutes")) ||
        !parseNumber(*value, 65535, minutes)) {
      return "not a rating";
    }
    journal.rating =
        JournalRating{poll, static_cast<unsigned>(points), static_cast<unsigned>(minutes), number};
  } else {
    return "not a line of a journal";
  }
  reading.lastPoll = poll;
  return std::nullopt;
}

bool isJournalName(std::string_view name) {
  return name.size() > kSuffix.size() && name.ends_with(kSuffix) && name[0] != '.';
}

// A name's start ("20261226-091623"), its number in that second (1 for the
// first, 2 for "-seed7-2") and the rest, in the order they sort by.
struct NameOrder {
  std::string_view start;
  std::uint64_t number = 1;
  std::string_view name;
  auto operator<=>(const NameOrder&) const = default;
};

NameOrder nameOrder(std::string_view name) {
  constexpr std::size_t kStartLength = 15;
  const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
  NameOrder order{stem.substr(0, kStartLength), 1, name};
  const std::size_t seed = stem.rfind("-seed");
  const std::size_t dash = stem.rfind('-');
  if (seed != std::string_view::npos && dash > seed &&
      !parseNumber(stem.substr(dash + 1), 999999, order.number)) {
    order.number = 1;
  }
  return order;
}

// Oldest first.
std::vector<std::string> journalNames(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    if (isJournalName(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), journalBefore);
  return names;
}

// Made read-only when it could not be written to its end; see JournalFile.
bool isClosed(const std::string& path) {
  struct stat st = {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

// Whether the file's last whole line is a rating; only its end is read.
bool isFinished(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char tail[256];
  struct stat st = {};
  ssize_t n = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t from = std::max<off_t>(0, st.st_size - static_cast<off_t>(sizeof tail));
    n = pread(fd, tail, sizeof tail, from);
  }
  close(fd);
  if (n <= 0 || tail[n - 1] != '\n') return false;
  const std::string_view text(tail, static_cast<std::size_t>(n - 1));
  const std::size_t start = text.rfind('\n');
  return text.substr(start == std::string_view::npos ? 0 : start + 1).starts_with("rating ");
}

}  // namespace

std::string journalHeader(std::string_view version, std::uint32_t seed, std::string_view start) {
  return std::string(kMagic) + " format=" + std::to_string(kJournalFormat) +
         " version=" + std::string(version) + " seed=" + std::to_string(seed) +
         " start=" + std::string(start) + "\n";
}

std::string keyLine(std::uint64_t poll, std::uint8_t byte) {
  return "key " + std::to_string(poll) + " " + std::to_string(byte) + "\n";
}

std::string restLine(std::uint64_t poll) {
  return "rest " + std::to_string(poll) + "\n";
}

std::string minuteLine(std::uint64_t poll) {
  return "minute " + std::to_string(poll) + " " + minuteText(clockAtPoll(poll)) + "\n";
}

std::string speedLine(std::uint64_t poll, std::int64_t minuteNanoseconds) {
  return "speed " + std::to_string(poll) + " " + std::to_string(minuteNanoseconds) + "\n";
}

std::string resumeLine(int resumes) {
  return "resume " + std::to_string(resumes) + "\n";
}

std::string ratingLine(std::uint64_t poll, unsigned points, unsigned minutes) {
  return "rating " + std::to_string(poll) + " points=" + std::to_string(points) +
         " minutes=" + std::to_string(minutes) + "\n";
}

int clockAtPoll(std::uint64_t poll) {
  return kPlayStartClock + static_cast<int>(poll / kPollsPerMinute);
}

int clockAtKey(std::uint64_t poll) {
  return clockAtPoll(poll > 0 ? poll - 1 : 0);
}

std::optional<JournalFault> parseJournal(std::string_view text, Journal& journal) {
  Reading reading;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Torn by a crash in the middle of its write: as if never begun.
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    ++number;
    if (number == 1) {
      if (auto fault = parseHeader(line, journal)) return fault;
      continue;
    }
    if (journal.rating) return JournalFault{number, "a line after the rating"};
    if (auto what = parseLine(line, journal, reading, number)) return JournalFault{number, *what};
  }
  journal.lines = number;
  if (number == 0) return JournalFault{1, "an empty journal"};
  return std::nullopt;
}

std::optional<JournalFault> readJournal(const std::string& path, Journal& journal) {
  journal = Journal{};
  journal.path = path;
  // Not blocking: a pipe named like a journal must not hold the game.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return JournalFault{0, std::strerror(errno)};
  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLongestJournal) {
    close(fd);
    return JournalFault{0, S_ISREG(st.st_mode) ? "too long for a journal" : "not a file"};
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    // A file still growing stops at the longest a journal may be.
    if (text.size() > static_cast<std::size_t>(kLongestJournal)) {
      close(fd);
      return JournalFault{0, "too long for a journal"};
    }
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      return JournalFault{0, std::strerror(error)};
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return parseJournal(text, journal);
}

std::string journalDirectory(const char* xdgStateHome, const char* home) {
  const std::string state = stateDirectory(xdgStateHome, home);
  return state.empty() ? state : (std::filesystem::path(state) / "journal").string();
}

std::string noJournalDirectory() {
  return printedText("ani XDG_STATE_HOME, ani HOME nie wskazuje katalogu");
}

bool journalBefore(std::string_view a, std::string_view b) {
  return nameOrder(a) < nameOrder(b);
}

std::string newestJournal(const std::string& directory, bool unfinishedOnly) {
  const std::vector<std::string> names = journalNames(directory);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const std::string path = (std::filesystem::path(directory) / *name).string();
    if (isClosed(path)) continue;
    if (!unfinishedOnly || (!isFinished(path) && !isBeingPlayed(path))) return path;
  }
  return {};
}

bool isBeingPlayed(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

std::string journalName(std::string_view start, std::uint32_t seed) {
  // "2026-12-26T09:16:23+0100" to "20261226-091623": sorted by name, in time order.
  std::string stamp;
  for (const char c : start.substr(0, 19)) {
    if (c >= '0' && c <= '9') stamp += c;
    if (stamp.size() == 8 && c == 'T') stamp += '-';
  }
  return stamp + "-seed" + std::to_string(seed) + std::string(kSuffix);
}

std::string closedJournalPath(const std::string& path) {
  return path + ".cut";
}

void pruneJournals(const std::string& directory, std::size_t kept) {
  const std::vector<std::string> names = journalNames(directory);
  std::size_t finished = 0;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const std::string path = (std::filesystem::path(directory) / *name).string();
    if (!isFinished(path)) continue;
    if (++finished > kept) unlink(path.c_str());
  }
}

JournalFile::~JournalFile() {
  // No flush: a signal ends the game at once, and the kernel has every line.
  close();
}

void JournalFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void JournalFile::fail(std::string_view message) {
  if (error_.empty()) error_ = printedText(message, {path_, std::strerror(errno)});
  close();
}

void JournalFile::failWriting() {
  const int error = errno;
  struct stat st = {};
  const bool file = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  // Read-only first: a change of mode takes no new space, so it holds on a
  // full disk, and the game never offers a journal it could not go on with.
  const bool marked = file && fchmod(fd_, st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  const std::string closed = closedJournalPath(path_);
  const bool renamed = file && rename(path_.c_str(), closed.c_str()) == 0;
  errno = error;
  fail(N_("nie mozna zapisac '%s': %s"));
  if (renamed) {
    error_ += "; " +
              printedText(N_("przebieg zamkniety jako '%s' i nie bedzie proponowany do wznowienia"),
                          {std::filesystem::path(closed).filename().string()});
    path_ = closed;
  } else if (marked) {
    error_ += "; " + printedText(N_("przebieg zamkniety i nie bedzie proponowany do wznowienia"));
  }
}

void JournalFile::create(const std::string& directory, std::string_view start, std::uint32_t seed) {
  const std::string name = journalName(start, seed);
  if (std::string error = makeDirectories((std::filesystem::path(directory) / name).string());
      !error.empty()) {
    error_ = error;
    return;
  }
  for (int n = 1; fd_ < 0; ++n) {
    path_ = (std::filesystem::path(directory) /
             (n == 1 ? name
                     : name.substr(0, name.size() - kSuffix.size()) + "-" + std::to_string(n) +
                           std::string(kSuffix)))
                .string();
    fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno != EEXIST || n >= 100)) {
      fail(N_("nie mozna utworzyc '%s': %s"));
      return;
    }
  }
  // Held while the shift is played: another game never takes it up meanwhile.
  calls_.lock(fd_, LOCK_EX | LOCK_NB);
  syncDirectory(directory);
}

void JournalFile::reopen(const std::string& path) {
  path_ = path;
  fd_ = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd_ < 0) {
    fail(N_("nie mozna otworzyc '%s': %s"));
    return;
  }
  // Two games going on in one journal would mix their lines into one no game reads.
  if (calls_.lock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      if (error_.empty()) error_ = printedText(N_("inna gra prowadzi teraz '%s'"), {path});
      close();
    } else {
      fail(N_("nie mozna zablokowac '%s': %s"));
    }
    return;
  }
  // Cut a torn last line, so that the next one starts a line of its own.
  struct stat st = {};
  if (fstat(fd_, &st) != 0) {
    fail(N_("nie mozna odczytac '%s': %s"));
    return;
  }
  off_t end = st.st_size;
  char c = '\n';
  while (end > 0 && pread(fd_, &c, 1, end - 1) == 1 && c != '\n') --end;
  if (end != st.st_size && ftruncate(fd_, end) != 0) failWriting();
}

void JournalFile::write(std::string_view line, bool sync) {
  if (fd_ < 0) return;
  for (;;) {
    const ssize_t n = calls_.write(fd_, line.data(), line.size());
    if (n < 0 && errno == EINTR) continue;
    if (n >= 0 && static_cast<std::size_t>(n) != line.size()) errno = ENOSPC;
    if (n < 0 || static_cast<std::size_t>(n) != line.size()) {
      failWriting();
      return;
    }
    break;
  }
  unsynced_ = true;
  if (sync) this->sync();
}

void JournalFile::sync() {
  if (fd_ < 0 || !unsynced_) return;
  if (calls_.sync(fd_) != 0) {
    failWriting();
    return;
  }
  unsynced_ = false;
}

}  // namespace tramdesk

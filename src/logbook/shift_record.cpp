// The record's line format and its file. A line is
//   format=1 time=2026-12-24T13:07:23+0100 seed=7 version=1.0.0 minutes=1179 points=19 rating=6
// with, for a shift taken up after an interruption or from a replay,
// resumed=2 or taken=9.47 after it.
// Appends go through O_APPEND in one write under an exclusive flock, so two
// games ending together neither lose nor interleave lines; the lock also
// covers the look at the file's last byte that keeps a torn line from
// swallowing the next one.
#include "logbook/shift_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "console/texts.h"
#include "logbook/replace_file.h"

namespace tramdesk {
namespace {

constexpr std::string_view kFormat = "format=1";
constexpr int kMaxRating = 6;
constexpr unsigned kMaxPoints = 65535;

bool parseNumber(std::string_view text, unsigned long maximum, unsigned long& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc{} && at == end && value <= maximum;
}

}  // namespace

// Digits where digits belong, the rest exact.
bool isRecordTime(std::string_view t) {
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd+dddd";
  if (t.size() != shape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool digit = t[i] >= '0' && t[i] <= '9';
    if (shape[i] == 'd'   ? !digit
        : shape[i] == '+' ? t[i] != '+' && t[i] != '-'
                          : t[i] != shape[i]) {
      return false;
    }
  }
  return true;
}

namespace {

// The value of `token` if it is `key`=value.
std::optional<std::string_view> valueOf(std::string_view token, std::string_view key) {
  if (token.size() <= key.size() + 1 || !token.starts_with(key) || token[key.size()] != '=') {
    return std::nullopt;
  }
  return token.substr(key.size() + 1);
}

// `message` names the path, then why, from errno.
std::string failure(std::string_view message, const std::string& path) {
  return printedText(message, {path, std::strerror(errno)});
}

bool lockWithPatience(const RecordCalls& calls, int fd, int operation) {
  const auto deadline = std::chrono::steady_clock::now() + kRecordLockPatience;
  for (;;) {
    if (calls.lock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool readAll(int fd, std::string& text) {
  struct stat st = {};
  if (fstat(fd, &st) != 0) return false;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  return true;
}

bool writeOnce(const RecordCalls& calls, int fd, std::string_view text) {
  for (;;) {
    const ssize_t n = calls.write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n >= 0 && static_cast<std::size_t>(n) != text.size()) errno = ENOSPC;
    return n >= 0 && static_cast<std::size_t>(n) == text.size();
  }
}

}  // namespace

std::string recordLine(const ShiftRecord& r) {
  return std::string(kFormat) + " time=" + r.time + " seed=" + std::to_string(r.seed) +
         " version=" + r.version + " minutes=" + std::to_string(r.minutes) +
         " points=" + std::to_string(r.points) + " rating=" + std::to_string(r.rating) +
         (r.resumes > 0 ? " resumed=" + std::to_string(r.resumes) : "") +
         (r.takenAt.empty() ? "" : " taken=" + r.takenAt) + "\n";
}

namespace {

// "9.47": the clock as the game shows it.
bool isClockText(std::string_view t) {
  const std::size_t dot = t.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 2 || t.size() != dot + 3) return false;
  return std::all_of(t.begin(), t.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

}  // namespace

std::optional<ShiftRecord> parseRecordLine(std::string_view line) {
  // No line this game writes holds a control character; a hand-edited one
  // that did would reach the terminal of whoever reads the record.
  if (std::any_of(line.begin(), line.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return std::nullopt;
  }
  // The last two may be left out, each on its own.
  constexpr std::array<std::string_view, 9> kKeys = {
      "format", "time", "seed", "version", "minutes", "points", "rating", "resumed", "taken"};
  constexpr std::size_t kRequired = 7;
  std::array<std::string_view, kKeys.size()> values;
  std::size_t count = 0;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    const std::string_view token = line.substr(0, space);
    std::optional<std::string_view> value;
    while (count < kKeys.size() && !(value = valueOf(token, kKeys[count]))) {
      if (count < kRequired) return std::nullopt;
      ++count;
    }
    if (!value) return std::nullopt;
    values[count++] = *value;
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (space != std::string_view::npos && line.empty()) return std::nullopt;
  }
  unsigned long resumes = 0;
  if (!values[7].empty() && (!parseNumber(values[7], 1000000, resumes) || resumes == 0)) {
    return std::nullopt;
  }
  if (!values[8].empty() && !isClockText(values[8])) return std::nullopt;
  ShiftRecord r;
  unsigned long seed = 0;
  unsigned long minutes = 0;
  unsigned long points = 0;
  unsigned long rating = 0;
  if (count < kRequired || "format=" + std::string(values[0]) != kFormat ||
      !isRecordTime(values[1]) || !parseNumber(values[2], 0xffffffffUL, seed) ||
      !parseNumber(values[4], kFullDayMinutes, minutes) || minutes == 0 ||
      !parseNumber(values[5], kMaxPoints, points) || !parseNumber(values[6], kMaxRating, rating) ||
      rating == 0) {
    return std::nullopt;
  }
  r.time = values[1];
  r.seed = static_cast<std::uint32_t>(seed);
  r.version = values[3];
  r.minutes = static_cast<unsigned>(minutes);
  r.points = static_cast<unsigned>(points);
  r.rating = static_cast<int>(rating);
  r.resumes = static_cast<int>(resumes);
  r.takenAt = values[8];
  return r;
}

std::string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  return text;
}

void addToStanding(std::string_view text, std::uint32_t seed, unsigned minutes,
                   Standing& standing) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // An empty line holds no shift; nothing is lost by passing over it.
    if (line.empty()) continue;
    const auto r = parseRecordLine(line);
    if (!r) {
      ++standing.skipped;
      continue;
    }
    // A shift taken over from a demo or a replay began as nobody's own.
    if (!r->takenAt.empty()) continue;
    if (r->seed == seed && r->minutes == minutes) {
      ++standing.earlierOnSeed;
      if (!standing.bestOnSeed || r->points < *standing.bestOnSeed) standing.bestOnSeed = r->points;
    }
    if (r->minutes == kFullDayMinutes &&
        (!standing.bestFullDay || r->points < *standing.bestFullDay)) {
      standing.bestFullDay = r->points;
    }
  }
}

std::string stateDirectory(const char* xdgStateHome, const char* home) {
  // A relative XDG_STATE_HOME is to be ignored, as if it were unset.
  if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
    return (std::filesystem::path(xdgStateHome) / "tramdesk").string();
  }
  if (home != nullptr && home[0] == '/') {
    return (std::filesystem::path(home) / ".local" / "state" / "tramdesk").string();
  }
  return {};
}

std::string recordPath(const char* xdgStateHome, const char* home) {
  const std::string state = stateDirectory(xdgStateHome, home);
  return state.empty() ? state : (std::filesystem::path(state) / "shifts").string();
}

std::string makeDirectories(const std::string& path) {
  std::filesystem::path sofar;
  for (const auto& part : std::filesystem::path(path).parent_path()) {
    sofar /= part;
    if (mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
      return failure(N_("nie mozna utworzyc '%s': %s"), sofar.string());
    }
  }
  return {};
}

std::string updateRecord(const std::string& path, std::uint32_t seed, unsigned minutes,
                         std::string_view line, Standing& standing, const RecordCalls& calls) {
  const bool appending = !line.empty();
  if (appending) {
    if (std::string error = makeDirectories(path); !error.empty()) return error;
  }
  const int fd = appending ? open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600)
                           : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Nothing recorded yet is no failure when only reading.
    if (!appending && errno == ENOENT) standing.known = true;
    return !appending && errno == ENOENT ? std::string()
                                         : failure(N_("nie mozna otworzyc '%s': %s"), path);
  }
  std::string warning;
  std::string text;
  if (!lockWithPatience(calls, fd, appending ? LOCK_EX : LOCK_SH)) {
    warning = printedText("zapis '%s' jest zablokowany przez inna gre", {path});
  } else if (!readAll(fd, text)) {
    warning = failure(N_("nie mozna odczytac '%s': %s"), path);
  } else {
    addToStanding(text, seed, minutes, standing);
    standing.known = true;
    // A line torn by a crash gets its line end first, so this one stays whole.
    const bool torn = !text.empty() && text.back() != '\n';
    const std::string whole = (torn ? "\n" : "") + std::string(line);
    if (appending && (!writeOnce(calls, fd, whole) || calls.sync(fd) != 0)) {
      warning = failure(N_("nie mozna zapisac '%s': %s"), path);
    } else if (appending && text.empty()) {
      // A new file's name is only durable once its directory is flushed too.
      syncDirectory(std::filesystem::path(path).parent_path().string());
    }
  }
  close(fd);
  return warning;
}

std::string readRecordFile(const std::string& path, std::string& text, bool& missing,
                           const RecordCalls& calls) {
  missing = false;
  text.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    return missing ? std::string() : failure(N_("nie mozna otworzyc '%s': %s"), path);
  }
  std::string error;
  if (!lockWithPatience(calls, fd, LOCK_SH)) {
    error = printedText("zapis '%s' jest zablokowany przez inna gre", {path});
  } else if (!readAll(fd, text)) {
    error = failure(N_("nie mozna odczytac '%s': %s"), path);
    text.clear();
  }
  close(fd);
  return error;
}

}  // namespace tramdesk

// The journal between the keyboard and the terminal: the recorder writes
// every key the game reads with its poll (the players that read a journal
// back are in journal_player.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "logbook/journal.h"

namespace tramdesk {

// Tells the recorder, once the player is at the desk, whether the shift goes
// on in an interrupted journal rather than a new one.
class ResumeSource {
 public:
  virtual ~ResumeSource() = default;
  // The journal a resume goes on in; none for a shift of its own.
  virtual const Journal* resumedJournal() const = 0;
};

// Where a new journal goes and what its header says.
struct JournalSettings {
  std::string directory;  // empty: nowhere to write one
  std::uint32_t seed = 0;
  std::string version;
};

// How long a key's line may wait for its flush: the next minute end takes it
// sooner at a quick speed. Flushing every line would wake the disk for each
// key, and every minute end for an idle minute; a kill loses nothing either
// way, since every line is with the kernel before the next poll.
inline constexpr std::int64_t kJournalSyncDelayNanoseconds = 1'000'000'000;

class JournalRecorder final : public ForwardingDevice {
 public:
  // `resumes`, if any, says whether the shift is a resume, which goes on in
  // its journal rather than a new one.
  JournalRecorder(ConsoleDevice& inner, JournalSettings settings,
                  const ResumeSource* resumes = nullptr, const RecordCalls& calls = {});

  // A wait stops early, at no poll of the game's, when a key's line is due
  // to be flushed.
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;

  // At the rating, before its key: the journal's last line. Keys read after
  // it are not the shift's.
  void rate(unsigned points, unsigned minutes);

  // Whether a journal was begun (or gone on with) at all.
  bool writing() const { return writing_; }
  // Why the journal could not be written; empty if it could.
  std::string error() const;
  const std::string& path() const { return file_.path(); }
  std::uint64_t polls() const { return polls_; }

 private:
  void put(const std::string& line, bool sync = false);
  // A key's or a rest's line was written: its flush is due within the delay.
  void flushSoon();
  void flushIfDue();
  void begin();

  ConsoleDevice& inner_;
  JournalSettings settings_;
  const ResumeSource* resumes_;
  RecordCalls calls_;
  JournalFile file_;
  std::optional<std::int64_t> flushDue_;
  bool restUnflushed_ = false;  // a finished command's line waits for its flush
  std::string waiting_;         // the lines made before the player is at the desk
  std::uint64_t polls_ = 0;
  std::uint64_t minuteWritten_ = 0;
  std::int64_t minuteSpeedWritten_ = 0;
  bool keysSinceRest_ = false;
  bool writing_ = false;
  bool rated_ = false;
};

}  // namespace tramdesk

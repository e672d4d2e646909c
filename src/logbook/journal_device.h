// The journal between the keyboard and the terminal: the recorder writes
// every key the game reads with its poll, and the player plays a journal's
// keys back at their polls, with nothing drawn to take up a shift where it
// was interrupted, or in real time for someone to watch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/shift_result.h"
#include "logbook/journal.h"

namespace tramdesk {

// A key of the journal that the game would not have read where it stands.
struct JournalMismatch : std::runtime_error {
  JournalMismatch(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// A check ran to where the journal has no more to say.
struct JournalEnd {
  bool atHandover = false;  // the point a resume starts from
};

class JournalPlayer final : public ConsoleDevice {
 public:
  enum class Mode {
    check,   // no terminal: run the journal and stop at its end
    resume,  // nothing drawn up to the last rest, then the terminal
    offer,   // the title's R takes up the journal as resume does; another key plays anew
    replay,  // in real time, the journal's keys typed with a pause before each
  };

  // Without `live` only a check can run.
  JournalPlayer(const Journal& journal, ConsoleDevice* live, Mode mode, int keyPause = 0);

  void present(const TextScreen& screen) override;
  void ringBell() override;
  bool isKeyWaiting() override;
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  void pause(int milliseconds) override;
  // False while the journal plays, until a resume reaches its rest or the
  // player takes the desk from a replay.
  bool playerAtDesk() const override;
  // The speed is the live terminal's: a journal holds polls, not real time.
  std::int64_t minuteNanoseconds() const override {
    return live_ != nullptr ? live_->minuteNanoseconds() : 0;
  }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override {
    if (live_ != nullptr) live_->setMinuteNanoseconds(nanoseconds);
  }

  const Journal& journal() const { return journal_; }
  // The player took up the journal: a resume, or R at the title.
  bool resumed() const { return mode_ == Mode::resume; }
  // The poll at which the player took the desk from a replay.
  std::optional<std::uint64_t> takenAt() const { return takenAt_; }
  std::uint64_t polls() const { return polls_; }

 private:
  bool journalKeyHere() const;
  std::uint8_t takeJournalKey();
  // The player's waiting keys up to the first that acts on a replay, which
  // is held for the game; the others are dropped. True if one was.
  bool takePlayerKey();
  void handOver();
  [[noreturn]] void mismatch(const JournalKey& key, const std::string& what) const;

  const Journal& journal_;
  ConsoleDevice* live_;
  Mode mode_;
  int keyPause_;
  const TextScreen* screen_ = nullptr;
  std::size_t next_ = 0;  // the next key to play
  std::size_t played_;    // the keys to play: to the last rest, or all of a finished shift
  std::optional<std::uint64_t> handoverPoll_;
  std::uint64_t polls_ = 0;
  bool started_ = false;  // the main loop has polled: the title is over
  bool quiet_;            // nothing drawn
  bool handedOver_ = false;
  bool titleKeyRead_ = false;
  bool playerTurn_ = false;  // a key of the player's is being handled
  std::deque<std::uint8_t> held_;
  std::optional<std::uint64_t> takenAt_;
};

// Where a new journal goes and what its header says.
struct JournalSettings {
  std::string directory;  // empty: nowhere to write one
  std::uint32_t seed = 0;
  std::string version;
};

class JournalRecorder final : public ConsoleDevice {
 public:
  // `player`, if any, is the device below when it plays a journal: a
  // resume goes on in that journal rather than a new one.
  JournalRecorder(ConsoleDevice& inner, JournalSettings settings,
                  const JournalPlayer* player = nullptr, const RecordCalls& calls = {});

  void present(const TextScreen& screen) override { inner_.present(screen); }
  void ringBell() override { inner_.ringBell(); }
  bool isKeyWaiting() override { return inner_.isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  void pause(int milliseconds) override { inner_.pause(milliseconds); }
  bool playerAtDesk() const override { return inner_.playerAtDesk(); }
  bool waitForKey(int milliseconds) override { return inner_.waitForKey(milliseconds); }
  std::int64_t minuteNanoseconds() const override { return inner_.minuteNanoseconds(); }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override {
    inner_.setMinuteNanoseconds(nanoseconds);
  }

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
  void begin();

  ConsoleDevice& inner_;
  JournalSettings settings_;
  const JournalPlayer* player_;
  JournalFile file_;
  std::string waiting_;  // the lines made before the player is at the desk
  std::uint64_t polls_ = 0;
  std::uint64_t minuteWritten_ = 0;
  bool keysSinceRest_ = false;
  bool writing_ = false;
  bool rated_ = false;
};

// Runs the journal through the game: to its rating if it has one, else to
// where a resume takes it up. The first line the game would not have read,
// or none.
std::optional<JournalFault> checkJournal(const Journal& journal, const UnseenRun& run);

// Reads and checks the journal at `path` for a game of `version`. `offered`:
// it was only found, not asked for, so one of another version or format, or
// one played to its rating, is passed over rather than refused. `usable`
// says whether it can be played.
std::optional<JournalFault> loadJournal(const std::string& path, std::string_view version,
                                        bool offered, const UnseenRun& run, Journal& journal,
                                        bool& usable);

}  // namespace tramdesk

// A journal's keys played back to the game: silently, to take up a shift
// where it was interrupted (or to check a journal to its end), or in real
// time for someone to watch until the player takes the desk.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/desk_keys.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "line/shift_result.h"
#include "logbook/journal.h"

namespace tramdesk {

// The journal's keys at their polls with nothing drawn, up to the point a
// resume goes on from (all of them, for a shift that reached its rating);
// then the live keyboard's, with the screen as the game has drawn it. With
// no live keyboard (a check) the keys end there. A key the game would not
// have read where it stands ends them too, and fault() names its line.
class JournalCatchUp final : public ConsoleDevice {
 public:
  // `titleKeyTyped`: the title's key was the player's own (R at the title's
  // offer), so the journal's is passed over. `minute`: the real minute from
  // the hand-over on, shown all along; 0 leaves the live keyboard's.
  JournalCatchUp(const Journal& journal, ConsoleDevice* live, bool titleKeyTyped = false,
                 std::int64_t minute = 0);

  void present(const TextScreen& screen) override;
  void ringBell() override;
  bool isKeyWaiting() override;
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  void pause(int milliseconds) override;
  bool waitForKey(int milliseconds) override;
  // The speed of the shift that goes on, not the journal's keys stepped
  // again on top of another.
  std::int64_t minuteNanoseconds() const override;
  void setMinuteNanoseconds(std::int64_t nanoseconds) override;
  bool playerAtDesk() const override { return handedOver_; }
  bool keysEnded() const override { return ended_; }

  const Journal& journal() const { return journal_; }
  bool handedOver() const { return handedOver_; }
  // A check went as far as the point a resume goes on from.
  bool reachedRest() const { return reachedRest_; }
  const std::optional<JournalFault>& fault() const { return fault_; }
  std::uint64_t polls() const { return polls_; }

 private:
  bool journalKeyHere() const;
  void handOver();
  std::uint8_t end(const JournalKey* key, std::string_view what);

  const Journal& journal_;
  ConsoleDevice* live_;
  std::int64_t minute_;
  const TextScreen* screen_ = nullptr;
  std::size_t next_ = 0;  // the next key to play
  std::size_t played_;    // the keys to play
  std::optional<std::uint64_t> handoverPoll_;
  std::uint64_t polls_ = 0;
  bool handedOver_ = false;
  bool ended_ = false;
  bool reachedRest_ = false;
  std::optional<JournalFault> fault_;
};

// The journal's keys typed in real time at their polls, a pause before each,
// for someone to watch. The player's keys that act on a watched game reach
// it; the first Space takes the desk, and from then on every key is the
// player's, at `playerMinute` (0: the minute as it is). An interrupted
// journal plays on past its end, for the player to take.
class JournalReplay final : public ForwardingDevice {
 public:
  JournalReplay(const Journal& journal, ConsoleDevice& live, int keyPause = 0,
                std::int64_t playerMinute = 0);

  bool isKeyWaiting() override;
  std::uint32_t pollKeyboard(std::uint32_t polls) override;
  std::uint8_t readByte() override;
  bool playerAtDesk() const override { return takenAt_.has_value(); }
  Desk desk() const override { return takenAt_ ? Desk::player : Desk::replay; }
  void setPaused(bool paused) override {
    watched_.setPaused(paused);
    ForwardingDevice::setPaused(paused);
  }

  // The poll at which the player took the desk.
  std::optional<std::uint64_t> takenAt() const { return takenAt_; }

 private:
  bool journalKeyHere() const;
  void noteTaken();

  const Journal& journal_;
  int keyPause_;
  std::int64_t playerMinute_;
  WatchedKeys watched_;
  std::size_t next_ = 0;
  std::size_t played_;
  std::uint64_t polls_ = 0;
  bool started_ = false;     // the main loop has polled: the title is over
  bool playerTurn_ = false;  // a key of the player's is being handled
  std::optional<std::uint64_t> takenAt_;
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

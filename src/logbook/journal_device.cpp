// The journal's two devices. Both count the polls the game makes, so that a
// key's poll is the count the game had when it read it.
#include "logbook/journal_device.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "logbook/shift_record.h"

namespace tramdesk {
namespace {

constexpr std::uint8_t kSpace = ' ';

bool isResumeKey(std::uint8_t byte) {
  return byte == 'R' || byte == 'r';
}

}  // namespace

JournalPlayer::JournalPlayer(const Journal& journal, ConsoleDevice* live, Mode mode, int keyPause)
    : journal_(journal),
      live_(live),
      mode_(mode),
      keyPause_(keyPause),
      played_(journal.rating ? journal.keys.size() : journal.restKeys),
      quiet_(mode == Mode::check || mode == Mode::resume) {
  // A replay of an interrupted shift plays on past its end, for the player to take.
  if (!journal.rating && mode != Mode::replay) handoverPoll_ = journal.restPoll;
  // At the title the player's own key stands for the journal's.
  if (mode == Mode::offer || mode == Mode::replay) {
    while (next_ < played_ && journal_.keys[next_].poll == 0) ++next_;
  }
}

void JournalPlayer::mismatch(const JournalKey& key, const std::string& what) const {
  throw JournalMismatch(key.line, what);
}

void JournalPlayer::present(const TextScreen& screen) {
  screen_ = &screen;
  if (!quiet_) live_->present(screen);
}

void JournalPlayer::ringBell() {
  if (!quiet_) live_->ringBell();
}

void JournalPlayer::pause(int milliseconds) {
  if (!quiet_) live_->pause(milliseconds);
}

bool JournalPlayer::playerAtDesk() const {
  switch (mode_) {
    case Mode::check:
      return false;
    case Mode::replay:
      return takenAt_.has_value();
    case Mode::resume:
      return handedOver_;
    case Mode::offer:
      return true;
  }
  return true;
}

bool JournalPlayer::journalKeyHere() const {
  return next_ < played_ && journal_.keys[next_].poll == polls_;
}

std::uint8_t JournalPlayer::takeJournalKey() {
  return journal_.keys[next_++].byte;
}

bool JournalPlayer::takePlayerKey() {
  while (live_->isKeyWaiting()) {
    const std::uint8_t byte = live_->readByte();
    const int scan = byte == 0 && live_->isKeyWaiting() ? live_->readByte() : -1;
    if (!actsOnWatchedGame(byte, scan)) continue;
    held_.push_back(byte);
    if (scan >= 0) held_.push_back(static_cast<std::uint8_t>(scan));
    return true;
  }
  return false;
}

void JournalPlayer::handOver() {
  handedOver_ = true;
  if (mode_ == Mode::check) throw JournalEnd{true};
  quiet_ = false;
  if (screen_ != nullptr) live_->present(*screen_);
  // The shift goes on from here: the time it took to get here is nobody's.
  live_->pause(0);
}

bool JournalPlayer::isKeyWaiting() {
  if (handedOver_ || (mode_ == Mode::offer && started_)) return live_->isKeyWaiting();
  if (mode_ == Mode::replay) {
    if (takenAt_) return !held_.empty() || live_->isKeyWaiting();
    return journalKeyHere() || !held_.empty() || (playerTurn_ && live_->isKeyWaiting());
  }
  if (!started_ && mode_ == Mode::offer) return live_->isKeyWaiting();
  return journalKeyHere();
}

std::uint32_t JournalPlayer::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  started_ = true;
  if (handedOver_ || mode_ == Mode::offer || (mode_ == Mode::replay && takenAt_ && held_.empty())) {
    const std::uint32_t made = live_->pollKeyboard(polls);
    polls_ += made;
    return made;
  }
  playerTurn_ = false;
  if (next_ < played_ && journal_.keys[next_].poll <= polls_) {
    mismatch(journal_.keys[next_], "a key at a poll where the game was not reading keys");
  }
  std::uint64_t limit = polls;
  if (next_ < played_) {
    limit = std::min<std::uint64_t>(limit, journal_.keys[next_].poll - polls_);
  } else if (handoverPoll_) {
    if (polls_ == *handoverPoll_) {
      handOver();
      return pollKeyboard(polls);
    }
    limit = std::min<std::uint64_t>(limit, *handoverPoll_ - polls_);
  }
  std::uint32_t made = 0;
  if (mode_ != Mode::replay) {
    made = static_cast<std::uint32_t>(limit);
  } else if (!held_.empty()) {
    // Held back behind a key of the journal at the same poll: found at the next.
    made = 1;
  } else {
    while (made < limit) {
      made += live_->pollKeyboard(static_cast<std::uint32_t>(limit) - made);
      if (takePlayerKey()) break;
    }
  }
  polls_ += made;
  return made;
}

std::uint8_t JournalPlayer::readByte() {
  if (handedOver_ || (mode_ == Mode::offer && started_)) return live_->readByte();
  if (mode_ == Mode::offer) {
    // The title's key: R takes up the journal, any other plays a new shift.
    // Only its first byte decides: the scan code of Insert is an R's.
    const std::uint8_t byte = live_->readByte();
    const bool first = !titleKeyRead_;
    titleKeyRead_ = true;
    if (first && isResumeKey(byte)) {
      mode_ = Mode::resume;
      quiet_ = true;
    }
    return byte;
  }
  if (mode_ == Mode::replay) {
    if (!takenAt_ && !playerTurn_ && journalKeyHere()) {
      live_->pause(keyPause_);
      return takeJournalKey();
    }
    if (!held_.empty()) {
      const std::uint8_t byte = held_.front();
      held_.pop_front();
      playerTurn_ = true;
      if (byte == kSpace && !takenAt_) takenAt_ = polls_;
      return byte;
    }
    // The title, the rating, the help the player opened, or past the journal's end.
    return live_->readByte();
  }
  // A check or a resume before its rest: the journal's keys, at their polls.
  if (journalKeyHere()) return takeJournalKey();
  if (next_ < played_) {
    mismatch(journal_.keys[next_], "a key at a later poll than the game read it");
  }
  if (mode_ == Mode::check || live_ == nullptr) throw JournalEnd{};
  return live_->readByte();
}

JournalRecorder::JournalRecorder(ConsoleDevice& inner, JournalSettings settings,
                                 const JournalPlayer* player, const RecordCalls& calls)
    : inner_(inner), settings_(std::move(settings)), player_(player), file_(calls) {}

void JournalRecorder::put(const std::string& line, bool sync) {
  if (writing_) {
    file_.write(line, sync);
  } else {
    waiting_ += line;
  }
}

void JournalRecorder::begin() {
  writing_ = true;
  if (player_ != nullptr && player_->resumed()) {
    // The lines played back are in the file already.
    waiting_.clear();
    file_.reopen(player_->journal().path);
    file_.write(resumeLine(player_->journal().resumes + 1), true);
    return;
  }
  if (settings_.directory.empty()) return;
  const std::string start = localTimeNow();
  file_.create(settings_.directory, start, settings_.seed);
  file_.write(journalHeader(settings_.version, settings_.seed, start) + waiting_, true);
  waiting_.clear();
}

std::uint32_t JournalRecorder::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  if (!rated_) {
    // The main loop polls: the minute step is done, or every key before is.
    if (polls_ > 0 && polls_ % kPollsPerMinute == 0 && polls_ != minuteWritten_) {
      minuteWritten_ = polls_;
      keysSinceRest_ = false;
      put(minuteLine(polls_), true);
    } else if (keysSinceRest_) {
      keysSinceRest_ = false;
      put(restLine(polls_));
    }
  }
  // Begun before the wait, so that a shift killed in its first minute is kept.
  if (!writing_ && inner_.playerAtDesk()) begin();
  const std::uint32_t made = inner_.pollKeyboard(polls);
  polls_ += made;
  // A resume reaches the player inside the poll.
  if (!writing_ && inner_.playerAtDesk()) begin();
  return made;
}

std::uint8_t JournalRecorder::readByte() {
  const std::uint8_t byte = inner_.readByte();
  if (!rated_) {
    keysSinceRest_ = true;
    put(keyLine(polls_, byte));
  }
  return byte;
}

void JournalRecorder::rate(unsigned points, unsigned minutes) {
  if (rated_) return;
  rated_ = true;
  if (!writing_) return;
  file_.write(ratingLine(polls_, points, minutes), true);
  if (file_.isOpen()) pruneJournals(std::filesystem::path(file_.path()).parent_path().string());
}

std::string JournalRecorder::error() const {
  if (!writing_) return {};
  if (settings_.directory.empty() && file_.path().empty()) {
    return "neither XDG_STATE_HOME nor HOME names a directory";
  }
  return file_.error();
}

std::optional<JournalFault> checkJournal(const Journal& journal, const UnseenRun& run) {
  JournalPlayer player(journal, nullptr, JournalPlayer::Mode::check);
  std::optional<JournalRating> rated;
  try {
    run(player, journal.seed, [&](const ShiftResult& r) {
      rated = JournalRating{player.polls(), r.state.penaltyPoints, r.minutesPlayed, 0};
    });
  } catch (const JournalMismatch& m) {
    return JournalFault{m.line, m.what()};
  } catch (const JournalEnd& end) {
    if (journal.rating) {
      const JournalRating& r = *journal.rating;
      if (!rated || rated->poll != r.poll || rated->points != r.points ||
          rated->minutes != r.minutes) {
        return JournalFault{r.line, "a rating that the game does not give"};
      }
    } else if (!end.atHandover) {
      return JournalFault{journal.lines, "the game ends or waits for a key before this line"};
    }
    return std::nullopt;
  }
  return JournalFault{journal.lines, "the game reads keys past the journal's end"};
}

std::optional<JournalFault> loadJournal(const std::string& path, std::string_view version,
                                        bool offered, const UnseenRun& run, Journal& journal,
                                        bool& usable) {
  usable = false;
  auto fault = readJournal(path, journal);
  if (fault && fault->line <= 1 && offered) return std::nullopt;
  if (fault) return fault;
  if (journal.version != version) {
    if (offered) return std::nullopt;
    return JournalFault{
        1, "a journal of version " + journal.version + ", this game is " + std::string(version)};
  }
  if (offered && journal.rating) return std::nullopt;
  if (auto check = checkJournal(journal, run)) return check;
  usable = true;
  return std::nullopt;
}

}  // namespace tramdesk

// The journal's two players. Both count the polls the game makes, so that a
// key's poll is the count the game had when it read it.
#include "logbook/journal_player.h"

#include <algorithm>

namespace tramdesk {

JournalCatchUp::JournalCatchUp(const Journal& journal, ConsoleDevice* live, bool titleKeyTyped,
                               std::int64_t minute)
    : journal_(journal),
      live_(live),
      minute_(minute),
      played_(journal.rating ? journal.keys.size() : journal.restKeys) {
  if (!journal.rating) handoverPoll_ = journal.restPoll;
  // The player's own key stood for the journal's at the title.
  if (titleKeyTyped) {
    while (next_ < played_ && journal_.keys[next_].poll == 0) ++next_;
  }
}

void JournalCatchUp::present(const TextScreen& screen) {
  screen_ = &screen;
  if (handedOver_) live_->present(screen);
}

void JournalCatchUp::ringBell() {
  if (handedOver_) live_->ringBell();
}

void JournalCatchUp::pause(int milliseconds) {
  if (handedOver_) live_->pause(milliseconds);
}

bool JournalCatchUp::waitForKey(int milliseconds) {
  return handedOver_ ? live_->waitForKey(milliseconds) : isKeyWaiting();
}

std::int64_t JournalCatchUp::minuteNanoseconds() const {
  if (handedOver_) return live_->minuteNanoseconds();
  if (live_ == nullptr) return 0;
  return minute_ != 0 ? minute_ : live_->minuteNanoseconds();
}

void JournalCatchUp::setMinuteNanoseconds(std::int64_t nanoseconds) {
  // Before the hand-over the journal's + and - are played, not obeyed.
  if (handedOver_) live_->setMinuteNanoseconds(nanoseconds);
}

bool JournalCatchUp::journalKeyHere() const {
  return next_ < played_ && journal_.keys[next_].poll == polls_;
}

std::uint8_t JournalCatchUp::end(const JournalKey* key, std::string_view what) {
  if (!ended_ && key != nullptr) fault_ = JournalFault{key->line, std::string(what)};
  ended_ = true;
  // Whatever waits for a key now goes on to where it polls and stops.
  return kEnter;
}

void JournalCatchUp::handOver() {
  handedOver_ = true;
  if (minute_ != 0) live_->setMinuteNanoseconds(minute_);
  if (screen_ != nullptr) live_->present(*screen_);
  // The shift goes on from here: the time it took to get here is nobody's.
  live_->pause(0);
}

bool JournalCatchUp::isKeyWaiting() {
  if (handedOver_) return live_->isKeyWaiting();
  return journalKeyHere();
}

std::uint32_t JournalCatchUp::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  if (handedOver_) {
    const std::uint32_t made = live_->pollKeyboard(polls);
    polls_ += made;
    return made;
  }
  if (ended_) return 1;
  if (next_ < played_ && journal_.keys[next_].poll <= polls_) {
    end(&journal_.keys[next_], "a key at a poll where the game was not reading keys");
    return 1;
  }
  std::uint64_t limit = polls;
  if (next_ < played_) {
    limit = std::min<std::uint64_t>(limit, journal_.keys[next_].poll - polls_);
  } else if (handoverPoll_) {
    if (polls_ == *handoverPoll_) {
      // A check has taken the journal as far as it goes.
      if (live_ == nullptr) {
        handoverPoll_.reset();
        reachedRest_ = true;
        end(nullptr, {});
        return 1;
      }
      handOver();
      return pollKeyboard(polls);
    }
    limit = std::min<std::uint64_t>(limit, *handoverPoll_ - polls_);
  }
  polls_ += limit;
  return static_cast<std::uint32_t>(limit);
}

std::uint8_t JournalCatchUp::readByte() {
  if (handedOver_) return live_->readByte();
  if (journalKeyHere()) return journal_.keys[next_++].byte;
  if (next_ < played_)
    return end(&journal_.keys[next_], "a key at a later poll than the game read it");
  return end(nullptr, {});
}

JournalReplay::JournalReplay(const Journal& journal, ConsoleDevice& live, int keyPause,
                             std::int64_t playerMinute)
    : ForwardingDevice(live),
      journal_(journal),
      keyPause_(keyPause),
      playerMinute_(playerMinute),
      watched_(live),
      played_(journal.rating ? journal.keys.size() : journal.restKeys) {
  // The title's key is the watcher's.
  while (next_ < played_ && journal_.keys[next_].poll == 0) ++next_;
}

bool JournalReplay::journalKeyHere() const {
  return next_ < played_ && journal_.keys[next_].poll == polls_;
}

void JournalReplay::noteTaken() {
  if (takenAt_ || !watched_.deskTaken()) return;
  takenAt_ = polls_;
  if (playerMinute_ > 0) inner().setMinuteNanoseconds(playerMinute_);
}

bool JournalReplay::isKeyWaiting() {
  if (takenAt_) return watched_.holding() || inner().isKeyWaiting();
  return journalKeyHere() || watched_.holding() || (playerTurn_ && inner().isKeyWaiting());
}

std::uint32_t JournalReplay::pollKeyboard(std::uint32_t polls) {
  if (polls == 0) return 0;
  started_ = true;
  if (takenAt_ && !watched_.holding()) {
    const std::uint32_t made = inner().pollKeyboard(polls);
    polls_ += made;
    return made;
  }
  playerTurn_ = false;
  // A key the game no longer reads where the journal has it: the journal
  // has nothing more to type, and the game plays on for the player to take.
  if (next_ < played_ && journal_.keys[next_].poll <= polls_) next_ = played_;
  std::uint64_t limit = polls;
  if (next_ < played_) limit = std::min<std::uint64_t>(limit, journal_.keys[next_].poll - polls_);
  std::uint32_t made = 0;
  if (watched_.holding()) {
    // Held back behind a key of the journal at the same poll: found at the next.
    made = 1;
  } else {
    while (made < limit) {
      made += inner().pollKeyboard(static_cast<std::uint32_t>(limit) - made);
      if (watched_.takeWaiting()) break;
    }
  }
  polls_ += made;
  return made;
}

std::uint8_t JournalReplay::readByte() {
  if (!takenAt_ && !playerTurn_ && journalKeyHere()) {
    inner().pause(keyPause_);
    return journal_.keys[next_++].byte;
  }
  if (watched_.holding()) {
    const std::uint8_t byte = watched_.nextHeld();
    playerTurn_ = true;
    noteTaken();
    return byte;
  }
  if (takenAt_) return inner().readByte();
  // The title, the help, the log, a pause or the rating the player looks at.
  const std::uint8_t byte = watched_.readAtWait(!started_);
  noteTaken();
  return byte;
}

std::optional<JournalFault> checkJournal(const Journal& journal, const UnseenRun& run) {
  JournalCatchUp player(journal, nullptr);
  std::optional<JournalRating> rated;
  run(player, journal.seed, [&](const ShiftResult& r) {
    rated = JournalRating{player.polls(), r.state.penaltyPoints, r.minutesPlayed, 0};
  });
  if (player.fault()) return player.fault();
  if (!player.keysEnded()) {
    return JournalFault{journal.lines, "the game reads keys past the journal's end"};
  }
  if (journal.rating) {
    const JournalRating& r = *journal.rating;
    if (!rated || rated->poll != r.poll || rated->points != r.points ||
        rated->minutes != r.minutes) {
      return JournalFault{r.line, "a rating that the game does not give"};
    }
  } else if (!player.reachedRest()) {
    return JournalFault{journal.lines, "the game ends or waits for a key before this line"};
  }
  return std::nullopt;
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

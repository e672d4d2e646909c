// The journal's recorder. It counts the polls the game makes, so that a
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
JournalRecorder::JournalRecorder(ConsoleDevice& inner, JournalSettings settings,
                                 const ResumeSource* resumes, const RecordCalls& calls)
    : ForwardingDevice(inner),
      inner_(inner),
      settings_(std::move(settings)),
      resumes_(resumes),
      calls_(calls),
      file_(calls) {}

void JournalRecorder::put(const std::string& line, bool sync) {
  if (writing_) {
    file_.write(line, sync);
    if (sync) {
      flushDue_.reset();
      restUnflushed_ = false;
    }
  } else {
    waiting_ += line;
  }
}

void JournalRecorder::flushSoon() {
  if (writing_ && !flushDue_) flushDue_ = calls_.now() + kJournalSyncDelayNanoseconds;
}

void JournalRecorder::flushIfDue() {
  if (!flushDue_ || calls_.now() < *flushDue_) return;
  flushDue_.reset();
  restUnflushed_ = false;
  file_.sync();
}

void JournalRecorder::begin() {
  writing_ = true;
  if (const Journal* resumed = resumes_ != nullptr ? resumes_->resumedJournal() : nullptr) {
    // The lines played back are in the file already.
    waiting_.clear();
    file_.reopen(resumed->path);
    file_.write(resumeLine(resumed->resumes + 1), true);
    // The speed it goes on at, from the point it goes on from, for the next resume.
    if (minuteSpeedWritten_ > 0) file_.write(speedLine(resumed->restPoll, minuteSpeedWritten_));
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
      // An idle minute's line waits for the kernel's own writeback: a crash
      // of the machine costs a resume only the idle minutes since.
      put(minuteLine(polls_), flushDue_.has_value());
    } else if (keysSinceRest_) {
      keysSinceRest_ = false;
      put(restLine(polls_));
      flushSoon();
      restUnflushed_ = writing_;
    }
  }
  // The speed the shift has from here, for a resume to go on at.
  if (!rated_ && inner_.minuteNanoseconds() != minuteSpeedWritten_) {
    minuteSpeedWritten_ = inner_.minuteNanoseconds();
    if (minuteSpeedWritten_ > 0) put(speedLine(polls_, minuteSpeedWritten_));
  }
  // Begun before the wait, so that a shift killed in its first minute is kept.
  if (!writing_ && inner_.playerAtDesk()) begin();
  flushIfDue();
  // The polls that end by the flush's time, on a device with real time.
  std::uint32_t waited = polls;
  if (const std::int64_t minute = inner_.minuteNanoseconds(); flushDue_ && minute > 0) {
    const std::int64_t left = *flushDue_ - calls_.now();
    waited = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        (left * kPollsPerMinute + minute - 1) / minute, 1, static_cast<std::int64_t>(polls)));
  }
  const std::uint32_t made = inner_.pollKeyboard(waited);
  polls_ += made;
  // A wait cut short for the flush ran to its end: the flush is due.
  if (waited < polls && made == waited) flushDue_ = calls_.now();
  flushIfDue();
  // A resume reaches the player inside the poll.
  if (!writing_ && inner_.playerAtDesk()) begin();
  return made;
}

std::uint8_t JournalRecorder::readByte() {
  // About to wait at a prompt or the help, where the clock stands: a finished
  // command goes to the disk now. The keys of an open prompt wait for their
  // rest; a resume would drop them anyway.
  if (restUnflushed_ && !inner_.isKeyWaiting()) flushDue_ = calls_.now();
  flushIfDue();
  const std::uint8_t byte = inner_.readByte();
  // The desk taken from a demo or a replay: the journal is the player's from this key on.
  if (!writing_ && !rated_ && polls_ > 0 && inner_.playerAtDesk()) begin();
  if (!rated_) {
    keysSinceRest_ = true;
    put(keyLine(polls_, byte));
    flushSoon();
  }
  return byte;
}

void JournalRecorder::rate(unsigned points, unsigned minutes) {
  if (rated_) return;
  rated_ = true;
  if (!writing_) return;
  put(ratingLine(polls_, points, minutes), true);
  if (file_.isOpen()) pruneJournals(std::filesystem::path(file_.path()).parent_path().string());
}

std::string JournalRecorder::error() const {
  if (!writing_) return {};
  if (settings_.directory.empty() && file_.path().empty()) {
    return noJournalDirectory();
  }
  return file_.error();
}

}  // namespace tramdesk

// The choice of who is at the keyboard, and the devices that make it so.
#include "desk/desk.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "bot/bot_device.h"
#include "bot/demo_device.h"
#include "bot/dispatcher_bot.h"
#include "line/seeded_random.h"
#include "logbook/journal_player.h"
#include "shift/shift.h"
#include "tutorial/tutorial.h"

namespace tramdesk {
namespace {

bool isResumeKey(std::uint8_t byte) {
  return byte == 'R' || byte == 'r';
}

// An interrupted journal in `directory` that another game is playing now, or none.
std::string journalBeingPlayed(const std::string& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string path = entry.path().string();
    if (path.ends_with(".journal") && isBeingPlayed(path)) return path;
  }
  return {};
}

// The device the game reads: the one of the choice, and for the title's
// offer the player's own keyboard until R takes up the journal. It counts
// the polls and notices the moment a watched game's desk turns the player's.
class DeskDevice final : public ConsoleDevice, public ResumeSource {
 public:
  DeskDevice(ConsoleDevice& start, ConsoleDevice& live, const Journal& journal, bool watched,
             bool resumed, JournalCatchUp* offer)
      : current_(&start),
        live_(live),
        journal_(journal),
        watched_(watched),
        resumed_(resumed),
        offer_(offer) {}

  void present(const TextScreen& screen) override { current_->present(screen); }
  void ringBell() override { current_->ringBell(); }
  bool isKeyWaiting() override { return current_->isKeyWaiting(); }
  std::uint32_t pollKeyboard(std::uint32_t polls) override {
    started_ = true;
    const std::uint32_t made = current_->pollKeyboard(polls);
    polls_ += made;
    noticeTakeOver();
    return made;
  }
  std::uint8_t readByte() override {
    if (offer_ != nullptr && !started_ && !titleKeyRead_) {
      // The title's key: R takes up the journal, any other plays a new shift.
      // Only its first byte decides: the scan code of Insert is an R's.
      titleKeyRead_ = true;
      const std::uint8_t byte = live_.readByte();
      if (isResumeKey(byte)) {
        current_ = offer_;
        resumed_ = true;
      }
      return byte;
    }
    const std::uint8_t byte = current_->readByte();
    noticeTakeOver();
    return byte;
  }
  void pause(int milliseconds) override { current_->pause(milliseconds); }
  bool waitForKey(int milliseconds) override { return current_->waitForKey(milliseconds); }
  std::int64_t minuteNanoseconds() const override { return current_->minuteNanoseconds(); }
  void setMinuteNanoseconds(std::int64_t nanoseconds) override {
    current_->setMinuteNanoseconds(nanoseconds);
  }
  bool playerAtDesk() const override { return current_->playerAtDesk(); }
  Desk desk() const override { return current_->desk(); }
  void setPaused(bool paused) override { current_->setPaused(paused); }
  bool keysEnded() const override { return current_->keysEnded(); }

  const Journal* resumedJournal() const override { return resumed_ ? &journal_ : nullptr; }

  bool resumed() const { return resumed_; }
  // From the rating on nothing more is the shift's.
  void rated() { rated_ = true; }
  std::optional<std::uint64_t> takenAt() const { return takenAt_; }

 private:
  void noticeTakeOver() {
    if (watched_ && started_ && !rated_ && !takenAt_ && current_->desk() == Desk::player) {
      takenAt_ = polls_;
    }
  }

  ConsoleDevice* current_;
  ConsoleDevice& live_;
  const Journal& journal_;
  bool watched_;
  bool resumed_;
  JournalCatchUp* offer_;
  std::uint64_t polls_ = 0;
  bool started_ = false;
  bool titleKeyRead_ = false;
  bool rated_ = false;
  std::optional<std::uint64_t> takenAt_;
};

// The day's delays, drawn only once the title's key is read: R at an offer
// takes up the journal's day, any other key a new one.
class DeskRandom final : public RandomSource {
 public:
  DeskRandom(std::uint32_t journalSeed, std::uint32_t newSeed, const DeskDevice& desk,
             bool journals)
      : journal_(journalSeed), fresh_(newSeed), desk_(desk), journals_(journals) {}
  std::uint32_t random(std::uint32_t n) override {
    return journals_ || desk_.resumed() ? journal_.random(n) : fresh_.random(n);
  }

 private:
  SeededRandom journal_;
  SeededRandom fresh_;
  const DeskDevice& desk_;
  bool journals_;
};

}  // namespace

void runUnseen(ConsoleDevice& device, std::uint32_t seed, const RatingHook& keep) {
  TextScreen screen;
  Keyboard keyboard(screen, device);
  SeededRandom random(seed);
  Game game{LineState{}, screen, keyboard, random};
  runProgram(game, keep);
}

namespace {

DeskChoice chooseWho(const DeskRequest& request) {
  DeskChoice choice;
  choice.kind = request.demo ? DeskKind::demo : DeskKind::own;
  choice.seed = request.newSeed;
  const auto refuse = [&](std::string path, JournalFault fault) {
    std::string howToGoOn;
    // A journal that reads wrong is kept for whoever wants to look at it.
    if (fault.line > 0) {
      howToGoOn = "the journal is left as it is; without " +
                  std::string(request.resume ? "--resume" : "--replay") +
                  " the game plays a new shift";
    }
    choice.refusal = DeskChoice::Refusal{std::move(path), std::move(fault), howToGoOn};
    return choice;
  };
  std::string path = request.replayPath;
  if (request.resume) {
    path = request.resumePath.empty() ? newestJournal(request.journals, true) : request.resumePath;
    if (path.empty()) {
      if (const std::string playing = journalBeingPlayed(request.journals); !playing.empty()) {
        return refuse(playing, {0, "another game is playing this shift"});
      }
      return refuse({}, {0, "--resume: no interrupted shift in " + request.journals});
    }
  }
  const bool named = !path.empty();
  if (!named && request.record && !request.demo) path = newestJournal(request.journals);
  // A shift another game is playing now is not interrupted.
  if (!named && !path.empty() && isBeingPlayed(path)) path.clear();
  if (path.empty()) return choice;
  if (request.resume && isBeingPlayed(path)) {
    return refuse(path, {0, "another game is playing this shift"});
  }
  bool usable = false;
  if (auto fault = loadJournal(path, request.version, !named, runUnseen, choice.journal, usable)) {
    if (named) return refuse(path, *fault);
    // Found, not asked for: the title says why it is not offered, and the
    // game goes on; the file stays as it is.
    if (fault->line > 0) {
      choice.notice.damagedJournal = std::filesystem::path(path).filename().string();
      choice.notice.damagedLine = fault->line;
    }
    return choice;
  }
  if (request.resume && choice.journal.rating) {
    return refuse(path, {choice.journal.rating->line, "this shift was played to its rating"});
  }
  if (!usable) return choice;
  if (!named) {
    // A new shift of a seed asked for takes up only a shift of that seed.
    if (request.seed && choice.journal.seed != *request.seed) return choice;
    choice.offered = true;
    choice.notice.resume =
        ResumeOffer{clockAtPoll(choice.journal.restPoll), choice.journal.start.substr(0, 10)};
    return choice;
  }
  choice.kind = request.resume ? DeskKind::resume : DeskKind::replay;
  choice.seed = choice.journal.seed;
  return choice;
}

}  // namespace

DeskChoice chooseDesk(const DeskRequest& request) {
  DeskChoice choice = chooseWho(request);
  // The lessons for a player new to the desk, where the title has nothing else to say.
  choice.notice.lessons = request.newPlayer && choice.kind == DeskKind::own && !choice.refusal &&
                          !choice.notice.resume && choice.notice.damagedJournal.empty();
  return choice;
}

struct DeskSession::Parts {
  Parts(const DeskChoice& choice, ConsoleDevice& live, const TextScreen& screen,
        const DeskSpeed& speed, const JournalSettings* settings)
      : choice(choice),
        demo(live, screen, bot, speed.playerMinute),
        first(&start(choice, live, speed)),
        desk(*first, live, choice.journal,
             choice.kind == DeskKind::demo || choice.kind == DeskKind::replay,
             choice.kind == DeskKind::resume, choice.offered ? &*catchUp : nullptr),
        live(live),
        random(choice.journal.seed, choice.seed, desk,
               choice.kind == DeskKind::resume || choice.kind == DeskKind::replay) {
    if (settings != nullptr) recorder.emplace(desk, *settings, &desk);
  }

  ConsoleDevice& start(const DeskChoice& c, ConsoleDevice& live, const DeskSpeed& speed) {
    // A resume goes on at --minute's speed if given, else at the one the
    // shift had at its cut; never with the journal's + and - stepped again
    // on top of another.
    const std::int64_t resumeMinute = speed.given ? speed.minute : c.journal.restMinute;
    switch (c.kind) {
      case DeskKind::resume:
        catchUp.emplace(c.journal, &live, false, resumeMinute);
        return *catchUp;
      case DeskKind::replay:
        replay.emplace(c.journal, live, kDemoKeyPause, speed.playerMinute);
        return *replay;
      case DeskKind::demo:
        return demo;
      case DeskKind::own:
        if (c.offered) catchUp.emplace(c.journal, &live, true, resumeMinute);
        return live;
    }
    return live;
  }

  const DeskChoice& choice;
  DispatcherBot bot;
  std::optional<JournalCatchUp> catchUp;
  std::optional<JournalReplay> replay;
  DemoDevice demo;
  ConsoleDevice* first;  // the device the shift begins with
  DeskDevice desk;
  // The lessons' keys come straight from the player: no journal keeps them.
  ConsoleDevice& live;
  DeskRandom random;
  std::optional<JournalRecorder> recorder;
};

DeskSession::DeskSession(const DeskChoice& choice, ConsoleDevice& live, const TextScreen& screen,
                         const DeskSpeed& speed, const JournalSettings* journal)
    : parts_(std::make_unique<Parts>(choice, live, screen, speed, journal)) {}

DeskSession::~DeskSession() = default;

ConsoleDevice& DeskSession::device() {
  return parts_->recorder ? static_cast<ConsoleDevice&>(*parts_->recorder) : parts_->desk;
}

RandomSource& DeskSession::random() {
  return parts_->random;
}

bool DeskSession::resumed() const {
  return parts_->desk.resumed();
}

int DeskSession::takenAt() const {
  const auto poll = parts_->desk.takenAt();
  return poll ? clockAtKey(*poll) : 0;
}

std::uint32_t DeskSession::seed() const {
  return resumed() ? parts_->choice.journal.seed : parts_->choice.seed;
}

std::string DeskSession::journalError() const {
  return parts_->recorder ? parts_->recorder->error() : std::string();
}

void DeskSession::keep(const ShiftResult& result, ShiftLogbook& logbook) {
  parts_->desk.rated();
  if (parts_->recorder) parts_->recorder->rate(result.state.penaltyPoints, result.minutesPlayed);
  const Journal& journal = parts_->choice.journal;
  if (resumed()) logbook.takeUp(journal.seed, journal.resumes + 1);
  logbook.setPar(parOf(seed(), result.minutesPlayed, runUnseen));
  const DeskKind kind = parts_->choice.kind;
  logbook.setOrigin(kind == DeskKind::demo     ? ShiftOrigin::demo
                    : kind == DeskKind::replay ? ShiftOrigin::replay
                                               : ShiftOrigin::own,
                    takenAt());
  logbook.keep(result);
}

int DeskSession::run(Game& game, ShiftLogbook& logbook) {
  const TitleNotice& notice = parts_->choice.notice;
  const bool noticed = notice.resume || !notice.damagedJournal.empty();
  const auto lessons = [&] {
    Keyboard keys(game.screen, parts_->live);
    SeededRandom random(parts_->choice.seed);
    Game lessonGame{LineState{}, game.screen, keys, random};
    return runTutorial(lessonGame);
  };
  return runProgram(
      game, [&](const ShiftResult& result) { keep(result, logbook); },
      noticed || notice.lessons ? &notice : nullptr, lessons);
}

}  // namespace tramdesk

// Every text on screen comes through the catalogue: under one that writes
// every text in capitals, a player who looks at each screen of a short shift
// (title, board, prompt, messages with their explanations, help, what is
// under way, rating) finds no small letter left but in the game's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bot/player.h"
#include "console/texts.h"
#include "headless_shift.h"
#include "line/board.h"
#include "line/seeded_random.h"

namespace tramdesk {
namespace {

// The text in capitals, its directives (%d, %2$s) left as they are.
const char* shout(const char* polish) {
  static std::map<std::string, std::string, std::less<>> shouted;
  auto [at, added] = shouted.try_emplace(polish, polish);
  std::string& s = at->second;
  for (std::size_t i = 0; added && i < s.size(); ++i) {
    if (s[i] == '%') {
      while (i + 1 < s.size() &&
             (std::isdigit(static_cast<unsigned char>(s[i + 1])) != 0 || s[i + 1] == '$')) {
        ++i;
      }
      ++i;
      continue;
    }
    s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
  }
  return s.c_str();
}

// The game's name on the title and the status line is no text of the catalogue.
constexpr int kNameColumns = 10;

// Types one step at each look, after looking at the screen and at the frame
// the player was last shown (the help is a frame of its own).
class LookingTypist final : public Player {
 public:
  struct Step {
    int fromClock;  // minutes of the day; 0: at once
    std::string keys;
  };
  explicit LookingTypist(std::vector<Step> steps) : steps_(std::move(steps)) {}
  void watchFrame(const TextScreen* frame) { frame_ = frame; }

  std::string onPoll(const TextScreen& screen) override { return next(screen); }
  std::string onWait(const TextScreen& screen) override { return next(screen); }

  const std::vector<std::string>& faults() const { return faults_; }
  std::size_t stepsTaken() const { return taken_; }

 private:
  std::string next(const TextScreen& screen) {
    look(screen, "the store");
    if (frame_ != nullptr) look(*frame_, "the frame shown");
    if (taken_ == steps_.size()) return "";
    const Step& step = steps_[taken_];
    if (step.fromClock != 0 && clockOf(screen) < step.fromClock) return "";
    ++taken_;
    return step.keys;
  }

  void look(const TextScreen& s, const char* which) {
    for (int row = 1; row <= kScreenRows; ++row) {
      const std::string text = s.textAt(1, row, kScreenColumns);
      for (int column = row <= 2 ? kNameColumns + 1 : 1; column <= kScreenColumns; ++column) {
        if (std::islower(static_cast<unsigned char>(text[column - 1])) != 0) {
          const std::string fault =
              std::string(which) + ", row " + std::to_string(row) + ": " + text;
          if (std::find(faults_.begin(), faults_.end(), fault) == faults_.end()) {
            faults_.push_back(fault);
          }
          break;
        }
      }
    }
  }

  static int clockOf(const TextScreen& s) {
    const std::string text = s.textAt(kClockColumn, kStatusRow, 5);
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return -1;
    return std::stoi(text.substr(0, dot)) * 60 + std::stoi(text.substr(dot + 1));
  }

  std::vector<Step> steps_;
  const TextScreen* frame_ = nullptr;
  std::size_t taken_ = 0;
  std::vector<std::string> faults_;
};

TEST(EveryText, ComesThroughTheCatalogue) {
  setTextLookup(shout);
  SeededRandom random(1);
  // The first tram is due at 4.26 and admitted at 4.28, two minutes late; the
  // next one is then more than ten minutes early.
  LookingTypist typist({
      {0, "x"},                    // the title
      {0, " "},                    // the prompt's first code
      {0, "XX\r"},                 // no such place
      {0, " WZ\rLM\r"},            // refused: WZ is empty
      {4 * 60 + 28, " WP\r"},      // the prompt's second code
      {0, "WZ\r"},                 // admitted late: penalty points
      {0, " WP\rWZ\r"},            // too early
      {0, "?"},                    // the help's first page
      {0, " "},                    // its second
      {0, " "},                    // its third
      {0, "x"},                    // back to the board
      {0, std::string("\0=", 2)},  // what is under way
      {0, "x"},                    // back to the board
      {0, "Q"},                    // the rating
      {0, "x"},
  });
  HeadlessShift watched(random, &typist);
  // Each reason and charge on row 25 too.
  watched.explain();
  typist.watchFrame(&watched.device().lastFrame);
  EXPECT_EQ(watched.run(), 0);
  setTextLookup(nullptr);
  EXPECT_EQ(typist.stepsTaken(), 15u);
  std::string faults;
  for (std::size_t i = 0; i < typist.faults().size() && i < 10; ++i) {
    faults += typist.faults()[i] + "\n";
  }
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace tramdesk

// The title screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "line/game.h"

namespace tramdesk {

// A shift that was interrupted and can be taken up: the clock it had
// reached and the date it was played on.
struct ResumeOffer {
  int clock = 0;
  std::string date;  // "2026-12-26"
};

// What row 24 of the title says, if anything: a shift to take up, or why
// the newest journal found is not offered.
struct TitleNotice {
  std::optional<ResumeOffer> resume;
  std::string damagedJournal;  // its file name; empty: none
  int damagedLine = 0;
  // With neither: the lessons, offered to a player with no record yet.
  bool lessons = false;
};

// The key that takes up the lessons at the title's offer.
inline constexpr std::uint16_t kLessonsKey = 'T';
inline constexpr std::uint16_t kLessonsKeyLower = 't';

// Shows the title, with its notice if there is one, and waits for a key,
// which it returns.
std::uint16_t showTitle(Game& game, const TitleNotice* notice = nullptr);

}  // namespace tramdesk

#include "shift/desk_status.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/texts.h"
#include "line/board.h"
#include "shift/speed.h"

namespace tramdesk {
namespace {

// A notice of who has the desk or that the clock is held takes the room its
// text needs, up to the speed's column.
constexpr int kDeskNoticeColumn = 13;
constexpr int kDeskNoticeWidth = 13;
constexpr int kSpeedColumn = 27;
constexpr int kSpeedWidth = 15;
// Shown as the game's name is, so that it stands out without colour too.
constexpr std::uint8_t kDeskNoticeAttribute = kTitleAttribute;

// The room the first notices had; a blanked notice blanks at least this.
constexpr std::size_t kLeastNotice = 7;

// `width` is the most the field may take; `fixed`: it always takes all of
// it, else only as much as this text or the one it replaces.
void write(Game& game, int column, int width, bool fixed, std::uint8_t attribute,
           const std::string& text, std::string& shown) {
  if (text == shown) return;
  const auto room = static_cast<std::size_t>(width);
  const std::size_t used =
      fixed ? room : std::min(room, std::max({text.size(), shown.size(), kLeastNotice}));
  shown = text;
  TextScreen& s = game.screen;
  s.moveCursor(column, kStatusRow);
  s.setAttribute(text.empty() ? kWhite : attribute);
  s.write(text.substr(0, used));
  s.setAttribute(kWhite);
  s.write(std::string(used - std::min(text.size(), used), ' '));
}

}  // namespace

void DeskStatus::show(Game& game, bool paused) {
  std::string notice;
  if (paused) {
    notice = translate(" PAUZA ");
  } else if (game.keyboard.desk() == Desk::demo) {
    notice = translate(" DEMO  ");
  } else if (game.keyboard.desk() == Desk::replay) {
    // TRANSLATORS: the status line's mark while a journal is played again; at most 13 columns.
    notice = translate(" POWTORKA ");
  }
  const std::int64_t minute = game.keyboard.minuteNanoseconds();
  std::string speed;
  if (minute != 0 && minute != kPlainMinute) {
    // TRANSLATORS: the real seconds a minute of the game lasts; at most 15 columns.
    speed = translateFormat("minuta: %s s", {secondsText(minute)});
  }
  write(game, kDeskNoticeColumn, kDeskNoticeWidth, false, kDeskNoticeAttribute, notice, notice_);
  write(game, kSpeedColumn, kSpeedWidth, true, kWhite, speed, speed_);
}

}  // namespace tramdesk

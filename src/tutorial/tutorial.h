// The first shift taught by doing it: the lessons one after another on the
// real line, with the real commands, help, log and rules. The lesson's text
// stands on the rows the board leaves free; a refused command gets the log's
// reason on the explanation row and the lesson's hint. Nothing is kept of it.
#pragma once

#include "line/game.h"

namespace tramdesk {

// The rows the lessons write on, all free on the board; row 3 is not one:
// a terminal a row short leaves it out.
inline constexpr int kLessonTitleRow = 2;
inline constexpr int kLessonTextRow = 4;   // and the row under it
inline constexpr int kLessonHintRow = 16;  // and the row under it

// Runs the lessons from `first` (1-based) to the end, or until Q. Returns
// whether the player chose, at the end, to go on to a real shift.
bool runTutorial(Game& game, int first = 1);

}  // namespace tramdesk

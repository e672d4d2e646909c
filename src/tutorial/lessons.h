// The lessons of the first shift: each sets up the line it needs, says what
// to do in a line or two, and knows its goal by the line, not by the keys,
// so that any command that gets there passes. Every code, minute and place a
// lesson names is read from the movement table and the routing table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "line/line_state.h"

namespace tramdesk {

// Where a step stands: still to do, done, or gone past its goal for good
// (the lesson then starts again, with the step's own word on what happened).
enum class StepState { kPending, kReached, kMissed };

struct LessonStep {
  // The two lines of what to do and why, composed and in the player's language.
  std::function<std::vector<std::string>(const LineState&)> text;
  // Said after a refusal, under the log's reason.
  std::function<std::string(const LineState&)> hint;
  // Judged against the line as the step began.
  std::function<StepState(const LineState& now, const LineState& start)> check;
  // Said when the step was missed, read from the line that missed it.
  std::function<std::string(const LineState& now, const LineState& start)> missed = {};
};

struct Lesson {
  std::string_view title;  // a catalogue key
  // The clock runs as in a shift; otherwise it stands while nothing is under
  // way, so that no one is hurried while reading or typing.
  bool clockRuns = false;
  // Places the lesson's trams on a line with the day's timetables, clock and
  // indices; the screen is drawn anew after it.
  std::function<void(LineState&)> setUp;
  std::vector<LessonStep> steps;
};

const std::vector<Lesson>& lessons();

// The trams standing on the line, the technical car not counted.
int tramsOnTheLine(const LineState& state);
// The codes after which `code` is offered, as the routing table has them: "WZ LM RM".
std::string placesOffering(std::string_view code);

}  // namespace tramdesk

#include "line/movement_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tramdesk {
namespace {

std::string nameOf(const MovementRow& row) {
  return std::string(row.from) + "->" + std::string(row.to);
}

// The tracks and cells of a row lie at its own places, and its codes find it.
TEST(MovementTable, EveryRowLeavesAndReachesItsOwnPlaces) {
  for (const MovementRow& row : kMovementRows) {
    SCOPED_TRACE(nameOf(row));
    EXPECT_EQ(findMovementKind(row.from, row.to), row.kind);
    if (const std::optional<Cell> source = sourceCellOf(row)) {
      EXPECT_EQ(placeOf(*source), row.from);
    }
    if (isCoupling(row)) {
      EXPECT_FALSE(destinationOf(row).has_value()) << "a coupling moves nothing";
      continue;
    }
    if (const std::optional<Destination> destination = destinationOf(row)) {
      EXPECT_EQ(placeOf(destination->front), row.to);
    }
    EXPECT_LE(row.minutes.single, row.minutes.paired);
    EXPECT_GT(row.minutes.single, 0);
  }
}

// A through movement goes on from the track it reached, over the section
// beyond; and the movement a section move stops halfway is one that would have
// come on into that section the other way.
TEST(MovementTable, ContinuationsAndOpposingMovementsMeetAtTheirTracks) {
  for (const MovementRow& row : kMovementRows) {
    SCOPED_TRACE(nameOf(row));
    if (row.next.kind) {
      const MovementRow& next = movementRow(*row.next.kind);
      ASSERT_TRUE(row.destinationTrack.has_value());
      ASSERT_TRUE(next.sourceTrack.has_value());
      EXPECT_EQ(next.sourceTrack->front, row.destinationTrack->front);
      EXPECT_TRUE(next.opposing.has_value()) << "goes on over a single-track section";
      EXPECT_GT(row.next.minutes, 0);
    }
    if (row.opposing) {
      const MovementRow& opposing = movementRow(*row.opposing);
      EXPECT_EQ(opposing.to, row.to);
      if (opposing.next.kind) {
        const MovementRow& intoSection = movementRow(*opposing.next.kind);
        EXPECT_EQ(intoSection.from, row.to) << "goes on over this section the other way";
        EXPECT_EQ(intoSection.to, row.from);
      }
    }
  }
}

}  // namespace
}  // namespace tramdesk

// The movement list: plain array operations that keep the order of creation.
#include "line/movement_list.h"

#include <cassert>

namespace tramdesk {

bool MovementList::appendMovement(const Movement& movement) {
  if (isFull()) return false;
  items_[count_++] = movement;
  return true;
}

void MovementList::removeMovement(int position) {
  assert(1 <= position && position <= count_);
  // Copying runs from the lowest index up, so each record is read before it is overwritten:
  // removing position 2 of 3 copies items_[2] into items_[1]. Removing the last position copies
  // nothing and just lowers the count.
  for (int i = position; i < count_; ++i) items_[i - 1] = items_[i];
  --count_;
}

void MovementList::cancelThrough(PlaceCode from, PlaceCode to) {
  for (int i = 0; i < count_; ++i) {
    if (items_[i].from == from && items_[i].to == to) items_[i].through = false;
  }
}

Movement& MovementList::at(int position) {
  assert(1 <= position && position <= count_);
  return items_[position - 1];
}

const Movement& MovementList::at(int position) const {
  assert(1 <= position && position <= count_);
  return items_[position - 1];
}

bool MovementList::operator==(const MovementList& other) const {
  // With equal counts the loop stays within the positions in use in both lists, so what lies above
  // them cannot affect the result.
  if (count_ != other.count_) return false;
  for (int i = 0; i < count_; ++i) {
    if (!(items_[i] == other.items_[i])) return false;
  }
  return true;
}

}  // namespace tramdesk

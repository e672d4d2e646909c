// The checks and views of the tables keyed by an enum: a row per value, in
// the enum's order.
#pragma once

#include <array>
#include <cstddef>

namespace tramdesk {

// A table in an enum's order names the key of each row; this holds each row to
// its place.
template <typename Row, std::size_t N, typename Key>
constexpr bool keyedInOrder(const std::array<Row, N>& rows, Key Row::*key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].*key) != i) return false;
  }
  return true;
}

// One field of every row, in row order.
template <typename Row, std::size_t N, typename Field>
constexpr std::array<Field, N> columnOf(const std::array<Row, N>& rows, Field Row::*field) {
  std::array<Field, N> column{};
  for (std::size_t i = 0; i < N; ++i) column[i] = rows[i].*field;
  return column;
}

}  // namespace tramdesk

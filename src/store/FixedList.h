#pragma once

#include "platform/AppError.h"

#include <array>
#include <cstddef>

// "Subíndice fuera del intervalo": an index that names no element.
constexpr long SubscriptOutOfRange = 9;

[[noreturn]] void failSubscriptOutOfRange();

// A list whose capacity is fixed for the whole run.  Every access checks its
// index: an index outside 0 .. N-1 fails with error 9 and touches nothing.
template <class T, int N>
class FixedList {
 public:
  static constexpr int capacity = N;

  T& operator[](int index) { return items_[check(index)]; }
  const T& operator[](int index) const { return items_[check(index)]; }
  T& at(int index) { return items_[check(index)]; }
  const T& at(int index) const { return items_[check(index)]; }
  int size() const { return N; }

  void fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static std::size_t check(int index) {
    if (index < 0 || index >= N) failSubscriptOutOfRange();
    return static_cast<std::size_t>(index);
  }
  std::array<T, N> items_{};
};

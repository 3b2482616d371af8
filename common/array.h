/*
 * Wraps std::vector with indices that start at 1. At, both operator[] and Remove go through
 * Checked, while Insert also accepts Count()+1. Any index outside the range goes to FatalError
 * with the index in its message, so these calls never return on a bad index. Items() and begin/end
 * hand out the vector itself, which is not checked.
 */
#pragma once
// 1-based, counted, growable sequence; an index outside it is a fatal error.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "common/fatal.h"

namespace qm {

template <class T>
class Array {
 public:
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  T& At(std::size_t index) { return items_[Checked(index)]; }
  const T& At(std::size_t index) const { return items_[Checked(index)]; }
  T& operator[](std::size_t index) { return At(index); }
  const T& operator[](std::size_t index) const { return At(index); }
  void Append(T value) { items_.push_back(std::move(value)); }
  void Insert(std::size_t index, T value) {  // index Count()+1 appends
    if (index < 1 || index > items_.size() + 1) OutOfRange(index);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index - 1), std::move(value));
  }
  void Remove(std::size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
  void Clear() { items_.clear(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& Items() { return items_; }
  const std::vector<T>& Items() const { return items_; }

 private:
  // Maps a 1-based index to a vector position: with three items, index 3 gives 2, while 0 or 4 is
  // fatal.
  std::size_t Checked(std::size_t index) const {
    if (index < 1 || index > items_.size()) OutOfRange(index);
    return index - 1;
  }
  // Never returns, because FatalError ends the process.
  [[noreturn]] static void OutOfRange(std::size_t index) {
    FatalError("数组成员索引超出范围: " + std::to_string(index));
  }
  std::vector<T> items_;
};

}  // namespace qm

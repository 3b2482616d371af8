#pragma once
// Lists of records whose addresses never move: a window procedure may hold a record while a
// handler it calls appends or removes others (a message box opened inside a handler skins a
// dialog). Positions are 1-based, as the skin ids and list indexes stored on windows are.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "common/fatal.h"

namespace skin {

template <class T>
class OwnedList {
 public:
  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  OwnedList(OwnedList&&) noexcept = default;
  OwnedList& operator=(OwnedList&&) noexcept = default;

  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  // An index outside 1..Count() is an internal fault.
  T& operator[](std::size_t index) { return *items_[Checked(index)]; }
  const T& operator[](std::size_t index) const { return *items_[Checked(index)]; }
  // The element at a position read from outside (a window property); null when there is none.
  T* Find(std::intptr_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > items_.size()) return nullptr;
    return items_[static_cast<std::size_t>(index) - 1].get();
  }
  // Appends and answers the new element's position.
  std::size_t Append(T value) {
    items_.push_back(std::make_unique<T>(std::move(value)));
    return items_.size();
  }
  // Puts the value first; every element after it moves one place on.
  void InsertFront(T value) { items_.insert(items_.begin(), std::make_unique<T>(std::move(value))); }
  void Remove(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
  }
  void Clear() { items_.clear(); }

  template <class Inner, class V>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    explicit Iter(Inner it) : it_(it) {}
    V& operator*() const { return **it_; }
    V* operator->() const { return it_->get(); }
    Iter& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iter& o) const { return it_ == o.it_; }
    bool operator!=(const Iter& o) const { return it_ != o.it_; }

   private:
    Inner it_;
  };
  using iterator = Iter<typename std::vector<std::unique_ptr<T>>::iterator, T>;
  using const_iterator = Iter<typename std::vector<std::unique_ptr<T>>::const_iterator, const T>;
  iterator begin() { return iterator(items_.begin()); }
  iterator end() { return iterator(items_.end()); }
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }

 private:
  std::size_t Checked(std::size_t index) const {
    if (index < 1 || index > items_.size()) qm::FatalError("skin list index out of range");
    return index - 1;
  }
  std::vector<std::unique_ptr<T>> items_;
};

// A record's list of one kind: it starts with one empty element, which the first Add takes
// over; later Adds append.
template <class T>
class RecordList : public OwnedList<T> {
 public:
  RecordList() { OwnedList<T>::Append(T{}); }
  // Stores the value and answers its 1-based position.
  std::size_t Add(T value) {
    if (fresh_ && this->Count() == 1) {
      fresh_ = false;
      (*this)[1] = std::move(value);
      return 1;
    }
    fresh_ = false;
    return this->Append(std::move(value));
  }
  // True while the list holds only the empty element it started with.
  bool Fresh() const { return fresh_ && this->Count() == 1; }

 private:
  bool fresh_ = true;
};

}  // namespace skin

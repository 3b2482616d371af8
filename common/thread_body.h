#pragma once
// The body of a thread entry. An exception that leaves a thread entry ends the whole process,
// so every entry runs its work through here. The work throws nothing it expects; what still
// arrives (memory running out, a fault) ends only this thread's work, and `onFailure` gives
// the thread its outcome: whatever the thread owes its waiters (a flag put back, a reply
// marked missing). `onFailure` must itself throw nothing.
#include <utility>

namespace qm {

template <class Work, class OnFailure>
void RunThreadBody(Work&& work, OnFailure&& onFailure) noexcept {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    std::forward<OnFailure>(onFailure)();
  }
}

}  // namespace qm

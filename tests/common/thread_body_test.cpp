// Thread bodies: an exception inside never leaves the thread entry, and the thread still
// gives its outcome.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/thread_body.h"

namespace {

struct WorkRun {
  bool throws;
  bool finished = false;
  bool failed = false;
};

DWORD WINAPI Entry(LPVOID param) {
  auto& run = *static_cast<WorkRun*>(param);
  qm::RunThreadBody(
      [&] {
        if (run.throws) throw std::out_of_range(std::string("basic_string::compare"));
        run.finished = true;
      },
      [&] { run.failed = true; });
  return 7;
}

TEST(ThreadBody, AnExceptionEndsOnlyTheWorkAndGivesTheFailureOutcome) {
  for (bool throws : {false, true}) {
    SCOPED_TRACE(throws);
    WorkRun run{throws};
    HANDLE thread = CreateThread(nullptr, 0, Entry, &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 7u);  // the entry returned normally; the process is still here
    EXPECT_EQ(run.finished, !throws);
    EXPECT_EQ(run.failed, throws);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "common/fatal.h"
#include "forms/runtime.h"

namespace {

// A fatal error in a test program ends it at once with a line that names the test, instead of a
// box that no one answers: the group would wait for its whole time-out.
void ReportFatalError(std::string_view message) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "(no test)";
  std::printf("[  FAILED  ] %s: fatal error: %.*s\n", name.c_str(), static_cast<int>(message.size()),
              message.data());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qm::SetFatalErrorHandler(&ReportFatalError);
  forms::Initialise();
  return RUN_ALL_TESTS();
}

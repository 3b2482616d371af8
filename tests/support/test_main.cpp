#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "common/fatal.h"
#include "forms/runtime.h"

namespace {

std::wstring WideOfGbk(std::string_view gbk) {
  const int size = static_cast<int>(gbk.size());
  const int length = MultiByteToWideChar(936, 0, gbk.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(936, 0, gbk.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Of(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(65001, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(65001, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// A fatal error in a test program ends it at once with a line that names the test, instead of a
// box that no one answers: the group would wait for its whole time-out. The message is GBK like
// every text of the program; written as it is, a pipe passes those bytes on and the log shows
// noise, so a pipe gets UTF-8 and a console the characters themselves.
void ReportFatalError(std::string_view message) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "(no test)";
  const std::wstring line = L"[  FAILED  ] " + WideOfGbk(name) + L": fatal error: " + WideOfGbk(message) + L"\n";
  std::fflush(stdout);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  } else {
    const std::string bytes = Utf8Of(line);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qm::SetFatalErrorHandler(&ReportFatalError);
  forms::Initialise();
  return RUN_ALL_TESTS();
}

// The update check on a thread of its own, as at start, against the test server, for the
// replies that must not hand over: it shows what it should (answered here with Cancel) and
// never ends the program.
#include "tests/tools/local_http_server.h"  // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/update/update_check.h"
#include "forms/runtime.h"
#include "tests/tools/program_run.h"

namespace {

std::string TestServer() {
  char value[256] = {};
  GetEnvironmentVariableA("QM_TEST_HTTP", value, sizeof value);
  return value;
}

// host:port on 127.0.0.1 where nothing listens.
std::string ClosedPort() {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int size = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  closesocket(s);
  WSACleanup();
  return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

struct ReplyCase {
  const char* name;
  const char* site;  // the test server's folder holding that "Update.txt"; nullptr: see `replies`
  std::vector<std::string> boxes;  // caption, then text, of each box
  // Without a site: a server of the test's own answers "/Update.txt" with these, in turn;
  // none: no server at all.
  std::vector<testing_support::LocalHttpServer::Reply> replies = {};
};

class UpdateCheckTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(UpdateCheckTest, ShowsOnlyWhatTheReplyCallsFor) {
  const ReplyCase& c = GetParam();
  if (c.site && TestServer().empty()) GTEST_SKIP() << "QM_TEST_HTTP is not set";
  std::optional<testing_support::LocalHttpServer> own;
  if (!c.replies.empty()) own.emplace().Set("/Update.txt", c.replies);
  std::string server = c.site ? TestServer() + "/" + c.site : own ? own->HostPort() : ClosedPort();
  SetEnvironmentVariableA("QUILLMAR_SERVER", server.c_str());
  std::atomic<bool> done{false};
  std::thread check([&] {
    app::UpdateChecker();
    done = true;
  });
  std::vector<std::string> seen;
  while (!done) {
    HWND box = nullptr;
    testing_support::WaitUntil(
        [&] { return done || (box = testing_support::FindWindowOf(GetCurrentProcessId(), "#32770")); }, 60000);
    if (!box) break;
    seen.push_back(testing_support::WindowText(box));
    seen.push_back(testing_support::WindowText(GetDlgItem(box, 0xFFFF)));
    testing_support::PressButton(box, IDCANCEL);
    testing_support::WaitUntil([&] { return !IsWindow(box); }, 5000);
  }
  check.join();
  SetEnvironmentVariableA("QUILLMAR_SERVER", nullptr);
  EXPECT_EQ(seen, c.boxes);
  EXPECT_FALSE(forms::Ending());
}

const ReplyCase kReplies[] = {
    {"SameVersionEvenWhenForced", "update/same", {}},  // "1.5|YES"
    {"EmptyReply", "update/empty", {}},                // fetched twice, still empty
    {"NoForceField", "update/nobar", {}},              // "1.6": no "|"
    {"UnreachableServer", nullptr, {}},
    {"ForceInOtherCaseAsks", "update/ask", {"询问", "发现新版本,是否更新？"}},  // "1.6|yes", cancelled
    {"VersionDifferingByABlankAsks", "update/blank", {"询问", "发现新版本,是否更新？"}},  // "1.5 |NO"
    // Only a reply with status 200 is the update file.
    {"ServerErrorPage", nullptr, {}, {{500, "9.9|YES"}}},
    {"NotFoundPage", nullptr, {}, {{404, "1.6|no"}}},
    {"EmptyThenErrorPage", nullptr, {}, {{200, ""}, {503, "1.6|no"}}},
    {"EmptyOnceThenAnswered", nullptr, {"询问", "发现新版本,是否更新？"}, {{200, ""}, {200, "1.6|no"}}},
};

INSTANTIATE_TEST_SUITE_P(Replies, UpdateCheckTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateReplyTest, FieldsSplitAtTheFirstBars) {
  auto forced = app::ParseUpdateReply("1.6|YES");
  ASSERT_TRUE(forced);
  EXPECT_EQ(forced->Version, "1.6");
  EXPECT_EQ(forced->Force, "YES");
  auto emptyForce = app::ParseUpdateReply("1.6|");
  ASSERT_TRUE(emptyForce);
  EXPECT_EQ(emptyForce->Force, "");
  auto extra = app::ParseUpdateReply("1.6|YES|later");
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->Force, "YES");
  EXPECT_FALSE(app::ParseUpdateReply("1.6"));
  EXPECT_FALSE(app::ParseUpdateReply(""));
  // A double-byte character whose second byte is "|" (0x7C) is no separator.
  auto wide = app::ParseUpdateReply("\x81\x7C|YES");
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Version, "\x81\x7C");
}

}  // namespace

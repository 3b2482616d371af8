// The updater, run for real from a scratch program folder against a server on 127.0.0.1.
#include "tests/tools/local_http_server.h"  // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/gui.h"
#include "tests/tools/program_run.h"

namespace {

using namespace testing_support;

// The control id of the updater window's status text, matching the id the updater gives it.
constexpr int kStatusId = 101;
// Written as the installed Quillmar.exe before each test, so any replacement shows up as changed
// contents.
const Bytes kOldProgram = {'o', 'l', 'd', ' ', 'Q', 'u', 'i', 'l', 'l', 'm', 'a', 'r'};

// Copies bytes into a string with the same bytes, for server bodies and for comparing marker
// contents.
std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Wraps a path in double quotes, the form in which the updater passes the program's path on its
// command line.
std::string Quoted(const std::string& path) {
  std::string quoted(1, '"');
  quoted.append(path).push_back('"');
  return quoted;
}

// A program folder holding the updater (as "Update.exe") and an installed Quillmar.exe.
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blank and the double-byte characters catch path handling that splits on spaces or reads
    // a trail byte as a backslash.
    folder_ = temp_.Path() + "\\更新 测试";  // blanks and double-byte characters on purpose
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(QM_TEST_UPDATER_EXE, Updater().c_str(), FALSE));
    ASSERT_TRUE(WriteBytes(Program(), kOldProgram));
    auto program = ReadBytes(QM_RAN_MARKER_EXE);
    auto signature = ReadBytes(QM_RAN_MARKER_SIG);
    ASSERT_TRUE(program && signature);
    newProgram_ = *program;
    signature_ = *signature;
    server_ = std::make_unique<LocalHttpServer>();
    // Sets QUILLMAR_SERVER in this process's environment to the local server's host and port;
    // child processes inherit the environment by default.
    SetEnvironmentVariableA("QUILLMAR_SERVER", server_->HostPort().c_str());
  }
  // Clears the variable so that later tests in the same process do not see this test's server.
  void TearDown() override { SetEnvironmentVariableA("QUILLMAR_SERVER", nullptr); }

 public:
  std::string Updater() const { return folder_ + "\\Update.exe"; }
  std::string Program() const { return folder_ + "\\Quillmar.exe"; }
  // The marker program writes beside itself with its extension replaced by ".ran", so a started
  // Quillmar.exe leaves Quillmar.ran.
  std::string Marker() const { return folder_ + "\\Quillmar.ran"; }

 protected:

  // Serves the marker program and its signature at the paths the updater fetches. The marker is
  // built one minor version above the running version, so it passes the newer-version check.
  void ServeNewVersion() {
    server_->Set("/Update/Quillmar.exe", {200, Text(newProgram_)});
    server_->Set("/Update/Quillmar.sig", {200, Text(signature_)});
  }

  // The updater's window and the text it shows once it has settled on `expected`.
  static std::string StatusOnceSettled(DWORD pid, const std::string& expected) {
    // Waits up to 20 s for the process's QuillmarUpdater window, then up to 30 s for the status to
    // equal `expected`. The last text read is returned either way, so a failing EXPECT_EQ prints
    // what the window actually showed.
    HWND window = WaitForWindowOf(pid, "QuillmarUpdater", 20000);
    if (!window) return "(no updater window)";
    std::string status;
    WaitUntil([&] { return (status = WindowText(GetDlgItem(window, kStatusId))) == expected; }, 30000);
    return status;
  }

  TempFolder temp_;
  std::string folder_;
  Bytes newProgram_, signature_;
  std::unique_ptr<LocalHttpServer> server_;
};

// The full success path: exit code 0, the new bytes in place, no ".new" file left, and the
// marker's contents showing that the program was started with exactly its quoted full path.
TEST_F(UpdaterTest, SignedNewVersionReplacesTheProgramAndStartsIt) {
  ServeNewVersion();
  RunningProgram updater(Updater());
  ASSERT_TRUE(updater.Started());
  DWORD code = 99;
  ASSERT_TRUE(updater.WaitExit(60000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(ReadBytes(Program()), newProgram_);
  EXPECT_FALSE(FileExists(Program() + ".new"));
  // The new version ran, started by its quoted full path.
  ASSERT_TRUE(WaitUntil([&] { return FileExists(Marker()); }, 20000));
  EXPECT_EQ(Text(*ReadBytes(Marker())), Quoted(Program()));
}

TEST_F(UpdaterTest, WaitsWhileTheProgramStillRuns) {
  ServeNewVersion();
  // Held open without sharing, as the image of a running program is.
  HANDLE busy = CreateFileA(Program().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(busy, INVALID_HANDLE_VALUE);
  RunningProgram updater(Updater());
  EXPECT_EQ(StatusOnceSettled(updater.Id(), "正在等待 Quillmar 退出……"), "正在等待 Quillmar 退出……");
  // While the handle is held, the updater keeps running. After CloseHandle its next poll succeeds
  // and it goes on to replace and start the program.
  EXPECT_TRUE(updater.Running());
  CloseHandle(busy);
  EXPECT_EQ(ReadBytes(Program()), kOldProgram);
  DWORD code = 99;
  ASSERT_TRUE(updater.WaitExit(60000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(ReadBytes(Program()), newProgram_);
  EXPECT_TRUE(WaitUntil([&] { return FileExists(Marker()); }, 20000));
}

// Every failure leaves Quillmar.exe as it was, says why, and stays until closed.
struct FailureCase {
  const char* name;
  // Prepares one failure. It receives the fixture, its server, and the marker program's bytes and
  // signature, and may use or ignore each.
  std::function<void(UpdaterTest&, LocalHttpServer&, const Bytes& program, const Bytes& signature)> arrange;
  // The exact text the status control must settle on.
  const char* status;
};

class UpdaterFailureTest : public UpdaterTest, public ::testing::WithParamInterface<FailureCase> {};

// Serves a release built by the tests and its signature.
void ServeRelease(LocalHttpServer& server, const char* exe, const char* signatureName) {
  // Reads a prebuilt release and its signature file from QM_SIGNATURE_FOLDER and serves both at
  // the updater's paths.
  auto program = ReadBytes(exe);
  auto signature = ReadBytes(std::string(QM_SIGNATURE_FOLDER) + "/" + signatureName);
  ASSERT_TRUE(program && signature);
  server.Set("/Update/Quillmar.exe", {200, Text(*program)});
  server.Set("/Update/Quillmar.sig", {200, Text(*signature)});
}

// True only for an existing entry that is not a directory, because WriteRefused leaves a directory
// at the ".new" path.
bool IsFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_P(UpdaterFailureTest, LeavesTheProgramUntouched) {
  const FailureCase& c = GetParam();
  c.arrange(*this, *server_, newProgram_, signature_);
  // Read after `arrange`, so for ProgramNotInstalled `before` holds no value and the later
  // comparisons expect the file to stay absent.
  std::optional<Bytes> before = ReadBytes(Program());
  RunningProgram updater(Updater());
  ASSERT_TRUE(updater.Started());
  // The window must stay open and the process running with the program unchanged. No marker may
  // appear within 500 ms, which shows that nothing was started.
  EXPECT_EQ(StatusOnceSettled(updater.Id(), c.status), c.status);
  EXPECT_TRUE(updater.Running());
  EXPECT_EQ(ReadBytes(Program()), before);
  EXPECT_FALSE(WaitUntil([&] { return FileExists(Marker()); }, 500));

  // After a failure, closing the window only ends the updater. It exits with the failure code 1
  // that it already stored, not the cancel code.
  PostMessageA(FindWindowOf(updater.Id(), "QuillmarUpdater"), WM_CLOSE, 0, 0);
  DWORD code = 99;
  ASSERT_TRUE(updater.WaitExit(10000, &code));
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(ReadBytes(Program()), before);
  EXPECT_FALSE(IsFile(Program() + ".new"));
}

const FailureCase kFailures[] = {
    {"BadSignature",
     [](UpdaterTest&, LocalHttpServer& server, const Bytes& program, const Bytes& signature) {
       std::string altered = Text(program);
       // Flips the lowest bit of the middle byte, so the signed hash no longer matches the data.
       altered[altered.size() / 2] ^= 0x01;
       server.Set("/Update/Quillmar.exe", {200, altered});
       server.Set("/Update/Quillmar.sig", {200, Text(signature)});
     },
     "新版本的签名无效或缺失，Quillmar 未作任何改动。"},
    {"MissingSignature",
     [](UpdaterTest&, LocalHttpServer& server, const Bytes& program, const Bytes&) {
       server.Set("/Update/Quillmar.exe", {200, Text(program)});
     },
     "新版本的签名无效或缺失，Quillmar 未作任何改动。"},
    {"SignatureOfAnotherFile",
     [](UpdaterTest&, LocalHttpServer& server, const Bytes& program, const Bytes& signature) {
       // The genuine signature with extra bytes appended to the file, so the signature covers a
       // different file.
       server.Set("/Update/Quillmar.exe", {200, Text(program) + "appended"});
       server.Set("/Update/Quillmar.sig", {200, Text(signature)});
     },
     "新版本的签名无效或缺失，Quillmar 未作任何改动。"},
    {"TruncatedDownload",
     [](UpdaterTest&, LocalHttpServer& server, const Bytes& program, const Bytes& signature) {
       server.Set("/Update/Quillmar.exe", {200, Text(program), program.size() / 2});
       server.Set("/Update/Quillmar.sig", {200, Text(signature)});
     },
     "新版本下载不完整，Quillmar 未作任何改动。"},
    {"NoNewVersionOnServer", [](UpdaterTest&, LocalHttpServer&, const Bytes&, const Bytes&) {},
     "服务器上没有可用的新版本，Quillmar 未作任何改动。"},
    {"UnreachableServer",
     [](UpdaterTest&, LocalHttpServer&, const Bytes&, const Bytes&) {
       std::string closed;
       {
         // A server created and destroyed inside this block leaves a host and port with nothing
         // listening, so the updater's connection fails.
         LocalHttpServer gone;  // a port that nothing listens on any more
         closed = gone.HostPort();
       }
       SetEnvironmentVariableA("QUILLMAR_SERVER", closed.c_str());
     },
     "无法连接更新服务器，Quillmar 未作任何改动。"},
    {"WriteRefused",
     [](UpdaterTest& t, LocalHttpServer& server, const Bytes& program, const Bytes& signature) {
       server.Set("/Update/Quillmar.exe", {200, Text(program)});
       server.Set("/Update/Quillmar.sig", {200, Text(signature)});
       // A directory at the ".new" path makes the updater's CREATE_ALWAYS of that file fail after
       // the wait has succeeded, so ReplaceProgram fails and the program stays as it was.
       CreateDirectoryA((t.Program() + ".new").c_str(), nullptr);  // the new file cannot be made
     },
     "无法写入 Quillmar.exe，Quillmar 未作任何改动。"},
    // Validly signed releases that are not newer than the running program.
    {"OlderRelease", [](UpdaterTest&, LocalHttpServer& server, const Bytes&, const Bytes&) {
       // The older, same and unversioned releases are validly signed, so they pass the signature
       // check and fail only at the version check.
       ServeRelease(server, QM_RELEASE_OLDER, "release_older.sig");
     },
     "服务器上的版本不比正在使用的版本新，Quillmar 未作任何改动。"},
    {"SameRelease", [](UpdaterTest&, LocalHttpServer& server, const Bytes&, const Bytes&) {
       ServeRelease(server, QM_RELEASE_SAME, "release_same.sig");
     },
     "服务器上的版本不比正在使用的版本新，Quillmar 未作任何改动。"},
    {"UnversionedRelease", [](UpdaterTest&, LocalHttpServer& server, const Bytes&, const Bytes&) {
       ServeRelease(server, QM_RELEASE_UNVERSIONED, "release_unversioned.sig");
     },
     "下载的程序没有版本信息，Quillmar 未作任何改动。"},
    {"ProgramNotInstalled",
     [](UpdaterTest& t, LocalHttpServer& server, const Bytes& program, const Bytes& signature) {
       server.Set("/Update/Quillmar.exe", {200, Text(program)});
       server.Set("/Update/Quillmar.sig", {200, Text(signature)});
       // With Quillmar.exe deleted, the updater stops at its first check, before anything is
       // downloaded.
       DeleteFileA(t.Program().c_str());
     },
     "本程序所在的文件夹中没有 Quillmar.exe，未作任何改动。"},
};

// Each case's name becomes the test's suffix, e.g.
// Updater/UpdaterFailureTest.LeavesTheProgramUntouched/BadSignature.
INSTANTIATE_TEST_SUITE_P(Updater, UpdaterFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

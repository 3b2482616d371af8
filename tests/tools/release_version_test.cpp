// The version the updater reads from a release's bytes, checked against real executables of
// this build and against what the system's own version reader says of the same files.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/tools/program_run.h"
#include "tools/updater/release_version.h"

namespace {

using testing_support::Bytes;
using testing_support::ReadBytes;
using updater::MakeVersion;
using updater::ReleaseVersion;
using updater::Version;

// The system's reading of a file's fixed version; no value without one.
std::optional<Version> SystemVersion(const std::string& path) {
  DWORD ignored = 0, size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::string data(size, '\0');
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()) ||
      !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
    return std::nullopt;
  // The fixed info's MS word becomes the high 32 bits and the LS word the low 32, the same packing
  // as MakeVersion. For example, MS 0x00010006 with LS 0 equals MakeVersion(1, 6).
  return (Version{fixed->dwFileVersionMS} << 32) | fixed->dwFileVersionLS;
}

// Checks each file two ways: the updater's parser on the raw bytes and the system's reader on the
// path. Both must match the expected value. The marker program is expected one minor version ahead
// of this build, the same and older releases at this build and one major version back, and the
// test updater and the unversioned release with no version.
TEST(ReleaseVersion, ReadsTheVersionResourceOfRealExecutables) {
  struct Case {
    const char* path;
    std::optional<Version> expected;
  };
  const Case cases[] = {
      {QM_QUILLMAR_EXE, MakeVersion(QM_VERSION_MAJOR, QM_VERSION_MINOR)},
      {QM_RAN_MARKER_EXE, MakeVersion(QM_VERSION_MAJOR, QM_VERSION_MINOR + 1)},
      {QM_RELEASE_SAME, MakeVersion(QM_VERSION_MAJOR, QM_VERSION_MINOR)},
      {QM_RELEASE_OLDER, MakeVersion(QM_VERSION_MAJOR - 1, QM_VERSION_MINOR)},
      {QM_RELEASE_UNVERSIONED, std::nullopt},
      {QM_TEST_UPDATER_EXE, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<Bytes> bytes = ReadBytes(c.path);
    // A file that cannot be read stops the test here, since ReleaseVersion would have nothing to
    // check.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ReleaseVersion(*bytes), c.expected);
    EXPECT_EQ(SystemVersion(c.path), c.expected);
  }
  // Also pins the version the updater compares against to this build's own major and minor.
  EXPECT_EQ(updater::kRunningVersion, MakeVersion(QM_VERSION_MAJOR, QM_VERSION_MINOR));
}

// Builds damaged inputs from a real executable: the first 1024 bytes only, the 32-bit PE offset at
// 0x3C set to 0xFFFFFFFF so that it points past the end, and a first byte that no longer starts
// "MZ". Each must give no version.
TEST(ReleaseVersion, DamagedFilesHaveNone) {
  std::optional<Bytes> program = ReadBytes(QM_QUILLMAR_EXE);
  ASSERT_TRUE(program && program->size() > 4096);
  Bytes headersOnly(program->begin(), program->begin() + 1024);
  Bytes badPeOffset = *program;
  badPeOffset[0x3C] = badPeOffset[0x3D] = badPeOffset[0x3E] = badPeOffset[0x3F] = 0xFF;
  Bytes notPe = *program;
  notPe[0] = 'X';
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"MZ only", {'M', 'Z'}},
      {"text", {'1', '.', '6', '|', 'Y', 'E', 'S'}},
      {"headers only", headersOnly},
      {"PE offset past the end", badPeOffset},
      {"no MZ", notPe},
  };
  for (const auto& [name, bytes] : cases) EXPECT_EQ(ReleaseVersion(bytes), std::nullopt) << name;
}

}  // namespace

#pragma once
// The version that a release of Quillmar.exe carries in its version resource, read from the
// file's bytes (the signed download itself, never a copy on disk that could change).
#include <cstdint>
#include <optional>
#include <vector>

#include "app/version.h"

namespace updater {

// A file version as major.minor.build.revision, 16 bits each, major highest: newer is greater.
using Version = std::uint64_t;

constexpr Version MakeVersion(unsigned major, unsigned minor, unsigned build = 0, unsigned revision = 0) {
  return (Version{major} << 48) | (Version{minor} << 32) | (Version{build} << 16) | Version{revision};
}

// The program that carries this updater, and so the one it updates.
constexpr Version kRunningVersion = MakeVersion(QM_VERSION_MAJOR, QM_VERSION_MINOR);

// The file version of the executable image in `exe` (VS_FIXEDFILEINFO of its first version
// resource); no value for anything that is not a well-formed PE file with one.
std::optional<Version> ReleaseVersion(const std::vector<std::uint8_t>& exe);

}  // namespace updater

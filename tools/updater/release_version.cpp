#include "tools/updater/release_version.h"

#include <cstring>

namespace updater {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kRtVersion = 16;
constexpr std::uint32_t kSubdirectory = 0x80000000u;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BDu;

// Every read is checked against the buffer: the bytes come from the network.
template <class T>
bool Read(const Bytes& bytes, std::uint64_t offset, T& value) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

struct Section {
  std::uint32_t address, size, fileOffset;
};

class Image {
 public:
  explicit Image(const Bytes& bytes) : bytes_(bytes) {}

  // The resource directory's place in the file; false when the file has none.
  bool Open() {
    std::uint16_t mz = 0;
    std::uint32_t pe = 0, signature = 0;
    if (!Read(bytes_, 0, mz) || mz != 0x5A4D || !Read(bytes_, 0x3C, pe)) return false;
    if (!Read(bytes_, pe, signature) || signature != 0x00004550) return false;
    std::uint16_t sections = 0, optionalSize = 0, magic = 0;
    const std::uint64_t fileHeader = std::uint64_t{pe} + 4, optional = fileHeader + 20;
    if (!Read(bytes_, fileHeader + 2, sections) || !Read(bytes_, fileHeader + 16, optionalSize) ||
        !Read(bytes_, optional, magic))
      return false;
    // The data directories follow the optional header's fixed part, whose size depends on PE32 or PE32+.
    std::uint64_t directories = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
    std::uint32_t count = 0, resourceRva = 0;
    if (!directories || !Read(bytes_, optional + directories - 4, count) || count < 3 ||
        directories + 3 * 8 > optionalSize || !Read(bytes_, optional + directories + 2 * 8, resourceRva) ||
        resourceRva == 0)
      return false;
    const std::uint64_t table = optional + optionalSize;
    for (std::uint16_t i = 0; i < sections; ++i) {
      Section s{};
      if (!Read(bytes_, table + i * 40ull + 12, s.address) || !Read(bytes_, table + i * 40ull + 16, s.size) ||
          !Read(bytes_, table + i * 40ull + 20, s.fileOffset))
        return false;
      sections_.push_back(s);
    }
    return FileOffset(resourceRva, root_);
  }

  bool FileOffset(std::uint32_t rva, std::uint64_t& offset) const {
    for (const Section& s : sections_) {
      if (rva >= s.address && rva - s.address < s.size) {
        offset = std::uint64_t{s.fileOffset} + (rva - s.address);
        return offset < bytes_.size();
      }
    }
    return false;
  }

  // The entry of the resource directory at `directory` (relative to the root) with that id,
  // or its first entry when `id` is 0; the entry's target, relative to the root.
  bool Entry(std::uint32_t directory, std::uint16_t id, std::uint32_t& target, bool& isDirectory) const {
    std::uint16_t named = 0, ids = 0;
    const std::uint64_t at = root_ + directory;
    if (!Read(bytes_, at + 12, named) || !Read(bytes_, at + 14, ids)) return false;
    for (std::uint32_t i = 0; i < std::uint32_t{named} + ids; ++i) {
      std::uint32_t name = 0, data = 0;
      if (!Read(bytes_, at + 16 + i * 8ull, name) || !Read(bytes_, at + 20 + i * 8ull, data)) return false;
      if (id != 0 && ((name & kSubdirectory) || name != id)) continue;
      target = data & ~kSubdirectory;
      isDirectory = (data & kSubdirectory) != 0;
      return true;
    }
    return false;
  }

  std::uint64_t Root() const { return root_; }

 private:
  const Bytes& bytes_;
  std::vector<Section> sections_;
  std::uint64_t root_ = 0;
};

}  // namespace

std::optional<Version> ReleaseVersion(const Bytes& exe) {
  Image image(exe);
  if (!image.Open()) return std::nullopt;
  // Type RT_VERSION, then its first name, then its first language.
  std::uint32_t names = 0, languages = 0, leaf = 0;
  bool directory = false;
  if (!image.Entry(0, kRtVersion, names, directory) || !directory) return std::nullopt;
  if (!image.Entry(names, 0, languages, directory) || !directory) return std::nullopt;
  if (!image.Entry(languages, 0, leaf, directory) || directory) return std::nullopt;
  std::uint32_t dataRva = 0, dataSize = 0;
  std::uint64_t data = 0;
  if (!Read(exe, image.Root() + leaf, dataRva) || !Read(exe, image.Root() + leaf + 4, dataSize) ||
      !image.FileOffset(dataRva, data))
    return std::nullopt;

  // VS_VERSIONINFO: length, value length, type, L"VS_VERSION_INFO", padding to 32 bits, then
  // the VS_FIXEDFILEINFO.
  static const char16_t kKey[] = u"VS_VERSION_INFO";
  constexpr std::uint64_t kKeyAt = 6, kFixedAt = 40, kFixedSize = 52;
  std::uint16_t valueLength = 0;
  if (dataSize < kFixedAt + kFixedSize || !Read(exe, data + 2, valueLength) || valueLength < kFixedSize)
    return std::nullopt;
  for (std::uint64_t i = 0; i < sizeof kKey / 2; ++i) {
    std::uint16_t unit = 0;
    if (!Read(exe, data + kKeyAt + i * 2, unit) || unit != kKey[i]) return std::nullopt;
  }
  std::uint32_t signature = 0, high = 0, low = 0;
  if (!Read(exe, data + kFixedAt, signature) || signature != kFixedInfoSignature ||
      !Read(exe, data + kFixedAt + 8, high) || !Read(exe, data + kFixedAt + 12, low))
    return std::nullopt;
  return (Version{high} << 32) | low;
}

}  // namespace updater

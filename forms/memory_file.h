#pragma once
// An in-memory file written and read as length-counted byte buffers
// (32-bit little-endian count, then the bytes).
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/text.h"

namespace forms {

class MemoryFile {
 public:
  void Write(const qm::ByteBuffer& bytes);
  void Write(std::string_view text);
  // The next buffer, or nothing at the end or when the rest is cut short.
  std::optional<qm::ByteBuffer> Read();
  std::optional<qm::Text> ReadText();  // up to the first NUL
  void Rewind() { position_ = 0; }
  void Clear() { data_.clear(); position_ = 0; }
  const qm::ByteBuffer& Data() const { return data_; }
  void SetData(qm::ByteBuffer data) { data_ = std::move(data); position_ = 0; }

 private:
  void WriteBytes(const std::uint8_t* bytes, std::size_t count);
  qm::ByteBuffer data_;
  std::size_t position_ = 0;
};

}  // namespace forms

/*
 * Owns a COM stream and, when it made the stream itself, the movable global block under it. Create
 * copies the caller's bytes into a fresh block and wraps it in a stream that leaves the block
 * alone on release, so Release frees the block through ownsMemory_. Attach adopts an existing
 * stream and only reads its block. Each stream held is matched by one live::Made when it is taken
 * and one live::Released when it is dropped.
 */
#include "graphics/hglobal_stream.h"

#include <cstring>

#include "graphics/flat_api.h"

namespace graphics {

HGlobalStream& HGlobalStream::operator=(HGlobalStream&& other) noexcept {
  if (this != &other) {
    // Drops this object's own stream and block first, so they are not lost when other's are taken
    // over.
    Release();
    memory_ = std::exchange(other.memory_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
    ownsMemory_ = std::exchange(other.ownsMemory_, false);
  }
  return *this;
}

IStream* HGlobalStream::Create(std::span<const std::uint8_t> bytes, std::optional<std::size_t> size) {
  // Whatever was held goes first, so any early return below leaves the object empty.
  Release();
  std::size_t n = size.value_or(bytes.size());
  if (n == 0) return nullptr;
  // A size above the bytes would copy from past their end.
  if (n > bytes.size()) {
    RefuseInvalid();
    return nullptr;
  }
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
  if (!memory) return nullptr;
  void* at = GlobalLock(memory);
  if (!at) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(at, bytes.data(), n);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // FALSE: releasing the stream does not free the block; Release frees it because ownsMemory_ is
  // set below.
  if (FAILED(CreateStreamOnHGlobal(memory, FALSE, &stream)) || !stream) {
    GlobalFree(memory);
    return nullptr;
  }
  memory_ = memory;
  stream_ = stream;
  ownsMemory_ = true;
  live::Made();
  return stream_;
}

void HGlobalStream::Release() {
  if (!stream_) return;
  stream_->Release();
  if (ownsMemory_ && memory_) GlobalFree(memory_);
  memory_ = nullptr;
  stream_ = nullptr;
  ownsMemory_ = false;
  live::Released();
}

bool HGlobalStream::Attach(IStream* stream) {
  Release();
  if (!stream) return false;
  stream_ = stream;
  live::Made();
  HGLOBAL memory = nullptr;
  // Not every stream sits on a global block; memory_ then stays null but the stream is still held
  // and later released.
  if (FAILED(GetHGlobalFromStream(stream, &memory))) memory = nullptr;
  memory_ = memory;
  return memory_ != nullptr;
}

std::size_t HGlobalStream::GetSize() const { return memory_ ? GlobalSize(memory_) : 0; }

qm::ByteBuffer HGlobalStream::ReadAll() const {
  if (!memory_) return {};
  std::size_t size = GlobalSize(memory_);
  // Copies GlobalSize bytes, which is the block's allocated size.
  auto* at = static_cast<const std::uint8_t*>(GlobalLock(memory_));
  if (!at) return {};  // an empty block locks to nothing
  qm::ByteBuffer bytes(at, at + size);
  GlobalUnlock(memory_);
  return bytes;
}

}  // namespace graphics

#pragma once
// A COM stream over a block of movable global memory: what images load from and save to.
#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "common/text.h"

namespace graphics {

class HGlobalStream {
 public:
  HGlobalStream() = default;
  ~HGlobalStream() { Release(); }
  HGlobalStream(const HGlobalStream&) = delete;
  HGlobalStream& operator=(const HGlobalStream&) = delete;
  HGlobalStream(HGlobalStream&& other) noexcept
      : memory_(std::exchange(other.memory_, nullptr)),
        stream_(std::exchange(other.stream_, nullptr)),
        ownsMemory_(std::exchange(other.ownsMemory_, false)) {}
  HGlobalStream& operator=(HGlobalStream&& other) noexcept;

  // Drops what it held, copies the bytes (the first `size` of them when given) into a new
  // zero-filled movable block and makes a stream over it, at position 0. Null, holding
  // nothing, when there is nothing to copy, when `size` is above the bytes (status 2), or when
  // the block cannot be made or locked.
  IStream* Create(std::span<const std::uint8_t> bytes, std::optional<std::size_t> size = std::nullopt);
  // Releases the stream, and frees its block when Create made it; nothing when it holds none.
  void Release();
  // Drops what it held and takes over `stream` (and the caller's reference to it); true when
  // the stream is over a global block. The block stays the stream's or its maker's: Release
  // gives up the reference only, as the stream may free the block itself or be held elsewhere.
  bool Attach(IStream* stream);

  std::size_t GetSize() const;
  IStream* GetStream() const { return stream_; }
  HGLOBAL GetHGlobal() const { return memory_; }
  // A copy of the whole block; empty when there is none.
  qm::ByteBuffer ReadAll() const;

 private:
  HGLOBAL memory_ = nullptr;
  IStream* stream_ = nullptr;
  bool ownsMemory_ = false;  // the block is ours to free (made by Create)
};

}  // namespace graphics

#pragma once
// A block of generated machine code the process may run. Executables are marked
// NX-compatible, so heap memory faults on execute: the code gets pages of its own, written
// while writable and then switched to execute-and-read.
#include <cstddef>
#include <cstdint>
#include <span>

namespace skin {

class ExecutableCode {
 public:
  ExecutableCode() = default;
  // Empty when `bytes` is empty or the pages cannot be had.
  explicit ExecutableCode(std::span<const std::uint8_t> bytes);
  ~ExecutableCode();
  ExecutableCode(ExecutableCode&& other) noexcept;
  ExecutableCode& operator=(ExecutableCode&& other) noexcept;
  ExecutableCode(const ExecutableCode&) = delete;
  ExecutableCode& operator=(const ExecutableCode&) = delete;

  // Replaces the code with as many bytes as it holds; false (code unchanged) otherwise.
  // Only safe while no thread runs the code.
  bool Rewrite(std::span<const std::uint8_t> bytes);

  bool Empty() const { return code_ == nullptr; }
  std::size_t Size() const { return size_; }
  std::uintptr_t Address() const { return reinterpret_cast<std::uintptr_t>(code_); }

 private:
  void Release();

  void* code_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace skin

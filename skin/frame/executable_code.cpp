/*
 * Holds caller-supplied machine code in pages of its own. The bytes are written while the pages
 * are read-write, then the pages are switched to execute-read and the instruction cache is
 * flushed. Rewrite reopens the same block for bytes of the same length. Moving hands the block
 * over and leaves the source empty.
 */
#include "skin/frame/executable_code.h"

#include <windows.h>

#include <cstring>
#include <utility>

namespace skin {
namespace {

bool WriteCode(void* code, std::span<const std::uint8_t> bytes, DWORD fromProtection) {
  DWORD old = 0;
  // A fresh allocation is already writable, so only Rewrite needs the protection changed first.
  if (fromProtection != PAGE_READWRITE && !VirtualProtect(code, bytes.size(), PAGE_READWRITE, &old)) return false;
  std::memcpy(code, bytes.data(), bytes.size());
  if (!VirtualProtect(code, bytes.size(), PAGE_EXECUTE_READ, &old)) return false;
  // This flush makes sure the processor runs the new bytes and not stale copies.
  FlushInstructionCache(GetCurrentProcess(), code, bytes.size());
  return true;
}

}  // namespace

ExecutableCode::ExecutableCode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  void* code = VirtualAlloc(nullptr, bytes.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!code) return;
  if (!WriteCode(code, bytes, PAGE_READWRITE)) {
    VirtualFree(code, 0, MEM_RELEASE);
    return;
  }
  code_ = code;
  size_ = bytes.size();
}

ExecutableCode::~ExecutableCode() { Release(); }

ExecutableCode::ExecutableCode(ExecutableCode&& other) noexcept
    : code_(std::exchange(other.code_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ExecutableCode& ExecutableCode::operator=(ExecutableCode&& other) noexcept {
  // Without this guard, a self-move would free the block and then take back a null pointer.
  if (this != &other) {
    Release();
    code_ = std::exchange(other.code_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool ExecutableCode::Rewrite(std::span<const std::uint8_t> bytes) {
  // The pages were sized at construction, so only an exact length match can be written in place.
  if (!code_ || bytes.size() != size_) return false;
  return WriteCode(code_, bytes, PAGE_EXECUTE_READ);
}

void ExecutableCode::Release() {
  if (code_) VirtualFree(code_, 0, MEM_RELEASE);
  code_ = nullptr;
  size_ = 0;
}

}  // namespace skin

#pragma once
// The updater's steps: fetch, verify, wait, replace, start. None of them touches the
// installed program before ReplaceProgram, and ReplaceProgram leaves it whole on failure.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace updater {

using Bytes = std::vector<std::uint8_t>;

enum class FetchResult { Ok, NoServer, NotFound, Incomplete, Cancelled };

// GET of an http:// URL into `body`. Ok only for status 200 with the whole body (as long as
// Content-Length says, when the server gives one). `progress` gets (received, expected or 0).
FetchResult Fetch(const std::string& url, Bytes& body, const std::atomic<bool>& cancel,
                  const std::function<void(std::uint64_t, std::uint64_t)>& progress = {});

// RSA PKCS#1 v1.5 over SHA-256; `signature` as openssl writes it (big-endian), `publicKeyPem`
// a "BEGIN PUBLIC KEY" block.
bool SignatureValid(const Bytes& data, const Bytes& signature, const char* publicKeyPem);

enum class WaitResult { Ready, Missing, Refused, StillInUse, Cancelled };

// Waits until `path` can be opened for exclusive writing (the program has ended).
WaitResult WaitUntilReplaceable(const std::wstring& path, DWORD timeoutMs, const std::atomic<bool>& cancel);

// Writes `bytes` beside `path` and renames the new file over it in one step, so `path`
// holds either the old program or the whole new one. False (old file untouched) on failure.
bool ReplaceProgram(const std::wstring& path, const Bytes& bytes);

// Starts `path` by its quoted full path, in its own folder.
bool StartProgram(const std::wstring& path);

// The folder of this executable, without trailing backslash. Paths are UTF-16 so that no
// byte of a double-byte folder name is taken for a backslash.
std::wstring OwnFolder();

}  // namespace updater

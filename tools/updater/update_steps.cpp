/*
 * Carries out the updater's download, signature check, wait, replacement, start and own-folder
 * lookup using WinINet, CryptoAPI and plain file calls. Each step is a free function that returns
 * a result, and the caller maps that result to a status. The only state shared with the caller is
 * the cancel flag, which is read between network reads and between polls. The caller must fetch
 * and verify before it waits and replaces. Only ReplaceProgram writes beside the program: it
 * writes a ".new" file and renames it over the target.
 */
#include "tools/updater/update_steps.h"

#include <wincrypt.h>
#include <wininet.h>

#include <algorithm>

namespace updater {
namespace {

// 256 MiB (256 << 20 bytes). This caps both the declared Content-Length and the bytes actually
// received, so neither reserve nor the growing body can go past it.
constexpr std::uint64_t kMaxDownload = 256ull << 20;  // far beyond any release
constexpr DWORD kTimeoutMs = 15000;

// Owns one WinINet handle and closes it when it goes out of scope. Session, connection and request
// are declared in that order, so they close in reverse order. Copying is deleted so that no handle
// is closed twice.
struct InternetHandle {
  HINTERNET h = nullptr;
  explicit InternetHandle(HINTERNET handle) : h(handle) {}
  ~InternetHandle() {
    if (h) InternetCloseHandle(h);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
};

// Sets 15-second connect, send and receive timeouts. This is applied at each handle level:
// session, connection and request.
void SetTimeouts(HINTERNET h) {
  DWORD ms = kTimeoutMs;
  InternetSetOptionA(h, INTERNET_OPTION_CONNECT_TIMEOUT, &ms, sizeof ms);
  InternetSetOptionA(h, INTERNET_OPTION_SEND_TIMEOUT, &ms, sizeof ms);
  InternetSetOptionA(h, INTERNET_OPTION_RECEIVE_TIMEOUT, &ms, sizeof ms);
}

}  // namespace

FetchResult Fetch(const std::string& url, Bytes& body, const std::atomic<bool>& cancel,
                  const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
  body.clear();
  char host[256] = {}, path[2048] = {};
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  // Splits the URL into fixed host and path buffers. Only the plain http scheme is accepted;
  // anything else, or a URL that cannot be cracked, is NoServer.
  if (!InternetCrackUrlA(url.c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTP) return FetchResult::NoServer;

  InternetHandle session(InternetOpenA("Quillmar Updater", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
  if (!session.h) return FetchResult::NoServer;
  SetTimeouts(session.h);
  InternetHandle connection(
      InternetConnectA(session.h, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection.h) return FetchResult::NoServer;
  SetTimeouts(connection.h);
  const char* accept[] = {"*/*", nullptr};
  // An empty path becomes "/". The flags skip the cache in both directions, send no cookies and
  // show no dialogs, so each fetch asks the server for fresh bytes.
  InternetHandle request(HttpOpenRequestA(connection.h, "GET", path[0] ? path : "/", nullptr, nullptr, accept,
                                          INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                              INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES |
                                              INTERNET_FLAG_NO_UI,
                                          0));
  if (!request.h) return FetchResult::NoServer;
  SetTimeouts(request.h);
  // A failed send counts as Cancelled only if the flag is already set; otherwise it counts as
  // NoServer.
  if (!HttpSendRequestA(request.h, nullptr, 0, nullptr, 0))
    return cancel ? FetchResult::Cancelled : FetchResult::NoServer;

  DWORD status = 0, size = sizeof status;
  if (!HttpQueryInfoA(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
    return FetchResult::NoServer;
  // Any status other than 200, such as 404 or 500, is reported as NotFound.
  if (status != 200) return FetchResult::NotFound;

  // A 64-bit length: a 32-bit read would cut a bogus huge length down to a plausible one.
  char lengthText[32] = {};
  // One byte less than the buffer, so the text stays zero-terminated.
  DWORD lengthSize = sizeof lengthText - 1;
  std::uint64_t expected = 0;
  // Parses Content-Length by hand as decimal text. Each digit is checked before the multiply, so a
  // value stops once it exceeds 256 MiB and never overflows: "99999999999999999999" fails at the
  // digit after expected first passes 268435456. Any non-digit fails the fetch as well.
  bool haveLength = HttpQueryInfoA(request.h, HTTP_QUERY_CONTENT_LENGTH, lengthText, &lengthSize, nullptr);
  if (haveLength) {
    for (const char* p = lengthText; *p; ++p) {
      if (*p < '0' || *p > '9' || expected > kMaxDownload) return FetchResult::Incomplete;
      expected = expected * 10 + static_cast<unsigned>(*p - '0');
    }
    if (expected > kMaxDownload) return FetchResult::Incomplete;
    // Reserves only after the bound check, so a huge declared length cannot force a huge
    // allocation.
    body.reserve(static_cast<size_t>(expected));
  }

  std::uint8_t chunk[16384];
  for (;;) {
    if (cancel) return FetchResult::Cancelled;
    DWORD got = 0;
    if (!InternetReadFile(request.h, chunk, sizeof chunk, &got)) return FetchResult::Incomplete;
    if (got == 0) break;
    // Without a Content-Length header, this check alone bounds the body.
    if (body.size() + got > kMaxDownload) return FetchResult::Incomplete;
    body.insert(body.end(), chunk, chunk + got);
    // `expected` stays 0 when the server gave no length; the caller then posts no progress.
    if (progress) progress(body.size(), expected);
  }
  // A connection that ends before the declared length, for example 500 of 1000 bytes, is
  // Incomplete, not Ok.
  if (haveLength && body.size() != expected) return FetchResult::Incomplete;
  return FetchResult::Ok;
}

bool SignatureValid(const Bytes& data, const Bytes& signature, const char* publicKeyPem) {
  DWORD derSize = 0;
  // The first call, with a null buffer, only learns the size. The second decodes the base64
  // between the PEM header lines into DER.
  if (!CryptStringToBinaryA(publicKeyPem, 0, CRYPT_STRING_BASE64HEADER, nullptr, &derSize, nullptr, nullptr))
    return false;
  Bytes der(derSize);
  if (!CryptStringToBinaryA(publicKeyPem, 0, CRYPT_STRING_BASE64HEADER, der.data(), &derSize, nullptr, nullptr))
    return false;
  CERT_PUBLIC_KEY_INFO* info = nullptr;
  DWORD infoSize = 0;
  // CRYPT_DECODE_ALLOC_FLAG makes the decoder allocate `info`. Every path after this succeeds
  // reaches the LocalFree at the end.
  if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, der.data(), derSize, CRYPT_DECODE_ALLOC_FLAG,
                           nullptr, &info, &infoSize))
    return false;
  bool valid = false;
  HCRYPTPROV provider = 0;
  // A verify-only context holds no stored keys, which is enough to import a public key and hash;
  // the PROV_RSA_AES type offers SHA-256.
  if (CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) {
    HCRYPTKEY key = 0;
    if (CryptImportPublicKeyInfo(provider, X509_ASN_ENCODING, info, &key)) {
      DWORD keyBits = 0, bitsSize = sizeof keyBits;
      HCRYPTHASH hash = 0;
      // The signature must be exactly one key length; anything else is not ours.
      if (CryptGetKeyParam(key, KP_KEYLEN, reinterpret_cast<BYTE*>(&keyBits), &bitsSize, 0) &&
          signature.size() == keyBits / 8 && CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
        // Empty data skips CryptHashData, so the hash is that of zero bytes.
        if (data.empty() || CryptHashData(hash, data.data(), static_cast<DWORD>(data.size()), 0)) {
          // openssl writes the signature big-endian, but CryptVerifySignature expects it
          // byte-reversed.
          Bytes reversed(signature.rbegin(), signature.rend());  // CryptoAPI reads it little-endian
          valid = CryptVerifySignatureA(hash, reversed.data(), static_cast<DWORD>(reversed.size()), key, nullptr, 0);
        }
        CryptDestroyHash(hash);
      }
      CryptDestroyKey(key);
    }
    CryptReleaseContext(provider, 0);
  }
  LocalFree(info);
  return valid;
}

WaitResult WaitUntilReplaceable(const std::wstring& path, DWORD timeoutMs, const std::atomic<bool>& cancel) {
  // The unsigned difference of tick counts stays correct across GetTickCount's wrap to zero.
  DWORD start = GetTickCount();
  for (;;) {
    // A running program's file refuses exclusive write access; once it opens, the program is gone.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return WaitResult::Ready;
    }
    DWORD error = GetLastError();
    // A missing file is reported apart from other errors. Errors other than sharing or lock
    // violations, such as access denied, return Refused at once instead of being waited on.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return WaitResult::Missing;
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return WaitResult::Refused;
    if (cancel) return WaitResult::Cancelled;
    if (GetTickCount() - start >= timeoutMs) return WaitResult::StillInUse;
    // Polls every 200 ms, so a 60000 ms timeout allows about 300 tries.
    Sleep(200);
  }
}

bool ReplaceProgram(const std::wstring& path, const Bytes& bytes) {
  std::wstring fresh = path + L".new";
  HANDLE file = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  // A short write, where `done` is less than the size, fails the same way a failed call does.
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size();
  // Flushes before the rename so the renamed file's bytes reach the disk. Each step runs even if
  // an earlier one failed, so the handle is always closed.
  ok = FlushFileBuffers(file) && ok;
  ok = CloseHandle(file) && ok;
  // Only a complete, flushed file is renamed over the target. MOVEFILE_WRITE_THROUGH makes the
  // call return only once the move is on disk.
  if (ok) ok = MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  // Removes a partial ".new" file. If the CreateFileW call failed, the function has already
  // returned above.
  if (!ok) DeleteFileW(fresh.c_str());
  return ok;
}

bool StartProgram(const std::wstring& path) {
  // The folder is everything before the last backslash, and it becomes the new process's current
  // directory.
  std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
  // Quotes the path so that a folder with blanks is not split. The command line is passed as a
  // writable buffer because CreateProcessW takes a non-const one.
  std::wstring line = L"\"" + path + L"\"";
  line.push_back(L'\0');
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
    return false;
  // Both handles are closed at once; the updater does not wait for the started program.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

std::wstring OwnFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // A return equal to the buffer size means the name was cut off, so the buffer doubles and the
    // call repeats until the name fits.
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Accepts either kind of slash. A name with no slash gives an empty folder, as does a failed
  // GetModuleFileNameW.
  auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace updater

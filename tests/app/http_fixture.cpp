#include "tests/app/http_fixture.h"

#include <windows.h>
#include <wincrypt.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace http_test {

// An unset variable gives an empty string, which REQUIRE_SERVER and the suites' SetUp treat as a
// reason to skip.
std::string PlainServer() {
  const char* v = std::getenv("QM_TEST_HTTP");
  return v ? v : "";
}

std::string SecureServer() {
  const char* v = std::getenv("QM_TEST_HTTPS");
  return v ? v : "";
}

std::string Url(const std::string& path) { return "http://" + PlainServer() + path; }

// Keeps everything from the first colon of the server text, so a server ending in ":8080" and the
// path "/x" give localhost, then ":8080/x"; a text without a colon makes substr throw
// std::out_of_range, which is why ForgetServerCookies checks for an empty server first.
std::string LocalhostUrl(const std::string& path) {
  std::string server = PlainServer();
  return "http://localhost" + server.substr(server.find(':')) + path;
}

std::string SecureUrl(const std::string& path) { return "https://" + SecureServer() + path; }

namespace {

// The CA's PEM text, fetched with plain WinInet so that it does not depend on the code under test.
std::string FetchCa() {
  std::string pem;
  // A direct connection with no proxy, and the RELOAD flag bypasses the WinInet cache; any failure
  // leaves the text empty, and AddToRoot then rejects it.
  HINTERNET net = InternetOpenA("test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (!net) return pem;
  HINTERNET file = InternetOpenUrlA(net, Url("/ca.crt").c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
  if (file) {
    char buffer[4096];
    DWORD got = 0;
    while (InternetReadFile(file, buffer, sizeof buffer, &got) && got > 0) pem.append(buffer, got);
    InternetCloseHandle(file);
  }
  InternetCloseHandle(net);
  return pem;
}

bool AddToRoot() {
  std::string pem = FetchCa();
  if (pem.find("BEGIN CERTIFICATE") == std::string::npos) return false;
  DWORD size = 0;
  // Two-call pattern: the first call, with no buffer, only reports the DER size in size; the
  // second fills der and sets size to the bytes written.
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr)) return false;
  std::vector<BYTE> der(size);
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr))
    return false;
  // Writing to the LocalMachine Root store needs the rights to do so; any failure here or below
  // makes TrustTestCa report false.
  HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, "Root");
  if (!root) return false;
  // REPLACE_EXISTING lets a certificate already present from an earlier run be added again without
  // failing.
  BOOL added = CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der.data(), size,
                                                CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  CertCloseStore(root, 0);
  return added;
}

}  // namespace

bool TrustTestCa() {
  // A function-local static, so AddToRoot runs on the first call only; its result, a failure
  // included, stays cached for the whole process.
  static const bool trusted = AddToRoot();
  return trusted;
}

namespace {

// The cookie store lives as long as the process, and a process runs a whole suite: every test
// starts with no cookies for the test server, whatever the tests before it stored.
void ForgetServerCookies() {
  if (PlainServer().empty()) return;
  for (const std::string& url : {Url("/"), LocalhostUrl("/")}) {
    char cookies[8192];
    DWORD size = sizeof cookies;
    // Both hosts are read because the cookie store keys cookies by host. A failed call, whether
    // from no cookies or a list longer than the buffer, skips that URL; the HTTPONLY flag lets
    // HttpOnly cookies be read and overwritten too.
    if (!InternetGetCookieExA(url.c_str(), nullptr, cookies, &size, INTERNET_COOKIE_HTTPONLY, nullptr)) continue;
    std::string all(cookies);
    // Splits a list such as "a=1; b=2" at each ';' and trims leading blanks, giving the names "a"
    // and "b".
    for (std::size_t start = 0; start < all.size();) {
      std::size_t end = all.find(';', start);
      if (end == std::string::npos) end = all.size();
      std::string pair = all.substr(start, end - start);
      start = end + 1;
      while (!pair.empty() && pair.front() == ' ') pair.erase(0, 1);
      std::string name = pair.substr(0, pair.find('='));
      if (!name.empty())
        InternetSetCookieExA(url.c_str(), name.c_str(), "gone; expires=Thu, 01-Jan-1970 00:00:00 GMT",
                             INTERNET_COOKIE_HTTPONLY, 0);
    }
  }
}

struct CookieReset : testing::EmptyTestEventListener {
  // gtest calls OnTestStart before the test's fixture SetUp, so each test begins with the cookies
  // already gone.
  void OnTestStart(const testing::TestInfo&) override { ForgetServerCookies(); }
};

// Runs during static initialisation, before RUN_ALL_TESTS; gtest's listener list takes ownership
// of the listener and deletes it.
[[maybe_unused]] const bool cookieResetAdded = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new CookieReset);
  return true;
}();

}  // namespace

std::string UniqueName(const std::string& stem) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  char suffix[64];
  // The process id and the performance counter, both in hex: separate processes and separate calls
  // give different suffixes.
  std::snprintf(suffix, sizeof suffix, "%lx%llx", GetCurrentProcessId(), static_cast<unsigned long long>(now.QuadPart));
  return stem + suffix;
}

// Example: "a b" becomes "a%20b" and the byte 0xD6 becomes "%D6" (hex[0xD6 >> 4] is 'D', hex[0xD6
// & 15] is '6'); '-', '.' and '_' are escaped as well.
std::string Escape(const std::string& bytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

Echo::Echo(const std::string& reply) {
  std::size_t end = reply.find("\r\n");
  // A reply with no CRLF has no request line or headers: everything is body.
  if (end == std::string::npos) {
    body = reply;
    return;
  }
  requestLine = reply.substr(0, end);
  std::size_t pos = end + 2;
  for (;;) {
    // Header lines may end in LF or CRLF, and the first empty line ends the block.
    std::size_t eol = reply.find('\n', pos);
    if (eol == std::string::npos) break;
    std::string line = reply.substr(pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    // A line without a colon becomes a header whose name is the whole line and whose value is
    // empty; only leading blanks are trimmed from values.
    std::size_t colon = line.find(':');
    std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    headers.emplace_back(line.substr(0, colon), value);
  }
  // If no blank line ever ended the headers, pos still points at the last, unterminated line, and
  // that line becomes the body.
  body = reply.substr(pos < reply.size() ? pos : reply.size());
}

int Echo::Count(const std::string& name) const {
  int n = 0;
  // Names compare case-insensitively, and each match adds 1, so a header sent twice counts 2.
  for (auto& h : headers) n += lstrcmpiA(h.first.c_str(), name.c_str()) == 0;
  return n;
}

std::string Echo::Get(const std::string& name) const {
  for (auto& h : headers)
    if (lstrcmpiA(h.first.c_str(), name.c_str()) == 0) return h.second;
  return "<none>";
}

}  // namespace http_test

#pragma once
// The test server (tests/server/test_server.py, started by test.sh) as the HTTP suites see it.
#include <string>
#include <utility>
#include <vector>

namespace http_test {

// "127.0.0.1:port" of the plain and the HTTPS side; empty when the server is not running.
std::string PlainServer();
std::string SecureServer();
// "http://127.0.0.1:port" + path, "http://localhost:port" + path, "https://127.0.0.1:port" + path.
std::string Url(const std::string& path);
std::string LocalhostUrl(const std::string& path);
std::string SecureUrl(const std::string& path);

// Adds the server's test CA to this prefix's LocalMachine Root store (once per process),
// before the first HTTPS request; false when it could not.
bool TrustTestCa();

// A name no earlier run has used: the store keeps persistent cookies between runs.
std::string UniqueName(const std::string& stem);

// Percent-encodes every byte but letters and digits.
std::string Escape(const std::string& bytes);

// What the server's /echo saw: the request line, the header lines in order, the body.
struct Echo {
  explicit Echo(const std::string& reply);
  std::string requestLine;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int Count(const std::string& name) const;  // lines of that header (name in any case)
  std::string Get(const std::string& name) const;  // the first one's value, "<none>" when absent
};

}  // namespace http_test

#define REQUIRE_SERVER()                                                  \
  do {                                                                    \
    if (http_test::PlainServer().empty()) GTEST_SKIP() << "no QM_TEST_HTTP"; \
  } while (0)
#define REQUIRE_SECURE_SERVER()                                                      \
  do {                                                                               \
    if (http_test::SecureServer().empty()) GTEST_SKIP() << "no QM_TEST_HTTPS";         \
    ASSERT_TRUE(http_test::TrustTestCa()) << "the test CA could not be trusted";     \
  } while (0)

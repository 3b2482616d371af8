// 1,000 sequential GET requests to the local test server through each request routine,
// beside curl making the same 1,000 requests in one process.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "app/http/timed_request.h"
#include "app/http/winhttp_request.h"

namespace {

constexpr int kRequests = 1000;

using bench::Now;

// Seconds for curl to fetch the URL kRequests times in one process; a negative value when
// curl could not be run. Under Wine a Unix program starts through CreateProcess but gives no
// handle to wait on, so a shell times curl and leaves "start end status" in a file.
double CurlSeconds(const std::string& url) {
  const std::string result = "/tmp/qm_http_bench_" + std::to_string(GetCurrentProcessId()) + ".txt";
  std::string script = "s=$(date +%s.%N); curl -s";
  for (int i = 0; i < kRequests; ++i) script += " " + url;
  script += " >/dev/null; r=$?; e=$(date +%s.%N); echo $s $e $r >" + result + ".part; mv " + result + ".part " + result;
  std::string command = "/bin/sh -c \"" + script + "\"";
  std::string windowsResult = "Z:" + result;
  for (auto& c : windowsResult)
    if (c == '/') c = '\\';
  DeleteFileA(windowsResult.c_str());
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return -1;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (pi.hProcess) CloseHandle(pi.hProcess);
  double start = 0, end = 0;
  int status = -1;
  for (int waited = 0; waited < 600 * 10; ++waited) {  // ten minutes at most
    if (FILE* f = std::fopen(windowsResult.c_str(), "r")) {
      int n = std::fscanf(f, "%lf %lf %d", &start, &end, &status);
      std::fclose(f);
      DeleteFileA(windowsResult.c_str());
      return n == 3 && status == 0 ? end - start : -1;
    }
    Sleep(100);
  }
  return -1;
}

void Line(const char* name, double seconds, double curl) {
  double rate = kRequests / seconds;
  if (curl > 0)
    std::printf("%-32s %8d req %9.3f s %9.1f req/s %7.2f x curl (%.1f req/s)\n", name, kRequests, seconds, rate,
                curl / seconds, kRequests / curl);
  else
    std::printf("%-32s %8d req %9.3f s %9.1f req/s (curl not run)\n", name, kRequests, seconds, rate);
}

}  // namespace

void HttpRequestsBench() {
  const char* server = std::getenv("QM_TEST_HTTP");
  if (!server) {
    std::printf("%-32s skipped: QM_TEST_HTTP names no test server\n", "http requests");
    return;
  }
  const std::string url = std::string("http://") + server + "/echo";
  app::TimedRequest(url);  // warm up both stacks
  app::HttpGetText(url);

  double start = Now();
  std::size_t bytes = 0;
  for (int i = 0; i < kRequests; ++i) bytes += app::TimedRequest(url).size();
  double timed = Now() - start;
  start = Now();
  for (int i = 0; i < kRequests; ++i) bytes += app::HttpGetText(url).size();
  double winhttp = Now() - start;
  double curl = CurlSeconds(url);
  if (bytes == 0) std::printf("http requests: no replies (is the server up?)\n");
  Line("TimedRequest GET", timed, curl);
  Line("HttpGetText GET", winhttp, curl);
}

// 1,000 sequential GET requests to the local test server through each request routine,
// beside curl making the same 1,000 requests in one process.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/http/timed_request.h"
#include "app/http/winhttp_request.h"

namespace {

constexpr int kRequests = 1000;

double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return double(t.QuadPart) / double(f.QuadPart);
}

// Seconds for curl to fetch the URL kRequests times in one process (the bodies go to a
// scratch file); a negative value when curl could not be run.
double CurlSeconds(const std::string& url) {
  std::string command = "curl -s";
  for (int i = 0; i < kRequests; ++i) command += " " + url;
  char folder[MAX_PATH], file[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "qmb", 0, file);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = out;
  PROCESS_INFORMATION pi{};
  double start = Now();
  // Under Wine a Unix program starts like any other; its path is the Unix one on drive Z:.
  BOOL started = CreateProcessA("Z:\\usr\\bin\\curl", command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &si, &pi);
  double seconds = -1;
  if (started) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    seconds = Now() - start;
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    if (code != 0) seconds = -1;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  CloseHandle(out);
  return seconds;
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

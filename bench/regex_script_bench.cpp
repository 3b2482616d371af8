// The regex page's global matching (the object's own global mode, and the one-match-at-a-time
// scan for patterns that can match empty), and the JavaScript pretty-printer, on large inputs.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "app/regex/regex_run.h"
#include "app/script/dispatch.h"
#include "app/script/js_formatter.h"

namespace {

using qm::Text;

using bench::Now;

// The rate is items divided by the measured seconds; for the formatter the items are output bytes.
void Line(const char* name, std::size_t bytes, std::size_t items, double seconds) {
  const double kb = double(bytes) / 1024.0;
  std::printf("%-32s %8.0f KB %7zu items %9.3f s %9.0f items/s\n", name, kb, items, seconds, items / seconds);
  std::fflush(stdout);
}

// "word 中文 " repeated: two matches of \S+ per repeat.
Text Words(std::size_t bytes) {
  // The loop stops only once the size reaches `bytes`, so the text can run past it by up to one
  // repeat.
  Text text;
  while (text.size() < bytes) text += "word123 中文字符 ";
  return text;
}

// Opens a COM apartment, creates a VBScript.RegExp object with Global set, runs Execute once and
// reads Count from the returned collection. The time taken includes creating the object.
std::size_t NativeGlobalCount(const Text& pattern, const Text& text) {
  app::com::Apartment apartment;
  auto regex = app::com::Dispatch::Create(L"VBScript.RegExp");
  regex.PutProperty(L"Pattern", app::com::Variant::FromText(pattern));
  regex.PutProperty(L"Global", app::com::Variant::FromBool(true));
  app::com::Variant argument = app::com::Variant::FromText(text), result, count;
  regex.Call(L"Execute", {&argument}, &result);
  app::com::Dispatch matches(result.TakeDispatch());
  matches.GetProperty(L"Count", count);
  return static_cast<std::size_t>(count.AsInt());
}

void RegexScan() {
  // Each size is timed with RunRegex and then with the COM object on the same text, so the two
  // lines of a size compare directly.
  for (std::size_t kb : {16, 64, 256}) {
    Text text = Words(kb * 1024);
    std::size_t n = 0;
    double t0 = Now();
    n = app::RegexTester::RunRegex("\\S+", text, true, false).matches.size();
    Line(("regex global scan " + std::to_string(kb) + "K").c_str(), text.size(), n, Now() - t0);
    t0 = Now();
    n = NativeGlobalCount("\\S+", text);
    Line(("regex object's global " + std::to_string(kb) + "K").c_str(), text.size(), n, Now() - t0);
  }
  // A pattern that can match empty takes the one-match-at-a-time scan.
  for (std::size_t kb : {16, 64, 256, 1024}) {
    Text lines;
    while (lines.size() < kb * 1024) lines += "word123 中文字符\r\n";
    double t0 = Now();
    std::size_t n = app::RegexTester::RunRegex(".*", lines, true, false).matches.size();
    Line(("regex global .* lines " + std::to_string(kb) + "K").c_str(), lines.size(), n, Now() - t0);
  }
  // A single match at the end of 256K: the scan crosses the whole text while building almost no
  // results.
  Text sparse = Words(256 * 1024) + "needle";
  double t0 = Now();
  std::size_t n = app::RegexTester::RunRegex("needle", sparse, true, false).matches.size();
  Line("regex global, one match 256K", sparse.size(), n, Now() - t0);
}

void Formatter() {
  const Text unit =
      "function f(a, b) { var s = 'x; {y}'; for (var i = 0; i < a; i++) { s += b; } /* c */ return s; }\r\n";
  for (std::size_t kb : {16, 64}) {
    Text code;
    while (code.size() < kb * 1024) code += unit;
    double t0 = Now();
    auto out = app::FormatScript(code, 0, 1);
    // The item count is the formatted output's size, or zero when FormatScript gives nothing.
    Line(("JsFormatter " + std::to_string(kb) + "K").c_str(), code.size(), out ? out->size() : 0, Now() - t0);
  }
}

}  // namespace

void RegexScriptBench() {
  RegexScan();
  Formatter();
}

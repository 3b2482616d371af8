// Speed measurements; each prints one line: name, amount, time, rate.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "forms/memory_file.h"

namespace {

// Times one call of `work` on the performance counter: the tick difference divided by ticks per
// second. It makes a single run, unlike the best-of-three helpers in the other benchmarks.
double Seconds(const std::function<void()>& work) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  work();
  QueryPerformanceCounter(&b);
  return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

void Report(const char* name, double megabytes, double seconds) {
  std::printf("%-32s %8.1f MB %9.3f s %9.1f MB/s\n", name, megabytes, seconds, megabytes / seconds);
}

// The loop writes 5,120 chunks of 2,048 bytes, which is 10,485,760 bytes or exactly 10 MB; that is
// why the report passes the constant 10.0. The timing covers the writes, the rewind and reading
// back until Read returns false.
void MemoryFileRoundTrip() {
  std::string chunk(2048, 'x');
  // If the count or the chunk size changes, the 10.0 passed to Report no longer matches and must
  // change with it.
  const int count = 5 * 1024;  // 10 MB in 2 KB buffers
  forms::MemoryFile file;
  double s = Seconds([&] {
    for (int i = 0; i < count; ++i) file.Write(chunk);
    file.Rewind();
    while (file.Read()) {}
  });
  Report("MemoryFile write+read", 10.0, s);
}

}  // namespace

// These are defined in the other benchmark sources, and each prints its own lines; only the memory
// file round trip lives in this file.
void HttpRequestsBench();  // http_bench.cpp
void EncodingBench();      // encoding_bench.cpp
void EncodingPageBench();  // encoding_bench.cpp
void LibraryBench();       // library_bench.cpp
void RegexScriptBench();   // regex_script_bench.cpp
void ButtonsBench();       // buttons_bench.cpp
void TabStripBench();      // tab_strip_bench.cpp
void TrimBench();          // trim_bench.cpp
void SkinControlsBench();  // skin_controls_bench.cpp
void DialogBench();        // dialog_bench.cpp
void ListViewBench();      // list_view_bench.cpp
void FramePaintBench();    // frame_paint_bench.cpp
void NavBarBench();        // nav_bar_bench.cpp
void MenuBarBench();       // menu_bar_bench.cpp
void IconListBench();      // icon_list_bench.cpp
void ScriptMemoryBench();  // script_memory_bench.cpp

// With no argument, `only` is empty and every benchmark runs in table order. With an argument,
// only the entry whose name matches exactly runs. A name that matches no entry runs nothing and
// still returns 0.
int main(int argc, char** argv) {
  std::string only = argc > 1 ? argv[1] : "";
  // Plain function pointers, so each entry must be a free function taking nothing.
  struct Bench { const char* name; void (*run)(); };
  const std::vector<Bench> all = {{"memory_file", MemoryFileRoundTrip},
                                    {"http", HttpRequestsBench},
                                    {"encoding", EncodingBench},
                                    {"encoding_page", EncodingPageBench},
                                    {"library", LibraryBench},
                                    {"regex_script", RegexScriptBench},
                                    {"buttons", ButtonsBench},
                                    {"tab_strip", TabStripBench},
                                    {"trim", TrimBench},
                                    {"skin_controls", SkinControlsBench},
                                    {"dialog", DialogBench},
                                    {"list_view", ListViewBench},
                                    {"frame_paint", FramePaintBench},
                                    {"nav_bar", NavBarBench},
                                    {"menu_bar", MenuBarBench},
                                    {"icon_list", IconListBench},
                                    {"script_memory", ScriptMemoryBench},
                                    };
  // The table's order is the order of the printed lines.
  for (auto& b : all)
    if (only.empty() || only == b.name) b.run();
  return 0;
}

// The library lists: parsing a large list set with its folder tree, RC4 of the cache, search.
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/library/list_cache.h"
#include "app/library/list_formats.h"
#include "app/library/rc4.h"
#include "app/library/resource_search.h"

namespace {

// Takes a plain function pointer and a void pointer. Lambdas passed to it must therefore capture
// nothing, which is why LibraryBench keeps its data in statics.
double Time(void (*work)(void*), void* arg) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  work(arg);
  QueryPerformanceCounter(&b);
  return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

// 20,000 tool folders three levels deep, 200 tutorial folders, 20,000 tools, 5,000 tutorials.
app::ListTexts MakeLists() {
  // Each folder record is name, id and parent id joined by "----". Folder 1 is the root (parent
  // 0), folders whose number is a multiple of 3 hang under the one before, and all others hang
  // under 1. For example, folder 6 sits under 5 and folder 7 under 1.
  const std::string sep(app::kRecordSeparator);
  app::ListTexts t;
  for (int i = 1; i <= 20000; ++i)
    t[app::kToolFolderList] += "工具分类" + std::to_string(i) + "----" + std::to_string(i) + "----" +
                               std::to_string(i == 1 ? 0 : (i % 3 == 0 ? i - 1 : 1)) + sep;
  // These records end in "\r\n" rather than the record separator. Folders 1, 51, 101 and 151 are
  // roots, and the rest sit under folder 1.
  for (int i = 1; i <= 200; ++i)
    t[app::kTutorialFolderList] += "教程分类" + std::to_string(i) + "----" + std::to_string(i) + "----" +
                                   std::to_string(i % 50 == 1 ? 0 : 1) + "\r\n";
  // The last field is the folder, i % 20000 + 1: tool i goes to folder i + 1, and tool 20,000
  // wraps round to folder 1.
  for (int i = 1; i <= 20000; ++i)
    t[app::kToolList] += "工具Tool" + std::to_string(i) + "----作者" + std::to_string(i % 97) +
                         "----http://www.quillmar.com/download/" + std::to_string(i) + ".htm----说明文字说明文字----" +
                         std::to_string(i % 20000 + 1) + sep;
  // Tutorial i is placed in tutorial folder i % 200 + 1.
  for (int i = 1; i <= 5000; ++i)
    t[app::kTutorialList] += "教程Video" + std::to_string(i) + "----讲师" + std::to_string(i % 31) +
                             "----暂无下载地址----教程说明----" + std::to_string(i % 200 + 1) +
                             "----http://www.quillmar.com/video/" + std::to_string(i) + ".swf----25" + sep;
  return t;
}

}  // namespace

void LibraryBench() {
  // Static so the capture-free lambdas can reach it. It is built once per process, and its
  // building is not timed.
  static app::ListTexts texts = MakeLists();
  double mb = 0;
  // The amount reported is the sum of all four list texts.
  for (auto& t : texts) mb += double(t.size()) / (1024.0 * 1024.0);

  static app::LibraryLists lists;
  // Only BuildLibraryLists is timed, with its folder tree and tool counts read afterwards.
  double s = Time([](void*) { lists = app::BuildLibraryLists(texts); }, nullptr);
  std::printf("%-32s %8.1f MB %9.3f s %9.1f MB/s (%zu tools, %zu tree items)\n", "library parse+tree", mb, s, mb / s,
              lists.Tools.Count(), lists.Tree.Items.size());

  static std::string all;
  all.clear();
  for (auto& t : texts) all += t;
  s = Time([](void*) {
    // Ten passes over the joined lists. The results are dropped, and rc4mb counts all ten passes.
    for (int i = 0; i < 10; ++i) app::Rc4(all, app::kListCacheKey);
  }, nullptr);
  double rc4mb = 10.0 * double(all.size()) / (1024.0 * 1024.0);
  std::printf("%-32s %8.1f MB %9.3f s %9.1f MB/s\n", "library RC4 cache", rc4mb, s, rc4mb / s);

  static std::size_t found = 0;
  s = Time([](void*) {
    // `found` adds up over 20 searches, so the printed hit count is 20 times the hits of one
    // search.
    for (int i = 0; i < 20; ++i) found += app::SearchTools(lists.Tools, "tool1999").size();
  }, nullptr);
  std::printf("%-32s %8d x  %9.3f s %9.1f searches/s (%zu hits)\n", "library search 20,000 tools", 20, s, 20 / s, found);
}

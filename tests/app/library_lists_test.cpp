// The library lists: splitting, number fields, records, the folder tree, the RC4 cache and
// the search rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/library/list_cache.h"
#include "app/library/list_formats.h"
#include "app/library/rc4.h"
#include "app/library/resource_search.h"
#include "forms/services.h"
#include "tests/support/gui.h"

namespace {

using app::Text;
const Text kSep(app::kRecordSeparator);

TEST(ListFormats, RecordSeparatorIsTheGbkBytes) {
  EXPECT_EQ(kSep, "*&……￥");
  EXPECT_EQ(kSep, std::string("\x2A\x26\xA1\xAD\xA1\xAD\xA3\xA4", 8));
}

TEST(ListFormats, SplittingRules) {
  struct Case {
    Text text;
    std::vector<Text> parts;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a----b", {"a", "b"}},
      {"a----", {"a"}},             // a trailing separator adds nothing
      {"a--------b", {"a", "", "b"}},
      {"----", {""}},
      {"a---", {"a---"}},
  };
  for (const auto& c : cases) EXPECT_EQ(app::SplitListParts(c.text, "----"), c.parts) << c.text;
}

TEST(ListFormats, NumberFields) {
  struct Case {
    Text field;
    std::int32_t value;
  } cases[] = {
      {"3", 3},         {"  42abc", 42}, {"-7", -7},     {"+8", 8},     {"", 0},
      {"abc", 0},       {"x12", 0},      {"１２", 12},   {"\xA1\xA1３", 3},  // full-width space and digit
      {"－５", -5},     {"9999999999", 2147483647},     {"-9999999999", -2147483647 - 1},
      {"- 5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(app::ListNumber(c.field), c.value) << c.field;
}

TEST(ListFormats, ToolRecordsFromTheList) {
  auto tools = app::ParseTools("A----B----C----D----3" + kSep);
  ASSERT_EQ(tools.Count(), 1u);  // the trailing separator adds no empty record
  EXPECT_EQ(tools[1].Name, "A");
  EXPECT_EQ(tools[1].Author, "B");
  EXPECT_EQ(tools[1].PageUrl, "C");
  EXPECT_EQ(tools[1].Description, "D");
  EXPECT_EQ(tools[1].Folder, 3);

  // Short records get empty texts and 0; extra fields are ignored; an empty record is kept.
  tools = app::ParseTools("OnlyName" + kSep + kSep + "a----b----c----d----２----extra");
  ASSERT_EQ(tools.Count(), 3u);
  EXPECT_EQ(tools[1].Name, "OnlyName");
  EXPECT_EQ(tools[1].Author, "");
  EXPECT_EQ(tools[1].Folder, 0);
  EXPECT_EQ(tools[2].Name, "");
  EXPECT_EQ(tools[3].Folder, 2);
}

TEST(ListFormats, TutorialRecordsAndFolders) {
  auto tutorials = app::ParseTutorials("T----Au----暂无下载地址----Desc----4----暂无在线观看----12" + kSep);
  ASSERT_EQ(tutorials.Count(), 1u);
  EXPECT_EQ(tutorials[1].DownloadUrl, "暂无下载地址");
  EXPECT_EQ(tutorials[1].Folder, 4);
  EXPECT_EQ(tutorials[1].OnlineUrl, "暂无在线观看");
  EXPECT_EQ(tutorials[1].Duration, "12");

  auto folders = app::ParseFolders("根----1----0\r\n子----2----1\r\n", app::kLineSeparator);
  ASSERT_EQ(folders.Count(), 2u);
  EXPECT_EQ(folders[2].Name, "子");
  EXPECT_EQ(folders[2].Number, 2);
  EXPECT_EQ(folders[2].Parent, 1);
}

// Items of a tree as "caption:parentCaption:image:data".
std::vector<Text> Describe(const app::FolderTree& tree) {
  std::vector<Text> out;
  for (const auto& item : tree.Items) {
    Text parent = item.Parent < 0 ? "-" : tree.Items[item.Parent].Caption;
    out.push_back(item.Caption + ":" + parent + ":" + std::to_string(item.Image) + ":" + std::to_string(item.Data));
  }
  return out;
}

TEST(FolderTree, ToolFoldersHangByPreOrderPosition) {
  // Record 3's Parent 2 names position 1 of the walk (the child "B"), record 4's Parent 3 then
  // names "C" (position 2), record 5's Parent 4 names "D" under it.
  auto tools = app::ParseFolders("R----1----0" + kSep + "B----2----1" + kSep + "C----3----2" + kSep + "D----4----3" +
                                     kSep + "E----5----1" + kSep,
                                 kSep);
  auto tree = app::BuildFolderTree(tools, {});
  EXPECT_EQ(Describe(tree), (std::vector<Text>{"R:-:0:1", "B:R:1:3", "C:B:1:5", "D:C:1:7", "E:R:1:9"}));
  EXPECT_EQ(tree.Expand, std::vector<int>{0});

  // Adding order differs from the walk: R, B, E, then C under B gives the walk R, B, C, E,
  // so Parent 4 names "E", not "C".
  tools = app::ParseFolders("R----1----0" + kSep + "B----2----1" + kSep + "E----3----1" + kSep + "C----4----2" + kSep +
                                "X----5----4",
                            kSep);
  tree = app::BuildFolderTree(tools, {});
  EXPECT_EQ(Describe(tree).back(), "X:E:1:9");
}

TEST(FolderTree, OneToolUnderTheThirdFolderHasItemDataFive) {
  auto texts = app::ListTexts{"Root----1----0" + kSep + "A----2----1" + kSep + "B----3----1" + kSep, "",
                              "A----B----C----D----3", ""};
  auto lists = app::BuildLibraryLists(texts);
  ASSERT_EQ(lists.Tools.Count(), 1u);
  EXPECT_EQ(lists.Tools[1].Folder, 3);
  ASSERT_EQ(lists.Tree.Items.size(), 3u);
  EXPECT_EQ(lists.Tree.Items[2].Data, 5u);
  EXPECT_EQ((lists.Tree.Items[2].Data + 1) / 2, 3u);
}

TEST(FolderTree, TwoTutorialRootsAndOrphans) {
  auto tools = app::ParseFolders("工具----1----0" + kSep + "孤儿----2----9" + kSep + "负数----3----" + "-2" + kSep, kSep);
  auto tutorials =
      app::ParseFolders("教程一----1----0\r\n甲----2----1\r\n教程二----3----0\r\n乙----4----1\r\n丙----5----7", "\r\n");
  auto tree = app::BuildFolderTree(tools, tutorials);
  EXPECT_EQ(Describe(tree), (std::vector<Text>{"工具:-:0:1", "孤儿:-:0:3", "负数:-:0:5", "教程一:-:0:1",
                                               "甲:教程一:1:4", "教程二:-:0:1", "乙:教程二:1:8",
                                               "丙:教程二:1:10"}));
  EXPECT_EQ(tree.Expand, (std::vector<int>{0, 5}));  // the first item and the second root

  // A tutorial child before any tutorial root hangs under item 0; with no tree it is a root.
  tree = app::BuildFolderTree(tools, app::ParseFolders("早----1----1", "\r\n"));
  EXPECT_EQ(Describe(tree).back(), "早:工具:1:2");
  tree = app::BuildFolderTree({}, app::ParseFolders("早----1----1", "\r\n"));
  EXPECT_EQ(Describe(tree), std::vector<Text>{"早:-:0:2"});
  EXPECT_EQ(tree.Expand, std::vector<int>{0});
  EXPECT_TRUE(app::BuildFolderTree({}, {}).Expand.empty());
}

std::string Hex(const qm::ByteBuffer& bytes) {
  std::string out;
  char buf[3];
  for (auto b : bytes) {
    snprintf(buf, sizeof buf, "%02X", b);
    out += buf;
  }
  return out;
}

TEST(Rc4, KnownVectorsAndRoundTrip) {
  EXPECT_EQ(Hex(app::Rc4("Plaintext", "Key")), "BBF316E8D940AF0AD3");
  EXPECT_EQ(Hex(app::Rc4("Attack at dawn", "Secret")), "45A01F645FC35B383552544B9BF5");
  auto once = app::Rc4("教程列表*&……￥", app::kListCacheKey);
  auto twice = app::Rc4(std::string_view(reinterpret_cast<const char*>(once.data()), once.size()), app::kListCacheKey);
  EXPECT_EQ(std::string(twice.begin(), twice.end()), "教程列表*&……￥");
  EXPECT_EQ(once.size(), std::string("教程列表*&……￥").size());
}

TEST(ListCache, WritesFourEncryptedFilesAndReadsThemBack) {
  testing_support::TempFolder temp;
  const Text folder = temp.Path() + "\\date";
  app::ListTexts texts{"tf", "vf\r\n", "tools" + kSep, "videos"};
  ASSERT_TRUE(app::WriteListCache(folder, texts));  // makes the folder when it is gone
  for (std::size_t i = 0; i < 4; ++i) {
    auto bytes = forms::ReadWholeFile(folder + "\\" + Text(app::kListCacheFiles[i]));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, app::Rc4(texts[i], "tarnwick")) << i;  // no header, no terminator
    EXPECT_EQ(GetFileAttributesA((folder + "\\" + Text(app::kListCacheFiles[i]) + ".tmp").c_str()),
              INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_EQ(app::ReadListCache(folder), texts);

  // A second write replaces the files; a missing file reads as empty.
  texts[2] = "newer";
  ASSERT_TRUE(app::WriteListCache(folder, texts));
  EXPECT_EQ(app::ReadListCache(folder)[2], "newer");
  DeleteFileA((folder + "\\video.bak").c_str());
  EXPECT_EQ(app::ReadListCache(folder)[3], "");
  // Decrypted text stops at its first zero byte.
  forms::WriteWholeFile(folder + "\\tools.bak", app::Rc4(std::string("ab\0cd", 5), "tarnwick"));
  EXPECT_EQ(app::ReadListCache(folder)[2], "ab");
}

TEST(ListCache, AFailedWriteOrReplaceNeverLeavesListsOfTwoDownloads) {
  testing_support::TempFolder temp;
  const Text folder = temp.Path();
  const app::ListTexts old{"a", "b", "c", "d"}, fresh{"A", "B", "C", "D"};
  ASSERT_TRUE(app::WriteListCache(folder, old));

  // A folder in the way of one temporary name: that file cannot be written, so none replaces
  // its old copy.
  ASSERT_TRUE(CreateDirectoryA((folder + "\\tools.bak.tmp").c_str(), nullptr));
  EXPECT_FALSE(app::WriteListCache(folder, fresh));
  EXPECT_EQ(app::ReadListCache(folder), old);
  RemoveDirectoryA((folder + "\\tools.bak.tmp").c_str());
  for (auto name : app::kListCacheFiles)
    EXPECT_EQ(GetFileAttributesA((folder + "\\" + Text(name) + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES) << name;

  // One old copy held open cannot be replaced: the copies go, so the next start downloads.
  HANDLE held = CreateFileA((folder + "\\tools.bak").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(app::WriteListCache(folder, fresh));
  CloseHandle(held);
  EXPECT_EQ(app::ReadListCache(folder), (app::ListTexts{"", "", "c", ""}));
  for (auto name : app::kListCacheFiles)
    EXPECT_EQ(GetFileAttributesA((folder + "\\" + Text(name) + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES) << name;
}

TEST(ResourceSearch, BoxTextDecidesToolsOrTutorials) {
  struct Case {
    Text box;
    bool tools;
    Text keyword;
  } cases[] = {
      {"@", true, ""},
      {"", false, ""},
      {"@ab@c", true, "abc"},
      {"a@b", false, "a@b"},
      {"@工具名称或工具作者,不带@代表搜索教程", true, "工具名称或工具作者,不带代表搜索教程"},
      {"@\x81\x40x", true, "\x81\x40x"},  // 81 40 is one character whose second byte is "@"
  };
  for (const auto& c : cases) {
    auto request = app::ParseSearchBox(c.box);
    EXPECT_EQ(request.Tools, c.tools) << c.box;
    EXPECT_EQ(request.Keyword, c.keyword) << c.box;
  }
}

TEST(ResourceSearch, Containment) {
  struct Case {
    Text text;
    Text keyword;
    bool match;
  } cases[] = {
      {"Quillmar", "quill", true},
      {"quillmar", "QUILL", true},
      {"", "", false},             // empty keyword: every non-empty text only
      {"x", "", true},
      {"中文教程", "文教", true},
      // "中文" is D6 D0 CE C4: "D0 CE" spans the two characters and is "形" (D0 CE) itself.
      {"中文", "形", false},
      {"\xB0\xA1\xB0\xA1", "\xA1\xB0", false},  // 啊啊 holds A1 B0 only across characters
      {"ABC啊", "c啊", true},
  };
  for (const auto& c : cases) EXPECT_EQ(app::SearchMatches(c.text, c.keyword), c.match) << c.text << "|" << c.keyword;
}

TEST(ResourceSearch, ToolsByNameOrAuthorTutorialsByTitleOrAuthor) {
  qm::Array<app::ToolRecord> tools;
  tools.Append({"Alpha", "Wang", "u", "d", 2});
  tools.Append({"", "", "u", "d", 2});
  tools.Append({"Beta", "alphaman", "u", "d", 2});
  EXPECT_EQ(app::SearchTools(tools, "ALPHA"), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(app::SearchTools(tools, ""), (std::vector<std::int32_t>{1, 3}));
  qm::Array<app::TutorialRecord> tutorials;
  tutorials.Append({"入门", "李", "", "", 2, "", ""});
  tutorials.Append({"进阶", "", "", "", 2, "", ""});
  EXPECT_EQ(app::SearchTutorials(tutorials, "李"), std::vector<std::int32_t>{1});
  EXPECT_EQ(app::SearchTutorials(tutorials, ""), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(app::SearchTutorials(tutorials, "无").empty());
}

}  // namespace

namespace {

// The demo maker site's lists are in the exact formats the library reads.
TEST(DemoSiteLists, ParseIntoTheLibrary) {
  const app::Text site = "Z:" QM_TEST_WWW "/../../../server/site/";
  const char* files[] = {"toolsfolder.txt", "Videofolder.txt", "tools.txt", "Videos1.txt"};
  app::ListTexts texts;
  for (int i = 0; i < 4; ++i) {
    auto bytes = forms::ReadWholeFile(site + files[i]);
    ASSERT_TRUE(bytes) << files[i];
    texts[i] = qm::TextFromBytes(*bytes);
  }
  auto lists = app::BuildLibraryLists(texts);
  EXPECT_EQ(lists.Tools.Count(), 20u);
  EXPECT_EQ(lists.Tutorials.Count(), 12u);
  int roots = 0, deepest = 0, noMovie = 0, noDownload = 0;
  for (const auto& item : lists.Tree.Items) {
    int depth = 0;
    for (int p = item.Parent; p >= 0; p = lists.Tree.Items[static_cast<std::size_t>(p)].Parent) ++depth;
    deepest = std::max(deepest, depth);
    roots += item.Parent < 0;
  }
  for (const auto& t : lists.Tutorials) {
    noMovie += t.OnlineUrl == "暂无在线观看";
    noDownload += t.DownloadUrl == "暂无下载地址";
    EXPECT_FALSE(t.Duration.empty());
  }
  EXPECT_EQ(roots, 4);     // two of tools, two of tutorials
  EXPECT_GE(deepest, 2);   // tool folders nest two levels below their root
  EXPECT_GT(noMovie, 0);
  EXPECT_GT(noDownload, 0);
  // Every tool and tutorial sits in a folder that exists.
  for (const auto& t : lists.Tools) {
    EXPECT_GE(t.Folder, 1);
    EXPECT_LE(t.Folder, 8);
  }
  EXPECT_NE(texts[2].find("----３"), app::Text::npos);  // a full-width digit in a number field
}

}  // namespace

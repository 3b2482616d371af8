// Runtime services: memory files, INI reading, whole files, the program's folder.
#include <gtest/gtest.h>

#include "forms/memory_file.h"
#include "forms/services.h"
#include "tests/support/gui.h"

namespace {

// Copies the view's bytes. A view made from std::string("a\0b", 3) keeps its embedded NUL.
qm::ByteBuffer Bytes(std::string_view s) { return qm::ByteBuffer(s.begin(), s.end()); }

TEST(MemoryFile, BuffersComeBackInOrderWithTheirLengths) {
  forms::MemoryFile file;
  // The list includes an empty buffer, one with a NUL inside, GBK text, and 70000 bytes, more than
  // 16 bits can count.
  const std::vector<qm::ByteBuffer> written = {Bytes("POST"), {}, Bytes(std::string("a\0b", 3)), Bytes("网址"),
                                               qm::ByteBuffer(70000, 0xAB)};
  for (auto& b : written) file.Write(b);
  // Each buffer is a 32-bit little-endian count followed by its bytes.
  const auto& data = file.Data();
  // At least 4 count bytes plus the 4 bytes of "POST". Only the first header is checked: a low
  // byte of 4 and the three high bytes zero.
  ASSERT_GE(data.size(), 8u);
  EXPECT_EQ(data[0], 4);
  EXPECT_EQ(data[1] | data[2] | data[3], 0);
  // Rewind moves reading back to the first buffer, so the same file can be read from the start.
  file.Rewind();
  for (auto& b : written) {
    auto got = file.Read();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, b);
  }
  EXPECT_FALSE(file.Read().has_value()) << "nothing after the last buffer";
  file.Rewind();
  // Two reads skip "POST" and the empty buffer, so ReadText reads "a\0b" and stops at the NUL.
  file.Read();
  file.Read();
  EXPECT_EQ(file.ReadText(), "a") << "text stops at the first NUL";
}

// Writing "abcdef" makes 10 bytes: a 4-byte count and 6 data bytes. Keeping 0, 3 (part of the
// count), 4 (count only) or 9 (one byte short) must all give no value.
TEST(MemoryFile, ACutShortBufferIsNotRead) {
  forms::MemoryFile file;
  file.Write(Bytes("abcdef"));
  auto data = file.Data();
  for (size_t keep : {size_t{0}, size_t{3}, size_t{4}, size_t{9}}) {
    forms::MemoryFile cut;
    cut.SetData(qm::ByteBuffer(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(keep)));
    EXPECT_FALSE(cut.Read().has_value()) << keep;
  }
}

// The file is written as raw bytes, so section, key and value are GBK. Backslashes and regex
// characters come back verbatim, and the same key in two sections stays separate. A missing key
// gives the given default, and a missing file gives an empty string.
TEST(Services, IniValuesInGbk) {
  testing_support::TempFolder folder;
  std::string path = folder.Path() + "\\Reg.ini";
  std::string longValue(3000, 'x');
  // The source's \\s puts a single backslash in the file.
  std::string text = "[正则]\r\n网址=https?://[^\\s]+\r\n长=" + longValue + "\r\n[其他]\r\n网址=别处\r\n";
  ASSERT_TRUE(forms::WriteWholeFile(path, Bytes(text)));
  EXPECT_EQ(forms::ReadIni(path, "正则", "网址"), "https?://[^\\s]+");
  EXPECT_EQ(forms::ReadIni(path, "其他", "网址"), "别处");
  // A 3000-character value must come back whole, not cut to a fixed buffer.
  EXPECT_EQ(forms::ReadIni(path, "正则", "长"), longValue);
  EXPECT_EQ(forms::ReadIni(path, "正则", "没有", "缺省"), "缺省");
  EXPECT_EQ(forms::ReadIni(folder.Path() + "\\none.ini", "正则", "网址"), "");
}

TEST(Services, WholeFilesAndTheProgramFolder) {
  testing_support::TempFolder folder;
  std::string path = folder.Path() + "\\数据.bin";
  qm::ByteBuffer bytes(100000);
  // i * 7 is kept to its low 8 bits, so neighbouring bytes differ and a shifted or reordered read
  // would not compare equal.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(forms::WriteWholeFile(path, bytes));
  EXPECT_EQ(forms::ReadWholeFile(path), bytes);
  // An empty write succeeds and reads back as an empty buffer, which is distinct from a missing
  // file, whose read has no value.
  ASSERT_TRUE(forms::WriteWholeFile(path, {}));
  EXPECT_EQ(forms::ReadWholeFile(path), qm::ByteBuffer{});
  EXPECT_FALSE(forms::ReadWholeFile(folder.Path() + "\\missing").has_value());
  // Writing fails when the parent folders do not exist; they are not created.
  EXPECT_FALSE(forms::WriteWholeFile(folder.Path() + "\\no\\such\\folder\\f", bytes));

  std::string programFolder = forms::ProgramFolder();
  ASSERT_FALSE(programFolder.empty());
  // The program folder is given without a trailing backslash, so it compares exactly with
  // GetCurrentDirectoryA's result.
  EXPECT_NE(programFolder.back(), '\\');
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  EXPECT_STREQ(current, programFolder.c_str()) << "the runtime starts in the program's folder";
}

TEST(Services, ClipboardText) {
  ASSERT_TRUE(forms::SetClipboardText("剪贴板 text"));
  EXPECT_EQ(forms::ClipboardText(), "剪贴板 text");
}

TEST(Services, StartProcessReportsFailureAndExitCode) {
  EXPECT_FALSE(forms::StartProcess("C:\\no\\such\\program.exe"));
  DWORD code = 0;
  // The true argument waits for the process, and the exit code of cmd's exit 3 is written through
  // the pointer.
  ASSERT_TRUE(forms::StartProcess("cmd.exe /c exit 3", true, &code));
  EXPECT_EQ(code, 3u);
}

}  // namespace

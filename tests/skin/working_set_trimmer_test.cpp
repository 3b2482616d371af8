// The working-set trimmer: where it puts the helper, what it runs and how, what it leaves
// behind; and the skinned window starting it when the application loses activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "skin/frame/skin_frame.h"
#include "skin/frame/working_set_trimmer.h"
#include "skin/skin_window_table.h"
#include "tests/skin/skin_test_host.h"
#include "tests/support/gui.h"
#include "tests/support/process_handles.h"

namespace {

using testing_support::TempFolder;

// Gives nullopt if the file cannot be opened or is read short; for an empty file ReadFile is
// skipped and an empty string is returned. Only the low 32 bits of the size are used.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD done = 0;
  BOOL ok = bytes.empty() || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  CloseHandle(file);
  if (!ok || done != bytes.size()) return std::nullopt;
  return bytes;
}

// CREATE_ALWAYS replaces any existing file; the result is true only if every byte was written.
bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  CloseHandle(file);
  return ok && done == bytes.size();
}

// True for a folder as well as for a file.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names in a folder matching `pattern`, sorted.
std::vector<std::string> Names(const std::string& folder, const char* pattern = "*") {
  // A missing folder or no match gives an empty list. "." and ".." are dropped, and the names are
  // sorted so comparisons do not depend on search order.
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// What the stand-in helper recorded in `folder`, one entry a run: "<command line>\nshow <n>".
std::vector<std::string> Runs(const std::string& folder) {
  // Records that cannot be read are skipped; the order follows the sorted file names.
  std::vector<std::string> runs;
  for (auto& name : Names(folder, "*.ran"))
    if (auto record = ReadWholeFile(folder + "\\" + name)) runs.push_back(*record);
  return runs;
}

std::string Pid() { return std::to_string(GetCurrentProcessId()); }

// For example, folder C:\t and pid 1234 give "\"C:\t\empty.exe\" 1234\nshow 0", since SW_HIDE is
// 0.
std::string ExpectedRun(const std::string& folder) {
  return "\"" + folder + "\\empty.exe\" " + Pid() + "\nshow " + std::to_string(SW_HIDE);
}

// A view with no copy: the string must outlive every use of the span, which recorder_ does.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Points "windir" somewhere (or nowhere) for one test and puts it back after.
class WindirFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char value[MAX_PATH * 2];
    DWORD n = GetEnvironmentVariableA("windir", value, sizeof value);
    if (n > 0 && n < sizeof value) saved_ = std::string(value, n);
    auto recorder = ReadWholeFile(QM_TRIM_RECORDER_EXE);
    ASSERT_TRUE(recorder) << QM_TRIM_RECORDER_EXE;
    recorder_ = *recorder;
  }
  // A null value deletes the variable, so a windir that was unset before the test is unset again
  // after it.
  void TearDown() override { SetEnvironmentVariableA("windir", saved_ ? saved_->c_str() : nullptr); }

  static void SetWindir(const char* value) { SetEnvironmentVariableA("windir", value); }
  std::string Helper() const { return folder_.Path() + "\\empty.exe"; }

  TempFolder folder_;
  std::string recorder_;  // the stand-in helper's bytes
  std::optional<std::string> saved_;
};

using Trimmer = WindirFixture;

// Nothing is in the folder yet, so the given bytes must be written as the helper and then run.
TEST_F(Trimmer, MissingHelperIsWrittenThenRunWithTheProgramsIdHiddenAndWaitedFor) {
  SetWindir(folder_.Path().c_str());
  skin::TrimWorkingSetWith(AsBytes(recorder_));
  EXPECT_EQ(ReadWholeFile(Helper()), recorder_);
  // The helper pauses before it records: its record is there as soon as the call returns.
  auto runs = Runs(folder_.Path());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], ExpectedRun(folder_.Path()));
  // Written under a name of its own and renamed into place: nothing else is left.
  auto names = Names(folder_.Path());
  // The run's .ran record and the helper itself: no partly written copy remains.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], "empty.exe");
}

TEST_F(Trimmer, AnExistingHelperIsKeptAsItIsAndRun) {
  SetWindir(folder_.Path().c_str());
  ASSERT_TRUE(WriteWholeFile(Helper(), recorder_));
  // The carried bytes differ from the recorder's, so finding the file unchanged and a run recorded
  // shows the existing helper was run as it stood.
  skin::TrimWorkingSet();  // the carried helper is not written over it
  EXPECT_EQ(ReadWholeFile(Helper()), recorder_);
  auto runs = Runs(folder_.Path());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], ExpectedRun(folder_.Path()));
}

TEST_F(Trimmer, WritesTheCarriedHelperByteForByte) {
  auto carried = skin::CarriedTrimmer();
  ASSERT_FALSE(carried.empty());
  SetWindir(folder_.Path().c_str());
  // With no helper in the folder, the carried bytes are written. The carried helper writes no .ran
  // record, so the folder ends up holding only the helper.
  skin::TrimWorkingSet();
  auto written = ReadWholeFile(Helper());
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, std::string(carried.begin(), carried.end()));
  EXPECT_EQ(Names(folder_.Path()), std::vector<std::string>{"empty.exe"});
}

TEST_F(Trimmer, WithoutWindirTheWindowsFolderIsUsedNeverTheDriveRoot) {
  char windows[MAX_PATH];
  UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
  ASSERT_GT(n, 0u);
  std::string windowsHelper = std::string(windows, n) + "\\empty.exe";
  // The current drive is the scratch folder's, so a root write would land beside it.
  char current[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, current);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.Path().c_str()));
  // Drive letter and colon of the scratch folder plus "\empty.exe", e.g. "D:\empty.exe"; it is
  // deleted first so that any file found there later came from this test.
  std::string rootHelper = folder_.Path().substr(0, 2) + "\\empty.exe";
  DeleteFileA(rootHelper.c_str());

  // nullptr removes windir; "" sets it to an empty value. Both must fall back to the system
  // Windows folder.
  for (const char* windir : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(windir ? "empty windir" : "no windir");
    SetWindir(windir);
    EXPECT_EQ(skin::TrimmerFolder(), std::string(windows, n));
    // Deleted before each run so the write path is taken each time; this needs write access to the
    // real Windows folder.
    DeleteFileA(windowsHelper.c_str());
    skin::TrimWorkingSet();
    auto carried = skin::CarriedTrimmer();
    EXPECT_EQ(ReadWholeFile(windowsHelper), std::string(carried.begin(), carried.end()));
    EXPECT_FALSE(Exists(rootHelper));
  }
  SetCurrentDirectoryA(current);
}

TEST_F(Trimmer, AFolderWithASpaceRunsTheHelperNotTheFirstWord) {
  // "<scratch>\trim dir\empty.exe": an unquoted start would try "<scratch>\trim.exe" first.
  std::string spaced = folder_.Path() + "\\trim dir";
  ASSERT_TRUE(CreateDirectoryA(spaced.c_str(), nullptr));
  // A decoy copy of the recorder at "<scratch>\trim.exe"; if it ran, its record would appear in
  // the scratch folder, which the last check rules out.
  ASSERT_TRUE(WriteWholeFile(folder_.Path() + "\\trim.exe", recorder_));
  SetWindir(spaced.c_str());
  skin::TrimWorkingSetWith(AsBytes(recorder_));
  auto runs = Runs(spaced);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], ExpectedRun(spaced));
  EXPECT_TRUE(Runs(folder_.Path()).empty()) << "trim.exe ran";
}

// Each case must leave nothing behind: a missing folder cannot be written to, a folder already
// named empty.exe can be neither written nor run, and an empty span has no bytes to write.
TEST_F(Trimmer, AFailedWriteOrStartChangesNothing) {
  struct Case {
    const char* name;
    std::string folder;    // what windir names
    bool folderExists;
    bool helperIsAFolder;  // "empty.exe" there is a folder
    bool noBytes;          // nothing carried
  } cases[] = {
      {"folder missing", folder_.Path() + "\\absent", false, false, false},
      {"empty.exe is a folder", folder_.Path() + "\\taken", true, true, false},
      {"nothing carried", folder_.Path() + "\\bare", true, false, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folderExists) {
      ASSERT_TRUE(CreateDirectoryA(c.folder.c_str(), nullptr));
    }
    if (c.helperIsAFolder) {
      ASSERT_TRUE(CreateDirectoryA((c.folder + "\\empty.exe").c_str(), nullptr));
    }
    SetWindir(c.folder.c_str());
    skin::TrimWorkingSetWith(c.noBytes ? std::span<const std::uint8_t>() : AsBytes(recorder_));
    if (c.helperIsAFolder) {
      // The blocking folder stays empty and is still the only entry.
      EXPECT_TRUE(Names(c.folder + "\\empty.exe").empty());
      EXPECT_EQ(Names(c.folder), std::vector<std::string>{"empty.exe"});
    } else {
      EXPECT_FALSE(Exists(c.folder + "\\empty.exe"));
      if (c.folderExists) {
        // No temporary copy is left in an existing folder.
        EXPECT_TRUE(Names(c.folder).empty());
      }
    }
  }
}

// Four concurrent calls that all find the helper missing must end with one exact copy, four
// recorded runs and no *.tmp file.
TEST_F(Trimmer, RunsThatFindTheHelperMissingTogetherShareOneCompleteCopy) {
  SetWindir(folder_.Path().c_str());
  std::vector<std::thread> runs;
  // The lambdas capture recorder_ by reference; it outlives them because every thread is joined
  // below.
  for (int i = 0; i < 4; ++i) runs.emplace_back([&] { skin::TrimWorkingSetWith(AsBytes(recorder_)); });
  for (auto& run : runs) run.join();
  EXPECT_EQ(ReadWholeFile(Helper()), recorder_);
  auto recorded = Runs(folder_.Path());
  EXPECT_EQ(recorded.size(), 4u);
  for (auto& run : recorded) EXPECT_EQ(run, ExpectedRun(folder_.Path()));
  EXPECT_TRUE(Names(folder_.Path(), "*.tmp").empty());
}

// A PE image's machine, subsystem and the DLLs it imports.
struct ImageFacts {
  WORD machine = 0;
  WORD subsystem = 0;
  std::vector<std::string> imports;
};

// Reads only within the image: `at` returns null for any range that runs past the end, and bad
// signatures or headers out of range give nullopt.
std::optional<ImageFacts> ReadImageFacts(std::span<const std::uint8_t> image) {
  auto at = [&](size_t offset, size_t size) -> const std::uint8_t* {
    return offset + size <= image.size() ? image.data() + offset : nullptr;
  };
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
  if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return std::nullopt;
  size_t nt = static_cast<size_t>(dos->e_lfanew);
  // The file header follows the 4-byte NT signature; once this range check passes, those 4
  // signature bytes are known to be in range too.
  auto file = reinterpret_cast<const IMAGE_FILE_HEADER*>(at(nt + 4, sizeof(IMAGE_FILE_HEADER)));
  if (!file || *reinterpret_cast<const DWORD*>(image.data() + nt) != IMAGE_NT_SIGNATURE) return std::nullopt;
  ImageFacts facts;
  facts.machine = file->Machine;
  size_t optional = nt + 4 + sizeof(IMAGE_FILE_HEADER);
  const IMAGE_DATA_DIRECTORY* directories = nullptr;
  // An I386 image has a 32-bit optional header; any other machine is read with the 64-bit layout.
  if (file->Machine == IMAGE_FILE_MACHINE_I386) {
    auto header = reinterpret_cast<const IMAGE_OPTIONAL_HEADER32*>(at(optional, sizeof(IMAGE_OPTIONAL_HEADER32)));
    if (!header) return std::nullopt;
    facts.subsystem = header->Subsystem;
    directories = header->DataDirectory;
  } else {
    auto header = reinterpret_cast<const IMAGE_OPTIONAL_HEADER64*>(at(optional, sizeof(IMAGE_OPTIONAL_HEADER64)));
    if (!header) return std::nullopt;
    facts.subsystem = header->Subsystem;
    directories = header->DataDirectory;
  }
  // The section table begins SizeOfOptionalHeader bytes after the optional header's start, not
  // after the struct's size.
  auto sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      at(optional + file->SizeOfOptionalHeader, file->NumberOfSections * sizeof(IMAGE_SECTION_HEADER)));
  if (!sections) return std::nullopt;
  // Maps an RVA through the section whose raw data holds it; e.g. RVA 0x2010 in a section at VA
  // 0x2000 with raw offset 0x600 gives 0x610. An RVA in no section gives nullopt.
  auto fileOffset = [&](DWORD rva) -> std::optional<size_t> {
    for (WORD i = 0; i < file->NumberOfSections; ++i)
      if (rva >= sections[i].VirtualAddress && rva < sections[i].VirtualAddress + sections[i].SizeOfRawData)
        return rva - sections[i].VirtualAddress + sections[i].PointerToRawData;
    return std::nullopt;
  };
  // If the import table's RVA lies in no section, table is empty and the loop body never runs.
  auto table = fileOffset(directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
  for (size_t entry = table.value_or(0); table; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    auto import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(at(entry, sizeof(IMAGE_IMPORT_DESCRIPTOR)));
    // The descriptor array ends at the first entry with Name 0, or stops at the image end.
    if (!import || !import->Name) break;
    auto name = fileOffset(import->Name);
    // strnlen bounds each name by the bytes left in the image.
    if (!name || !at(*name, 1)) return std::nullopt;
    facts.imports.emplace_back(reinterpret_cast<const char*>(image.data() + *name),
                               strnlen(reinterpret_cast<const char*>(image.data() + *name), image.size() - *name));
  }
  return facts;
}

TEST(CarriedTrimmer, IsAWindowlessProgramForThisProcessorThatNeedsOnlyKernel32) {
  auto own = reinterpret_cast<const std::uint8_t*>(GetModuleHandleA(nullptr));
  auto ownNt = reinterpret_cast<const IMAGE_NT_HEADERS*>(own + reinterpret_cast<const IMAGE_DOS_HEADER*>(own)->e_lfanew);
  auto facts = ReadImageFacts(skin::CarriedTrimmer());
  ASSERT_TRUE(facts);
  // Compared with this test executable's own header, so the helper must match the machine the
  // tests were built for.
  EXPECT_EQ(facts->machine, ownNt->FileHeader.Machine);
  EXPECT_EQ(facts->subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  ASSERT_EQ(facts->imports.size(), 1u);
  // CharUpperA upper-cases the buffer in place, so the name is compared without regard to case.
  EXPECT_EQ(CharUpperA(facts->imports[0].data()), std::string("KERNEL32.DLL"));
}

// Runs `command` hidden and gives its exit code.
std::optional<DWORD> RunHidden(std::string command) {
  // Takes the command by value because CreateProcessA needs a writable command line. Waits with no
  // time limit; nullopt means the process never started.
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return std::nullopt;
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(started.hProcess, &code);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return code;
}

// Expected exit codes: 0 when given this process's id, extra spaces allowed; 1 for no argument,
// zero, non-digits, a sign, a value beyond 32 bits or a second argument; 2 for an id that parses
// but names no process.
TEST(CarriedTrimmer, TrimsTheProcessItIsGivenAndRefusesAnythingElse) {
  TempFolder folder;
  auto carried = skin::CarriedTrimmer();
  std::string helper = folder.Path() + "\\empty.exe";
  ASSERT_TRUE(WriteWholeFile(helper, std::string(carried.begin(), carried.end())));
  struct Case {
    std::string arguments;
    DWORD code;
  } cases[] = {
      {std::string(" ") + Pid(), 0},
      {std::string("  ") + Pid() + " ", 0},
      {"", 1},
      {" 0", 1},
      {" 12x", 1},
      {std::string(" -") + Pid(), 1},
      {" 99999999999", 1},
      {std::string(" ") + Pid() + " 7", 1},
      {" 4294967292", 2},  // no process has it
  };
  for (auto& c : cases) {
    SCOPED_TRACE("arguments \"" + c.arguments + "\"");
    EXPECT_EQ(RunHidden("\"" + helper + "\"" + c.arguments), c.code);
  }
  // Unquoted, as a path without spaces may be given.
  EXPECT_EQ(RunHidden(helper + " " + Pid()), 0u);
}

// A helper that has not ended when the program ends is given a moment, then ended: none
// outlives the program.
TEST_F(Trimmer, AHelperThatNeverEndsIsEndedWithTheProgram) {
  SetWindir(folder_.Path().c_str());
  ASSERT_TRUE(WriteWholeFile(Helper(), recorder_));
  // The helper started next inherits this variable; it is removed again once the run is under way
  // so later runs behave normally.
  SetEnvironmentVariableA("QM_RECORDER_NEVER_ENDS", "1");
  skin::StartTrimWorkingSet();
  ASSERT_TRUE(testing_support::PumpUntil([] { return skin::RunningTrimmerCount() == 1; }, 10000));
  SetEnvironmentVariableA("QM_RECORDER_NEVER_ENDS", nullptr);
  // Gives the running helper a 200 ms grace period, then ends it; no record is left, so it was
  // ended before it could record.
  skin::EndTrimmerRuns(200);
  EXPECT_TRUE(testing_support::PumpUntil([] { return skin::RunningTrimmerCount() == 0; }, 10000));
  EXPECT_TRUE(Runs(folder_.Path()).empty());
}

// A skinned window with "windir" pointed at a scratch folder holding the stand-in helper.
class Deactivation : public WindirFixture {
 protected:
  // CountingProc is installed before the window is skinned, so the skin hooks above it and hands
  // messages down to it. The helper is written in advance so that each run uses the recorder, not
  // the carried bytes.
  void SetUp() override {
    WindirFixture::SetUp();
    skin::SkinWindowTable.Clear();
    passedOn_ = 0;
    SetWindowLongPtrA(host_.Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc));
    frame_.SkinWindow(host_.Window(), 30);
    SetWindir(folder_.Path().c_str());
    ASSERT_TRUE(WriteWholeFile(Helper(), recorder_));
  }
  // Pumps messages for up to 30 s until at least `count` records exist.
  bool WaitForRuns(size_t count) {
    return testing_support::PumpUntil([&] { return Names(folder_.Path(), "*.ran").size() >= count; }, 30000);
  }
  // The window's own procedure under the skin: counts the WM_ACTIVATEAPP it is handed.
  static LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ACTIVATEAPP) ++passedOn_;
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  // Static because the window procedure has no object to reach; SetUp resets it for each test.
  static inline int passedOn_ = 0;
  skin_tests::Host host_;
  skin::SkinFrame frame_;
};

// Activation starts no run and deactivation starts exactly one; the one-second pump gives a stray
// second run time to show up.
TEST_F(Deactivation, RunsTheHelperOnceWhileActivationRunsNoneAndBothGoOn) {
  SendMessageA(host_.Window(), WM_ACTIVATEAPP, TRUE, 0);
  SendMessageA(host_.Window(), WM_ACTIVATEAPP, FALSE, 0);
  ASSERT_TRUE(WaitForRuns(1));
  testing_support::Pump(1000);  // a second run would have recorded by now
  auto runs = Runs(folder_.Path());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], ExpectedRun(folder_.Path()));
  EXPECT_EQ(passedOn_, 2);  // both go on to the window's own procedure
}

TEST_F(Deactivation, FiftyDeactivationsLeaveTheHandleCountAsItWas) {
  // The first deactivation is kept out of the measurement, and the baseline is taken only after
  // its thread has ended.
  SendMessageA(host_.Window(), WM_ACTIVATEAPP, FALSE, 0);  // first use loads what the trimmer needs
  ASSERT_TRUE(WaitForRuns(1));
  auto handles = [] { return testing_support::OpenHandleCount().value_or(0); };
  testing_support::Pump(500);  // the first run's thread ends
  unsigned long before = handles();
  ASSERT_NE(before, 0u);
  // Each deactivation starts its own run, whether or not earlier ones have ended.
  for (int batch = 1; batch <= 5; ++batch) {
    // Ten runs are started without waiting; each batch is then awaited until the total reaches 1 +
    // 10 × batch, e.g. 21 after the second batch.
    for (int i = 0; i < 10; ++i) SendMessageA(host_.Window(), WM_ACTIVATEAPP, FALSE, 0);
    ASSERT_TRUE(WaitForRuns(1 + 10 * batch)) << "batch " << batch;
  }
  // The last threads close their handles just after their helpers end.
  testing_support::PumpUntil([&] { return handles() <= before; }, 10000);
  EXPECT_LE(handles(), before + 2) << "before " << before;
  // The warm-up run plus 50 more.
  EXPECT_EQ(Runs(folder_.Path()).size(), 51u);
}

}  // namespace

#pragma once
// Helpers for tests that drive real windows with real messages.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Dispatches messages for about `ms` milliseconds.
void Pump(int ms);
// Pumps until `done` holds or `timeoutMs` passes; true when it held.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// While alive, every message box this thread opens is answered with `button` (IDOK by
// default) as soon as it activates; what each box showed is kept.
class MessageBoxAnswerer {
 public:
  struct Box {
    std::string text;
    std::string caption;
    HICON icon = nullptr;  // the icon the box shows; null when it shows none
  };
  explicit MessageBoxAnswerer(int button = IDOK);
  ~MessageBoxAnswerer();
  const std::vector<std::string>& Texts() const { return texts_; }
  const std::vector<Box>& Boxes() const { return boxes_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  HHOOK hook_;
  int button_;
  std::vector<std::string> texts_;
  std::vector<Box> boxes_;
};

// A small baseline JPEG of one colour, made with libjpeg.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, COLORREF colour);

// The colour of a pixel as the window shows it.
COLORREF PixelOf(HWND hwnd, int x, int y);

// Removes a folder with everything in it (no dialogs).
void RemoveFolder(const std::string& path);

// A scratch folder under the temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testing_support

#pragma once
// The main window opened as the start opens it, with the "date" folder beside the test
// program put back as it was found.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "app/main_window.h"
#include "common/text.h"
#include "forms/form.h"

namespace app_tests {

// The "date" folder beside the program: removed for the test when `present` is false,
// made when true; the original state returns afterwards.
class DateFolder {
 public:
  explicit DateFolder(bool present);
  ~DateFolder();
  const qm::Text& Path() const { return path_; }
  bool Exists() const;

 private:
  qm::Text path_;
  qm::Text savedCurrent_;
  bool existedBefore_ = false;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  forms::Form& Form() { return *form_; }
  HWND UnitWindow(const char* name);
  bool IsShown(const char* name);  // visible together with every container up to the form

  // Whether the "date" folder is beside the program when the window opens.
  virtual bool StartsWithDateFolder() const { return true; }

  std::optional<DateFolder> date_;
  forms::Form* form_ = nullptr;
};

// Presses and releases the left button at a client point (real messages).
void LeftClick(HWND window, int x, int y);

}  // namespace app_tests

#pragma once
// The list view's own scroll bars. In this plain form the list keeps the system's bars and
// these members only exist.
namespace skin {

class SkinVScrollBar {
 public:
  SkinVScrollBar() { Init(); }
  void Init();
  void ResetRange();
  int Position() const { return position_; }

 private:
  int position_ = 0;
  int maximum_ = 0;
};

class SkinHScrollBar {
 public:
  SkinHScrollBar() { Init(); }
  void Init();
  int Position() const { return position_; }

 private:
  int position_ = 0;
};

}  // namespace skin

#pragma once
// Live units: each is a real child window (its text is its caption or content, its control
// id the unit's numeric id), except the file dialog and the pop-up menu.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/definitions.h"

namespace forms {

class Form;

class Unit {
 public:
  Unit(Form& form, const UnitDef& def) : form_(form), def_(def) {}
  virtual ~Unit() = default;
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  const UnitDef& Def() const { return def_; }
  const Text& Name() const { return def_.name; }
  UnitKind Kind() const { return def_.kind; }
  int Id() const { return id_; }
  HWND Window() const { return hwnd_; }
  Form& Owner() const { return form_; }

  Text GetText() const;
  void SetText(const Text& text);
  bool Visible() const;
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  RECT Bounds() const;  // relative to the parent window
  void Redraw();        // invalidate whole, background erased

  // Raises an event to the bound handlers (UI thread).
  void Raise(const Event& event);

  // Created by the form; kinds fill in their window.
  virtual void Create(HWND parent, int id) = 0;
  virtual void OnCommand(WORD /*code*/) {}
  virtual LRESULT OnNotify(NMHDR* /*header*/) { return 0; }

 protected:
  void Adopt(HWND hwnd, int id);
  Form& form_;
  UnitDef def_;
  HWND hwnd_ = nullptr;
  int id_ = 0;
};

class EditBox : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  bool Multiline() const { return def_.height > 30; }
  void SetReadOnly(bool readOnly);
  void ReplaceSelection(const Text& text);
};

class Button : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  void OnCommand(WORD code) override;
};

class CheckBox : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  void OnCommand(WORD code) override;
  bool Checked() const;
  void SetChecked(bool checked);
};

class ComboBox : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  void OnCommand(WORD code) override;
  int AddItem(const Text& text, LPARAM data = 0);
  int Count() const;
  int Current() const;  // -1: none
  void SetCurrent(int index);
  Text ItemText(int index) const;
  void Clear();

 private:
  bool dropped_ = false;
  bool pending_ = false;
};

class PictureBox : public Unit {
 public:
  using Unit::Unit;
  ~PictureBox() override;
  void Create(HWND parent, int id) override;
  // Decodes a JPEG and shows it; false (picture unchanged) when the bytes are no JPEG.
  bool SetPicture(const ByteBuffer& jpeg);
  SIZE PictureSize() const { return size_; }
  HBITMAP Picture() const { return bitmap_; }
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  HBITMAP bitmap_ = nullptr;
  SIZE size_{0, 0};
};

class Label : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  void SetTextColour(COLORREF colour);
  COLORREF TextColour() const { return colour_; }
  static LRESULT CALLBACK Subclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

 private:
  COLORREF colour_ = 0;
};

// TabControl and PageControl: units whose parent is this one show only on its current page.
class Pages : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  LRESULT OnNotify(NMHDR* header) override;
  int Current() const { return current_; }
  void SetCurrent(int page);
  int PageCount() const { return static_cast<int>(def_.items.size()); }

 private:
  void ShowPage(int page);
  int current_ = 0;
};

class TreeBox : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  LRESULT OnNotify(NMHDR* header) override;
  void SetImageList(HIMAGELIST images);  // the tree does not own it
  HTREEITEM AddItem(HTREEITEM parent, const Text& text, int image = -1, int selectedImage = -1,
                    std::uint32_t data = 0);
  void Expand(HTREEITEM item, bool expand = true);
  void Clear();
  int Count() const;
  HTREEITEM Selected() const;
  void Select(HTREEITEM item);
  std::uint32_t ItemData(HTREEITEM item) const;
  Text ItemText(HTREEITEM item) const;
  HTREEITEM Root() const;
  HTREEITEM Child(HTREEITEM item) const;
  HTREEITEM Next(HTREEITEM item) const;
};

class ReportList : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  int AddColumn(const Text& title, int width);
  int ColumnWidth(int column) const;
  int ColumnCount() const;
  int AddRow(const Text& firstCell);  // returns the 0-based row
  void SetCell(int row, int column, const Text& text);
  Text Cell(int row, int column) const;
  int RowCount() const;
  void Clear();
};

// A plain borderless child window with no look of its own: the skin list attached to it
// paints it and takes its pointer input. Its client area is its whole window.
class ListHost : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
};

class HtmlViewer : public Unit {
 public:
  HtmlViewer(Form& form, const UnitDef& def);
  ~HtmlViewer() override;
  void Create(HWND parent, int id) override;
  void Navigate(const Text& address);
  const Text& Address() const { return address_; }
  // True while the plain text view shows the page (the browser control has not rendered it).
  bool ShowsFallback() const;
  // True once the plain view holds the fetched page, or the notice that it could not be fetched.
  bool PageShown() const;
  Text ShownText() const;  // what the plain view shows
  struct Impl;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void StartBrowser();
  void PollBrowser();
  void ShowFallback(bool fallback);
  void ShowFetched(bool ok, const std::string& body, const std::string& contentType);
  Text address_;
  unsigned generation_ = 0;  // a late page of an earlier address is dropped
  std::unique_ptr<Impl> impl_;
};

class FileDialog : public Unit {
 public:
  using Unit::Unit;
  void Create(HWND parent, int id) override;
  // Shows the open-file dialog; the chosen path, or nothing when cancelled.
  std::optional<Text> Open();
  Text FileName() const { return fileName_; }

 private:
  HWND owner_ = nullptr;
  Text fileName_;
};

class PopupMenu : public Unit {
 public:
  using Unit::Unit;
  ~PopupMenu() override;
  void Create(HWND parent, int id) override;
  void OnMenuCommand(int item);
  void EnableItem(int item, bool enabled);
  bool ItemEnabled(int item) const;
  void Popup();  // at the cursor
  int CommandOf(int item) const { return id_ + 1 + item; }
  HMENU Menu() const { return menu_; }

 private:
  HMENU menu_ = nullptr;
  HWND owner_ = nullptr;
};

// Runtime-wide unit helpers.
HFONT DefaultUnitFont();
Unit* UnitOfWindow(HWND hwnd);
// Paints what the parent shows under a child window into the child's device context.
void PaintParentBackground(HWND child, HDC dc);

}  // namespace forms

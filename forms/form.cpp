#include "forms/form.h"

#include <commctrl.h>

#include "forms/runtime.h"
#include "forms/runtime_internal.h"

namespace forms {
namespace {

constexpr char kFormProp[] = "QmForm";
constexpr int kFirstAutoId = 1000;
constexpr int kFirstMenuId = 40000;  // each menu takes 100 command ids
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// A top-level window that is not a popup always gets a caption from the system.
constexpr DWORD kOwnFrameStyle = WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
// Posted to a disabled form that was activated: its box goes back in front of it.
constexpr UINT kActivateBox = WM_APP + 0x62;

struct BoxSearch {
  HWND form, box;
};

BOOL CALLBACK VisitForBox(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<BoxSearch*>(lp);
  if (GetWindow(w, GW_OWNER) != s->form || !IsWindowVisible(w) || !IsWindowEnabled(w)) return TRUE;
  if (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return TRUE;  // a tip, not a box
  s->box = w;  // windows come uppermost first
  return FALSE;
}

// The uppermost shown, enabled window that `form` owns, tips aside: the box it waits on.
HWND BoxOf(HWND form) {
  BoxSearch search{form, nullptr};
  EnumWindows(VisitForBox, reinterpret_cast<LPARAM>(&search));
  return search.box;
}

// A form disabled by a box of its own is activated from outside (a task bar, a focus the
// display hands back late): under Wine that raises it over the box, which then lies hidden
// while it holds the program. The box the user must answer is made the active window again.
void ActivateBoxOf(HWND form) {
  if (IsWindowEnabled(form)) return;
  HWND box = BoxOf(form);
  if (!box) return;
  SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(box);
}

std::unique_ptr<Unit> MakeUnit(Form& form, const UnitDef& def) {
  switch (def.kind) {
    case UnitKind::EditBox: return std::make_unique<EditBox>(form, def);
    case UnitKind::Button: return std::make_unique<Button>(form, def);
    case UnitKind::CheckBox: return std::make_unique<CheckBox>(form, def);
    case UnitKind::ComboBox: return std::make_unique<ComboBox>(form, def);
    case UnitKind::PictureBox: return std::make_unique<PictureBox>(form, def);
    case UnitKind::Label: return std::make_unique<Label>(form, def);
    case UnitKind::TabControl:
    case UnitKind::PageControl: return std::make_unique<Pages>(form, def);
    case UnitKind::TreeBox: return std::make_unique<TreeBox>(form, def);
    case UnitKind::ReportList: return std::make_unique<ReportList>(form, def);
    case UnitKind::ListHost: return std::make_unique<ListHost>(form, def);
    case UnitKind::HtmlViewer: return std::make_unique<HtmlViewer>(form, def);
    case UnitKind::FileDialog: return std::make_unique<FileDialog>(form, def);
    case UnitKind::PopupMenu: return std::make_unique<PopupMenu>(form, def);
  }
  return nullptr;
}

}  // namespace

const char internal::kFormClass[] = "QmForm";

Form::Form(const FormDef& def) : def_(def) {}

Form::~Form() {
  units_.clear();
  if (hwnd_ && IsWindow(hwnd_)) {
    RemovePropA(hwnd_, kFormProp);
    DestroyWindow(hwnd_);
  }
}

void Form::Build() {
  // The form's size is its window's size; a system frame takes its share from inside it.
  // A window that fails after WM_NCCREATE is destroyed again, and this form with it: the error
  // must not touch the form.
  const qm::Text name = def_.name;
  HWND hwnd = CreateWindowExA(0, internal::kFormClass, def_.caption.c_str(), def_.ownFrame ? kOwnFrameStyle : kFormStyle,
                              def_.x, def_.y, def_.width, def_.height, nullptr, nullptr, GetModuleHandleA(nullptr),
                              this);
  if (!hwnd) qm::FatalError("无法创建窗口: " + name);
  hwnd_ = hwnd;
  int autoId = kFirstAutoId, menuId = kFirstMenuId;
  for (const UnitDef& def : def_.units) {
    auto unit = MakeUnit(*this, def);
    HWND parent = hwnd_;
    if (!def.parent.empty()) {
      Unit* container = Find(def.parent);
      if (!container || !container->Window()) qm::FatalError("父窗口单元不存在: " + def.parent);
      parent = container->Window();
    }
    int id = def.id;
    if (id == 0) id = def.kind == UnitKind::PopupMenu ? (menuId += 100) : autoId++;
    unit->Create(parent, id);
    if (!def.parent.empty()) {
      auto* pages = dynamic_cast<Pages*>(Find(def.parent));
      if (pages && unit->Window()) unit->SetVisible(def.page == pages->Current());
    }
    units_.push_back(std::move(unit));
  }
}

Unit* Form::Find(const Text& name) const {
  for (auto& u : units_)
    if (u->Name() == name) return u.get();
  return nullptr;
}

Unit* Form::FindById(int id) const {
  for (auto& u : units_)
    if (u->Id() == id) return u.get();
  return nullptr;
}

void Form::Close() {
  if (hwnd_) SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

void Form::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
}

bool Form::Route(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_COMMAND) {
    if (lp) {
      if (Unit* unit = UnitOfWindow(reinterpret_cast<HWND>(lp))) {
        unit->OnCommand(HIWORD(wp));
        result = 0;
        return true;
      }
      return false;
    }
    if (HIWORD(wp) == 0) {  // a menu command
      int command = LOWORD(wp);
      for (auto& u : units_) {
        auto* menu = dynamic_cast<PopupMenu*>(u.get());
        if (menu && command > menu->Id() && command < menu->Id() + 100) {
          menu->OnMenuCommand(command - menu->Id() - 1);
          result = 0;
          return true;
        }
      }
    }
    return false;
  }
  if (msg == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lp);
    if (Unit* unit = UnitOfWindow(header->hwndFrom)) {
      result = unit->OnNotify(header);
      return true;
    }
  }
  return false;
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetPropA(hwnd, kFormProp, cs->lpCreateParams);
  }
  auto* form = static_cast<Form*>(GetPropA(hwnd, kFormProp));
  if (!form) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (form->Route(msg, wp, lp, result)) return result;
      break;
    }
    case WM_ACTIVATE:
      // Not while the activation runs: the system finishes it after this message.
      if (LOWORD(wp) != WA_INACTIVE && !IsWindowEnabled(hwnd)) PostMessageA(hwnd, kActivateBox, 0, 0);
      break;
    case kActivateBox:
      ActivateBoxOf(hwnd);
      return 0;
    case WM_CLOSE:
      if (!Ending() && form->def_.onQueryClose && !form->def_.onQueryClose()) return 0;
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      if (form->def_.onDestroy) form->def_.onDestroy();
      return 0;
    case WM_NCDESTROY: {
      RemovePropA(hwnd, kFormProp);
      form->hwnd_ = nullptr;
      LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
      internal::FormDestroyed(form);
      return r;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

namespace {

LRESULT CALLBACK ForwardingSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_COMMAND || msg == WM_NOTIFY) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (auto* form = static_cast<Form*>(GetPropA(root, kFormProp))) {
      LRESULT result = 0;
      if (form->Route(msg, wp, lp, result)) return result;
    }
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

void ForwardChildMessages(HWND container) { SetWindowSubclass(container, ForwardingSubclass, 0x514D, 0); }

void internal::RegisterClasses() {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = Form::WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
  wc.lpszClassName = kFormClass;
  RegisterClassA(&wc);

  wc.hIcon = nullptr;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PictureBox::WindowProc;
  wc.lpszClassName = kPictureClass;
  RegisterClassA(&wc);

  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = kPagesClass;
  RegisterClassA(&wc);
}

}  // namespace forms

// The encoding page's routines on a 10 MB mixed Chinese/ASCII text, and one page command on
// such a text from the choice until the output box holds the result.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "app/encoding/conversions.h"
#include "app/encoding/encoding_converter.h"
#include "app/main_window.h"
#include "forms/runtime.h"

namespace {

using qm::Text;

constexpr std::size_t kSize = 10 * 1024 * 1024;

using bench::Now;

void Line(const char* name, std::size_t inputBytes, double seconds) {
  const double mb = double(inputBytes) / (1024.0 * 1024.0);
  std::printf("%-32s %8.1f MB %9.3f s %9.1f MB/s\n", name, mb, seconds, mb / seconds);
  std::fflush(stdout);
}

// About half ASCII, half GBK characters by bytes, with URL-reserved bytes and line breaks.
Text MixedText(std::size_t size) {
  const Text piece = "Quillmar 编码转换器：把中文和 ASCII 混在一起, a+b=c&d=%/?x_y~z。\r\n";
  Text text;
  text.reserve(size + piece.size());
  while (text.size() < size) text += piece;
  text.resize(size);
  while (!text.empty() && static_cast<unsigned char>(text.back()) >= 0x81) text.pop_back();  // no half character
  return text;
}

// Best of three runs, so a stray page fault or scheduler hiccup does not count.
template <class Work>
void Measure(const char* name, std::size_t inputBytes, Work work) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double start = Now();
    work();
    best = std::min(best, Now() - start);
  }
  Line(name, inputBytes, best);
}

void Routines(const Text& text) {
  const Text encodedGbk = app::UrlEncode(text, true, false);
  const Text utf8 = app::GbkToUtf8(text);
  const Text base64 = app::Base64Encode(qm::BytesFromText(text));
  const qm::ByteBuffer bytes = qm::BytesFromText(text);
  std::size_t sink = 0;
  Measure("UrlEncode GBK", text.size(), [&] { sink += app::UrlEncode(text, true, false).size(); });
  Measure("UrlEncode UTF-8", text.size(), [&] { sink += app::UrlEncode(text, true, true).size(); });
  Measure("UrlDecode GBK", encodedGbk.size(), [&] { sink += app::UrlDecode(encodedGbk, false).size(); });
  Measure("Base64Encode", bytes.size(), [&] { sink += app::Base64Encode(bytes).size(); });
  Measure("Base64Decode", base64.size(), [&] { sink += app::Base64Decode(base64).size(); });
  Measure("GbkToUtf8", text.size(), [&] { sink += app::GbkToUtf8(text).size(); });
  Measure("Utf8ToGbk", utf8.size(), [&] { sink += app::Utf8ToGbk(utf8).size(); });
  if (sink == 0) std::printf("(nothing converted)\n");
}

// The page's units with the main window's names, kinds and sizes, bound to the page's handlers.
forms::FormDef PageForm() {
  using forms::UnitKind;
  forms::FormDef form;
  form.name = "MainWindow";
  form.caption = "编码转换";
  form.width = 744;
  form.height = 280;
  auto add = [&form](const char* name, UnitKind kind, int x, int y, int w, int h) -> forms::UnitDef& {
    forms::UnitDef u;
    u.name = name;
    u.kind = kind;
    u.x = x, u.y = y, u.width = w, u.height = h;
    form.units.push_back(u);
    return form.units.back();
  };
  add("编辑框_编码前", UnitKind::EditBox, 8, 8, 720, 120);
  auto& combo = add("Combo_2", UnitKind::ComboBox, 136, 130, 120, 200);
  combo.events = {{forms::EventKind::ItemChosen, [](auto&) { app::EncodingConverter::OnCharsetCommandSelected(); }}};
  add("编辑框_编码前1", UnitKind::EditBox, 8, 152, 720, 112);
  return form;
}

// When the output box is handed its new text, before the edit control takes it in.
double g_textHandedOver = 0;

LRESULT CALLBACK NoteSetText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (msg == WM_SETTEXT && g_textHandedOver == 0) g_textHandedOver = Now();
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void PageCommand(const Text& text) {
  forms::Initialise();
  forms::Form& form = forms::LoadForm(PageForm());
  auto& combo = form.Get<forms::ComboBox>("Combo_2");
  for (const char* item : {"字符编码转换", "Ansi->Unicode", "Unicode->Ansi", "gb2312->utf-8", "utf-8->gb2312",
                           "Base64编码", "Base64解码"})
    combo.AddItem(item);
  auto& input = form.Get<forms::EditBox>("编辑框_编码前");
  auto& output = form.Get<forms::EditBox>("编辑框_编码前1");
  forms::PumpMessages();

  double start = Now();
  input.SetText(text);
  Line("page: input box takes the text", text.size(), Now() - start);

  // "gb2312->utf-8": a result as long as the text, with its line breaks.
  SetWindowSubclass(output.Window(), NoteSetText, 1, 0);
  g_textHandedOver = 0;
  start = Now();
  combo.SetCurrent(3);
  SendMessageA(GetParent(combo.Window()), WM_COMMAND, MAKEWPARAM(combo.Id(), CBN_SELENDOK),
               reinterpret_cast<LPARAM>(combo.Window()));
  // The handler runs from the posted "item chosen" event; done when the box is filled.
  while (GetWindowTextLengthA(output.Window()) == 0 && Now() - start < 300) {
    forms::PumpMessages();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  const double done = Now();
  RemoveWindowSubclass(output.Window(), NoteSetText, 1);
  Line("page: gb2312->utf-8, handed to box", text.size(), g_textHandedOver - start);
  Line("page: gb2312->utf-8, box holds it", text.size(), done - start);
  // What of that the edit box itself takes: the same result set again.
  const Text result = output.GetText();
  output.SetText("");
  start = Now();
  output.SetText(result);
  Line("page: output box takes the result", result.size(), Now() - start);
  form.Destroy();
  forms::PumpMessages();
}

}  // namespace

void EncodingBench() { Routines(MixedText(kSize)); }

void EncodingPageBench() { PageCommand(MixedText(kSize)); }

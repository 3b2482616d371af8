// Fonts, families, the installed collection and string formats: every operation, each made,
// called, read back and deleted.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/string_format.h"
#include "tests/graphics/row_table.h"

namespace graphics_tests {
namespace {

using graphics::GdiplusLastStatus;

constexpr int kFontFamilyNotFound = 14;

// Negative heights ask GDI for the character height rather than the cell height.
LOGFONTA TahomaA(LONG height, LONG weight) {
  LOGFONTA logFont{};
  logFont.lfHeight = height;
  logFont.lfWeight = weight;
  logFont.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(logFont.lfFaceName, "Tahoma");
  return logFont;
}

LOGFONTW TahomaW(LONG height, LONG weight) {
  LOGFONTW logFont{};
  logFont.lfHeight = height;
  logFont.lfWeight = weight;
  logFont.lfCharSet = DEFAULT_CHARSET;
  wcscpy(logFont.lfFaceName, L"Tahoma");
  return logFont;
}

// A memory device context with a Tahoma font of the given pixel height selected into it.
class DcWithTahoma {
 public:
  // Passing the negative of pixelHeight makes the selected font's em height pixelHeight pixels,
  // which is why the rows built on it expect GetSize to equal that height.
  DcWithTahoma(HDC screen, LONG pixelHeight) {
    LOGFONTA logFont = TahomaA(-pixelHeight, FW_NORMAL);
    font_ = CreateFontIndirectA(&logFont);
    dc_ = CreateCompatibleDC(screen);
    old_ = SelectObject(dc_, font_);
  }
  // The old object is selected back before the DC and font are deleted, so the font is no longer
  // in use by the DC when DeleteObject runs.
  ~DcWithTahoma() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  HDC Dc() const { return dc_; }

 private:
  HFONT font_;
  HDC dc_;
  HGDIOBJ old_;
};

// The family name of a font, through a family that ends with this call.
std::string FamilyOf(const graphics::Font& font) {
  graphics::FontFamily family;
  font.GetFamily(family);
  return family.GetFamilyName();
}

// A graphics over a small canvas at 96 dpi, for the operations that ask one.
struct Surface {
  graphics::Bitmap canvas;
  graphics::Graphics graphics;
  // The bitmap is created before the graphics is attached to it. Members are destroyed in reverse
  // order, so the graphics goes before its canvas.
  Surface() {
    canvas.Create(8, 8);
    graphics.FromImage(canvas);
  }
};

TEST(FontRows, EveryFontAndFamilyOperation) {
  // Every object a row makes must be gone by the end, checked against this count after all rows
  // have run.
  int liveAtStart = graphics::LiveObjectCount();
  // One screen DC is shared by the rows that capture it and released only after RunRows.
  HDC screen = GetDC(nullptr);
  std::vector<Row> rows = {
      {"Font.CreateDefault is the stock GUI font",
       [screen](RowProblems& p) {
         graphics::Font font, stock;
         p.Expect("created", font.CreateDefault());
         // The stock GUI font, wrapped through the screen DC, serves as the reference for size and
         // family.
         stock.FromHFONT(screen, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
         p.Expect("size", font.GetSize(), stock.GetSize());
         p.Expect("family", FamilyOf(font), FamilyOf(stock));
         p.Expect("has a family", !FamilyOf(font).empty());
         p.Expect("deleted", font.Delete());
       }},
      {"Font.FromNameW",
       [](RowProblems& p) {
         graphics::Font font;
         p.Expect("created", font.FromNameW(L"Tahoma", 13, graphics::FontStyleBold, graphics::UnitPixel));
         p.Expect("size", font.GetSize(), 13.0f);
         p.Expect("style", font.GetStyle(), graphics::FontStyleBold);
         p.Expect("unit", font.GetUnit(), graphics::UnitPixel);
         p.Expect("family", FamilyOf(font), std::string("Tahoma"));
         graphics::Font missing;
         // A face that cannot be found must leave the wrapper empty as well as return false.
         p.Expect("unknown face refused", !missing.FromNameW(L"No Such Face", 12) && missing.Empty());
       }},
      {"Font.FromHDC",
       [screen](RowProblems& p) {
         DcWithTahoma context(screen, 15);
         graphics::Font font;
         p.Expect("created", font.FromHDC(context.Dc()));
         p.Expect("family of the selected font", FamilyOf(font), std::string("Tahoma"));
         // 15 comes from the negative height that DcWithTahoma gave the selected font.
         p.Expect("size of the selected font", font.GetSize(), 15.0f);
       }},
      {"Font.FromLogFontA and GetLogFontA round trip",
       [screen](RowProblems& p) {
         Surface surface;
         LOGFONTA in = TahomaA(-12, FW_BOLD);
         graphics::Font font;
         p.Expect("created", font.FromLogFontA(screen, &in));
         // The magnitude of lfHeight -12 becomes the em size, so 12 is read back.
         p.Expect("size", font.GetSize(), 12.0f);
         p.Expect("style", font.GetStyle(), graphics::FontStyleBold);
         LOGFONTA out{};
         p.Expect("read back", font.GetLogFontA(&surface.graphics, &out));
         p.Expect("height", out.lfHeight, -12L);
         // FW_BOLD in the record comes back as weight 700.
         p.Expect("weight", out.lfWeight, 700L);
         p.Expect("face", std::string(out.lfFaceName), std::string("Tahoma"));
         LOGFONTA untouched{};
         // Without a graphics the read is refused, and the last status records why.
         p.Expect("without a graphics: refused", !font.GetLogFontA(nullptr, &untouched));
         p.Expect("status", GdiplusLastStatus, 2);
       }},
      {"Font.FromLogFontW and GetLogFontW round trip",
       [screen](RowProblems& p) {
         Surface surface;
         LOGFONTW in = TahomaW(-16, FW_NORMAL);
         in.lfItalic = TRUE;
         graphics::Font font;
         p.Expect("created", font.FromLogFontW(screen, &in));
         p.Expect("size", font.GetSize(), 16.0f);
         p.Expect("style", font.GetStyle(), graphics::FontStyleItalic);
         LOGFONTW out{};
         p.Expect("read back", font.GetLogFontW(&surface.graphics, &out));
         p.Expect("height", out.lfHeight, -16L);
         // The italic flag of the record became FontStyleItalic at creation and must come back
         // set.
         p.Expect("italic", out.lfItalic != 0);
         p.Expect("face", std::wstring(out.lfFaceName) == L"Tahoma");
       }},
      {"Font.FromLogFontA without a record takes the device context's font",
       [screen](RowProblems& p) {
         DcWithTahoma context(screen, 20);
         graphics::Font a, w;
         // A null record makes both versions take the font selected in the DC, so each has the
         // 20-pixel size that DcWithTahoma selected.
         p.Expect("narrow", a.FromLogFontA(context.Dc(), nullptr));
         p.Expect("wide", w.FromLogFontW(context.Dc(), nullptr));
         p.Expect("narrow size", a.GetSize(), 20.0f);
         p.Expect("wide size", w.GetSize(), 20.0f);
       }},
      {"Font.Clone, also into itself",
       [](RowProblems& p) {
         graphics::Font font, copy;
         font.FromName("Tahoma", 11, graphics::FontStyleUnderline);
         copy.FromName("Tahoma", 30);
         // Counted after both fonts exist, so equality afterwards shows the font that `copy` held
         // was freed when the clone replaced it.
         int live = graphics::LiveObjectCount();
         p.Expect("cloned over a held font", font.Clone(copy));
         p.Expect("copy size", copy.GetSize(), 11.0f);
         p.Expect("copy style", copy.GetStyle(), graphics::FontStyleUnderline);
         p.Expect("old font freed", graphics::LiveObjectCount(), live);
         // Cloning into itself must not release the font before copying it: the size stays 11 and
         // the count stays level.
         p.Expect("into itself", copy.Clone(copy));
         p.Expect("still the copy", copy.GetSize(), 11.0f);
         p.Expect("nothing left behind", graphics::LiveObjectCount(), live);
       }},
      {"Font.GetHeight follows the family's line spacing",
       [](RowProblems& p) {
         Surface surface;
         graphics::Font font;
         font.FromName("Tahoma", 12, 0, graphics::UnitPixel);
         graphics::FontFamily family;
         font.GetFamily(family);
         // Font height is em size times line spacing over em height; with Tahoma's em height of
         // 2048 this is 12 x spacing / 2048 pixels.
         float expected = 12.0f * family.GetLineSpacing(0) / family.GetEmHeight(0);
         p.Expect("screen", std::fabs(font.GetHeight() - expected) < 0.01f);
         p.Expect("on a 96 dpi graphics", std::fabs(font.GetHeight(&surface.graphics) - expected) < 0.01f);
         p.Expect("at 96 dpi", std::fabs(font.GetHeightGivenDpi(96) - expected) < 0.01f);
         graphics::Font points;
         points.FromName("Tahoma", 9, 0, graphics::UnitPoint);
         float atDouble = points.GetHeightGivenDpi(192);
         // A point size is converted to pixels in proportion to the dpi, so doubling 96 to 192
         // must double the height.
         p.Expect("points scale with the dpi", std::fabs(atDouble - 2 * points.GetHeightGivenDpi(96)) < 0.01f);
       }},
      {"FontFamily.FromNameW, names and metrics of Tahoma",
       [](RowProblems& p) {
         graphics::FontFamily family;
         p.Expect("created", family.FromNameW(L"Tahoma"));
         p.Expect("wide name", family.GetFamilyNameW() == L"Tahoma");
         p.Expect("name", family.GetFamilyName(), std::string("Tahoma"));
         p.Expect("bold available", family.IsStyleAvailable(graphics::FontStyleBold));
         // The em height that Tahoma is expected to report, in design units.
         p.Expect("em height", family.GetEmHeight(0), 2048);
         int ascent = family.GetCellAscent(0), descent = family.GetCellDescent(0);
         p.Expect("ascent and descent", ascent > 0 && descent > 0);
         // Line spacing is expected to be at least the cell's ascent plus descent.
         p.Expect("line spacing holds the cell", family.GetLineSpacing(0) >= ascent + descent);
         graphics::FontFamily missing;
         p.Expect("unknown family refused", !missing.FromNameW(L"No Such Face") && missing.Empty());
         // A failed family lookup leaves kFontFamilyNotFound (14) in the last status.
         p.Expect("status", GdiplusLastStatus, kFontFamilyNotFound);
         p.Expect("getters of an empty family give 0",
                  missing.GetEmHeight(0) == 0 && missing.GetLineSpacing(0) == 0 && missing.GetFamilyNameW().empty());
       }},
      {"FontFamily.Clone",
       [](RowProblems& p) {
         graphics::FontFamily family, copy;
         family.FromName("Tahoma");
         int live = graphics::LiveObjectCount();
         p.Expect("cloned", family.Clone(copy));
         p.Expect("name", copy.GetFamilyName(), std::string("Tahoma"));
         // The clone is one new live object; deleting it next brings the count back down for the
         // final check.
         p.Expect("one more object", graphics::LiveObjectCount(), live + 1);
         p.Expect("deleted", copy.Delete());
       }},
      {"FontFamily generic families",
       [](RowProblems& p) {
         graphics::FontFamily sans;
         p.Expect("sans serif", sans.GenericSansSerif());
         p.Expect("sans serif name", !sans.GetFamilyName().empty());
         // Serif and monospace need Times New Roman and Courier New, which a bare system lacks.
         for (auto make : {&graphics::FontFamily::GenericSerif, &graphics::FontFamily::GenericMonospace}) {
           graphics::FontFamily family;
           bool made = (family.*make)();
           // Either outcome is accepted, but a refusal must leave the family empty with status 14,
           // not half made.
           p.Expect("made with a name, or refused empty with status 14",
                    made ? !family.GetFamilyName().empty() : family.Empty() && GdiplusLastStatus == kFontFamilyNotFound);
         }
       }},
      {"FontCollection: an empty collection lists the installed families",
       [](RowProblems& p) {
         graphics::FontCollection installed;
         // A default collection has no file of its own, so it lists the installed families.
         int count = installed.GetFamilyCount();
         p.Expect("some families", count > 0);
         std::vector<graphics::FontFamily> families;
         int live = graphics::LiveObjectCount();
         // Counted after the family count is read, so the families filled into the vector are
         // exactly what clearing it must free.
         p.Expect("all found", installed.GetFamilies(count, families), count);
         p.Expect("array size", families.size(), static_cast<size_t>(count));
         bool tahoma = std::any_of(families.begin(), families.end(),
                                   [](const graphics::FontFamily& f) { return f.GetFamilyName() == "Tahoma"; });
         p.Expect("Tahoma among them", tahoma);
         p.Expect("each a family", std::none_of(families.begin(), families.end(),
                                                [](const graphics::FontFamily& f) { return f.Empty(); }));
         families.clear();
         // Clearing the vector destroys each family, which must bring the live count back to where
         // it was.
         p.Expect("families freed with the array", graphics::LiveObjectCount(), live);
         p.Expect("two sought", installed.GetFamilies(2, families), 2);
         p.Expect("two given", families.size() == 2 && !families[1].Empty());
         // Asking for three more than exist still returns the real count, while the vector is
         // sized to the number sought and the extra entries stay empty.
         p.Expect("more sought than there are", installed.GetFamilies(count + 3, families), count);
         p.Expect("the rest empty", families.size() == static_cast<size_t>(count + 3) && families.back().Empty());
       }},
      {"FontCollection.GetFamilies with none sought",
       [](RowProblems& p) {
         graphics::FontCollection installed;
         std::vector<graphics::FontFamily> families(1);
         families[0].FromName("Tahoma");
         // Reset so that status 2 below can only come from this call.
         GdiplusLastStatus = 0;
         p.Expect("found", installed.GetFamilies(0, families), 0);
         p.Expect("status", GdiplusLastStatus, 2);
         // Asking for zero families is refused without resizing or touching the vector.
         p.Expect("array untouched", families.size() == 1 && families[0].GetFamilyName() == "Tahoma");
       }},
  };
  RunRows(rows);
  ReleaseDC(nullptr, screen);
  // Checked after RunRows, so any row that leaked a font, family or collection shows here.
  EXPECT_EQ(graphics::LiveObjectCount(), liveAtStart);
}

TEST(StringFormatRows, EveryOperation) {
  int liveAtStart = graphics::LiveObjectCount();
  std::vector<Row> rows = {
      {"StringFormat.GenericDefault",
       [](RowProblems& p) {
         graphics::StringFormat format;
         p.Expect("made", format.GenericDefault());
         // The default generic format starts with no flags set.
         p.Expect("flags", format.GetFormatFlags(), 0);
         p.Expect("trimming: character", format.GetTrimming(), graphics::StringTrimmingCharacter);
         p.Expect("deleted", format.Delete());
       }},
      {"StringFormat.GenericTypographic",
       [](RowProblems& p) {
         graphics::StringFormat format;
         p.Expect("made", format.GenericTypographic());
         // FitBlackBox-free, line limit, no clip.
         p.Expect("flags", format.GetFormatFlags(), 0x6004);
         p.Expect("trimming: none", format.GetTrimming(), graphics::StringTrimmingNone);
       }},
      {"StringFormat generic formats: each holder owns its own copy",
       [](RowProblems& p) {
         using Make = bool (graphics::StringFormat::*)();
         for (Make make : {&graphics::StringFormat::GenericDefault, &graphics::StringFormat::GenericTypographic}) {
           graphics::StringFormat first, second;
           p.Expect("made", (first.*make)() && (second.*make)());
           // Each call must make a separate native object, not hand back one shared generic
           // format.
           p.Expect("own objects", first.GetNativeHandle() != second.GetNativeHandle());
           p.Expect("changed", first.SetAlignment(graphics::StringAlignmentFar) &&
                                   first.SetTrimming(graphics::StringTrimmingEllipsisWord));
           // Changes made through `first` must not reach `second`, which still has the generic
           // near alignment.
           p.Expect("the other holder's alignment", second.GetAlignment(), graphics::StringAlignmentNear);
           p.Expect("the other holder's trimming", second.GetTrimming() != graphics::StringTrimmingEllipsisWord);
           graphics::StringFormat later;
           (later.*make)();
           // A format made after the change still starts near, so the change did not alter the
           // generic template either.
           p.Expect("a later holder's alignment", later.GetAlignment(), graphics::StringAlignmentNear);
           first.SetAlignment(graphics::StringAlignmentNear);
         }
       }},
      {"StringFormat alignments, flags, trimming and hotkey prefix read back",
       [](RowProblems& p) {
         graphics::StringFormat format;
         format.Create();
         p.Expect("flags set", format.SetFormatFlags(graphics::StringFormatFlagsNoWrap));
         // The flags read back are exactly the ones set, with nothing added by Create.
         p.Expect("flags", format.GetFormatFlags(), graphics::StringFormatFlagsNoWrap);
         format.SetAlignment(graphics::StringAlignmentCenter);
         format.SetLineAlignment(graphics::StringAlignmentFar);
         format.SetTrimming(graphics::StringTrimmingEllipsisCharacter);
         p.Expect("alignment", format.GetAlignment(), graphics::StringAlignmentCenter);
         p.Expect("line alignment", format.GetLineAlignment(), graphics::StringAlignmentFar);
         p.Expect("trimming", format.GetTrimming(), graphics::StringTrimmingEllipsisCharacter);
         // Hotkey prefix 1 is stored as given and read back unchanged.
         p.Expect("prefix set", format.SetHotkeyPrefix(1));
         p.Expect("prefix", format.GetHotkeyPrefix(), 1);
       }},
      {"StringFormat.Clone keeps the settings",
       [](RowProblems& p) {
         graphics::StringFormat format, copy;
         format.Create(graphics::StringFormatFlagsNoClip);
         format.SetAlignment(graphics::StringAlignmentFar);
         // The clone copies both the flags given at Create and the later alignment.
         p.Expect("cloned", format.Clone(copy));
         p.Expect("alignment", copy.GetAlignment(), graphics::StringAlignmentFar);
         p.Expect("flags", copy.GetFormatFlags(), graphics::StringFormatFlagsNoClip);
         format.SetAlignment(graphics::StringAlignmentNear);
         // Changing the source after cloning leaves the copy far aligned, so the copy is its own
         // object.
         p.Expect("a copy of its own", copy.GetAlignment(), graphics::StringAlignmentFar);
       }},
      {"StringFormat tab stops: none gives 0, then a round trip",
       [](RowProblems& p) {
         graphics::StringFormat format;
         format.Create();
         // Placeholders: the stops vector must be replaced by the format's list, not appended to.
         float first = -1;
         std::vector<float> stops = {99, 98};
         // With no stops set the count is 0 and the vector is emptied.
         p.Expect("no stops", format.GetTabStops(first, stops), 0);
         p.Expect("array emptied", stops.empty());
         // First offset 5 and three stops, all read back in order.
         p.Expect("set", format.SetTabStops(5, {10, 20, 30}));
         p.Expect("count", format.GetTabStops(first, stops), 3);
         p.Expect("first offset", first, 5.0f);
         p.Expect("stops", stops == std::vector<float>({10, 20, 30}));
       }},
      {"StringFormat digit substitution: the language reaches GDI+ first",
       [](RowProblems& p) {
         graphics::StringFormat format;
         format.Create();
         constexpr int kNational = 2, kArabicSaudi = 0x0401;
         // Method kNational with the Saudi Arabic language id 0x0401 is passed on together.
         p.Expect("set", format.SetDigitSubstitution(kNational, kArabicSaudi));
         int method = -1, language = -1;
         p.Expect("read", format.GetDigitSubstitution(method, &language));
         p.Expect("method", method, kNational);
         p.Expect("language", language, kArabicSaudi);
         method = -1;
         // The language pointer may be left out; the method is still filled.
         p.Expect("language left out", format.GetDigitSubstitution(method) && method == kNational);
         // With the language left out, 0 is what is stored, as the next read shows.
         p.Expect("language omitted is 0", format.SetDigitSubstitution(1));
         format.GetDigitSubstitution(method, &language);
         p.Expect("language 0", language, 0);
       }},
      {"StringFormat getters of an empty format give 0",
       [](RowProblems& p) {
         graphics::StringFormat empty;
         p.Expect("getters",
                  empty.GetFormatFlags() == 0 && empty.GetAlignment() == 0 && empty.GetHotkeyPrefix() == 0);
         p.Expect("status", GdiplusLastStatus, 2);
         int method = 7;
         // On refusal the method argument keeps its previous value 7.
         p.Expect("digit substitution refused", !empty.GetDigitSubstitution(method) && method == 7);
       }},
  };
  RunRows(rows);
  EXPECT_EQ(graphics::LiveObjectCount(), liveAtStart);
}

}  // namespace
}  // namespace graphics_tests

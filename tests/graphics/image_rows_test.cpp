// Images: saving with and without encoder parameters, multi-frame files, frames and their
// delays, palettes, property items and the plain getters.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "graphics/bitmap.h"
#include "graphics/gdiplus_values.h"
#include "graphics/hglobal_stream.h"
#include "graphics/image.h"
#include "graphics/image_records.h"
#include "tests/graphics/row_table.h"
#include "tests/graphics/sample_pictures.h"
#include "tests/support/gui.h"

namespace graphics_tests {
namespace {

using graphics::GdiplusLastStatus;

// Encoder parameter ids as strings; each is passed to the wrapper as the parameter's Guid.
constexpr const char* kEncoderQuality = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
constexpr const char* kEncoderSaveFlag = "{292266FC-AC40-47BF-8CFC-A85B89A655DE}";
constexpr std::uint32_t kValueTypeLong = 4;
// Values of the save-flag parameter: open a multi-frame file, add a page, and flush it closed.
constexpr std::int32_t kMultiFrame = 18, kFlush = 20, kFrameDimensionPageValue = 23;
constexpr int kPropertyNotFound = 19;
constexpr int kFrameDelayTag = 0x5100;
constexpr int kImageWidthTag = 0x0100;

// A 2 x 2 GIF of two frames: red shown for 10/100 s, then blue for 25/100 s (uncompressed LZW:
// a clear code before every pixel).
const qm::ByteBuffer kTwoFrameGif = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0x81, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,
    0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x04, 0x41, 0x10, 0x05, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x19, 0x00, 0x00,
    0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x0C, 0xC3, 0x30, 0x05, 0x00, 0x3B};

// Packs one 32-bit value into four bytes in the machine's byte order, with count 1 and the long
// type, so the record is well formed until a row changes a field.
graphics::EncoderParameterRecord LongParameter(const char* guid, std::int32_t value) {
  graphics::EncoderParameterRecord record;
  record.Guid = guid;
  record.NumberOfValues = 1;
  record.Type = kValueTypeLong;
  record.Value.resize(4);
  std::memcpy(record.Value.data(), &value, 4);
  return record;
}

// Count starts equal to the number of records; rows then set it higher to build lists that run
// past their records.
graphics::EncoderParameterList ListOf(std::vector<graphics::EncoderParameterRecord> records) {
  graphics::EncoderParameterList list;
  list.Count = static_cast<std::uint32_t>(records.size());
  list.Parameter = std::move(records);
  return list;
}

// The first bytes of a file (fewer when it is shorter; none when it is missing).
qm::ByteBuffer FileStart(const std::string& path, size_t count) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  qm::ByteBuffer bytes(count);
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(count), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// A JPEG of our own encoder with an EXIF block spliced in after its start marker: IFD0 holds
// Make = "Qm" (0x010F) and Orientation = 1 (0x0112).
qm::ByteBuffer JpegWithExif() {
  graphics::Bitmap picture;
  FillSolid(picture, 4, 4, kRed);
  // Our own encoder's JPEG, so the EXIF block is spliced into a file known to start with the
  // two-byte start marker.
  qm::ByteBuffer jpeg = picture.SaveToMemory(qm::Text(graphics::ImageFormatJPEG));
  // Marker, then a length that counts itself and the 44 bytes after it.
  const qm::ByteBuffer app1 = {0xFF, 0xE1, 0x00, 0x2E, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
                               2, 0, 0x0F, 0x01, 2, 0, 3, 0, 0, 0, 'Q', 'm', 0, 0,
                               0x12, 0x01, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  // A failed save gives no bytes; returning empty here keeps the insert below inside the buffer.
  if (jpeg.size() < 2) return {};
  // Inserting at offset 2 puts the APP1 block right after the start marker and ahead of every
  // other segment.
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  return jpeg;
}

bool StartsWith(const qm::ByteBuffer& bytes, std::initializer_list<std::uint8_t> prefix) {
  // A buffer shorter than the prefix, such as the empty one FileStart gives for a missing file,
  // never matches.
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

TEST(ImageRows, SavingToFilesAndMemory) {
  testing_support::TempFolder folder;
  const std::string base = folder.Path() + "\\";
  int liveAtStart = graphics::LiveObjectCount();
  std::vector<Row> rows = {
      {"Image.Save, format left out: a BMP under a GBK name",
       [&](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 6, 4, kRed);
         std::string path = base + "图片_位图";
         p.Expect("saved", picture.Save(path));
         // With the format left out the picture is written as a BMP, which starts with "BM".
         p.Expect("BM", StartsWith(FileStart(path, 2), {'B', 'M'}));
       }},
      {"Image.SaveW with PNG and no parameters, loaded back with FromFileW",
       [&](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 6, 4, kBlue);
         std::wstring path = std::wstring(folder.Path().begin(), folder.Path().end()) + L"\\\u5bbd\u56fe.png";
         p.Expect("saved", picture.SaveW(path, qm::Text(graphics::ImageFormatPNG)));
         graphics::Image image;
         graphics::Bitmap bitmap;
         p.Expect("image loaded", image.FromFileW(path));
         p.Expect("bitmap loaded", bitmap.FromFileW(path));
         p.Expect("PNG", image.GetRawFormat(), std::string(graphics::ImageFormatPNG));
         p.Expect("width", bitmap.GetWidth(), 6);
         // The bottom-right pixel shows the loaded PNG kept the fill colour.
         p.Expect("pixel", Hex(bitmap.GetPixel(5, 3)), Hex(kBlue));
       }},
      {"Image.Save with a JPEG quality parameter",
       [&](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 8, 8, kRed);
         auto list = ListOf({LongParameter(kEncoderQuality, 40)});
         std::string path = base + "q.jpg";
         p.Expect("saved", picture.Save(path, qm::Text(graphics::ImageFormatJPEG), &list));
         p.Expect("JPEG", StartsWith(FileStart(path, 2), {0xFF, 0xD8}));
       }},
      {"Image.Save refuses parameters that run past their records",
       [&](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 8, 8, kRed);
         // Three lists that each break one rule: a count above the records, a value shorter than
         // its NumberOfValues needs, and a type the wrapper does not know.
         auto tooMany = ListOf({LongParameter(kEncoderQuality, 40)});
         tooMany.Count = 2;
         auto shortValue = ListOf({LongParameter(kEncoderQuality, 40)});
         shortValue.Parameter[0].NumberOfValues = 3;
         auto unknownType = ListOf({LongParameter(kEncoderQuality, 40)});
         unknownType.Parameter[0].Type = 77;
         for (auto* list : {&tooMany, &shortValue, &unknownType}) {
           std::string path = base + "refused.jpg";
           // Reset for each list so status 2 can only come from this save.
           GdiplusLastStatus = 0;
           p.Expect("refused", !picture.Save(path, qm::Text(graphics::ImageFormatJPEG), list));
           p.Expect("status", GdiplusLastStatus, 2);
           // A refused list must be caught before any file is created.
           p.Expect("nothing written", GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES);
         }
       }},
      {"Image.SaveToMemory with parameters",
       [](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 8, 8, kBlue);
         auto list = ListOf({LongParameter(kEncoderQuality, 90)});
         p.Expect("JPEG bytes", StartsWith(picture.SaveToMemory(qm::Text(graphics::ImageFormatJPEG), list), {0xFF, 0xD8}));
         // Three parameters claimed for one record: no bytes and status 2.
         list.Count = 3;
         p.Expect("a bad list gives nothing",
                  picture.SaveToMemory(qm::Text(graphics::ImageFormatJPEG), list).empty() && GdiplusLastStatus == 2);
       }},
      {"Image.SaveAddImage and SaveAdd: a two-page TIFF",
       [&](RowProblems& p) {
         graphics::Bitmap first, second;
         FillSolid(first, 5, 5, kRed);
         FillSolid(second, 5, 5, kBlue);
         std::string path = base + "pages.tif";
         auto multi = ListOf({LongParameter(kEncoderSaveFlag, kMultiFrame)});
         auto page = ListOf({LongParameter(kEncoderSaveFlag, kFrameDimensionPageValue)});
         auto flush = ListOf({LongParameter(kEncoderSaveFlag, kFlush)});
         // The order matters: Save with the multi-frame flag opens the file, SaveAddImage appends
         // the second page, and SaveAdd with the flush flag closes it.
         p.Expect("first page", first.Save(path, qm::Text(graphics::ImageFormatTIFF), &multi));
         p.Expect("second page", first.SaveAddImage(second, page));
         p.Expect("flushed", first.SaveAdd(flush));
         graphics::Bitmap loaded;
         p.Expect("loaded", loaded.FromFile(path));
         p.Expect("pages", loaded.GetFrameCount(kFrameDimensionPage), 2);
         p.Expect("second selected", loaded.SelectActiveFrame(kFrameDimensionPage, 1));
         // Selecting page index 1 makes GetPixel read the blue second page.
         p.Expect("second page's colour", Hex(loaded.GetPixel(2, 2)), Hex(kBlue));
         auto bad = ListOf({});
         bad.Count = 1;
         // An empty record list that claims one record is refused on SaveAdd as well.
         p.Expect("a bad list refused", !first.SaveAdd(bad) && GdiplusLastStatus == 2);
       }},
      {"Image.GetEncoderParameterList stops where GDI+ cannot size the list",
       [](RowProblems& p) {
         graphics::Bitmap picture;
         picture.Create(4, 4);
         // The list is filled beforehand so that a failure can be shown to leave it as it was.
         graphics::EncoderParameterList list = ListOf({LongParameter(kEncoderQuality, 1)});
         // Wine answers NotImplemented to the size query (and aborts on the list itself).
         p.Expect("false", !picture.GetEncoderParameterList(graphics::ImageFormatJPEG, list));
         p.Expect("status", GdiplusLastStatus, 6);
         p.Expect("list untouched", list.Count == 1 && list.Parameter.size() == 1);
       }},
  };
  RunRows(rows);
  EXPECT_EQ(graphics::LiveObjectCount(), liveAtStart);
}

TEST(ImageRows, FramesPalettesPropertiesAndGetters) {
  testing_support::TempFolder folder;
  int liveAtStart = graphics::LiveObjectCount();
  std::vector<Row> rows = {
      {"two-frame GIF: dimensions, count, active frame, delays, property ids",
       [](RowProblems& p) {
         graphics::Image gif;
         p.Expect("loaded", gif.FromMemory(kTwoFrameGif));
         // Placeholder entries that the call must replace with the GIF's one dimension.
         std::vector<qm::Text> dimensions = {"old", "entries"};
         p.Expect("one dimension", gif.GetFrameDimensionsList(dimensions), 1);
         p.Expect("time", dimensions == std::vector<qm::Text>{kFrameDimensionTime});
         p.Expect("frames", gif.GetFrameCount(kFrameDimensionTime), 2);
         std::vector<int> delays;
         p.Expect("delays read", gif.GetFrameDelays(delays));
         // Delays are in hundredths of a second, one per frame.
         p.Expect("delays", delays == std::vector<int>({10, 25}));
         graphics::PropertyItemRecord item;
         p.Expect("delay item", gif.GetPropertyItem(kFrameDelayTag, item));
         // Two frames of one 4-byte long each give the 8-byte value, with type 4 being
         // kValueTypeLong.
         p.Expect("item", item.id == 0x5100 && item.length == 8 && item.type == 4 && item.value.size() == 8);
         std::vector<int> ids;
         int count = gif.GetPropertyIdList(ids);
         p.Expect("ids", count > 0 && static_cast<int>(ids.size()) == count &&
                             std::find(ids.begin(), ids.end(), kFrameDelayTag) != ids.end());
         graphics::Bitmap frames;
         frames.FromMemory(kTwoFrameGif);
         p.Expect("first frame", Hex(frames.GetPixel(0, 0)), Hex(kRed));
         p.Expect("second selected", frames.SelectActiveFrame(kFrameDimensionTime, 1));
         p.Expect("second frame", Hex(frames.GetPixel(1, 1)), Hex(kBlue));
         // Frame index 2 does not exist in a two-frame GIF, so selection fails.
         p.Expect("no third frame", !frames.SelectActiveFrame(kFrameDimensionTime, 2));
       }},
      {"a still picture has no frame delays: false, array untouched",
       [](RowProblems& p) {
         graphics::Bitmap still;
         FillSolid(still, 3, 3, kRed);
         graphics::Image png;
         png.FromMemory(still.SaveToMemory(qm::Text(graphics::ImageFormatPNG)));
         // On refusal the old contents must stay, here the single 7.
         std::vector<int> delays = {7};
         p.Expect("false", !png.GetFrameDelays(delays));
         p.Expect("status", GdiplusLastStatus, kPropertyNotFound);
         p.Expect("untouched", delays == std::vector<int>({7}));
       }},
      {"property ids and items of a TIFF our code wrote",
       [&](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 7, 3, kRed);
         std::string path = folder.Path() + "\\tags.tif";
         picture.Save(path, qm::Text(graphics::ImageFormatTIFF));
         graphics::Image tiff;
         p.Expect("loaded", tiff.FromFile(path));
         std::vector<int> ids;
         int count = tiff.GetPropertyIdList(ids);
         p.Expect("width tag listed", count > 0 && std::find(ids.begin(), ids.end(), kImageWidthTag) != ids.end());
         graphics::PropertyItemRecord width;
         p.Expect("width item", tiff.GetPropertyItem(kImageWidthTag, width));
         std::uint32_t value = 0;
         // Only two bytes are copied when the type is 3, four otherwise, into a zeroed value, so
         // on little-endian Windows a width of 7 reads as 7 in both cases.
         std::memcpy(&value, width.value.data(), std::min<size_t>(width.value.size(), width.type == 3 ? 2 : 4));
         p.Expect("width value", value, 7u);
         graphics::Image none;
         std::vector<int> kept = {1};
         // An image never loaded gives count 0 and leaves the vector untouched.
         p.Expect("empty image lists none", none.GetPropertyIdList(kept) == 0 && kept == std::vector<int>({1}));
       }},
      {"property ids of a JPEG with EXIF: the array is replaced by the list",
       [](RowProblems& p) {
         graphics::Image jpeg;
         p.Expect("loaded", jpeg.FromMemory(JpegWithExif()));
         // Twenty placeholders, so the vector is shown to shrink to the count, even when that
         // count is 0.
         std::vector<int> ids = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
         int count = jpeg.GetPropertyIdList(ids);
         p.Expect("array of the count", ids.size(), static_cast<size_t>(count));
         // Wine's JPEG decoder reads no metadata (the list is empty there); where it does, the
         // make is listed.
         p.Expect("make listed where read",
                  count == 0 || std::find(ids.begin(), ids.end(), 0x010F) != ids.end());
       }},
      {"SetPropertyItem and RemovePropertyItem",
       [](RowProblems& p) {
         graphics::Bitmap picture;
         picture.Create(2, 2);
         graphics::PropertyItemRecord item;
         item.id = 0x010E;  // ImageDescription
         item.type = 2;
         item.value = {'h', 'i', 0};
         // The length matches the three value bytes, which is why the first set is accepted.
         item.length = 3;
         p.Expect("set", picture.SetPropertyItem(item));
         p.Expect("copied back", item.id == 0x010E && item.length == 3 && item.type == 2);
         item.length = 4;
         GdiplusLastStatus = 0;
         // A length of 4 over a 3-byte value is refused before it reaches GDI+.
         p.Expect("length above the value refused", !picture.SetPropertyItem(item) && GdiplusLastStatus == 2);
         // Wine does not implement the removal.
         p.Expect("remove answers GDI+'s status", !picture.RemovePropertyItem(0x010E) && GdiplusLastStatus != 0);
       }},
      {"HGlobalStream.Create with a size above its bytes: status 2, no stream",
       [](RowProblems& p) {
         qm::ByteBuffer bytes = {1, 2, 3};
         graphics::HGlobalStream stream;
         GdiplusLastStatus = 0;
         // A size of 4 over 3 bytes is refused with no stream made.
         p.Expect("refused", stream.Create(bytes, 4) == nullptr && stream.GetStream() == nullptr);
         p.Expect("status", GdiplusLastStatus, 2);
       }},
      {"an 8-bit palette round trip",
       [](RowProblems& p) {
         graphics::Bitmap indexed;
         p.Expect("made", indexed.Create(4, 4, 0x00030803));
         graphics::PaletteRecord palette;
         // A freshly made bitmap of this format reports a full 256-entry palette.
         p.Expect("default palette", indexed.GetPalette(palette) && palette.Count == 256 && palette.Entries.size() == 256);
         graphics::PaletteRecord mine{1, 3, {0xFF112233, 0xFF445566, 0x80778899}};
         p.Expect("set", indexed.SetPalette(mine));
         // Flags and count are copied back into the record after setting.
         p.Expect("flags and count copied back", mine.Flags == 1 && mine.Count == 3);
         graphics::PaletteRecord back;
         p.Expect("read", indexed.GetPalette(back));
         p.Expect("round trip", back.Flags == 1 && back.Count == 3 && back.Entries == mine.Entries);
         // Count 5 with only two entries is refused, and the palette set before stays at three.
         graphics::PaletteRecord overlong{0, 5, {0xFF000000, 0xFFFFFFFF}};
         GdiplusLastStatus = 0;
         p.Expect("count above entries refused", !indexed.SetPalette(overlong) && GdiplusLastStatus == 2);
         indexed.GetPalette(back);
         p.Expect("palette kept", back.Count, 3u);
       }},
      {"thumbnail and clone, also into the receiver",
       [](RowProblems& p) {
         graphics::Bitmap picture;
         FillSolid(picture, 10, 10, kBlue);
         graphics::Image thumb, copy;
         thumb.FromMemory(kTwoFrameGif);
         // Counted while `thumb` still holds the GIF loaded from memory.
         int live = graphics::LiveObjectCount();
         p.Expect("thumbnail", picture.GetThumbnailImage(3, 4, thumb));
         p.Expect("thumbnail size", thumb.GetWidth() == 3 && thumb.GetHeight() == 4);
         // The thumbnail adds one object while the GIF and its stream, two objects, are freed: 1 -
         // 2 gives live - 1.
         p.Expect("the GIF and its stream freed", graphics::LiveObjectCount(), live - 1);
         // Making a thumbnail of itself replaces the image in place, so the count stays at live -
         // 1.
         p.Expect("thumbnail of itself", thumb.GetThumbnailImage(2, 2, thumb) && thumb.GetWidth() == 2);
         // The clone adds one object and brings the count back to live; cloning into itself then
         // adds none.
         p.Expect("clone", picture.Clone(copy) && copy.GetWidth() == 10);
         p.Expect("clone into itself", copy.Clone(copy) && copy.GetHeight() == 10);
         p.Expect("count", graphics::LiveObjectCount(), live);
       }},
      {"type, dimensions, bounds, resolution, flags and pixel format",
       [](RowProblems& p) {
         graphics::Bitmap picture;
         picture.Create(10, 6);
         p.Expect("type bitmap", picture.GetType(), 1);
         graphics::PointF size = picture.GetPhysicalDimension();
         p.Expect("dimension", size.X == 10 && size.Y == 6);
         graphics::RectF bounds;
         int unit = -1;
         // GetBounds returns the status rather than a bool, 0 here, and fills the unit when asked.
         p.Expect("bounds status", picture.GetBounds(bounds, &unit), 0);
         p.Expect("bounds", bounds.X == 0 && bounds.Y == 0 && bounds.Width == 10 && bounds.Height == 6);
         p.Expect("unit pixel", unit, graphics::UnitPixel);
         p.Expect("96 dpi", picture.GetHorizontalResolution() == 96 && picture.GetVerticalResolution() == 96);
         p.Expect("has alpha", (picture.GetFlags() & 0x2) != 0);
         p.Expect("pixel format", picture.GetPixelFormat(), graphics::Format32bppArgb);
         graphics::Image empty;
         // An image that was never loaded gives status 2 from GetBounds.
         p.Expect("bounds of an empty image: GDI+'s status", empty.GetBounds(bounds), 2);
       }},
  };
  RunRows(rows);
  EXPECT_EQ(graphics::LiveObjectCount(), liveAtStart);
}

}  // namespace
}  // namespace graphics_tests

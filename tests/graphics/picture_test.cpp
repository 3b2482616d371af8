// Pictures: loading from memory and files, saving to memory, formats, GDI round trips,
// encoders and the memory stream.
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/graphics_wrapper.h"
#include "tests/graphics/graphics_test_support.h"
#include "tests/support/gui.h"

namespace {

using namespace graphics;

// Row-major 3 x 2 pixels: the pixel at (x, y) is kSample[y * 3 + x], so (1, 0) is the second
// entry.
const std::vector<Argb> kSample = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};

// True only when the buffer is at least as long as head and begins with it; an empty head always
// matches.
bool StartsWith(const qm::ByteBuffer& bytes, std::initializer_list<std::uint8_t> head) {
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

TEST(Pictures, PngSavedToMemoryLoadsBackPixelForPixel) {
  Bitmap made = graphics_tests::MakeBitmap(3, 2, kSample);
  qm::ByteBuffer png = made.SaveToMemory(std::string(ImageFormatPNG));
  ASSERT_TRUE(StartsWith(png, {0x89, 0x50, 0x4E, 0x47}));
  // Exactly the encoded file: it ends with the IEND chunk.
  ASSERT_GE(png.size(), 8u);
  // Comparing the last eight bytes shows the buffer carries no slack past the chunk and its
  // checksum.
  EXPECT_TRUE(std::equal(png.end() - 8, png.end(), qm::ByteBuffer{'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}.begin()));

  Bitmap loaded;
  ASSERT_TRUE(loaded.FromMemory(png));
  EXPECT_EQ(loaded.GetRawFormat(), ImageFormatPNG);
  ASSERT_EQ(loaded.GetWidth(), 3);
  ASSERT_EQ(loaded.GetHeight(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(loaded.GetPixel(x, y), kSample[y * 3 + x]) << x << "," << y;

  // The format left out is the picture's own: a PNG stays a PNG.
  qm::ByteBuffer again = loaded.SaveToMemory();
  EXPECT_TRUE(StartsWith(again, {0x89, 0x50, 0x4E, 0x47}));
  Image image;
  ASSERT_TRUE(image.FromMemory(again));
  EXPECT_EQ(image.GetWidth(), 3);

  // A bitmap made in memory has no encoder for its own format.
  GdiplusLastStatus = 0;
  // The status was zeroed first, so a nonzero value proves the failed save recorded one.
  EXPECT_TRUE(made.SaveToMemory().empty());
  EXPECT_NE(GdiplusLastStatus, 0);
  EXPECT_TRUE(made.SaveToMemory("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}").empty());  // lower case finds none
  // An empty bitmap saves to an empty buffer rather than failing in some other way.
  EXPECT_TRUE(Bitmap{}.SaveToMemory(std::string(ImageFormatPNG)).empty());
}

TEST(Pictures, RawFormatsOfLoadedFiles) {
  Bitmap made = graphics_tests::MakeBitmap(3, 2, kSample);
  struct Case {
    const char* name;
    qm::ByteBuffer bytes;
    const char* format;
  } cases[] = {
      {"PNG", made.SaveToMemory(std::string(ImageFormatPNG)), ImageFormatPNG},
      {"BMP", made.SaveToMemory(std::string(ImageFormatBMP)), ImageFormatBMP},
      {"JPEG", testing_support::EncodeJpeg(8, 8, RGB(10, 20, 30)), ImageFormatJPEG},
  };
  // Each encoding is loaded both as an Image and as a Bitmap, and both must report the format they
  // were made in.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    Image image;
    ASSERT_TRUE(image.FromMemory(c.bytes));
    EXPECT_EQ(image.GetRawFormat(), c.format);
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.FromMemory(c.bytes));
    EXPECT_EQ(bitmap.GetRawFormat(), c.format);
  }
}

TEST(Pictures, EmptyOrBrokenBytesAreRefusedAndLeaveNothingBehind) {
  int before = LiveObjectCount();
  // An empty buffer and a truncated header: both must fail, leave the wrappers empty, and leave no
  // native object behind.
  for (const qm::ByteBuffer& bytes : {qm::ByteBuffer{}, qm::ByteBuffer{0x89, 'P', 'N', 'G'}}) {
    Image image;
    GdiplusLastStatus = 0;
    EXPECT_FALSE(image.FromMemory(bytes));
    EXPECT_NE(GdiplusLastStatus, 0);
    EXPECT_TRUE(image.Empty());
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.FromMemory(bytes));
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(LiveObjectCount(), before);
  }
  Image image;
  image.FromMemory({});
  // With no bytes at all, the status left behind is 2.
  EXPECT_EQ(GdiplusLastStatus, 2);
}

TEST(Pictures, FilesWithAGbkName) {
  testing_support::TempFolder folder;
  // The name is not ASCII and is written with CreateFileA, so FromFile must open the same narrow
  // name.
  qm::Text path = folder.Path() + "\\图片.png";
  qm::ByteBuffer png = graphics_tests::MakeBitmap(3, 2, kSample).SaveToMemory(std::string(ImageFormatPNG));
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
  CloseHandle(file);

  Image image;
  ASSERT_TRUE(image.FromFile(path));
  EXPECT_EQ(image.GetWidth(), 3);
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.FromFile(path));
  EXPECT_EQ(bitmap.GetPixel(1, 0), kSample[1]);
  image.Dispose();
  bitmap.Dispose();
  // Loading a missing file into a disposed image fails and leaves it empty.
  EXPECT_FALSE(image.FromFile(folder.Path() + "\\没有.png"));
  EXPECT_TRUE(image.Empty());
}

TEST(Pictures, BitmapCreateFormatLeftOutIsArgbAndAGivenZeroGoesToGdiPlus) {
  Bitmap argb;
  ASSERT_TRUE(argb.Create(4, 4));
  Graphics g;
  ASSERT_TRUE(g.FromImage(argb));
  g.Clear(0x80FF0000);
  EXPECT_EQ(argb.GetPixel(1, 1), 0x80FF0000u);  // alpha kept
  Bitmap zero;
  bool made = zero.Create(4, 4, 0);
  // GDI+ decides; whatever it answers, a bitmap of format 0 is no 32-bit ARGB canvas.
  if (made) {
    Graphics onZero;
    if (onZero.FromImage(zero)) {
      onZero.Clear(0x80FF0000);
      // A format-0 canvas cannot keep half-transparent red exactly as given.
      EXPECT_NE(zero.GetPixel(1, 1), 0x80FF0000u);
    }
  } else {
    EXPECT_TRUE(zero.Empty());
  }
}

TEST(Pictures, HbitmapAndHiconRoundTrips) {
  Bitmap source = graphics_tests::MakeBitmap(3, 2, kSample);
  HBITMAP hbitmap = source.GetHBITMAP();
  ASSERT_NE(hbitmap, nullptr);
  Bitmap fromBitmap;
  ASSERT_TRUE(fromBitmap.FromHBITMAP(hbitmap));
  DeleteObject(hbitmap);
  HICON hicon = source.GetHICON();
  ASSERT_NE(hicon, nullptr);
  Bitmap fromIcon;
  ASSERT_TRUE(fromIcon.FromHICON(hicon));
  DestroyIcon(hicon);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Alpha is forced opaque before comparing, so the HBITMAP round trip is checked only on its
      // colour channels, while the icon round trip must match in full.
      EXPECT_EQ(fromBitmap.GetPixel(x, y) | 0xFF000000, kSample[y * 3 + x]) << x << "," << y;
      EXPECT_EQ(fromIcon.GetPixel(x, y), kSample[y * 3 + x]) << x << "," << y;
    }
  // The background left out is transparent black; a given one shows under transparent pixels.
  Bitmap clear;
  clear.Create(2, 2);
  // A freshly created bitmap starts as all zero, that is, transparent black.
  EXPECT_EQ(graphics_tests::ReadPixels(clear).At(0, 0), 0u);
  // With a white background, the transparent pixels come back white in the colour channels.
  HBITMAP onWhite = clear.GetHBITMAP(0xFFFFFFFF);
  Bitmap white;
  white.FromHBITMAP(onWhite);
  DeleteObject(onWhite);
  EXPECT_EQ(white.GetPixel(0, 0) | 0xFF000000, 0xFFFFFFFFu);
}

TEST(Pictures, EncodersGuidTextAndLookup) {
  std::vector<ImageCodecRecord> encoders;
  int count = GetImageEncoders(encoders);
  ASSERT_GT(count, 0);
  // The returned count must match what was put into the vector.
  ASSERT_EQ(encoders.size(), static_cast<size_t>(count));
  auto png = std::find_if(encoders.begin(), encoders.end(), [](auto& e) { return e.MimeType == "image/png"; });
  ASSERT_NE(png, encoders.end());
  EXPECT_EQ(png->FormatID, ImageFormatPNG);
  // 38 characters: two braces, 32 hex digits and four hyphens.
  EXPECT_EQ(png->Clsid.size(), 38u);
  EXPECT_GT(png->SigCount, 0u);
  // The signature patterns are stored back to back, so their total length is SigCount times
  // SigSize.
  EXPECT_EQ(png->SigPattern.size(), png->SigCount * png->SigSize);
  EXPECT_EQ(EncoderClsidForFormat(ImageFormatPNG), png->Clsid);
  // The lookup compares the text as written, so the lower-case spelling, like empty text, finds no
  // encoder.
  EXPECT_EQ(EncoderClsidForFormat("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), "");
  EXPECT_EQ(EncoderClsidForFormat(""), "");

  struct Case {
    qm::Text text;
    GUID guid;
  } cases[] = {
      {"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}",
       {0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}},
      {"{00000000-0000-0000-0000-000000000000}", GUID{}},
  };
  // Each case is checked both ways: GUID to text, and text back to the same GUID.
  for (auto& c : cases) {
    EXPECT_EQ(GuidToText(c.guid), c.text);
    EXPECT_TRUE(IsEqualGUID(TextToClsid(c.text), c.guid)) << c.text;
  }
  // Text that does not parse yields a default-constructed GUID rather than an error.
  EXPECT_TRUE(IsEqualGUID(TextToClsid("not a guid"), GUID{}));
}

TEST(Pictures, MemoryStream) {
  int before = LiveObjectCount();
  qm::ByteBuffer bytes = {1, 2, 3, 4, 5};
  HGlobalStream stream;
  EXPECT_EQ(stream.Create({}), nullptr);  // nothing to copy: no block, no stream
  // Asking for 6 of the 5 bytes is refused, and no stream is left behind.
  EXPECT_EQ(stream.Create(bytes, 6), nullptr);
  EXPECT_EQ(stream.GetStream(), nullptr);
  EXPECT_EQ(LiveObjectCount(), before);
  ASSERT_NE(stream.Create(bytes), nullptr);
  EXPECT_EQ(stream.GetSize(), 5u);
  EXPECT_EQ(stream.ReadAll(), bytes);
  // A length of 2 copies only the first two bytes, {1, 2}.
  ASSERT_NE(stream.Create(bytes, 2), nullptr);  // the old one goes first
  EXPECT_EQ(stream.ReadAll(), (qm::ByteBuffer{1, 2}));
  // The one stream held counts as a single live object.
  EXPECT_EQ(LiveObjectCount(), before + 1);
  HGlobalStream moved = std::move(stream);
  EXPECT_EQ(stream.GetStream(), nullptr);
  EXPECT_NE(moved.GetHGlobal(), nullptr);
  moved.Release();
  // A second Release does nothing more; afterwards ReadAll gives an empty buffer and the count is
  // back where it started.
  moved.Release();
  EXPECT_EQ(moved.ReadAll(), qm::ByteBuffer{});
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Pictures, AnAttachedStreamKeepsItsBlockForItsOwners) {
  int before = LiveObjectCount();
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
  // A stream that frees its own block when its last reference goes, held by one more owner.
  IStream* owning = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &owning), S_OK);
  ASSERT_EQ(owning->Write(bytes, sizeof bytes, nullptr), S_OK);
  HGLOBAL block = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(owning, &block), S_OK);
  owning->AddRef();  // the other owner's reference
  {
    HGlobalStream attached;
    ASSERT_TRUE(attached.Attach(owning));  // takes over the first reference
    EXPECT_EQ(attached.GetHGlobal(), block);
    // GlobalSize can be larger than the five bytes written, which is why the read below is only
    // required to be at least that long.
    EXPECT_EQ(attached.GetSize(), GlobalSize(block));
    qm::ByteBuffer read = attached.ReadAll();
    ASSERT_GE(read.size(), sizeof bytes);
    EXPECT_TRUE(std::equal(bytes, bytes + sizeof bytes, read.begin()));
    // Release drops only the wrapper's reference; the other owner's reference keeps the stream and
    // its block.
    attached.Release();
  }
  // The block is still the stream's: it can be locked and the other owner can use the stream.
  EXPECT_NE(GlobalSize(block), 0u);
  void* at = GlobalLock(block);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(static_cast<const std::uint8_t*>(at)[4], 5);
  GlobalUnlock(block);
  LARGE_INTEGER start{};
  EXPECT_EQ(owning->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
  std::uint8_t first = 0;
  EXPECT_EQ(owning->Read(&first, 1, nullptr), S_OK);
  EXPECT_EQ(first, 1);
  owning->Release();  // the last reference frees the block

  // A block the caller keeps: the stream does not free it, nor does the wrapper.
  HGLOBAL mine = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(mine, nullptr);
  IStream* over = nullptr;
  // FALSE means the stream will not free the block when it is released, so the block stays the
  // caller's to free.
  ASSERT_EQ(CreateStreamOnHGlobal(mine, FALSE, &over), S_OK);
  HGlobalStream attached;
  ASSERT_TRUE(attached.Attach(over));
  attached.Release();
  EXPECT_EQ(GlobalSize(mine), 16u);
  EXPECT_EQ(GlobalFree(mine), nullptr);  // nullptr: freed now, by its owner
  EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace

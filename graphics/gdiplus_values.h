/*
 * Plain int constants for wrapper setters such as Graphics::SetSmoothingMode, which cast them to
 * GDI+'s enumerations without checking them.
 */
#pragma once
// Names for the GDI+ enumeration values and format GUIDs that callers pass as plain numbers
// and texts. The values are GDI+'s own.
namespace graphics {

// SmoothingMode
constexpr int SmoothingModeDefault = 0;
// Value 1 has no name here; any int still reaches GDI+ through the setters' casts.
constexpr int SmoothingModeHighQuality = 2;
constexpr int SmoothingModeNone = 3;
constexpr int SmoothingModeAntiAlias = 4;

// CompositingQuality
constexpr int CompositingQualityDefault = 0;
// Graphics::SetCompositingQuality takes these numbers as they are.
constexpr int CompositingQualityHighSpeed = 1;
constexpr int CompositingQualityHighQuality = 2;
constexpr int CompositingQualityGammaCorrected = 3;
constexpr int CompositingQualityAssumeLinear = 4;

// InterpolationMode
constexpr int InterpolationModeDefault = 0;
// Graphics::SetInterpolationMode passes any of these straight to GDI+.
constexpr int InterpolationModeLowQuality = 1;
constexpr int InterpolationModeHighQuality = 2;
constexpr int InterpolationModeBilinear = 3;
constexpr int InterpolationModeBicubic = 4;
constexpr int InterpolationModeNearestNeighbor = 5;
constexpr int InterpolationModeHighQualityBilinear = 6;
constexpr int InterpolationModeHighQualityBicubic = 7;

// PixelOffsetMode
constexpr int PixelOffsetModeDefault = 0;
// Graphics::SetPixelOffsetMode takes these the same way.
constexpr int PixelOffsetModeHighSpeed = 1;
constexpr int PixelOffsetModeHighQuality = 2;
constexpr int PixelOffsetModeNone = 3;
constexpr int PixelOffsetModeHalf = 4;

// Unit
constexpr int UnitWorld = 0;
// UnitPixel is also what Graphics::DrawImageRect uses when no unit is given.
constexpr int UnitDisplay = 1;
constexpr int UnitPixel = 2;
constexpr int UnitPoint = 3;

// CombineMode
constexpr int CombineModeReplace = 0;
// The combine mode of the clip setters, where 0 (replace) is their default.
constexpr int CombineModeIntersect = 1;
constexpr int CombineModeUnion = 2;
constexpr int CombineModeXor = 3;
constexpr int CombineModeExclude = 4;
constexpr int CombineModeComplement = 5;

// FillMode
constexpr int FillModeAlternate = 0;
constexpr int FillModeWinding = 1;

// WrapMode
constexpr int WrapModeTile = 0;
// Values 1 to 3 have no name here.
constexpr int WrapModeClamp = 4;

// FontStyle bits
constexpr int FontStyleRegular = 0;
// Style bits combine with OR: bold and italic together make 3, and regular sets no bit at all.
constexpr int FontStyleBold = 1;
constexpr int FontStyleItalic = 2;
constexpr int FontStyleUnderline = 4;
constexpr int FontStyleStrikeout = 8;

// StringAlignment (horizontal and line alignment)
constexpr int StringAlignmentNear = 0;
// Near is 0, so a zero-filled alignment value means near alignment.
constexpr int StringAlignmentCenter = 1;
constexpr int StringAlignmentFar = 2;

// StringTrimming
constexpr int StringTrimmingNone = 0;
// The trimming kinds, plain and with an ellipsis, run from 0 to 5 without a gap.
constexpr int StringTrimmingCharacter = 1;
constexpr int StringTrimmingWord = 2;
constexpr int StringTrimmingEllipsisCharacter = 3;
constexpr int StringTrimmingEllipsisWord = 4;
constexpr int StringTrimmingEllipsisPath = 5;

// StringFormatFlags bits
constexpr int StringFormatFlagsNoWrap = 0x1000;
// Flags are bits too: no wrap and no clip together make 0x5000.
constexpr int StringFormatFlagsNoClip = 0x4000;

// RotateFlipType
constexpr int RotateNoneFlipNone = 0;
// Values 5 and 7 have no name here.
constexpr int Rotate90FlipNone = 1;
constexpr int Rotate180FlipNone = 2;
constexpr int Rotate270FlipNone = 3;
constexpr int RotateNoneFlipX = 4;
constexpr int RotateNoneFlipY = 6;

// PixelFormat (named apart from the macros of <gdiplus.h>)
constexpr int Format24bppRgb = 0x00021808;
constexpr int Format32bppRgb = 0x00022009;
constexpr int Format32bppArgb = 0x0026200A;
constexpr int Format32bppPargb = 0x000E200B;

// Image file formats, as Image::GetRawFormat answers and Image::SaveToMemory takes them.
constexpr const char* ImageFormatBMP = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
// Each is a GUID in its brace-wrapped text form, written as a plain C string.
constexpr const char* ImageFormatMemoryBMP = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* ImageFormatJPEG = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* ImageFormatPNG = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* ImageFormatGIF = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* ImageFormatTIFF = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* ImageFormatIcon = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";

}  // namespace graphics

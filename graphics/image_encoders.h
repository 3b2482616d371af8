#pragma once
// The image encoders GDI+ has installed, and the lookup of one by its file format.
#include <cstdint>
#include <vector>

#include "common/text.h"

namespace graphics {

struct ImageCodecRecord {
  qm::Text Clsid;     // braced GUID text
  qm::Text FormatID;  // braced GUID text
  qm::Text CodecName;
  qm::Text DllName;
  qm::Text FormatDescription;
  qm::Text FilenameExtension;
  qm::Text MimeType;
  std::uint32_t Flags = 0;
  std::uint32_t Version = 0;
  std::uint32_t SigCount = 0;
  std::uint32_t SigSize = 0;
  qm::ByteBuffer SigPattern;  // SigCount x SigSize bytes
  qm::ByteBuffer SigMask;
};

// Replaces `encoders` by the installed encoders and returns their count; 0 (array untouched)
// when GDI+ cannot say how many there are. A text GDI+ leaves null reads as empty.
int GetImageEncoders(std::vector<ImageCodecRecord>& encoders);

// The Clsid of the first encoder whose FormatID equals `formatId` byte for byte; empty when none.
qm::Text EncoderClsidForFormat(const qm::Text& formatId);

}  // namespace graphics

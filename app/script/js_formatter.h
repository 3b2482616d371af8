#pragma once
// The JavaScript pretty-printer: a JScript program run in a fresh script host.
#include <optional>

#include "common/text.h"

namespace app {

// JScript source defining go(code, type, style): type 1 compresses, any other type lays the
// code out in the given style (0: "{" ends the line, 1: "{" on a line of its own, other: no
// line break after "{").
extern const char* const JsFormatter;

// The code pretty-printed; nothing when it could not be done (no script engine, or the
// formatter failed), so the caller keeps what it has.
std::optional<qm::Text> FormatScript(const qm::Text& code, int type = 0, int style = 1);

}  // namespace app

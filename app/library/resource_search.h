#pragma once
// The library search: "@" first searches the tools by name or author, anything else the
// tutorials by title or author; letters match either case and a keyword never matches from
// inside a double-byte character.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/library/list_formats.h"

namespace app {

struct SearchRequest {
  bool Tools = false;
  Text Keyword;
};

// What the search box text asks for: a leading "@" means tools, and every "@" is dropped.
SearchRequest ParseSearchBox(std::string_view box);

// An empty keyword is contained in every non-empty text and in no empty one.
bool SearchMatches(std::string_view text, std::string_view keyword);

// 1-based record indexes of the matches, in array order.
std::vector<std::int32_t> SearchTools(const qm::Array<ToolRecord>& tools, std::string_view keyword);
std::vector<std::int32_t> SearchTutorials(const qm::Array<TutorialRecord>& tutorials, std::string_view keyword);

}  // namespace app

/*
 * Turns the search box text into a request, then scans one record array for matches on two fields,
 * ignoring case, and returns 1-based positions. ParseSearchBox picks the array; SearchTools or
 * SearchTutorials then run SearchMatches over each record.
 */
#include "app/library/resource_search.h"

#include "common/gbk_text.h"

namespace app {

SearchRequest ParseSearchBox(std::string_view box) {
  SearchRequest request;
  // Only the first byte decides the kind of search, so "a@b" searches the tutorials with its "@"
  // kept.
  request.Tools = !box.empty() && box.front() == '@';
  // "@" is also a valid second byte of a GBK character: only whole "@" characters go.
  request.Keyword = request.Tools ? qm::Replace(box, "@", "") : Text(box);
  return request;
}

bool SearchMatches(std::string_view text, std::string_view keyword) {
  return !text.empty() && qm::Contains(text, keyword, qm::Case::Ignore);
}

std::vector<std::int32_t> SearchTools(const qm::Array<ToolRecord>& tools, std::string_view keyword) {
  std::vector<std::int32_t> found;
  std::int32_t index = 0;
  for (const ToolRecord& tool : tools) {
    // The index goes up before the test, so the first record is reported as 1.
    ++index;
    if (SearchMatches(tool.Name, keyword) || SearchMatches(tool.Author, keyword)) found.push_back(index);
  }
  return found;
}

std::vector<std::int32_t> SearchTutorials(const qm::Array<TutorialRecord>& tutorials, std::string_view keyword) {
  std::vector<std::int32_t> found;
  std::int32_t index = 0;
  for (const TutorialRecord& tutorial : tutorials) {
    ++index;
    if (SearchMatches(tutorial.Title, keyword) || SearchMatches(tutorial.Author, keyword)) found.push_back(index);
  }
  return found;
}

}  // namespace app

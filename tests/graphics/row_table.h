#pragma once
// A table of checks run inside one test: every row runs, and the failure names each failing
// row with what it saw. (Each test is a process start under Wine; a row is not.)
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace graphics_tests {

// What a row found wrong; empty when it passed.
class RowProblems {
 public:
  template <class T>
  RowProblems& operator<<(const T& value) {
    text_ << value;
    return *this;
  }
  // Adds "what: got G, want W" unless got == want.
  template <class G, class W>
  void Expect(const char* what, const G& got, const W& want) {
    if (!(got == want)) text_ << what << ": got " << got << ", want " << want << "; ";
  }
  void Expect(const char* what, bool holds) {
    if (!holds) text_ << what << "; ";
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

struct Row {
  const char* name;
  std::function<void(RowProblems&)> check;
};

inline void RunRows(const std::vector<Row>& rows) {
  std::string failures;
  for (const Row& row : rows) {
    RowProblems problems;
    row.check(problems);
    if (!problems.Text().empty()) failures += std::string("\n  ") + row.name + ": " + problems.Text();
  }
  EXPECT_TRUE(failures.empty()) << "failing rows:" << failures;
}

}  // namespace graphics_tests

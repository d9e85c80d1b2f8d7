// Id lists as the game's tables write them ("47816-47821, 48004, 49274"),
// turned into a membership test over a fixed id range, so that a test can
// hold a classification member against the list text itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every id from kIdRangeFirst to kIdRangeLast is tested by the whole-range
// checks: -1, 0 and every definition category up to 9.
inline constexpr int kIdRangeFirst = -1;
inline constexpr int kIdRangeLast = 99999;

// Holds got(id) against want(id) for every id of the range, reporting only
// the first few ids where they differ.
template <typename Got, typename Want>
void ExpectAgreesOverIdRange(const std::string& label, Got got, Want want) {
  int wrong = 0;
  for (int id = kIdRangeFirst; id <= kIdRangeLast && wrong < 5; ++id) {
    const int g = int(got(id)), w = int(want(id));
    if (g == w) continue;
    ++wrong;
    ADD_FAILURE() << label << " id " << id << " gave " << g << " want " << w;
  }
}

class IdListText {
 public:
  // Comma-separated ids and inclusive ranges "a-b"; "" or "nothing" is the
  // empty list. A malformed list fails the calling test.
  explicit IdListText(const std::string& text);
  // Adds another list (a union written as several pieces).
  IdListText& Add(const std::string& text);

  bool Contains(int id) const;
  int Count() const;

 private:
  std::vector<bool> m_in;  // indexed by id - kIdRangeFirst
};

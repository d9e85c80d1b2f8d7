/*
 * Turns list text into one flag per id of the range, so a lookup is a single index. Add only sets
 * flags, so repeated calls build a union, and Count takes an id named twice as one.
 */
#include "support/id_list_text.h"

#include <gtest/gtest.h>

#include <sstream>

IdListText::IdListText(const std::string& text) : m_in(size_t(kIdRangeLast - kIdRangeFirst + 1), false) { Add(text); }

IdListText& IdListText::Add(const std::string& text) {
  if (text.empty() || text == "nothing") return *this;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    size_t start = item.find_first_not_of(' ');
    EXPECT_NE(start, std::string::npos) << "empty item in \"" << text << "\"";
    if (start == std::string::npos) continue;
    item = item.substr(start);
    size_t dash = item.find('-');
    int lo = 0, hi = 0;
    try {
      lo = std::stoi(item.substr(0, dash));
      hi = dash == std::string::npos ? lo : std::stoi(item.substr(dash + 1));
    } catch (...) {
      ADD_FAILURE() << "bad item \"" << item << "\" in \"" << text << "\"";
      continue;
    }
    EXPECT_LE(lo, hi) << item;
    EXPECT_GE(lo, kIdRangeFirst) << item;
    EXPECT_LE(hi, kIdRangeLast) << item;
    // An id outside the range has already failed the test above; the check here keeps it from
    // indexing past m_in. Id -1 is slot 0, so 48004 sets slot 48005.
    for (int id = lo; id <= hi; ++id)
      if (id >= kIdRangeFirst && id <= kIdRangeLast) m_in[size_t(id - kIdRangeFirst)] = true;
  }
  return *this;
}

bool IdListText::Contains(int id) const {
  if (id < kIdRangeFirst || id > kIdRangeLast) return false;
  return m_in[size_t(id - kIdRangeFirst)];
}

int IdListText::Count() const {
  int n = 0;
  for (bool b : m_in) n += b ? 1 : 0;
  return n;
}

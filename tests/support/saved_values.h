// Keeps copies of process-wide values a test changes (globals, plain arrays)
// and puts them back when it goes, newest first, so the next test in the
// process finds them as they were.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

class SavedValues {
 public:
  SavedValues() = default;
  SavedValues(const SavedValues&) = delete;
  SavedValues& operator=(const SavedValues&) = delete;
  ~SavedValues() { Restore(); }

  template <class T>
  void Keep(T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values are copied back byte for byte");
    Saved s{&value, std::vector<unsigned char>(sizeof(T))};
    std::memcpy(s.bytes.data(), &value, sizeof(T));
    m_saved.push_back(std::move(s));
  }

  template <class... T>
  void KeepAll(T&... values) {
    (Keep(values), ...);
  }

  // Puts every kept value back now and forgets them.
  void Restore() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
      std::memcpy(it->where, it->bytes.data(), it->bytes.size());
    m_saved.clear();
  }

 private:
  struct Saved {
    void* where;
    std::vector<unsigned char> bytes;
  };
  std::vector<Saved> m_saved;
};

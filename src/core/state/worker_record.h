// A process-wide record that the connection's worker writes and the main
// thread reads. The worker writes the record whole under its lock and sets
// the ready and changed flags inside that lock; a reader copies it whole
// under the same lock, so no reader ever sees a half-written record. Every
// window reads through its copy, never the record itself.
//
// T is a plain record (trivially copyable): copies are byte copies of it.
// The lock is the record's own, or one named elsewhere that other code
// (a window that merges the record) must also take.
#pragma once

#include <cstdint>
#include <mutex>
#include <type_traits>

template <class T>
class BCWorkerRecord {
  static_assert(std::is_trivially_copyable_v<T>, "a worker record is copied whole");

 public:
  BCWorkerRecord() : m_cs(m_csOwn) {}
  explicit BCWorkerRecord(std::recursive_mutex& cs) : m_cs(cs) {}
  BCWorkerRecord(const BCWorkerRecord&) = delete;
  BCWorkerRecord& operator=(const BCWorkerRecord&) = delete;

  // Worker: replaces the record and marks it ready and changed.
  void Write(const T& value) {
    std::lock_guard<std::recursive_mutex> lock(m_cs);
    m_value = value;
    m_bReady = 1;
    m_bChanged = 1;
    ++m_uSerial;
  }
  // Any thread: copies the record into *out; 1 when it was ever written
  // since the last Clear (out is the empty record otherwise).
  int Read(T* out) const {
    std::lock_guard<std::recursive_mutex> lock(m_cs);
    *out = m_value;
    return m_bReady;
  }
  // Main thread: when the record changed since the last take, copies it
  // into *out, clears the changed flag and answers 1; else 0 and out stays.
  int TakeChanged(T* out) {
    std::lock_guard<std::recursive_mutex> lock(m_cs);
    if (!m_bChanged) return 0;
    *out = m_value;
    m_bChanged = 0;
    return 1;
  }
  int IsReady() const {
    std::lock_guard<std::recursive_mutex> lock(m_cs);
    return m_bReady;
  }
  // How many writes the record has seen (a reader that keeps the last
  // number it saw knows whether its copy is current).
  uint32_t GetSerial() const {
    std::lock_guard<std::recursive_mutex> lock(m_cs);
    return m_uSerial;
  }
  // Empties the record and both flags (zone load, log-out).
  void Clear() {
    std::lock_guard<std::recursive_mutex> lock(m_cs);
    m_value = T{};
    m_bReady = 0;
    m_bChanged = 0;
  }
  std::recursive_mutex& GetLock() const { return m_cs; }

 private:
  std::recursive_mutex m_csOwn;
  std::recursive_mutex& m_cs;
  T m_value{};
  int32_t m_bReady = 0;
  int32_t m_bChanged = 0;
  uint32_t m_uSerial = 0;
};

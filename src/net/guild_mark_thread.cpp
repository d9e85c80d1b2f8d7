#include "net/guild_mark_thread.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "net/msg_ids.h"
#include "net/wire_format.h"
#include "platform/net/socket.h"
#include "platform/system/little_endian.h"

BCGuildMarkThread g_bcGuildMarkThread;
std::atomic<int> g_guildMarkValue{-1};

namespace {
constexpr uint32_t kPollWaitMs = 1000;

struct MarkFileJob {
  std::string path;
  std::vector<uint8_t> bytes;
};

// The writer of the mark pictures. It is made on first use, after the file
// layer it writes through, so at exit it is taken down first: its destructor
// drops what is still queued and joins the thread.
class MarkFileWriter {
 public:
  ~MarkFileWriter() { Stop(); }

  // Drops what is still queued and joins the thread; nothing is queued
  // after it.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(m_cs);
      m_bStop = true;
      m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    m_idle.notify_all();
  }

  int Queue(const char* pszPath, const uint8_t* pBytes, uint32_t size) {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_bStop || int(m_jobs.size()) >= GUILD_MARK_WRITES_MAX || size > GUILD_MARK_WRITE_BYTES_MAX - m_iBytes)
      return 0;
    MarkFileJob job;
    job.path = pszPath;
    job.bytes.assign(pBytes, pBytes + size);
    m_jobs.push_back(std::move(job));
    m_iBytes += size;
    if (!m_thread.joinable()) m_thread = std::thread(&MarkFileWriter::Run, this);
    m_wake.notify_all();
    return 1;
  }

  int WaitIdle(uint32_t iTimeoutMs) {
    std::unique_lock<std::mutex> lock(m_cs);
    return m_idle.wait_for(lock, std::chrono::milliseconds(iTimeoutMs),
                           [this] { return m_jobs.empty() && !m_bWriting; })
               ? 1
               : 0;
  }

  int Pending() {
    std::lock_guard<std::mutex> lock(m_cs);
    return int(m_jobs.size()) + (m_bWriting ? 1 : 0);
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_cs);
    for (;;) {
      m_wake.wait(lock, [this] { return m_bStop || !m_jobs.empty(); });
      if (m_bStop) return;
      MarkFileJob job = std::move(m_jobs.front());
      m_jobs.pop_front();
      m_bWriting = true;
      lock.unlock();
      Write(job);
      lock.lock();
      m_iBytes -= uint32_t(job.bytes.size());
      m_bWriting = false;
      if (m_jobs.empty()) m_idle.notify_all();
    }
  }

  // A folder that cannot be written fails every mark of an answer alike:
  // one line for a run of failures, not one per file.
  void Write(const MarkFileJob& job) {
    HANDLE h = FileCreateWrite(job.path.c_str(), nullptr);
    int ok = h != INVALID_HANDLE_VALUE;
    if (ok) {
      if (!job.bytes.empty()) ok = FileWriteBytes(h, job.bytes.data(), uint32_t(job.bytes.size()));
      FileClose(h);
    }
    if (!ok && !m_bFailing) WriteErrorLog("WriteGuildMarkImage Error[%s]", job.path.c_str());
    m_bFailing = !ok;
  }

  std::mutex m_cs;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<MarkFileJob> m_jobs;
  uint32_t m_iBytes = 0;
  bool m_bWriting = false;
  bool m_bStop = false;
  bool m_bFailing = false;  // the writer thread's own
  std::thread m_thread;
};

MarkFileWriter& Writer() {
  static MarkFileWriter writer;
  return writer;
}
}  // namespace

int BCGuildMarkThread::QueueMarkFile(const char* pszPath, const uint8_t* pBytes, uint32_t size) {
  if (pszPath == nullptr || (pBytes == nullptr && size != 0)) return 0;
  return Writer().Queue(pszPath, pBytes, size);
}

int BCGuildMarkThread::WaitMarkFilesWritten(uint32_t iTimeoutMs) { return Writer().WaitIdle(iTimeoutMs); }

int BCGuildMarkThread::GetMarkFilesPending() { return Writer().Pending(); }

void BCGuildMarkThread::StopMarkFileWriter() { Writer().Stop(); }

int BCGuildMarkThread::Close() { return BCTcpSocket::Close(); }

void BCGuildMarkThread::ResetRecv() { BCTcpSocket::ResetRecv(); }

int BCGuildMarkThread::Poll() {
  if (m_bStop.load()) return 0;
  int readable = 1, writable = 1;
  if (PlatSocketWait(m_socket, &readable, &writable, kPollWaitMs) < 0) return 0;
  if (readable) {
    if (!Receive()) return 0;
    while (DispatchPacket()) {
    }
  }
  if (writable) {
    {
      std::lock_guard<std::recursive_mutex> lock(m_csRecv);
      if (!m_bConnected) m_bConnected = 1;
    }
    FlushSend();
  }
  return 1;
}

int BCGuildMarkThread::DispatchPacket() {
  if (!m_bEnabled) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  // The connection's own whole-packet step: a packet straddling the ring's
  // end is made contiguous behind it.
  const int size = LocateWholePacket();
  if (size == 0) return 0;
  const uint16_t id = LoadU16(m_pRecvRead + 2);
  if (id == MSG_ANS_UPLOAD_GUILD_MARK && size >= PACKET_HEADER_SIZE + 4)
    g_guildMarkValue.store(int32_t(LoadU32(m_pRecvRead + PACKET_HEADER_SIZE)));
  ConsumePacket(size);
  return 1;
}

int BCGuildMarkThread::FeedRecv(const void* bytes, int n) {
  std::lock_guard<std::recursive_mutex> lock(m_csRecv);
  if (m_pRecvBase == nullptr || n < 0 || n > m_iRecvRingSize - 1 - RecvUnreadLocked()) return 0;
  const uint8_t* src = static_cast<const uint8_t*>(bytes);
  for (int i = 0; i < n; ++i) {
    *m_pRecvWrite++ = src[i];
    if (m_pRecvWrite >= m_pRecvBase + m_iRecvRingSize) m_pRecvWrite = m_pRecvBase;
  }
  NoteRecvUnread();
  return 1;
}

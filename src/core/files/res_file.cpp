/*
 * Loads a keyed record file whole and finds records by key or by table index, as a pointer into
 * the image in memory or as the file handle moved to the record. Open checks the tables against
 * the file size, copies keys and offsets out, then builds the hash index and the record ends that
 * the lookups rely on. Key lookups go through FindIndex, then SetCursor or SeekRecord. There is
 * one cursor and one file position per object, so a later locate of the same kind replaces the
 * earlier one.
 */
#include "core/files/res_file.h"

#include <algorithm>
#include <new>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "platform/system/large_buffer.h"
#include "platform/system/little_endian.h"

int g_bResFileLinearSearch = 0;

namespace {
// Multiplicative hash: the product wraps at 32 bits and its top bits pick the slot. With shift 28
// (16 slots) key 1 goes to slot 9 and key 2 to slot 3. The shift must stay below 32.
uint32_t HashSlot(uint32_t key, uint32_t shift) { return uint32_t(key * 2654435769u) >> shift; }
}  // namespace

BCResFile::BCResFile()
    : m_hFile(INVALID_HANDLE_VALUE),
      m_iCount(0),
      m_pKeys(nullptr),
      m_pOffsets(nullptr),
      m_pImage(nullptr),
      m_pReadImage(nullptr),
      m_bImageMapped(false),
      m_iImageSize(0),
      m_pCursor(nullptr),
      m_pCursorEnd(nullptr),
      m_iIndexShift(32) {}

BCResFile::~BCResFile() { Close(); }

int BCResFile::Open(const char* name, const char* extension) {
  m_hFile = FileOpenRead(name, extension);
  if (m_hFile == INVALID_HANDLE_VALUE) return 0;

  // The size bounds every table and record; a file that cannot hold its
  // own tables is damaged and refused here rather than read past.
  uint32_t size = FileGetSize(m_hFile);
  uint32_t count = 0;
  // The count is read only once the size is known to hold it. The sum is done in 64 bits because a
  // count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
  if (size == 0xFFFFFFFFu || size < RES_HEADER_SIZE || !FileReadUInt(m_hFile, &count) ||
      uint64_t(RES_HEADER_SIZE) + uint64_t(count) * RES_TABLE_ENTRY_SIZE > size) {
    WriteErrorLog("BCResFile::Open Damaged File[%s]", MakeFileName(name, extension));
    Close();
    return 0;
  }

  m_pKeys = new (std::nothrow) uint32_t[count + 1];
  m_pOffsets = new (std::nothrow) uint32_t[count + 1];
  if (m_pKeys == nullptr || m_pOffsets == nullptr) {
    Close();
    return 0;
  }
  // A large file is mapped where the system allows it; anything else is
  // read into a buffer of its own. Both hold the same bytes.
  m_iImageSize = size;
  // The image size is already stored, as Close needs it to unmap if a later step fails.
  m_pImage = PlatMapLargeFile(int(m_hFile), size);
  m_bImageMapped = m_pImage != nullptr;
  if (!m_bImageMapped) {
    m_pReadImage = PlatAllocLargeBuffer(size);
    m_pImage = m_pReadImage;
    if (m_pReadImage == nullptr) {
      Close();
      return 0;
    }
    // Reading the count moved the file position, so go back to 0; the image must include the
    // header for the absolute offsets to index it directly.
    if (FileSeek(m_hFile, 0, FILE_BEGIN) != 0 || !FileReadBytes(m_hFile, m_pReadImage, size)) {
      WriteErrorLog("BCResFile::Open Damaged File[%s]", MakeFileName(name, extension));
      Close();
      return 0;
    }
  }
  m_iCount = count;

  const uint8_t* keys = m_pImage + RES_HEADER_SIZE;
  const uint8_t* offsets = keys + uint64_t(count) * 4;
  for (uint32_t i = 0; i < count; ++i) {
    m_pKeys[i] = LoadU32(keys + uint64_t(i) * 4);
    m_pOffsets[i] = LoadU32(offsets + uint64_t(i) * 4);
    // The leading word must fit: in a file of 100 bytes offset 96 passes with an empty body, 97
    // fails.
    if (uint64_t(m_pOffsets[i]) + RES_RECORD_LEAD_SIZE > size) {
      WriteErrorLog("BCResFile::Open Damaged File[%s]", MakeFileName(name, extension));
      Close();
      return 0;
    }
  }
  m_pKeys[count] = 0;
  m_pOffsets[count] = 0;
  m_pCursor = m_pImage;
  m_pCursorEnd = m_pImage + m_iImageSize;
  // Both builders use the count, the copied tables and the image size, so they run last.
  BuildIndex();
  BuildRecordEnds();
  return 1;
}

void BCResFile::Close() {
  delete[] m_pKeys;
  delete[] m_pOffsets;
  // The flag and the size choose and describe the release, so they are reset only afterwards.
  if (m_bImageMapped)
    PlatUnmapLargeFile(m_pImage, m_iImageSize);
  else
    PlatFreeLargeBuffer(m_pReadImage);
  m_pKeys = nullptr;
  m_pOffsets = nullptr;
  m_pImage = nullptr;
  m_pReadImage = nullptr;
  m_bImageMapped = false;
  m_pCursor = nullptr;
  m_pCursorEnd = nullptr;
  // Swapping with an empty vector gives the storage back, which clear() would not do.
  std::vector<uint32_t>().swap(m_recordEnds);
  m_iImageSize = 0;
  m_iCount = 0;
  std::vector<uint32_t>().swap(m_index);
  m_iIndexShift = 32;
  if (m_hFile != INVALID_HANDLE_VALUE) FileClose(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}

uint32_t BCResFile::GetKey(uint32_t index) const {
  if (m_pKeys == nullptr || index >= m_iCount) return 0;
  return m_pKeys[index];
}

// At least 16 slots and never more than half full: 100 keys need 200, giving 256 slots and a shift
// of 24. The free slots are what ends a probe for an absent key.
void BCResFile::BuildIndex() {
  uint32_t bits = 4;
  while ((uint64_t(1) << bits) < uint64_t(m_iCount) * 2) ++bits;
  m_iIndexShift = 32 - bits;
  m_index.assign(size_t(1) << bits, 0);
  const uint32_t mask = (uint32_t(1) << bits) - 1;
  for (uint32_t i = 0; i < m_iCount; ++i) {
    uint32_t slot = HashSlot(m_pKeys[i], m_iIndexShift);
    // Walking in table order and keeping an existing entry makes the first
    // occurrence of a duplicate key the one found, as the scan finds it.
    while (m_index[slot] != 0 && m_pKeys[m_index[slot] - 1] != m_pKeys[i]) slot = (slot + 1) & mask;
    if (m_index[slot] == 0) m_index[slot] = i + 1;
  }
}

void BCResFile::BuildRecordEnds() {
  // A record runs up to the next greater record offset; records sharing an
  // offset share their extent.
  m_recordEnds.resize(m_iCount);
  // Tables are mostly written in file order: then the next greater offset
  // is the next different one after a record's, found walking back once.
  if (std::is_sorted(m_pOffsets, m_pOffsets + m_iCount)) {
    // Example: offsets 28, 28, 40 in an image of 60 bytes give, from the back, ends 60, 40, 40.
    uint32_t nextGreater = m_iImageSize;
    for (uint32_t i = m_iCount; i-- > 0;) {
      if (i + 1 < m_iCount && m_pOffsets[i] < m_pOffsets[i + 1]) nextGreater = m_pOffsets[i + 1];
      m_recordEnds[i] = nextGreater;
    }
    return;
  }
  // The offsets stay in table order and a copy is sorted; upper_bound steps over equal offsets to
  // the next greater one.
  std::vector<uint32_t> starts(m_pOffsets, m_pOffsets + m_iCount);
  std::sort(starts.begin(), starts.end());
  for (uint32_t i = 0; i < m_iCount; ++i) {
    auto next = std::upper_bound(starts.begin(), starts.end(), m_pOffsets[i]);
    m_recordEnds[i] = next == starts.end() ? m_iImageSize : *next;
  }
}

// The caller has checked that index is below m_iCount.
const uint8_t* BCResFile::SetCursor(uint32_t index) {
  m_pCursor = m_pImage + m_pOffsets[index] + RES_RECORD_LEAD_SIZE;
  m_pCursorEnd = m_pImage + m_recordEnds[index];
  // Records closer together than the leading word get an empty body: offsets 28 and 30 put the
  // cursor at 32 and the end at 30, raised to 32.
  if (m_pCursorEnd < m_pCursor) m_pCursorEnd = m_pCursor;
  return m_pCursor;
}

uint32_t BCResFile::FindIndexHashed(uint32_t key) const {
  // A closed file has no index; leaving here also avoids hashing with a shift of 32.
  if (m_index.empty()) return m_iCount;
  const uint32_t mask = uint32_t(m_index.size() - 1);
  for (uint32_t slot = HashSlot(key, m_iIndexShift);; slot = (slot + 1) & mask) {
    uint32_t entry = m_index[slot];
    if (entry == 0) return m_iCount;
    if (m_pKeys[entry - 1] == key) return entry - 1;
  }
}

// Writes to the key table on each call, so it cannot be const; stopping at m_iCount means the key
// is absent.
uint32_t BCResFile::FindIndexLinear(uint32_t key) {
  // The sentinel ends the scan without a bound test.
  m_pKeys[m_iCount] = key;
  uint32_t i = 0;
  while (m_pKeys[i] != key) ++i;
  return i;
}

uint32_t BCResFile::FindIndex(uint32_t key) {
  return g_bResFileLinearSearch ? FindIndexLinear(key) : FindIndexHashed(key);
}

// Reading the leading word is what moves the position to the body. The handle still belongs to
// this object, which closes it.
HANDLE BCResFile::SeekRecord(uint32_t index) {
  if (FileSeek(m_hFile, int32_t(m_pOffsets[index]), FILE_BEGIN) != m_pOffsets[index]) return INVALID_HANDLE_VALUE;
  uint32_t lead = 0;
  if (!FileReadUInt(m_hFile, &lead)) return INVALID_HANDLE_VALUE;
  return m_hFile;
}

HANDLE BCResFile::LocateByKey(uint32_t key) {
  if (m_hFile == INVALID_HANDLE_VALUE || m_pKeys == nullptr) return INVALID_HANDLE_VALUE;
  uint32_t index = FindIndex(key);
  if (index == m_iCount) {
    WriteErrorLog("BCResFile::LocateByKey Error[%d]", int(key));
    return INVALID_HANDLE_VALUE;
  }
  return SeekRecord(index);
}

const uint8_t* BCResFile::LocateMemByKey(uint32_t key) {
  if (m_pImage == nullptr || m_pKeys == nullptr) return nullptr;
  uint32_t index = FindIndex(key);
  // A miss leaves the earlier cursor and its end as they were.
  if (index == m_iCount) {
    WriteErrorLog("BCResFile::LocateMemByKey Error[%d]", int(key));
    return nullptr;
  }
  return SetCursor(index);
}

int BCResFile::HasKey(uint32_t key) {
  if (m_pKeys == nullptr) return 0;
  return FindIndex(key) != m_iCount ? 1 : 0;
}

// Also reaches the later records of a duplicate key, which a lookup by key does not find.
const uint8_t* BCResFile::LocateMemByIndex(uint32_t index) {
  if (m_pImage == nullptr || m_pKeys == nullptr || index >= m_iCount) return nullptr;
  return SetCursor(index);
}

HANDLE BCResFile::LocateByIndex(uint32_t index) {
  if (m_hFile == INVALID_HANDLE_VALUE || m_pKeys == nullptr || index >= m_iCount) return INVALID_HANDLE_VALUE;
  return SeekRecord(index);
}

// Keyed record files (".RES"): the container of nearly every data table.
//
// Layout, all words 32-bit little-endian unsigned:
//   0                 count
//   4                 keys[count]     the key of record i, in any order
//   4 + 4 * count     offsets[count]  absolute file position of record i
//   anywhere behind   records: one leading word the readers skip, then the
//                     body of the file's kind
// A key that occurs twice is found at its first index.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/file/file_system.h"

inline constexpr const char* RES_FILE_EXTENSION = "RES";
inline constexpr uint32_t RES_HEADER_SIZE = 4;       // the count word
inline constexpr uint32_t RES_TABLE_ENTRY_SIZE = 8;  // one key and one offset
inline constexpr uint32_t RES_RECORD_LEAD_SIZE = 4;  // the skipped leading word

// Lookups normally go through a hash index built at open. When this is set
// they scan the key table instead, the way the format was first read; kept
// so benchmarks and tests can hold the two side by side.
extern int g_bResFileLinearSearch;

class BCResFile {
 public:
  BCResFile();
  ~BCResFile();
  BCResFile(const BCResFile&) = delete;
  BCResFile& operator=(const BCResFile&) = delete;

  // Opens the file and reads its tables and its whole image (a large file's
  // image is mapped rather than copied where the system allows). A file whose
  // tables or record offsets do not fit inside it fails to open, logged
  // once, so no later lookup can point outside the image.
  int Open(const char* name, const char* extension);
  int OpenRes(const char* name) { return Open(name, RES_FILE_EXTENSION); }
  // Frees the tables and the image and closes the handle; safe when closed.
  void Close();

  uint32_t GetCount() const { return m_iCount; }
  // The key of record index; 0 for an index outside the table.
  uint32_t GetKey(uint32_t index) const;

  // The file handle positioned just behind the leading word of the key's
  // record; INVALID_HANDLE_VALUE when the key is absent (logged) or the
  // file is not open (not logged).
  HANDLE LocateByKey(uint32_t key);
  // A pointer into the image just behind the record's leading word, also
  // kept as the cursor; null when the key is absent (logged) or the file is
  // not open (not logged).
  const uint8_t* LocateMemByKey(uint32_t key);
  // Whether the table holds the key; never logs and moves no cursor.
  int HasKey(uint32_t key);
  // The file handle positioned just behind the leading word of record
  // index; INVALID_HANDLE_VALUE for an index outside the table.
  HANDLE LocateByIndex(uint32_t index);
  // As LocateMemByKey for record index; null for an index outside the
  // table or a closed file (not logged).
  const uint8_t* LocateMemByIndex(uint32_t index);

  // The end of the image, so body readers can bound their reads; null when
  // closed.
  const uint8_t* GetImageEnd() const { return m_pImage ? m_pImage + m_iImageSize : nullptr; }
  const uint8_t* GetCursor() const { return m_pCursor; }
  // Where the record last located in memory ends: the start of the record
  // placed next in the file, or the end of the image. Body readers stop
  // there so that a short record is never read into its neighbour.
  const uint8_t* GetCursorEnd() const { return m_pCursorEnd; }

 private:
  // The first index holding key, or m_iCount when there is none.
  uint32_t FindIndex(uint32_t key);
  uint32_t FindIndexLinear(uint32_t key);
  uint32_t FindIndexHashed(uint32_t key) const;
  void BuildIndex();
  void BuildRecordEnds();
  const uint8_t* SetCursor(uint32_t index);
  HANDLE SeekRecord(uint32_t index);

  HANDLE m_hFile;
  uint32_t m_iCount;
  uint32_t* m_pKeys;        // count + 1 words; the last is the scan sentinel
  uint32_t* m_pOffsets;     // count + 1 words
  const uint8_t* m_pImage;  // the whole file, header included
  uint8_t* m_pReadImage;    // the buffer m_pImage reads from when not mapped
  bool m_bImageMapped;      // m_pImage maps the file
  uint32_t m_iImageSize;
  const uint8_t* m_pCursor;
  const uint8_t* m_pCursorEnd;
  std::vector<uint32_t> m_recordEnds;  // by record index, file positions
  // Open-addressed table of record index + 1 (0: empty slot), a power of
  // two at least twice the count.
  std::vector<uint32_t> m_index;
  uint32_t m_iIndexShift;
};

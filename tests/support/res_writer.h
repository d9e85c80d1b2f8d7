// Writers of keyed resource files (".RES") and of the text records inside
// them, for fixtures. They lay the bytes out from the format's own layout:
//   count | keys[count] | offsets[count] | records (leading word, body)
// and text variants as a 32-bit length (terminator included) and the bytes,
// all little-endian, independently of the client's readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The four bytes of v, little-endian.
std::string Le32(uint32_t v);

// One text variant: its length word (text size plus the terminator), the
// text and the terminating zero.
std::string TextVariantBytes(const std::string& text);
// A localised record: the variants for nation codes 0, 1, ... in order.
std::string LocalisedTextRecord(const std::vector<std::string>& variants);
// A single-variant record.
std::string SingleTextRecord(const std::string& text);

class ResFileWriter {
 public:
  // Appends a record to the key table and answers its index. The leading
  // word defaults to the key (readers never use it).
  size_t Add(uint32_t key, const std::string& body);
  void SetLeadWord(size_t index, uint32_t word);
  // The order in which the records follow the tables, as table indexes;
  // by default table order.
  void SetPlacement(const std::vector<size_t>& order);
  // Filler bytes before each record.
  void SetGap(uint32_t bytes);
  // Damage: a stored count other than the number of records, or a stored
  // offset other than the record's place.
  void SetStoredCount(uint32_t count);
  void SetStoredOffset(size_t index, uint32_t offset);

  std::string Build() const;
  // Where record index begins (its leading word) in what Build answers.
  uint32_t OffsetOf(size_t index) const;
  // Writes Build() to a real path; 1 on success.
  int WriteTo(const std::string& path) const;

 private:
  struct Record {
    uint32_t key;
    uint32_t lead;
    std::string body;
    bool hasStoredOffset;
    uint32_t storedOffset;
  };
  std::vector<uint32_t> LayOut() const;  // offsets by table index

  std::vector<Record> m_records;
  std::vector<size_t> m_placement;
  uint32_t m_gap = 0;
  bool m_hasStoredCount = false;
  uint32_t m_storedCount = 0;
};

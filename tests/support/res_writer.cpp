/*
 * Collects records and writes them behind a count, a key table and an offset table. LayOut
 * computes the positions for both Build and OffsetOf, so a test can find a record inside the built
 * bytes. Build must append records in the same order and with the same gaps that LayOut assumed,
 * or the offsets would point elsewhere. The stored count and stored offsets replace only the words
 * written and leave the layout alone.
 */
#include "support/res_writer.h"

#include <fstream>

#include "support/le_bytes.h"

std::string Le32(uint32_t v) { return Le32Bytes(v); }

std::string TextVariantBytes(const std::string& text) {
  return Le32(uint32_t(text.size() + 1)) + text + std::string(1, '\0');
}

std::string LocalisedTextRecord(const std::vector<std::string>& variants) {
  std::string out;
  for (const std::string& v : variants) out += TextVariantBytes(v);
  return out;
}

std::string SingleTextRecord(const std::string& text) { return TextVariantBytes(text); }

size_t ResFileWriter::Add(uint32_t key, const std::string& body) {
  m_records.push_back(Record{key, key, body, false, 0});
  return m_records.size() - 1;
}

// An index that Add has not returned makes at() throw std::out_of_range.
void ResFileWriter::SetLeadWord(size_t index, uint32_t word) { m_records.at(index).lead = word; }

void ResFileWriter::SetPlacement(const std::vector<size_t>& order) { m_placement = order; }

void ResFileWriter::SetGap(uint32_t bytes) { m_gap = bytes; }

void ResFileWriter::SetStoredCount(uint32_t count) {
  m_hasStoredCount = true;
  m_storedCount = count;
}

void ResFileWriter::SetStoredOffset(size_t index, uint32_t offset) {
  m_records.at(index).hasStoredOffset = true;
  m_records.at(index).storedOffset = offset;
}

std::vector<uint32_t> ResFileWriter::LayOut() const {
  std::vector<size_t> order = m_placement;
  if (order.empty())
    for (size_t i = 0; i < m_records.size(); ++i) order.push_back(i);
  // A record left out of a custom placement keeps offset 0, and Build writes its key but no body.
  std::vector<uint32_t> offsets(m_records.size(), 0);
  // The count takes 4 bytes and each record 8 in the tables. With two records, no gap and a first
  // body of 3 bytes, the offsets are 20 and 27.
  uint32_t pos = uint32_t(4 + 8 * m_records.size());
  for (size_t index : order) {
    pos += m_gap;
    offsets.at(index) = pos;
    pos += uint32_t(4 + m_records[index].body.size());
  }
  return offsets;
}

uint32_t ResFileWriter::OffsetOf(size_t index) const { return LayOut().at(index); }

std::string ResFileWriter::Build() const {
  std::vector<uint32_t> offsets = LayOut();
  std::string out = Le32(m_hasStoredCount ? m_storedCount : uint32_t(m_records.size()));
  for (const Record& r : m_records) out += Le32(r.key);
  for (size_t i = 0; i < m_records.size(); ++i)
    out += Le32(m_records[i].hasStoredOffset ? m_records[i].storedOffset : offsets[i]);
  // Records go where LayOut put them; the gaps are filled with 0xEE.
  std::vector<size_t> byPosition;
  for (size_t i = 0; i < m_records.size(); ++i) byPosition.push_back(i);
  std::vector<size_t> order = m_placement.empty() ? byPosition : m_placement;
  for (size_t index : order) {
    out.append(m_gap, char(0xEE));
    out += Le32(m_records[index].lead) + m_records[index].body;
  }
  return out;
}

int ResFileWriter::WriteTo(const std::string& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::string bytes = Build();
  file.write(bytes.data(), std::streamsize(bytes.size()));
  return file.good() ? 1 : 0;
}

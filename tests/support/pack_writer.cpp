/*
 * Writes a pack's data file and index as two separate steps, and reads an index back.
 * WritePackData returns the entries that describe what it wrote; passing them unchanged to
 * WritePackIndex gives a matching pair, while a test may edit them in between.
 */
#include "support/pack_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/le_bytes.h"

namespace {
constexpr uint32_t kVersion = 100;
constexpr size_t kNameBytes = 41;
// Size, name and offset: 4 + 41 + 4.
constexpr size_t kEntryBytes = 49;
constexpr size_t kHeaderBytes = 12;

void PutName(std::string& out, const std::string& name) {
  // A name of 41 bytes or more fills the field and leaves no closing zero.
  std::string field = name.substr(0, kNameBytes);
  field.resize(kNameBytes, '\0');
  out += field;
}

std::string Header(uint32_t count) {
  std::string h;
  PutLe32(h, kVersion);
  PutLe32(h, count);
  PutLe32(h, 0);
  return h;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}
}  // namespace

std::vector<PackWriterEntry> WritePackData(const std::string& realBase, const std::vector<PackWriterFile>& files) {
  std::string data = Header(uint32_t(files.size()));
  std::vector<PackWriterEntry> entries;
  for (const PackWriterFile& f : files) {
    // Taken before the record is appended, so the offset points at the record's own header, not at
    // its bytes. The first is 12; after a file of 3 bytes the next is 12 + 45 + 3 = 60.
    entries.push_back({uint32_t(f.bytes.size()), f.name, uint32_t(data.size())});
    PutLe32(data, uint32_t(f.bytes.size()));
    PutName(data, f.name);
    data += f.bytes;
  }
  WriteBytes(realBase + ".PAK", data);
  // Only the index order changes, as the data is already written; names equal but for case keep
  // their given order.
  std::stable_sort(entries.begin(), entries.end(), [](const PackWriterEntry& a, const PackWriterEntry& b) {
    std::string la = LowerAscii(a.name), lb = LowerAscii(b.name);
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
    return std::lexicographical_compare(la.begin(), la.end(), lb.begin(), lb.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
  });
  return entries;
}

void WritePackIndex(const std::string& realBase, const std::vector<PackWriterEntry>& entries, int64_t count) {
  // A negative count means the real number; any other is written as given, even if it disagrees
  // with the entries.
  std::string index = Header(count < 0 ? uint32_t(entries.size()) : uint32_t(count));
  for (const PackWriterEntry& e : entries) {
    PutLe32(index, e.size);
    PutName(index, e.name);
    PutLe32(index, e.offset);
  }
  WriteBytes(realBase + ".PAH", index);
}

std::vector<PackWriterEntry> WritePackPair(const std::string& realBase, const std::vector<PackWriterFile>& files) {
  std::vector<PackWriterEntry> entries = WritePackData(realBase, files);
  WritePackIndex(realBase, entries);
  return entries;
}

std::vector<PackWriterEntry> ReadPackIndexEntries(const std::string& realBase, uint32_t* count) {
  std::ifstream in(realBase + ".PAH", std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (count) *count = s.size() >= kHeaderBytes ? LoadLe32(s, 4) : 0;
  std::vector<PackWriterEntry> out;
  // Walks by file size, not by the header's count, and ignores an incomplete last entry.
  for (size_t at = kHeaderBytes; at + kEntryBytes <= s.size(); at += kEntryBytes) {
    std::string name = s.substr(at + 4, kNameBytes);
    // Without a zero, find gives npos and min keeps all 41 bytes.
    name.resize(std::min(name.find('\0'), name.size()));
    out.push_back({LoadLe32(s, at), name, LoadLe32(s, at + 4 + kNameBytes)});
  }
  return out;
}

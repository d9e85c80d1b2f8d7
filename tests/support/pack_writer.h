// Writes resource pack pairs (".PAK" data and ".PAH" index) for tests,
// byte by byte from the format's table:
//   header (both files): u32 version 100, u32 count, u32 reserved 0
//   index entry (49 bytes): u32 size, 41-byte zero-padded name, u32 offset
//   data record: 45-byte header (u32 size, 41-byte name) then the bytes
// Index entries are sorted by name with A-Z folded to lower case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackWriterFile {
  std::string name;
  std::string bytes;
};

// One index entry as it will be written; tests edit these to damage an
// index (a name of 41 bytes without terminator, a size or offset past the
// data file).
struct PackWriterEntry {
  uint32_t size = 0;
  std::string name;  // written into 41 bytes, zero-padded, cut at 41
  uint32_t offset = 0;
};

// Writes realBase + ".PAK" (the data file) and answers the index entries in
// sorted order, pointing at the records written. realBase is a real path
// relative to the working folder ("anikey/anikey0.pak"); folders are made.
std::vector<PackWriterEntry> WritePackData(const std::string& realBase, const std::vector<PackWriterFile>& files);
// Writes realBase + ".PAH" with the entries in the order given. count
// defaults to the number of entries.
void WritePackIndex(const std::string& realBase, const std::vector<PackWriterEntry>& entries, int64_t count = -1);
// Both files of a well-formed pair.
std::vector<PackWriterEntry> WritePackPair(const std::string& realBase, const std::vector<PackWriterFile>& files);

// The 49-byte index entries of a written index file, in file order, and its
// header count (for checking what a merge wrote).
std::vector<PackWriterEntry> ReadPackIndexEntries(const std::string& realBase, uint32_t* count);

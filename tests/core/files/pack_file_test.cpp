#include "core/files/pack_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/pack_writer.h"
#include "support/temp_dir.h"

namespace {
// Reads a file and hands back its bytes as a string ("<null>" on failure).
std::string Read(BCPackFile& pack, const char* name) {
  uint32_t size = 12345;
  uint8_t* buf = pack.ReadFile(name, &size);
  if (buf == nullptr) return size == 0 ? "<null>" : "<null, size set>";
  std::string s(reinterpret_cast<char*>(buf), size);
  delete[] buf;
  return s;
}

std::string ReadWith(uint8_t* (*reader)(const char*, uint32_t*), const char* name) {
  uint32_t size = 0;
  uint8_t* buf = reader(name, &size);
  if (buf == nullptr) return "<null>";
  std::string s(reinterpret_cast<char*>(buf), size);
  delete[] buf;
  return s;
}

class PackFileTest : public TempDirTest {
 protected:
  void TearDown() override {
    CloseAllPacks();
    for (auto& group : g_bcPackTable)
      for (BCPackFile*& slot : group) slot = nullptr;
    m_owned.clear();
    TempDirTest::TearDown();
  }
  // Opens a pack into a table slot, as the pack-opening step would.
  void OpenIntoTable(int group, int slot, const char* baseName) {
    m_owned.push_back(std::make_unique<BCPackFile>());
    ASSERT_EQ(m_owned.back()->Open(baseName), 1) << baseName;
    g_bcPackTable[group][slot] = m_owned.back().get();
  }
  std::vector<std::unique_ptr<BCPackFile>> m_owned;
};
}  // namespace

TEST_F(PackFileTest, FindsNamesWithoutRegardToCase) {
  WritePackPair(
      "img/tex.pak",
      {{"Tree.DDS", "tree bytes"}, {"rock_01.dds", "rock"}, {"ABC.tga", "abc"}, {"empty.wav", ""}, {"zeta.b3d", "z"}});
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\IMG\\tex.pak"), 1);  // the folder in another case too
  EXPECT_EQ(pack.GetCount(), 5u);
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {
      {"tree.dds", "tree bytes"}, {"TREE.DDS", "tree bytes"}, {"Tree.DDS", "tree bytes"},
      {"ROCK_01.DDS", "rock"},    {"abc.TGA", "abc"},         {"ZETA.B3D", "z"},
      {"tree.dd", "<null>"},      {"tree.ddss", "<null>"},    {"", "<null>"},
      {"aaa", "<null>"},          {"zzz", "<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(pack, c.name), c.want) << c.name;
  EXPECT_EQ(pack.FindEntry("tree.dds"), pack.FindEntry("TREE.dds"));
  EXPECT_EQ(pack.FindEntry(nullptr), nullptr);

  // A file of 0 bytes reads as an empty buffer, not as a failure.
  uint32_t size = 99;
  uint8_t* buf = pack.ReadFile("EMPTY.wav", &size);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(size, 0u);
  delete[] buf;
}

TEST_F(PackFileTest, OpensAnEmptyPackAndRefusesMissingHalves) {
  WritePackPair("p/none.pak", {});
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\p\\none.pak"), 1);
  EXPECT_EQ(pack.FindEntry("a"), nullptr);
  EXPECT_EQ(Read(pack, "a"), "<null>");

  WritePackData("p/noindex.pak", {{"a", "1"}});
  WritePackIndex("p/nodata.pak", {{1, "a", 12}});
  BCPackFile other;
  EXPECT_EQ(other.Open(".\\p\\noindex.pak"), 0);
  EXPECT_EQ(other.Open(".\\p\\nodata.pak"), 0);
  EXPECT_EQ(other.Open(".\\p\\absent.pak"), 0);
  EXPECT_EQ(other.IsOpen(), 0);
  other.Close();  // safe on a closed pack
  pack.Close();
  pack.Close();
  EXPECT_EQ(Read(pack, "a"), "<null>");
}

// The 41-byte name field may be full with no terminator: it is cut to 40
// characters instead of running into the offset field.
TEST_F(PackFileTest, CutsAnUnterminatedNameAtFortyCharacters) {
  std::string full(41, 'n');
  std::vector<PackWriterEntry> entries = WritePackData("p/long.pak", {{full, "payload"}});
  ASSERT_EQ(entries.size(), 1u);
  WritePackIndex("p/long.pak", entries);
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\p\\long.pak"), 1);
  const BSPackEntry* e = pack.FindEntry(std::string(40, 'N').c_str());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->name), std::string(40, 'n'));
  EXPECT_EQ(Read(pack, std::string(40, 'n').c_str()), "payload");
  EXPECT_EQ(pack.FindEntry(full.c_str()), nullptr);
}

// A damaged entry whose bytes would lie outside the data file fails its
// read; its neighbours still read.
TEST_F(PackFileTest, RefusesReadsOutsideTheDataFile) {
  std::vector<PackWriterEntry> good = WritePackData("p/bad.pak", {{"a", "AAAA"}, {"b", "BBBBBB"}});
  const uint32_t dataSize = 12 + 45 + 4 + 45 + 6;
  struct Case {
    const char* what;
    uint32_t size, offset;
    const char* want;
  } cases[] = {
      {"as written", 6, good[1].offset, "BBBBBB"},        {"ends exactly at the end", 6, dataSize - 45 - 6, "BBBBBB"},
      {"size one too many", 7, good[1].offset, "<null>"}, {"huge size", 0xFFFFFFF0u, good[1].offset, "<null>"},
      {"offset past the end", 1, dataSize, "<null>"},     {"offset wraps with the header", 1, 0xFFFFFFE0u, "<null>"},
  };
  for (const Case& c : cases) {
    std::vector<PackWriterEntry> entries = good;
    entries[1].size = c.size;
    entries[1].offset = c.offset;
    WritePackIndex("p/bad.pak", entries);
    BCPackFile pack;
    ASSERT_EQ(pack.Open(".\\p\\bad.pak"), 1) << c.what;
    EXPECT_EQ(Read(pack, "b"), c.want) << c.what;
    EXPECT_EQ(Read(pack, "a"), "AAAA") << c.what;
  }
  EXPECT_FALSE(Exists("ORUN_ERR000.TXT"));
}

TEST_F(PackFileTest, RefusesAnIndexShorterThanItsCount) {
  std::vector<PackWriterEntry> entries = WritePackData("p/short.pak", {{"a", "1"}, {"b", "2"}});
  WritePackIndex("p/short.pak", entries, 3);
  BCPackFile pack;
  EXPECT_EQ(pack.Open(".\\p\\short.pak"), 0);
  EXPECT_EQ(pack.IsOpen(), 0);
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "BCPackFile::Open Count Error[.\\p\\short.pak,3]");

  WritePackIndex("p/short.pak", entries, 0xFFFFFFFFll);
  EXPECT_EQ(pack.Open(".\\p\\short.pak"), 0);

  WriteFile("p/stub.pak.PAK", std::string(12, '\0'));
  WriteFile("p/stub.pak.PAH", std::string(7, '\0'));  // not even a header
  EXPECT_EQ(pack.Open(".\\p\\stub.pak"), 0);
}

TEST_F(PackFileTest, GroupsAreSearchedInSlotOrder) {
  for (int i = 0; i < 8; ++i) {
    std::vector<PackWriterFile> files = {{"own" + std::to_string(i) + ".b3a", "own" + std::to_string(i)}};
    if (i == 2 || i == 5) files.push_back({"Shared.B3A", "from anikey" + std::to_string(i)});
    WritePackPair("anikey/anikey" + std::to_string(i) + ".pak", files);
    OpenIntoTable(PACK_GROUP_ANIKEY, i, g_pszPackBaseNames[PACK_GROUP_ANIKEY][i]);
  }
  EXPECT_EQ(ReadWith(ReadFromAnikeyPack, "shared.b3a"), "from anikey2");
  EXPECT_EQ(ReadWith(ReadFromAnikeyPack, "OWN7.B3A"), "own7");
  EXPECT_EQ(ReadWith(ReadFromAnikeyPack, "missing.b3a"), "<null>");
  EXPECT_EQ(ReadWith(ReadFromDoodadPack, "own0.b3a"), "<null>");  // another group

  // An empty slot ends the group: packs behind it are not asked.
  g_bcPackTable[PACK_GROUP_ANIKEY][4] = nullptr;
  EXPECT_EQ(ReadWith(ReadFromAnikeyPack, "own5.b3a"), "<null>");
  EXPECT_EQ(ReadWith(ReadFromAnikeyPack, "own3.b3a"), "own3");
}

TEST_F(PackFileTest, ImageGroupsAreChosenByNumber) {
  WritePackPair("IMG/SFX/sfx0.pak", {{"spark.dds", "sfx"}});
  WritePackPair("IMG/INVIMG/invimg0.pak", {{"spark.dds", "inv"}});
  OpenIntoTable(PACK_GROUP_SFX_IMAGE, 0, g_pszPackBaseNames[PACK_GROUP_SFX_IMAGE][0]);
  OpenIntoTable(PACK_GROUP_INVIMG, 0, g_pszPackBaseNames[PACK_GROUP_INVIMG][0]);
  // The help pack sits in group 17, out of the image readers' range.
  g_bcPackTable[PACK_GROUP_HELP][0] = g_bcPackTable[PACK_GROUP_SFX_IMAGE][0];
  struct Case {
    int group;
    const char* want;
  } cases[] = {{3, "sfx"}, {5, "inv"}, {0, "<null>"}, {2, "<null>"}, {-1, "<null>"}, {17, "<null>"}, {18, "<null>"}};
  for (const Case& c : cases) {
    uint32_t size = 0;
    uint8_t* buf = ReadFromImagePack("SPARK.DDS", c.group, &size);
    std::string got = buf ? std::string(reinterpret_cast<char*>(buf), size) : "<null>";
    delete[] buf;
    EXPECT_EQ(got, c.want) << c.group;
  }
  EXPECT_EQ(ReadWith(ReadFromHelpPack, "spark.dds"), "sfx");
}

TEST_F(PackFileTest, PatchFilesReplaceAndExtendThePack) {
  std::vector<PackWriterEntry> written =
      WritePackPair("map/map0.pak", {{"a.txt", "AAAA"}, {"b.txt", "BB"}, {"c.txt", "CCC"}});
  const PackWriterEntry oldB = written[1];
  ASSERT_EQ(oldB.name, "b.txt");
  std::string longName = std::string(37, 'x') + ".txt";  // 41 characters
  WriteFile("patch/A.TXT", "XYZW");                      // same size: in place
  WriteFile("patch/b.txt", "longer bytes");              // other size: moved to the end
  WriteFile("patch/new.txt", "fresh");                   // not in the pack: added
  WriteFile("patch/zero.txt", "");                       // empty: only deleted
  WriteFile("patch/" + longName, "skipped");             // too long: left alone
  WriteFile("patch/sub.dir/inner.txt", "folder");        // folders are skipped

  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\map\\map0.pak"), 1);
  ASSERT_EQ(pack.ApplyPatchFiles(".\\patch\\*.*", ".\\patch\\"), 1);

  auto check = [&](BCPackFile& p, const char* when) {
    EXPECT_EQ(p.GetCount(), 4u) << when;
    EXPECT_EQ(Read(p, "a.txt"), "XYZW") << when;
    EXPECT_EQ(Read(p, "B.TXT"), "longer bytes") << when;
    EXPECT_EQ(Read(p, "c.txt"), "CCC") << when;
    EXPECT_EQ(Read(p, "new.txt"), "fresh") << when;
    EXPECT_EQ(Read(p, "zero.txt"), "<null>") << when;
  };
  check(pack, "in the open pack");
  pack.Close();
  BCPackFile again;
  ASSERT_EQ(again.Open(".\\map\\map0.pak"), 1);
  check(again, "after reopening");

  // The index keeps its file order with the new entry at the end; the moved
  // file's old slot in the data file has lost its name.
  uint32_t count = 0;
  std::vector<PackWriterEntry> index = ReadPackIndexEntries("map/map0.pak", &count);
  EXPECT_EQ(count, 4u);
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[0].name, "a.txt");
  EXPECT_EQ(index[1].name, "b.txt");
  EXPECT_EQ(index[1].size, 12u);
  EXPECT_GT(index[1].offset, oldB.offset);
  EXPECT_EQ(index[3].name, "new.txt");
  std::string data = ReadFile("map/map0.pak.PAK");
  EXPECT_EQ(data.substr(oldB.offset + 4, 41), std::string(41, '\0'));
  EXPECT_EQ(uint8_t(data[4]), 4u);  // data header count rewritten too

  EXPECT_FALSE(Exists("patch/A.TXT"));
  EXPECT_FALSE(Exists("patch/b.txt"));
  EXPECT_FALSE(Exists("patch/new.txt"));
  EXPECT_FALSE(Exists("patch/zero.txt"));
  EXPECT_TRUE(Exists("patch/" + longName));
  EXPECT_TRUE(Exists("patch/sub.dir/inner.txt"));
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT"), "Too Long Patch File[" + longName + ",41]\n");
}

// The main thread and the loader thread read one pack at once.
TEST_F(PackFileTest, TwoThreadsReadIdenticalBytes) {
  std::vector<PackWriterFile> files;
  for (int i = 0; i < 6; ++i) {
    std::string bytes(20000 + i * 997, '\0');
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = char((k * 31 + i * 7) & 0xFF);
    files.push_back({"file" + std::to_string(i) + ".bin", bytes});
  }
  WritePackPair("snd/snd0.pak", files);
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\snd\\snd0.pak"), 1);

  int mismatches[2] = {0, 0};
  auto reader = [&](int t) {
    for (int round = 0; round < 200; ++round) {
      int i = (t == 0) ? round % 6 : 5 - round % 6;
      if (Read(pack, files[i].name.c_str()) != files[i].bytes) ++mismatches[t];
    }
  };
  std::thread a(reader, 0), b(reader, 1);
  a.join();
  b.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

// A patch for an entry that points outside the data file is appended
// instead of written at the bogus place, so the file stays readable.
TEST_F(PackFileTest, PatchOfAnEntryOutsideTheDataFileIsAppended) {
  std::vector<PackWriterEntry> entries = WritePackData("map/map1.pak", {{"a.txt", "AAAA"}});
  const uint32_t dataSize = 12 + 45 + 4;
  entries[0].offset = 5000;
  WritePackIndex("map/map1.pak", entries);
  WriteFile("patch/a.txt", "QRST");
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\map\\map1.pak"), 1);
  EXPECT_EQ(Read(pack, "a.txt"), "<null>");
  ASSERT_EQ(pack.ApplyPatchFiles(".\\patch\\*.txt", ".\\patch\\"), 1);
  EXPECT_EQ(Read(pack, "a.txt"), "QRST");
  EXPECT_EQ(ReadFile("map/map1.pak.PAK").size(), size_t(dataSize + 45 + 4));
  uint32_t count = 0;
  EXPECT_EQ(ReadPackIndexEntries("map/map1.pak", &count)[0].offset, dataSize);
}

#include "platform/file/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class FileSystemTest : public TempDirTest {};

TEST_F(FileSystemTest, ResolvesEachComponentWithoutRegardToCase) {
  WriteFile("res/UNIT.res", "x");
  EXPECT_EQ(PlatResolvePath(".\\RES\\Unit.RES"), m_dir + "/res/UNIT.res");
  EXPECT_EQ(PlatResolvePath("res/unit.res"), m_dir + "/res/UNIT.res");
}

TEST_F(FileSystemTest, ExactNameWinsOverOtherCaseVariant) {
  WriteFile("data/abc", "1");
  WriteFile("data/ABC", "2");
  EXPECT_EQ(PlatResolvePath("data\\abc"), m_dir + "/data/abc");
  EXPECT_EQ(PlatResolvePath("data\\ABC"), m_dir + "/data/ABC");
  // Neither spelled exactly: the first in byte order.
  EXPECT_EQ(PlatResolvePath("data\\Abc"), m_dir + "/data/ABC");
}

TEST_F(FileSystemTest, MissingComponentsAreKeptAsWritten) {
  WriteFile("Img/a.txt", "1");
  EXPECT_EQ(PlatResolvePath(".\\img\\New\\File.TXT"), m_dir + "/Img/New/File.TXT");
}

TEST_F(FileSystemTest, FileCreatedOutsideTheLayerIsFoundAfterAnEarlierMiss) {
  WriteFile("res/a.txt", "1");
  EXPECT_EQ(PlatOpenFile("res\\B.TXT", PlatOpenMode::ReadExisting), INVALID_HANDLE_VALUE);
  WriteFile("res/b.txt", "2");
  HANDLE h = PlatOpenFile("RES\\B.TXT", PlatOpenMode::ReadExisting);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  PlatCloseHandle(h);
}

TEST_F(FileSystemTest, DirectoryCreatedThroughLayerIsFoundInAnotherCase) {
  ASSERT_EQ(PlatCreateDirectory(".\\ScreenShot"), 1);
  EXPECT_EQ(PlatIsDirectory("screenshot"), 1);
  EXPECT_EQ(PlatCreateDirectory("SCREENSHOT"), 1);  // exists already
  HANDLE h = PlatOpenFile("screenshot\\x.bmp", PlatOpenMode::CreateAlwaysWrite);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  PlatCloseHandle(h);
  EXPECT_TRUE(Exists("ScreenShot/x.bmp"));
}

// Files made through the layer join the folder's listing: each is found in
// another case at once, a name made again in another case opens the file
// there, and a file made outside afterwards is found once the folder's time
// tells the change.
TEST_F(FileSystemTest, FilesCreatedThroughLayerJoinTheListingAndOutsideChangesStillShow) {
  WriteFile("logs/keep.txt", "1");
  ASSERT_EQ(PlatPathExists("LOGS\\KEEP.TXT"), 1);  // the listing is read
  for (const char* name : {"logs\\b.txt", "logs\\B.TXT", "logs\\ERR000.TXT", "logs\\ERR001.TXT"}) {
    HANDLE h = PlatOpenFile(name, PlatOpenMode::CreateAlwaysWrite);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << name;
    PlatCloseHandle(h);
  }
  EXPECT_EQ(PlatResolvePath("LOGS\\err001.txt"), m_dir + "/logs/ERR001.TXT");
  EXPECT_EQ(PlatResolvePath("logs\\B.txt"), m_dir + "/logs/b.txt");
  EXPECT_EQ(PlatListDirectory("logs"), (std::vector<std::string>{"ERR000.TXT", "ERR001.TXT", "b.txt", "keep.txt"}));

  WriteFile("logs/Outside.txt", "2");
  // The folder's clock moves on, as it does between two changes apart in
  // time (within one tick of the clock both would carry the same time).
  struct timespec later[2] = {{0, UTIME_OMIT}, {PlatModifiedStamp("logs") / 1000000000 + 5, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (m_dir + "/logs").c_str(), later, 0), 0);
  HANDLE h = PlatOpenFile("logs\\OUTSIDE.TXT", PlatOpenMode::ReadExisting);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  PlatCloseHandle(h);
}

TEST_F(FileSystemTest, DeletedFileIsNoLongerOpened) {
  WriteFile("a.txt", "1");
  ASSERT_EQ(PlatPathExists("A.TXT"), 1);
  ASSERT_EQ(PlatDeleteFile("A.TXT"), 1);
  EXPECT_EQ(PlatOpenFile("a.txt", PlatOpenMode::ReadExisting), INVALID_HANDLE_VALUE);
}

TEST_F(FileSystemTest, ReplacedFileTakesTheOtherOnesPlaceUnderItsExistingName) {
  WriteFile("Opt/Orun.opt", "old");
  WriteFile("Opt/new.tmp", "new");
  ASSERT_EQ(PlatReplaceFile("OPT\\NEW.TMP", "opt\\orun.OPT"), 1);
  EXPECT_EQ(ReadFile("Opt/Orun.opt"), "new");
  EXPECT_FALSE(Exists("Opt/new.tmp"));
  EXPECT_EQ(PlatPathExists("opt\\new.tmp"), 0) << "the listing cache forgot the moved file";
  // A missing source changes nothing.
  EXPECT_EQ(PlatReplaceFile("opt\\gone.tmp", "opt\\orun.opt"), 0);
  EXPECT_EQ(ReadFile("Opt/Orun.opt"), "new");
  EXPECT_EQ(PlatReplaceFile("", "opt\\orun.opt"), 0);
}

TEST_F(FileSystemTest, AFlushPutsTheWrittenBytesOnDiskAndAnswersZeroForNoFile) {
  HANDLE h = PlatOpenFile("flushed.bin", PlatOpenMode::CreateAlwaysWrite);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  uint32_t moved = 0;
  ASSERT_EQ(PlatWriteFile(h, "abc", 3, &moved), 1);
  EXPECT_EQ(PlatFlushFile(h), 1);
  ASSERT_NE(PlatCloseHandle(h), 0);
  EXPECT_EQ(ReadFile("flushed.bin"), "abc");
  // A closed or invalid handle is a failure, never a flush reported done.
  EXPECT_EQ(PlatFlushFile(h), 0);
  EXPECT_EQ(PlatFlushFile(INVALID_HANDLE_VALUE), 0);
}

TEST_F(FileSystemTest, DirectoryIsNotOpenedAsFile) {
  WriteFile("dir/x", "1");
  EXPECT_EQ(PlatOpenFile("DIR", PlatOpenMode::ReadExisting), INVALID_HANDLE_VALUE);
}

TEST_F(FileSystemTest, ListsWithWildcardWithoutRegardToCase) {
  WriteFile("m/A.SCE", "");
  WriteFile("m/b.sce", "");
  WriteFile("m/c.hmf", "");
  std::vector<std::string> names = PlatListDirectory("M", "*.sce");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "A.SCE");
  EXPECT_EQ(names[1], "b.sce");
  EXPECT_EQ(PlatListDirectory("m", "?.HMF").size(), 1u);
  WriteFile("m/NODOT", "");
  EXPECT_EQ(PlatListDirectory("m", "*.*").size(), 4u);
}

TEST_F(FileSystemTest, SeekAndSizeUseThirtyTwoBits) {
  WriteFile("f.bin", "0123456789");
  HANDLE h = PlatOpenFile("F.BIN", PlatOpenMode::ReadExisting);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(PlatGetFileSize(h), 10u);
  EXPECT_EQ(PlatSetFilePointer(h, -3, FILE_END), 7u);
  EXPECT_EQ(PlatSetFilePointer(h, 1, FILE_CURRENT), 8u);
  EXPECT_EQ(PlatSetFilePointer(h, -20, FILE_BEGIN), 0xFFFFFFFFu);
  PlatCloseHandle(h);
}

// Reading opens answer by name as resolution does, whether the name is
// spelled as the file is (opened as written) or not (resolved): the file's
// bytes, or no handle for a missing name or a folder.
TEST_F(FileSystemTest, ReadOpenAnswersEachKindOfNameAsResolutionDoes) {
  WriteFile("res/a.txt", "a");
  WriteFile("data/abc", "1");
  WriteFile("data/ABC", "2");
  WriteFile("Img/Sub/p.tga", "p");
  const char* kMissing = nullptr;
  const struct {
    std::string name;
    const char* bytes;  // kMissing: no handle
  } cases[] = {
      {"res/a.txt", "a"},          {".\\res\\a.txt", "a"},
      {m_dir + "/res/a.txt", "a"}, {m_dir + "\\res\\a.txt", "a"},
      {"RES\\A.TXT", "a"},         {m_dir + "/RES/a.TXT", "a"},
      {"res//./a.txt", "a"},       {"res/../res/a.txt", "a"},
      {"res/a.txt/", "a"},  // resolution drops the closing slash
      {"img/sub/P.TGA", "p"},      {"data\\abc", "1"},
      {"data\\ABC", "2"},          {"data\\Abc", "2"},  // neither exact: the first in byte order
      {"res/none.txt", kMissing},  {"none/a.txt", kMissing},
      {"res", kMissing},           {"RES", kMissing},
      {"res/", kMissing},          {m_dir + "/res", kMissing},
      {"Img\\Sub", kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HANDLE h = PlatOpenFile(c.name.c_str(), PlatOpenMode::ReadExisting);
    if (c.bytes == kMissing) {
      EXPECT_EQ(h, INVALID_HANDLE_VALUE);
      if (h != INVALID_HANDLE_VALUE) PlatCloseHandle(h);
      continue;
    }
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    uint32_t moved = 0;
    EXPECT_EQ(PlatReadFile(h, buffer, sizeof buffer, &moved), 1);
    EXPECT_EQ(std::string(buffer, moved), c.bytes);
    EXPECT_EQ(PlatCloseHandle(h), 1);
  }
}

// A file gone since its folder was listed is not opened by its exact name,
// and one made outside the layer in another case is found by the new name.
TEST_F(FileSystemTest, ReadOpenFollowsFilesChangedOutsideAfterTheListing) {
  WriteFile("res/old.txt", "o");
  ASSERT_EQ(PlatPathExists("RES\\OLD.TXT"), 1);  // the folder is listed
  ASSERT_EQ(std::remove((m_dir + "/res/old.txt").c_str()), 0);
  EXPECT_EQ(PlatOpenFile("res/old.txt", PlatOpenMode::ReadExisting), INVALID_HANDLE_VALUE);
  EXPECT_EQ(PlatOpenFile("RES/OLD.TXT", PlatOpenMode::ReadExisting), INVALID_HANDLE_VALUE);
  WriteFile("res/New.txt", "n");
  HANDLE h = PlatOpenFile("res\\new.TXT", PlatOpenMode::ReadExisting);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(PlatCloseHandle(h), 1);
}

// A file's resolution answers the same real path and the identity of the
// file it names whether the name is spelled as the file is or not; a folder
// or a missing name has no identity.
TEST_F(FileSystemTest, ResolvedFileAnswersItsPathAndIdentityHoweverItIsSpelled) {
  WriteFile("res/a.txt", "a");
  WriteFile("data/abc", "1");
  WriteFile("data/ABC", "22");
  const struct {
    std::string name;
    std::string path;  // below m_dir
    const char* file;  // the file named, below m_dir; null: no identity
  } cases[] = {
      {"res/a.txt", "/res/a.txt", "res/a.txt"},
      {".\\res\\a.txt", "/res/a.txt", "res/a.txt"},
      {"res//./a.txt", "/res/a.txt", "res/a.txt"},
      {"res/../res/a.txt", "/res/../res/a.txt", "res/a.txt"},
      {m_dir + "\\res\\a.txt", "/res/a.txt", "res/a.txt"},
      {"res/a.txt/", "/res/a.txt", "res/a.txt"},
      {"RES\\A.TXT", "/res/a.txt", "res/a.txt"},
      {"data\\abc", "/data/abc", "data/abc"},
      {"data\\ABC", "/data/ABC", "data/ABC"},
      {"data\\Abc", "/data/ABC", "data/ABC"},  // neither exact: the first in byte order
      {"res", "/res", nullptr},
      {"RES/none.txt", "/res/none.txt", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlatFileIdentity identity;
    EXPECT_EQ(PlatResolveFile(c.name.c_str(), &identity), m_dir + c.path);
    if (c.file == nullptr) {
      EXPECT_EQ(identity.iSize, -1);
      continue;
    }
    struct stat st {};
    ASSERT_EQ(stat((m_dir + "/" + c.file).c_str(), &st), 0);
    EXPECT_EQ(identity.uDevice, uint64_t(st.st_dev));
    EXPECT_EQ(identity.uNumber, uint64_t(st.st_ino));
    EXPECT_EQ(identity.iSize, int64_t(st.st_size));
    EXPECT_EQ(identity.iModified, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
  }
}

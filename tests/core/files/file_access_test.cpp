/*
 * Exercises the file layer from name building up to whole-file loads. Names are given with
 * backslashes and in whatever case, and must reach the real file on disk; opens then hand out a
 * handle that the typed reads and writes, seeks and the close work on. Reads and writes answer 1
 * only when the full amount was moved, and failed opens answer INVALID_HANDLE_VALUE. Names that
 * leave the program folder are refused before a file is touched.
 */
#include "core/files/file_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

class FileAccessTest : public TempDirTest {};

TEST(MakeFileNameTest, JoinsNameAndExtension) {
  struct Case {
    const char* name;
    const char* ext;
    const char* want;
  } cases[] = {
      {"a", ".RES", "a.RES"},
      {"a", "RES", "a.RES"},
      {"a", "", "a"},
      {"a", nullptr, "a"},
      {".\\res\\textlist", "RES", ".\\res\\textlist.RES"},
  };
  // The dot is added only when the extension lacks one, and an empty or null extension adds
  // nothing, not even a dot.
  for (const Case& c : cases) EXPECT_STREQ(MakeFileName(c.name, c.ext), c.want) << c.name;
}

TEST(MakeFileNameTest, RefusesNamesThatDoNotFit) {
  // The longest full name is 255 characters, dot included. Beyond that the name is refused, not
  // cut, since a cut name could open a different file.
  std::string name(251, 'n');
  EXPECT_NE(MakeFileName(name.c_str(), "RES"), nullptr);  // 251 + 1 + 3 = 255
  name.push_back('n');
  EXPECT_EQ(MakeFileName(name.c_str(), "RES"), nullptr);  // 256
  std::string longName(300, 'x');
  EXPECT_EQ(FileOpenRead(longName.c_str(), "RES"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileCreateWrite(longName.c_str(), "TXT"), INVALID_HANDLE_VALUE);
}

TEST(PathTextTest, StripAndExtension) {
  struct Case {
    const char* in;
    const char* stripped;
    const char* ext;
    const char* noPath;
  } cases[] = {
      {"res\\a.b\\c", "res\\a.b\\c", "", "c"},
      {"x.tar.gz", "x.tar", "gz", "x.tar.gz"},
      {".\\img\\pic.TGA", ".\\img\\pic", "TGA", "pic.TGA"},
      {"noext", "noext", "", "noext"},
  };
  // Only a dot behind the last backslash starts an extension, so the one in the folder a.b is
  // ignored, and of several dots the last one counts.
  for (const Case& c : cases) {
    char buf[MAX_FILE_NAME_LEN];
    std::strcpy(buf, c.in);
    StripFileExtension(buf);
    EXPECT_STREQ(buf, c.stripped) << c.in;
    char ext[MAX_FILE_NAME_LEN];
    GetFileExtension(c.in, ext);
    EXPECT_STREQ(ext, c.ext) << c.in;
    // The strip functions change the buffer in place, so it is filled afresh for the second one.
    std::strcpy(buf, c.in);
    StripFilePath(buf);
    EXPECT_STREQ(buf, c.noPath) << c.in;
  }
}

TEST_F(FileAccessTest, OpensRealFileInOtherCase) {
  WriteFile("res/UNIT.res", "abcd");
  HANDLE h = FileOpenRead(".\\RES\\Unit", "RES");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  uint32_t v = 0;
  EXPECT_EQ(FileReadUInt(h, &v), 1);
  // The low byte comes first in the file: 'a' (0x61) ends up lowest and 'd' (0x64) highest.
  EXPECT_EQ(v, 0x64636261u);
  EXPECT_NE(FileClose(h), 0);
  EXPECT_EQ(FileExists(".\\res\\unit", "RES"), 1);
  EXPECT_EQ(FileExists(".\\res\\unit", "DAT"), 0);
}

TEST_F(FileAccessTest, CreatedFileIsFoundByNextLookupInAnotherCase) {
  // This file is here only so that the folder Save exists. The create below spells it "save" and
  // must land in it rather than beside it.
  WriteFile("Save/keep.txt", "");
  HANDLE h = FileCreateWrite(".\\save\\Option", "OPT");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  int32_t v = 0x01020304;
  EXPECT_EQ(FileWriteInt(h, &v), 1);
  FileClose(h);
  h = FileOpenRead("SAVE\\OPTION", "opt");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  int32_t back = 0;
  EXPECT_EQ(FileReadInt(h, &back), 1);
  EXPECT_EQ(back, v);
  FileClose(h);
  // The new file keeps the case its creator gave it, inside the folder's existing spelling.
  EXPECT_EQ(ReadFile("Save/Option.OPT").size(), 4u);
}

TEST_F(FileAccessTest, ShortReadAtEndOfFileFails) {
  WriteFile("f.bin", "0123456");
  HANDLE h = FileOpenRead("f.bin", nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Three bytes before the end of a 7-byte file is offset 4. An int needs four bytes and only
  // three are left, so the read fails.
  EXPECT_EQ(FileSeek(h, -3, FILE_END), 4u);
  int32_t v = 0;
  EXPECT_EQ(FileReadInt(h, &v), 0);
  EXPECT_EQ(FileSeek(h, 0, FILE_BEGIN), 0u);
  uint8_t b = 0;
  int16_t s = 0;
  char buf[4];
  EXPECT_EQ(FileReadByte(h, &b), 1);
  EXPECT_EQ(b, '0');
  EXPECT_EQ(FileReadShort(h, &s), 1);
  // 1 + 2 + 4 bytes use up all 7, so the next single byte fails.
  EXPECT_EQ(FileReadBytes(h, buf, 4), 1);
  EXPECT_EQ(FileReadByte(h, &b), 0);
  EXPECT_EQ(FileGetSize(h), 7u);
  FileClose(h);
}

TEST_F(FileAccessTest, CreateTruncatesAndWritesExactly) {
  WriteFile("out.txt", "old contents");
  // The other spelling reuses out.txt and empties it first. Without that, the tail of "old
  // contents" would follow the new text.
  HANDLE h = FileCreateWrite("OUT", "TXT");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The string goes out without its terminator, which is why the file ends up as just three bytes.
  EXPECT_EQ(FileWriteString(h, "hi"), 1);
  uint8_t b = '!';
  EXPECT_EQ(FileWriteByte(h, &b), 1);
  FileClose(h);
  EXPECT_EQ(ReadFile("out.txt"), "hi!");
}

TEST_F(FileAccessTest, ReadWriteOpenCreatesMissingFile) {
  HANDLE h = FileOpenReadWrite("pack", "PAK");
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileWriteBytes(h, "abc", 3), 1);
  // Reading and writing share one position, so it has to go back to the start before the bytes can
  // be read.
  EXPECT_EQ(FileSeek(h, 0, FILE_BEGIN), 0u);
  char buf[3];
  EXPECT_EQ(FileReadBytes(h, buf, 3), 1);
  EXPECT_EQ(std::string(buf, 3), "abc");
  FileClose(h);
}

TEST_F(FileAccessTest, InvalidHandleFailsEverywhere) {
  uint8_t b = 0;
  EXPECT_EQ(FileReadByte(INVALID_HANDLE_VALUE, &b), 0);
  EXPECT_EQ(FileWriteByte(INVALID_HANDLE_VALUE, &b), 0);
  // A failed seek answers 0xFFFFFFFF, because 0 is a valid position.
  EXPECT_EQ(FileSeek(INVALID_HANDLE_VALUE, 0, FILE_BEGIN), 0xFFFFFFFFu);
  EXPECT_EQ(FileOpenRead("missing", "RES"), INVALID_HANDLE_VALUE);
}

TEST_F(FileAccessTest, LoadWholeFile) {
  // The explicit length keeps the zero byte and what follows it. The returned size, not a
  // terminator, tells where the data ends.
  WriteFile("Data/Blob.bin", std::string("a\0b", 3));
  uint32_t size = 0;
  uint8_t* buf = LoadWholeFile("data\\blob.BIN", &size);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(buf[2], 'b');
  // The caller owns the returned array and frees it with delete[].
  delete[] buf;
  EXPECT_EQ(LoadWholeFile("none", &size), nullptr);
  // A failed load sets the size to 0, so the 3 from the load before does not linger.
  EXPECT_EQ(size, 0u);
}

// A run of files read into one buffer: each read answers exactly that
// file's bytes, a smaller file reuses the memory, a larger one grows it, and
// a missing file answers null without losing the buffer.
TEST_F(FileAccessTest, FilesReadIntoOneBufferAnswerEachFilesOwnBytes) {
  // Gives each file its own byte run, so leftovers of an earlier file in the shared buffer would
  // show up in the comparison.
  auto pattern = [](size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char(seed + char(i * 7));
    return s;
  };
  const std::string big = pattern(70000, 'a'), small = pattern(5, 'q'), bigger = pattern(300000, 'z');
  WriteFile("Pic/Big.tga", big);
  WriteFile("Pic/Small.tga", small);
  WriteFile("Pic/Bigger.tga", bigger);
  WriteFile("Pic/Empty.tga", "");

  BCFileBuffer buffer;
  uint32_t size = 7;
  const uint8_t* bytes = LoadWholeFileInto("pic\\big.tga", &buffer, &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), big);
  const uint8_t* first = bytes;

  bytes = LoadWholeFileInto("pic\\small.tga", &buffer, &size);
  ASSERT_NE(bytes, nullptr);
  // The same address means the memory was reused, so each load overwrites the bytes that an
  // earlier result points to.
  EXPECT_EQ(bytes, first);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), small);

  bytes = LoadWholeFileInto("pic\\empty.tga", &buffer, &size);
  // An empty file answers a pointer and size 0. Only the null pointer marks a failure.
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(size, 0u);

  bytes = LoadWholeFileInto("pic\\bigger.tga", &buffer, &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_GE(buffer.uiCapacity, bigger.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), bigger);

  // A value other than 0 beforehand proves that the failing call itself resets the size.
  size = 9;
  EXPECT_EQ(LoadWholeFileInto("pic\\none.tga", &buffer, &size), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(LoadWholeFileInto("pic\\big.tga", nullptr, &size), nullptr);
  bytes = LoadWholeFileInto("pic\\big.tga", &buffer, &size);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), big);
}

TEST_F(FileAccessTest, ReadTokenSkipsSeparators) {
  // The length of 21 is needed because the zero byte in the middle would otherwise end the string.
  // That byte separates tokens just as blanks and line ends do.
  WriteFile("t.txt", std::string("  \tone\r\ntwo\0threefour", 21));
  HANDLE h = FileOpenRead("t.txt", nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The maximum of 5 leaves out the terminator, so the buffer needs 6 bytes.
  char buf[6];
  EXPECT_EQ(FileReadToken(h, buf, 5), 3);
  EXPECT_STREQ(buf, "one");
  EXPECT_EQ(FileReadToken(h, buf, 5), 3);
  EXPECT_STREQ(buf, "two");
  EXPECT_EQ(FileReadToken(h, buf, 5), 5);  // cut at max
  EXPECT_STREQ(buf, "three");
  // The rest of a cut token is not skipped: "threefour" comes back as "three" and then "four".
  EXPECT_EQ(FileReadToken(h, buf, 5), 4);  // ends at end of file
  EXPECT_STREQ(buf, "four");
  EXPECT_EQ(FileReadToken(h, buf, 5), 0);
  FileClose(h);
}

TEST_F(FileAccessTest, NamesLeavingTheProgramFolderAreRefusedWithALine) {
  // The program folder is prog/; a file sits beside it.
  WriteFile("outside.txt", "secret");
  WriteFile("prog/res/in.txt", "ok");
  // The working folder stands for the program folder here, while WriteFile and ReadFile still name
  // files from the test's own folder.
  std::filesystem::current_path(m_dir + "/prog");
  const struct {
    const char* path;
    int inside;
  } cases[] = {
      {".\\res\\in.txt", 1},        {"res/in.txt", 1},
      {"res\\..\\res\\in.txt", 1},  {"..\\outside.txt", 0},
      {"..\\..\\etc\\passwd", 0},   {"res\\..\\..\\outside.txt", 0},
      {"\\etc\\passwd", 0},         {"/etc/passwd", 0},
      {"C:\\outside.txt", 0},       {"res/../../outside.txt", 0},
      {".\\.\\..\\outside.txt", 0},
  };
  // A ".." is fine as long as the path never climbs above its start: res\..\res goes 1, 0, 1,
  // while res\..\.. goes 1, 0, -1 and is refused. Absolute paths and drive letters are refused
  // outright.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsPathInsideProgramFolder(c.path), c.inside);
    HANDLE h = FileOpenRead(c.path, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.inside == 1 && std::strstr(c.path, "in.txt") != nullptr);
    if (h != INVALID_HANDLE_VALUE) FileClose(h);
    EXPECT_EQ(FileCreateWrite(c.path, nullptr) == INVALID_HANDLE_VALUE, c.inside == 0);
    uint32_t size = 0;
    uint8_t* bytes = LoadWholeFile(c.path, &size);
    // The contents are checked for refused paths only, since the create above has just emptied the
    // inside file.
    if (c.inside == 0) {
      EXPECT_EQ(bytes, nullptr);
    }
    delete[] bytes;
  }
  EXPECT_EQ(ReadFile("outside.txt"), "secret");
  // One line per refused open, naming the path.
  std::string log;
  // The folder is listed in no fixed order, so the log files are joined and only searched for
  // text, never compared as a whole.
  for (const auto& e : std::filesystem::directory_iterator(m_dir + "/prog"))
    if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) log += ReadFile("prog/" + e.path().filename().string());
  EXPECT_NE(log.find("FileOpen Refused Path[..\\..\\etc\\passwd]"), std::string::npos) << log;
  EXPECT_NE(log.find("FileOpen Refused Path[C:\\outside.txt]"), std::string::npos);
  EXPECT_EQ(log.find("in.txt"), std::string::npos);
  // The working folder belongs to the whole process and must be put back for whatever runs next.
  std::filesystem::current_path(m_dir);
}

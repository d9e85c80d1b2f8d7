#include "frontend/option_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/sound/volume_options.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"

namespace {
std::string Le32(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

int g_iChatTypeSeen = -1;
void RecordChatType(int t) { g_iChatTypeSeen = t; }
}  // namespace

class ClientOptionsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_clientOptions.SetDefaults();
    SetChatTypeSetter(RecordChatType);
    g_iChatTypeSeen = -1;
  }
  void TearDown() override {
    SetChatTypeSetter(nullptr);
    TempDirTest::TearDown();
  }
};

TEST_F(ClientOptionsTest, DefaultsAreTheRecordsStartingValues) {
  ClientOptions o;
  std::memset(&o, 0x5A, sizeof o);
  o.SetDefaults();
  const int32_t* w = reinterpret_cast<const int32_t*>(&o);
  for (int i = 0; i < 66; ++i) {
    int32_t want = (i == 0 || i == 1) ? 2 : i == 3 ? 1 : (i == 8 || i == 9) ? 3 : 0;
    EXPECT_EQ(w[i], want) << "word " << i;
  }
}

TEST_F(ClientOptionsTest, MissingFileGivesDefaultsAndAppliesVolumes) {
  g_clientOptions.m_iMusicLevel = 6;
  LoadClientOptions();
  EXPECT_EQ(g_clientOptions.m_iMusicLevel, 3);
  EXPECT_EQ(g_clientOptions.m_iShadowRange, 2);
  EXPECT_EQ(g_iBgmVolume, -1500);
  EXPECT_EQ(g_iEffectVolume, -1500);
  EXPECT_EQ(g_iChatTypeSeen, 0);
}

TEST_F(ClientOptionsTest, ShortFileReplacesOnlyItsLeadingBytes) {
  std::string bytes;
  for (int i = 0; i < 25; ++i) bytes += Le32(1);  // 100 bytes: +0 .. +96, each in range
  WriteFile("img/inter/option/orun.opt", bytes);
  LoadClientOptions();
  EXPECT_EQ(g_clientOptions.m_iShadowMode, 1);
  EXPECT_EQ(g_clientOptions.m_iChatType, 1);
  EXPECT_EQ(g_iChatTypeSeen, 1);
  EXPECT_EQ(g_clientOptions.m_iChatOption3, 1);      // +96
  EXPECT_EQ(g_clientOptions.m_iAlwaysShowNames, 0);  // +100 keeps its default
  EXPECT_EQ(TakeErrorLogs(),
            std::vector<std::string>{"LoadClientOptions Short File[100][.\\img\\inter\\option\\orun.opt]"});
  // An empty file holds nothing at all; a whole one leaves no line.
  WriteFile("img/inter/option/orun.opt", "");
  LoadClientOptions();
  EXPECT_EQ(TakeErrorLogs(),
            std::vector<std::string>{"LoadClientOptions Short File[0][.\\img\\inter\\option\\orun.opt]"});
  ClientOptions whole;
  whole.SetDefaults();
  WriteFile("img/inter/option/orun.opt", std::string(reinterpret_cast<const char*>(&whole), sizeof whole));
  LoadClientOptions();
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{});
}

TEST_F(ClientOptionsTest, FieldsOutsideTheirRangesTakeTheirDefaultsAtLoad) {
  // Every field of a damaged file as given; the ones the tables would be
  // indexed with are set back, the rest kept.
  struct Case {
    int offset, value, want;
  } cases[] = {
      {0, 3, 2},
      {4, 5, 2},
      {4, -1, 2},
      {12, 3, 1},
      {20, 4, 0},
      {32, 7, 3},
      {36, -6, 3},
      {40, 2, 0},
      {48, 7, 0},
      {68, 5, 0},
      {68, 4, 4},
      {76, 2, 0},
      {80, 1, 1},
      {192, 3, 0},
      {192, 2, 2},
      {204, 9, 0},
      {0, 0, 0},
      // The bit set, the display size and the reserved integers as read.
      {44, 0x7FFF, 0x7FFF},
      {84, 1920, 1920},
      {88, -3, -3},
      {208, 99, 99},
      {260, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ClientOptions file;
    file.SetDefaults();
    std::memcpy(reinterpret_cast<char*>(&file) + c.offset, &c.value, 4);
    WriteFile("img/inter/option/orun.opt", std::string(reinterpret_cast<const char*>(&file), sizeof file));
    LoadClientOptions();
    int32_t got = 0;
    std::memcpy(&got, reinterpret_cast<const char*>(&g_clientOptions) + c.offset, 4);
    EXPECT_EQ(got, c.want);
    // A field set back leaves a line; one kept as read leaves none.
    const std::vector<std::string> lines = TakeErrorLogs();
    if (c.want != c.value)
      EXPECT_EQ(lines,
                std::vector<std::string>{"LoadClientOptions Fields Out Of Range[1][.\\img\\inter\\option\\orun.opt]"});
    else
      EXPECT_EQ(lines, std::vector<std::string>{});
    // The file itself changes only at the next save.
    EXPECT_EQ(ReadFile("img/inter/option/orun.opt").substr(size_t(c.offset), 4), Le32(c.value));
  }
}

TEST_F(ClientOptionsTest, LongerFileContributesItsFirst264Bytes) {
  std::string bytes;
  for (int i = 0; i < 70; ++i) bytes += Le32(i);
  WriteFile("IMG/Inter/Option/ORUN.OPT", bytes);
  LoadClientOptions();
  EXPECT_EQ(g_clientOptions.m_iScreenWidth, 21);
  EXPECT_EQ(g_clientOptions.m_iReserved[13], 65);
}

TEST_F(ClientOptionsTest, SaveWritesTheRawRecordAndLoadReadsItBack) {
  WriteFile("img/inter/option/keep", "");
  g_clientOptions.m_iScreenWidth = 1280;
  g_clientOptions.m_iScreenHeight = 1024;
  g_clientOptions.m_iReserved[0] = 7;
  SaveClientOptions();
  std::string file = ReadFile("img/inter/option/orun.opt");
  ASSERT_EQ(file.size(), 264u);
  EXPECT_EQ(file.substr(84, 4), Le32(1280));
  EXPECT_EQ(file.substr(88, 4), Le32(1024));
  EXPECT_EQ(file.substr(208, 4), Le32(7));
  g_clientOptions.SetDefaults();
  LoadClientOptions();
  EXPECT_EQ(g_clientOptions.m_iScreenWidth, 1280);
  EXPECT_EQ(g_clientOptions.m_iReserved[0], 7);
}

TEST_F(ClientOptionsTest, SaveReplacesTheFileWholeAndAFailedSaveLeavesTheOldOne) {
  g_clientOptions.m_iMusicLevel = 1;
  WriteFile("img/inter/option/orun.opt", std::string(100, 'x'));  // an old, short file
  SaveClientOptions();
  EXPECT_EQ(ReadFile("img/inter/option/orun.opt").size(), 264u);
  EXPECT_FALSE(Exists("img/inter/option/orun.opt.tmp")) << "no temporary file is left";
  const std::string saved = ReadFile("img/inter/option/orun.opt");
  // Nothing can be written beside the file (its temporary name is taken by
  // a folder): the save fails and the old file stays whole.
  WriteFile("img/inter/option/orun.opt.tmp/keep", "");
  g_clientOptions.m_iMusicLevel = 5;
  SaveClientOptions();
  EXPECT_EQ(ReadFile("img/inter/option/orun.opt"), saved);
  // A temporary file left by a save that was cut short is never read.
  g_clientOptions.SetDefaults();
  LoadClientOptions();
  EXPECT_EQ(g_clientOptions.m_iMusicLevel, 1);
}

TEST_F(ClientOptionsTest, SaveWithoutItsFolderIsSilent) {
  SaveClientOptions();
  EXPECT_FALSE(Exists("img/inter/option/orun.opt"));
}

TEST_F(ClientOptionsTest, OptionBytesAreAreaChatInvitesRequests) {
  ClientOptions o;
  o.SetDefaults();
  o.m_iHideAreaChat = 1;
  o.m_iRefuseInvites = 0x102;  // only the low byte goes out
  o.m_iRefuseRequests = 3;
  uint8_t b[3];
  GetOptionBytes(o, b);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[2], 3);
}

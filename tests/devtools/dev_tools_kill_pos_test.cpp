/*
 * Runs the kill position tool over small comma-separated logs and checks its result, its printed
 * report and the 256 by 256 grey picture it saves. The tool picks the lines of the requested kind,
 * prints each position, counts kills per map tile of 128 units, lists the tiles with higher counts
 * first and prints the rectangle around them. Every test writes its log before calling Run, which
 * captures standard output during the call.
 */
#include "devtools/dev_tools_kill_pos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/def_files_fixture.h"

namespace {
// Positions lose their fraction and are divided by 128: 300,400 falls in tile 2,3, and so do
// 310.7,410.2 and 290,500. The lines t3 and t4 are kills without a usable position, one not a
// number and one beyond tile 255; they are reported as errors and not counted. Line t2 is no kill,
// but it still takes up a line number.
const char kLog[] =
    "t0,AD_KC,300,400,hero\n"
    "t1,AD_SKC,310.7,410.2,pet\n"
    "t2,LOGIN,hero\n"
    "t3,AD_KC,abc,400\n"
    "t4,AD_KC,40000,10\n"
    "t5,AD_KC,1000,128,hero\r\n"
    "t6,AD_KC,290,500\n"
    "t7,AD_SKC,0,32767.5";  // the last line has no line feed

struct Pixel {
  // The busiest tile is 255 and the others are scaled to it: one kill gives 128 where the top
  // count is 2, and 85 where it is 3. Tiles without kills are 0.
  int tileX, tileZ, grey;
};

// In the output, a kill line starts with its line number in the log, counted from 1. KillSort
// shows the count, the tile and the tile's centre, for tile 2,3 at 2 * 128 + 64 = 320 and 3 * 128
// + 64 = 448. Kill_Rect takes the limits of each axis separately: tiles 2,3 and 7,1 give
// [2,1]--[7,3].
struct KindCase {
  int kind;
  const char* picture;
  std::string output;
  std::vector<Pixel> pixels;
};

const std::string kErr = "BBGameLogTools::GetKillMonsterPos Err\n";

const KindCase kKinds[] = {
    {KILL_LOG_UNIT,
     "kill.log_unit_kill.bmp",
     "1 : t0,AD_KC,300,400,hero\nKill Pos[300,400]\n"
     "4 : t3,AD_KC,abc,400\n" +
         kErr + "5 : t4,AD_KC,40000,10\n" + kErr +
         "6 : t5,AD_KC,1000,128,hero\nKill Pos[1000,128]\n"
         "7 : t6,AD_KC,290,500\nKill Pos[290,500]\n"
         "KillSort[2],[2,3][320,448]\n"
         "KillSort[1],[7,1][960,192]\n"
         "Kill_Rect [2,1]--[7,3]\n",
     {{2, 3, 255}, {7, 1, 128}, {0, 255, 0}, {3, 2, 0}}},
    {KILL_LOG_SUMMON,
     "kill.log_sohwan_kill.bmp",
     "2 : t1,AD_SKC,310.7,410.2,pet\nKill Pos[310,410]\n"
     "8 : t7,AD_SKC,0,32767.5\nKill Pos[0,32767]\n"
     "KillSort[1],[2,3][320,448]\n"
     "KillSort[1],[0,255][64,32704]\n"
     "Kill_Rect [0,3]--[2,255]\n",
     {{2, 3, 255}, {0, 255, 255}, {7, 1, 0}}},
    {KILL_LOG_ALL,
     "kill.log_all_kill.bmp",
     "1 : t0,AD_KC,300,400,hero\nKill Pos[300,400]\n"
     "2 : t1,AD_SKC,310.7,410.2,pet\nKill Pos[310,410]\n"
     "4 : t3,AD_KC,abc,400\n" +
         kErr + "5 : t4,AD_KC,40000,10\n" + kErr +
         "6 : t5,AD_KC,1000,128,hero\nKill Pos[1000,128]\n"
         "7 : t6,AD_KC,290,500\nKill Pos[290,500]\n"
         "8 : t7,AD_SKC,0,32767.5\nKill Pos[0,32767]\n"
         "KillSort[3],[2,3][320,448]\n"
         "KillSort[1],[7,1][960,192]\n"
         "KillSort[1],[0,255][64,32704]\n"
         "Kill_Rect [0,1]--[7,255]\n",
     {{2, 3, 255}, {7, 1, 85}, {0, 255, 85}, {255, 0, 0}}},
};

// The low byte comes first. Going through uint8_t keeps a byte above 127 from spreading its sign
// over the higher bytes.
uint32_t Le32At(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

class DevToolsKillPosTest : public DefFilesTest {
 protected:
  std::string Run(const char* log, int kind, int expectedResult) {
    testing::internal::CaptureStdout();
    BBGameLogTools tools;
    int result = tools.GetKillMonsterPos(log, kind);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, expectedResult) << log << " kind " << kind;
    return out;
  }

  // The grey of a tile in a saved picture: 24-bit rows stored bottom
  // first, and the bottom row is tile z 0.
  static int Grey(const std::string& bmp, int tileX, int tileZ) {
    // After 54 header bytes each row takes 256 * 3 = 768 bytes, a multiple of 4, so rows have no
    // padding. Tile 7,1 starts at 54 + 768 + 21 = 843.
    size_t at = 54 + size_t(tileZ) * 256 * 3 + size_t(tileX) * 3;
    EXPECT_EQ(bmp[at], bmp[at + 1]);
    EXPECT_EQ(bmp[at], bmp[at + 2]);
    return uint8_t(bmp[at]);
  }
};
}  // namespace

TEST_F(DevToolsKillPosTest, CountsTheKillsOfTheKindAndDrawsThem) {
  WriteFile("kill.log", kLog);
  for (const KindCase& c : kKinds) {
    EXPECT_EQ(Run("kill.log", c.kind, 1), c.output) << c.kind;
    ASSERT_TRUE(Exists(c.picture)) << c.picture;
    std::string bmp = ReadFile(c.picture);
    ASSERT_EQ(bmp.size(), 54u + 256u * 256u * 3u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // A BMP header keeps the width at offset 18 and the height at 22; a positive height means that
    // the bottom row comes first.
    EXPECT_EQ(Le32At(bmp, 18), 256u);
    EXPECT_EQ(Le32At(bmp, 22), 256u);
    for (const Pixel& p : c.pixels) EXPECT_EQ(Grey(bmp, p.tileX, p.tileZ), p.grey) << c.picture;
  }
}

TEST_F(DevToolsKillPosTest, PictureLandsInTheProgramFolderUnderTheLogsName) {
  WriteFile("logs/day1.txt", "t0,AD_KC,128,0\n");
  EXPECT_EQ(Run("logs/day1.txt", KILL_LOG_ALL, 1),
            "1 : t0,AD_KC,128,0\nKill Pos[128,0]\nKillSort[1],[1,0][192,64]\nKill_Rect [1,0]--[1,0]\n");
  // Only the folder is dropped from the log's name; its extension stays in front of the suffix.
  EXPECT_TRUE(Exists("day1.txt_all_kill.bmp"));
  EXPECT_FALSE(Exists("logs/day1.txt_all_kill.bmp"));
  EXPECT_EQ(Grey(ReadFile("day1.txt_all_kill.bmp"), 1, 0), 255);
}

TEST_F(DevToolsKillPosTest, LogWithoutKillsGivesAnEmptyRectangleAndABlackPicture) {
  WriteFile("quiet.log", "t0,LOGIN,hero\nt1,AD_SKC,5,5\n");
  // The AD_SKC line is a kill of the other kind, so nothing is counted and no KillSort line
  // appears.
  EXPECT_EQ(Run("quiet.log", KILL_LOG_UNIT, 1), "Kill_Rect [0,0]--[0,0]\n");
  std::string bmp = ReadFile("quiet.log_unit_kill.bmp");
  ASSERT_EQ(bmp.size(), 54u + 256u * 256u * 3u);
  EXPECT_EQ(bmp.find_first_not_of('\0', 54), std::string::npos);
}

TEST_F(DevToolsKillPosTest, MissingLogOrUnknownKindWritesNoPicture) {
  EXPECT_EQ(Run("none.log", KILL_LOG_ALL, 0), "logFile.FileReadHandle Error[none.log]\n");
  EXPECT_FALSE(Exists("none.log_all_kill.bmp"));
  WriteFile("kill.log", kLog);
  // An unknown kind is reported in the error log and prints nothing, while a missing log is
  // reported on standard output.
  EXPECT_EQ(Run("kill.log", 3, 0), "");
  EXPECT_TRUE(ErrorLogged("BBGameLogTools::GetKillMonsterPos Kind Error[3]"));
}

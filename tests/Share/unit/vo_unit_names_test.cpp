// A unit's names, shop title and guild mark as the server sets them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Share/player_name.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/cache/cache_limits.h"
#include "engine/cache/tex_cache.h"
#include "engine/cache/tex_mgr.h"
#include "frontend/login_state.h"
#include "objects/my_unit_holder.h"
#include "platform/text/code_page.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"

namespace {

// Runs on one bare unit without definitions. The error log is emptied before and after each test
// because the tests count its lines.
class UnitNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RemoveErrorLogs();
    unit.InitFromDef(nullptr);
    g_szPlayerName[0] = 0;
  }
  // g_bcMyUnit may still point at the fixture's own unit, which dies with the fixture, so it is
  // reset while that unit is alive.
  void TearDown() override {
    RemoveErrorLogs();
    g_bcMyUnit.Reset();
    g_iSelectedServer = -1;
    g_bcTexMgr.Shutdown();
  }
  BCVoUnit unit;
};

// A text of n bytes.
std::string Text(size_t n) {
  // The letters repeat after z, so a 40-byte text has distinct neighbours and a shifted or
  // shortened copy does not compare equal.
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(char('a' + i % 26));
  return s;
}

}  // namespace

// Each name field holds 16 bytes; 17 empty it with the setter's log line.
TEST_F(UnitNamesTest, NamesOfSixteenBytesAreKeptAndSeventeenEmptyTheField) {
  // The lengths need accessors of their own, since two are plain fields and the third is a method.
  // The log text doubles as the printf format for the expected line.
  struct Setter {
    void (BCVoUnit::*set)(const char*);
    const char* (*get)(BCVoUnit&);
    int (*length)(BCVoUnit&);
    const char* log;
  } setters[] = {
      {&BCVoUnit::SetNickName, [](BCVoUnit& u) { return u.GetNickName(); },
       [](BCVoUnit& u) { return int(u.m_byNickNameLength); }, "SetNickName[%s] TOO LONG NICK NAME\n"},
      {&BCVoUnit::SetGuildName, [](BCVoUnit& u) { return u.GetGuildName(); },
       [](BCVoUnit& u) { return int(u.m_byGuildNameLength); }, "SetGuildName[%s] TOO LONG NICK NAME\n"},
      {&BCVoUnit::SetGuildYonhabName, [](BCVoUnit& u) { return u.GetGuildYonhabName(); },
       [](BCVoUnit& u) { return u.GetGuildYonhabNameLength(); }, "SetGuildYonhabName[%s] TOO LONG NICK NAME\n"},
  };
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.log);
    RemoveErrorLogs();
    const std::string sixteen = Text(16);
    (unit.*s.set)(sixteen.c_str());
    EXPECT_EQ(std::string(s.get(unit)), sixteen);
    EXPECT_EQ(s.length(unit), 16);
    (unit.*s.set)("Ann");
    // A short name after a full one shows that the terminator and the length both move back; a
    // stale tail would read as "Ann" followed by old letters.
    EXPECT_EQ(std::string(s.get(unit)), "Ann");
    EXPECT_EQ(s.length(unit), 3);
    EXPECT_TRUE(ReadErrorLogs().empty());

    // One byte too many is not cut to fit: the field ends empty with length 0, and exactly one
    // line is logged, carrying the whole refused name.
    const std::string seventeen = Text(17);
    (unit.*s.set)(seventeen.c_str());
    EXPECT_EQ(std::string(s.get(unit)), "");
    EXPECT_EQ(s.length(unit), 0);
    char expected[128];
    std::snprintf(expected, sizeof expected, s.log, seventeen.c_str());
    const std::vector<std::string> logs = ReadErrorLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], expected);
  }
}

// A name from the wire need not be terminated: no more than 17 bytes are
// looked at (the buffer ends there) and the log shows exactly those.
TEST_F(UnitNamesTest, AnUnterminatedNameIsReadNoFurtherThanItsField) {
  // The buffer is exactly 17 bytes with no terminator, so reading an 18th byte, as a plain strlen
  // would, runs off the allocation.
  char* wire = new char[17];
  for (int i = 0; i < 17; ++i) wire[i] = 'x';
  unit.SetNickName(wire);
  EXPECT_EQ(unit.m_byNickNameLength, 0);
  const std::vector<std::string> logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0], "SetNickName[" + std::string(17, 'x') + "] TOO LONG NICK NAME\n");
  delete[] wire;

  // The title lives in the persistent data, which must exist before SetPShopName does anything.
  // The limit here is 40 bytes, so 41 is the largest count that may be read.
  unit.m_unitPD = new BSUnitPD;
  char* title = new char[41];
  for (int i = 0; i < 41; ++i) title[i] = 'y';
  unit.SetPShopName(title);
  EXPECT_EQ(unit.m_unitPD->m_iShopTitleLength, 0);
  EXPECT_TRUE(ErrorLogged("SetPShopName[" + std::string(41, 'y') + "] TOO LONG SHOP NAME\n"));
  delete[] title;
}

// Whether the global player name follows is decided by identity with g_bcMyUnit, not by the name
// itself: both units go through the same setter, and only the registered one changes
// g_szPlayerName.
TEST_F(UnitNamesTest, OnlyThePlayersUnitRenamesThePlayer) {
  BCVoUnit other;
  other.InitFromDef(nullptr);
  g_bcMyUnit.Set(&unit);
  unit.SetNickName("Hero");
  EXPECT_STREQ(g_szPlayerName, "Hero");
  other.SetNickName("Stranger");
  EXPECT_STREQ(g_szPlayerName, "Hero");
  EXPECT_STREQ(other.GetNickName(), "Stranger");
  // The unit's own field is emptied by this call, so the global must not simply be copied from it
  // afterwards.
  unit.SetNickName(Text(17).c_str());  // refused: the player keeps the name
  EXPECT_STREQ(g_szPlayerName, "Hero");

  unit.SetBalloonText("old words");
  unit.SetNickName("Hero2");
  EXPECT_STREQ(unit.GetBalloonLine(0), "Hero2");  // the bare new name
}

// A kept title also becomes the unit's balloon text, in the form name, colon, space, title. At 41
// bytes the earlier title is lost as well, not left standing, and one line is logged.
TEST_F(UnitNamesTest, ShopTitlesOfFortyBytesAreKeptAndShown) {
  unit.SetPShopName("ignored");  // no persistent data: nothing happens
  EXPECT_TRUE(ReadErrorLogs().empty());
  EXPECT_STREQ(unit.GetBalloonLine(0), "");

  unit.m_unitPD = new BSUnitPD;
  const std::string forty = Text(40);
  unit.SetPShopName(forty.c_str());
  EXPECT_EQ(std::string(unit.m_unitPD->m_szShopTitle), forty);
  EXPECT_EQ(unit.m_unitPD->m_iShopTitleLength, 40);
  EXPECT_EQ(std::string(unit.GetBalloonLine(0)), std::string(unit.GetNickName()) + ": " + forty);

  unit.SetPShopName(Text(41).c_str());
  EXPECT_EQ(std::string(unit.m_unitPD->m_szShopTitle), "");
  EXPECT_EQ(unit.m_unitPD->m_iShopTitleLength, 0);
  EXPECT_EQ(ReadErrorLogs().size(), 1u);
}

namespace {
// Marks are looked up in the folder of the chosen server: row 2 maps to folder 7, so each expected
// path starts with 7 and a backslash. Loading at once is switched off, so a request shows up only
// in the manager's count.
class GuildMarkTest : public UnitNamesTest {
 protected:
  void SetUp() override {
    UnitNamesTest::SetUp();
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    g_bZoneActive = 1;  // a mark is queued for the loader
    g_bLoadAssetsNow = 0;
    g_iClientTick = 1;
    g_iSelectedServer = 2;
    g_aiServerMarkDir[2] = 7;
  }
  // Sets the guild name straight into the record, as an update could.
  void Guild(const std::string& name) {
    // Goes round SetGuildName, so its checks do not run. The clearing supplies the terminator,
    // which holds as long as the name is shorter than the field, and the length has to be stored
    // by hand.
    std::memset(unit.m_szGuildName, 0, sizeof unit.m_szGuildName);
    std::memcpy(unit.m_szGuildName, name.data(), name.size());
    unit.m_byGuildNameLength = uint8_t(name.size());
  }
};
}  // namespace

// Dots are refused only as the whole names "." and "..": "a.b" and "..." each raise the request
// count by one, as does a name of double-byte characters.
TEST_F(GuildMarkTest, APlainNameAsksTheCacheForItsMark) {
  const std::string korean = "\xB1\xE6\xB5\xE5";  // two double-byte characters
  for (const std::string& name : {std::string("Wolves"), korean, std::string("a.b"), std::string("...")}) {
    SCOPED_TRACE(name);
    const int before = g_bcTexMgr.GetRequestCount();
    Guild(name);
    EXPECT_EQ(unit.GetGuildMarkTexture(), nullptr);  // queued, not yet loaded
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), before + 1);
    // The request is found by two different texts: the hash is taken over the bare guild name, the
    // path carries the folder in front.
    EXPECT_EQ(g_bcTexMgr.IsRequestPending(StringHash(name.c_str(), STRING_HASH_BUCKETS), ("7\\" + name).c_str(),
                                          ASSET_KIND_MARK + TEX_CACHE_EXT_BMP),
              1);
  }
}

// Refused are the empty name, the two folder names, separators, a colon, control bytes and 0x7F.
// The count is read once before the loop, as none of these names may move it. Under the Korean
// code page a lead byte does not hide a separator that follows it.
TEST_F(GuildMarkTest, HostileOrMissingNamesNeverReachTheCache) {
  const std::string hostile[] = {
      "",      ".",      "..",     "a/b", "a\\b", "c:x", std::string("x\x01y"),
      "\x7F",  "..\\up", "\xB1\\",  // a lead byte whose trail byte the file layer would make a separator
      "\xB1/",
  };
  const int before = g_bcTexMgr.GetRequestCount();
  for (const std::string& name : hostile) {
    SCOPED_TRACE(name);
    Guild(name);
    EXPECT_EQ(unit.GetGuildMarkTexture(), nullptr);
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), before);
  }
  // The name is a good one here, so the missing request can only come from the server row.
  Guild("Wolves");
  g_iSelectedServer = -1;  // no server row chosen: no folder to look in
  EXPECT_EQ(unit.GetGuildMarkTexture(), nullptr);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), before);
}

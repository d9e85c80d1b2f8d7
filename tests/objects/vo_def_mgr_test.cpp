#include "objects/vo_def_mgr.h"

#include <gtest/gtest.h>

#include <string>

#include "core/defs/def_files.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "objects/money_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/give_user_item_list.h"
#include "support/def_files_fixture.h"

namespace {
class VoDefMgrTest : public DefFilesTest {
 protected:
  void TearDown() override {
    g_giveUserItemList = GiveUserItemList{};
    DefFilesTest::TearDown();
  }

  static std::string Unit(const std::string& name) {
    UnitRecordSpec spec;
    for (std::string& n : spec.names) n = name;
    return UnitRecordBytes(spec);
  }
  static std::string Item(const std::string& name, int32_t giveFlag = 0, int32_t level = 0, int32_t disabled = 0) {
    EquipmentRecordSpec spec;
    for (std::string& n : spec.names) n = name;
    spec.giveFlag = giveFlag;
    spec.requiredLevel = level;
    spec.disabled = disabled;
    return EquipmentRecordBytes(spec);
  }
};
}  // namespace

TEST_F(VoDefMgrTest, MakesTheClassOfTheIdsKind) {
  File(DEF_FILE_EQUIPMENT).Add(48000, Item("money"));
  File(DEF_FILE_EQUIPMENT).Add(48001, Item("sword"));
  File(DEF_FILE_UNIT).Add(10001, Unit("knight"));
  ASSERT_EQ(WriteAndOpen(), 1);

  BCVoObjectDef* money = g_bcVoDefMgr.GetDef(48000);
  ASSERT_NE(money, nullptr);
  EXPECT_NE(dynamic_cast<BCMoneyDef*>(money), nullptr);
  EXPECT_EQ(money->AsEquipmentDef(), money);

  BCVoObjectDef* sword = g_bcVoDefMgr.GetDef(48001);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(dynamic_cast<BCMoneyDef*>(sword), nullptr);
  ASSERT_NE(sword->AsEquipmentDef(), nullptr);
  EXPECT_STREQ(sword->GetName(), "sword");

  BCVoObjectDef* unit = g_bcVoDefMgr.GetDef(10001);
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->AsUnitDef(), nullptr);
  EXPECT_EQ(unit->AsEquipmentDef(), nullptr);
  EXPECT_STREQ(unit->GetName(), "knight");
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(VoDefMgrTest, IdsOfNoKindAnswerNullWithoutALog) {
  ASSERT_EQ(WriteAndOpen(), 1);
  for (uint32_t id : {0u, 1u, 9999u, 90000u, 99999u, 0xFFFFFFFFu}) EXPECT_EQ(g_bcVoDefMgr.GetDef(id), nullptr) << id;
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(VoDefMgrTest, OneIdGivesOneObject) {
  File(DEF_FILE_UNIT).Add(10001, Unit("a"));
  File(DEF_FILE_UNIT).Add(10001 + DEF_BUCKET_COUNT, Unit("same bucket"));
  ASSERT_EQ(WriteAndOpen(), 1);

  EXPECT_EQ(g_bcVoDefMgr.FindDef(10001), nullptr);
  BCVoObjectDef* first = g_bcVoDefMgr.GetDef(10001);
  BCVoObjectDef* other = g_bcVoDefMgr.GetDef(10001 + DEF_BUCKET_COUNT);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(10001), first);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(10001), first);
  EXPECT_EQ(g_bcVoDefMgr.FindDefBase(10001), first);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(10001 + DEF_BUCKET_COUNT), other);
}

// A record no file holds is logged at the first request only: a unit that
// asks for it every frame must not fill the error log. Once the files are
// opened again with the record, the next request makes the definition.
TEST_F(VoDefMgrTest, AMissingRecordIsLoggedOnceAndTriedAgainAfterTheFilesReopen) {
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(10002), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(10002), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoUnitDef::BCVoUnitDef GetMemLoadPtr Error[10002]"));
  EXPECT_TRUE(ErrorLogged("BCResFile::LocateMemByKey Error[10002]"));
  EXPECT_EQ(ReadErrorLogs().size(), 2u);

  for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(g_bcVoDefMgr.GetDef(10002), nullptr);
  EXPECT_EQ(ReadErrorLogs().size(), 2u);

  g_bcVoDefMgr.ResFileClose();
  File(DEF_FILE_UNIT).Add(10002, Unit("late"));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(10002);
  ASSERT_NE(def, nullptr);
  EXPECT_STREQ(def->GetName(), "late");
}

TEST_F(VoDefMgrTest, AMissingItemRecordLogsItsClass) {
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(48000), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(40001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef GetMemLoadPtr Error[48000]"));
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef GetMemLoadPtr Error[40001]"));
}

TEST_F(VoDefMgrTest, ClosedFilesDiscardEveryNewDefinition) {
  File(DEF_FILE_UNIT).Add(10001, Unit("a"));
  ASSERT_EQ(WriteAndOpen(), 1);
  g_bcVoDefMgr.ResFileClose();
  EXPECT_EQ(g_bcVoDefMgr.GetDef(10001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoUnitDef::BCVoUnitDef GetMemLoadPtr Error[10001]"));
}

TEST_F(VoDefMgrTest, GlobalEditionOpensItsOwnFiles) {
  UnitRecordSpec spec;
  spec.names[0] = "kr";
  spec.names[4] = "gl";
  File(DEF_FILE_UNIT).Add(10001, UnitRecordBytes(spec));
  File(DEF_FILE_ACTOR).Add(1, Le32(10001));
  // Only the nation-4 names are on disk.
  ASSERT_EQ(WriteAndOpen(4), 1);
  ASSERT_TRUE(Exists("RES/UNIT_GL.RES"));
  ASSERT_TRUE(Exists("RES/ACTOR.RES"));
  ASSERT_FALSE(Exists("RES/UNIT.RES"));

  g_bcVoDefMgr.PreloadActorDefs();
  ASSERT_EQ(g_bcVoDefMgr.GetActorPreloadCount(), 1);
  ASSERT_NE(g_bcVoDefMgr.GetActorPreload(0), nullptr);
  EXPECT_STREQ(g_bcVoDefMgr.GetActorPreload(0)->GetName(), "gl");

  // Other editions look for UNIT, which is missing: the files before it
  // stay open, it and those behind it stay closed.
  g_iNationCode = 0;
  EXPECT_EQ(g_bcVoDefMgr.ResFileOpen(), 0);
  EXPECT_GT(g_bcVoDefMgr.GetFile(DEF_FILE_ACTOR)->GetCount(), 0u);
  EXPECT_EQ(g_bcVoDefMgr.GetFile(DEF_FILE_UNIT)->GetImageEnd(), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetFile(DEF_FILE_KEYANI4)->GetImageEnd(), nullptr);
}

TEST_F(VoDefMgrTest, NationCodeOutsideTheEditionsOpensNothing) {
  WriteDefFiles(0);
  g_iNationCode = 7;
  EXPECT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  for (int i = 0; i < DEF_FILE_COUNT; ++i) {
    ASSERT_NE(g_bcVoDefMgr.GetFile(i), nullptr);
    EXPECT_EQ(g_bcVoDefMgr.GetFile(i)->GetImageEnd(), nullptr) << i;
  }
}

TEST_F(VoDefMgrTest, MapPropsLiveInTheirOwnList) {
  BCVoObjectDef* first = new BCVoObjectDef(&g_bcVoDefMgr, 50001);
  BCVoObjectDef* second = new BCVoObjectDef(&g_bcVoDefMgr, 50001);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(first, 50001), 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(second, 50001), 1);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(50001), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50001), second);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50002), nullptr);
  g_bcVoDefMgr.ClearDoodadDefs();
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50001), nullptr);
}

TEST_F(VoDefMgrTest, RemoveDefDropsTheNodeOfItsId) {
  BCVoObjectDef* a = new BCVoObjectDef(&g_bcVoDefMgr, 20001);
  BCVoObjectDef* b = new BCVoObjectDef(&g_bcVoDefMgr, 20001 + DEF_BUCKET_COUNT);
  g_bcVoDefMgr.AddDef(a, 20001);
  g_bcVoDefMgr.AddDef(b, 20001 + DEF_BUCKET_COUNT);
  EXPECT_EQ(g_bcVoDefMgr.RemoveDef(nullptr), 0);
  EXPECT_EQ(g_bcVoDefMgr.RemoveDef(a), 1);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(20001), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(20001 + DEF_BUCKET_COUNT), b);
}

TEST_F(VoDefMgrTest, DefinitionsLinkingInACircleLoadWithoutEndlessRecursion) {
  EquipmentRecordSpec a, b;
  a.names[0] = "a";
  a.links1to3[0] = 40002;
  b.names[0] = "b";
  b.links1to3[0] = 40001;
  File(DEF_FILE_EQUIPMENT).Add(40001, EquipmentRecordBytes(a));
  File(DEF_FILE_EQUIPMENT).Add(40002, EquipmentRecordBytes(b));
  ASSERT_EQ(WriteAndOpen(), 1);

  BCVoObjectDef* defA = g_bcVoDefMgr.GetDef(40001);
  ASSERT_NE(defA, nullptr);
  BCVoObjectDef* defB = defA->GetItemListC(0);
  ASSERT_NE(defB, nullptr);
  EXPECT_STREQ(defB->GetName(), "b");
  EXPECT_EQ(defB->GetItemListC(0), nullptr);  // the link back, made while a was under construction
  EXPECT_EQ(g_bcVoDefMgr.GetDef(40002), defB);
  EXPECT_TRUE(ErrorLogged("BCVoDefMgr::GetDef Cyclic Link[40001]"));
}

TEST_F(VoDefMgrTest, DamagedRecordsAreRefusedNotReadPast) {
  struct Case {
    const char* what;
    int file;
    uint32_t id;
    std::string body;
    const char* log;
  };
  const std::string unit = Unit("u");
  const std::string item = Item("i");
  UnitRecordSpec longList;
  longList.listB = {1, 2, 3, 4, 5, 6, 7, 8};
  const Case cases[] = {
      {"unit cut short", DEF_FILE_UNIT, 10001, unit.substr(0, unit.size() - 1),
       "BCVoUnitDef::BCVoUnitDef Damaged Record[10001]"},
      {"unit list B over its room", DEF_FILE_UNIT, 10002, UnitRecordBytes(longList),
       "BCVoUnitDef::BCVoUnitDef Damaged Record[10002]"},
      {"item fixed part cut", DEF_FILE_EQUIPMENT, 40001, item.substr(0, 300),
       "BCEquipmentDef::BCEquipmentDef Damaged Record[40001]"},
      {"item description cut", DEF_FILE_EQUIPMENT, 40002, item.substr(0, item.size() - 3),
       "BCEquipmentDef::BCEquipmentDef Damaged Record[40002]"},
      // A text length far past the file: the reader must stop at the end.
      {"item text length huge", DEF_FILE_EQUIPMENT, 40003,
       item.substr(0, EQUIPMENT_FIXED_BYTES + 4) + Le32(0x7FFFFFF0u) + "x",
       "BCEquipmentDef::BCEquipmentDef Damaged Record[40003]"},
  };
  for (const Case& c : cases) File(c.file).Add(c.id, c.body);
  ASSERT_EQ(WriteAndOpen(), 1);
  for (const Case& c : cases) {
    EXPECT_EQ(g_bcVoDefMgr.GetDef(c.id), nullptr) << c.what;
    EXPECT_EQ(g_bcVoDefMgr.FindDef(c.id), nullptr) << c.what;
    EXPECT_TRUE(ErrorLogged(c.log)) << c.what;
  }
}

TEST_F(VoDefMgrTest, ItemPreloadOffersQualifyingItemsToTheGiveList) {
  struct Case {
    uint32_t id;
    int32_t give, level, disabled;
    bool listed;
  } const cases[] = {
      {40001, 1, 50, 0, true},   // the level limit itself
      {40002, 0, 1, 0, false},   // not a give item
      {40003, 1, 51, 0, false},  // too high
      {40004, 1, 0, 1, false},   // disabled
      {40005, 5, 1, 0, true},
  };
  for (const Case& c : cases) File(DEF_FILE_EQUIPMENT).Add(c.id, Item("x", c.give, c.level, c.disabled));
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  ASSERT_EQ(WriteAndOpen(), 1);

  g_bcVoDefMgr.PreloadEquipmentDefs();
  std::vector<int> listed;
  for (int i = 0; i < g_giveUserItemList.iCount; ++i) listed.push_back(g_giveUserItemList.apDefs[i]->m_iDefId);
  EXPECT_EQ(listed, (std::vector<int>{40001, 40005}));
  for (const Case& c : cases) EXPECT_NE(g_bcVoDefMgr.FindDef(c.id), nullptr) << c.id;
  ASSERT_NE(g_pItemDef48003, nullptr);
  EXPECT_EQ(g_pItemDef48003->m_iDefId, 48003);
}

TEST_F(VoDefMgrTest, AFullGiveListRefusesFurtherItemsWithALogEach) {
  for (uint32_t id : {40001u, 40002u, 40003u}) File(DEF_FILE_EQUIPMENT).Add(id, Item("x", 1, 1, 0));
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  ASSERT_EQ(WriteAndOpen(), 1);
  g_giveUserItemList.iCount = GIVE_USER_ITEM_LIST_CAPACITY - 1;

  g_bcVoDefMgr.PreloadEquipmentDefs();
  EXPECT_EQ(g_giveUserItemList.iCount, GIVE_USER_ITEM_LIST_CAPACITY);
  EXPECT_EQ(g_giveUserItemList.apDefs[GIVE_USER_ITEM_LIST_CAPACITY - 1]->m_iDefId, 40001);
  int full = 0;
  for (const std::string& log : ReadErrorLogs()) full += log == "GIVE USER ITEM LIST BIG0";
  EXPECT_EQ(full, 2);
}

TEST_F(VoDefMgrTest, ClearDeletesDefinitionsAndFiles) {
  File(DEF_FILE_UNIT).Add(10001, Unit("a"));
  File(DEF_FILE_EQUIPMENT).Add(40001, Item("x", 1, 1, 0));
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  ASSERT_EQ(WriteAndOpen(), 1);
  ASSERT_NE(g_bcVoDefMgr.GetDef(10001), nullptr);
  g_bcVoDefMgr.PreloadEquipmentDefs();
  ASSERT_EQ(g_giveUserItemList.iCount, 1);
  ASSERT_NE(g_pItemDef48003, nullptr);
  g_bcVoDefMgr.Clear();
  // Nothing keeps pointing at the deleted definitions.
  EXPECT_EQ(g_giveUserItemList.iCount, 0);
  EXPECT_EQ(g_pItemDef48003, nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(10001), nullptr);
  for (int i = 0; i < DEF_FILE_COUNT; ++i) EXPECT_EQ(g_bcVoDefMgr.GetFile(i), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetMemLoadPtr(DEF_FILE_UNIT, 10001), nullptr);
}

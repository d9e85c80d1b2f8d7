/*
 * Runs the global definition manager against definition files that each test writes for itself. A
 * test adds records to File(), calls WriteAndOpen to put them on disk and open them, then asks for
 * definitions by id and reads the error log to see what was refused. GetDef makes a definition on
 * demand, while FindDef only looks among those already made, so the pair shows what a request left
 * behind. The preload tests also follow the state outside the manager: the give list,
 * g_pItemDef48003 and the slot blocks that item definitions are made in. The last tests compare
 * preloaded items value by value with the same records read singly.
 */
#include "objects/vo_def_mgr.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "objects/def_slot_blocks.h"
#include "objects/equipment_def.h"
#include "objects/money_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/give_user_item_list.h"
#include "support/def_files_fixture.h"
#include "support/def_writer.h"

namespace {
// Fixture for tests that may fill the global give list. The list holds raw pointers to definitions
// and one test sets its count by hand, so it is reset after each test, or the next one would start
// with stale entries.
class VoDefMgrTest : public DefFilesTest {
 protected:
  void TearDown() override {
    g_giveUserItemList = GiveUserItemList{};
    DefFilesTest::TearDown();
  }

  // Puts the same text in every name column, so GetName gives it whichever column the nation code
  // selects.
  static std::string Unit(const std::string& name) {
    UnitRecordSpec spec;
    for (std::string& n : spec.names) n = name;
    return UnitRecordBytes(spec);
  }
  // With the default arguments the item does not qualify for the give list, because its give flag
  // is 0. Tests that want it listed pass a non-zero flag.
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

// The id alone decides the class: 48000 becomes a BCMoneyDef, its neighbour 48001 a plain item and
// 10001 a unit. The records of the two items differ only in their name, so nothing in the file can
// explain the difference.
TEST_F(VoDefMgrTest, MakesTheClassOfTheIdsKind) {
  File(DEF_FILE_EQUIPMENT).Add(48000, Item("money"));
  File(DEF_FILE_EQUIPMENT).Add(48001, Item("sword"));
  File(DEF_FILE_UNIT).Add(10001, Unit("knight"));
  ASSERT_EQ(WriteAndOpen(), 1);

  BCVoObjectDef* money = g_bcVoDefMgr.GetDef(48000);
  ASSERT_NE(money, nullptr);
  EXPECT_NE(dynamic_cast<BCMoneyDef*>(money), nullptr);
  // The item view of a money definition is the object itself, not a separate one.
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

// These ids belong to no kind, so no file is searched and nothing is logged. An id of a known kind
// whose record is missing also answers null, but leaves log lines.
TEST_F(VoDefMgrTest, IdsOfNoKindAnswerNullWithoutALog) {
  ASSERT_EQ(WriteAndOpen(), 1);
  for (uint32_t id : {0u, 1u, 9999u, 90000u, 99999u, 0xFFFFFFFFu}) EXPECT_EQ(g_bcVoDefMgr.GetDef(id), nullptr) << id;
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(VoDefMgrTest, OneIdGivesOneObject) {
  File(DEF_FILE_UNIT).Add(10001, Unit("a"));
  // Ids that differ by DEF_BUCKET_COUNT share a bucket, so a lookup has to compare the whole id
  // and not stop at the first node of the chain.
  File(DEF_FILE_UNIT).Add(10001 + DEF_BUCKET_COUNT, Unit("same bucket"));
  ASSERT_EQ(WriteAndOpen(), 1);

  // FindDef does not load: the record is in the open file, but the answer stays null until GetDef
  // has made the definition.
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
  // One failed request writes two lines, one from the file lookup and one from the definition's
  // constructor.
  EXPECT_EQ(ReadErrorLogs().size(), 2u);

  // The manager remembers the failed id: a hundred more requests still answer null, and the log
  // stays at two lines.
  for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(g_bcVoDefMgr.GetDef(10002), nullptr);
  EXPECT_EQ(ReadErrorLogs().size(), 2u);

  // The remembered failure must not outlive the files it came from, or the record added here would
  // never be found.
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
  // 48000 is a money id, yet the log names BCEquipmentDef: the message comes from the constructor
  // of the base class, which reads the record for both kinds.
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef GetMemLoadPtr Error[48000]"));
  EXPECT_TRUE(ErrorLogged("BCEquipmentDef::BCEquipmentDef GetMemLoadPtr Error[40001]"));
}

TEST_F(VoDefMgrTest, ClosedFilesDiscardEveryNewDefinition) {
  File(DEF_FILE_UNIT).Add(10001, Unit("a"));
  ASSERT_EQ(WriteAndOpen(), 1);
  // The record is on disk and was readable a moment ago; closing the files before the first
  // request is what makes GetDef fail.
  g_bcVoDefMgr.ResFileClose();
  EXPECT_EQ(g_bcVoDefMgr.GetDef(10001), nullptr);
  EXPECT_TRUE(ErrorLogged("BCVoUnitDef::BCVoUnitDef GetMemLoadPtr Error[10001]"));
}

TEST_F(VoDefMgrTest, GlobalEditionOpensItsOwnFiles) {
  UnitRecordSpec spec;
  // Column 0 and column 4 get different texts, so the name read later shows which column nation
  // code 4 selected.
  spec.names[0] = "kr";
  spec.names[4] = "gl";
  File(DEF_FILE_UNIT).Add(10001, UnitRecordBytes(spec));
  // The actor record's body is just a unit id, which the preload follows to the unit definition.
  // That is why the preloaded entry carries the unit's name.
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
  // ResFileOpen answers 0 at the first file it cannot open and does not go on. The actor file
  // comes before the unit file and keeps its one record; the files after it show a null image end,
  // which is how a closed file is recognised here.
  EXPECT_EQ(g_bcVoDefMgr.ResFileOpen(), 0);
  EXPECT_GT(g_bcVoDefMgr.GetFile(DEF_FILE_ACTOR)->GetCount(), 0u);
  EXPECT_EQ(g_bcVoDefMgr.GetFile(DEF_FILE_UNIT)->GetImageEnd(), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetFile(DEF_FILE_KEYANI4)->GetImageEnd(), nullptr);
}

TEST_F(VoDefMgrTest, NationCodeOutsideTheEditionsOpensNothing) {
  // The files of nation 0 are on disk, so it is the code 7 and not a missing file that keeps
  // everything closed.
  WriteDefFiles(0);
  g_iNationCode = 7;
  // The answer is 1 although no file was opened: a caller cannot take 1 as proof that definitions
  // can be read. The file objects exist all the same, each with a null image end.
  EXPECT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
  for (int i = 0; i < DEF_FILE_COUNT; ++i) {
    ASSERT_NE(g_bcVoDefMgr.GetFile(i), nullptr);
    EXPECT_EQ(g_bcVoDefMgr.GetFile(i)->GetImageEnd(), nullptr) << i;
  }
}

TEST_F(VoDefMgrTest, MapPropsLiveInTheirOwnList) {
  // The test deletes neither object; once AddDef has accepted them they are left to the manager.
  BCVoObjectDef* first = new BCVoObjectDef(&g_bcVoDefMgr, 50001);
  BCVoObjectDef* second = new BCVoObjectDef(&g_bcVoDefMgr, 50001);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(first, 50001), 1);
  // A second definition with the same id is accepted. The lookup by id then gives the later one,
  // and FindDef finds neither, because map props are kept apart from the other definitions.
  ASSERT_EQ(g_bcVoDefMgr.AddDef(second, 50001), 1);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(50001), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50001), second);
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50002), nullptr);
  g_bcVoDefMgr.ClearDoodadDefs();
  EXPECT_EQ(g_bcVoDefMgr.FindDoodadDef(50001), nullptr);
}

TEST_F(VoDefMgrTest, RemoveDefDropsTheNodeOfItsId) {
  BCVoObjectDef* a = new BCVoObjectDef(&g_bcVoDefMgr, 20001);
  // Both ids fall into the same bucket, so removing a has to relink the chain without losing b.
  BCVoObjectDef* b = new BCVoObjectDef(&g_bcVoDefMgr, 20001 + DEF_BUCKET_COUNT);
  g_bcVoDefMgr.AddDef(a, 20001);
  g_bcVoDefMgr.AddDef(b, 20001 + DEF_BUCKET_COUNT);
  EXPECT_EQ(g_bcVoDefMgr.RemoveDef(nullptr), 0);
  // From here on the checks go by id and do not read through a, which the manager has been told to
  // drop.
  EXPECT_EQ(g_bcVoDefMgr.RemoveDef(a), 1);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(20001), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(20001 + DEF_BUCKET_COUNT), b);
}

TEST_F(VoDefMgrTest, DefinitionsLinkingInACircleLoadWithoutEndlessRecursion) {
  // 40001 links to 40002 and 40002 links back. Making a asks for b while a is unfinished, and
  // making b asks for a again. The manager answers null to that inner request and logs it, so the
  // recursion ends: a points at b, and b's link back stays null.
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
  // Although one of its links was refused, b is complete and registered, so a later request gives
  // the same object and does not load it again.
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
  // This record is whole, but its list B has more entries than the definition has room for. It
  // must be refused for its count, not for its length.
  longList.listB = {1, 2, 3, 4, 5, 6, 7, 8};
  // Each case breaks the record at a different depth: the last byte gone, a list too long, a cut
  // within the fixed part, a cut in the closing text, and a false text length. The huge length
  // leaves only 15 below the largest int32_t, so a check that adds it to an offset of 16 or more
  // in signed 32-bit arithmetic would overflow.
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
  // Opening succeeds with damaged records inside: a record's contents are only checked when its
  // definition is made.
  ASSERT_EQ(WriteAndOpen(), 1);
  for (const Case& c : cases) {
    EXPECT_EQ(g_bcVoDefMgr.GetDef(c.id), nullptr) << c.what;
    // A refused definition must not stay registered, or later lookups would hand out a half-read
    // object.
    EXPECT_EQ(g_bcVoDefMgr.FindDef(c.id), nullptr) << c.what;
    EXPECT_TRUE(ErrorLogged(c.log)) << c.what;
  }
}

// An item is listed when its give flag is not 0, its level is at most 50 and it is not disabled.
// The flag is tested for non-zero and not for 1, as 40005 with flag 5 shows.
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
  // The preload also sets g_pItemDef48003 from this record. With flag 0 the item stays out of the
  // give list.
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  ASSERT_EQ(WriteAndOpen(), 1);

  g_bcVoDefMgr.PreloadEquipmentDefs();
  std::vector<int> listed;
  for (int i = 0; i < g_giveUserItemList.iCount; ++i) listed.push_back(g_giveUserItemList.apDefs[i]->m_iDefId);
  EXPECT_EQ(listed, (std::vector<int>{40001, 40005}));
  // Being left off the list does not stop an item from loading: all five definitions exist.
  for (const Case& c : cases) EXPECT_NE(g_bcVoDefMgr.FindDef(c.id), nullptr) << c.id;
  ASSERT_NE(g_pItemDef48003, nullptr);
  EXPECT_EQ(g_pItemDef48003->m_iDefId, 48003);
}

TEST_F(VoDefMgrTest, AFullGiveListRefusesFurtherItemsWithALogEach) {
  for (uint32_t id : {40001u, 40002u, 40003u}) File(DEF_FILE_EQUIPMENT).Add(id, Item("x", 1, 1, 0));
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  ASSERT_EQ(WriteAndOpen(), 1);
  // Leaves one free place. 40001 takes it, then 40002 and 40003 are refused with one log line
  // each, which gives the count of 2 below. 48003 has flag 0 and never asks for a place.
  g_giveUserItemList.iCount = GIVE_USER_ITEM_LIST_CAPACITY - 1;

  g_bcVoDefMgr.PreloadEquipmentDefs();
  EXPECT_EQ(g_giveUserItemList.iCount, GIVE_USER_ITEM_LIST_CAPACITY);
  EXPECT_EQ(g_giveUserItemList.apDefs[GIVE_USER_ITEM_LIST_CAPACITY - 1]->m_iDefId, 40001);
  int full = 0;
  // The comparison adds 1 for each line that matches exactly, so other log lines do not disturb
  // the count.
  for (const std::string& log : ReadErrorLogs()) full += log == "GIVE USER ITEM LIST BIG0";
  EXPECT_EQ(full, 2);
}

TEST_F(VoDefMgrTest, ClearDeletesDefinitionsAndFiles) {
  File(DEF_FILE_UNIT).Add(10001, Unit("a"));
  File(DEF_FILE_EQUIPMENT).Add(40001, Item("x", 1, 1, 0));
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  ASSERT_EQ(WriteAndOpen(), 1);
  // A unit made on request and items made by the preload are both present, so Clear has to deal
  // with either origin.
  ASSERT_NE(g_bcVoDefMgr.GetDef(10001), nullptr);
  g_bcVoDefMgr.PreloadEquipmentDefs();
  ASSERT_EQ(g_giveUserItemList.iCount, 1);
  ASSERT_NE(g_pItemDef48003, nullptr);
  g_bcVoDefMgr.Clear();
  // Nothing keeps pointing at the deleted definitions.
  EXPECT_EQ(g_giveUserItemList.iCount, 0);
  EXPECT_EQ(g_pItemDef48003, nullptr);
  EXPECT_EQ(g_bcVoDefMgr.FindDef(10001), nullptr);
  // Clear goes further than closing: GetFile now answers null, where a closed file still has an
  // object. GetMemLoadPtr must cope with the missing object.
  for (int i = 0; i < DEF_FILE_COUNT; ++i) EXPECT_EQ(g_bcVoDefMgr.GetFile(i), nullptr);
  EXPECT_EQ(g_bcVoDefMgr.GetMemLoadPtr(DEF_FILE_UNIT, 10001), nullptr);
}

namespace {
// An item whose every field read differs from its neighbours' and from the
// other items', so a value lost or taken from another item shows.
EquipmentRecordSpec DistinctItem(int n) {
  EquipmentRecordSpec s;
  // Item n counts upwards from 1000 * n, so item 3 uses 3001, 3002 and so on. The ranges stay
  // apart only while one item draws fewer than 1000 values. Fields of one byte keep the low eight
  // bits, so 3001 is stored as 185 and may repeat elsewhere.
  int v = 1000 * n;
  auto next = [&v] { return ++v; };
  s.bulletId = 0;  // links stay 0: only the item file is written
  s.texResolver = uint8_t(n & 1);
  // Every third item asks for the give list. Its level is n % 60, and with n up to 41 it stays
  // below the limit of 50, so the flag alone decides who is listed.
  s.giveFlag = n % 3 == 0;
  s.value21 = uint8_t(next());
  s.value22 = next();
  s.value26 = next();
  for (int32_t& x : s.values30) x = next();
  s.baseStatA = next();
  s.gradeStep = next();
  s.gradeTenStep = next();
  s.gradeStepMilli = next();
  s.gradeTenStepMilli = next();
  for (int32_t& x : s.stats) x = next();
  s.baseStatB = next();
  s.baseStatC = next();
  s.stat6 = next();
  s.maxDurability = next();
  s.repairCost = next();
  // The shifts push prices past 32 bits: from item 5 on, the value is at least 5001 << 20 =
  // 5243928576, so a price cut to 32 bits would show.
  s.priceA = int64_t(next()) << 20;
  s.priceB = int64_t(next()) << 21;
  s.specialKind = next();
  for (int32_t& x : s.table1) x = next();
  for (int32_t& x : s.table2) x = next();
  s.value182 = next();
  s.useFlags = uint8_t(next());
  s.initialCounter = next();
  s.value194 = next();
  // The two lowest bits of n drive these flags, so four items in a row cover all four
  // combinations.
  s.inventory = uint8_t(n & 1);
  s.twoHanded = uint8_t((n >> 1) & 1);
  s.classMask = next();
  s.requiredLevel = n % 60;
  s.itemClass = next();
  for (int32_t& x : s.values371) x = next();
  s.upgradeId = next();
  s.nextGradeId = next();
  s.stackable = n & 1;
  for (uint8_t& x : s.actionAniKeys) x = uint8_t(next());
  s.kindCode = next();
  for (int part = 0; part < 12; ++part) {
    s.partSlots[part] = next();
    // One model name in four is left empty, to run the empty text path as well. Item 1 has none
    // for parts 1, 5 and 9, while its part 2 is "model_1_2".
    s.models[part][0] = part % 4 == n % 4 ? "" : "model_" + std::to_string(n) + "_" + std::to_string(part);
    s.altModels[part][0] = "alt_" + std::to_string(n) + "_" + std::to_string(part);
  }
  s.hasCommandModels = 1;
  // The filled row moves with n, so item 13 uses row 1 again, but with the text "cmd_13".
  s.commandModels[n % 12] = "cmd_" + std::to_string(n);
  s.icons[0] = "icon_" + std::to_string(n);
  s.icons[1] = "icon2_" + std::to_string(n);
  s.iconBytes[0] = uint8_t(next());
  s.cellWidth = uint8_t(1 + n % 3);
  s.cellHeight = uint8_t(1 + n % 4);
  s.soundBytes[1] = uint8_t(next());
  for (int32_t& x : s.variantValues) x = next();
  s.commonTextures[n % 11] = "tex_" + std::to_string(n);
  for (auto& pair : s.pairs) {
    pair[0] = next();
    pair[1] = next();
  }
  for (std::string& t : s.names) t = "item " + std::to_string(n);
  for (std::string& t : s.descriptions) t = "about item " + std::to_string(n);
  return s;
}

// Building a std::string from a null pointer is undefined, so null gets a text of its own. It also
// stays distinct from an empty string, and comparing strings avoids comparing addresses.
std::string Text(const char* s) { return s ? s : "(null)"; }

// Every value the reader keeps, the two definitions side by side.
void ExpectSameItem(BCEquipmentDef& a, BCEquipmentDef& b) {
  EXPECT_EQ(a.m_bValid, b.m_bValid);
  EXPECT_EQ(a.m_iDefId, b.m_iDefId);
  EXPECT_EQ(Text(a.GetName()), Text(b.GetName()));
  EXPECT_EQ(Text(a.GetItemAttrM()), Text(b.GetItemAttrM()));
  // Pointers to the fields let one loop compare them all. A failure prints the row counted from 0,
  // so "scalar 4" is m_iBaseStatA. A new int32_t field needs a row here to be covered.
  const int32_t* ints[][2] = {
      {&a.m_iKindCode, &b.m_iKindCode},
      {&a.m_iGiveListFlag, &b.m_iGiveListFlag},
      {&a.m_iValue22, &b.m_iValue22},
      {&a.m_iValue26, &b.m_iValue26},
      {&a.m_iBaseStatA, &b.m_iBaseStatA},
      {&a.m_iGradeStep, &b.m_iGradeStep},
      {&a.m_iGradeTenStep, &b.m_iGradeTenStep},
      {&a.m_iBaseStatB, &b.m_iBaseStatB},
      {&a.m_iBaseStatC, &b.m_iBaseStatC},
      {&a.m_iStat6, &b.m_iStat6},
      {&a.m_iMaxDurability, &b.m_iMaxDurability},
      {&a.m_iRepairCost, &b.m_iRepairCost},
      {&a.m_iSpecialKind, &b.m_iSpecialKind},
      {&a.m_iValue182, &b.m_iValue182},
      {&a.m_iInitialCounter, &b.m_iInitialCounter},
      {&a.m_iValue194, &b.m_iValue194},
      {&a.m_iClassMask, &b.m_iClassMask},
      {&a.m_iRequiredLevel, &b.m_iRequiredLevel},
      {&a.m_iItemClass, &b.m_iItemClass},
      {&a.m_iUpgradeDefId, &b.m_iUpgradeDefId},
      {&a.m_iNextGradeDefId, &b.m_iNextGradeDefId},
      {&a.m_iStackable, &b.m_iStackable},
  };
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(*ints[i][0], *ints[i][1]) << "scalar " << i;
  EXPECT_EQ(a.m_iPriceA, b.m_iPriceA);
  EXPECT_EQ(a.m_iPriceB, b.m_iPriceB);
  // Exact comparison of floats is right here: both definitions derive them from the same record,
  // so not even the last bit may differ.
  EXPECT_EQ(a.m_fValue26, b.m_fValue26);
  EXPECT_EQ(a.m_fGradeStep, b.m_fGradeStep);
  EXPECT_EQ(a.m_fGradeTenStep, b.m_fGradeTenStep);
  EXPECT_EQ(a.m_byValue21, b.m_byValue21);
  EXPECT_EQ(a.m_byUseFlags, b.m_byUseFlags);
  EXPECT_EQ(a.m_byInventory, b.m_byInventory);
  EXPECT_EQ(a.m_bTwoHanded, b.m_bTwoHanded);
  EXPECT_EQ(a.m_byIconByte, b.m_byIconByte);
  EXPECT_EQ(a.m_byCellWidth, b.m_byCellWidth);
  EXPECT_EQ(a.m_byCellHeight, b.m_byCellHeight);
  EXPECT_EQ(a.m_bHasCommandModels, b.m_bHasCommandModels);
  // Only index 1 is compared, the one that DistinctItem fills.
  EXPECT_EQ(a.m_abySoundBytes[1], b.m_abySoundBytes[1]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.m_aiValues30[i], b.m_aiValues30[i]) << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.m_aiStats[i], b.m_aiStats[i]) << i;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.m_aiAttrIL[i], b.m_aiAttrIL[i]) << i;
  for (int i = 0; i < EQUIP_TABLE_SIZE; ++i) {
    EXPECT_EQ(a.m_aiTable1[i], b.m_aiTable1[i]) << i;
    EXPECT_EQ(a.m_aiTable2[i], b.m_aiTable2[i]) << i;
  }
  for (int i = 0; i < EQUIP_PAIR_COUNT; ++i) {
    EXPECT_EQ(a.m_aiPairX[i], b.m_aiPairX[i]) << i;
    EXPECT_EQ(a.m_aiPairY[i], b.m_aiPairY[i]) << i;
  }
  for (int i = 0; i < EQUIP_ACTION_ROWS; ++i) EXPECT_EQ(a.m_abyActionAniKeys[i], b.m_abyActionAniKeys[i]) << i;
  for (int i = 0; i < EQUIP_VARIANT_VALUES; ++i) EXPECT_EQ(a.m_aiVariantValues[i], b.m_aiVariantValues[i]) << i;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    SCOPED_TRACE(part);
    EXPECT_EQ(a.m_aiPartSlots[part], b.m_aiPartSlots[part]);
    const BCEquipmentDef::ModelEntry* tables[][2] = {{a.m_aModelsA, b.m_aModelsA},
                                                     {a.m_aModelsB, b.m_aModelsB},
                                                     {a.m_aModelsC, b.m_aModelsC},
                                                     {a.m_aModelsD, b.m_aModelsD}};
    // The two definitions may hold their names at different addresses, so the texts are compared
    // and not the pointers.
    for (auto& t : tables) {
      EXPECT_EQ(t[0][part].iHash, t[1][part].iHash);
      EXPECT_EQ(Text(t[0][part].pszName), Text(t[1][part].pszName));
    }
  }
  for (int i = 0; i < EQUIP_ICON_COUNT; ++i) {
    EXPECT_STREQ(a.m_aIcons[i].szName, b.m_aIcons[i].szName);
    EXPECT_EQ(a.m_aIcons[i].iHash, b.m_aIcons[i].iHash);
  }
  for (int i = 0; i < EQUIP_COMMON_TEXTURES; ++i) {
    EXPECT_STREQ(a.m_aszCommonTextures[i], b.m_aszCommonTextures[i]);
    EXPECT_EQ(a.m_aiCommonTextureHashes[i], b.m_aiCommonTextureHashes[i]);
  }
}
}  // namespace

TEST_F(VoDefMgrTest, PreloadedItemsKeepEveryValueTheReaderGivesAndSitInOneBlock) {
  constexpr int kItems = 40;
  for (int n = 0; n < kItems; ++n)
    File(DEF_FILE_EQUIPMENT).Add(uint32_t(40001 + n), EquipmentRecordBytes(DistinctItem(n)));
  // DistinctItem(40) and DistinctItem(41) continue the number ranges for the two special ids,
  // which makes 42 items in all.
  File(DEF_FILE_EQUIPMENT).Add(48000, EquipmentRecordBytes(DistinctItem(kItems)));
  File(DEF_FILE_EQUIPMENT).Add(48003, EquipmentRecordBytes(DistinctItem(kItems + 1)));
  ASSERT_EQ(WriteAndOpen(), 1);

  g_bcVoDefMgr.PreloadEquipmentDefs();
  EXPECT_EQ(BCEquipmentDef::Slots().BlockCount(), 1u);
  // The file's items are all made in the block, with the two spare slots
  // still free after them. A fresh block holds exactly those; an emptied
  // one left by an earlier load is used again when it is large enough, and
  // may hold more.
  EXPECT_EQ(BCEquipmentDef::Slots().TakenSlots(), uint32_t(kItems + 2));
  EXPECT_GE(BCEquipmentDef::Slots().FreeSlots(), 2u);

  std::vector<uint32_t> ids;
  for (int n = 0; n < kItems; ++n) ids.push_back(uint32_t(40001 + n));
  ids.push_back(48000);
  ids.push_back(48003);
  for (uint32_t id : ids) {
    SCOPED_TRACE(id);
    BCVoObjectDef* made = g_bcVoDefMgr.FindDef(id);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->AsEquipmentDef(), nullptr);
    // The same record read on its own, outside the preload's block.
    BCEquipmentDef alone(&g_bcVoDefMgr, int(id));
    // For 48000 a money definition is compared with a plain item read from the same record: the
    // class differs, the values must not. The single copy lives only for this pass of the loop.
    ExpectSameItem(*made->AsEquipmentDef(), alone);
  }
  EXPECT_NE(dynamic_cast<BCMoneyDef*>(g_bcVoDefMgr.FindDef(48000)), nullptr);
  EXPECT_EQ(g_pItemDef48003, g_bcVoDefMgr.FindDef(48003));
  std::vector<int> listed;
  for (int i = 0; i < g_giveUserItemList.iCount; ++i) listed.push_back(g_giveUserItemList.apDefs[i]->m_iDefId);
  std::vector<int> expected;
  // The multiples of 3 from 0 to 39 give 14 ids, 40001, 40004 and so on up to 40040. The special
  // items have n = 40 and 41, neither a multiple of 3, so they are not expected.
  for (int n = 0; n < kItems; n += 3) expected.push_back(40001 + n);
  EXPECT_EQ(listed, expected);
}

TEST_F(VoDefMgrTest, LoadAndClearCyclesHoldOneItemBlock) {
  for (int n = 0; n < 10; ++n) File(DEF_FILE_EQUIPMENT).Add(uint32_t(40001 + n), Item("x"));
  File(DEF_FILE_EQUIPMENT).Add(48003, Item("item code"));
  // The records are added once and written again in every cycle. Any block that Clear did not make
  // reusable would add to the count in the next cycle.
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE(cycle);
    ASSERT_EQ(WriteAndOpen(), 1);
    g_bcVoDefMgr.PreloadEquipmentDefs();
    // 40010 is the last of the ten items, so finding it shows that the preload went through to the
    // end of them.
    ASSERT_NE(g_bcVoDefMgr.FindDef(40010), nullptr);
    EXPECT_EQ(BCEquipmentDef::Slots().BlockCount(), 1u);
    // A second preload finds every item made and reserves only the spares.
    g_bcVoDefMgr.PreloadEquipmentDefs();
    EXPECT_EQ(BCEquipmentDef::Slots().FreeSlots(), 2u);
    g_bcVoDefMgr.Clear();
  }
}

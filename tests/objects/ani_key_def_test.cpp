/*
 * Checks how an animation-key definition is built from records in four resource files and how its
 * queries answer. Each test fills an AniKeyRecordSpec, turns it into record bytes and adds them to
 * the files; WriteAndOpen then writes and opens these, and GetDef on g_bcVoDefMgr builds the
 * BCAniKeyDef to be inspected. The 40 rows are split: 0 to 2 come from the main record, 3, 4 to 20
 * and 21 to 39 from one continuation record each. Records must therefore be added before Open, and
 * many tests also read the error log, since damage is reported there.
 */
#include "objects/ani_key_def.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/util/string_hash.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "support/def_files_fixture.h"
#include "support/def_writer.h"
#include "support/object_def_writer.h"

namespace {
// The continuation records are stored under offsets from this id: 110001 for row 3, 100001 for
// rows 4 to 20 and 120001 for rows 21 to 39.
constexpr uint32_t kId = 20001;

// Sets only the name and the two attributes the pick queries match on; attrA, the pair and the
// mirror flag keep the spec's defaults until a test sets them.
AniKeySpec Key(const std::string& name, uint8_t b = 0, uint8_t c = 0) {
  AniKeySpec k;
  k.name = name;
  k.attrB = b;
  k.attrC = c;
  return k;
}

class AniKeyDefTest : public DefFilesTest {
 protected:
  // The main record and the three continuation records under their keys;
  // a continuation left out when its flag is false.
  void AddRecords(const AniKeyRecordSpec& s, bool row3 = true, bool rows4 = true, bool rows21 = true) {
    File(DEF_FILE_KEYANI).Add(kId, AniKeyMainRecordBytes(s));
    // The file numbers don't follow the row order: KEYANI3 holds row 3, while KEYANI2 holds the
    // rows after it.
    if (row3) File(DEF_FILE_KEYANI3).Add(kId + 90000, AniKeyRowsBytes(s, 3, 3));
    if (rows4) File(DEF_FILE_KEYANI2).Add(kId + 80000, AniKeyRowsBytes(s, 4, 20));
    if (rows21) File(DEF_FILE_KEYANI4).Add(kId + 100000, AniKeyRowsBytes(s, 21, 39));
  }
  // Returns null both when the files can't be opened and when the manager refuses the record. The
  // cast is unchecked, so kId has to stay an id that the manager builds as an animation-key
  // definition.
  BCAniKeyDef* Open() {
    if (WriteAndOpen() != 1) return nullptr;
    return static_cast<BCAniKeyDef*>(g_bcVoDefMgr.GetDef(kId));
  }
  // A missing entry reads as an empty name, so a failed lookup shows up as a mismatch instead of a
  // null dereference.
  static std::string KeyName(const BCAniKeyDef* d, int row, int key, int mirrored = 0) {
    const BCAniKeyDef::KeyEntry* e = d->GetKeyEntry(row, key, mirrored);
    return e ? e->pszName : "";
  }
};
}  // namespace

TEST_F(AniKeyDefTest, ReadsTheHeaderAndTheKeyBytes) {
  AniKeyRecordSpec s;
  s.specular = 7;
  s.skeleton = "skel";
  s.baseModel = "body";
  // Every byte gets a different value, so two fields read in swapped order can't pass unnoticed.
  AniKeySpec k;
  k.attrB = 11;
  k.attrA = 12;
  k.pair0 = 13;
  k.pair1 = 14;
  k.mirror = 1;
  k.attrC = 15;
  k.name = "walk";
  s.rows[1] = {Key("idle"), k};
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_iSpecular, 7);
  EXPECT_STREQ(d->m_skeleton.pszName, "skel");
  EXPECT_EQ(d->m_skeleton.iHash, StringHash("skel", 7919));
  EXPECT_STREQ(d->m_baseModel.pszName, "body");
  EXPECT_EQ(d->GetRowKeyCount(1), 2);
  EXPECT_EQ(d->m_aRows[1].byKeyCount, 2);
  EXPECT_EQ(KeyName(d, 1, 1), "walk");
  EXPECT_EQ(d->GetKeyEntry(1, 1, 0)->iHash, StringHash("walk", 7919));
  EXPECT_EQ(d->m_aRows[1].abyAttrB[1], 11);
  EXPECT_EQ(d->GetKeyAttrA(1, 1), 12);
  EXPECT_EQ(d->GetKeyPair(1, 1, 0), 13);
  EXPECT_EQ(d->GetKeyPair(1, 1, 1), 14);
  EXPECT_EQ(d->m_aRows[1].abyAttrC[1], 15);
  // The mirror flag adds the twin named with "_r".
  EXPECT_EQ(KeyName(d, 1, 1, 1), "walk_r");
  EXPECT_EQ(d->GetKeyEntry(1, 1, 1)->iHash, StringHash("walk_r", 7919));
  // Key 0 was written without the mirror flag, so its mirrored slot stays null.
  EXPECT_EQ(d->GetKeyEntry(1, 0, 1), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(AniKeyDefTest, TheBoxFollowsTheNamedModels) {
  struct Case {
    const char* skeleton;
    const char* base;
    float box[6];
  };
  // The largest float and the smallest positive normal one. With a "NULL" skeleton they remain in
  // the first element of each half of the box, and the other four elements are 0.
  const float unset = 3.4028235e38f, unsetMax = 1.1754944e-38f;
  const Case cases[] = {
      {"skel", "body", {-11, 0, -11, 11, 50, 11}},
      {"NULL", "body", {unset, 0, 0, unsetMax, 0, 0}},
      {"skel", "null", {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skeleton) + "/" + c.base);
    // Each case reuses kId, so the loaded definitions and the contents of the four files are
    // emptied before the next record goes in.
    g_bcVoDefMgr.Clear();
    for (int f : {DEF_FILE_KEYANI, DEF_FILE_KEYANI2, DEF_FILE_KEYANI3, DEF_FILE_KEYANI4}) File(f) = ResFileWriter();
    AniKeyRecordSpec s;
    s.skeleton = c.skeleton;
    s.baseModel = c.base;
    AddRecords(s);
    BCAniKeyDef* d = Open();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d->m_afBox[i], c.box[i]) << i;
  }
}

TEST_F(AniKeyDefTest, GathersEveryRowFromTheFourFiles) {
  AniKeyRecordSpec s;
  // Row r gets r % 3 + 1 keys, so row 3 has one, row 4 two, row 20 three and row 21 one.
  // Neighbouring rows differ in count and each name carries its row and key, which exposes a row
  // filed under the wrong index at a file boundary.
  for (int row = 0; row < 40; ++row)
    for (int k = 0; k <= row % 3; ++k) s.rows[row].push_back(Key("r" + std::to_string(row) + "k" + std::to_string(k)));
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  for (int row = 0; row < 40; ++row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(d->GetRowKeyCount(row), row % 3 + 1);
    for (int k = 0; k <= row % 3; ++k)
      EXPECT_EQ(KeyName(d, row, k), "r" + std::to_string(row) + "k" + std::to_string(k));
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(AniKeyDefTest, AMissingContinuationLeavesItsRowsEmpty) {
  AniKeyRecordSpec s;
  for (int row = 0; row < 40; ++row) s.rows[row] = {Key("k" + std::to_string(row))};
  AddRecords(s, true, false, true);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  // The log names the continuation's own key, 20001 + 80000, not the definition's id.
  EXPECT_TRUE(ErrorLogged("**BCAniKeyDef::BCAniKeyDef GetMemLoadPtr Error2[100001]**"));
  EXPECT_EQ(d->GetRowKeyCount(3), 1);
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(d->GetRowKeyCount(row), 0) << row;
  // The files are independent: a gap in the middle doesn't stop the later rows from loading.
  EXPECT_EQ(KeyName(d, 21, 0), "k21");
  EXPECT_EQ(KeyName(d, 39, 0), "k39");
}

TEST_F(AniKeyDefTest, AShortContinuationKeepsNoneOfItsRows) {
  AniKeyRecordSpec s;
  for (int row = 0; row < 40; ++row) s.rows[row] = {Key("k" + std::to_string(row))};
  File(DEF_FILE_KEYANI).Add(kId, AniKeyMainRecordBytes(s));
  File(DEF_FILE_KEYANI3).Add(kId + 90000, AniKeyRowsBytes(s, 3, 3));
  std::string rows4 = AniKeyRowsBytes(s, 4, 20);
  // Three missing bytes damage only the end of the record, yet row 4 at its start is dropped too:
  // a continuation counts whole or not at all.
  File(DEF_FILE_KEYANI2).Add(kId + 80000, rows4.substr(0, rows4.size() - 3));
  File(DEF_FILE_KEYANI4).Add(kId + 100000, AniKeyRowsBytes(s, 21, 39));
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(ErrorLogged("BCAniKeyDef::BCAniKeyDef Damaged Record2[100001]"));
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(d->GetRowKeyCount(row), 0) << row;
  EXPECT_EQ(KeyName(d, 21, 0), "k21");
}

TEST_F(AniKeyDefTest, ANullKeyIsDroppedAndTheNextTakesItsPlace) {
  AniKeyRecordSpec s;
  AniKeySpec a = Key("A", 1, 2), null = Key("NULL", 3, 4), b = Key("B", 5, 6);
  a.attrA = 10;
  null.attrA = 30;
  b.attrA = 50;
  b.pair0 = 51;
  s.rows[2] = {a, null, b};
  // The same in a continuation row, with a trailing "null" key.
  AniKeySpec tail = Key("nUlL", 7, 8);
  tail.attrA = 70;
  s.rows[25] = {a, null, b, tail};
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  // The attribute and pair bytes have to move together with the name: B was written third and ends
  // up at index 1 with its own 50, 51, 5 and 6.
  for (int row : {2, 25}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(d->GetRowKeyCount(row), 2);
    EXPECT_EQ(KeyName(d, row, 0), "A");
    EXPECT_EQ(KeyName(d, row, 1), "B");
    EXPECT_EQ(d->GetKeyAttrA(row, 0), 10);
    EXPECT_EQ(d->GetKeyAttrA(row, 1), 50);
    EXPECT_EQ(d->GetKeyPair(row, 1, 0), 51);
    EXPECT_EQ(d->m_aRows[row].abyAttrB[1], 5);
    EXPECT_EQ(d->m_aRows[row].abyAttrC[1], 6);
    EXPECT_EQ(d->GetKeyEntry(row, 2, 0), nullptr);
  }
  // byKeyCount includes the dropped key, giving 3, while GetRowKeyCount counts the two that were
  // kept.
  EXPECT_EQ(d->m_aRows[2].byKeyCount, 3);
  // A dropped last key leaves its bytes behind the kept keys.
  EXPECT_EQ(d->GetKeyAttrA(25, 2), 70);
}

TEST_F(AniKeyDefTest, MoreKeysThanARowHoldsAreReadPastAndCut) {
  AniKeyRecordSpec s;
  for (int k = 0; k < 130; ++k) s.rows[0].push_back(Key("k" + std::to_string(k), uint8_t(k)));
  s.rows[1] = {Key("after")};
  for (int k = 0; k < 200; ++k) s.rows[30].push_back(Key("c" + std::to_string(k)));
  s.rows[31] = {Key("next")};
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  // A row holds 122 keys, indexes 0 to 121. The surplus 8 of row 0 and 78 of row 30 must still be
  // consumed, or the next row would start reading in the middle of them.
  EXPECT_EQ(d->GetRowKeyCount(0), 122);
  EXPECT_EQ(d->m_aRows[0].byKeyCount, 122);
  EXPECT_EQ(KeyName(d, 0, 121), "k121");
  EXPECT_EQ(d->m_aRows[0].abyAttrB[121], 121);
  EXPECT_EQ(d->GetKeyEntry(0, 122, 0), nullptr);
  // The rows behind stay in step.
  EXPECT_EQ(KeyName(d, 1, 0), "after");
  EXPECT_EQ(d->GetRowKeyCount(30), 122);
  EXPECT_EQ(KeyName(d, 31, 0), "next");
  // The log gives the definition id, the row and the count as stated in the record. A continuation
  // row is reported under the main id as well.
  EXPECT_TRUE(ErrorLogged("BCAniKeyDef::BCAniKeyDef Key Count Big[20001,0,130]"));
  EXPECT_TRUE(ErrorLogged("BCAniKeyDef::BCAniKeyDef Key Count Big[20001,30,200]"));
}

TEST_F(AniKeyDefTest, LongKeyNamesAreLoggedAndKept) {
  AniKeyRecordSpec s;
  AniKeySpec k = Key(std::string(34, 'w'));
  k.mirror = 1;
  s.rows[0] = {k};
  s.skeleton = std::string(31, 's');
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  // The length report is only a notice: the name is not cut, and the mirrored twin still gets its
  // full suffix.
  EXPECT_EQ(KeyName(d, 0, 0), std::string(34, 'w'));
  EXPECT_EQ(KeyName(d, 0, 0, 1), std::string(34, 'w') + "_r");
  EXPECT_TRUE(ErrorLogged("BTF SIZE BIG[34]"));
  EXPECT_TRUE(ErrorLogged("BTF SIZE BIG[31]"));
}

TEST_F(AniKeyDefTest, QueriesAnswerZeroOutsideTheirRanges) {
  AniKeyRecordSpec s;
  for (int k = 0; k < 5; ++k) s.rows[3].push_back(Key("k" + std::to_string(k)));
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetKeyEntry(3, 4, 0) != nullptr, true);
  EXPECT_EQ(d->GetKeyEntry(3, 5, 0), nullptr);
  EXPECT_EQ(d->GetKeyAnimation(3, 5, 0, 0), nullptr);
  EXPECT_EQ(d->GetKeyEntry(40, 0, 0), nullptr);
  EXPECT_EQ(d->GetKeyEntry(-1, 0, 0), nullptr);
  EXPECT_EQ(d->GetKeyEntry(3, -1, 0), nullptr);
  EXPECT_EQ(d->GetKeyAttrA(40, 0), 0);
  // 122 is the first index beyond a row's capacity; in the next check, 2 is the first beyond the
  // two pair values.
  EXPECT_EQ(d->GetKeyAttrA(0, 122), 0);
  EXPECT_EQ(d->GetKeyPair(0, 0, 2), 0);
  EXPECT_EQ(d->GetKeyPair(-1, 0, 0), 0);
  EXPECT_EQ(d->PickRandomKey(40, 0, 0, 0), 0);
  EXPECT_EQ(d->FindKeyByAttr(-1, 0), 0);
  // This must come before the GetRowKeyCount call below, which does log an out-of-range row,
  // unlike the queries above.
  EXPECT_TRUE(ReadErrorLogs().empty());
  EXPECT_EQ(d->GetRowKeyCount(40), 0);
  EXPECT_TRUE(ErrorLogged("ERROR CODE[121243]"));
}

TEST_F(AniKeyDefTest, KeysArePickedByTheirAttributes) {
  AniKeyRecordSpec s;
  AniKeySpec mirrored = Key("m", 4, 1);
  mirrored.mirror = 1;
  // The indexes are x 0, y 1, z 2, w 3, m 4 and v 5. FindKeyByAttr matches attribute B alone and
  // returns the first hit, so B 2 gives 1 and B 4 gives 4.
  s.rows[5] = {Key("x", 1, 0), Key("y", 2, 7), Key("z", 2, 7), Key("w", 2, 8), mirrored, Key("v", 4, 1)};
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FindKeyByAttr(5, 2), 1);
  EXPECT_EQ(d->FindKeyByAttr(5, 4), 4);
  EXPECT_EQ(d->FindKeyByAttr(5, 9), 0);
  // No match answers 0, which is also the first key.
  EXPECT_EQ(d->PickRandomKey(5, 9, 0, 0), 0);
  std::set<int> picked, pickedMirrored;
  std::srand(7);
  // The arguments are row, attribute B, mirrored and attribute C. Key 3 shares B 2 but has C 8, so
  // only 1 and 2 qualify.
  for (int i = 0; i < 200; ++i) picked.insert(d->PickRandomKey(5, 2, 0, 7));
  EXPECT_EQ(picked, (std::set<int>{1, 2}));
  // Only key 4 has a mirrored entry among the keys of B 4, C 1.
  for (int i = 0; i < 50; ++i) pickedMirrored.insert(d->PickRandomKey(5, 4, 1, 1));
  EXPECT_EQ(pickedMirrored, (std::set<int>{4}));
}

TEST_F(AniKeyDefTest, EveryMatchingKeyCanBePickedHoweverManyThereAre) {
  AniKeyRecordSpec s;
  for (int k = 0; k < 60; ++k) s.rows[0].push_back(Key("k" + std::to_string(k), 3, 3));
  AddRecords(s);
  BCAniKeyDef* d = Open();
  ASSERT_NE(d, nullptr);
  std::set<int> picked;
  std::srand(1);
  // With 60 candidates, 5000 even draws give each about 83 hits, so a key absent from the set
  // points to a limit on the candidates rather than to chance.
  for (int i = 0; i < 5000; ++i) picked.insert(d->PickRandomKey(0, 3, 0, 3));
  EXPECT_EQ(picked.size(), 60u);
  EXPECT_EQ(*picked.rbegin(), 59);
}

TEST_F(AniKeyDefTest, AMissingMainRecordIsLoggedAndRefused) {
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(kId), nullptr);
  EXPECT_TRUE(ErrorLogged("BCAniKeyDef::BCAniKeyDef GetMemLoadPtr Error[20001]"));
  // Once the main record is missing, the continuations are not reported as missing too.
  EXPECT_FALSE(ErrorLogged("Error2"));
}

TEST_F(AniKeyDefTest, AShortMainRecordIsRefused) {
  AniKeyRecordSpec s;
  s.rows[0] = {Key("a"), Key("b")};
  std::string main = AniKeyMainRecordBytes(s);
  // Unlike a short continuation, which costs only its own rows, a short main record means no
  // definition at all.
  File(DEF_FILE_KEYANI).Add(kId, main.substr(0, main.size() - 2));
  ASSERT_EQ(WriteAndOpen(), 1);
  EXPECT_EQ(g_bcVoDefMgr.GetDef(kId), nullptr);
  EXPECT_TRUE(ErrorLogged("BCAniKeyDef::BCAniKeyDef Damaged Record[20001]"));
}

TEST_F(AniKeyDefTest, UnitDefinitionsLinkTheirAnimationKeys) {
  AniKeyRecordSpec s;
  AddRecords(s);
  UnitRecordSpec withKeys, wrongKind;
  withKeys.aniKeyId = int32_t(kId);
  wrongKind.aniKeyId = 10002;  // a unit id where an animation-key id belongs
  File(DEF_FILE_UNIT).Add(10001, UnitRecordBytes(withKeys));
  // This unit exists so that the wrong link below points at a real record and is turned down for
  // its kind, not for a missing id.
  File(DEF_FILE_UNIT).Add(10002, UnitRecordBytes(UnitRecordSpec()));
  File(DEF_FILE_UNIT).Add(10003, UnitRecordBytes(wrongKind));
  ASSERT_EQ(WriteAndOpen(), 1);
  BCVoObjectDef* unit = g_bcVoDefMgr.GetDef(10001);
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->AsUnitDef()->m_pAniKeyDef, nullptr);
  // The unit points at the very object the manager holds under kId, not at a copy.
  EXPECT_EQ(static_cast<BCVoObjectDef*>(unit->AsUnitDef()->m_pAniKeyDef), g_bcVoDefMgr.FindDef(kId));
  BCVoObjectDef* other = g_bcVoDefMgr.GetDef(10003);
  ASSERT_NE(other, nullptr);
  // A link of the wrong kind becomes null and the unit itself still loads, so users of
  // m_pAniKeyDef must check it.
  EXPECT_EQ(other->AsUnitDef()->m_pAniKeyDef, nullptr);
}

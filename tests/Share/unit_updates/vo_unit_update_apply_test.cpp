// The unit update apply: what a record, an appearance entry and the masked
// appearance leave in the pending area, and what the refresh after the
// world update makes of it (position, re-dressing, values, command, status).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Share/unit/unit_standing.h"
#include "Share/unit_draw/unit_floating_numbers_hook.h"
#include "Share/unit_zone_fixture.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/cache/tex_mgr.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/body_compo_pool.h"
#include "objects/sfx_def.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/le_bytes.h"

namespace {

using unit_fixture::BodyPart;
using unit_fixture::Item;

constexpr int kPlayerDef = 10000;
constexpr int kMonsterDef = 11001;
constexpr int kCreatureDef = 11005;  // a summoned creature (class 5)
constexpr int kSword = 40010;        // slot 0
constexpr int kAxe = 40011;          // slot 0
constexpr int kShield = 40012;       // slot 1
constexpr int kHat = 30011;          // body slot 1
constexpr int kCap = 30012;          // body slot 1
constexpr int kCloak = 30013;        // body slot 8
constexpr uint8_t kCapModelSlot = 4;

void Put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

int CountErrorLogLines(const std::string& text) {
  const std::string all = JoinedErrorLogs();
  int n = 0;
  for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
  return n;
}

class UnitUpdateApplyTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    // The cap's and the axe's models, so that the unit model shows them.
    WriteModel("bodycompo/cap.B3D", unit_fixture::MakeBoxModel("C", 0, 0, 0, 1, "cap.tga", kCapModelSlot));
    WriteModel("equipment/axe.B3D", unit_fixture::MakeBoxModel("A", 0, 0, 0, 1, "axe.tga"));
    for (auto [id, slot] : {std::pair{kSword, 0}, {kShield, 1}}) AddEquipment(id, Item(slot, "NULL"));
    AddEquipment(kAxe, Item(0, "axe"));
    for (auto [id, slot] : {std::pair{kHat, 1}, {kCloak, 8}}) AddBodyCompo(id, BodyPart(slot, "NULL"));
    AddBodyCompo(kCap, BodyPart(1, "cap"));
    AddUnit(kPlayerDef, UnitRecordSpec{});
    UnitRecordSpec monster;
    monster.kind = 1;
    AddUnit(kMonsterDef, monster);
    UnitRecordSpec creature;
    creature.kind = 5;
    AddUnit(kCreatureDef, creature);
    ASSERT_EQ(OpenDefs(), 1);
    FreeBodyCompoPool();
    InitBodyCompoPool(16, 4);
    m_unit = MakeUnit(kMonsterDef, 500, 500);
    m_unit->m_iServerId = 201;
    m_unit->m_bPlaced = 1;
    // The server's position is where the unit stands.
    m_unit->m_updCur.m_vServerPos = m_unit->m_vPos;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(938, "fishing mode on");
    g_bcTextList.Insert(939, "fishing mode off");
    // In a zone models load on the loader thread; here they load at once.
    g_bZoneActive = 1;
    g_bLoadAssetsNow = 1;
    InitChatQueues();
    RemoveErrorLogs();
  }
  void TearDown() override {
    g_unitFloatingNumberHooks = {};
    g_bZoneActive = 0;
    g_bLoadAssetsNow = 0;
    g_bcTextList.Release();
    UnitZoneTest::TearDown();
  }
  // A command record of the unit at the tick.
  BSUnitUpdate CmdRecord(uint32_t code, uint32_t tick, float x = 0, float z = 0) {
    BSUnitUpdate r = Record(UPD_F_SERVER_ID32 | UPD_F_COMMAND);
    r.m_iServerId = m_unit->m_iServerId;
    r.m_cmd.m_iCmdCode = code;
    r.m_cmd.m_iServerTick = tick;
    r.m_cmd.m_iActorId = uint32_t(m_unit->m_iServerId);
    r.m_cmd.m_fX = x;
    r.m_cmd.m_fZ = z;
    return r;
  }
  void Apply(const BSUnitUpdate& r) {
    ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
    ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  }
  // A 70-byte appearance entry: record index, 11 body ids, 23 equipment ids.
  static std::string AppearEntry(const std::vector<std::pair<int, int>>& body,
                                 const std::vector<std::pair<int, int>>& equip) {
    uint16_t ids[34] = {};
    for (auto [slot, id] : body) ids[slot] = uint16_t(id);
    for (auto [slot, id] : equip) ids[11 + slot] = uint16_t(id);
    std::string bytes;
    PutLe16(bytes, 0);
    for (uint16_t id : ids) PutLe16(bytes, id);
    return bytes;
  }
  static const uint8_t* U8(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
  BCBodyCompo* WearPart(int slot, int id) {
    EXPECT_EQ(m_unit->SetBodyCompo(slot, id, 0, 0, 0, nullptr, 0), 1);
    m_unit->m_updCur.m_awBodyId[slot] = uint16_t(id);
    return m_unit->m_hBodyCompo[slot].GetBodyCompo();
  }
  BCEquipment* WearItem(int slot, int id) {
    EXPECT_EQ(m_unit->SetEquip(slot, id, -1, 0, 0, 0, nullptr, 0), 1);
    m_unit->m_updCur.m_awEquipId[slot] = uint16_t(id);
    return m_unit->m_hEquip[slot].GetEquipment();
  }
  int EquipId(int slot) {
    BCVoObject* o = m_unit->m_hEquip[slot].Get();
    return o ? o->m_iDefId : 0;
  }
  int BodyId(int slot) {
    BCVoObject* o = m_unit->m_hBodyCompo[slot].Get();
    return o ? o->m_iDefId : 0;
  }
  static BSUnitUpdate Record(uint32_t flags) {
    BSUnitUpdate r;
    r.m_dwFlags = flags;
    return r;
  }
  BCVoUnit* m_unit = nullptr;
};

// ---- the masked appearance ----

// The mask names the slots that follow, body slots first and the most
// significant bit first; absent slots keep id 0 and lose their values.
TEST_F(UnitUpdateApplyTest, MaskedAppearanceReadsThePresentSlots) {
  struct {
    const char* what;
    std::vector<uint8_t> mask;
    std::vector<int> slots;  // 0..10 body, 11..33 equipment
  } cases[] = {
      {"body slot 0 only", {0x80, 0, 0, 0, 0}, {0}},
      {"none", {0, 0, 0, 0, 0}, {}},
      {"body slot 10 and equipment slot 0", {0, 0x30, 0, 0, 0}, {10, 11}},
      {"the last equipment slot", {0, 0, 0, 0, 0x40}, {33}},
      {"all 34", {0xFF, 0xFF, 0xFF, 0xFF, 0xC0}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mask[4] == 0xC0)
      for (int k = 0; k < 34; ++k) c.slots.push_back(k);
    BSUnitPendingUpdate& p = m_unit->m_updCur;
    for (int k = 0; k < 34; ++k) {
      p.m_awValueSet1[k] = p.m_awValueSet2[k] = 7;
      p.m_abyValueSet3[k] = p.m_abyValueSet4[k] = 7;
    }
    std::fill(std::begin(p.m_awBodyId), std::end(p.m_awBodyId), uint16_t(99));
    std::fill(std::begin(p.m_awEquipId), std::end(p.m_awEquipId), uint16_t(99));
    std::string bytes(c.mask.begin(), c.mask.end());
    for (int k : c.slots) PutLe16(bytes, uint32_t(1000 + k));
    bytes.push_back(char(0xEE));  // the next section's byte is not read
    EXPECT_EQ(m_unit->ReadMaskedAppearance(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())),
              5 + 2 * int(c.slots.size()));
    for (int k = 0; k < 34; ++k) {
      const bool present = std::find(c.slots.begin(), c.slots.end(), k) != c.slots.end();
      const int id = k < 11 ? p.m_awBodyId[k] : p.m_awEquipId[k - 11];
      EXPECT_EQ(id, present ? 1000 + k : 0) << k;
      EXPECT_EQ(p.m_awValueSet1[k], present ? 7 : 0) << k;
      EXPECT_EQ(p.m_awValueSet2[k], present ? 7 : 0) << k;
      EXPECT_EQ(p.m_abyValueSet3[k], present ? 7 : 0) << k;
      EXPECT_EQ(p.m_abyValueSet4[k], present ? 7 : 0) << k;
    }
  }
}

// A section shorter than its mask says is refused whole.
TEST_F(UnitUpdateApplyTest, MaskedAppearanceRunningPastItsBytesChangesNothing) {
  BSUnitPendingUpdate& p = m_unit->m_updCur;
  p.m_awBodyId[3] = 55;
  p.m_awValueSet1[4] = 9;
  const uint8_t bytes[] = {0x90, 0, 0, 0, 0, 0x10, 0x00, 0x11};  // two slots, three id bytes
  EXPECT_EQ(m_unit->ReadMaskedAppearance(bytes, int(sizeof bytes)), 0);
  EXPECT_EQ(m_unit->ReadMaskedAppearance(bytes, 4), 0);
  EXPECT_EQ(m_unit->ReadMaskedAppearance(nullptr, 10), 0);
  EXPECT_EQ(p.m_awBodyId[3], 55);
  EXPECT_EQ(p.m_awBodyId[0], 0);
  EXPECT_EQ(p.m_awValueSet1[4], 9);
}

// ---- ApplyServerBlockA ----

// A record of the flag 0x80 or 0x100 alone sets that flag and nothing else.
TEST_F(UnitUpdateApplyTest, AFlagAloneSetsOnlyItsServerFlag) {
  for (uint32_t f : {0x80u, 0x100u}) {
    SCOPED_TRACE(f);
    m_unit->m_bServerFlag80 = m_unit->m_bServerFlag100 = 0;
    m_unit->m_bServerFlag400 = 1;
    m_unit->m_bByteASet = 1;
    m_unit->m_updCur.m_sDisplayWord = 12;
    m_unit->m_updCur.m_bApplyPending = 0;
    EXPECT_EQ(m_unit->ApplyServerBlockA(Record(f)), 1);
    EXPECT_EQ(m_unit->m_bServerFlag80, f == 0x80u ? 1 : 0);
    EXPECT_EQ(m_unit->m_bServerFlag100, f == 0x100u ? 1 : 0);
    EXPECT_EQ(m_unit->m_updCur.m_bApplyPending, 0);
    EXPECT_EQ(m_unit->m_bServerFlag400, 1);
    EXPECT_EQ(m_unit->m_bByteASet, 1);
    EXPECT_EQ(m_unit->m_updCur.m_sDisplayWord, 12);
  }
  // With another bit the flags follow the record's bits 7, 8 and 10.
  EXPECT_EQ(m_unit->ApplyServerBlockA(Record(0x80u | 0x400u | UPD_F_BYTE_A)), 1);
  EXPECT_EQ(m_unit->m_bServerFlag80, 1);
  EXPECT_EQ(m_unit->m_bServerFlag100, 0);
  EXPECT_EQ(m_unit->m_bServerFlag400, 1);
  EXPECT_EQ(m_unit->m_updCur.m_bApplyPending, 1);
}

// The command's server ids become registry ids: the actor for families 1
// to 12, parameter 1 as well for 4, 6 and 9; an unknown id -1.
TEST_F(UnitUpdateApplyTest, ACommandTakesRegistryIds) {
  BCVoUnit* other = MakeUnit(kMonsterDef, 600, 600);
  other->m_iServerId = 202;
  ASSERT_NE(g_bcInstMgr.FindByServerId(202), nullptr);
  struct {
    uint32_t code, actor, param1;
    int32_t wantActor, wantParam1;
  } cases[] = {
      {3006, 201, 202, m_unit->m_iRegIndex, 202},
      {9002, 201, 202, m_unit->m_iRegIndex, other->m_iRegIndex},
      {4008, 201, 999, m_unit->m_iRegIndex, -1},
      {6001, 999, 202, -1, other->m_iRegIndex},
      {12001, 202, 202, other->m_iRegIndex, 202},
      {13001, 201, 202, 201, 202},  // family 13: as sent
      {500, 201, 202, 201, 202},    // family 0: as sent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    BSUnitUpdate r = CmdRecord(c.code, 5);
    r.m_cmd.m_iActorId = c.actor;
    r.m_cmd.m_iParam1 = c.param1;
    m_unit->m_updCur.m_cmd = BSUnitCmd();
    ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
    const int32_t actor = int32_t(m_unit->m_updCur.m_cmd.m_iActorId);
    const int32_t param1 = int32_t(m_unit->m_updCur.m_cmd.m_iParam1);
    const uint32_t code = m_unit->m_updCur.m_cmd.m_iCmdCode;
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(actor, c.wantActor);
    EXPECT_EQ(param1, c.wantParam1);
  }
  // A unit leaving the zone keeps its pending command.
  m_unit->m_updCur.m_cmd.m_iCmdCode = UNIT_CMD_LEAVE_ZONE;
  ASSERT_EQ(m_unit->ApplyServerBlockA(CmdRecord(3006, 6)), 1);
  const uint32_t kept = m_unit->m_updCur.m_cmd.m_iCmdCode;
  EXPECT_EQ(kept, UNIT_CMD_LEAVE_ZONE);
}

// Value C by the unit and the zone.
TEST_F(UnitUpdateApplyTest, AValueCByZone) {
  auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
  };
  struct {
    int zone;
    uint32_t c;
    int z30, marker, z26, z3738, timed, timedSet;
  } cases[] = {
      {30, 0x11, 0x11, 1, 0, 0, 0, 0},
      {30, 0x10, 0x10, 0, 0, 0, 0, 0},
      {26, bits(77.9f), 0, 0, 77, 0, 0, 0},
      {37, 0x1234, 0, 0, 0, 0x34, 0, 0},
      {38, 0xFF01, 0, 0, 0, 0x01, 0, 0},
      {4, bits(-12.5f), 0, 0, 0, 0, -12, 1},
      // Floats no int holds (found by the world update fuzz target): not a
      // number gives 0, the others the nearest end of the range.
      {4, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 1},
      {4, bits(3e38f), 0, 0, 0, 0, INT32_MAX, 1},
      {4, 0xFF800000u, 0, 0, 0, 0, INT32_MIN, 1},
      {26, 0x7FC00000u, 0, 0, 0, 0, 0, 0},
      {26, bits(-2147483648.0f), 0, 0, INT32_MIN, 0, 0, 0},
      {26, bits(2147483520.0f), 0, 0, 2147483520, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    g_iCurrentZone = c.zone;
    m_unit->ResetUpdateApplyFields();
    BSUnitUpdate r = Record(UPD_F_VALUE_C);
    r.m_dwValueC = c.c;
    ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
    EXPECT_EQ(m_unit->m_iZone30Value, c.z30);
    EXPECT_EQ(m_unit->m_iZone30Marker, c.marker);
    EXPECT_EQ(m_unit->m_iZone26Value, c.z26);
    EXPECT_EQ(m_unit->m_iZone3738Value, c.z3738);
    EXPECT_EQ(m_unit->m_iTimedValue, c.timed);
    EXPECT_EQ(m_unit->m_bTimedValueSet, c.timedSet);
  }
  // Zone 30: the player's own unit keeps its marker.
  g_iCurrentZone = 30;
  g_bcMyUnit.Set(m_unit);
  m_unit->m_iZone30Marker = 5;
  BSUnitUpdate r = Record(UPD_F_VALUE_C);
  r.m_dwValueC = 1;
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  EXPECT_EQ(m_unit->m_iZone30Marker, 5);
}

// The display word: the record's, -32768 without one, 0 with flag 0x8;
// the refresh gives the unit every word but -32768.
TEST_F(UnitUpdateApplyTest, ADisplayWord) {
  struct {
    uint32_t f;
    uint16_t word;
    int16_t pending, shown;
  } cases[] = {
      {UPD_F_DISPLAY_WORD, 1234, 1234, 1234},
      {UPD_F_BYTE_A, 1234, UNIT_DISPLAY_WORD_NONE, 1234},  // the earlier value stays
      {UPD_F_DISPLAY_WORD | 0x8u, 77, 0, 0},
      {0x8u, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    BSUnitUpdate r = Record(c.f);
    r.m_wDisplayWord = c.word;
    Apply(r);
    EXPECT_EQ(m_unit->m_updCur.m_sDisplayWord, c.pending);
    EXPECT_EQ(m_unit->m_sPkProtectCount, c.shown);
  }
}

// Byte A, byte B by zone, byte F by zone, the guild block and word.
TEST_F(UnitUpdateApplyTest, ASmallFields) {
  g_iCurrentZone = 30;
  BSUnitUpdate r = Record(UPD_F_BYTE_A | UPD_F_BYTE_B | UPD_F_BYTE_F | UPD_F_GUILD | UPD_F_VALUE_E);
  r.m_byA = 9;
  r.m_byB = 4;
  r.m_byF = 0xE5;  // low five bits 5, upper three 7
  r.m_byGuild = (3 << 3) | 6;
  std::strcpy(r.m_szGuildName, "Wolves");
  std::strcpy(r.m_szGuildName2, "Pack");
  r.m_wValueE = 0x4321;
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  EXPECT_EQ(m_unit->m_bByteASet, 1);
  EXPECT_EQ(m_unit->m_iByteA, 9);
  EXPECT_EQ(m_unit->m_iByteB, 4);
  EXPECT_EQ(m_unit->m_iByteBZone31, 0);
  EXPECT_EQ(m_unit->m_byByteF, 5);
  EXPECT_EQ(m_unit->m_byByteFHigh, 7);
  EXPECT_EQ(m_unit->m_byGuildRank, 6);
  EXPECT_EQ(m_unit->m_bGuildChanged, 1);
  EXPECT_EQ(m_unit->m_byGuildGrade, 0);  // no player record
  EXPECT_STREQ(m_unit->GetGuildName(), "Wolves");
  EXPECT_STREQ(m_unit->GetGuildYonhabName(), "Pack");
  EXPECT_EQ(m_unit->m_wGuildWord, 0x4321);
  EXPECT_NE(m_unit->m_dwDirty2 & 0x8u, 0u);

  g_iCurrentZone = 31;
  r = Record(UPD_F_BYTE_B | UPD_F_BYTE_F);
  r.m_byB = 8;
  r.m_byF = 0xE5;
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  EXPECT_EQ(m_unit->m_bByteASet, 0);  // no byte A: both cleared
  EXPECT_EQ(m_unit->m_iByteA, 0);
  EXPECT_EQ(m_unit->m_iByteBZone31, 8);
  EXPECT_EQ(m_unit->m_iByteB, 4);
  EXPECT_EQ(m_unit->m_byByteF, 0xE5);

  // A player's unit takes the guild's grade too.
  BCVoUnit* player = MakeUnit(kPlayerDef, 100, 100);
  ASSERT_EQ(player->InitPlayerBags(), 1);
  r = Record(UPD_F_GUILD | UPD_F_VALUE_E);
  r.m_byGuild = (3 << 3) | 1;
  r.m_wValueE = 7;
  ASSERT_EQ(player->ApplyServerBlockA(r), 1);
  EXPECT_EQ(player->m_byGuildGrade, 3);
  EXPECT_EQ(player->m_byGuildRank, 1);
  // As the item-use requests read them: standing, second byte, mark.
  EXPECT_EQ(GetUnitStandingValue(player), 1);
  EXPECT_EQ(GetUnitStandingByte2(player), 3);
  EXPECT_EQ(GetUnitMarkValue(player), 7);
  EXPECT_EQ(GetUnitMarkValue(nullptr), 0);
}

// The guild block's alliance name sets the player record's alliance flag:
// a name sets it, an empty or refused (too long) name clears it, and an
// update without the block leaves it.
TEST_F(UnitUpdateApplyTest, TheGuildBlocksAllianceNameSetsThePlayersAllianceFlag) {
  BCVoUnit* player = MakeUnit(kPlayerDef, 100, 100);
  ASSERT_EQ(player->InitPlayerBags(), 1);
  ASSERT_NE(player->m_unitPD, nullptr);
  EXPECT_EQ(player->m_unitPD->m_byAllianceFlag, 0);
  struct Case {
    const char* alliance;
    int flag;
  } cases[] = {
      {"Oakmoot", 1}, {"", 0}, {"A", 1}, {"SeventeenLetters!", 0}, {"SixteenLetters!!", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alliance);
    BSUnitUpdate r = Record(UPD_F_GUILD);
    r.m_byGuild = (10 << 3) | 1;
    std::strcpy(r.m_szGuildName, "Oakshield");
    // A name that fills the field without its zero is refused.
    std::memcpy(r.m_szGuildName2, c.alliance, std::min(sizeof r.m_szGuildName2, std::strlen(c.alliance) + 1));
    ASSERT_EQ(player->ApplyServerBlockA(r), 1);
    EXPECT_EQ(player->m_unitPD->m_byAllianceFlag, c.flag);
    EXPECT_EQ(player->GetGuildYonhabName()[0] != 0, c.flag == 1);
  }
  // An update without the guild block keeps the flag.
  ASSERT_EQ(player->ApplyServerBlockA(Record(UPD_F_VALUE_E)), 1);
  EXPECT_EQ(player->m_unitPD->m_byAllianceFlag, 1);
  // A unit without a player record takes the name alone.
  BSUnitUpdate r = Record(UPD_F_GUILD);
  std::strcpy(r.m_szGuildName2, "Pack");
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  EXPECT_EQ(m_unit->m_unitPD, nullptr);
  EXPECT_STREQ(m_unit->GetGuildYonhabName(), "Pack");
}

// The name, the value pair (through the floating numbers' hook) and the
// mount cleared.
TEST_F(UnitUpdateApplyTest, ANameValuePairAndMount) {
  static std::vector<std::string> s_events;
  s_events.clear();
  g_unitFloatingNumberHooks.pfnShow = [](BCVoUnit*, const uint8_t* event) {
    s_events.emplace_back(reinterpret_cast<const char*>(event), UNIT_VALUE_EVENT_SIZE);
  };
  BCVoUnit* mount = MakeUnit(kMonsterDef, 500, 500);
  m_unit->SetMount(mount);
  m_unit->SetRiding(1);
  BSUnitUpdate r = Record(UPD_F_NAME | UPD_F_VALUE_PAIR | UPD_F_NO_MOUNT);
  std::strcpy(r.m_szName, "Orc");
  r.m_byValueKind = UPD_VALUE_KIND_TWO;
  r.m_ai64Values[0] = -250;
  r.m_ai64Values[1] = 0x100000002LL;
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  EXPECT_STREQ(m_unit->GetNickName(), "Orc");
  EXPECT_EQ(m_unit->GetMount(), nullptr);
  EXPECT_EQ(m_unit->IsRiding(), 0);
  ASSERT_EQ(s_events.size(), 1u);
  std::string want;
  PutLe8(want, 29);
  PutLe64(want, uint64_t(int64_t(-250)));
  PutLe64(want, 0x100000002ULL);
  EXPECT_EQ(s_events[0], want);
  // Kinds other than 2 and 29 show nothing.
  r = Record(UPD_F_VALUE_PAIR);
  r.m_byValueKind = 5;
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  EXPECT_EQ(s_events.size(), 1u);
  g_unitFloatingNumberHooks = {};
}

// ---- ApplyServerBlockE: values and the extra block ----

// Value set 1 over 300 and set 2 over 200 spill into values 4 and 5;
// sets 3 and 4 give value 3 and the grade; an empty slot's values are 0.
TEST_F(UnitUpdateApplyTest, EValueSetsSplitAtTheirLimits) {
  BCEquipment* sword = WearItem(0, kSword);
  BCBodyCompo* hat = WearPart(1, kHat);
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(hat, nullptr);
  struct {
    int set1, set2;
    int v1, v4, v2, v5;
  } cases[] = {
      {450, 201, 300, 150, 200, 1},
      {300, 200, 300, 0, 200, 0},
      {301, 0, 300, 1, 0, 0},
      {0, 65535, 0, 0, 200, 65335},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set1);
    BSUnitUpdate r = Record(UPD_F_APPEAR_1 | UPD_F_APPEAR_2 | UPD_F_APPEAR_3 | UPD_F_APPEAR_4);
    r.m_awEquip[0][0] = uint16_t(c.set1);
    r.m_awEquip[1][0] = uint16_t(c.set2);
    r.m_abyEquipByte[0][0] = 3;
    r.m_abyEquipByte[1][0] = 12;
    r.m_awBody[0][1] = uint16_t(c.set1);
    r.m_awBody[1][1] = uint16_t(c.set2);
    r.m_awEquip[0][5] = 77;  // an empty slot
    r.m_abyBody[1][4] = 9;   // an empty body slot
    Apply(r);
    for (BCVoObject* o : {static_cast<BCVoObject*>(sword), static_cast<BCVoObject*>(hat)}) {
      EXPECT_EQ(o->GetItemValue1(), c.v1);
      EXPECT_EQ(o->GetItemValue4(), c.v4);
      EXPECT_EQ(o->GetItemValue2(), c.v2);
      EXPECT_EQ(o->GetItemValue5(), c.v5);
    }
    EXPECT_EQ(sword->GetItemValue3(), 3);
    EXPECT_EQ(sword->GetGrade(), 12);
    EXPECT_EQ(m_unit->m_updCur.m_awValueSet1[11 + 5], 0);
    EXPECT_EQ(m_unit->m_updCur.m_abyValueSet4[4], 0);
  }
}

// Whole 3-byte entries of the extra block set the items' counters (not an
// unlimited one); the block is zeroed afterwards. A length word announcing
// more than the 71 kept bytes applies 23 entries at most.
TEST_F(UnitUpdateApplyTest, EExtraBlockEntries) {
  BCEquipment* sword = WearItem(0, kSword);
  BCEquipment* shield = WearItem(1, kShield);
  BCEquipment* axe = WearItem(2, kAxe);
  ASSERT_TRUE(sword && shield && axe);
  struct {
    const char* what;
    uint16_t length;
    int entries;      // entries written after the length word
    int32_t want[3];  // counters of slots 0, 1, 2 afterwards
  } cases[] = {
      {"length 7: two entries, the seventh byte ignored", 7, 3, {100, 101, 5}},
      {"length 6", 6, 2, {100, 101, 5}},
      {"length 2: none", 2, 2, {5, 5, 5}},
      {"a length of 600 keeps to the copy", 600, 23, {100, 101, 102}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sword->m_iCounter = shield->m_iCounter = axe->m_iCounter = 5;
    BSUnitUpdate r = Record(UPD_F_EXTRA);
    Put16(r.m_abyExtra, c.length);
    for (int e = 0; e < c.entries; ++e) {
      uint8_t* entry = r.m_abyExtra + 2 + 3 * e;
      entry[0] = uint8_t(e < 3 ? e : 40 + e);  // later entries name no slot
      Put16(entry + 1, uint16_t(100 + e));
    }
    Apply(r);
    EXPECT_EQ(sword->m_iCounter, c.want[0]);
    EXPECT_EQ(shield->m_iCounter, c.want[1]);
    EXPECT_EQ(axe->m_iCounter, c.want[2]);
    for (uint8_t b : m_unit->m_updCur.m_abyExtra) ASSERT_EQ(b, 0);
  }
  // An unlimited counter stays unlimited; a negative counter is signed.
  sword->m_iCounter = 0x7FFFFFFF;
  BSUnitUpdate r = Record(UPD_F_EXTRA);
  Put16(r.m_abyExtra, 6);
  const uint8_t entries[] = {0, 9, 0, 1, 0xFE, 0xFF};
  std::memcpy(r.m_abyExtra + 2, entries, sizeof entries);
  Apply(r);
  EXPECT_EQ(sword->m_iCounter, 0x7FFFFFFF);
  EXPECT_EQ(shield->m_iCounter, -2);
}

// The cap of the extra block, seen where it matters: the bytes just past the
// 71-byte field lie inside the pending record, where the asan build cannot
// see a read. They hold a canary of entries naming slot 2; a length word
// reaching into them must not apply them.
TEST_F(UnitUpdateApplyTest, EExtraBlockNeverReadsPastItsField) {
  BCEquipment* axe = WearItem(2, kAxe);
  ASSERT_NE(axe, nullptr);
  constexpr int kCanaryEntries = 4;
  for (uint16_t length : {uint16_t(UNIT_UPDATE_EXTRA_SIZE - 2 + 3 * kCanaryEntries), uint16_t(600)}) {
    SCOPED_TRACE(length);
    axe->m_iCounter = 5;
    BSUnitPendingUpdate& p = m_unit->m_updCur;
    Put16(p.m_abyExtra, length);
    for (int e = 0; e < (UNIT_UPDATE_EXTRA_SIZE - 2) / 3; ++e) p.m_abyExtra[2 + 3 * e] = uint8_t(40 + e);  // no slot
    uint8_t* past = p.m_abyExtra + sizeof p.m_abyExtra;
    ASSERT_LE(past + 3 * kCanaryEntries, reinterpret_cast<uint8_t*>(&p) + sizeof p) << "the canary lies in the record";
    const uint8_t canary[3] = {2, 0xAD, 0x0B};
    for (int e = 0; e < kCanaryEntries; ++e) std::memcpy(past + 3 * e, canary, 3);
    m_unit->ApplyPendingValues();
    EXPECT_EQ(axe->m_iCounter, 5) << "an entry past the field was applied";
  }
}

// ---- ApplyServerBlockE: the command ----

// Which pending command is taken, by its tick against the last taken one
// and the current command.
TEST_F(UnitUpdateApplyTest, ECommandTakingRules) {
  struct {
    const char* what;
    uint32_t current;
    uint32_t takenTick;
    uint32_t pending, tick;
    uint32_t wantCurrent;
    uint32_t wantTakenTick;
  } cases[] = {
      {"idle does not replace a walk", 3006, 0, UNIT_CMD_IDLE, 10, 3006, 0},
      {"idle replaces resting", UNIT_CMD_REST, 0, UNIT_CMD_IDLE, 10, UNIT_CMD_IDLE, 10},
      {"idle replaces nothing", 0, 0, UNIT_CMD_IDLE, 10, UNIT_CMD_IDLE, 10},
      {"a walk replaces idle", UNIT_CMD_IDLE, 0, 3006, 10, 3006, 10},
      {"the same tick is not taken again", UNIT_CMD_IDLE, 10, 3006, 10, UNIT_CMD_IDLE, 10},
      {"an older tick is not taken", UNIT_CMD_IDLE, 10, 3006, 9, UNIT_CMD_IDLE, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_unit->m_cmd = BSUnitCmd();
    m_unit->m_cmd.m_iCmdCode = c.current;
    m_unit->m_cmd.m_iActorId = uint32_t(m_unit->m_iRegIndex);
    m_unit->m_updTaken.m_cmd.m_iServerTick = c.takenTick;
    Apply(CmdRecord(c.pending, c.tick, 700, 700));
    const uint32_t current = m_unit->m_cmd.m_iCmdCode;
    const uint32_t taken = m_unit->m_updTaken.m_cmd.m_iServerTick;
    EXPECT_EQ(current, c.wantCurrent);
    EXPECT_EQ(taken, c.wantTakenTick);
  }
}

// The same command again is not taken; a changed one at a later tick is.
TEST_F(UnitUpdateApplyTest, ECommandMustDiffer) {
  Apply(CmdRecord(3006, 10, 700, 700));
  uint32_t code = m_unit->m_cmd.m_iCmdCode;
  ASSERT_EQ(code, 3006u);
  m_unit->m_iCmdStep = 77;
  Apply(CmdRecord(3006, 11, 700, 700));  // later tick, same command
  uint32_t taken = m_unit->m_updTaken.m_cmd.m_iServerTick;
  EXPECT_EQ(taken, 10u);
  EXPECT_EQ(m_unit->m_iCmdStep, 77u);
  Apply(CmdRecord(3006, 12, 800, 700));
  taken = m_unit->m_updTaken.m_cmd.m_iServerTick;
  EXPECT_EQ(taken, 12u);
  const float x = m_unit->m_cmd.m_fX;
  EXPECT_EQ(x, 800.0f);
  // The taken copy is the pending area as it was taken.
  const float takenX = m_unit->m_updTaken.m_cmd.m_fX;
  EXPECT_EQ(takenX, 800.0f);
  EXPECT_EQ(m_unit->m_updTaken.m_vServerPos.x, m_unit->m_updCur.m_vServerPos.x);
}

// Fishing: at the taken tick only parameter 1 follows.
TEST_F(UnitUpdateApplyTest, ECommandFishingParameterAtTheSameTick) {
  m_unit->m_cmd = BSUnitCmd();
  m_unit->m_cmd.m_iCmdCode = UNIT_CMD_FISHING;
  m_unit->m_cmd.m_iActorId = uint32_t(m_unit->m_iRegIndex);
  m_unit->m_cmd.m_iParam1 = 1;
  m_unit->m_updTaken.m_cmd.m_iServerTick = 10;
  BSUnitUpdate r = CmdRecord(UNIT_CMD_FISHING, 10, 50, 50);
  r.m_cmd.m_iParam1 = 4;
  Apply(r);
  const uint32_t code = m_unit->m_cmd.m_iCmdCode, p1 = m_unit->m_cmd.m_iParam1;
  const float x = m_unit->m_cmd.m_fX;
  EXPECT_EQ(code, UNIT_CMD_FISHING);
  EXPECT_EQ(p1, 4u);
  EXPECT_EQ(x, 0.0f);
  // Any other current command is left alone at the same tick.
  m_unit->m_cmd.m_iCmdCode = 3006;
  r.m_cmd.m_iParam1 = 9;
  Apply(r);
  const uint32_t p1b = m_unit->m_cmd.m_iParam1;
  EXPECT_EQ(p1b, 4u);
}

// Texts 938 and 939 when the player's unit goes into and out of 3012.
TEST_F(UnitUpdateApplyTest, ECommandFishingModeTextsForThePlayerOnly) {
  auto newest = [] {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return std::string(line ? line->szText : "");
  };
  const int before = g_bcSystemChatQueue.GetCount();
  Apply(CmdRecord(3012, 10));  // not the player's unit
  uint32_t code = m_unit->m_cmd.m_iCmdCode;
  ASSERT_EQ(code, 3012u);
  Apply(CmdRecord(3006, 11, 600, 600));
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);

  g_bcMyUnit.Set(m_unit);
  Apply(CmdRecord(3012, 12));
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
  EXPECT_EQ(newest(), "fishing mode on");
  Apply(CmdRecord(3012, 13, 5, 5));  // 3012 to 3012: no text
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
  Apply(CmdRecord(3006, 14, 600, 600));
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 2);
  EXPECT_EQ(newest(), "fishing mode off");
}

// ---- ApplyServerBlockE: re-dressing ----

// An appearance entry swaps a body part and the weapon; the model's slots
// follow and the weapon-change record is filled.
TEST_F(UnitUpdateApplyTest, EReDressing) {
  WearPart(1, kHat);
  WearItem(0, kSword);
  ASSERT_EQ(BodyId(1), kHat);
  m_unit->m_iWeaponSwapState = 0;
  const std::string entry = AppearEntry({{1, kCap}, {8, kCloak}}, {{0, kAxe}, {1, kShield}});
  ASSERT_EQ(m_unit->ApplyServerBlockB(U8(entry)), 1);
  EXPECT_EQ(m_unit->m_updCur.m_bApplyPending, 1);
  EXPECT_EQ(BodyId(1), kHat);  // nothing before the refresh
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(m_unit->m_updCur.m_bApplyPending, 0);
  EXPECT_EQ(BodyId(1), kCap);
  EXPECT_EQ(BodyId(8), kCloak);
  EXPECT_EQ(EquipId(0), kAxe);
  EXPECT_EQ(EquipId(1), kShield);
  EXPECT_EQ(m_unit->m_iWeaponSwapState, 1);
  EXPECT_EQ(m_unit->m_iWeaponSwapOld, kSword);
  EXPECT_EQ(m_unit->m_iWeaponSwapNew, kAxe);
  EXPECT_EQ(m_unit->m_model.m_aBodySlots[kCapModelSlot].pDef, g_bcVoDefMgr.FindDef(kCap));
  EXPECT_EQ(m_unit->m_model.m_aEquipSlots[0].pDef, g_bcVoDefMgr.FindDef(kAxe));
  // An entry of zeros takes everything off.
  ASSERT_EQ(m_unit->ApplyServerBlockB(U8(AppearEntry({}, {}))), 1);
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(BodyId(1), 0);
  EXPECT_EQ(EquipId(0), 0);
  EXPECT_EQ(m_unit->m_iWeaponSwapOld, kAxe);
  EXPECT_EQ(m_unit->m_iWeaponSwapNew, 0);
  EXPECT_EQ(m_unit->m_model.m_aBodySlots[kCapModelSlot].pDef, nullptr);
  EXPECT_EQ(m_unit->m_model.m_aEquipSlots[0].pDef, nullptr);
}

// The refresh looks only at the slots that hold something or are given
// something: each slot, at either end of the body and equipment runs and
// between them, is dressed from the pending ids and undressed when its id
// goes back to 0, and the others stay as they are.
TEST_F(UnitUpdateApplyTest, EEverySlotIsDressedAndUndressed) {
  struct {
    bool body;
    int slot, id;
  } cases[] = {
      {true, 0, kHat},    {true, 1, kCap},     {true, 8, kCloak}, {true, 10, kHat},
      {false, 0, kSword}, {false, 1, kShield}, {false, 12, kAxe}, {false, 22, kSword},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.body ? "body slot " : "equipment slot ") + std::to_string(c.slot));
    BSUnitPendingUpdate& p = m_unit->m_updCur;
    (c.body ? p.m_awBodyId[c.slot] : p.m_awEquipId[c.slot]) = uint16_t(c.id);
    p.m_bApplyPending = 1;
    ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
    for (int s = 0; s < UNIT_BODY_SLOTS; ++s) EXPECT_EQ(BodyId(s), c.body && s == c.slot ? c.id : 0) << s;
    for (int s = 0; s < UNIT_EQUIP_SLOTS; ++s) EXPECT_EQ(EquipId(s), !c.body && s == c.slot ? c.id : 0) << s;
    // The worn slot keeps its values, the empty ones lose theirs.
    const int worn = (c.body ? 0 : UNIT_BODY_SLOTS) + c.slot;
    for (int s = 0; s < UNIT_WORN_SLOTS; ++s) p.m_awValueSet1[s] = 7;
    p.m_bApplyPending = 1;
    ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
    for (int s = 0; s < UNIT_WORN_SLOTS; ++s) EXPECT_EQ(p.m_awValueSet1[s], s == worn ? 7 : 0) << s;
    (c.body ? p.m_awBodyId[c.slot] : p.m_awEquipId[c.slot]) = 0;
    p.m_bApplyPending = 1;
    ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
    EXPECT_EQ(c.body ? BodyId(c.slot) : EquipId(c.slot), 0);
  }
}

// An id of the wrong kind for its slot, or without a definition, leaves
// the slot as it is and is logged once per unit and id.
TEST_F(UnitUpdateApplyTest, EWrongKindOfIdLeavesTheSlot) {
  WearPart(1, kHat);
  WearItem(0, kSword);
  RemoveErrorLogs();
  struct {
    const char* what;
    std::vector<std::pair<int, int>> body, equip;
  } cases[] = {
      {"an item in a body slot", {{1, kAxe}}, {{0, kSword}}},
      {"a body part in an equipment slot", {{1, kHat}}, {{0, kCap}}},
      {"a unit in an equipment slot", {{1, kHat}}, {{0, kMonsterDef}}},
      {"an item without a definition", {{1, kHat}}, {{0, 40999}}},
      {"a body part without a definition", {{1, 30999}}, {{0, kSword}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 3; ++round) {
      ASSERT_EQ(m_unit->ApplyServerBlockB(U8(AppearEntry(c.body, c.equip))), 1);
      ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
    }
    EXPECT_EQ(BodyId(1), kHat);
    EXPECT_EQ(EquipId(0), kSword);
    EXPECT_EQ(m_unit->m_iWeaponSwapNew, 0);
    EXPECT_EQ(CountErrorLogLines("may not wear"), 1);
    RemoveErrorLogs();
  }
  // Another unit wearing an id already refused on this connection writes no
  // line more (thousands of units would write a file each): the fault log
  // counts it for the summary at close.
  const uint32_t refused = g_bcMsgThread.GetServerFaultCount(SERVER_FAULT_REFUSED);
  BCVoUnit* other = MakeUnit(kMonsterDef, 500, 500);
  other->m_updCur.m_vServerPos = other->m_vPos;
  ASSERT_EQ(other->ApplyServerBlockB(U8(AppearEntry({}, {{0, 40999}}))), 1);
  ASSERT_EQ(other->ApplyServerBlockE(), 1);
  EXPECT_EQ(CountErrorLogLines("may not wear"), 0);
  EXPECT_EQ(g_bcMsgThread.GetServerFaultCount(SERVER_FAULT_REFUSED), refused + 1);
}

// ---- ApplyServerBlockE: the rest of the pass ----

TEST_F(UnitUpdateApplyTest, EOutOfTheWorldAppliesNothing) {
  m_unit->m_bInWorld = 0;
  const std::string entry = AppearEntry({}, {{0, kAxe}});
  ASSERT_EQ(m_unit->ApplyServerBlockB(U8(entry)), 1);
  EXPECT_EQ(m_unit->ApplyServerBlockE(), 0);
  EXPECT_EQ(EquipId(0), 0);
  EXPECT_EQ(m_unit->m_updCur.m_bApplyPending, 1);
}

// The status word becomes value D; the SP the pending SP, except for the
// definitions that keep their own.
TEST_F(UnitUpdateApplyTest, EStatusWordAndSP) {
  BSUnitUpdate r = Record(UPD_F_VALUE_D);
  r.m_dwValueD = 0x24;
  Apply(r);
  EXPECT_EQ(m_unit->m_dwStatus1, 0x24u);
  r = Record(UPD_F_NO_VALUE_D);
  r.m_dwValueD = 0x24;
  Apply(r);
  EXPECT_EQ(m_unit->m_dwStatus1, 0u);
  // A record without either keeps value D.
  m_unit->m_updCur.m_dwValueD = 0x8;
  Apply(Record(UPD_F_BYTE_A));
  EXPECT_EQ(m_unit->m_dwStatus1, 0x8u);

  m_unit->m_iSP = 40;
  m_unit->m_updCur.m_iPendingSP = 0;
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(m_unit->m_iSP, 0);
  m_unit->m_updCur.m_iPendingSP = 1 << 30;
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(m_unit->m_iSP, m_unit->GetMaxSP());  // clamped to the maximum
  m_unit->m_updCur.m_iPendingSP = 0;
  m_unit->m_iDefId = 19087;
  m_unit->m_iSP = 40;
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(m_unit->m_iSP, 40);
}

// The refresh of the marked units alone leaves what the refresh of every
// unit would: a record's data is applied, and a value the refresh keeps
// that the unit's own rules changed since goes back to the server's.
TEST_F(UnitUpdateApplyTest, ChangedRefreshKeepsWhatTheWholeRefreshSets) {
  m_unit->m_updCur.m_iPendingSP = 0;
  m_unit->m_updCur.m_sDisplayWord = 3;
  g_bcInstMgr.RefreshChanged();  // the registration's refresh
  ASSERT_EQ(m_unit->m_iSP, 0);
  ASSERT_EQ(m_unit->m_sPkProtectCount, 3);
  struct Case {
    const char* name;
    std::function<void(BCVoUnit&)> change;
  };
  const Case cases[] = {
      {"SP added", [](BCVoUnit& u) { u.AddSP(1); }},
      {"SP set by the server", [](BCVoUnit& u) { u.SetSP(77, 1); }},
      {"PK count added", [](BCVoUnit& u) { u.AddPkCount(2); }},
      {"PK count set", [](BCVoUnit& u) { u.SetPkCount(9); }},
  };
  for (const Case& c : cases) {
    c.change(*m_unit);
    ASSERT_TRUE(m_unit->m_iSP != 0 || m_unit->m_sPkProtectCount != 3) << c.name;
    g_bcInstMgr.RefreshChanged();
    EXPECT_EQ(m_unit->m_iSP, 0) << c.name;
    EXPECT_EQ(m_unit->m_sPkProtectCount, 3) << c.name;
  }
  BSUnitUpdate r = Record(UPD_F_VALUE_D);
  r.m_dwValueD = 0x24;
  ASSERT_EQ(m_unit->ApplyServerBlockA(r), 1);
  g_bcInstMgr.RefreshChanged();
  EXPECT_EQ(m_unit->m_dwStatus1, 0x24u);
  EXPECT_EQ(m_unit->m_updCur.m_bApplyPending, 0);
  // A refresh keeping its own values marks nothing: the next pass leaves a
  // value set behind the setters' back.
  m_unit->m_iSP = 5;
  g_bcInstMgr.RefreshChanged();
  EXPECT_EQ(m_unit->m_iSP, 5);
}

// Inside a refresh pass the steps are timed by the pass: its milliseconds
// go to the steps that ran, in proportion to how often each ran.
TEST_F(UnitUpdateApplyTest, APassHandsItsMillisecondsToTheStepsThatRan) {
  PlatSetFakeClock(1000);
  uint32_t before[UNIT_APPLY_TIMED_STEPS];
  std::memcpy(before, g_adwUnitApplyStepMs, sizeof before);
  ASSERT_EQ(m_unit->ApplyServerBlockA(Record(UPD_F_VALUE_D)), 1);
  BeginUnitApplyPass();
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);  // every step once
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);  // nothing pending: no step
  PlatAdvanceFakeClock(25);
  EndUnitApplyPass();
  uint32_t total = 0;
  for (int i = 0; i < UNIT_APPLY_TIMED_STEPS; ++i) {
    const uint32_t got = g_adwUnitApplyStepMs[i] - before[i];
    EXPECT_GE(got, 2u) << "step " << i;
    EXPECT_LE(got, 3u) << "step " << i;
    total += got;
  }
  EXPECT_EQ(total, 25u);
  // Outside a pass each step reads the clock itself again.
  std::memcpy(before, g_adwUnitApplyStepMs, sizeof before);
  ASSERT_EQ(m_unit->ApplyServerBlockA(Record(UPD_F_VALUE_D)), 1);
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(std::memcmp(before, g_adwUnitApplyStepMs, sizeof before), 0);  // the fake clock stood still
  PlatClearFakeClock();
}

// The per-slot blocks apply when their flag is set, pending or not, and
// their flags are cleared.
TEST_F(UnitUpdateApplyTest, EPerSlotBlocks) {
  BCEquipment* sword = WearItem(0, kSword);
  BCBodyCompo* hat = WearPart(1, kHat);
  m_unit->m_updCur.m_bApplyPending = 0;
  m_unit->m_awWornDurability[11] = 321;
  m_unit->m_awWornDurability[1] = 12;
  m_unit->m_bWornDurabilityChanged = 1;
  uint8_t* c = m_unit->m_abyWornCreature[0];
  Put32(c, 11005);
  Put32(c + 4, 70);
  Put32(c + 8, 30);
  Put16(c + 12, 12);
  Put32(c + 14, 5);
  Put32(c + 18, 1);
  m_unit->m_aiWornCreatureExtra[0] = -9;
  m_unit->m_bWornCreatureChanged = 1;
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(sword->GetDurability(), 321);
  EXPECT_EQ(hat->GetDurability(), 12);
  EXPECT_EQ(sword->m_iCreatureDefId, 11005);
  EXPECT_EQ(sword->m_iCreatureHp, 70);
  EXPECT_EQ(sword->m_iCreatureMp, 30);
  EXPECT_EQ(sword->m_iCreatureLevel, 12);
  EXPECT_EQ(sword->m_iCreatureExp, 0x100000005LL);
  EXPECT_EQ(sword->m_iSpare, -9);
  EXPECT_EQ(m_unit->m_bWornDurabilityChanged, 0);
  EXPECT_EQ(m_unit->m_bWornCreatureChanged, 0);

  // Options and values wait for a pending pass.
  m_unit->m_abyUpdateBlockB[0 * 23 + 5] = 44;
  m_unit->m_abyUpdateBlockA[1 * 23 + 7] = 33;
  m_unit->m_bWornOptionsChanged = 1;
  m_unit->m_abyWornValueH[11] = 6;
  m_unit->m_aiWornValueI[11] = 123456;
  m_unit->m_bWornValuesChanged = 1;
  ASSERT_EQ(m_unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(m_unit->m_bWornOptionsChanged, 1);
  Apply(Record(UPD_F_BYTE_A));
  EXPECT_EQ(sword->GetOption(5), 44);
  EXPECT_EQ(hat->GetOption(7), 33);
  EXPECT_EQ(sword->GetItemValueH(), 6);
  EXPECT_EQ(sword->GetItemValueI(), 123456);
  EXPECT_EQ(m_unit->m_bWornOptionsChanged, 0);
  EXPECT_EQ(m_unit->m_bWornValuesChanged, 0);
}

// In zones 26 and 30 only the player's own side shows its new status
// effects; the word itself is taken in every case.
TEST_F(UnitUpdateApplyTest, EStatusEffectsShownByZoneRule) {
  BCVoUnit* me = MakeUnit(kPlayerDef, 10, 10);
  BCVoUnit* otherPlayer = MakeUnit(kPlayerDef, 20, 20);
  BCVoUnit* mine = MakeUnit(kCreatureDef, 30, 30);
  BCVoUnit* theirs = MakeUnit(kCreatureDef, 40, 40);
  me->m_hSohwanSlave[0].Set(mine);
  me->m_iSohwanSlaveCount = 1;
  BCVoUnit* riderOfOther = MakeUnit(kMonsterDef, 50, 50);
  riderOfOther->SetMount(otherPlayer);
  riderOfOther->SetRiding(1);
  BCVoUnit* riderOfMe = MakeUnit(kMonsterDef, 60, 60);
  riderOfMe->SetMount(me);
  riderOfMe->SetRiding(1);
  g_bcMyUnit.Set(me);
  struct {
    const char* what;
    BCVoUnit* unit;
    int zone4, zone26, zone30;
  } cases[] = {
      {"the player's unit", me, 1, 1, 1},
      {"another player", otherPlayer, 1, 0, 0},
      {"the player's creature", mine, 1, 1, 1},
      {"another's creature", theirs, 1, 0, 0},
      {"a monster", m_unit, 1, 1, 1},
      {"riding another's mount", riderOfOther, 1, 0, 0},
      {"riding the player's unit", riderOfMe, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_iCurrentZone = 4;
    EXPECT_EQ(c.unit->StatusEffectsShown(), c.zone4);
    g_iCurrentZone = 26;
    EXPECT_EQ(c.unit->StatusEffectsShown(), c.zone26);
    g_iCurrentZone = 30;
    EXPECT_EQ(c.unit->StatusEffectsShown(), c.zone30);
  }
  // Without a player unit no creature counts as the player's.
  g_bcMyUnit.Set(nullptr);
  EXPECT_EQ(mine->StatusEffectsShown(), 0);
  // The word is taken even when its effects are not shown.
  otherPlayer->m_updCur.m_vServerPos = otherPlayer->m_vPos;
  BSUnitUpdate r = Record(UPD_F_VALUE_D);
  r.m_dwValueD = 0x40;
  ASSERT_EQ(otherPlayer->ApplyServerBlockA(r), 1);
  ASSERT_EQ(otherPlayer->ApplyServerBlockE(), 1);
  EXPECT_EQ(otherPlayer->m_dwStatus1, 0x40u);
}

// The refresh starts the effects of the status bits the record newly sets,
// in order, where they show: a word that sets no new bit starts nothing.
TEST_F(UnitUpdateApplyTest, ERefreshStartsTheEffectsOfNewlySetStatusBitsWhereTheyShow) {
  // The effects of bits 0x1 and 0x2.
  for (uint32_t id : {83085u, 83084u}) ASSERT_EQ(g_bcVoDefMgr.AddDef(new BCSfxDef(&g_bcVoDefMgr, int(id)), id), 1);
  BCVoUnit* me = MakeUnit(kPlayerDef, 10, 10);
  BCVoUnit* otherPlayer = MakeUnit(kPlayerDef, 20, 20);
  g_bcMyUnit.Set(me);
  struct {
    const char* what;
    BCVoUnit* unit;
    int zone;
    uint32_t before, after;
    std::vector<int> started;
  } rows[] = {
      {"a new bit", m_unit, 4, 0, 0x2, {83084}},
      {"the same bit again", m_unit, 4, 0x2, 0x2, {}},
      {"one new of two", m_unit, 4, 0x1, 0x3, {83084}},
      {"a bit cleared", m_unit, 4, 0x3, 0x1, {}},
      {"two new, in the table's order", m_unit, 4, 0, 0x3, {83084, 83085}},
      {"another player in zone 26", otherPlayer, 26, 0, 0x3, {}},
      {"the player in zone 26", me, 26, 0, 0x1, {83085}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    g_iCurrentZone = row.zone;
    row.unit->m_dwStatus1 = row.before;
    row.unit->m_updCur.m_vServerPos = row.unit->m_vPos;
    std::vector<BCVoObject*> before;
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* object = g_bcInstMgr.Get(i)) before.push_back(object);
    BSUnitUpdate r = Record(UPD_F_VALUE_D);
    r.m_dwValueD = row.after;
    ASSERT_EQ(row.unit->ApplyServerBlockA(r), 1);
    ASSERT_EQ(row.unit->ApplyServerBlockE(), 1);
    EXPECT_EQ(row.unit->m_dwStatus1, row.after);
    std::vector<int> started;
    for (int i = INST_OBJECT_INDEX_BASE; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* object = g_bcInstMgr.Get(i))
        if (object->AsSfx() && std::find(before.begin(), before.end(), object) == before.end())
          started.push_back(object->m_iDefId);
    EXPECT_EQ(started, row.started);
  }
}

// ---- ApplyServerBlockE: the position ----

class UnitUpdatePositionTest : public UnitUpdateApplyTest {
 protected:
  void SetUp() override {
    UnitUpdateApplyTest::SetUp();
    // The mesh at height 20 over cells 0..7 only.
    LoadZone({}, 0.0f, 20.0f, [](int c, int r) { return c < 8 && r < 8; });
  }
};

// A unit far from its pending position goes to the nearest point of the
// mesh at the mesh's height; near it, or with no triangle, it stays.
TEST_F(UnitUpdatePositionTest, EPlacesAFarUnitOnTheMesh) {
  m_unit->SetPosF(100, 0, 100);
  m_unit->m_updCur.m_vServerPos = m_unit->m_vPos;
  BSUnitUpdate r = Record(UPD_F_GROUND_POS);
  r.m_vServerPos = Vec3{700, 0, 650};
  Apply(r);
  EXPECT_FLOAT_EQ(m_unit->m_vPos.x, 700.0f);
  EXPECT_FLOAT_EQ(m_unit->m_vPos.z, 650.0f);
  EXPECT_FLOAT_EQ(m_unit->m_vPos.y, 20.0f);
  EXPECT_FLOAT_EQ(m_unit->m_fGroundY, 20.0f);
  EXPECT_GE(m_unit->m_iNavTriangle, 0);
  // Off the mesh: the nearest point on it.
  r.m_vServerPos = Vec3{1500, 0, 500};
  Apply(r);
  EXPECT_LE(m_unit->m_vPos.x, 1024.0f);
  EXPECT_GT(m_unit->m_vPos.x, 900.0f);
  EXPECT_FLOAT_EQ(m_unit->m_vPos.y, 20.0f);
  // A unit with a companion stays.
  const Vec3 before = m_unit->m_vPos;
  m_unit->m_dwCompanionFlags |= 0x1u;
  r.m_vServerPos = Vec3{200, 0, 200};
  Apply(r);
  EXPECT_EQ(m_unit->m_vPos.x, before.x);
  EXPECT_EQ(m_unit->m_vPos.z, before.z);
}

// A unit entering the world stands where it entered until the server says
// otherwise (without that its first refresh put it at the mesh's corner).
TEST_F(UnitUpdatePositionTest, AnEnteredUnitStaysWithoutAServerPosition) {
  BCVoUnit* unit = new BCVoUnit;
  unit->InitFromDef(UnitDef(kMonsterDef));
  unit->m_iDefId = kMonsterDef;
  ASSERT_NE(g_bcInstMgr.Add(unit), 0);
  ASSERT_EQ(unit->EnterWorld(600, 0, 640, -1, 0, 0), 1);
  Vec3 server = unit->m_updCur.m_vServerPos;
  EXPECT_EQ(server.x, 600.0f);
  EXPECT_EQ(server.z, 640.0f);
  ASSERT_EQ(unit->ApplyServerBlockA(Record(UPD_F_BYTE_A)), 1);
  ASSERT_EQ(unit->ApplyServerBlockE(), 1);
  EXPECT_EQ(unit->m_vPos.x, 600.0f);
  EXPECT_EQ(unit->m_vPos.z, 640.0f);
  ASSERT_EQ(unit->PlaceInWorld(300, 0, 320, 0, 0), 1);
  server = unit->m_updCur.m_vServerPos;
  EXPECT_EQ(server.x, 300.0f);
  EXPECT_EQ(server.z, 320.0f);
}

}  // namespace

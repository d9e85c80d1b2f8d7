// What a unit update record and an appearance entry leave for the unit:
// ApplyServerBlockA copies the record's fields into the pending area (the
// command with its ids turned into registry ids) and sets the values the
// record sets directly; ApplyServerBlockB takes an appearance entry's ids;
// ReadMaskedAppearance reads the player block's appearance section. The
// pending area is applied by ApplyServerBlockE (vo_unit_update_apply_e.cpp).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_floating_numbers_hook.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "core/util/mem_reader.h"
#include "net/unit_update_record.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "rules/tables/unit_pd.h"
#include "world/map_load_flags.h"

namespace {

constexpr uint32_t kFlagOnly80 = 0x80;
constexpr uint32_t kFlagOnly100 = 0x100;
constexpr uint32_t kFlagDisplayZero = 0x8;  // the display word goes to 0
constexpr uint32_t kCmdLeaveZone = UNIT_CMD_LEAVE_ZONE;
constexpr float kHalfPi = 1.5707964f;
constexpr int kClassCreature = 5;
constexpr int kAppearIdsOffset = 2;  // behind the record index

int RegistryIdOf(uint32_t serverId) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(int32_t(serverId));
  return object ? object->m_iRegIndex : -1;
}

// The record's command with its server ids turned into registry ids: the
// actor for families 1 to 12, parameter 1 too for families 4, 6 and 9. An
// id not registered becomes -1 and the command still stands.
BSUnitCmd ResolveCmd(const BSUnitCmd& in) {
  BSUnitCmd cmd = in;
  const uint32_t family = cmd.m_iCmdCode / 1000;
  if (family >= 1 && family <= 12) {
    cmd.m_iActorId = uint32_t(RegistryIdOf(cmd.m_iActorId));
    if (family == 4 || family == 6 || family == 9) cmd.m_iParam1 = uint32_t(RegistryIdOf(cmd.m_iParam1));
  }
  return cmd;
}

// A float from the server truncated to an int: not a number gives 0, a value
// past either end of the int's range its nearest end (the plain conversion
// of such values is undefined).
int32_t TruncatedToInt(float v) {
  if (std::isnan(v)) return 0;
  if (v <= -2147483648.0f) return INT32_MIN;
  if (v >= 2147483648.0f) return INT32_MAX;
  return int32_t(v);
}

float AsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

void BCVoUnit::MarkForRefresh() {
  if (!m_bKeepingServerValues && (m_uFlags & VO_FLAG_REGISTERED)) g_bcInstMgr.MarkForRefresh(m_iRegIndex);
}

int BCVoUnit::ApplyServerBlockA(const BSUnitUpdate& r) {
  const uint32_t f = r.m_dwFlags;
  BSUnitPendingUpdate& p = m_updCur;
  MarkForRefresh();

  // 1, 2: a record of the one flag only sets it.
  if (f == kFlagOnly80) {
    m_bServerFlag80 = 1;
    return 1;
  }
  if (f == kFlagOnly100) {
    m_bServerFlag100 = 1;
    return 1;
  }
  m_bServerFlag80 = (f >> 7) & 1;
  m_bServerFlag100 = (f >> 8) & 1;

  // 3: the command, unless the unit is leaving the zone.
  if ((f & UPD_F_COMMAND) && p.m_cmd.m_iCmdCode != kCmdLeaveZone) p.m_cmd = ResolveCmd(r.m_cmd);

  // 4 to 7: ground position, position word, the value pair, display word,
  // the extra block.
  if (f & UPD_F_GROUND_POS) p.m_vServerPos = Vec3{r.m_vServerPos.x, 0.0f, r.m_vServerPos.z};
  if (f & UPD_F_POS_WORD) p.m_wPosWord = r.m_wPosWord;
  if (f & UPD_F_VALUE_PAIR) ShowValuePair(r.m_byValueKind, r.m_ai64Values);
  p.m_sDisplayWord = (f & UPD_F_DISPLAY_WORD) ? int16_t(r.m_wDisplayWord) : UNIT_DISPLAY_WORD_NONE;
  if (f & kFlagDisplayZero) p.m_sDisplayWord = 0;
  p.m_fUpdValueA = p.m_fUpdValueB = 0.0f;
  if (f & UPD_F_EXTRA) std::memcpy(p.m_abyExtra, r.m_abyExtra, sizeof p.m_abyExtra);

  // 8: the name.
  if (f & UPD_F_NAME) SetNickName(r.m_szName);

  // 9: value C, by the unit and the zone.
  if (f & UPD_F_VALUE_C) {
    const uint32_t c = r.m_dwValueC;
    if (GetDefDrivenMode() == UNIT_CATEGORY_CLASS7) {
      float angle = AsFloat(c);
      if (g_bNoNpcPlacements) angle += kHalfPi;
      SetAngle(angle);
    } else if (g_iCurrentZone == 30) {
      m_iZone30Value = int32_t(c);
      BCVoUnit* me = g_bcMyUnit.GetUnit();
      if ((c & 1u) == 0) {
        m_iZone30Marker = 0;
      } else if (this != me) {
        m_iZone30Marker = 1;
        if (GetClass() == kClassCreature && me != nullptr && me->IsMySohwansuSlave(this)) m_iZone30Marker = 0;
      }
    } else if (g_iCurrentZone == 26) {
      m_iZone26Value = TruncatedToInt(AsFloat(c));
    } else if (IsZone37Or38(g_iCurrentZone)) {
      m_iZone3738Value = int32_t(c & 0xFFu);
    } else {
      m_iTimedValue = TruncatedToInt(AsFloat(c));
      m_bTimedValueSet = 1;
    }
  }

  // 10: the value sets, body slots first.
  if (f & UPD_F_APPEAR_1) {
    std::memcpy(p.m_awValueSet1, r.m_awBody[0], sizeof r.m_awBody[0]);
    std::memcpy(p.m_awValueSet1 + UNIT_UPDATE_BODY_SLOTS, r.m_awEquip[0], sizeof r.m_awEquip[0]);
  }
  if (f & UPD_F_APPEAR_2) {
    std::memcpy(p.m_awValueSet2, r.m_awBody[1], sizeof r.m_awBody[1]);
    std::memcpy(p.m_awValueSet2 + UNIT_UPDATE_BODY_SLOTS, r.m_awEquip[1], sizeof r.m_awEquip[1]);
  }
  if (f & UPD_F_APPEAR_3) {
    std::memcpy(p.m_abyValueSet3, r.m_abyBody[0], sizeof r.m_abyBody[0]);
    std::memcpy(p.m_abyValueSet3 + UNIT_UPDATE_BODY_SLOTS, r.m_abyEquipByte[0], sizeof r.m_abyEquipByte[0]);
  }
  if (f & UPD_F_APPEAR_4) {
    std::memcpy(p.m_abyValueSet4, r.m_abyBody[1], sizeof r.m_abyBody[1]);
    std::memcpy(p.m_abyValueSet4 + UNIT_UPDATE_BODY_SLOTS, r.m_abyEquipByte[1], sizeof r.m_abyEquipByte[1]);
  }

  // 11 to 13: the guild block, the guild word, the shop title.
  if (f & UPD_F_GUILD) {
    // The low three bits are the unit's rank in its guild (0 none, 1 the
    // master; the name tags, guild menus and item rules read it); the rest
    // is the guild's grade, which only a unit with a player record keeps.
    m_byGuildRank = uint8_t(r.m_byGuild & 7u);
    m_bGuildChanged = 1;
    if (m_unitPD != nullptr) m_byGuildGrade = uint8_t(r.m_byGuild >> 3);
    SetGuildName(r.m_szGuildName);
    SetGuildYonhabName(r.m_szGuildName2);
    // The block names the guild's alliance: the player record's alliance
    // flag follows it (the guild belongs to an alliance while it has a name).
    if (m_unitPD != nullptr) m_unitPD->m_byAllianceFlag = GetGuildYonhabName()[0] != 0 ? 1 : 0;
  }
  if (f & UPD_F_VALUE_E) {
    m_wGuildWord = r.m_wValueE;
    m_dwDirty2 |= 0x8u;
  }
  if (f & UPD_F_TITLE) SetPShopName(r.m_szTitle);

  // 14 to 17: byte F, byte A, byte B, server flag 0x400.
  if (f & UPD_F_BYTE_F) {
    if (g_iCurrentZone == 30) {
      m_byByteF = uint8_t(r.m_byF & 0x1Fu);
      m_byByteFHigh = uint8_t(r.m_byF >> 5);
    } else {
      m_byByteF = r.m_byF;
    }
  }
  if (f & UPD_F_BYTE_A) {
    m_bByteASet = 1;
    m_iByteA = r.m_byA;
  } else {
    m_bByteASet = 0;
    m_iByteA = 0;
  }
  if (f & UPD_F_BYTE_B) {
    if (g_iCurrentZone == 31)
      m_iByteBZone31 = r.m_byB;
    else
      m_iByteB = r.m_byB;
  }
  m_bServerFlag400 = (f >> 10) & 1;

  // 18, 19: the status word, the mount cleared.
  if (f & (UPD_F_VALUE_D | UPD_F_NO_VALUE_D)) p.m_dwValueD = (f & UPD_F_VALUE_D) ? r.m_dwValueD : 0;
  if (f & UPD_F_NO_MOUNT) {
    SetMount(nullptr);
    SetRiding(0);
  }

  m_iUpdateMoveValue = 0;
  p.m_bApplyPending = 1;
  return 1;
}

int BCVoUnit::ApplyServerBlockB(const uint8_t* entry) {
  if (entry == nullptr) return 0;
  MarkForRefresh();
  const uint8_t* ids = entry + kAppearIdsOffset;
  for (int i = 0; i < UNIT_UPDATE_BODY_SLOTS; ++i) m_updCur.m_awBodyId[i] = LoadU16(ids + 2 * i);
  ids += 2 * UNIT_UPDATE_BODY_SLOTS;
  for (int i = 0; i < UNIT_UPDATE_EQUIP_SLOTS; ++i) m_updCur.m_awEquipId[i] = LoadU16(ids + 2 * i);
  m_updCur.m_bApplyPending = 1;
  return 1;
}

int BCVoUnit::ReadMaskedAppearance(const uint8_t* bytes, int length) {
  constexpr int kMaskBytes = 5;
  if (bytes == nullptr || length < kMaskBytes) return 0;
  int present = 0;
  for (int k = 0; k < UNIT_PENDING_SLOTS; ++k)
    if (bytes[k / 8] & (0x80u >> (k % 8))) ++present;
  const int size = kMaskBytes + 2 * present;
  if (size > length) return 0;

  BSUnitPendingUpdate& p = m_updCur;
  MarkForRefresh();
  std::memset(p.m_awBodyId, 0, sizeof p.m_awBodyId);
  std::memset(p.m_awEquipId, 0, sizeof p.m_awEquipId);
  CMemReader in;
  in.Init(bytes + kMaskBytes, size - kMaskBytes);
  for (int k = 0; k < UNIT_PENDING_SLOTS; ++k) {
    if (bytes[k / 8] & (0x80u >> (k % 8))) {
      uint16_t id = 0;
      in.ReadU16(&id);
      if (k < UNIT_UPDATE_BODY_SLOTS)
        p.m_awBodyId[k] = id;
      else
        p.m_awEquipId[k - UNIT_UPDATE_BODY_SLOTS] = id;
    } else {
      p.m_awValueSet1[k] = p.m_awValueSet2[k] = 0;
      p.m_abyValueSet3[k] = p.m_abyValueSet4[k] = 0;
    }
  }
  return size;
}

void BCVoUnit::ShowValuePair(uint8_t kind, const int64_t values[2]) {
  if (kind != UPD_VALUE_KIND_ONE && kind != UPD_VALUE_KIND_TWO) return;
  uint8_t event[UNIT_VALUE_EVENT_SIZE] = {};
  event[0] = kind;
  for (int i = 0; i < 2; ++i) {
    const uint64_t v = uint64_t(values[i]);
    StoreU32(event + 1 + 8 * i, uint32_t(v));
    StoreU32(event + 5 + 8 * i, uint32_t(v >> 32));
  }
  ShowUnitFloatingNumbers(this, event);
}

void BCVoUnit::ResetUpdateApplyFields() {
  m_updCur.Clear();
  m_updTaken.Clear();
  m_bServerFlag80 = m_bServerFlag100 = m_bServerFlag400 = 0;
  m_iZone30Value = m_iZone30Marker = m_iZone26Value = m_iZone3738Value = 0;
  m_iTimedValue = m_bTimedValueSet = 0;
  m_bByteASet = m_iByteA = m_iByteBZone31 = m_iByteB = 0;
  m_bGuildChanged = 0;
  m_wGuildWord = 0;
  m_byByteF = m_byByteFHigh = 0;
  m_iUpdateMoveValue = 0;
  m_iWornTotal = 0;
  std::memset(m_awRefusedWornId, 0, sizeof m_awRefusedWornId);
  m_byRefusedWornNext = 0;
  m_bWornOptionsChanged = m_bWornValuesChanged = m_bWornDurabilityChanged = m_bWornCreatureChanged = 0;
  std::memset(m_abyWornValueH, 0, sizeof m_abyWornValueH);
  std::memset(m_aiWornValueI, 0, sizeof m_aiWornValueI);
  std::memset(m_awWornDurability, 0, sizeof m_awWornDurability);
  std::memset(m_abyWornCreature, 0, sizeof m_abyWornCreature);
  std::memset(m_aiWornCreatureExtra, 0, sizeof m_aiWornCreatureExtra);
}

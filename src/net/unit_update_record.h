// One unit update record of a world update, decoded: what the server says
// about one object at the update's tick. The record flag word F tells which
// fields were sent; absent fields keep the defaults below. The unit copies
// what a record carries into its pending area (Share/unit_updates/unit_pending_update.h)
// and applies it when the whole update has been decoded.
#pragma once

#include <cstdint>
#include <cstring>

#include "net/unit_cmd.h"
#include "platform/math/math_types.h"

inline constexpr int UNIT_UPDATE_EQUIP_ENTRIES = 23;
inline constexpr int UNIT_UPDATE_EQUIP_ENTRY_SIZE = 22;
inline constexpr int UNIT_UPDATE_BODY_SLOTS = 11;
inline constexpr int UNIT_UPDATE_EQUIP_SLOTS = 23;
inline constexpr int UNIT_UPDATE_NAME_SIZE = 17;   // 16 characters and the zero
inline constexpr int UNIT_UPDATE_TITLE_SIZE = 41;  // 40 characters and the zero
inline constexpr int UNIT_UPDATE_EXTRA_SIZE = 71;  // the extra block with its length word

// Record flag bits.
enum : uint32_t {
  UPD_F_NO_RIDER = 0x1,
  UPD_F_EVENT = 0x2,
  UPD_F_MOUNT = 0x4,
  UPD_F_COMMAND = 0x10,
  UPD_F_BYTE_A = 0x20,
  UPD_F_BYTE_B = 0x40,
  UPD_F_VALUE_PAIR = 0x200,
  UPD_F_NAME = 0x800,
  UPD_F_VALUE_C = 0x1000,
  UPD_F_EXTRA = 0x2000,
  UPD_F_DEF_ID = 0x4000,
  UPD_F_GROUND_POS = 0x8000,
  UPD_F_RIDER = 0x10000,
  UPD_F_POS_WORD = 0x20000,
  UPD_F_APPEAR_1 = 0x40000,
  UPD_F_APPEAR_2 = 0x80000,
  UPD_F_APPEAR_3 = 0x100000,
  UPD_F_VALUE_D = 0x200000,
  UPD_F_GUILD = 0x400000,
  UPD_F_VALUE_E = 0x800000,
  UPD_F_TITLE = 0x1000000,
  UPD_F_DISPLAY_WORD = 0x2000000,
  UPD_F_BYTE_F = 0x4000000,
  UPD_F_NO_VALUE_D = 0x8000000,
  UPD_F_NO_MOUNT = 0x10000000,
  UPD_F_SERVER_ID32 = 0x20000000,
  UPD_F_SERVER_ID16 = 0x40000000,
  UPD_F_APPEAR_4 = 0x80000000,
};

// Event types of a record.
inline constexpr uint8_t UPD_EVENT_LEAVE_A = 16;
inline constexpr uint8_t UPD_EVENT_LEAVE_B = 17;
inline constexpr uint8_t UPD_EVENT_GROUND_POS = 18;
// Value-pair kinds: one value, two values.
inline constexpr uint8_t UPD_VALUE_KIND_ONE = 2;
inline constexpr uint8_t UPD_VALUE_KIND_TWO = 29;
// The link code of a record that names no link.
inline constexpr int UPD_LINK_CODE_NONE = 10;

struct BSUnitUpdate {
  BSUnitCmd m_cmd;    // the command block; the actor is the record's server id
  Vec3 m_vServerPos;  // the ground position (x, 0, z)

  uint32_t m_dwFlags = 0;
  int32_t m_iServerId = 0;
  int32_t m_iDefId = 0;
  uint16_t m_wPosWord = 0xFFFF;
  uint8_t m_byEventType = 0;
  uint32_t m_dwEventA = 0;
  uint32_t m_dwEventB = 0;
  uint8_t m_byValueKind = 0;
  int64_t m_ai64Values[2] = {};
  int32_t m_iRiderId = 0;
  int32_t m_iRiderCode = UPD_LINK_CODE_NONE;
  int32_t m_iMountId = 0;
  int32_t m_iMountCode = UPD_LINK_CODE_NONE;
  uint16_t m_wDisplayWord = 0;
  int32_t m_iExtraLength = 0;  // bytes kept in m_abyExtra
  uint8_t m_abyExtra[UNIT_UPDATE_EXTRA_SIZE] = {};
  uint8_t m_byA = 0;
  uint8_t m_byB = 0;
  char m_szName[UNIT_UPDATE_NAME_SIZE] = {};
  uint32_t m_dwValueC = 0;
  uint16_t m_awBody[2][UNIT_UPDATE_BODY_SLOTS];
  uint16_t m_awEquip[2][UNIT_UPDATE_EQUIP_SLOTS];
  uint8_t m_abyBody[2][UNIT_UPDATE_BODY_SLOTS];
  uint8_t m_abyEquipByte[2][UNIT_UPDATE_EQUIP_SLOTS];
  uint32_t m_dwValueD = 0;
  uint8_t m_byGuild = 0;
  char m_szGuildName[UNIT_UPDATE_NAME_SIZE] = {};
  char m_szGuildName2[UNIT_UPDATE_NAME_SIZE] = {};
  uint16_t m_wValueE = 0;
  char m_szTitle[UNIT_UPDATE_TITLE_SIZE] = {};
  uint8_t m_byF = 0;
  // Worn-equipment entries and the two movement values the unit keeps here;
  // no record sets them, so they come last, behind the fields a record's
  // decode and apply read (the command's neighbours are on its lines).
  uint8_t m_abyEquip[UNIT_UPDATE_EQUIP_ENTRIES][UNIT_UPDATE_EQUIP_ENTRY_SIZE] = {};
  float m_fUpdValueA = 0.0f;
  float m_fUpdValueB = 0.0f;

  BSUnitUpdate() { ClearAppearance(); }
  void Clear() { *this = BSUnitUpdate(); }
  // Absent appearance sets read 0xFFFF (16-bit sets) and 0xFF (8-bit sets).
  void ClearAppearance() {
    std::memset(m_awBody, 0xFF, sizeof m_awBody);
    std::memset(m_awEquip, 0xFF, sizeof m_awEquip);
    std::memset(m_abyBody, 0xFF, sizeof m_abyBody);
    std::memset(m_abyEquipByte, 0xFF, sizeof m_abyEquipByte);
  }
};

// ---- zone-30 attack permission ----
// Set by the unit-update apply when the server permits attacks in zone 30;
// while it is clear the unit-command sender refuses attacks there.
extern int32_t g_bZone30AttackAllowed;

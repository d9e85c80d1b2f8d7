// What the server's records, appearance entries and the player's own block
// leave for a unit until the next refresh applies them in one pass: the
// pending area. A unit keeps it twice, as it waits and as it was when a
// command was last taken (whose tick decides whether a later command is
// newer).
#pragma once

#include <cstdint>
#include <cstring>

#include "net/unit_cmd.h"
#include "net/unit_update_record.h"
#include "platform/math/math_types.h"

inline constexpr int UNIT_PENDING_SLOTS = UNIT_UPDATE_BODY_SLOTS + UNIT_UPDATE_EQUIP_SLOTS;
// The display word of a record that carries none.
inline constexpr int16_t UNIT_DISPLAY_WORD_NONE = -32768;

struct BSUnitPendingUpdate {
  BSUnitCmd m_cmd;    // actor (and some codes' parameter 1) as registry ids
  Vec3 m_vServerPos;  // x, 0, z of the ground position
  uint16_t m_wPosWord = 0;
  int32_t m_iPendingSP = 0;
  int16_t m_sDisplayWord = UNIT_DISPLAY_WORD_NONE;
  float m_fUpdValueA = 0.0f;  // the pending offset, 0 after every record
  float m_fUpdValueB = 0.0f;
  uint8_t m_bApplyPending = 0;
  uint16_t m_awBodyId[UNIT_UPDATE_BODY_SLOTS] = {};
  uint16_t m_awEquipId[UNIT_UPDATE_EQUIP_SLOTS] = {};
  // u16 length, then 3-byte entries {u8 equipment slot, i16 counter}.
  uint8_t m_abyExtra[UNIT_UPDATE_EXTRA_SIZE] = {};
  // Per slot, body slots first: item values 1 and 4, 2 and 5, 3, the grade.
  uint16_t m_awValueSet1[UNIT_PENDING_SLOTS] = {};
  uint16_t m_awValueSet2[UNIT_PENDING_SLOTS] = {};
  uint8_t m_abyValueSet3[UNIT_PENDING_SLOTS] = {};
  uint8_t m_abyValueSet4[UNIT_PENDING_SLOTS] = {};
  uint32_t m_dwValueD = 0;  // the first status word as sent
  uint8_t m_abyTail[2] = {};

  void Clear() { *this = BSUnitPendingUpdate(); }
};

// The milliseconds each step of the pending pass took, summed over every
// unit since start: position, body parts, equipment, options, values,
// command, extra block, value sets 1 to 4 (three steps), worn total, status
// word. The frame loop's timing line prints them.
inline constexpr int UNIT_APPLY_TIMED_STEPS = 12;
extern uint32_t g_adwUnitApplyStepMs[UNIT_APPLY_TIMED_STEPS];
// A refresh pass times its steps as a whole: between these two calls the
// steps only count how often they ran, and the end hands the pass's
// milliseconds to the steps in that proportion (two clock reads a pass
// instead of several a unit). Outside a pass each step reads the clock.
void BeginUnitApplyPass();
void EndUnitApplyPass();

class BCVoUnit;
// Ask the cache for the lines of the unit that a record's update (the
// pending area's command, position and value sets, the flags it sets) and
// its refresh (the worn handles and flags, pending ids, SP, the display
// value, the status word) read and write: the world update asks for both
// one record ahead, the refresh pass for the refresh's one unit ahead, so
// that the unit's update and refresh wait on few of them. Read nothing.
void PrefetchUnitUpdate(const BCVoUnit& unit);
void PrefetchUnitRefresh(const BCVoUnit& unit);

/*
 * Answers small stateless questions about status bits, unit commands and numbers. Two constant
 * tables carry the rules: one is searched for a status bit's effect definitions, the other is
 * indexed by command family and gives a mask of the fields that the comparison of two commands
 * must look at.
 */
#include "rules/tables/unit_rule_functions.h"

#include <cmath>

#include "net/unit_cmd.h"

namespace {
struct StatusEffectRow {
  uint32_t bit;
  int32_t first;
  int32_t second;
};

// Each bit has one row, but definitions repeat: 83085 serves 0x1, 0x800000 and 0x2000000, so an
// effect id does not identify its bit.
constexpr StatusEffectRow kStatusEffects[] = {
    {0x1, 83085, 0},        {0x2, 83084, 0},        {0x20, 83077, 0},       {0x80, 83078, 83118},
    {0x100, 83079, 83119},  {0x200, 83080, 83120},  {0x400, 83081, 83121},  {0x800, 83082, 83122},
    {0x1000, 83083, 83117}, {0x4000, 83124, 83125}, {0x10000, 83094, 0},    {0x20000, 83100, 0},
    {0x40000, 83103, 0},    {0x80000, 83109, 0},    {0x100000, 83106, 0},   {0x200000, 83112, 83123},
    {0x400000, 83036, 0},   {0x800000, 83085, 0},   {0x1000000, 83084, 0},  {0x2000000, 83085, 0},
    {0x4000000, 83701, 0},  {0x10000000, 83162, 0}, {0x20000000, 83165, 0}, {0x40000000, 82533, 0},
};

// What each command family compares besides the actor.
enum CmdFields : uint32_t {
  CMD_FIELD_POS = 0x1,
  CMD_FIELD_PARAM1 = 0x2,
  CMD_FIELD_PARAM2 = 0x4,
  CMD_FIELD_PARAM3 = 0x8,
};

// Indexed directly by family, so the unused entry 0 must stay to keep families 1 to 12 in place.
constexpr uint32_t kFamilyFields[13] = {
    0,                                                                       // (no family 0)
    0,                                                                       // 1
    CMD_FIELD_POS,                                                           // 2
    CMD_FIELD_POS | CMD_FIELD_PARAM1,                                        // 3
    CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2,                                     // 4
    CMD_FIELD_PARAM1,                                                        // 5
    CMD_FIELD_PARAM1,                                                        // 6
    CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2,                                     // 7
    CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2 | CMD_FIELD_PARAM3,                  // 8
    CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2 | CMD_FIELD_PARAM3,                  // 9
    CMD_FIELD_POS | CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2,                     // 10
    CMD_FIELD_POS | CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2 | CMD_FIELD_PARAM3,  // 11
    CMD_FIELD_POS | CMD_FIELD_PARAM1 | CMD_FIELD_PARAM2 | CMD_FIELD_PARAM3,  // 12
};
}  // namespace

void GetStatusEffectDefs(uint32_t statusBit, int32_t pair[STATUS_EFFECT_PAIR]) {
  if (pair == nullptr) return;
  pair[0] = 0;
  pair[1] = 0;
  // Matches the whole value, not a mask: 0x3 finds neither 0x1 nor 0x2 and leaves both ids 0.
  for (const StatusEffectRow& row : kStatusEffects)
    if (row.bit == statusBit) {
      pair[0] = row.first;
      pair[1] = row.second;
      return;
    }
}

int UpdateRecordDiffers(const BSUnitCmd& a, const BSUnitCmd& b) {
  if (a.m_iCmdCode != b.m_iCmdCode) return 1;
  // Code 3005 gives family 3, which compares the position and the first parameter.
  uint32_t family = a.m_iCmdCode / 1000;
  // Must come before the table read, which has 13 entries; it also skips the actor test.
  if (family < 1 || family > 12) return 0;
  uint32_t fields = kFamilyFields[family];
  if (a.m_iActorId != b.m_iActorId) return 1;
  if ((fields & CMD_FIELD_POS) && (a.m_fX != b.m_fX || a.m_fY != b.m_fY || a.m_fZ != b.m_fZ)) return 1;
  if ((fields & CMD_FIELD_PARAM1) && a.m_iParam1 != b.m_iParam1) return 1;
  if ((fields & CMD_FIELD_PARAM2) && a.m_iParam2 != b.m_iParam2) return 1;
  if ((fields & CMD_FIELD_PARAM3) && a.m_iParam3 != b.m_iParam3) return 1;
  return 0;
}

// A NaN operand, or two equal infinities, makes the difference NaN and the answer 0.
int FloatNearlyEqual(double a, double b) { return std::fabs(a - b) <= 0.001 ? 1 : 0; }

// ReportMoneyChange passes this 1 on as its own result.
int ServerAuditStub(int /*value*/) { return 1; }

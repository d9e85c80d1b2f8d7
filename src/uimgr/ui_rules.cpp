/*
 * Decides which event bracket a level falls in and whether an event is open to the player, and
 * holds small rules on experience limits, equipped items, names, dates and shop marks. The
 * functions that take level and nation as arguments do the arithmetic; the bracket wrappers
 * without them fetch the player's level, g_iNationCode and the current event state, then pass
 * these on. Without a player unit those wrappers answer 0 and zero their outputs. The shop marks
 * are a list kept here between calls.
 */
#include "uimgr/ui_rules.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "ui/msg312_state.h"
#include "uimgr/messages/event_tables.h"

RaceEventState g_raceEvent;
NamedPairState g_namedPair;

namespace {
// The mission slots as the level-band battle holds them now.
struct MissionSlots {
  MissionSlotState a[MISSION_SLOT_COUNT];
  MissionSlots() {
    // One buffer per thread, refilled by every construction, so threads don't overwrite each
    // other's read. The braces below fill MissionSlotState by position and depend on its field
    // order.
    static thread_local LevelBandEventState band;
    g_levelBandEvent.Read(&band);
    for (int s = 0; s < MISSION_SLOT_COUNT; ++s) a[s] = {band.abActive[s], band.aiSlot[s], band.aiCount[s]};
  }
};
constexpr int kKelNation = 3;

struct LevelSpan {
  int iLow;
  int iHigh;  // inclusive
};
// Low above high, so InSpan is false for every level; it pads the shorter nation 3 tables.
constexpr LevelSpan kNone = {1, 0};

// The race's brackets by type.
constexpr LevelSpan kRaceSpans[] = {{100, 250}, {251, 399}, {400, 799}, {800, 1199}, {1200, INT_MAX}};
// Indexed by the same type as kRaceSpans, so both need kRaceTypes entries.
constexpr LevelSpan kRaceSpansKel[] = {{100, 399}, {400, INT_MAX}, kNone, kNone, kNone};
// The missions' brackets by type; nation 3 stops at type 5.
constexpr LevelSpan kMissionSpans[] = {{100, 250}, {251, 400},  {401, 550},   {551, 700},
                                       {701, 850}, {851, 1000}, {1001, 1200}, {1201, INT_MAX}};
// Level 1100 is type 5 here but type 6 in kMissionSpans.
constexpr LevelSpan kMissionSpansKel[] = {{100, 250}, {251, 400},     {401, 550}, {551, 700},
                                          {701, 850}, {851, INT_MAX}, kNone,      kNone};
constexpr int kRaceTypes = 5;
constexpr int kMissionTypes = 8;
constexpr int kRaceOpenParticipants = 80;

bool InSpan(const LevelSpan& s, int level) { return level >= s.iLow && level <= s.iHigh; }

bool InRaceBracket(int type, int level, int nation) {
  // The type comes from event state, so it is checked before it indexes a table.
  if (type < 0 || type >= kRaceTypes) return false;
  return InSpan(nation == kKelNation ? kRaceSpansKel[type] : kRaceSpans[type], level);
}
bool InMissionBracket(int type, int level, int nation) {
  if (type < 0 || type >= kMissionTypes) return false;
  return InSpan(nation == kKelNation ? kMissionSpansKel[type] : kMissionSpans[type], level);
}

// The player's level, or -1 without a player unit.
int PlayerLevel() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me ? me->GetLevel() : -1;
}
}  // namespace

// A result of 0 in out is also a real type, so callers must go by the return value.
int GetRaceBracketOf(const RaceEventState& race, int level, int nation, int* out) {
  if (race.bActive && InRaceBracket(race.iType, level, nation)) {
    *out = race.iType;
    return 1;
  }
  *out = 0;
  return 0;
}

// With no race running the answer is 1. During a race the level must fit and at least 80
// participants are needed. For nation 3 and type 0 only the upper limit counts, so level 50 passes
// here although GetRaceBracketOf gives it no bracket.
int IsRaceOpenForPlayerOf(const RaceEventState& race, int level, int nation) {
  if (!race.bActive) return 1;
  bool inBracket = nation == kKelNation && race.iType == 0 ? level < 400 : InRaceBracket(race.iType, level, nation);
  return inBracket && race.iParticipants >= kRaceOpenParticipants ? 1 : 0;
}

int GetMissionBracketOf(const MissionSlotState* slots, int level, int nation, int* outSlot, int* outType) {
  *outSlot = 0;
  *outType = 0;
  if (!slots[0].bActive && !slots[1].bActive) return 0;
  for (int type = 0; type < kMissionTypes; ++type) {
    // Even types live in slot 0, odd ones in slot 1. Level 600 outside nation 3 is type 3, so slot
    // 1 must be active and hold type 3.
    const MissionSlotState& slot = slots[type % 2];
    if (slot.bActive && slot.iType == type && InMissionBracket(type, level, nation)) {
      *outSlot = type % 2;
      *outType = type;
      return 1;
    }
  }
  return 0;
}

// Goes by level and nation alone, whether or not a mission runs. The spans don't overlap, so the
// first match is the only one; below level 100 there is none.
int GetBracketForLevel(int level, int nation, int* outSlot, int* outType) {
  for (int type = 0; type < kMissionTypes; ++type)
    if (InMissionBracket(type, level, nation)) {
      *outSlot = type % 2;
      *outType = type;
      return 1;
    }
  *outSlot = 0;
  *outType = 0;
  return 0;
}

int IsMissionOpenForPlayerOf(const MissionSlotState* slots, int level, int nation) {
  if (!slots[0].bActive && !slots[1].bActive) return 1;
  int slot = 0, type = 0;
  if (!GetMissionBracketOf(slots, level, nation, &slot, &type)) return 0;
  // The counter that matters is that of the player's own slot, with a higher threshold for nation
  // 3.
  return slots[slot].iCounter >= (nation == kKelNation ? 150 : 60) ? 1 : 0;
}

int GetHuntBracketOf(int active, int kind, int level, int* out) {
  *out = 0;
  if (!active || level < 100 || (kind != 0 && kind != 1)) return 0;
  // Kind 0 owns the hundreds 1, 3, .. 13; kind 1 the hundreds 2, 4, .. 12
  // and everything from 1400.
  int hundred = level / 100;
  // Level 1350 gives hundred 13, kind 0; level 1500 gives 15, which is odd but belongs to kind 1.
  bool match = kind == 0 ? hundred <= 13 && hundred % 2 == 1 : hundred >= 14 || hundred % 2 == 0;
  if (!match) return 0;
  *out = kind;
  return 1;
}

int GetRaceBracket(int* out) {
  int level = PlayerLevel();
  if (level < 0) {
    *out = 0;
    return 0;
  }
  return GetRaceBracketOf(g_raceEvent, level, g_iNationCode, out);
}
int IsRaceOpenForPlayer() {
  int level = PlayerLevel();
  return level < 0 ? 0 : IsRaceOpenForPlayerOf(g_raceEvent, level, g_iNationCode);
}
int GetMissionBracket(int* outSlot, int* outType) {
  int level = PlayerLevel();
  if (level < 0) {
    *outSlot = 0;
    *outType = 0;
    return 0;
  }
  // The temporary lives until the call returns, so the pointer to its slots stays valid
  // throughout.
  return GetMissionBracketOf(MissionSlots().a, level, g_iNationCode, outSlot, outType);
}
int GetPlayerMissionBracket(int* outSlot, int* outType) {
  int level = PlayerLevel();
  if (level < 0) {
    *outSlot = 0;
    *outType = 0;
    return 0;
  }
  return GetBracketForLevel(level, g_iNationCode, outSlot, outType);
}
int IsMissionOpenForPlayer() {
  int level = PlayerLevel();
  return level < 0 ? 0 : IsMissionOpenForPlayerOf(MissionSlots().a, level, g_iNationCode);
}
int GetHuntBracket(int* out) {
  int level = PlayerLevel();
  if (level < 0) {
    *out = 0;
    return 0;
  }
  Msg312State hunt = GetMsg312State();
  return GetHuntBracketOf(hunt.iActive, hunt.iKind, level, out);
}

int64_t GetSohwansuMaxExpFor(int level, int nation) {
  const int64_t a = level;
  // Level 1 gives (4 + 9) * 5 = 65. At level 1200 the product is above 6.9 billion, hence the
  // 64-bit type.
  const int64_t r = ((a + 1) * (a + 1) + (a + 2) * (a + 2)) * (2 * a + 3);
  if (nation == kKelNation) {
    if (a < 300) return r;
    // The factor climbs from 1.01 at level 300 to 8.0 at 999, and the next line carries on with
    // 8.1 at 1000. The cast drops the fraction.
    if (a < 1000) return int64_t(double(r) * (1.0 + 0.01 * double(a - 299)));
    return int64_t(double(r) * (8.0 + 0.1 * double(a - 999)));
  }
  if (a < 300) return r;
  // Multiplies before dividing, so the integer division doesn't lose the factor's fraction: level
  // 350 gives 1.5 times r, and 400 goes on at 2.
  if (a < 400) return r * (a - 200) / 100;
  if (a < 750) return r * 2;
  if (a < 900) return r * 4;
  if (a < 1030) return r * 8;
  if (a < 1100) return r * 16;
  if (a < 1200) return r * 32;
  // Adds 0.64 r per level from 1200 on, so level 1200 gives 32.64 times r.
  return r * 32 + r * (a - 1199) * 64 / 100;
}
int64_t GetSohwansuMaxExp(int level) { return GetSohwansuMaxExpFor(level, g_iNationCode); }

int32_t GetEquippedItemBySlotFlag(int flag) {
  constexpr int kFirstBit = 18;  // 0x40000
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || !me->m_unitPD) return 0;
  // The flag must equal a single bit: 0x40000 reads row 0, 0x80000 row 1. Combined bits match no
  // row and give 0.
  for (int i = 0; i < UNIT_PD_STATUS2_PARAMS; ++i)
    if (uint32_t(flag) == 1u << (kFirstBit + i)) return me->m_unitPD->m_aiStatus2Params[i][0];
  return 0;
}

int IsCellInGrid(int x, int y, int width, int height) { return x >= 0 && x < width && y >= 0 && y < height ? 1 : 0; }

int IsPlayerInAlliance() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me && me->GetGuildYonhabName()[0] ? 1 : 0;
}

int32_t GetPlayerValue5564() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me ? me->m_bGmRights : 0;
}

int IsPlayerNamedInPairOf(const NamedPairState& pair, const char* playerName, const char* allianceName) {
  if (!pair.bSet) return 0;
  // The server's fields may fill all 17 bytes; the names are 16 long.
  constexpr size_t kNameLength = PAIR_NAME_SIZE - 1;
  auto same = [](const char* name, const char* field) {
    // An empty name or field doesn't match, so a player without an alliance isn't taken for a
    // blank second field.
    return name && name[0] && field[0] && std::strncmp(name, field, kNameLength) == 0;
  };
  return same(playerName, pair.szFirst) || same(allianceName, pair.szSecond) ? 1 : 0;
}
int IsPlayerNamedInPair() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  return IsPlayerNamedInPairOf(g_namedPair, me->GetNickName(), me->GetGuildYonhabName());
}

// Only the time parts are padded to two digits, as in 2024-3-7 09:05:00. Returns the number of
// characters stored, without the terminator.
int FormatDateTime(char* out, size_t outSize, int year, int month, int day, int hour, int minute, int second) {
  if (!out || outSize == 0) return 0;
  char hh[16], mm[16], ss[16];
  auto two = [](char* buf, int v) { std::snprintf(buf, 16, v < 10 ? "0%d" : "%d", v); };
  two(hh, hour);
  two(mm, minute);
  two(ss, second);
  int n = std::snprintf(out, outSize, "%d-%d-%d %s:%s:%s", year, month, day, hh, mm, ss);
  if (n < 0) {
    out[0] = '\0';
    return 0;
  }
  // snprintf reports the full length even when it cuts the text. That example has 17 characters;
  // with outSize 10 nine are stored and 9 is returned.
  return size_t(n) < outSize ? n : int(outSize - 1);
}

namespace {
ShopMark s_aShopMarks[SHOP_MARK_CAPACITY];
int s_iShopMarkCount = 0;
}  // namespace

// Resets only the count; old entries stay in the array, out of reach, until new ones overwrite
// them.
void ClearShopMarks() { s_iShopMarkCount = 0; }
// A known id keeps its first value and gives 0, as does a full list; 1 means a mark was added.
int AddShopMark(uint32_t id, uint8_t value) {
  for (int i = 0; i < s_iShopMarkCount; ++i)
    if (s_aShopMarks[i].dwId == id) return 0;
  if (s_iShopMarkCount >= SHOP_MARK_CAPACITY) return 0;
  s_aShopMarks[s_iShopMarkCount++] = ShopMark{id, value};
  return 1;
}
int GetShopMarkCount() { return s_iShopMarkCount; }
// The pointer leads into the static array, so after a clear, later adds can change what it shows.
const ShopMark* GetShopMark(int index) {
  return index >= 0 && index < s_iShopMarkCount ? &s_aShopMarks[index] : nullptr;
}

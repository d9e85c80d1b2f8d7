// Small rules that the inventory, the HUD, the descriptions and the chat
// share: the level brackets of the timed events (the race, the two mission
// slots, the hunt), the summoned-creature experience curve, the grid and
// name tests, the date text and the skill shop's list marks.
//
// Each bracket rule comes twice: a pure form over an event record, the
// player's level and the nation code (what the tables test), and the form
// the windows call, which reads the player's unit, g_iNationCode and the
// process-wide records. Every player form answers 0 while there is no
// player unit. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>

// The race event: whether it runs, its bracket type (0 to 4) and how many
// players take part.
struct RaceEventState {
  int32_t bActive = 0;
  int32_t iType = 0;
  int32_t iParticipants = 0;
};
// One mission slot: slot 0 carries the even bracket types, slot 1 the odd.
struct MissionSlotState {
  int32_t bActive = 0;
  int32_t iType = 0;
  int32_t iCounter = 0;
};
inline constexpr int MISSION_SLOT_COUNT = 2;

// The records the server-message handlers write (the handlers come with
// their messages); the zone reset leaves them as they are. The two mission
// slots are the sides of the level-band battle (g_levelBandEvent): a side's
// active slot (0 to 7) is its bracket type and its count the counter.
extern RaceEventState g_raceEvent;

// The race's bracket: 1 with *out = the type while the race runs and the
// level lies in its type's bracket; else *out = 0 and 0.
int GetRaceBracketOf(const RaceEventState& race, int level, int nation, int* out);
// 1 while the race does not run; while it runs, 1 only for a level in its
// bracket (nation 3's type 0 takes any level below 400) with 80 or more
// participants.
int IsRaceOpenForPlayerOf(const RaceEventState& race, int level, int nation);
// The first active slot whose current type's bracket holds the level, in
// the order slot 0 type 0, slot 1 type 1, slot 0 type 2 ... slot 1 type 7
// (types 6 and 7 not in nation 3): 1 with the slot and type; else 0 with
// both 0.
int GetMissionBracketOf(const MissionSlotState* slots, int level, int nation, int* outSlot, int* outType);
// The bracket that holds the level whatever the slots hold: 1 with the
// slot (type mod 2) and the type; a level below 100 gives 0 and both 0.
int GetBracketForLevel(int level, int nation, int* outSlot, int* outType);
// 1 while neither slot is active; else 1 only when the level lies in an
// active slot's bracket and that slot's counter is 60 or more (150 in
// nation 3).
int IsMissionOpenForPlayerOf(const MissionSlotState* slots, int level, int nation);
// The hunt: kind 0 takes the odd hundreds from 100 to 1399, kind 1 the even
// hundreds from 200 and every level from 1400. 1 with *out = the kind on a
// match, else *out = 0 and 0.
int GetHuntBracketOf(int active, int kind, int level, int* out);

// The same over the player's level and the process-wide records.
int GetRaceBracket(int* out);
int IsRaceOpenForPlayer();
int GetMissionBracket(int* outSlot, int* outType);
int GetPlayerMissionBracket(int* outSlot, int* outType);
int IsMissionOpenForPlayer();
int GetHuntBracket(int* out);

// The experience a summoned creature needs at the level, for the running
// nation (the creature tooltip's "%s: %I64d/%I64d").
int64_t GetSohwansuMaxExpFor(int level, int nation);
int64_t GetSohwansuMaxExp(int level);

// The definition id the player's unit keeps for one of the nine status
// bits 0x40000 to 0x4000000 (the first of the bit's two values, the item
// whose icon and time the head-up display shows for it). 0 for any other
// value, without the player's unit or without its persistent data.
int32_t GetEquippedItemBySlotFlag(int flag);

// 1 when 0 <= x < width and 0 <= y < height of the grid.
int IsCellInGrid(int x, int y, int width, int height);

// 1 while the player's guild belongs to an alliance (its alliance name is
// set; the leave notice clears it).
int IsPlayerInAlliance();

// The GM flag of the player's unit (32 bits, set by the server; non-zero for
// a game master), which the chat commands read; 0 without the unit.
int32_t GetPlayerValue5564();

inline constexpr int PAIR_NAME_SIZE = 17;
// The pair of names the server side sets for the guild war's requests: a
// flag and two 17-byte name fields, which need not end in a zero.
struct NamedPairState {
  int32_t bSet = 0;
  char szFirst[PAIR_NAME_SIZE] = {};
  char szSecond[PAIR_NAME_SIZE] = {};
};
extern NamedPairState g_namedPair;
// While the pair is set: 1 when the player's name equals the first name or
// the player's guild-alliance name equals the second. At most 16 bytes of
// each are compared, and an empty name matches nothing.
int IsPlayerNamedInPairOf(const NamedPairState& pair, const char* playerName, const char* allianceName);
int IsPlayerNamedInPair();

// "%d-%d-%d %s:%s:%s" with the hour, minute and second as two digits, into
// out (outSize bytes, always ended). The number of characters written.
int FormatDateTime(char* out, size_t outSize, int year, int month, int day, int hour, int minute, int second);

// The skill shop's list marks: at most 256 (id, value) entries.
inline constexpr int SHOP_MARK_CAPACITY = 256;
struct ShopMark {
  uint32_t dwId;
  uint8_t byValue;
};
void ClearShopMarks();
// Appends (id, value) unless the id is listed or the list is full. 1 when
// it was appended.
int AddShopMark(uint32_t id, uint8_t value);
int GetShopMarkCount();
// The entry at the index; null past the count.
const ShopMark* GetShopMark(int index);

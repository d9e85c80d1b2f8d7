// The account's characters as the server last listed them: twelve slot
// records and twelve appearance records, indexed by slot number. The
// connection's worker fills them from the list answers while the character
// screens read them on the main thread; both sides hold g_csCharSlots, and
// the worker fills a whole answer before it reports it.
//
// Built here: the records, the tables, the two slot moves the server orders,
// the look-ups and paging of the selection screen, and the account-name test
// of the login screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

inline constexpr int CHAR_SLOT_COUNT = 12;
inline constexpr int CHAR_NAME_SIZE = 17;  // 16 characters and the terminator
inline constexpr int CHAR_LOOK_ENTRY_SIZE = 12;
inline constexpr int CHAR_LOOK_ENTRIES = 50;
inline constexpr int CHAR_LOOK_RECORD_SIZE = CHAR_LOOK_ENTRY_SIZE * CHAR_LOOK_ENTRIES;  // 600
inline constexpr int CHAR_DELETE_TIME_SIZE = 16;

struct CharSlotInfo {
  char szName[CHAR_NAME_SIZE];  // empty: no character
  uint8_t byClass;
  uint8_t byVariant;
  uint8_t bySlot;  // equal to the record's index
  uint8_t bUsed;
  uint8_t byPad21[3];
  int32_t iBody;
  int32_t iEquipment0;  // the face
  int32_t iComponent0;  // the hair
  int32_t aiComponents1[2];
  uint16_t iLevel;
  uint16_t iValueA;  // handed back with the chosen character
  int32_t aiComponents3[4];
  int32_t aiEquipment1[5];
  int32_t iValueB;
  uint16_t aiDeleteTime[8];  // year, month, day, hour, minute, second, two unused; year 0: none pending
};
static_assert(sizeof(CharSlotInfo) == 104, "a slot record is 104 bytes");
static_assert(offsetof(CharSlotInfo, iEquipment0) == 28 && offsetof(CharSlotInfo, iComponent0) == 32 &&
                  offsetof(CharSlotInfo, iLevel) == 44 && offsetof(CharSlotInfo, iValueA) == 46 &&
                  offsetof(CharSlotInfo, iValueB) == 84 && offsetof(CharSlotInfo, aiDeleteTime) == 88,
              "field offsets of the slot record");

// Fifty 12-byte rows copied raw from the list answers; a row whose first
// four bytes are 0 ends the list.
struct CharLookRecord {
  uint8_t abyEntries[CHAR_LOOK_ENTRIES][CHAR_LOOK_ENTRY_SIZE];
};
static_assert(sizeof(CharLookRecord) == CHAR_LOOK_RECORD_SIZE);

extern std::recursive_mutex g_csCharSlots;
// The twelve slots and, behind them, the character being created.
extern CharSlotInfo g_charSlots[CHAR_SLOT_COUNT + 1];
extern CharSlotInfo& g_newCharSlot;
extern CharLookRecord g_charSlotLooks[CHAR_SLOT_COUNT];
// Set when the game starts: 1 when no used slot has a level above 50.
extern int32_t g_bNoCharAboveLevel50;

// Moves the named character (first used record of that name, case ignored)
// with its looks to the slot; nothing when the name is not found, the slot is
// the one it has or lies outside the table. Answers 0.
int MoveCharToSlot(const char* pszName, int iSlot);
// Exchanges two characters when the first stands in the second slot and the
// second in the first; every other case changes nothing. Answers 0.
int SwapCharSelectMenuSlotIndex(const char* pszName1, int iSlot1, const char* pszName2, int iSlot2);

// 1 when the account name holds neither a space nor the double-byte
// full-width space (0xA1 0xA1) before its terminator; at most the first 17
// bytes are read, a lead byte of the active code page starting a two-byte
// character. Null gives 0.
int IsValidAccountName(const char* pszName);

// The first used record with that slot number, or null (also for -1).
CharSlotInfo* FindCharSlot(int iSlot);
// FindCharSlot, but null also when the record's name is empty.
CharSlotInfo* FindNamedCharSlot(int iSlot);
// Index of the first unused record, -1 when all twelve are used.
int FindFreeCharSlot();
// The largest slot number among used records, -1 when none is used.
int GetHighestCharSlotNumber();
// Pages of four slots the selection screen offers: 1, 2 or 3.
int GetCharPageCount();
// The next selection index (index - 1 when bBackwards, else index + 1),
// wrapped inside the page's four slots when bWithinPage, else inside all
// offered pages.
int StepCharSlotIndex(int iIndex, int bBackwards, int iPage, int bWithinPage);

/*
 * Keeps the account's character records and their appearance records in two parallel tables, moves
 * or swaps entries by name, and answers the selection screen's look-ups and paging. A record
 * counts only while bUsed is set, and bySlot has to follow the record whenever it changes place.
 * Functions that touch the tables take g_csCharSlots themselves.
 */
#include "frontend/char_slots.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "platform/text/code_page.h"

// Recursive because a caller may hold it around a look-up that locks again, as
// HandBackSelectedChar does with FindCharSlot.
std::recursive_mutex g_csCharSlots;
CharSlotInfo g_charSlots[CHAR_SLOT_COUNT + 1];
// An alias of the thirteenth record. The searches stop at CHAR_SLOT_COUNT, so they do not find the
// character being created.
CharSlotInfo& g_newCharSlot = g_charSlots[CHAR_SLOT_COUNT];
CharLookRecord g_charSlotLooks[CHAR_SLOT_COUNT];
int32_t g_bNoCharAboveLevel50 = 0;

namespace {
// Takes no lock; both callers hold g_csCharSlots before they call.
int FindUsedCharByName(const char* pszName) {
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    const CharSlotInfo& slot = g_charSlots[i];
    if (slot.bUsed && strncasecmp(slot.szName, pszName, CHAR_NAME_SIZE) == 0) return i;
  }
  return -1;
}

void Trace(const char* pszLine) {
  std::printf("%s\n", pszLine);
  std::fflush(nullptr);
}
}  // namespace

int MoveCharToSlot(const char* pszName, int iSlot) {
  if (iSlot < 0 || iSlot >= CHAR_SLOT_COUNT) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  int from = FindUsedCharByName(pszName);
  if (from < 0 || from == iSlot) return 0;
  // Whoever stood in the target slot is overwritten. The copy brings the old slot number along, so
  // bySlot is set again below.
  g_charSlots[iSlot] = g_charSlots[from];
  g_charSlotLooks[iSlot] = g_charSlotLooks[from];
  g_charSlots[iSlot].bySlot = uint8_t(iSlot);
  g_charSlots[iSlot].bUsed = 1;
  g_charSlots[from].bUsed = 0;
  return 0;
}

int SwapCharSelectMenuSlotIndex(const char* pszName1, int iSlot1, const char* pszName2, int iSlot2) {
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  Trace("SwapCharSelectMenuSlotIndex... 1");
  int i = FindUsedCharByName(pszName1);
  if (i < 0) return 0;
  Trace("SwapCharSelectMenuSlotIndex... 2");
  int j = FindUsedCharByName(pszName2);
  if (j < 0) return 0;
  Trace("SwapCharSelectMenuSlotIndex... 3");
  // With the first name in slot 5 and the second in slot 2, only iSlot1 = 2 and iSlot2 = 5 pass.
  // Since i and j are valid indexes, these two tests also keep the slots inside the table.
  if (i != iSlot2) return 0;
  Trace("SwapCharSelectMenuSlotIndex... 4");
  if (j != iSlot1) return 0;
  Trace("SwapCharSelectMenuSlotIndex... 5");
  // i is the second slot and j the first: the records trade places.
  CharSlotInfo first = g_charSlots[i], second = g_charSlots[j];
  CharLookRecord firstLooks = g_charSlotLooks[i], secondLooks = g_charSlotLooks[j];
  g_charSlots[iSlot2] = second;
  g_charSlotLooks[iSlot2] = secondLooks;
  g_charSlots[iSlot2].bySlot = uint8_t(iSlot2);
  g_charSlots[iSlot1] = first;
  g_charSlotLooks[iSlot1] = firstLooks;
  g_charSlots[iSlot1].bySlot = uint8_t(iSlot1);
  return 0;
}

// Tests for spaces only, so an empty name answers 1.
int IsValidAccountName(const char* pszName) {
  if (pszName == nullptr) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(pszName);
  constexpr int kMaxBytes = 17;
  int i = 0;
  while (i < kMaxBytes && p[i] != 0) {
    if (PlatIsLeadByte(p[i])) {
      // A lead byte at the end of the scanned bytes, or before the
      // terminator, has no trail byte to read.
      if (i + 1 >= kMaxBytes || p[i + 1] == 0) break;
      if (p[i] == 0xA1 && p[i + 1] == 0xA1) return 0;
      // Stepping over both bytes keeps a trail byte from being read as a space or as a new lead
      // byte.
      i += 2;
      continue;
    }
    if (p[i] == 0x20) return 0;
    ++i;
  }
  return 1;
}

// The lock ends with the call, so a caller that reads the record through the pointer while the
// worker may write has to hold g_csCharSlots itself.
CharSlotInfo* FindCharSlot(int iSlot) {
  if (iSlot == -1) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    CharSlotInfo& slot = g_charSlots[i];
    if (slot.bUsed && slot.bySlot == iSlot) return &slot;
  }
  return nullptr;
}

CharSlotInfo* FindNamedCharSlot(int iSlot) {
  CharSlotInfo* pSlot = FindCharSlot(iSlot);
  if (pSlot == nullptr || pSlot->szName[0] == 0) return nullptr;
  return pSlot;
}

int FindFreeCharSlot() {
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    if (!g_charSlots[i].bUsed) return i;
  }
  return -1;
}

int GetHighestCharSlotNumber() {
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  int iHighest = -1;
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    if (g_charSlots[i].bUsed && g_charSlots[i].bySlot > iHighest) iHighest = g_charSlots[i].bySlot;
  }
  return iHighest;
}

// Follows the highest used slot, not the number of characters: one character in slot 9 gives 3
// pages, and an empty account gives 1.
int GetCharPageCount() {
  const int iHighest = GetHighestCharSlotNumber();
  if (iHighest < 4) return 1;
  if (iHighest < 8) return 2;
  if (iHighest < 12) return 3;
  return 1;
}

// On page 1, stepping forward from 7 within the page gives 8, which is past 7 and wraps to 4.
// Across two offered pages the same step wraps to 0.
int StepCharSlotIndex(int iIndex, int bBackwards, int iPage, int bWithinPage) {
  const int iFirst = bWithinPage ? 4 * iPage : 0;
  const int iLast = bWithinPage ? 4 * iPage + 3 : 4 * GetCharPageCount() - 1;
  const int iNext = bBackwards ? iIndex - 1 : iIndex + 1;
  if (iNext < iFirst) return iLast;
  if (iNext > iLast) return iFirst;
  return iNext;
}

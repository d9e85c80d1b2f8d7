// The NPC trade lists: the items each NPC shop offers on each of its six
// pages, from ".\res\tradelist" (key = NPC id).
//
// Record body: six pages, each a 32-bit count n and n 32-bit item ids. A
// record whose key is above 20000 adds its items to the NPC
// key mod 10000 + 10000 of an earlier record.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

inline constexpr const char* TRADE_LIST_FILE_NAME = ".\\res\\tradelist";
inline constexpr int TRADE_PAGE_COUNT = 6;
inline constexpr int TRADE_MAX_ITEMS = 500;
inline constexpr uint32_t TRADE_MERGE_KEY_ABOVE = 20000;

struct BSNpcTradeRecord {
  int32_t iNpcId;
  int32_t iItemCount;
  int32_t aiItems[TRADE_MAX_ITEMS];  // zero behind the count
};

class BCNpcTradeList {
 public:
  BCNpcTradeList() = default;
  ~BCNpcTradeList();
  BCNpcTradeList(const BCNpcTradeList&) = delete;
  BCNpcTradeList& operator=(const BCNpcTradeList&) = delete;

  // The first record of the page with that NPC id; null for a page outside
  // 0 .. 5 or when there is none.
  BSNpcTradeRecord* Find(int npcId, int page) const;
  // The record at index of the page, or null. An index that holds no NPC of
  // its own (a merging or damaged record) answers an empty record.
  BSNpcTradeRecord* GetAt(int index, int page) const;
  int GetCount() const { return m_iCount; }
  // count indexes, none holding a record yet; 0 when memory is short.
  int Alloc(int count);
  // Gives index the record of npcId on every page, zeroed; indexes given
  // the same NPC share its record, so storage follows the NPCs in the file,
  // not its index count. 0 for an index outside or when memory is short.
  int AddRecord(int index, int npcId);
  int HasRecord(int npcId) const { return m_slotByNpc.count(npcId) ? 1 : 0; }
  void Clear();

 private:
  int m_iCount = 0;
  std::vector<int> m_aiSlot;  // by index: the record slot, -1 for none
  std::unordered_map<int, int> m_slotByNpc;
  std::vector<BSNpcTradeRecord> m_apPages[TRADE_PAGE_COUNT];
  mutable BSNpcTradeRecord m_aEmpty[TRADE_PAGE_COUNT] = {};
};

extern BCNpcTradeList g_bcNpcTradeList;

// 1, or 0 when the file cannot be opened or memory is short. A record whose
// pages run past the file's end is logged and adds nothing.
int LoadTradeList(const char* baseName);

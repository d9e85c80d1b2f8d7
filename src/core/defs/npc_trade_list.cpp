/*
 * Loads shop pages into parallel vectors, where one slot number addresses the same NPC's record on
 * every page. m_aiSlot leads from a file index to a slot and m_slotByNpc from an NPC id, so
 * repeated ids share a record. LoadTradeList calls Alloc first, then checks each body, claims a
 * slot through AddRecord and appends the ids; merging keys reach an earlier NPC through Find
 * instead. Record pointers lead into vectors that grow, so adding a new NPC can invalidate them.
 */
#include "core/defs/npc_trade_list.h"

#include <memory>
#include <new>
#include <vector>

#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"

BCNpcTradeList g_bcNpcTradeList;

namespace {
// 1 when all six pages, counts and ids, lie inside the file.
int TradeRecordFits(const uint8_t* pos, const uint8_t* end) {
  BCDefRecordReader r(pos, end);
  for (int page = 0; page < TRADE_PAGE_COUNT; ++page) {
    uint32_t n = r.ReadU32();
    // Dividing the remainder keeps the test free of overflow: for n = 0x40000000, n * 4 would wrap
    // to 0 and seem to fit.
    if (r.Failed() || n > r.Remaining() / 4) return 0;
    r.Skip(n * 4);
  }
  return !r.Failed();
}
}  // namespace

BCNpcTradeList::~BCNpcTradeList() { Clear(); }

void BCNpcTradeList::Clear() {
  // Swapping with an empty vector releases the storage, which clear() would keep.
  for (std::vector<BSNpcTradeRecord>& page : m_apPages) std::vector<BSNpcTradeRecord>().swap(page);
  std::vector<int>().swap(m_aiSlot);
  m_slotByNpc.clear();
  m_iCount = 0;
}

int BCNpcTradeList::Alloc(int count) {
  Clear();
  if (count <= 0) return 1;
  try {
    m_aiSlot.assign(size_t(count), -1);
  } catch (const std::bad_alloc&) {
    Clear();
    return 0;
  }
  m_iCount = count;
  return 1;
}

int BCNpcTradeList::AddRecord(int index, int npcId) {
  if (index < 0 || index >= m_iCount) return 0;
  auto known = m_slotByNpc.find(npcId);
  if (known != m_slotByNpc.end()) {
    m_aiSlot[size_t(index)] = known->second;
    return 1;
  }
  try {
    // The size before the push is the new slot; the pages grow together, so page 0 speaks for all.
    m_slotByNpc.emplace(npcId, int(m_apPages[0].size()));
    for (std::vector<BSNpcTradeRecord>& page : m_apPages) {
      page.push_back(BSNpcTradeRecord{});
      page.back().iNpcId = npcId;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  m_aiSlot[size_t(index)] = int(m_apPages[0].size() - 1);
  return 1;
}

BSNpcTradeRecord* BCNpcTradeList::Find(int npcId, int page) const {
  if (page < 0 || page >= TRADE_PAGE_COUNT) return nullptr;
  for (const BSNpcTradeRecord& r : m_apPages[page])
    if (r.iNpcId == npcId) return const_cast<BSNpcTradeRecord*>(&r);
  return nullptr;
}

BSNpcTradeRecord* BCNpcTradeList::GetAt(int index, int page) const {
  if (page < 0 || page >= TRADE_PAGE_COUNT || index < 0 || index >= m_iCount) return nullptr;
  int slot = m_aiSlot[size_t(index)];
  if (slot < 0) {
    // Wiped on every call, because all indexes without a slot share this one record per page.
    m_aEmpty[page] = BSNpcTradeRecord{};
    return &m_aEmpty[page];
  }
  return const_cast<BSNpcTradeRecord*>(&m_apPages[page][size_t(slot)]);
}

int LoadTradeList(const char* baseName) {
  std::unique_ptr<BCResFile> file(new (std::nothrow) BCResFile());
  if (file == nullptr || !file->OpenRes(baseName)) return 0;
  uint32_t count = file->GetCount();
  if (count > 0x7FFFFFFFu || !g_bcNpcTradeList.Alloc(int(count))) return 0;

  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = file->GetKey(i);
    const uint8_t* body = file->LocateMemByKey(key);
    if (body == nullptr) continue;
    // Checked whole first, so that a damaged record adds nothing at all.
    if (!TradeRecordFits(body, file->GetCursorEnd())) {
      WriteErrorLog("LoadTradeList Damaged Record[%s,%d]", baseName, int(key));
      continue;
    }
    BCDefRecordReader r(body, file->GetCursorEnd());
    // A key found again reads the first record's body: it shares its NPC's
    // record, which that body filled already.
    if (key <= TRADE_MERGE_KEY_ABOVE) {
      if (g_bcNpcTradeList.HasRecord(int(key))) {
        g_bcNpcTradeList.AddRecord(int(i), int(key));
        continue;
      }
      if (!g_bcNpcTradeList.AddRecord(int(i), int(key))) return 0;
    }
    for (int page = 0; page < TRADE_PAGE_COUNT; ++page) {
      // Key 20005 goes to NPC 5 + 10000 = 10005; if no earlier record created that NPC, target is
      // null.
      BSNpcTradeRecord* target = key <= TRADE_MERGE_KEY_ABOVE ? g_bcNpcTradeList.GetAt(int(i), page)
                                                              : g_bcNpcTradeList.Find(int(key % 10000 + 10000), page);
      uint32_t n = r.ReadU32();
      for (uint32_t k = 0; k < n; ++k) {
        int32_t id = r.ReadI32();
        // The id is already read here, so dropping it (zero, page full or no target) still leaves
        // the cursor right for the next page's count.
        if (target && id != 0 && target->iItemCount < TRADE_MAX_ITEMS) target->aiItems[target->iItemCount++] = id;
      }
    }
  }
  return 1;
}

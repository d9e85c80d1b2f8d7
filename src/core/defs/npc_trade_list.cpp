#include "core/defs/npc_trade_list.h"

#include <memory>
#include <new>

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
    if (r.Failed() || n > r.Remaining() / 4) return 0;
    r.Skip(n * 4);
  }
  return !r.Failed();
}
}  // namespace

BCNpcTradeList::~BCNpcTradeList() { Clear(); }

void BCNpcTradeList::Clear() {
  for (BSNpcTradeRecord*& page : m_apPages) {
    delete[] page;
    page = nullptr;
  }
  m_iCount = 0;
}

int BCNpcTradeList::Alloc(int count) {
  Clear();
  if (count <= 0) return 1;
  for (BSNpcTradeRecord*& page : m_apPages) {
    page = new (std::nothrow) BSNpcTradeRecord[size_t(count)]();
    if (page == nullptr) {
      Clear();
      return 0;
    }
  }
  m_iCount = count;
  return 1;
}

BSNpcTradeRecord* BCNpcTradeList::Find(int npcId, int page) const {
  if (page < 0 || page >= TRADE_PAGE_COUNT) return nullptr;
  for (int i = 0; i < m_iCount; ++i)
    if (m_apPages[page][i].iNpcId == npcId) return &m_apPages[page][i];
  return nullptr;
}

BSNpcTradeRecord* BCNpcTradeList::GetAt(int index, int page) const {
  if (page < 0 || page >= TRADE_PAGE_COUNT || index < 0 || index >= m_iCount) return nullptr;
  return &m_apPages[page][index];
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
    for (int page = 0; page < TRADE_PAGE_COUNT; ++page) {
      BSNpcTradeRecord* target;
      if (key <= TRADE_MERGE_KEY_ABOVE) {
        target = g_bcNpcTradeList.GetAt(int(i), page);
        target->iNpcId = int(key);
        target->iItemCount = 0;
        for (int32_t& id : target->aiItems) id = 0;
      } else {
        target = g_bcNpcTradeList.Find(int(key % 10000 + 10000), page);
      }
      uint32_t n = r.ReadU32();
      for (uint32_t k = 0; k < n; ++k) {
        int32_t id = r.ReadI32();
        if (target && id != 0 && target->iItemCount < TRADE_MAX_ITEMS) target->aiItems[target->iItemCount++] = id;
      }
    }
  }
  return 1;
}

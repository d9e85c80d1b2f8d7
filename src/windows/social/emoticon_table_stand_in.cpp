// PLACEHOLDER: see emoticon_table_stand_in.h.
#include "windows/social/emoticon_table_stand_in.h"

EmoticonTable g_emoticonTable;

const EmoticonRow* FindEmoticonRow(int id) {
  // Ids start at 1 and may equal iCount; while pRows is null, every lookup returns null.
  if (g_emoticonTable.pRows == nullptr || id < 1 || id > g_emoticonTable.iCount) return nullptr;
  const EmoticonRow* row = &g_emoticonTable.pRows[id];
  return row->iId == id ? row : nullptr;
}

/*
 * Fills in a mailbox that stores only pointers, so the code table must outlive it and the lock may
 * be created later.
 */
#include "windows/itemproc/item_proc_layout.h"

#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"

ItemProcMailbox ItemMakeMailbox(const int32_t* codeTexts, int32_t codeCount) {
  ItemProcMailbox mailbox;
  mailbox.pResult = &g_itemMakeResult;
  mailbox.ppLock = &g_csPanelResult;
  mailbox.aiCodeTexts = codeTexts;
  mailbox.iCodeCount = codeCount;
  mailbox.iDefaultText = 55;
  mailbox.bClearSlots = 1;
  return mailbox;
}

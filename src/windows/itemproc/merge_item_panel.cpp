/*
 * Supplies the item rules and the answer handling for a window whose picking, dropping and drawing
 * are left to the base. Ids are sorted into materials for the main slot and mergeable items for
 * the inputs, and worn items are turned down with a message. Answers arrive through a result
 * shared with the network thread: Poll takes one out under the lock, shows its text and empties
 * the slots.
 */
#include "windows/itemproc/merge_item_panel.h"

#include <mutex>

#include "core/text/text_list.h"
#include "core/util/item_id_groups.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/item_slot_record.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"

namespace {
constexpr int kTextMarked = 740;
constexpr int kTextWorn = 774;
constexpr int kHelpPageMergeItem = 12;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnMergeItemClose},
    {2, 22, 99, ".\\img\\inter\\common\\card_plus", OnMergeItemButton},
    {2, 125, 99, ".\\img\\inter\\common\\cancel", OnMergeItemClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnMergeItemClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 56, 92, ".\\img\\inter\\common\\card_plus.IMX", OnMergeItemButton, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 131, 92, ".\\img\\inter\\common\\cancel.IMX", OnMergeItemClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPageMergeItem, BUTTON_PICTURE_SPRITE_FILE},
};

ItemProcSpec MakeMergeItemSpec() {
  ItemProcSpec spec;
  spec.iPanelId = MERGE_ITEM_PANEL_ID;
  spec.pszName = "BCMergeItemPanel";
  // Three records but rectangles for two: the third input has no place of its own on the window.
  spec.iInputCount = 3;
  spec.rcMain[0] = {102, 19, 128, 45};
  spec.rcMain[1] = {91, 9, 116, 34};
  spec.rcInputs[0][0] = {19, 15, 97, 93};
  spec.rcInputs[0][1] = {133, 15, 211, 93};
  spec.rcInputs[1][0] = {8, 9, 85, 86};
  spec.rcInputs[1][1] = {122, 9, 199, 86};
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;  // OnPageItem refuses
  spec.pButtons = kButtons;
  spec.iButtonCount = CountOf(kButtons);
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = CountOf(kKelButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID | ITEM_PROC_TIP_SECOND_GRID | ITEM_PROC_TIP_SLOTS;
  spec.bFailedFrameKeepsHidden = 1;
  // Opening drops a pending answer; Poll maps code and value itself.
  spec.mailbox.pResult = &g_itemCopyResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  spec.mailbox.iDefaultText = 55;
  spec.mailbox.bClearSlots = 1;
  return spec;
}

bool IsMergeKind(int kind) { return kind == 1 || kind == 3; }

// The four materials: 47788 and 48089 merge kind 1, 49099 and 49845 kind 3
// (the request checks the pairing).
bool IsMergeMaterialId(int id) { return id == 47788 || id == 48089 || id == 49099 || id == 49845; }
}  // namespace

const ItemProcSpec g_mergeItemSpec = MakeMergeItemSpec();

// 0 stands for an empty id, an unknown id and a definition of type 0 alike; IsMergeKind rejects
// it, so callers need no separate test.
int MergeKindOf(int itemId) {
  BCVoObjectDef* def = itemId ? g_bcVoDefMgr.GetDef(uint32_t(itemId)) : nullptr;
  return def ? def->GetItemType() : 0;
}

// A return of 0 means that nothing is shown. Code 1 with value 3 gives 0, while an unlisted code
// such as 9 gives the general text 55.
int MergeItemAnswerText(int code, int value) {
  switch (code) {
    case 0: return 153;
    case 1: return value == 0 ? 154 : value == 1 ? 887 : value == 2 ? 886 : 0;
    case 2: return 54;
    case 3: return 12;
    case 4: return 393;
    default: return 55;
  }
}

bool BCMergeItemPanel::IsMainItem(int itemId) const { return IsMergeMaterialId(itemId); }
bool BCMergeItemPanel::IsInputItem(int itemId) const {
  // Materials are ruled out first, so one whose own type is 1 or 3 cannot land in an input slot.
  return !IsMergeMaterialId(itemId) && IsMergeKind(MergeKindOf(itemId));
}
int BCMergeItemPanel::MainGridLeftMarkText() const { return kTextMarked; }

// Worn items are never taken: a marked one, or one the window could use,
// is refused; anything on a companion's page but a meca's worn items is.
int BCMergeItemPanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  const bool marked = IsMarkedObject(item);
  const bool bodyPart = IsBodyCompoDefId(item->m_iDefId);
  const PageKind page = PageOf(source);
  // On a companion page other than a meca's, everything is refused here, even an item the merge
  // could not use. A meca's item that is no body part goes on to the ordinary tests below.
  if (source == ITEM_SLOT_SOURCE_COMPANION_EQUIP && (page != PAGE_MECA || bodyPart)) {
    ReportLine(marked ? kTextMarked : kTextWorn);
    return 0;
  }
  // Tested before the worn check, so an item that is both marked and mergeable is reported as
  // marked.
  if (marked) {
    ReportLine(kTextMarked);
    return 0;
  }
  // Body parts answer merge kind 0.
  if (!bodyPart && (IsMergeMaterialId(item->m_iDefId) || IsMergeKind(MergeKindOf(item->m_iDefId)))) {
    ReportLine(kTextWorn);
    return 0;
  }
  // Items the merge has no use for pass without a message; they are not stored in any slot here
  // either.
  return 1;
}

void BCMergeItemPanel::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  // With no answer waiting the slots stay untouched, so the player can go on filling them between
  // polls.
  if (!TakePanelResult(g_itemCopyResult, *g_csPanelResult, &taken)) return;
  // Shown after the lock is left: a message box never waits on the
  // network thread.
  const int textId = MergeItemAnswerText(taken.byCode, taken.iValue);
  // Recorded even when the answer has no text to show.
  m_iLastShownCode = taken.byCode;
  if (textId != 0) {
    const char* text = g_bcTextList.GetText(textId);
    // A text missing from the list becomes an empty chat line instead of a null pointer.
    AddSystemChatMsg(text ? text : "");
    ReportBox(textId);
  }
  // Done for every answer, failures included, because the records refer to bag cells whose
  // contents may have changed; another try starts with fresh picks.
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
}

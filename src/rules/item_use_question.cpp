/*
 * Asks a yes/no question before a bag item is used, picking its text and yes callback from the
 * play-time mode, the Ctrl key and the bag. ConfirmItemUse tests the zone, looks the item up if
 * asked, then hands id and cell to the message box. No use request is sent here; that is left to
 * the yes callback.
 */
#include "rules/item_use_question.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "frontend/login_state.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/window/key_modifiers.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/item_value_answers.h"
#include "uimgr/ui.h"
#include "windows/inventory/item_use_requests.h"

int IsCtrlDown() { return PlatIsCtrlDown(); }

namespace {
const char* TextOr(int id) {
  const char* text = g_bcTextList.GetText(id);
  return text ? text : "";
}
}  // namespace

int ConfirmItemUse(int itemId, BCVoObjectDef* def, int cell, int fromSecondBag, int lookUp) {
  if (IsZone37Or38(g_iCurrentZone)) {
    AddSystemChatMsg(g_bcTextList.GetText(ITEM_USE_TEXT_REFUSED_ZONE));
    return 0;
  }
  // A lookup overwrites the caller's cell, bag flag and definition; otherwise they are used as
  // passed.
  if (lookUp) {
    BCVoUnit* unit = g_bcMyUnit.GetUnit();
    if (unit == nullptr || unit->m_unitPD == nullptr) return 0;
    fromSecondBag = 0;
    cell = unit->m_unitPD->m_mainBag.FindItem(itemId);
    // Only a negative result means not found, as cell 0 is a valid place.
    if (cell < 0) {
      cell = unit->m_unitPD->m_bag2.FindItem(itemId);
      if (cell < 0) return 0;
      fromSecondBag = 1;
    }
    def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
    if (def == nullptr) return 0;
  }

  char question[512];
  UIButtonCallback yes;
  // A missing name becomes an empty string, since a null for %s is undefined; the question then
  // starts with "[]".
  const char* name = def && def->GetName() ? def->GetName() : "";
  // Tested before Ctrl, so holding Ctrl changes nothing while this mode is on.
  if (g_iPlayTimeMode.load() != 0) {
    std::snprintf(question, sizeof question, "%s", TextOr(ITEM_USE_TEXT_PLAY_TIME));
    yes = fromSecondBag ? OnUseSecondBagItemOk : OnUseItemOk;
  } else if (IsCtrlDown()) {
    std::snprintf(question, sizeof question, "[%s]%s", name, TextOr(ITEM_USE_TEXT_ITEM_VALUE));
    yes = fromSecondBag ? OnItemUseYes2 : OnItemUseYes;
  } else {
    std::snprintf(question, sizeof question, "[%s]%s", name, TextOr(ITEM_USE_TEXT_QUESTION));
    yes = fromSecondBag ? OnUseSecondBagItemOk : OnUseItemOk;
  }
  g_bcUI.ShowMsgBox(question, MESSAGE_TYPE_YES_NO, yes, OnMsgBoxClose, itemId, cell, 0, 0, 0, 0);
  return 1;
}

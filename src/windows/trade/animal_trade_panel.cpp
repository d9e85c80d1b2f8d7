// The riding-animal shop (window 7): the animals of the NPC's first trade
// list, six rows at a time, each with its buy button.
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/main_window_state.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "ui/button.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/trade/npc_list_shops.h"

namespace {
// Distance in pixels from one row to the next. Layout spaces the buy buttons by it and Refresh the
// row pictures, so both must use this one value or a button drifts away from its animal.
constexpr int kRowPitch = 64;

// Gives null when the panel slot is empty or holds another type, so the arrow callbacks test the
// result before they use it.
BCAnimalTradePanel* Window() { return dynamic_cast<BCAnimalTradePanel*>(g_bcUI.GetPanel(ANIMAL_TRADE_PANEL_INDEX)); }

int32_t OnAnimalShopClose(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseAnimalTradePanel(); }
// The up arrow steps back a row (ListDown), the down arrow on (ListUp).
int32_t OnAnimalShopUp(intptr_t, intptr_t, BCButton*) {
  BCAnimalTradePanel* w = Window();
  return w ? w->ListDown() : 0;
}
int32_t OnAnimalShopDown(intptr_t, intptr_t, BCButton*) {
  BCAnimalTradePanel* w = Window();
  return w ? w->ListUp() : 0;
}

// The animal's unit definition, or null for an id of another kind.
BCVoUnitDef* AnimalDef(int id) {
  // Zero and negative ids stop here, because the cast below would turn a negative one into a huge
  // unsigned id.
  if (id <= 0) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  return def ? def->AsUnitDef() : nullptr;
}
}  // namespace

void BCAnimalTradePanel::Layout(int moveOnly) {
  PlaceThumb();
  PlaceButtons({166, 26, OnAnimalShopClose, 159, 51, OnAnimalShopUp, 159, 418, OnAnimalShopDown, 68, 76, kRowPitch,
                ".\\img\\inter\\common\\buy", OnAnimalBuy},
               moveOnly);
  // The row pictures keep the screen position Refresh gave them, so moving a visible window has to
  // fill them again.
  if (moveOnly && m_bVisible) Refresh();
}

void BCAnimalTradePanel::OpenWith(int npcId) {
  m_iNpcId = npcId;
  m_bDragging = 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  // A nonzero page means this NPC answers this player's unit id with a dialog: the window closes
  // and the dialog event is posted instead.
  if (const int page = AnimalShopDialogPage(npcId, me->m_iDefId)) {
    Close();
    g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_OPEN, npcId, page);
    return;
  }
  m_iFirst = 0;
  // An NPC without a list opens nothing.
  if (!g_bcNpcTradeList.Find(npcId, 0)) {
    Close();
    return;
  }
  // The rows are filled before the window turns visible, so it never shows the previous NPC's
  // animals.
  Refresh();
  StoreVisible(1);
}

void BCAnimalTradePanel::Refresh() {
  const BSNpcTradeRecord* list = g_bcNpcTradeList.Find(m_iNpcId, 0);
  if (!list) return;
  // Keeps every later index inside aiItems, whatever count the record holds.
  m_iCount = list->iItemCount < 0 ? 0 : (list->iItemCount > TRADE_MAX_ITEMS ? TRADE_MAX_ITEMS : list->iItemCount);
  // The second clamp must follow this one: 4 items give 4 - 6 = -2, which becomes 0, while 10
  // items with first row 7 fall back to 4.
  if (m_iFirst > m_iCount - ANIMAL_TRADE_ROWS) m_iFirst = m_iCount - ANIMAL_TRADE_ROWS;
  if (m_iFirst < 0) m_iFirst = 0;
  // Every row is switched off first, so a list shorter than the window leaves no old animal or id
  // behind.
  for (int k = 0; k < ANIMAL_TRADE_ROWS; ++k) {
    if (BCButton* b = m_apButtons[ANIMAL_TRADE_FIRST_BUY + k]) {
      b->m_bShown = 0;
      b->m_iLArg1 = b->m_iLArg2 = 0;
    }
    m_rows[k].m_bVisible = 0;
  }
  for (int k = 0; k < ANIMAL_TRADE_ROWS && m_iFirst + k < m_iCount; ++k) {
    const int id = list->aiItems[m_iFirst + k];
    BCVoUnitDef* def = AnimalDef(id);
    // An id without a unit definition keeps its row hidden and its button off.
    if (!def) continue;
    if (BCButton* b = m_apButtons[ANIMAL_TRADE_FIRST_BUY + k]) {
      b->m_bShown = 1;
      // DrawTooltip reads the id back from this argument.
      b->m_iLArg1 = id;
    }
    BCClickImage& row = m_rows[k];
    row.Set(X1() + 17, Y1() + 61 + kRowPitch * k, def->GetIconTexture(0, 0));
    row.SetText(def->GetName());
    row.m_bVisible = 1;
  }
}

int BCAnimalTradePanel::ListDown() {
  if (m_iCount <= ANIMAL_TRADE_ROWS) return 1;
  // Already at the top: this is the one case that returns 0.
  if (m_iFirst <= 0) {
    m_iFirst = 0;
    return 0;
  }
  --m_iFirst;
  Refresh();
  return 1;
}

int BCAnimalTradePanel::ListUp() {
  if (m_iCount <= ANIMAL_TRADE_ROWS) return 1;
  // Steps only while a further row exists: with 10 items, first row 3 gives 3 + 6 + 1 = 10 and
  // moves to 4, where 11 stops it.
  if (m_iFirst + ANIMAL_TRADE_ROWS + 1 <= m_iCount) {
    ++m_iFirst;
    Refresh();
  }
  return 1;
}

void BCAnimalTradePanel::DrawTooltip() {
  if (!m_bVisible) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int k = 0; k < ANIMAL_TRADE_ROWS; ++k) {
    const BCClickImage& row = m_rows[k];
    if (!row.m_bVisible || !row.HitTest(mx, my)) continue;
    const BCButton* button = m_apButtons[ANIMAL_TRADE_FIRST_BUY + k];
    if (!button) continue;
    ShowSkillShopTooltip(row.m_iLeft, row.m_iTop, row.m_pszText, int(button->m_iLArg1));
  }
}

// The riding-animal shop (window 7): the animals of the NPC's first trade
// list, six rows at a time, each with its buy button.
#include <cstdio>

#include "Share/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/files/error_log.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "ui/button.h"
#include "uimgr/shop_callbacks.h"
#include "uimgr/short_tooltips.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/trade/npc_list_shops.h"

namespace {
constexpr int kRowPitch = 64;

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
  if (id <= 0) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  return def ? def->AsUnitDef() : nullptr;
}
}  // namespace

BCAnimalTradePanel::~BCAnimalTradePanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCAnimalTradePanel::Init(const PanelDef* def, int ignored) {
  const int loaded = BCPanel::Init(def, ignored);
  m_iNpcId = m_iCount = m_iFirst = 0;
  m_bDragging = 0;
  for (BCClickImage& row : m_rows) row = BCClickImage{};
  if (!m_pThumb) {
    m_pThumb = new BCImage;
    if (!m_pThumb->LoadFile(LIST_SHOP_THUMB_PICTURE, 0, 0)) {
      WriteErrorLog("[%s] Load Error", LIST_SHOP_THUMB_PICTURE);
      delete m_pThumb;
      m_pThumb = nullptr;
    }
  }
  Layout(0);
  if (m_apButtons[2]) m_apButtons[2]->m_bShown = 0;
  for (int k = 0; k < ANIMAL_TRADE_ROWS; ++k)
    if (BCButton* b = m_apButtons[ANIMAL_TRADE_FIRST_BUY + k]) b->m_bShown = 0;
  return loaded;
}

void BCAnimalTradePanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

void BCAnimalTradePanel::Layout(int moveOnly) {
  m_iThumbX = m_iLeft + ANIMAL_TRADE_THUMB_DX;
  m_iThumbY = m_iTop + ANIMAL_TRADE_THUMB_DY;
  const int x0 = X1(), y0 = Y1();
  for (int id = 0; id < ANIMAL_TRADE_BUTTONS; ++id) {
    ButtonDef def;
    def.iId = id;
    def.byKind = BUTTON_PICTURE_TGA_3;
    switch (id) {
      case 0:
        def.x = 166, def.y = 26, def.pszName = ".\\img\\inter\\common\\menu_x", def.pfnLCallback = OnAnimalShopClose;
        break;
      case 1:
        def.x = 159, def.y = 51, def.pszName = ".\\img\\inter\\common\\sc_up", def.pfnLCallback = OnAnimalShopUp;
        break;
      case 2: def.x = 142, def.y = 44, def.pszName = LIST_SHOP_THUMB_PICTURE, def.byKind = BUTTON_PICTURE_SINGLE; break;
      case 3:
        def.x = 159, def.y = 418, def.pszName = ".\\img\\inter\\common\\sc_down", def.pfnLCallback = OnAnimalShopDown;
        break;
      default:
        def.x = 68, def.y = 76 + kRowPitch * (id - ANIMAL_TRADE_FIRST_BUY);
        def.pszName = ".\\img\\inter\\common\\buy";
        def.pfnLCallback = OnAnimalBuy;
        break;
    }
    def.x += x0;
    def.y += y0;
    if (moveOnly) {
      if (m_apButtons[id]) m_apButtons[id]->MoveTo(def.x, def.y);
      continue;
    }
    delete m_apButtons[id];
    auto* button = new BCButton;
    button->Init(&def, this, nullptr);
    m_apButtons[id] = button;
  }
  if (moveOnly && m_bVisible) Refresh();
}

void BCAnimalTradePanel::OpenWith(int npcId) {
  m_iNpcId = npcId;
  m_bDragging = 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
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
  Refresh();
  StoreVisible(1);
}

void BCAnimalTradePanel::Refresh() {
  const BSNpcTradeRecord* list = g_bcNpcTradeList.Find(m_iNpcId, 0);
  if (!list) return;
  m_iCount = list->iItemCount < 0 ? 0 : (list->iItemCount > TRADE_MAX_ITEMS ? TRADE_MAX_ITEMS : list->iItemCount);
  if (m_iFirst > m_iCount - ANIMAL_TRADE_ROWS) m_iFirst = m_iCount - ANIMAL_TRADE_ROWS;
  if (m_iFirst < 0) m_iFirst = 0;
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
      b->m_iLArg1 = id;
    }
    BCClickImage& row = m_rows[k];
    row.Set(X1() + 17, Y1() + 61 + kRowPitch * k, def->GetIconTexture(0, 0));
    row.SetText(def->GetName());
    row.m_bVisible = 1;
  }
}

void BCAnimalTradePanel::Close() {
  m_bDragging = 0;
  if (m_bVisible) StoreVisible(0);
}

void BCAnimalTradePanel::Reopen() {
  Close();
  OpenWith(m_iNpcId);
}

int BCAnimalTradePanel::ListDown() {
  if (m_iCount <= ANIMAL_TRADE_ROWS) return 1;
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
  if (m_iFirst + ANIMAL_TRADE_ROWS + 1 <= m_iCount) {
    ++m_iFirst;
    Refresh();
  }
  return 1;
}

void BCAnimalTradePanel::SetFirst(int first) {
  if (m_iCount <= ANIMAL_TRADE_ROWS) return;
  const int last = m_iCount - ANIMAL_TRADE_ROWS;
  m_iFirst = first < 0 ? 0 : (first > last ? last : first);
  Refresh();
}

int BCAnimalTradePanel::ThumbOffset() const {
  return ListShopThumbOffset(m_iFirst, m_iCount, ANIMAL_TRADE_ROWS, ANIMAL_TRADE_THUMB_TRAVEL);
}

void BCAnimalTradePanel::Draw() {
  if (!m_bVisible) return;
  BCPanel::Draw();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  for (BCClickImage& row : m_rows) row.Draw();
  const int offset = ThumbOffset();
  if (offset >= 0 && m_pThumb) m_pThumb->Draw(float(m_iThumbX), float(m_iThumbY + offset), 0, 1.0f, 1.0f);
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

int BCAnimalTradePanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) (button->*handler)(x, y);
  return 1;
}

int BCAnimalTradePanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  const int offset = ThumbOffset();
  if (offset >= 0) {
    // The thumb, two pixels wider on each side.
    const int left = m_iThumbX - 2, top = m_iThumbY + offset - 2;
    const int right = m_iThumbX + LIST_SHOP_THUMB_W + 2, bottom = m_iThumbY + offset + LIST_SHOP_THUMB_H + 2;
    if (left <= x && x <= right && top <= y && y <= bottom) {
      m_bDragging = 1;
      return 1;
    }
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCAnimalTradePanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bDragging = 0;
  return ToButtons(&BCButton::OnLButtonUp, x, y);
}

int BCAnimalTradePanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCAnimalTradePanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }

int BCAnimalTradePanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bDragging) {
    const int first =
        ListShopDragFirst(y, m_iTop + ANIMAL_TRADE_THUMB_DY, ANIMAL_TRADE_TRACK, m_iCount, ANIMAL_TRADE_ROWS);
    if (first >= 0) SetFirst(first);
  }
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

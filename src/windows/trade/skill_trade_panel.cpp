// The skill shop (window 3): the skills an NPC teaches that the player
// lacks, eight rows at a time, each with its learn button.
#include <cinttypes>
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "ui/button.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/ui.h"
#include "windows/inventory/skill_row_tooltip.h"
#include "windows/trade/npc_list_shops.h"
#include "windows/trade/skill_shop_list.h"

namespace {
// Shared by the learn buttons and the skill rows, so both keep the same spacing: row 3 is drawn 42
// + 150 = 192 below Y1().
constexpr int kRowPitch = 50;
constexpr int kTextPrice = 57, kTextMoney = 58, kTextLevel = 33;

// Null when the panel at that index is absent or of another type, which is why the scroll
// callbacks test it.
BCSkillTradePanel* Window() { return dynamic_cast<BCSkillTradePanel*>(g_bcUI.GetPanel(SKILL_TRADE_PANEL_INDEX)); }

int32_t OnSkillShopClose(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseSkillTradePanel(); }
int32_t OnSkillShopUp(intptr_t, intptr_t, BCButton*) {
  BCSkillTradePanel* w = Window();
  if (!w) return 0;
  w->TradeListUp();
  return 1;
}
int32_t OnSkillShopDown(intptr_t, intptr_t, BCButton*) {
  BCSkillTradePanel* w = Window();
  if (!w) return 0;
  w->TradeListDown();
  return 1;
}

// Tests the definition id of the player's own unit; OpenWith sends other kinds to the NPC's dialog
// page, if there is one.
bool MayLearnHere(int kind) { return kind == 12000 || kind == 12001; }
}  // namespace

// The rows store absolute positions computed from X1() and Y1(), so a move has to run Refresh to
// carry them along with the window.
void BCSkillTradePanel::Layout(int moveOnly) {
  PlaceThumb();
  PlaceButtons({168, 6, OnSkillShopClose, 163, 33, OnSkillShopUp, 163, 414, OnSkillShopDown, 65, 46, kRowPitch,
                ".\\img\\inter\\common\\learn", OnSkillBuy},
               moveOnly);
  if (moveOnly) Refresh();
}

// Rebuilds the global skill list from the NPC's trade record, leaving out skills the unit already
// has, and shows the window only once the rows are filled.
void BCSkillTradePanel::OpenWith(int npcId) {
  ClearSkillShopList();
  m_iCount = m_iFirst = 0;
  m_iNpcId = npcId;
  m_bDragging = 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  // A window left open from an earlier opening would show rows of the
  // list just cleared: it stays hidden unless this opening fills it.
  if (!MayLearnHere(me->m_iDefId)) {
    Close();
    if (const int page = SkillShopDialogPage(npcId)) g_bcUI.OpenNpcDialog(npcId, page, 0);
    return;
  }
  const BSNpcTradeRecord* list = me->m_unitPD ? g_bcNpcTradeList.Find(npcId, 0) : nullptr;
  if (!list) {
    Close();
    return;
  }
  // Clamps the record's count to 0..TRADE_MAX_ITEMS, so the loop stays within that limit and a
  // negative count gives an empty list.
  const int n = list->iItemCount < 0 ? 0 : (list->iItemCount > TRADE_MAX_ITEMS ? TRADE_MAX_ITEMS : list->iItemCount);
  // The list holds SKILL_SHOP_LIST_SIZE skills; the rest are left out.
  for (int i = 0; i < n && g_skillShopCount < SKILL_SHOP_LIST_SIZE; ++i)
    if (!me->FindSkill(list->aiItems[i])) AddSkillShopEntry(list->aiItems[i], 0);
  // Taken from the list rather than from n, since known and repeated skills were not added: 12
  // items with 3 known and 1 repeated give 8.
  m_iCount = g_skillShopCount;
  Refresh();
  StoreVisible(1);
}

// Hides all rows and buttons first, then turns on those that have an entry, so a shorter list
// leaves no stale row or learn button behind.
void BCSkillTradePanel::Refresh() {
  for (int k = 0; k < SKILL_TRADE_ROWS; ++k) {
    if (BCButton* b = m_apButtons[SKILL_TRADE_FIRST_LEARN + k]) {
      b->m_bShown = 0;
      b->m_iLArg1 = b->m_iLArg2 = 0;
    }
    m_rows[k].m_bVisible = 0;
  }
  const int n = m_iCount < SKILL_TRADE_ROWS ? m_iCount : SKILL_TRADE_ROWS;
  for (int k = 0; k < n; ++k) {
    const int entry = m_iFirst + k;
    // m_iCount is the panel's own copy while the list is global, so the index is checked against
    // the list's current count too.
    if (entry < 0 || entry >= g_skillShopCount) continue;
    const SkillShopEntry& e = g_skillShopList[entry];
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(e.iSkillId));
    // An id without a definition keeps its row hidden and its button off.
    if (!def) continue;
    if (BCButton* b = m_apButtons[SKILL_TRADE_FIRST_LEARN + k]) {
      b->m_bShown = 1;
      // The button carries the skill id of its row; DrawTooltip reads it back from here, so both
      // must be set together.
      b->m_iLArg1 = e.iSkillId;
      b->m_iLArg2 = e.byValue;
    }
    BCClickImage& row = m_rows[k];
    row.Set(X1() + 20, Y1() + 42 + kRowPitch * k, def->GetIconTexture(0, 0));
    row.SetText(def->GetName());
    row.m_bVisible = 1;
  }
}

void BCSkillTradePanel::TradeListUp() {
  if (m_iCount > SKILL_TRADE_ROWS && m_iFirst > 0) {
    --m_iFirst;
    Refresh();
  }
}

void BCSkillTradePanel::TradeListDown() {
  // Stops when the last entry is on the bottom row: with 10 skills m_iFirst goes from 0 to 2,
  // where 2 + 8 + 1 = 11 exceeds 10.
  if (m_iCount > SKILL_TRADE_ROWS && m_iFirst + SKILL_TRADE_ROWS + 1 <= m_iCount) {
    ++m_iFirst;
    Refresh();
  }
}

// Finds the visible row under the mouse, takes the skill id from that row's learn button and
// builds one line with name, price and required level.
void BCSkillTradePanel::DrawTooltip() {
  if (!m_bVisible) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int k = 0; k < SKILL_TRADE_ROWS; ++k) {
    const BCClickImage& row = m_rows[k];
    if (!row.m_bVisible || !row.HitTest(mx, my)) continue;
    const BCButton* button = m_apButtons[SKILL_TRADE_FIRST_LEARN + k];
    if (!button) continue;
    const int skillId = int(button->m_iLArg1);
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(skillId));
    if (!def) continue;
    SkillRowFields fields;
    GetSkillRowFields(skillId, &fields);
    const char* name = row.m_pszText ? row.m_pszText : "";
    char line[256];
    // Only active skills get the MP part, filled from the base mana; the line is cut at 255
    // characters in either case.
    if (fields.bActive)
      std::snprintf(line, sizeof line, "%s - %s:%" PRId64 "%s %s:%d MP:%d", name, TextOf(kTextPrice), def->GetPriceA(),
                    TextOf(kTextMoney), TextOf(kTextLevel), def->GetRequiredLevel(), fields.mana.iBase);
    else
      std::snprintf(line, sizeof line, "%s - %s:%" PRId64 "%s %s:%d", name, TextOf(kTextPrice), def->GetPriceA(),
                    TextOf(kTextMoney), TextOf(kTextLevel), def->GetRequiredLevel());
    ShowSkillTooltip(row.m_iLeft, row.m_iTop, line, fields.iSortValue, def->GetRequiredLevel(), nullptr);
  }
}

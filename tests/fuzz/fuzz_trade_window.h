// Shared by the fuzz targets that decode the trade reports (message 36):
// the trade window, made once, opened over whatever the input left in the
// two shared offers and drawn on the null device with its descriptions, for
// each player kind's equipment page and with the pointer over a cell the
// view picks, so the grids, the hand preview and the pages all read the
// decoded records.
#pragma once

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "windows/trade/p2p_trade_panel.h"

namespace fuzz {

inline void DrawTradeWindow(uint8_t view) {
  static BCP2PTradePanel* s_trade = nullptr;
  static BCVoUnit* s_me = nullptr;
  if (!s_trade) {
    s_trade = new BCP2PTradePanel;
    // No pictures here: Init stops at the first half picture, so the
    // layout is run by hand; the reads still run.
    if (!s_trade->Init(nullptr, 0)) s_trade->Layout(0);
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
    s_me->m_unitPD = new BSUnitPD;
    s_me->m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    s_me->m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
  }
  static const int kKinds[] = {12000, 13000, 14000, 10000};
  s_me->m_iDefId = kKinds[view & 3];
  BCVoUnit* const saved = g_bcMyUnit.GetUnit();
  g_bcMyUnit.Set(s_me);
  // The pointer over one of the own grid's 32 cells, or the partner's.
  const int slot = (view >> 2) & 31;
  const int32_t(&half)[4] = (view & 0x80) ? s_trade->m_rcPartnerGrid : s_trade->m_rcMyGrid;
  g_wMouseX = uint16_t(s_trade->GridCellX(half, slot) + 3);
  g_wMouseY = uint16_t(s_trade->GridCellY(half, slot) + 3);
  s_trade->Open();
  s_trade->Poll();
  s_trade->Draw();
  s_trade->DrawTooltip();
  s_trade->HitTest(g_wMouseX, g_wMouseY);
  s_trade->Close();
  if (saved)
    g_bcMyUnit.Set(saved);
  else
    g_bcMyUnit.ClearUnit();
}

}  // namespace fuzz

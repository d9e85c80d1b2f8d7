/*
 * Draws the visible rows of the NPC table and turns a click on one into an offer to walk to that
 * NPC. Drawing and hit testing go through the same scroll range and row tops, so a click finds the
 * row that was painted there. A release leads from the hit test to the offer, which stores a
 * destination in a global and opens a yes/no box; the box's yes callback reads that global and
 * starts the walk. The button callbacks look the window up by its id on each call.
 */
#include "windows/social/npc_info_panel.h"

#include <cstdio>

#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/walk_to_target.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_info_table.h"

// Written by OfferWalk and consumed by OnNpcWalkConfirmed, because the message box carries only
// the NPC kind and the window, not the coordinates.
NpcWalkDestination g_npcWalkDestination;

namespace {
constexpr int kFont = 6;
constexpr uint32_t kNameGreen = 0xFF4CFF3Eu;
constexpr uint32_t kTextBlue = 0xFF3EB0FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kRowLeft = 16, kRowRight = 746, kRowHeight = 42;
constexpr int kNameWidth = 224, kText1X = 242, kText1Width = 241, kText2X = 485, kText2Width = 260;
constexpr int kCellSize = 128, kCellCentre = 64;
constexpr int kTextWalkQuestionA = 1494, kTextWalkQuestionB = 1495, kTextWalkOffer = 1394, kTextOtherZone = 1393;

// Null when the id has no panel or one of another type, which is why each button callback tests
// the result.
BCNpcInfoPanel* Window() { return dynamic_cast<BCNpcInfoPanel*>(g_bcUI.GetPanel(NPC_INFO_PANEL_ID)); }

PlatTextSize Extent(BCDxFont* font, const char* text) {
  PlatTextSize size{};
  // A failed measurement counts as zero size, so the text then starts at the middle of its column
  // instead of at a position worked out from a partly filled size.
  if (font == nullptr || !font->GetTextExtent(text, &size)) size = PlatTextSize{};
  return size;
}

const char* NpcName(int kind) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(kind));
  return def ? def->GetName() : nullptr;
}
}  // namespace

BCNpcInfoPanel::BCNpcInfoPanel()
    : BCDragListPanel(NPC_INFO_PANEL_ID, DragListGeometry{757, 27, 751, 52, 751, 397, 751, 71, 397, CloseNpcInfoPanel,
                                                          NpcInfoLineUp, NpcInfoLineDown}) {}

void BCNpcInfoPanel::OpenWith(int) {
  if (g_bcMyUnit.GetUnit() == nullptr || m_bVisible) return;
  ResetFlags();
  StoreVisible(1);
  // The row count is taken from the table at each opening, and the scroll range stays based on it
  // while the window is open.
  m_scrollBar.SetRange(g_npcInfoDefs.GetCount(), NPC_INFO_VISIBLE_ROWS);
}

void BCNpcInfoPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  DrawFrame();
  BCDxFont* font = g_pDxFonts[kFont];
  const int x = m_iLeft, y = m_iTop;
  for (int i = m_scrollBar.m_iFirst; font && i <= m_scrollBar.m_iLast; ++i) {
    const int k = i - m_scrollBar.m_iFirst;
    const NpcInfoDef* def = g_npcInfoDefs.GetAt(i);
    // k indexes both the row tops and the wrapped texts, which have eight entries each, so a range
    // wider than that must not get past here.
    if (def == nullptr || k < 0 || k >= NPC_INFO_VISIBLE_ROWS) continue;
    const int top = y + NPC_INFO_ROW_TOPS[k];
    // A kind without a definition leaves only the name column blank; the rest of the row is still
    // drawn.
    if (const char* name = NpcName(def->m_iNpcKind)) {
      const PlatTextSize s = Extent(font, name);
      font->DrawText(x + kRowLeft + (kNameWidth - s.cx) / 2, top + (kRowHeight - s.cy) / 2, kNameGreen, name, 0);
    }
    const char* text1 = def->m_pszRoleText ? def->m_pszRoleText : "";
    const PlatTextSize s1 = Extent(font, text1);
    // Centres two lines of equal height in the row. With 12-pixel text the first starts at (40 -
    // 24) / 2 = 8 and the cell line at 8 + 12 + 2 = 22.
    const int text1Top = top + (40 - 2 * s1.cy) / 2;
    font->DrawText(x + kText1X + (kText1Width - s1.cx) / 2, text1Top, kTextBlue, text1, 0);
    char cell[32];
    std::snprintf(cell, sizeof cell, "(%d,%d)", def->m_iTileX, def->m_iTileY);
    const PlatTextSize sc = Extent(font, cell);
    font->DrawText(x + kText1X + (kText1Width - sc.cx) / 2, text1Top + s1.cy + 2, kTextBlue, cell, 0);

    BCWrappedLines& wrapped = m_aWrapped[k];
    const int n = wrapped.Wrap(def->m_pszDescription ? def->m_pszDescription : "", kText2Width, 2);
    const int h = Extent(font, "A").cy;
    for (int j = 0; j < n; ++j) {
      const PlatTextSize sl = Extent(font, wrapped.Line(j));
      // Each line takes its height plus 2 pixels, and the block is centred as a whole. With
      // 12-pixel text, two lines start at 8 and 22, a single one at 15.
      font->DrawText(x + kText2X + (kText2Width - sl.cx) / 2, top + (44 - n * (h + 2)) / 2 + j * (h + 2), kWhite,
                     wrapped.Line(j), 0);
    }
  }
  m_scrollBar.Draw();
}

int BCNpcInfoPanel::RowAt(int px, int py, NpcInfoRowHit* out) const {
  if (out) *out = NpcInfoRowHit{};
  for (int i = m_scrollBar.m_iFirst; i <= m_scrollBar.m_iLast; ++i) {
    const int k = i - m_scrollBar.m_iFirst;
    const NpcInfoDef* def = g_npcInfoDefs.GetAt(i);
    if (def == nullptr || k < 0 || k >= NPC_INFO_VISIBLE_ROWS) continue;
    const int top = m_iTop + NPC_INFO_ROW_TOPS[k];
    // Both edges are excluded, so a row answers from top + 1 to top + 41. The tops are 43 to 45
    // pixels apart, and a click in the gap between two rows hits neither.
    if (px > m_iLeft + kRowLeft && px < m_iLeft + kRowRight && py > top && py < top + kRowHeight) {
      if (out) *out = NpcInfoRowHit{def->m_iZone, def->m_iNpcKind, def->m_iTileX, def->m_iTileY};
      return 1;
    }
  }
  return 0;
}

void BCNpcInfoPanel::OnRelease(int x, int y) {
  NpcInfoRowHit row;
  if (RowAt(x, y, &row)) OfferWalk(row);
}

void BCNpcInfoPanel::OfferWalk(const NpcInfoRowHit& row) {
  // A row of another zone gets only a notice; the stored destination is left untouched, since
  // cells are walked to within the current zone.
  if (row.zone != g_iCurrentZone) {
    g_bcUI.ShowMsgBox(TextOf(kTextOtherZone), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return;
  }
  g_npcWalkDestination.bPending = 1;
  // Converts the map cell to the world position of its centre: cell 10 gives 10 * 128 + 64 = 1344.
  g_npcWalkDestination.x = float(row.cellX * kCellSize + kCellCentre);
  g_npcWalkDestination.z = float(row.cellY * kCellSize + kCellCentre);
  const char* name = NpcName(row.kind);
  char question[1024];
  std::snprintf(question, sizeof question, "%s%s%s%s", TextOf(kTextWalkQuestionA), name ? name : "",
                TextOf(kTextWalkQuestionB), TextOf(kTextWalkOffer));
  // The kind and this window come back as the first two arguments of the yes callback, which uses
  // the second to close the window.
  g_bcUI.ShowMsgBox(question, MESSAGE_TYPE_YES_NO, OnNpcWalkConfirmed, OnMsgBoxClose, row.kind,
                    reinterpret_cast<intptr_t>(this), 0, 0, 0, 0);
}

int32_t CloseNpcInfoPanel(intptr_t, intptr_t, BCButton*) {
  if (BCNpcInfoPanel* window = Window()) window->Close();
  return 1;
}

int32_t NpcInfoLineUp(intptr_t, intptr_t, BCButton*) {
  if (BCNpcInfoPanel* window = Window()) window->LineUp();
  return 1;
}

int32_t NpcInfoLineDown(intptr_t, intptr_t, BCButton*) {
  if (BCNpcInfoPanel* window = Window()) window->LineDown();
  return 1;
}

int32_t OnNpcWalkConfirmed(intptr_t, intptr_t window, BCButton*) {
  if (!g_npcWalkDestination.bPending) return 1;
  // The pending flag is cleared only once the walk has started, so after a refusal the box stays
  // open and another yes tries the same destination again.
  if (AutoWalkToPos(g_npcWalkDestination.x, g_npcWalkDestination.z)) {
    g_npcWalkDestination.bPending = 0;
    g_bcUI.CloseMsgBox();
    if (window) reinterpret_cast<BCPanel*>(window)->Close();
  }
  return 1;
}

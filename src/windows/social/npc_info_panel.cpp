#include "windows/social/npc_info_panel.h"

#include <cstdio>

#include "core/files/error_log.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/play_control_state.h"
#include "rules/walk_to_target.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/text_services.h"
#include "uimgr/ui.h"
#include "uimgr/ui_callbacks.h"
#include "windows/quest/npc_info_table.h"

NpcWalkDestination g_npcWalkDestination;

namespace {
constexpr int kFont = 6;
constexpr uint32_t kNameGreen = 0xFF4CFF3Eu;
constexpr uint32_t kTextBlue = 0xFF3EB0FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kThumbWidth = 16, kThumbHeight = 17;
constexpr int kRowLeft = 16, kRowRight = 746, kRowHeight = 42;
constexpr int kNameWidth = 224, kText1X = 242, kText1Width = 241, kText2X = 485, kText2Width = 260;
constexpr int kDragRight = 416, kDragBottom = 22;
constexpr int kCellSize = 128, kCellCentre = 64;
constexpr int kTextWalkQuestionA = 1494, kTextWalkQuestionB = 1495, kTextWalkOffer = 1394, kTextOtherZone = 1393;

const char* const kCloseButton = ".\\img\\inter\\common\\menu_x";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";

enum { kCloseSlot = 0 };

const char* Text(int id) {
  const char* text = g_bcTextList.GetText(id);
  return text ? text : "";
}

BCNpcInfoPanel* Window() { return dynamic_cast<BCNpcInfoPanel*>(g_bcUI.GetPanel(NPC_INFO_PANEL_ID)); }

PlatTextSize Extent(BCDxFont* font, const char* text) {
  PlatTextSize size{};
  if (font == nullptr || !font->GetTextExtent(text, &size)) size = PlatTextSize{};
  return size;
}

const char* NpcName(int kind) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(kind));
  return def ? def->GetName() : nullptr;
}
}  // namespace

BCNpcInfoPanel::BCNpcInfoPanel() : BCPanel(NPC_INFO_PANEL_ID) {}

BCNpcInfoPanel::~BCNpcInfoPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCNpcInfoPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  if (m_pThumb == nullptr) {
    m_pThumb = new BCImage;
    if (!m_pThumb->LoadFile(NPC_INFO_THUMB_PICTURE, 0, 0)) {
      WriteErrorLog("[%s] Load Error", NPC_INFO_THUMB_PICTURE);
      delete m_pThumb;
      m_pThumb = nullptr;
    }
  }
  Layout(0);
  m_iSelectedId = 0;
  return 1;
}

void BCNpcInfoPanel::Release() {
  BCPanel::Release();
  delete m_pThumb;
  m_pThumb = nullptr;
}

void BCNpcInfoPanel::OpenWith(int) {
  if (g_bcMyUnit.GetUnit() == nullptr || m_bVisible) return;
  m_bMoving = 0;
  m_bThumbDrag = 0;
  m_iSelectedId = 0;
  StoreVisible(1);
  m_scrollBar.SetRange(g_npcInfoDefs.GetCount(), NPC_INFO_VISIBLE_ROWS);
}

void BCNpcInfoPanel::Close() { StoreVisible(0); }

void BCNpcInfoPanel::CloseTopmost() { Close(); }

void BCNpcInfoPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

void BCNpcInfoPanel::Layout(int moveOnly) {
  const int x = m_iLeft + m_imageOffset[0].x, y = m_iTop + m_imageOffset[0].y;
  if (moveOnly) {
    if (m_apButtons[kCloseSlot]) m_apButtons[kCloseSlot]->MoveTo(x + 757, y + 27);
  } else {
    delete m_apButtons[kCloseSlot];
    ButtonDef close;
    close.iId = 0;
    close.x = x + 757;
    close.y = y + 27;
    close.pszName = kCloseButton;
    close.byKind = BUTTON_PICTURE_TGA_3;
    close.pfnLCallback = CloseNpcInfoPanel;
    m_apButtons[kCloseSlot] = new BCButton;
    m_apButtons[kCloseSlot]->Init(&close, this, nullptr);
  }
  ButtonDef arrows[2];
  arrows[0].iId = 0;
  arrows[0].x = x + 751;
  arrows[0].y = y + 52;
  arrows[0].pszName = kUpArrow;
  arrows[0].byKind = BUTTON_PICTURE_TGA_3;
  arrows[0].pfnLCallback = NpcInfoLineUp;
  arrows[1].iId = 1;
  arrows[1].x = x + 751;
  arrows[1].y = y + 397;
  arrows[1].pszName = kDownArrow;
  arrows[1].byKind = BUTTON_PICTURE_TGA_3;
  arrows[1].pfnLCallback = NpcInfoLineDown;
  // The track has no picture offset.
  const int trackX = m_iLeft + 751, trackTop = m_iTop + 71, trackBottom = m_iTop + 397;
  if (moveOnly)
    m_scrollBar.Move(arrows, m_pThumb, kThumbWidth, kThumbHeight, trackX, trackTop, m_iLeft + 768, trackBottom);
  else
    m_scrollBar.Create(arrows, m_pThumb, kThumbWidth, kThumbHeight, trackX, trackTop, m_iLeft + 768, trackBottom);
}

int BCNpcInfoPanel::LineUp() {
  m_scrollBar.LineUp();
  return 1;
}

int BCNpcInfoPanel::LineDown() {
  m_scrollBar.LineDown();
  return 1;
}

void BCNpcInfoPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  BCImage* first = m_apImages[0];
  if (first) first->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  BCPanel::Draw();
  if (first) first->m_dwDrawFlags = 0;
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();

  BCDxFont* font = g_pDxFonts[kFont];
  const int x = m_iLeft, y = m_iTop;
  for (int i = m_scrollBar.m_iFirst; font && i <= m_scrollBar.m_iLast; ++i) {
    const int k = i - m_scrollBar.m_iFirst;
    const NpcInfoDef* def = g_npcInfoDefs.GetAt(i);
    if (def == nullptr || k < 0 || k >= NPC_INFO_VISIBLE_ROWS) continue;
    const int top = y + NPC_INFO_ROW_TOPS[k];
    if (const char* name = NpcName(def->m_iNpcKind)) {
      const PlatTextSize s = Extent(font, name);
      font->DrawText(x + kRowLeft + (kNameWidth - s.cx) / 2, top + (kRowHeight - s.cy) / 2, kNameGreen, name, 0);
    }
    const char* text1 = def->m_pszRoleText ? def->m_pszRoleText : "";
    const PlatTextSize s1 = Extent(font, text1);
    const int text1Top = top + (40 - 2 * s1.cy) / 2;
    font->DrawText(x + kText1X + (kText1Width - s1.cx) / 2, text1Top, kTextBlue, text1, 0);
    char cell[32];
    std::snprintf(cell, sizeof cell, "(%d,%d)", def->m_iTileX, def->m_iTileY);
    const PlatTextSize sc = Extent(font, cell);
    font->DrawText(x + kText1X + (kText1Width - sc.cx) / 2, text1Top + s1.cy + 2, kTextBlue, cell, 0);

    char lines[2][WRAP_LINE_BYTES] = {};
    const int n = WrapTextToLines(def->m_pszDescription ? def->m_pszDescription : "", kText2Width, 2, lines);
    const int h = Extent(font, "A").cy;
    for (int j = 0; j < n; ++j) {
      const PlatTextSize sl = Extent(font, lines[j]);
      font->DrawText(x + kText2X + (kText2Width - sl.cx) / 2, top + (44 - n * (h + 2)) / 2 + j * (h + 2), kWhite,
                     lines[j], 0);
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
    if (px > m_iLeft + kRowLeft && px < m_iLeft + kRowRight && py > top && py < top + kRowHeight) {
      if (out) *out = NpcInfoRowHit{def->m_iZone, def->m_iNpcKind, def->m_iTileX, def->m_iTileY};
      return 1;
    }
  }
  return 0;
}

void BCNpcInfoPanel::ToControls(int (BCButton::*handler)(int, int), int x, int y) {
  for (BCButton* button : m_apButtons)
    if (button) (button->*handler)(x, y);
}

int BCNpcInfoPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_scrollBar.IsOnThumb(x, y)) {
    m_bThumbDrag = 1;
    return 1;
  }
  if (x >= m_iLeft && x < m_iLeft + kDragRight && y >= m_iTop && y < m_iTop + kDragBottom) {
    m_bMoving = 1;
    m_iLastX = x;
    m_iLastY = y;
  }
  ToControls(&BCButton::OnLButtonDown, x, y);
  m_scrollBar.OnLButtonDown(x, y);
  return 1;
}

int BCNpcInfoPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bThumbDrag) m_scrollBar.DragThumbTo(x, y);
  ToControls(&BCButton::OnMouseMove, x, y);
  if (!(g_dwMouseButtons & MOUSE_BUTTON_LEFT)) {
    m_iSelectedId = 0;
  } else if (m_bMoving) {
    MoveBy(x - m_iLastX, y - m_iLastY);
    m_iLastX = x;
    m_iLastY = y;
  }
  m_scrollBar.OnMouseMove(x, y);
  return 1;
}

void BCNpcInfoPanel::MoveBy(int dx, int dy) {
  m_iLeft += dx;
  m_iRight += dx;
  m_iTop += dy;
  m_iBottom += dy;
  for (BCButton* button : m_apButtons)
    if (button) button->MoveBy(dx, dy);
  m_scrollBar.MoveBy(dx, dy);
}

int BCNpcInfoPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  ToControls(&BCButton::OnRButtonDown, x, y);
  m_scrollBar.OnRButtonDown(x, y);
  return 1;
}

int BCNpcInfoPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ToControls(&BCButton::OnRButtonUp, x, y);
  m_scrollBar.OnRButtonUp(x, y);
  return 1;
}

int BCNpcInfoPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bThumbDrag = 0;
  m_bMoving = 0;
  ToControls(&BCButton::OnLButtonUp, x, y);
  m_scrollBar.OnLButtonUp(x, y);
  NpcInfoRowHit row;
  if (RowAt(x, y, &row)) OfferWalk(row);
  return 1;
}

void BCNpcInfoPanel::OfferWalk(const NpcInfoRowHit& row) {
  if (row.zone != g_iCurrentZone) {
    g_bcUI.ShowMsgBox(Text(kTextOtherZone), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return;
  }
  g_npcWalkDestination.bPending = 1;
  g_npcWalkDestination.x = float(row.cellX * kCellSize + kCellCentre);
  g_npcWalkDestination.z = float(row.cellY * kCellSize + kCellCentre);
  const char* name = NpcName(row.kind);
  char question[1024];
  std::snprintf(question, sizeof question, "%s%s%s%s", Text(kTextWalkQuestionA), name ? name : "",
                Text(kTextWalkQuestionB), Text(kTextWalkOffer));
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
  if (AutoWalkToPos(g_npcWalkDestination.x, g_npcWalkDestination.z)) {
    g_npcWalkDestination.bPending = 0;
    g_bcUI.CloseMsgBox();
    if (window) reinterpret_cast<BCPanel*>(window)->Close();
  }
  return 1;
}

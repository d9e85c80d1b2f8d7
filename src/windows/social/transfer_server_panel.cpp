/*
 * Shows three fixed rows and turns a release on one of them into a yes/no question, then into a
 * request to the server. OnRelease finds the row through RowAt, and the message box carries the
 * row and the window pointer to OnTransferServerConfirmed, which sends the request and closes the
 * window.
 */
#include "windows/social/transfer_server_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"

namespace {
constexpr int kFont = 11;
constexpr uint32_t kYellow = 0xFFFFFF00u;
constexpr int kRowLeft = 20, kRowWidth = 184, kRowHeight = 38;
constexpr int kLabelTexts[TRANSFER_SERVER_ROWS] = {1514, 1515, 1516};
constexpr int kConfirmTexts[TRANSFER_SERVER_ROWS] = {1611, 1612, 1613};

// The arrows and the track have no callbacks of their own in this window:
// the list never holds more than its three rows.
int32_t NoArrow(intptr_t, intptr_t, BCButton*) { return 1; }
}  // namespace

BCTransferServerPanel::BCTransferServerPanel()
    : BCDragListPanel(TRANSFER_SERVER_PANEL_ID, DragListGeometry{218, 26, 213, 64, 213, 273, 432, 82, 272,
                                                                 CloseTransferServerPanel, NoArrow, NoArrow}) {}

void BCTransferServerPanel::Open() {
  // A window that is already open keeps its flags, since ResetFlags runs only on the way from
  // hidden to shown.
  if (g_bcMyUnit.GetUnit() == nullptr || m_bVisible) return;
  ResetFlags();
  StoreVisible(1);
}

void BCTransferServerPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  DrawFrame();
  if (BCDxFont* font = g_pDxFonts[kFont]) {
    for (int row = 0; row < TRANSFER_SERVER_ROWS; ++row) {
      const char* label = TextOf(kLabelTexts[row]);
      PlatTextSize size{};
      // A failed measurement counts as width 0, so the label then starts at the middle of the row.
      if (!font->GetTextExtent(label, &size)) size = PlatTextSize{};
      // A label 100 wide starts at m_iLeft + 20 + (184 - 100) / 2, which is m_iLeft + 62.
      font->DrawText(m_iLeft + kRowLeft + (kRowWidth - size.cx) / 2, m_iTop + TRANSFER_SERVER_ROW_TOPS[row], kYellow,
                     label, 0);
    }
  }
  m_scrollBar.Draw();
}

int BCTransferServerPanel::RowAt(int x, int y) const {
  // The rows do not touch: row 0 takes the y offsets 70 to 108 and row 1 starts at 114, so 109 to
  // 113 answer -1.
  for (int row = 0; row < TRANSFER_SERVER_ROWS; ++row) {
    const int left = m_iLeft + kRowLeft, top = m_iTop + TRANSFER_SERVER_ROW_TOPS[row];
    if (x >= left && x <= left + kRowWidth && y >= top && y <= top + kRowHeight) return row;
  }
  return -1;
}

void BCTransferServerPanel::OnRelease(int x, int y) {
  const int row = RowAt(x, y);
  if (row < 0) return;
  g_bcUI.ShowMsgBox(TextOf(kConfirmTexts[row]), MESSAGE_TYPE_YES_NO, OnTransferServerConfirmed, OnMsgBoxClose, row,
                    reinterpret_cast<intptr_t>(this), 0, 0, 0, 0);
}

int32_t CloseTransferServerPanel(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* window = g_bcUI.GetPanel(TRANSFER_SERVER_PANEL_ID)) window->Close();
  return 1;
}

int32_t OnTransferServerConfirmed(intptr_t row, intptr_t window, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // The row comes back as a plain integer, so its range is checked before it is narrowed to one
  // byte.
  if (me == nullptr || row < 0 || row >= TRANSFER_SERVER_ROWS) return 1;
  uint8_t body[TRANSFER_SERVER_REQUEST_SIZE] = {};
  PutNameField(body, me->GetNickName());
  body[REQUEST_NAME_FIELD_SIZE] = uint8_t(row);
  SendRequestBody(MSG_REQ_SERVER_CHANGE, body, sizeof body);
  if (window) reinterpret_cast<BCPanel*>(window)->Close();
  return 1;
}

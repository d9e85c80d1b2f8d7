// The card split window (51): one card from the bag copy goes into its
// slot; the change button checks the bag's count of that card and the fee
// and sends request 192 with the card and a count. Opened with 1, the
// button first asks for the count in the UI manager's number box. The
// answer (133 or 227) arrives in g_itemMakeResult.
#pragma once

#include <cstdint>

#include "uimgr/requests/request_throttle.h"
#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int SPLIT_CARD_PANEL_ID = 51;
inline constexpr uint16_t MSG_REQ_SPLIT_CARD = 192;
inline constexpr uint32_t SPLIT_CARD_RESEND_GUARD_MS = 500;
inline constexpr int SPLIT_CARD_TEXT_TOO_FEW = 1706;

extern const ItemProcSpec g_splitCardSpec;

class BCSplitCardPanel : public ItemProcPanel {
 public:
  BCSplitCardPanel() : ItemProcPanel(g_splitCardSpec) {}
  // The time of the last send; the guard is this window's own.
  RequestThrottle m_lastSend;
};

// The change button: the number box when the window was opened with a
// non-zero argument, else a request for one card. 0 when the window is
// missing or hidden.
int32_t OnSplitCardClick(intptr_t arg1, intptr_t arg2, BCButton* button);
// The close and cancel buttons.
int32_t OnSplitCardCloseClick(intptr_t arg1, intptr_t arg2, BCButton* button);
// The request (also the number box's OK): a count below 1 is taken from
// the number box. Always 0.
int32_t RequestSplitCard(intptr_t count, intptr_t arg2, BCButton* button);

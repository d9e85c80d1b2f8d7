// Answer mailboxes: the network side leaves a server answer for a group of
// windows, the windows poll it. One code byte and a 32-bit value (-1: none
// pending); the long form adds two 16-bit values. Written and read under
// g_csPanelResult (uimgr/input/ui_locks.h). The other groups' mailboxes join here
// as their answers are handled.
#pragma once

#include <cstdint>

inline constexpr int32_t PANEL_RESULT_NONE = -1;

struct PanelResult {
  uint8_t byCode = 0;
  int32_t iValue = PANEL_RESULT_NONE;
  uint16_t wBefore = 0;
  uint16_t wAfter = 0;
};

// The event exchange windows' mailbox (answers to message 57; the server
// notice 12 writes 999).
extern PanelResult g_eventExchangeResult;
// The item merge window's mailbox (answers to message 51).
extern PanelResult g_itemCopyResult;
// The summoned-creature windows' mailbox, under g_csSohwansuResult (answers
// to message 112).
extern PanelResult g_sohwansuResult;
// Every answer to the revival request (message 50), whatever its value,
// counted under g_csSohwansuResult: the revival window closes its waiting
// box when the count moves.
extern uint32_t g_uSohwansuRevivalAnswers;
// The card-trade window's mailbox (answers to message 53).
extern PanelResult g_cardTradeResult;
// The conversion windows' mailbox (answers to messages 45, 329, 224; the
// make-rainbow request 134 resets it too).
extern PanelResult g_itemConvertResult;
// The make and split windows' mailbox (answers to 132, 226, 173 and 518).
extern PanelResult g_itemMakeResult;
// The make-rainbow window's mailbox (answers to message 134).
extern PanelResult g_rainbowMakeResult;
// The moon-exchange mailbox (answers to message 148) and the count that
// comes with it; both are written under the one lock, so a window never
// sees a new result beside an old count.
extern PanelResult g_dalExchangeResult;
extern int32_t g_iDalExchangeValue;
// The card-merge and rainbow-merge windows' mailbox (their answers come as
// UI events; the requests and the windows reset it).
extern PanelResult g_mergeResult;

// The requests of a trade between two players: asking for one (message
// 33), answering an invitation (message 34), and every move, mark,
// confirmation and cancellation during it, each a unit action of the
// player's unit (message 201). The client changes no offer itself: the
// server answers with message 36 and the trade window redraws from it.
//
// The callbacks have the form of the message-box and button callbacks and
// run on the main thread. The pending counted move and the confirmation
// flag are main-thread state; the offers, their changed flags and the names
// are the network side's (windows/trade/p2p_trade_msg.h).
#pragma once

#include <cstdint>

#include "ui/button_def.h"

// The unit actions of a trade.
enum P2PTradeUnitCmd : uint32_t {
  UNIT_CMD_P2P_CANCEL = 1007,
  UNIT_CMD_P2P_RETURN_HAND = 5022,
  UNIT_CMD_P2P_PLACE_HAND = 5023,
  UNIT_CMD_P2P_MARK = 5028,
  UNIT_CMD_P2P_CONFIRM = 5044,
  UNIT_CMD_P2P_PUT_INV = 7029,
  UNIT_CMD_P2P_TAKE_GRID = 7030,
  UNIT_CMD_P2P_MONEY = 7038,
  UNIT_CMD_P2P_PUT_BAG2 = 7045,
  UNIT_CMD_P2P_PUT_INV_R = 8030,
  UNIT_CMD_P2P_TAKE_GRID_R = 8031,
  UNIT_CMD_P2P_PUT_BAG2_R = 8032,
};

inline constexpr uint32_t P2P_CONFIRM_PARAM = 2;
inline constexpr int P2P_REQUEST_BODY_SIZE = 42;
inline constexpr int P2P_REQUEST_NAME_SIZE = 17;  // 16 bytes and a zero
inline constexpr int P2P_COUNT_MIN = 1;
inline constexpr int P2P_COUNT_MAX = 99999;

// Where a counted move takes its stack from.
enum P2PCountSource {
  P2P_COUNT_FROM_MAIN_BAG = 0,
  P2P_COUNT_FROM_GRID = 1,
  P2P_COUNT_FROM_SECOND_BAG = 2,
};

// A move of part of a stack, waiting for the count box's OK.
struct P2PCountMove {
  int32_t iDefId = 0;
  int32_t iIndex = 0;  // anchor cell in the bag or anchor slot in the grid
  int32_t iSource = P2P_COUNT_FROM_MAIN_BAG;
  int32_t iMaxCount = 0;
};

extern P2PCountMove g_p2pCountMove;
// Set by the confirmation's yes; the window's Poll turns it into the
// waiting box and clears it.
extern int32_t g_bP2PConfirmSent;

// The 42-byte body of message 33: two zero words, then the own and the
// target name, each cut to 16 bytes on a character boundary, every byte
// after its zero zero.
void BuildP2PRequestBody(uint8_t out[P2P_REQUEST_BODY_SIZE], const char* ownName, const char* targetName);
// Message 34 with the answer, the invitation's value and the inviter.
int SendP2PInviteAnswer(int answer, uint32_t value, const char* inviter);

// The request box's yes: box 0 closed, message 33 to the player named by
// the request (0 without the player's unit, nothing sent).
int32_t OnP2PRequestYes(intptr_t, intptr_t, BCButton*);
// The invitation box's yes and no. The yes needs the player's unit; outside
// the Kel edition it refuses with box 1072 (0, no answer) while the player
// poses (command 1015) or runs the private-shop window; else answer 1.
int32_t OnP2PInviteYes(intptr_t, intptr_t, BCButton*);
int32_t OnP2PInviteNo(intptr_t, intptr_t, BCButton*);
// 1007 when the player's unit exists; always 1.
int32_t CancelP2PTrade(intptr_t = 0, intptr_t = 0, BCButton* = nullptr);
// 5044 with 2 and the confirmation flag set; 0 without the player's unit.
int32_t OnP2PConfirmYes(intptr_t, intptr_t, BCButton*);
// The own mark's callback: 5028 with the toggle's new check state.
int32_t OnP2PMarkToggled(intptr_t, intptr_t, BCButton* toggle);
// The count box's OK and cancel (its max button is FillTradeCountMax,
// ui/input_box_actions.h, over g_p2pCountMove) and the money button. The
// money box's OK and cancel are the UI manager's (OnPlayerTradeMoneyOk,
// OnP2PTradeMoneyBoxClose).
int32_t OnP2PCountBoxOk(intptr_t, intptr_t, BCButton*);
int32_t OnP2PCountBoxCancel(intptr_t, intptr_t, BCButton*);
int32_t OnP2PMoneyButton(intptr_t, intptr_t, BCButton*);

// The confirmations that send a request for one window: the item merge
// window's OK, the summoned-creature transfer's OK, the skill window's
// level-up yes and the menu bar's riding button. Each checks in a fixed
// order, reports the first refusal as a system chat line and answers 0, or
// sends once and answers 1. Main thread.
#pragma once

#include <cstdint>

class BCButton;

// The merge window (17), while it is shown: three filled slots, inputs of
// one definition whose kind suits the main item (kind 1 with 48089 or
// 47788, kind 3 with 49099 or 49845), the nation 4 ticket (42357 or 42358,
// else line 1142 or 1143) and the definition's price in money; then message
// 51 with the three slots and a zero count. 1 while the window is hidden.
int32_t OnMergeItemOk(intptr_t, intptr_t, BCButton*);

// The transfer window (33), while it is shown, with a creature in slot A and
// a loaded item definition in slot B: the price is slot B's grade value
// times 2,000, or 200,000 at the premium rate (line 12 when the money is
// short, line 832 with a creature out); then message 112 and the slots
// reset. BCUI::RequestSohwansuTransfer calls it with the window's mode.
int32_t RequestSohwansuTransfer(int premium);

// The skill window's level-up yes: arg1 the skill, arg2 the item offered for
// the step. Closes message box 0, then checks the definition, the entry, the
// levels, the experience, the money and the step's item (lines 929 to 937,
// 12); unit action 8018 (skill, item).
int32_t OnSkillLevelUpYes(intptr_t skillId, intptr_t offeredItem, BCButton*);

// The menu bar's riding button: with the callable-mount bit, no companion
// out and no fishing rod (line 794), action 5061 for the animal and
// soldier kinds, 5062 for a meca driver without its carrier linked (else
// line 805).
int32_t OnRidingButton(intptr_t, intptr_t, BCButton*);

// The 164-byte body of messages 53, 152, 154 and 156: a head and forty
// values, zeroed before a window fills it.
inline constexpr int ITEM_BATCH_VALUE_COUNT = 40;
struct ItemBatchRequest {
  int32_t iHead = 0;
  int32_t aiValues[ITEM_BATCH_VALUE_COUNT] = {};
  void Clear() { *this = ItemBatchRequest{}; }
};

// What the card-trade window (20) gives its request: it fills the body and
// says whether the trade is a paid one. The window implements it beside
// its BCPanel.
class CardTradeRequestSource {
 public:
  virtual ~CardTradeRequestSource() = default;
  virtual void FillBatchRequest(ItemBatchRequest* request) = 0;
  virtual int IsPaidTrade() = 0;
};
// The card-trade window's request button, while the window is shown: the
// mailbox g_cardTradeResult is cleared, the window fills the body; a paid
// trade costs the required level of the first value's definition times
// 10,000 (line 12 when the money is short) and sends head -4; then message
// 53 and message box 0 waits with text 158 and no button.
int32_t OnCardTradeRequest(intptr_t, intptr_t, BCButton*);

inline constexpr uint16_t MSG_MERGE_ITEM_REQUEST = 51;
inline constexpr uint16_t MSG_CARD_TRADE_REQUEST = 53;
inline constexpr uint16_t MSG_SOHWANSU_TRANSFER_REQUEST = 112;
inline constexpr uint32_t UNIT_ACTION_SKILL_LEVEL_UP = 8018;
inline constexpr uint32_t SOHWANSU_TRANSFER_PREMIUM_MARK = 49790;

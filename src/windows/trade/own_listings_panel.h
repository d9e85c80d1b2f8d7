// BCMyConsignmentPanel: window 78, the seller's side of the consignment
// market. It lists what the player has consigned (at most ten listings,
// five rows with a scroll bar), consigns an item picked from the bags
// through the register box (count and unit price), and takes a listing back
// with its row's withdraw button. Opened from an NPC dialog (action 96).
//
// Contracts:
// - The own list arrives on the connection's worker (messages 397 and 402)
//   through PostOwnListings, which fills the pending list and then raises
//   the flag; Poll, on the main thread, copies it while the window is
//   shown. Both take g_csPanelResult, so a second batch cannot land while
//   Poll copies the first. A list arriving while the window is hidden is
//   never shown: the next Open clears it and asks again.
// - Counts are clamped to CONSIGN_OWN_LIST_MAX before any copy.
// - Everything else runs on the main thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "ui/scroll_bar.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/consignment_window_base.h"
#include "windows/trade/consignment_window_parts.h"
#include "windows/trade/equip_page_input.h"
#include "windows/trade/market_item_record.h"
#include "windows/trade/pshop_item.h"

class BCImage;

inline constexpr int OWN_LISTINGS_PANEL_ID = 78;
inline constexpr int OWN_LISTINGS_MAX = 10;
inline constexpr int CONSIGN_OWN_LIST_MAX = OWN_LISTINGS_MAX;
// Two close buttons and five withdraw buttons.
inline constexpr int OWN_LISTINGS_BUTTON_COUNT = 7;

// The pick refusals of the bags.
inline constexpr int TEXT_CONSIGN_LEVEL_TOO_LOW = 1278;
inline constexpr int TEXT_CONSIGN_NOT_TRADABLE = 405;
inline constexpr int TEXT_CONSIGN_SPECIAL_ITEM = 447;
inline constexpr int TEXT_CONSIGN_TIME_LIMITED = 735;
inline constexpr int TEXT_CONSIGN_CREATURE_STAGE = 1813;

// The creature stage a creature definition carries (1 reaches at any
// level): by default the unit definition's stage word, 1 for a creature
// whose definition is not loaded; tests set their own.
using ConsignCreatureStageFn = int (*)(int creatureDefId);
extern ConsignCreatureStageFn g_pfnConsignCreatureStage;

class BCMyConsignmentPanel : public ConsignmentWindowBase {
 public:
  BCMyConsignmentPanel();
  ~BCMyConsignmentPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Layout(int moveOnly) override;
  // Without the player's unit nothing; else shown, both lists emptied and
  // the own list asked for (message 396).
  void Open() override;
  void Close() override;
  // The register box first, then the window.
  void CloseTopmost() override;
  void Poll() override;
  void Draw() override;
  void DrawTooltip() override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Connection's worker: the records and their count become the pending
  // list (count clamped to 0..10), then the flag is raised.
  void PostOwnListings(const MarketItemRecord* records, int count);
  // The pending list, for whoever checks the hand-off: 1 while one waits.
  int PeekPendingListings(MarketItemRecord* out, int* count);
  // The listing of the visible row: its id with its item and available
  // count, or -1 when the row is past the list or holds no item.
  int64_t GetOwnListingAt(int row, int* itemId, int* available);
  void ShowRegisterBox(int column, int row, int bag);
  void HideRegisterBox();
  int IsRegisterBoxOpen() const { return m_registerBox.m_bOpen ? 1 : 0; }
  // 1 and the list index when the point is in a visible row's icon box.
  int GetRowAt(int x, int y, int* index);
  // A click on the bags: 1 when the register box opened, 0 when a check
  // refused (a system line), -1 when no item was under the point.
  int PickItemToConsign(int x, int y);

  ConsignRowGeometry m_aRows[CONSIGN_ROWS_SHOWN];
  int m_iListingCount = 0;
  MarketItemRecord m_listings[OWN_LISTINGS_MAX] = {};
  int m_iPendingCount = 0;
  MarketItemRecord m_pendingListings[OWN_LISTINGS_MAX] = {};
  std::atomic<int> m_bListPending{0};
  BCMoneyInputBox m_registerBox;

 protected:
  BCMoneyInputBox& OwnBox() override { return m_registerBox; }

 private:
  int PickFrom(int bag, int column, int row);
};

// Window 78 of the UI manager, or null.
BCMyConsignmentPanel* GetMyConsignmentPanel();

// The dispatcher's hand-off of messages 397 and 402 (worker thread).
void PostOwnListings(BCPanel* panel, const MarketItemRecord* rows, int count);
// The pending list of window 78: 1 while one waits to be shown.
int GetLastOwnListings(MarketItemRecord* outRows, int* outCount);

// Button and box callbacks.
int32_t OnMyConsignCloseButton(intptr_t, intptr_t, BCButton*);
int32_t OnMyListDownArrow(intptr_t, intptr_t panelId, BCButton*);
int32_t OnMyListUpArrow(intptr_t, intptr_t panelId, BCButton*);
// The withdraw button of visible row `row`: asks yes/no with text 1274.
int32_t OnConsignWithdrawButton(intptr_t row, intptr_t, BCButton*);
// That box's yes: the withdrawal of the row's listing, nothing for an
// empty row.
int32_t SendConsignWithdrawRow(intptr_t row, intptr_t, BCButton*);
// The market register action of a register box (this window's or the UI
// manager's box 21): checks the box's price and count and the item at the
// cell it remembers, and sends 11017; 1 when sent.
int SendConsignRegisterFrom(const BCMoneyInputBox& box);
// Enter in the register box and the yes of its question: the register
// action of this window's box, which closes with the question when sent.
int32_t SendConsignRegister(intptr_t, intptr_t, BCButton*);
// The register button: asks yes/no with text 1276 first.
int32_t OnConsignRegisterButton(intptr_t, intptr_t, BCButton*);
int32_t OnConsignRegisterCancel(intptr_t, intptr_t, BCButton*);

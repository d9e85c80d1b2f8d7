// The card trade window (20): one optioned item from the bag copy goes into
// its slot, the change button asks the UI manager's request to check it,
// confirm where needed and send message 53; opened with a non-zero second
// argument the trade costs a fee by the item's grade. The answer does not
// come through a mailbox: the UI event of message 54 calls ShowResult.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_skill_confirmations.h"
#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int CARD_TRADE_PANEL_ID = 20;
inline constexpr int CARD_TRADE_MECA_BOXES = 7;
inline constexpr const char* CARD_TRADE_PICTURE = ".\\img\\inter\\card\\rare_change.tga";

extern const ItemProcSpec g_cardTradeSpec;

class BCCardTradePanel : public ItemProcPanel, public CardTradeRequestSource {
 public:
  BCCardTradePanel() : ItemProcPanel(g_cardTradeSpec) {}
  ~BCCardTradePanel() override;

  void Layout(int moveOnly) override;
  // a: the NPC entry's argument, the request's first word; b: non-zero
  // charges the fee. Loads the card picture every time.
  void OpenAt(int a, int b) override;
  void OpenWith(int arg) override { OpenAt(arg, m_bChargeFee); }
  void Open() override { OpenAt(0, m_bChargeFee); }
  int Deactivate() override;
  int Toggle() override;
  void Poll() override {}

  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // Worn objects with options are refused (770 when locked, else 776);
  // nothing is ever taken from a page.
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;

  // The word 0 and slot 0's id, cell, source and extra word.
  void FillBatchRequest(ItemBatchRequest* request) override;
  int IsPaidTrade() override { return m_bChargeFee != 0; }

  // The server's answer (message 54, or code 24 for the stack refusal);
  // shown only while the window is visible, then the slots are emptied.
  void ShowResult(int code, int value);

  ItemProcRect m_rcMecaPageSlots[CARD_TRADE_MECA_BOXES];
  int32_t m_bChargeFee = 0;
  int32_t m_iHeldExtra = 0;
  int32_t m_aiInputExtra[ITEM_PROC_MAX_INPUTS] = {};

 private:
  // The bag pick of both releases: 1 taken or nothing there, 0 refused.
  int PickTradeItem(int x, int y);
  void PlaceHeld();
  void ComputeMecaBoxes();
};

// The close and cancel buttons.
int32_t OnCardTradeCloseButton(intptr_t, intptr_t, BCButton*);
// The card-trade answer (code and value) to the window; nothing for another.
void ShowCardTradeResult(BCPanel* panel, int code, int value);

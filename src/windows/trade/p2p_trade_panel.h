// BCP2PTradePanel: the window of a trade between two players, entry 11 of
// the UI manager's window table. It takes the inventory window's place: the
// player's bags, worn items and money as the server last reported them for
// the trade, and at the top right the two offer halves (the partner's above,
// the player's below), each an 8 x 4 grid with its money and OK mark.
//
// Contracts:
// - The window draws and hit-tests only its two working records, copies of
//   g_p2pMyOffer and g_p2pPartnerOffer taken whole under g_csP2POffers by
//   Open and Layout; nothing the player clicks changes them. Every click
//   becomes a unit action (windows/trade/p2p_trade_requests.h).
// - Every grid slot, anchor and bag cell that comes from a record or from the
//   pointer is checked against its grid (32 slots, the bag's cells) before
//   a record is read; an item reaching past the 8 x 4 grid draws only its
//   cells inside it.
// - At most one of the two boxes (money, count) is open, and while one is it
//   takes every mouse event and key of the window. Every refresh closes both.
// - Main thread only.
#pragma once

#include <cstdint>

#include "rules/tables/p2p_trade_offer.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/trade/companion_frame.h"

class BCImage;
class BCToggleButton;
class BCVoObjectDef;
class BCVoUnit;

inline constexpr int P2P_TRADE_PANEL_INDEX = 11;
inline constexpr int P2P_TRADE_CONTROLS = 2;  // the money button and the cancel button

enum P2PTradeControl {
  P2P_CONTROL_MONEY = 0,
  P2P_CONTROL_CANCEL = 1,
};

// The texts the trade window shows.
inline constexpr int P2P_TEXT_CONFIRM = 389;
inline constexpr int P2P_TEXT_WAITING = 390;
inline constexpr int P2P_TEXT_TIME_LIMITED = 735;
inline constexpr int P2P_TEXT_NOT_TRADABLE = 404;
inline constexpr int P2P_TEXT_SPECIAL = 446;

class BCP2PTradePanel : public BCPanel {
 public:
  BCP2PTradePanel() : BCPanel(P2P_TRADE_PANEL_INDEX) {}
  ~BCP2PTradePanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  int HitTest(int x, int y) override;
  int OnButtonLButtonUp(int x, int y, int which) override;
  void DrawTooltip() override;
  void Open() override;
  void Close() override;
  void CloseTopmost() override;
  void Reopen() override { Open(); }
  void OpenMoneyBox() override;
  void CloseMoneyBox() override;
  void OpenMoneyBox2() override;
  void CloseMoneyBox2() override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;
  int64_t GetMoneyAmount() override;
  int64_t GetMoneyAmount2() override;
  void Poll() override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;
  int GetBagCellAt(int x, int y, int* column, int* row) override;
  int IsInInvGrid(int x, int y) override;
  int IsInBagGrid(int x, int y) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int reposition) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The offer halves: inside the half's rectangle (bounds included) while
  // the window is shown; the cell under a point, 1 with both found, else 0
  // with -1 in what was not found.
  int IsInMyGrid(int x, int y) const;
  int IsInPartnerGrid(int x, int y) const;
  int GetMyGridCellAt(int x, int y, int* column, int* row) const;
  int GetPartnerGridCellAt(int x, int y, int* column, int* row) const;
  // The screen position of an offer slot's cell in a half.
  int GridCellX(const int32_t (&half)[4], int slot) const;
  int GridCellY(const int32_t (&half)[4], int slot) const;

  // Image-1 and image-2 origins: the panel position plus the offsets.
  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }
  int X2() const { return m_iLeft + m_imageOffset[1].x; }
  int Y2() const { return m_iTop + m_imageOffset[1].y; }

  // The worn items of the own working record: the definition of the stored
  // id, null for an empty slot, a slot outside its set or an id without
  // definition.
  BCVoObjectDef* GetMyEquipItem(int slot);
  BCVoObjectDef* GetMyCompoItem(int slot);
  BCVoObjectDef* GetMyCompanionEquipItem(int slot);
  BCVoObjectDef* GetMyCompanionCompoItem(int slot);

  int32_t m_rcInvGrid[4] = {};
  BCImage* m_pMyHalfImage = nullptr;
  BCImage* m_pPartnerHalfImage = nullptr;
  BCCompanionFrame m_companionFrame;
  int32_t m_rcMyGrid[4] = {};
  int32_t m_rcPartnerGrid[4] = {};
  BSP2PTradeOffer m_myOffer;
  BSP2PTradeOffer m_partnerOffer;
  BCMoneyInputBox m_moneyBox;
  BCMoneyInputBox m_countBox;
  BCToggleButton* m_pMyMark = nullptr;
  BCToggleButton* m_pPartnerMark = nullptr;
  int32_t m_iCountButton = 0;  // 0 the left, 1 the right button opened the count box

 private:
  // The click rules of the bags, the own grid and the hand.
  int ClickWithHand(int x, int y, int which, BCVoUnit* player);
  int ClickMainBag(int x, int y, int which, BCVoUnit* player);
  int ClickSecondBag(int x, int y, int which);
  int ClickMyGrid(int x, int y, int which);
  void StartCountedMove(int defId, int index, int source, int maxCount, int which);
  int PassToControls(int x, int y, int (BCButton::*op)(int, int));
  void CopyOffers();
  BCMoneyInputBox* OpenBox();
  int CompanionPageShown(BCVoUnit* player) const;
  void DrawBagItems(BCInvBag* bag, int x, int y, const int32_t* columns, const int32_t* rows, int cells, int bodyType);
  void DrawGridItems(BSP2PTradeOffer& offer, const int32_t (&half)[4], int bodyType);
  void DrawHandItem(BCVoUnit* player, int bodyType);
  // The window's page painter and hover routine for a player kind's table
  // (EquipTableOfPlayerKind), with the items read from m_myOffer.
  void DrawEquipPage(BCVoUnit* player, int page);
  void ShowEquipPageTooltip(BCVoUnit* player, int page);
  void DrawPartnerName();
  int ShowGridTooltip(BCVoUnit* player);
};

// The trade window of the UI manager's table, or null.
BCP2PTradePanel* GetP2PTradePanel();

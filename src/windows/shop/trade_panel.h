// BCTradePanel: an NPC's shop, entry 2 of the UI manager's window table.
// The NPC's goods fill a fixed 6 x 6 grid split into six tabs and pages of
// 36; beside them the player's main bag, the second bag, the money and the
// equipment page. A right click (or Alt) on a good buys it, on a bag item
// sells it; both go through the shop choices of shop_callbacks.h, which
// send the unit actions. The server answers with ordinary bag updates.
//
// Contracts:
// - Goods bags 0-5 hold item objects of the open tabs' lists; every
//   opening releases what they still hold before filling them, and Close
//   releases all six (an opening that stops releases what it filled).
// - The companion picture is owned; it is tried at most once per opening,
//   by OpenWith or by the first frame that draws a companion page.
// - Main thread only.
#pragma once

#include <cstdint>

#include "rules/tables/inv_bag.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/trade/bag_count_box_panel.h"
#include "windows/trade/companion_frame.h"

class BCButton;
class BCImage;
class BCToggleButton;
class BCVoObjectDef;
class BCVoUnit;

inline constexpr int TRADE_PANEL_INDEX = 2;
inline constexpr int TRADE_GOODS_TABS = 6;
inline constexpr int TRADE_GOODS_BAGS = 7;
inline constexpr int TRADE_TAB_BUTTONS = 7;
inline constexpr int TRADE_TABS_SHOWN = 3;
inline constexpr int TRADE_PAGE_COLUMNS = 6;
inline constexpr int TRADE_PAGE_ROWS = 6;
inline constexpr int TRADE_PAGE_SIZE = TRADE_PAGE_COLUMNS * TRADE_PAGE_ROWS;
inline constexpr int TRADE_REMOTE_SHOP = 100;
inline constexpr int TRADE_REMOTE_NPC = 18400;
inline constexpr int TRADE_REMOTE_PASS_ITEM = 47796;
inline constexpr int TRADE_PANEL_BUTTONS = 4;
// A tab button (argument: its tab 0, 1 or 2) selects that tab of the
// shop window when it exists.
int32_t OnTradeTabButton(intptr_t tab, intptr_t, BCButton*);

// The goods grid's fixed screen cells: cell (c, r) covers x 21 + 81c ..
// 99 + 81c and y 96 + 81r .. 174 + 81r.
inline constexpr int TRADE_CELL_LEFT = 21;
inline constexpr int TRADE_CELL_TOP = 96;
inline constexpr int TRADE_CELL_PITCH = 81;
inline constexpr int TRADE_CELL_SIZE = 79;

enum TradePanelButton {
  TRADE_BUTTON_CLOSE = 0,
  TRADE_BUTTON_CLOSE2 = 1,
  TRADE_BUTTON_PAGE_BACK = 2,
  TRADE_BUTTON_PAGE_FORWARD = 3,
};

// Pages of a list of count goods: (count - 1) / 36 + 1, at least 1.
int TradePageCount(int count);
// The page shown after a step back (-1) or forward (+1), wrapping.
int TradeStepPage(int page, int pages, int step);
// The NPC's refusal text for a player with a PK count above 10; 0 for an
// NPC that says nothing.
int TradeRefusalText(int npcId);
// The left and top of entry i's fixed goods cell.
int TradeGoodCellLeft(int entry);
int TradeGoodCellTop(int entry);
// 1 when a main-bag item sells at a right click without the yes/no box.
int IsPlainSaleItem(BCVoObjectDef* def, int id, int hasCreature, int attackPlus, int defencePlus, int levelReduction,
                    const uint8_t* options);

class BCTradePanel : public BagCountBoxPanel {
 public:
  BCTradePanel() : BagCountBoxPanel(TRADE_PANEL_INDEX, m_pTabs, TRADE_TAB_BUTTONS) {}
  ~BCTradePanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  int HitTest(int x, int y) override;
  int OnButtonLButtonUp(int x, int y, int right) override;
  void DrawTooltip() override;
  void Open() override {}
  void OpenWith(int id) override;
  void Close() override;
  void CloseTopmost() override;
  void SelectTab(int tab) override;
  void OpenInputBox1() override;
  void CloseInputBox1() override;
  void OpenInputBox2() override;
  void CloseInputBox2() override;
  int64_t GetInputAmount2() override { return m_sellBox.GetNumber(); }
  int64_t GetInputAmount() override { return m_buyBox.GetNumber(); }
  void SetDirty() override { m_iRemoteOpen = 1; }
  void Layout(int relayout) override;

  // Page turning (the arrow buttons' actions).
  void PageBack();
  void PageForward();
  // Pages of the current tab's list.
  int PageCount() const;
  // The item id of entry i (0-35) of the current page, 0 for none.
  int GoodAt(int entry) const;
  // The draw's try of the companion picture (once per opening; a failure
  // frees it and the window stays as it is).
  void TryCompanionFrameForDraw(BCVoUnit* player) { TryCompanionFrame(player); }

  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }
  int X2() const { return m_iLeft + m_imageOffset[1].x; }
  int Y2() const { return m_iTop + m_imageOffset[1].y; }
  int X3() const { return m_iLeft + m_imageOffset[2].x; }
  int Y3() const { return m_iTop + m_imageOffset[2].y; }

  int32_t m_rcGoodsGrid[4] = {};
  // The companion picture, tried once per opening.
  BCCompanionFrame m_companionFrame;
  BCInvBag m_goods[TRADE_GOODS_BAGS];
  int32_t m_iShopNpc = 0;
  int32_t m_iTab = 0;
  BCMoneyInputBox m_buyBox;
  BCMoneyInputBox m_sellBox;
  BCToggleButton* m_pTabs[TRADE_TAB_BUTTONS] = {};
  int32_t m_iRemoteOpen = 0;
  int32_t m_iPage = 0;
  // The list ids of the six tabs, as the opening read them.
  const struct BSNpcTradeRecord* m_apList[TRADE_GOODS_TABS] = {};

 private:
  BCMoneyInputBox* OpenBox() override;
  // Kel's edition takes a right click on the window as a left one.
  int RightClickButton() const override;
  void ReleaseGoods();
  int TryCompanionFrame(BCVoUnit* player);
  int GoodsCellAt(int x, int y) const;
  // A click on a worn item of the equipment pages: text 834, nothing sold.
  int EquipPageClick(int x, int y, BCVoUnit* player);
  int MainGridClick(int x, int y, int right, BCVoUnit* player);
  int SecondGridClick(int x, int y, int right, BCVoUnit* player);
  int GoodsClick(int x, int y, int right);
};

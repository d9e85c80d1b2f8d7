// BCChangoPanel: the warehouse window, entry 15 of the UI manager's window
// table. Nine pages of 8 x 18 cells and the stored money, shown beside the
// player's main bag, the second bag below it and the equipment page with
// the companion's page. Every move of an item or of money is a unit action
// to the server; the window never changes a bag itself and shows what the
// server's unit updates wrote.
//
// Contracts:
// - Areas: X1, Y1 (the main bag), X2, Y2 (the equipment page and the
//   player's money) and X3, Y3 (the warehouse page, its tabs and money) are
//   the panel position plus the three picture offsets. The cell edges come
//   from g_uiLayout (grid13 for the main bag, grid71 for the warehouse page,
//   grid14 for the second bag); the hit rectangles end before the last
//   edge in every edition but Kel's, so those strips take no click.
// - At most one of the three boxes is open; where one must be picked, the
//   order is the count box, the money box, the password box.
// - The password wait: g_iWarehousePwState is written by the server
//   notice's handler on the connection's worker (2 or 3) and by this window
//   and the password OK on the main thread; Poll reads it on the main thread.
//   The wait start is g_dwChangoWaitStart (main thread only).
// - The protection time is the player record's value P of the player block
//   (0: no password); the unlocked flag is the unit's byte-A flag of its
//   world update.
// - The companion picture is owned; it is tried at most once per opening,
//   by OpenWith or by the first frame that draws a companion page.
// - Main thread only, but for the password state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "windows/trade/bag_count_box_panel.h"
#include "windows/trade/companion_frame.h"

class BCImage;
class BCToggleButton;
class BCVoUnit;
struct SlotHitRow;

inline constexpr int CHANGO_PANEL_INDEX = 15;
inline constexpr int CHANGO_PANEL_BUTTONS = 4;
inline constexpr int CHANGO_PAGE_TABS = 9;
inline constexpr int CHANGO_GRID_COLUMNS = 8;
inline constexpr int CHANGO_GRID_ROWS = 18;
// The password wait ends the window after this long without an answer.
inline constexpr uint32_t CHANGO_PASSWORD_WAIT_MS = 20000;
// The lowest levels that open the window and show pages 1 and 2.
inline constexpr int CHANGO_OPEN_LEVEL = 10;
inline constexpr int CHANGO_PAGE1_LEVEL = 30;
inline constexpr int CHANGO_PAGE2_LEVEL = 50;

enum ChangoPanelButton {
  CHANGO_BUTTON_CLOSE = 0,     // on the equipment frame
  CHANGO_BUTTON_DEPOSIT = 1,   // money into the warehouse
  CHANGO_BUTTON_WITHDRAW = 2,  // money out of the warehouse
  CHANGO_BUTTON_CLOSE2 = 3,    // on the warehouse page
};

// Unit actions of the window's grids and equipment page.
enum ChangoUnitAction : uint32_t {
  CHANGO_ACT_TAKE_EQUIP = 5005,
  CHANGO_ACT_TAKE_BODY = 5006,
  CHANGO_ACT_PICK_MAIN = 5007,
  CHANGO_ACT_WEAR_HAND = 5008,
  CHANGO_ACT_PUT_MAIN = 5009,
  CHANGO_ACT_COMPANION_WEAR_HAND = 5017,
  CHANGO_ACT_COMPANION_TAKE_EQUIP = 5018,
  CHANGO_ACT_COMPANION_TAKE_BODY = 5037,
  CHANGO_ACT_PICK_SECOND = 5064,
  CHANGO_ACT_PUT_SECOND = 5065,
  CHANGO_ACT_PUT_PAGE = 7012,
  CHANGO_ACT_PICK_PAGE = 7013,
  CHANGO_ACT_MAIN_TO_PAGE = 7019,
  CHANGO_ACT_PAGE_TO_MAIN = 7020,
  CHANGO_ACT_EQUIP_TO_PAGE = 7021,
  CHANGO_ACT_BODY_TO_PAGE = 7022,
  CHANGO_ACT_COMPANION_EQUIP_TO_PAGE = 7023,
  CHANGO_ACT_COMPANION_BODY_TO_PAGE = 7024,
  CHANGO_ACT_SECOND_TO_PAGE = 7044,
  CHANGO_ACT_STACK_TO_PAGE = 8003,
  CHANGO_ACT_STACK_TO_MAIN = 8004,
  CHANGO_ACT_SECOND_STACK_TO_PAGE = 8015,
  CHANGO_ACT_LEAVE = 1018,
};

// The stack directions of g_changoStackMove.
enum ChangoDirection {
  CHANGO_DIR_TO_MAIN = 0,
  CHANGO_DIR_FROM_MAIN = 1,
  CHANGO_DIR_FROM_SECOND = 2,
};

// The protection date as the window shows it: in nations 0 to 3 the
// two-digit year and the six numbers with texts 417 to 422 inside square
// brackets, in nation 4 "2024-3-5 14:07:09". Answers the text's length.
int FormatChangoProtectDate(const struct tm& local, int nation, char* out, size_t size);

// 1 when a player of that kind may take the item out of the warehouse (the
// kind-bound items 47864, 47869, 47874 and 47879 go to one family each).
int ChangoKindMayTake(int itemId, int playerKind);

class BCChangoPanel : public BagCountBoxPanel {
 public:
  BCChangoPanel() : BagCountBoxPanel(CHANGO_PANEL_INDEX, m_pPageTab, CHANGO_PAGE_TABS) {}
  ~BCChangoPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  int HitTest(int x, int y) override;
  int OnButtonLButtonUp(int x, int y, int right) override;
  void DrawTooltip() override;
  void Open() override {}
  void OpenWith(int id) override;
  void Close() override;
  void CloseTopmost() override;
  // The page selection (the tabs' action).
  void ShowStorageNotice(int page) override { SelectStoragePage(page); }
  void SelectStoragePage(int page);
  void OpenInputBox1() override { OpenStackCountBox(); }
  void CloseInputBox1() override { CloseCountBoxOnly(); }
  void OpenStorageBox() override { OpenStackCountBox(); }
  void CloseStorageBox() override { CloseCountBoxOnly(); }
  void OpenDepositBox() override;
  void OpenWithdrawBox() override;
  void CloseDepositBox() override;
  int IsWaitingResult() override;
  int64_t GetInputAmount() override;
  int64_t GetStorageAmount() override;
  void Poll() override;
  const char* GetPasswordInput() override;
  void ResetStorage() override;
  void SetDirty() override {}
  void Layout(int relayout) override;

  // A release goes to OnButtonLButtonUp, which gives it to an open box
  // itself; a move reaches the tabs too.
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The warehouse page's hit rectangle and cell lookup.
  int IsInChangoGrid(int x, int y);
  int GetChangoCellAt(int x, int y, int* column, int* row);

  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }
  int X2() const { return m_iLeft + m_imageOffset[1].x; }
  int Y2() const { return m_iTop + m_imageOffset[1].y; }
  int X3() const { return m_iLeft + m_imageOffset[2].x; }
  int Y3() const { return m_iTop + m_imageOffset[2].y; }
  // The companion page's origin below the equipment page.
  int CompanionY() const;

  // The first open box (count, money, password), or null.
  BCMoneyInputBox* OpenBox() override;
  // The current page's items, their counts and cell markers (one of the
  // window's three grid painters; Draw calls it).
  void DrawChangoPage(BCVoUnit* player);

  int32_t m_rcChangoGrid[4] = {};
  // The companion page's picture at the companion origin; one that failed
  // is not read again every frame.
  BCCompanionFrame m_companionFrame;
  BCMoneyInputBox m_countBox;
  BCMoneyInputBox m_moneyBox;
  BCMoneyInputBox m_passwordBox;
  int32_t m_iPage = 0;
  BCToggleButton* m_pPageTab[CHANGO_PAGE_TABS] = {};

 private:
  void EnableTabsByEdition();
  void OpenStackCountBox();
  void CloseCountBoxOnly();
  void OpenPasswordBox();
  // Loads the companion picture at the companion origin unless it was
  // tried since the window opened: 1 when it is loaded.
  int LoadCompanionFrame(const char* path);
  int HasCompanionPage(BCVoUnit* player, BCVoUnit** companion);
  void EquipPageInput(int x, int y, BCVoUnit* player, int hand, int quick);
  void DrawEquipPage(BCVoUnit* player);
  void DrawPlacementTint(BCVoUnit* player);
  void DrawProtectDate(uint32_t protectTime);
  void ShowChangoTooltip(BCVoUnit* player);
};

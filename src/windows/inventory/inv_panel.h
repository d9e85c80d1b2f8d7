// BCInvPanel: the inventory window, entry 0 of the UI manager's window
// table. It shows the main bag (8 by 18) and the second bag (8 by 3, drawn
// below the window), the character's equipment page or its fashion page,
// the page of the carrier the character rides, the money and five buttons
// (close, the two page buttons, the two fashion buttons). Opening it closes
// the warehouse, the item-processing and the summoned-creature windows.
//
// Contracts:
// - Positions: X1, Y1 is the window position plus the first frame's offset,
//   X2, Y2 plus the second frame's; the bags' cell edges, the money and the
//   carrier offset come from g_uiLayout, the slot rectangles from its
//   equipment blocks (windows/inventory/equip_slot_tables.h).
// - The main bag's clickable area is (x + 6, y + 6) to (x + 214, y + 475) in
//   every edition, so a cell edge past it takes no click.
// - The carrier picture is owned; it is tried at most once per opening, by
//   Toggle or by the first frame that draws a carrier page.
// - The window reads the bags and the worn items and only sends requests;
//   every item move is the server's answer.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "windows/trade/companion_frame.h"

class BCImage;
class BCVoUnit;

inline constexpr int INV_PANEL_INDEX = 0;
inline constexpr int INV_PANEL_BUTTONS = 5;

// Button ids of the window.
enum InvPanelButton {
  INV_BUTTON_CLOSE = 0,
  INV_BUTTON_PAGE0 = 1,  // shown on the equipment page
  INV_BUTTON_PAGE1 = 2,  // shown on the fashion page
  INV_BUTTON_FASHION_OFF = 3,
  INV_BUTTON_FASHION_ON = 4,
};

// What TestSkillWindowCover answers.
enum SkillWindowCover {
  SKILL_COVER_NONE = 0,       // absent, hidden or behind the inventory
  SKILL_COVER_ON_IT = 1,      // in front, and the point is on it
  SKILL_COVER_ELSEWHERE = 2,  // in front, the point elsewhere
};
int TestSkillWindowCover(int x, int y);

class BCInvPanel : public BCPanel {
 public:
  BCInvPanel() : BCPanel(INV_PANEL_INDEX) {}
  ~BCInvPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Release() override;
  int Toggle() override;
  int Deactivate() override;
  void Draw() override;
  int HitTest(int x, int y) override;
  void DrawTooltip() override;
  void Open() override {}
  void Close() override;
  void CloseTopmost() override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;
  int GetBagCellAt(int x, int y, int* column, int* row) override;
  int IsInInvGrid(int x, int y) override;
  int IsInBagGrid(int x, int y) override;
  void ToggleInvPage() override;
  void ToggleFashionView() override;
  void Relayout(int ignored, const PanelDef* table) override;
  void Layout(int relayout) override;
  uint8_t AcceptsFocusClick(int x, int y) override;

  // A left release: the equipment page's slots, then a main-bag cell, the
  // buttons, then a second-bag cell. Each click is at most one request per
  // slot or cell; 1 when the window took it.
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  // A right release: the equipment page, then with an empty hand the item
  // under the point in the main bag, then in the second bag, then the
  // buttons. 0 after a refusal, else 1.
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The equipment page's left click for the player's kind (12000, 13000,
  // 14000, 10000), unit being the player's BCVoUnit: 0 when refused or
  // equipment may not change now, else 1. The meca carrier's page goes
  // through the companion operations (kinds 10006 to 10009 the second).
  int OnCharPageInput1(int x, int y, void* unit, int handItemId) override;
  int OnCharPageInput2(int x, int y, void* unit, int handItemId) override;
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  using BCPanel::OnCompanionPageInput1;
  using BCPanel::OnCompanionPageInput2;
  int OnCompanionPageInput1(int x, int y, BCVoUnit* unit, BCVoUnit* carrier, int handItemId);
  int OnCompanionPageInput2(int x, int y, BCVoUnit* unit, BCVoUnit* carrier, int handItemId);

  // The equipment page's right click on a worn item (8023 for the player's,
  // 8024 for the carrier's), called by the right-button handler by the
  // player's kind; kinds 10000 and 10010 handle their own page there and
  // call the companion operations for the meca page. 0 after a refusal.
  int OnCharPageRightClick1(int x, int y, BCVoUnit* unit);
  int OnCharPageRightClick2(int x, int y, BCVoUnit* unit);
  int OnCharPageRightClick3(int x, int y, BCVoUnit* unit);
  // The meca driver's own page (kinds 10000 and 10010), then the ridden
  // meca carrier's; 0 when equipment may not change now.
  int RightClickMecaEquipPage(int x, int y, BCVoUnit* unit);
  int OnCompanionPageRightClick1(int x, int y, BCVoUnit* unit, BCVoUnit* carrier);
  int OnCompanionPageRightClick2(int x, int y, BCVoUnit* unit, BCVoUnit* carrier);

  void SetInvPage(int page);
  void SetFashionView(int on);

  // The equipment pages, one per player kind (called by Draw).
  void DrawEquipPage12000(BCVoUnit* player);
  void DrawEquipPage13000(BCVoUnit* player);
  void DrawEquipPage14000(BCVoUnit* player);
  void DrawEquipPage10000(BCVoUnit* player);

  // The equipment-slot tooltips at this window's page and carrier origins.
  void ShowEquipTooltip12000();
  void ShowEquipTooltip13000();
  void ShowEquipTooltip14000();
  void ShowEquipTooltip10000();

  // The frames' origins.
  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }
  int X2() const { return m_iLeft + m_imageOffset[1].x; }
  int Y2() const { return m_iTop + m_imageOffset[1].y; }
  // The carrier page's origin below the equipment page.
  int CarrierX() const { return X2(); }
  int CarrierY() const;

  int32_t m_rcInvGrid[4] = {};
  // The carrier picture (CompanionFramePathAtOpen's choice) at the carrier
  // origin; a picture that failed is not read again every frame.
  BCCompanionFrame m_carrierFrame;
  int32_t m_iInvPage = 0;
  int32_t m_bFashionView = 0;

 private:
  // Loads the picture at the carrier origin unless it was tried since the
  // window opened; a failure goes to the error log. 1 when it loaded.
  int LoadCarrierImage(const char* path);
  void DrawEquipPage(BCVoUnit* player, int playerTable);
  void CloseOtherWindows();
  // The main bag's and the second bag's part of a left release.
  int OnMainBagClick(BCVoUnit* unit, int column, int row);
  int OnSecondBagClick(int x, int y);
};

/*
 * Runs the inventory window: opening and closing, page and fashion switches, hit tests, click
 * routing and drawing. Toggle prepares the page, the fashion view and the carrier picture before
 * it closes competing windows and marks itself visible; Close hides it again and shuts two input
 * boxes too. Layout places the buttons from the edition's table, and SetInvPage and SetFashionView
 * then choose which button of a pair shows. Drawing builds the slot rows afresh from the current
 * page and frame position, so moving the window needs no stored slot rectangles.
 */
#include "windows/inventory/inv_panel.h"

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/money_input_box.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/input/ui_input_routing.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/equip_tooltips.h"
#include "windows/inventory/pickup_options.h"
#include "windows/inventory/slot_tint_draw.h"
#include "windows/inventory/targeting_modes.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kSkillWindow = 4;
constexpr int kPrivateShopWindow = 30;
constexpr int kAutoPickWindow = 55;
constexpr int kAutoPotionWindow = 64;
constexpr int kCrystal2ItemWindow = 68;
constexpr int kInputBoxSplit = 0;
constexpr int kInputBoxCount = 24;
constexpr int32_t kPageSoundId = 92003;

// Closed when the window opens, in this order, after input box 0: the
// warehouse, the item-processing and the summoned-creature windows.
constexpr int kClosedOnOpen[] = {15, kCrystal2ItemWindow,
                                 17, 31,
                                 36, 37,
                                 38, 39,
                                 40, 41,
                                 42, 46,
                                 47, 32,
                                 57, 94,
                                 95, 20,
                                 21, 22,
                                 43, 44,
                                 49, 51,
                                 88, 92,
                                 18, 33,
                                 45, 52,
                                 97};
// Adding or removing a window above must change this number too, or the build stops.
static_assert(sizeof kClosedOnOpen / sizeof kClosedOnOpen[0] == 31, "the windows the inventory closes");

// The button rows of an edition, positions relative to the second frame.
void BuildButtonRows(int x2, int y2, ButtonDef rows[INV_PANEL_BUTTONS + 1]) {
  const bool kel = g_iNationCode == kKelEdition;
  struct Row {
    int x, y;
    const char* name;
    int8_t kind;
    UIButtonCallback callback;
  };
  const Row common[INV_PANEL_BUTTONS] = {
      {237, 26, ".\\img\\inter\\common\\menu_x", BUTTON_PICTURE_TGA_3, OnInvCloseButton},
      {6, 26, ".\\img\\inter\\inv\\fashion0.tga", BUTTON_PICTURE_SINGLE, OnInvPageButton},
      {6, 26, ".\\img\\inter\\inv\\fashion1.tga", BUTTON_PICTURE_SINGLE, OnInvPageButton},
      {34, 26, ".\\img\\inter\\inv\\fashion_on0.tga", BUTTON_PICTURE_SINGLE, OnInvFashionButton},
      {34, 26, ".\\img\\inter\\inv\\fashion_on1.tga", BUTTON_PICTURE_SINGLE, OnInvFashionButton},
  };
  // The picture names of the two button pairs are shared with the common table; only positions and
  // the close button's picture differ.
  const Row kelRows[INV_PANEL_BUTTONS] = {
      {219, 5, ".\\img\\inter\\common\\menu_x.IMX", BUTTON_PICTURE_SPRITE_FILE, OnInvCloseButton},
      {220, 210, common[1].name, BUTTON_PICTURE_SINGLE, OnInvPageButton},
      {220, 210, common[2].name, BUTTON_PICTURE_SINGLE, OnInvPageButton},
      {220, 192, common[3].name, BUTTON_PICTURE_SINGLE, OnInvFashionButton},
      {220, 192, common[4].name, BUTTON_PICTURE_SINGLE, OnInvFashionButton},
  };
  // Rows stand in button index order, because the index becomes iId and the place in m_apButtons.
  // Both buttons of a pair share one position, so their shown flags must keep them apart. With x2
  // = 300 and y2 = 50, the common page buttons land at (306, 76).
  const Row* table = kel ? kelRows : common;
  for (int i = 0; i < INV_PANEL_BUTTONS; ++i) {
    ButtonDef& d = rows[i];
    d = ButtonDef{};
    d.iId = i;
    d.x = x2 + table[i].x;
    d.y = y2 + table[i].y;
    d.pszName = table[i].name;
    d.byKind = table[i].kind;
    d.pfnLCallback = table[i].callback;
  }
  // The extra default row is the end mark for Layout's loop, which is why the array holds one row
  // more than there are buttons.
  rows[INV_PANEL_BUTTONS] = ButtonDef{};
}

// The first c with origin + edges[c] <= v < origin + edges[c + 1], else -1.
BCInvBag* MainBag(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr; }

int HandItemId(BCVoUnit* unit) {
  // Without a player, its data block or a held item the answer is the same 0.
  BCInvBag* bag = MainBag(unit);
  return bag ? bag->m_wHandDefId : 0;
}

BCVoUnit* RiddenCarrier(BCVoUnit* player) {
  if (player == nullptr || !player->IsRiding()) return nullptr;
  return player->GetCompanionUnit();
}
}  // namespace

// Tells whether the skill window gets in the way of a click. A hidden one, or one with a greater
// depth than the inventory, does not count: depth 5 against 3 gives SKILL_COVER_NONE. Otherwise
// the point decides between on it and elsewhere. The qualified HitTest call tests the plain panel
// and bypasses an override.
int TestSkillWindowCover(int x, int y) {
  BCPanel* skill = g_bcUI.GetPanel(kSkillWindow);
  BCPanel* inv = g_bcUI.GetPanel(INV_PANEL_INDEX);
  if (skill == nullptr || !skill->m_bVisible) return SKILL_COVER_NONE;
  if (inv && skill->GetDepth() > inv->GetDepth()) return SKILL_COVER_NONE;
  return skill->BCPanel::HitTest(x, y) ? SKILL_COVER_ON_IT : SKILL_COVER_ELSEWHERE;
}

BCInvPanel::~BCInvPanel() = default;

int BCInvPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  m_carrierFrame.Release();
  // The buttons have to exist before the two setters run, because the setters skip null buttons
  // and the shown flags would stay unset.
  Layout(0);
  SetInvPage(0);
  SetFashionView(0);
  return 1;
}

void BCInvPanel::Release() { BCPanel::Release(); }

int BCInvPanel::CarrierY() const { return Y2() + g_uiLayout.aiPair[1]; }

int BCInvPanel::LoadCarrierImage(const char* path) {
  // A second call after a try returns 0 even if the first one loaded the picture, so 0 does not
  // prove a failure. Toggle calls Forget beforehand for that reason, and Draw can call this
  // repeatedly without logging each time.
  if (m_carrierFrame.m_bTried) return 0;
  if (m_carrierFrame.LoadOnce(path, CarrierX(), CarrierY())) return 1;
  WriteErrorLog("BCInvPanel Cannot Load[%s]", path);
  return 0;
}

void BCInvPanel::Layout(int relayout) {
  // The grid rectangle is kept in screen coordinates, so it must be recomputed whenever the panel
  // moves. With the panel at left 100 and top 50 it runs from (106, 56) to (314, 525).
  m_rcInvGrid[0] = m_iLeft + 6;
  m_rcInvGrid[1] = m_iTop + 6;
  m_rcInvGrid[2] = m_iLeft + 214;
  m_rcInvGrid[3] = m_iTop + 475;
  if (relayout) m_carrierFrame.MoveTo(this);
  ButtonDef rows[INV_PANEL_BUTTONS + 1];
  BuildButtonRows(X2(), Y2(), rows);
  for (int i = 0; rows[i].iId != BUTTON_DEF_END; ++i) {
    // A relayout moves the existing buttons and keeps their shown flags; the first layout builds
    // them.
    if (relayout) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(rows[i].x, rows[i].y);
      continue;
    }
    // Deleting first lets Init run more than once without leaking; pointers to the old buttons are
    // invalid afterwards.
    delete m_apButtons[i];
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&rows[i], this, nullptr);
  }
}

void BCInvPanel::Relayout(int ignored, const PanelDef* table) {
  // The base class goes first because Layout reads the panel's position.
  BCPanel::Relayout(ignored, table);
  Layout(1);
}

// Shows the button that matches the page and hides its twin. A page other than 0 or 1 would hide
// both.
void BCInvPanel::SetInvPage(int page) {
  m_iInvPage = page;
  if (m_apButtons[INV_BUTTON_PAGE0]) m_apButtons[INV_BUTTON_PAGE0]->m_bShown = page == 0;
  if (m_apButtons[INV_BUTTON_PAGE1]) m_apButtons[INV_BUTTON_PAGE1]->m_bShown = page == 1;
}

void BCInvPanel::SetFashionView(int on) {
  m_bFashionView = on;
  if (m_apButtons[INV_BUTTON_FASHION_OFF]) m_apButtons[INV_BUTTON_FASHION_OFF]->m_bShown = on == 0;
  if (m_apButtons[INV_BUTTON_FASHION_ON]) m_apButtons[INV_BUTTON_FASHION_ON]->m_bShown = on == 1;
}

void BCInvPanel::CloseOtherWindows() {
  if (BCMoneyInputBox* box = g_bcUI.GetInputBox(kInputBoxSplit)) box->Close();
  for (int index : kClosedOnOpen) {
    BCPanel* panel = g_bcUI.GetPanel(index);
    if (panel == nullptr) continue;
    // This window is closed only when visible; for the others Close is called even if they are
    // hidden.
    if (index == kCrystal2ItemWindow && !panel->m_bVisible) continue;
    panel->Close();
  }
}

int BCInvPanel::Toggle() {
  if (m_bVisible) {
    Close();
    // Read after Close, so the caller gets the state that resulted rather than a fixed 0.
    return m_bVisible;
  }
  // The page goes back to 0 before the player is looked up, so even an attempt that fails below
  // resets it.
  SetInvPage(0);
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  // The view follows the stored option bit, not the last local switch. The & binds tighter than
  // the ?:, so the bit is tested first.
  SetFashionView(g_wPickupOptions & PICKUP_OPTION_FASHION_VIEW ? 1 : 0);
  m_carrierFrame.Forget();
  if (BCVoUnit* carrier = RiddenCarrier(player)) {
    if (const char* path = CompanionFramePathAtOpen(player->m_iDefId, carrier->m_iDefId)) {
      // A picture that does not load keeps the window closed and every
      // other window as it was.
      if (!LoadCarrierImage(path)) return 0;
    }
  }
  // This comes after the last exit that can fail, so no other window is closed for an inventory
  // that does not open.
  CloseOtherWindows();
  StoreVisible(1);
  return 1;
}

int BCInvPanel::Deactivate() {
  // The picture is released only if the window was visible, but the tried mark is cleared either
  // way so that the next load is attempted. Input boxes are left alone here; Close handles them.
  if (m_bVisible) m_carrierFrame.Release();
  m_carrierFrame.m_bTried = 0;
  StoreVisible(0);
  return 1;
}

void BCInvPanel::Close() {
  Deactivate();
  if (BCMoneyInputBox* box = g_bcUI.GetInputBox(kInputBoxSplit)) box->Close();
  if (BCMoneyInputBox* box = g_bcUI.GetInputBox(kInputBoxCount)) box->Close();
}

void BCInvPanel::CloseTopmost() {
  // One call closes one thing: the split box if open, else the count box, else the window itself.
  // With both boxes open it takes three calls to close the window.
  BCMoneyInputBox* split = g_bcUI.GetInputBox(kInputBoxSplit);
  BCMoneyInputBox* count = g_bcUI.GetInputBox(kInputBoxCount);
  if (split && split->m_bOpen) {
    split->Close();
  } else if (count && count->m_bOpen) {
    count->Close();
  } else {
    Close();
  }
}

int BCInvPanel::IsInInvGrid(int x, int y) {
  return IsPointInRect(m_rcInvGrid[0], m_rcInvGrid[1], m_rcInvGrid[2], m_rcInvGrid[3], x, y);
}

int BCInvPanel::IsInBagGrid(int x, int y) {
  return IsPointInRect(g_rcBagGrid.left, g_rcBagGrid.top, g_rcBagGrid.right, g_rcBagGrid.bottom, x, y);
}

int BCInvPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  // Outside the grid the call returns 0 and leaves column and row untouched, so they may be used
  // only after a nonzero result. The layout's edges are relative to the frame, hence X1() and Y1()
  // as origin.
  if (!IsInInvGrid(x, y)) return 0;
  return FindGridCell(g_uiLayout.grid13.aiColumns, INV_GRID_COLUMNS, g_uiLayout.grid13.aiRows, INV_GRID_ROWS, X1(),
                      Y1(), x, y, column, row);
}

int BCInvPanel::GetBagCellAt(int x, int y, int* column, int* row) {
  if (!IsInBagGrid(x, y)) return 0;
  return FindGridCell(g_uiLayout.grid14.aiColumns, BAG_GRID_COLUMNS, g_uiLayout.grid14.aiRows, BAG_GRID_ROWS,
                      g_rcBagGrid.left, g_rcBagGrid.top, x, y, column, row);
}

int BCInvPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The carrier frame and the bag grid count as part of the window, though the base test does not
  // cover them by itself. Without these two tests, clicks there could be taken as outside the
  // inventory.
  if (m_carrierFrame.HitTest(x, y)) return 1;
  if (IsInBagGrid(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

uint8_t BCInvPanel::AcceptsFocusClick(int x, int y) {
  // Any of these open windows blocks inventory clicks wherever the point lies. The skill window is
  // different: it blocks only points that lie on it, and a point elsewhere is accepted.
  for (int index : {kAutoPickWindow, kAutoPotionWindow})
    if (g_bcUI.IsPanelVisible(index)) return 0;
  if (UIIsShopSetupOpen()) return 0;
  if (BCPanel* shop = g_bcUI.GetPanel(kPrivateShopWindow); shop && shop->IsShopOpen()) return 0;
  if (g_bOptionPanelOpen) return 0;
  return TestSkillWindowCover(x, y) != SKILL_COVER_ON_IT;
}

int BCInvPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || !AcceptsFocusClick(x, y)) return 0;
  // The click goes to each existing button without a test here for a hit or for the shown flag.
  // The result 1 means that the window accepted the click, not that a button was pressed.
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return 1;
}

int BCInvPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || !AcceptsFocusClick(x, y)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

int BCInvPanel::OnMouseMove(int x, int y) {
  // Movement skips AcceptsFocusClick, so buttons keep following the mouse while another window
  // blocks clicks.
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  return 1;
}

void BCInvPanel::ToggleInvPage() {
  // 1 - page swaps 0 and 1, the two values the page buttons know.
  SetInvPage(1 - m_iInvPage);
  PlayUISound(FindSoundIndex(kPageSoundId));
}

void BCInvPanel::ToggleFashionView() {
  if (g_bcMyUnit.GetUnit() == nullptr) return;
  // The change is made on a copy and the other two values are sent back unchanged. For the packing
  // below, a word of 5 gives 0x00010005, and values 3 and 2 give 0x00020003: the first of each
  // pair lies in the low half.
  uint16_t word = g_wPickupOptions;
  const uint16_t value1 = g_wPickupValue1, value2 = g_wPickupValue2;
  if (m_bFashionView) {
    SetFashionView(0);
    word = uint16_t(word & ~PICKUP_OPTION_FASHION_VIEW);
  } else {
    SetFashionView(1);
    word = uint16_t(word | PICKUP_OPTION_FASHION_VIEW);
  }
  PlayUISound(FindSoundIndex(kPageSoundId));
  // The word at body offset 13, 1 (this window) at 15, the two values at 17
  // and 19; the stored word waits for the server's next update.
  SendPlayerUnitAction(UNIT_CMD_SET_PICKUP_OPTIONS, uint32_t(word) | (1u << 16),
                       uint32_t(value1) | (uint32_t(value2) << 16));
}

void BCInvPanel::Draw() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  BCVoObjectDef* handDef = nullptr;
  if (const int hand = HandItemId(player)) handDef = g_bcVoDefMgr.GetDef(uint32_t(hand));
  if (!m_bVisible) return;
  // Later pictures cover earlier ones: frames first, then the placement tint, the worn items, the
  // bag items, the buttons and the money.
  DrawBlended(m_apImages[0], X1(), Y1());
  DrawBlended(m_apImages[1], X2(), Y2());
  if (m_apImages[2])
    m_apImages[2]->Draw(float(m_iLeft + m_imageOffset[2].x), float(m_iTop + m_imageOffset[2].y), 0, 1.0f, 1.0f);
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  m_carrierFrame.DrawBlended();

  int col = 0, row = 0;
  const int mx = g_wMouseX, my = g_wMouseY;
  // The placement preview appears only with a held item whose definition was found and the mouse
  // over a grid cell. That cell is the item's top left corner.
  if (handDef && IsInInvGrid(mx, my) && GetInvCellAt(mx, my, &col, &row)) {
    const int w = handDef->GetCellWidth(), h = handDef->GetCellHeight();
    // An item that sticks out turns its whole preview red. For example, width 2 in the last column
    // gives col + 1 = INV_GRID_COLUMNS, so out is true; the cells beyond the edge are skipped
    // below.
    const bool out = col + w - 1 >= INV_GRID_COLUMNS || row + h - 1 >= INV_GRID_ROWS;
    BCInvBag* bag = MainBag(player);
    for (int i = 0; i < w; ++i) {
      for (int j = 0; j < h; ++j) {
        const int c = col + i, r = row + j;
        if (c >= INV_GRID_COLUMNS || r >= INV_GRID_ROWS) continue;
        int anchor = -1, id = 0;
        // Occupancy is tested cell by cell, so an item that fits inside the grid can show red over
        // taken cells and blue over free ones.
        const bool taken = bag && bag->GetItemAt(c, r, &anchor, &id);
        DrawTint(out || taken ? g_pRedTex : g_pBlueTex, X1() + g_uiLayout.grid13.aiColumns[c],
                 Y1() + g_uiLayout.grid13.aiRows[r], ITEM_CELL_PIXELS, ITEM_CELL_PIXELS);
      }
    }
  }

  // The player's kind picks the slot table; a kind without one draws no equipment page, but the
  // bags, buttons and money still follow.
  switch (EquipTableOfPlayerKind(player->m_iDefId)) {
    case EQUIP_TABLE_12000: DrawEquipPage12000(player); break;
    case EQUIP_TABLE_13000: DrawEquipPage13000(player); break;
    case EQUIP_TABLE_14000: DrawEquipPage14000(player); break;
    case EQUIP_TABLE_10000: DrawEquipPage10000(player); break;
    default: break;
  }
  DrawInvBagItemsBatched(this, X1(), Y1());
  DrawCompanionBagItemsBatched(this, g_rcBagGrid.left, g_rcBagGrid.top);
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  DrawInvPageMoney(X2(), Y2(), player->GetMoney());
}

void BCInvPanel::DrawEquipPage12000(BCVoUnit* player) { DrawEquipPage(player, EQUIP_TABLE_12000); }
void BCInvPanel::DrawEquipPage13000(BCVoUnit* player) { DrawEquipPage(player, EQUIP_TABLE_13000); }
void BCInvPanel::DrawEquipPage14000(BCVoUnit* player) { DrawEquipPage(player, EQUIP_TABLE_14000); }
void BCInvPanel::DrawEquipPage10000(BCVoUnit* player) { DrawEquipPage(player, EQUIP_TABLE_10000); }

void BCInvPanel::DrawEquipPage(BCVoUnit* player, int playerTable) {
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  // The rows buffer serves twice, first for the player and then for the carrier, so the player's
  // rows must be drawn before the second build.
  int n = BuildEquipTable(EquipTableKind(playerTable), m_iInvPage, X2(), Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  if (!DrawSlotRows(rows, n, player, player)) return;
  BCVoUnit* carrier = player->GetCompanionUnit();
  if (carrier == nullptr) return;
  // A negative table means that this pair of player and carrier has no carrier page. Such a
  // carrier, or one not being ridden, leaves only the player's slots drawn.
  const int carrierTable = CarrierTableOf(player->m_iDefId, carrier->m_iDefId);
  if (carrierTable < 0 || !player->IsRiding()) return;
  // Checking the picture after these rows also covers a player who starts riding while the window
  // is already open, when Toggle had no carrier to load one for.
  n = BuildEquipTable(EquipTableKind(carrierTable), m_iInvPage, CarrierX(), CarrierY(), EQUIP_TABLE_FOR_PAGE, rows);
  DrawSlotRows(rows, n, player, carrier);
  // The picture comes with the first carrier page drawn; one that fails is
  // not read again until the window opens anew.
  if (m_carrierFrame.m_pCompanionFrame == nullptr)
    if (const char* path = CompanionFramePathAtOpen(player->m_iDefId, carrier->m_iDefId)) LoadCarrierImage(path);
}

// The four tooltip calls differ only in the player family. Each passes both frame origins, the
// page and the 49007 mode flag, so the tooltip code can find the slot without access to the panel.
void BCInvPanel::ShowEquipTooltip12000() {
  ShowEquipTooltipUnit12000(X2(), Y2(), CarrierX(), CarrierY(), m_iInvPage, g_bRepairMode);
}
void BCInvPanel::ShowEquipTooltip13000() {
  ShowEquipTooltipUnit13000(X2(), Y2(), CarrierX(), CarrierY(), m_iInvPage, g_bRepairMode);
}
void BCInvPanel::ShowEquipTooltip14000() {
  ShowEquipTooltipUnit14000(X2(), Y2(), CarrierX(), CarrierY(), m_iInvPage, g_bRepairMode);
}
void BCInvPanel::ShowEquipTooltip10000() {
  ShowEquipTooltipUnit10000(X2(), Y2(), CarrierX(), CarrierY(), m_iInvPage, g_bRepairMode);
}

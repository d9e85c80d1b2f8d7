#include "windows/shop/trade_panel.h"

#include "Share/unit/vo_unit.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/key_bindings.h"
#include "rules/tables/item_request_predicates.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/boxes/shop_item_box.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_panel.h"
#include "windows/social/gm_switches.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kPkRefusalAbove = 10;
constexpr int kTextMarked = 734;
constexpr int kTextWorn = 834;
constexpr int kTextNotSellable = 403;
constexpr int kTextSaleQuestion = 370;
// The sell choice's mode that sells (0 and 1 only answer).
constexpr intptr_t kSellModeSell = 2;

// Ids that never sell without the question.
constexpr int kQuestionIds[] = {3,     48317, 48318, 48323, 48324, 48332, 48355, 48356, 48357, 48474, 48479, 49059,
                                49162, 49163, 49164, 49165, 49166, 49170, 49171, 49266, 49267, 49268, 49269, 49275,
                                49276, 49294, 49335, 49336, 49404, 49414, 49493, 49494, 49496, 49497, 49498, 49551,
                                49555, 49556, 49563, 49600, 49602, 49676, 49718, 49737, 49770};

BCTradePanel* Shop() { return dynamic_cast<BCTradePanel*>(g_bcUI.GetPanel(TRADE_PANEL_INDEX)); }

int32_t OnTradePageBack(intptr_t, intptr_t, BCButton*) {
  if (BCTradePanel* shop = Shop()) shop->PageBack();
  return 1;
}

int32_t OnTradePageForward(intptr_t, intptr_t, BCButton*) {
  if (BCTradePanel* shop = Shop()) shop->PageForward();
  return 1;
}

// The sell class of the edition: 1 when it refuses the sale.
int SellClassRefuses(BCVoObjectDef* def) {
  const int category = GetDefCategory(def);
  if (g_iNationCode == kKelEdition) return category == 3 || category == 4;
  return category != 0 && !g_bGmPowerUser;
}

}  // namespace

int32_t OnTradeTabButton(intptr_t tab, intptr_t, BCButton*) {
  g_bcUI.TradeSelectTab(int(tab));
  return 1;
}

int TradePageCount(int count) {
  const int pages = (count - 1) / TRADE_PAGE_SIZE + 1;
  return pages < 1 ? 1 : pages;
}

int TradeStepPage(int page, int pages, int step) {
  if (pages < 1) pages = 1;
  if (step < 0) return page <= 0 ? pages - 1 : page - 1;
  return page + 1 >= pages ? 0 : page + 1;
}

int TradeRefusalText(int npcId) {
  switch (npcId) {
    case 18000: return 13;
    case 18100: return 501;
    case 18200: return 505;
    case 18300: return 507;
    default: return IsNpcGroup18400(npcId) ? 532 : 0;
  }
}

int IsPlainSaleItem(BCVoObjectDef* def, int id, int hasCreature, int attackPlus, int defencePlus, int levelReduction,
                    const uint8_t* options) {
  if (def == nullptr) return 0;
  for (int fixed : kQuestionIds)
    if (id == fixed) return 0;
  if (IsItemGroup49652(id) || IsItemGroup49690(id)) return 0;
  if (GetDefCategory(def) != 0) return 0;
  if (hasCreature || attackPlus != 0 || defencePlus != 0 || levelReduction != 0) return 0;
  if (options && HasItemOptionBytes(options)) return 0;
  return 1;
}

BCTradePanel::~BCTradePanel() {
  for (BCToggleButton*& tab : m_pTabs) {
    delete tab;
    tab = nullptr;
  }
  ReleaseGoods();
}

int BCTradePanel::Init(const PanelDef* def, int ignored) {
  m_companionFrame.Release();
  m_iTab = 0;
  BCPanel::Init(def, ignored);
  Layout(0);
  CheckTab(m_iTab);
  SetupShopCountBox(&m_buyBox, 0);
  SetupShopConfirmBox(&m_sellBox, 0);
  ReleaseImages();
  return 1;
}

void BCTradePanel::Layout(int relayout) {
  const bool kel = g_iNationCode == kKelEdition;
  m_rcGoodsGrid[0] = X3() + 4;
  m_rcGoodsGrid[1] = Y3() + 52;
  m_rcGoodsGrid[2] = X3() + 214;
  m_rcGoodsGrid[3] = Y3() + 570;
  m_rcInvGrid[0] = X1() + 6;
  m_rcInvGrid[1] = Y1() + 6;
  m_rcInvGrid[2] = X1() + 214;
  m_rcInvGrid[3] = Y1() + 475;
  struct Row {
    int x, y;
    const char* name;
    UIButtonCallback callback;
  };
  const char* closeName = kel ? ".\\img\\inter\\common\\menu_x.IMX" : ".\\img\\inter\\common\\menu_x";
  const Row rows[TRADE_PANEL_BUTTONS] = {
      {X2() + (kel ? 219 : 237), Y2() + (kel ? 5 : 26), closeName, OnTradePanelClose},
      {m_iLeft + (kel ? 196 : 505), Y2() + (kel ? 5 : 27), closeName, OnTradePanelClose},
      {m_iLeft + 217, Y2() + 604, ".\\img\\inter\\common\\sc_left", OnTradePageBack},
      {m_iLeft + 291, Y2() + 604, ".\\img\\inter\\common\\sc_right", OnTradePageForward},
  };
  for (int i = 0; i < TRADE_PANEL_BUTTONS; ++i) {
    // Kel's edition has no page buttons.
    if (kel && i >= TRADE_BUTTON_PAGE_BACK) continue;
    ButtonDef d;
    d.iId = i;
    d.x = rows[i].x;
    d.y = rows[i].y;
    d.pszName = rows[i].name;
    d.byKind = kel ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
    d.pfnLCallback = rows[i].callback;
    PlaceButton(i, d, relayout);
  }
  static const char* const kTabNames[TRADE_TABS_SHOWN] = {
      ".\\img\\inter\\inv\\shop_ilban", ".\\img\\inter\\inv\\shop_mugi", ".\\img\\inter\\inv\\shop_bang"};
  for (int k = 0; k < TRADE_TABS_SHOWN; ++k) {
    ButtonDef d;
    d.iId = k;
    d.x = X3() + (kel ? 3 + 52 * k : 12 + 55 * k);
    d.y = Y3() + (kel ? 32 : 59);
    d.pszName = kTabNames[k];
    d.byKind = BUTTON_PICTURE_TGA_3;
    d.iLArg1 = k;
    d.pfnLCallback = OnTradeTabButton;
    PlaceTab(m_pTabs[k], d, relayout);
  }
  if (relayout) {
    SetupShopCountBox(&m_buyBox, 1);
    SetupShopConfirmBox(&m_sellBox, 1);
  }
}

void BCTradePanel::ReleaseGoods() {
  for (BCInvBag& bag : m_goods) bag.ReleaseAll();
  for (auto& list : m_apList) list = nullptr;
}

// Loads the companion picture once per opening; 0 when the player has a
// companion whose picture does not load.
int BCTradePanel::TryCompanionFrame(BCVoUnit* player) {
  if (m_companionFrame.m_bTried || m_companionFrame.m_pCompanionFrame) return 1;
  if (player == nullptr || !player->HasCompanion()) return 1;
  BCVoUnit* companion = player->GetCompanionUnit();
  if (companion == nullptr || CarrierTableOf(player->m_iDefId, companion->m_iDefId) < 0) return 1;
  const char* path = CompanionFramePathAtOpen(player->m_iDefId, companion->m_iDefId);
  if (path == nullptr) return 1;
  return m_companionFrame.LoadOnce(path, X2(), Y2() + g_uiLayout.aiPair[1]);
}

void BCTradePanel::OpenWith(int id) {
  m_iRemoteOpen = 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  if (id == 18407 || id == 18408 || id == 18409) {
    id = TRADE_REMOTE_NPC;
    g_iTalkNpc = TRADE_REMOTE_NPC;
  }
  m_iShopNpc = id;
  if (player->m_sPkProtectCount > kPkRefusalAbove && id != TRADE_REMOTE_SHOP) {
    if (const int text = TradeRefusalText(id)) g_bcUI.OpenNpcDialog(id, id, text);
    return;
  }
  m_iPage = 0;
  m_iTab = 0;
  if (id == TRADE_REMOTE_SHOP) {
    g_iTalkNpc = TRADE_REMOTE_SHOP;
    m_iShopNpc = TRADE_REMOTE_NPC;
  }
  // What an earlier opening left in the bags leaves the world first.
  ReleaseGoods();
  for (int page = 0; page < TRADE_GOODS_TABS; ++page) {
    BSNpcTradeRecord* list = g_bcNpcTradeList.Find(m_iShopNpc, page);
    if (list == nullptr) {
      ReleaseGoods();
      return;
    }
    m_apList[page] = list;
    m_goods[page].Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    const int count = list->iItemCount < TRADE_MAX_ITEMS ? list->iItemCount : TRADE_MAX_ITEMS;
    for (int i = 0; i < count; ++i) m_goods[page].CreateItemRowMajor(list->aiItems[i]);
  }
  m_companionFrame.Forget();
  if (!TryCompanionFrame(player)) {
    ReleaseGoods();
    return;
  }
  LoadImages();
  m_buyBox.Close();
  m_sellBox.Close();
  SelectTab(0);
  StoreVisible(1);
}

void BCTradePanel::Close() {
  ReleaseGoods();
  m_companionFrame.Forget();
  m_buyBox.Close();
  m_sellBox.Close();
  ReleaseImages();
  StoreVisible(0);
}

void BCTradePanel::CloseTopmost() {
  if (m_buyBox.m_bOpen) {
    m_buyBox.Close();
  } else if (m_sellBox.m_bOpen) {
    m_sellBox.Close();
  } else {
    g_bcUI.CloseBalloonMenu();
    Close();
  }
}

void BCTradePanel::SelectTab(int tab) {
  if (tab < 0 || tab >= TRADE_GOODS_TABS) return;
  m_iTab = tab;
  m_iPage = 0;
  CheckTab(m_iTab);
}

int BCTradePanel::PageCount() const {
  const BSNpcTradeRecord* list = m_apList[m_iTab];
  return TradePageCount(list ? list->iItemCount : 0);
}

void BCTradePanel::PageBack() { m_iPage = TradeStepPage(m_iPage, PageCount(), -1); }

void BCTradePanel::PageForward() { m_iPage = TradeStepPage(m_iPage, PageCount(), 1); }

int BCTradePanel::GoodAt(int entry) const {
  const BSNpcTradeRecord* list = m_apList[m_iTab];
  if (list == nullptr || entry < 0 || entry >= TRADE_PAGE_SIZE) return 0;
  const int index = m_iPage * TRADE_PAGE_SIZE + entry;
  if (index >= list->iItemCount || index >= TRADE_MAX_ITEMS) return 0;
  return list->aiItems[index];
}

void BCTradePanel::OpenInputBox1() {
  if (m_bVisible) m_buyBox.Open();
}

void BCTradePanel::CloseInputBox1() {
  if (m_bVisible) m_buyBox.Close();
}

void BCTradePanel::OpenInputBox2() {
  if (m_bVisible) m_sellBox.Open();
}

void BCTradePanel::CloseInputBox2() {
  if (m_bVisible) m_sellBox.Close();
}

BCMoneyInputBox* BCTradePanel::OpenBox() {
  if (m_buyBox.m_bOpen) return &m_buyBox;
  if (m_sellBox.m_bOpen) return &m_sellBox;
  return nullptr;
}

int BCTradePanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_companionFrame.HitTest(x, y)) return 1;
  if (IsInBagGrid(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

// --- Clicks.

namespace {
int WornAt(const SlotHitRow rows[], int n, int x, int y, BCVoUnit* unit) {
  for (int i = 0; i < n; ++i) {
    if (!rows[i].HitTest(x, y)) continue;
    BCVoObject* worn =
        rows[i].byKind == SLOT_HIT_BODY ? unit->GetBodyCompo(rows[i].iSlot) : unit->GetEquip(rows[i].iSlot);
    if (worn) return 1;
  }
  return 0;
}
}  // namespace

int BCTradePanel::EquipPageClick(int x, int y, BCVoUnit* player) {
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table < 0) return 0;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  int n = BuildEquipTable(EquipTableKind(table), 0, X2(), Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  int worn = WornAt(rows, n, x, y, player);
  if (!worn && player->HasCompanion()) {
    BCVoUnit* companion = player->GetCompanionUnit();
    const int companionTable = companion ? CarrierTableOf(player->m_iDefId, companion->m_iDefId) : -1;
    if (companionTable >= 0) {
      n = BuildEquipTable(EquipTableKind(companionTable), 0, X2(), Y2() + g_uiLayout.aiPair[1], EQUIP_TABLE_FOR_PAGE,
                          rows);
      worn = WornAt(rows, n, x, y, companion);
    }
  }
  if (!worn) return 0;
  AddSystemChatMsg(TextOf(kTextWorn));
  return 1;
}

int BCTradePanel::GoodsCellAt(int x, int y) const {
  for (int i = 0; i < TRADE_PAGE_SIZE; ++i) {
    const int left = TRADE_CELL_LEFT + TRADE_CELL_PITCH * (i % TRADE_PAGE_COLUMNS);
    const int top = TRADE_CELL_TOP + TRADE_CELL_PITCH * (i / TRADE_PAGE_COLUMNS);
    if (x >= left && x <= left + TRADE_CELL_SIZE - 1 && y >= top && y <= top + TRADE_CELL_SIZE - 1) return i;
  }
  return -1;
}

int BCTradePanel::GoodsClick(int x, int y, int right) {
  const int entry = GoodsCellAt(x, y);
  if (entry < 0) return 0;
  const int id = GoodAt(entry);
  if (id == 0) return 0;
  if (right || IsAltDown()) {
    OnShopBuyChoice(id, 0, nullptr);
    return 1;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (def == nullptr) return 0;
  const int cx = TRADE_CELL_LEFT + TRADE_CELL_PITCH * (entry % TRADE_PAGE_COLUMNS) + TRADE_CELL_SIZE / 2 + X3();
  const int cy = TRADE_CELL_TOP + TRADE_CELL_PITCH * (entry / TRADE_PAGE_COLUMNS) + TRADE_CELL_SIZE / 2 + Y3();
  ShowShopItemBox(cx, cy, def, 0, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, id, 0, 0, 0);
  return 1;
}

int BCTradePanel::MainGridClick(int x, int y, int right, BCVoUnit* player) {
  BCInvBag* bag = player->GetInvBag();
  int c = -1, r = -1;
  if (bag == nullptr || !IsInInvGrid(x, y) || !GetInvCellAt(x, y, &c, &r)) return 0;
  int id = 0, anchor = -1, count = 0, attackPlus = 0, defencePlus = 0, levelReduction = 0;
  CreatureRecord creature = {};
  uint8_t options[ITEM_OPTION_COUNT] = {};
  if (!bag->GetItemDetailAt(c, r, &id, &anchor, &count, &creature, &attackPlus, &defencePlus, &levelReduction,
                            options) ||
      id == 0 || anchor < 0)
    return 0;
  if (bag->GetCellMark(c, r) != 0 && !IsItemGroup49652(id)) {
    AddSystemChatMsg(TextOf(kTextMarked));
    return 1;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (def && SellClassRefuses(def)) {
    AddSystemChatMsg(TextOf(kTextNotSellable));
    return 1;
  }
  const bool sell = def && (right || IsAltDown());
  if (!sell) {
    if (def) {
      const int ac = anchor % INV_BAG_COLUMNS, ar = anchor / INV_BAG_COLUMNS;
      const int cx = X1() + g_uiLayout.grid13.aiColumns[ac] + ITEM_GRID_PITCH / 2;
      const int cy = Y1() + g_uiLayout.grid13.aiRows[ar] + ITEM_GRID_PITCH / 2;
      ShowShopItemBox(cx, cy, def, 0, count, nullptr, attackPlus, defencePlus, levelReduction, options, 0, 0, 1,
                      kSellModeSell, anchor, 0, 0);
      if (creature.creatureDefId != 0) {
        BCVoObjectDef* cdef = g_bcVoDefMgr.FindDef(creature.creatureDefId);
        ShowShopCreatureBox(cx, cy, cdef, int(creature.hp), int(creature.mp), creature.level, creature.experience, 0, 0,
                            kSellModeSell, anchor);
      }
    }
    return 1;
  }
  if (g_bGmPowerUser ||
      IsPlainSaleItem(def, id, creature.creatureDefId != 0, attackPlus, defencePlus, levelReduction, options)) {
    OnShopSellChoice(kSellModeSell, anchor, nullptr);
  } else {
    g_bcUI.ShowMsgBox(TextOf(kTextSaleQuestion), MESSAGE_TYPE_YES_NO, OnShopSellButton, OnMsgBoxClose, kSellModeSell,
                      anchor, 0, 0, 0, 0);
  }
  return 1;
}

int BCTradePanel::SecondGridClick(int x, int y, int right, BCVoUnit* player) {
  BCInvBag* bag = player->GetInvBag3();
  int c = -1, r = -1;
  if (bag == nullptr || !IsInBagGrid(x, y) || !GetBagCellAt(x, y, &c, &r)) return 0;
  int id = 0, anchor = -1, count = 0;
  if (!bag->GetItemDetailAt(c, r, &id, &anchor, &count) || id == 0 || anchor < 0) return 0;
  if (bag->GetCellMark(c, r) != 0) {
    AddSystemChatMsg(TextOf(kTextMarked));
    return 1;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (def && SellClassRefuses(def)) {
    AddSystemChatMsg(TextOf(kTextNotSellable));
    return 1;
  }
  if (def == nullptr) return 1;
  if (!right && !IsAltDown()) {
    ShowShopItemBox(x, y, def, 0, count, nullptr, 0, 0, 0, nullptr, 0, 0, 1, kSellModeSell, anchor, 1, 0);
  } else if (g_bGmPowerUser) {
    OnShopSellChoice3(kSellModeSell, anchor, nullptr);
  }
  return 1;
}

int BCTradePanel::OnButtonLButtonUp(int x, int y, int right) {
  if (!m_bVisible) return 0;
  if (!right)
    if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  BCInvBag* main = player->GetInvBag();
  const bool handEmpty = main == nullptr || main->m_wHandDefId == 0;
  if (!EquipPageClick(x, y, player) && handEmpty) {
    if (!MainGridClick(x, y, right, player)) SecondGridClick(x, y, right, player);
  }
  GoodsClick(x, y, right);
  if (!right) PassToControls(CONTROL_L_UP, x, y, true);
  return 1;
}

int BCTradePanel::RightClickButton() const { return g_iNationCode == kKelEdition ? 0 : 1; }

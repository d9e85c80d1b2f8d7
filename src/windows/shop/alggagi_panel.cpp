#include "windows/shop/alggagi_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/message_menu.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kKemuPlayer = 14000;
constexpr int kTextRefusal = 512;
constexpr int kSlotCell = 25;

int32_t OnAlggagiClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseAlggagiPanel();
  return 1;
}

// The player's companion while it is out and is a kemu carrier.
BCVoUnit* KemuCompanion(BCVoUnit* player) {
  if (!player->HasCompanion()) return nullptr;
  BCVoUnit* companion = player->GetCompanionUnit();
  return companion && IsKemuCarrierKind(companion->m_iDefId) ? companion : nullptr;
}

// The page's slot under the pointer that holds a worn item: its description
// centred on the slot and, for a creature item that carries a creature, the
// creature's box too.
void DescribeWornItemUnderPointer(EquipTableKind page, BCVoUnit* wearer, int x, int y) {
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  const int n = BuildEquipPageTable(page, x, y, EQUIP_PAGE_FOR_HOVER, rows);
  for (int i = 0; i < n; ++i) {
    const EquipSlotRect& row = rows[i];
    if (!IsPointInRect(row.iLeft, row.iTop, row.iRight, row.iBottom, g_wMouseX, g_wMouseY)) continue;
    BCVoObject* item = GetEquipPageRowItem(wearer, row);
    if (item == nullptr) continue;
    const int cx = EquipPageRowCentreX(row), cy = EquipPageRowCentreY(row);
    g_gridTooltipSinks.pfnShowItem(cx, cy, g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)), 0, GetItemCount(item), item,
                                   0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
    CreatureRecord creature{};
    GetItemCreature(item, &creature);
    if (!IsSohwansuItemId(item->m_iDefId) || creature.creatureDefId == 0) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creature.creatureDefId);
    g_gridTooltipSinks.pfnShowCreature(cx, cy, def ? def->AsUnitDef() : nullptr, int(creature.hp), int(creature.mp),
                                       creature.level, creature.experience, 0, 0, 0);
  }
}

bool InRect(const int32_t r[4], int x, int y) { return IsPointInRect(r[0], r[1], r[2], r[3], x, y) != 0; }
}  // namespace

int AlggagiResultText(int code) {
  switch (code) {
    case 0: return 52;
    case 1: return 53;
    case 2: return 54;
    default: return 55;
  }
}

int AlggagiSlotOf(int itemId) {
  if (IsItemGroup48050(itemId)) return 1;
  if (IsSohwansuItemId(itemId)) return 2;
  if (itemId == ALGGAGI_THIRD_ITEM) return 3;
  return 0;
}

BCAlggagiPanel::~BCAlggagiPanel() = default;

void BCAlggagiPanel::ClearSlots() {
  m_picked = {};
  for (ItemSlotRecord& slot : m_slot) slot = {};
}

int BCAlggagiPanel::Init(const PanelDef* def, int ignored) {
  ClearSlots();
  m_companionFrame.Release();
  BCPanel::Init(def, ignored);
  Layout(0);
  {
    std::unique_lock<std::recursive_mutex> lock;
    if (g_csSohwansuResult) lock = std::unique_lock<std::recursive_mutex>(*g_csSohwansuResult);
    g_sohwansuResult.iValue = PANEL_RESULT_NONE;
  }
  ReleaseImages();
  return 1;
}

void BCAlggagiPanel::Layout(int relayout) {
  const bool kel = g_iNationCode == kKelEdition;
  m_rcInvGrid[0] = X1() + 6;
  m_rcInvGrid[1] = Y1() + 6;
  m_rcInvGrid[2] = X1() + 214;
  m_rcInvGrid[3] = Y1() + 475;
  const int32_t slots[3][4] = {{kel ? 7 : 20, kel ? 6 : 18, kel ? 44 : 58, kel ? 43 : 56},
                               {kel ? 49 : 62, kel ? 6 : 18, kel ? 86 : 100, kel ? 43 : 56},
                               {63, 11, 90, 38}};
  for (int s = 0; s < 3; ++s) {
    m_rcSlot[s][0] = X3() + slots[s][0];
    m_rcSlot[s][1] = Y3() + slots[s][1];
    m_rcSlot[s][2] = X3() + slots[s][2];
    m_rcSlot[s][3] = Y3() + slots[s][3];
  }
  if (relayout) m_companionFrame.MoveTo(this);
  struct Row {
    int x, y;
    const char* name;
    UIButtonCallback callback;
  };
  const Row rows[ALGGAGI_PANEL_BUTTONS] = {
      {X2() + (kel ? 219 : 237), Y2() + (kel ? 5 : 26),
       kel ? ".\\img\\inter\\common\\menu_x.IMX" : ".\\img\\inter\\common\\menu_x", OnAlggagiClose},
      {X3() + (kel ? 11 : 18), Y3() + (kel ? 48 : 63), ".\\img\\inter\\al\\alggagi_ok", OnAlggagiButton},
      {X3() + (kel ? 11 : 18), Y3() + (kel ? 70 : 91),
       kel ? ".\\img\\inter\\common\\cancel.IMX" : ".\\img\\inter\\common\\cancel", OnAlggagiClose},
  };
  for (int i = 0; i < ALGGAGI_PANEL_BUTTONS; ++i) {
    ButtonDef d;
    d.iId = i;
    d.x = rows[i].x;
    d.y = rows[i].y;
    d.pszName = rows[i].name;
    d.byKind = kel ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
    d.pfnLCallback = rows[i].callback;
    if (relayout) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(d.x, d.y);
      continue;
    }
    delete m_apButtons[i];
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&d, this, nullptr);
  }
}

void BCAlggagiPanel::Relayout(int ignored, const PanelDef* table) {
  BCPanel::Relayout(ignored, table);
  Layout(1);
}

void BCAlggagiPanel::OpenWith(int npcId) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  if (npcId == ALGGAGI_KEMU_NPC && player->m_iDefId != kKemuPlayer) {
    g_bcUI.OpenNpcDialog(ALGGAGI_KEMU_NPC, ALGGAGI_KEMU_NPC, kTextRefusal);
    return;
  }
  m_iNpc = npcId;
  ClearSlots();
  m_companionFrame.Forget();
  LoadImages();
  StoreVisible(1);
}

void BCAlggagiPanel::Close() {
  m_companionFrame.Forget();
  ReleaseImages();
  StoreVisible(0);
}

void BCAlggagiPanel::Poll() {
  if (!m_bVisible) return;
  int code = -1;
  {
    std::unique_lock<std::recursive_mutex> lock;
    if (g_csSohwansuResult) lock = std::unique_lock<std::recursive_mutex>(*g_csSohwansuResult);
    if (g_sohwansuResult.iValue == PANEL_RESULT_NONE) return;
    code = g_sohwansuResult.byCode;
    g_sohwansuResult.iValue = PANEL_RESULT_NONE;
  }
  const char* text = TextOf(AlggagiResultText(code));
  AddSystemChatMsg(text);
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  for (ItemSlotRecord& slot : m_slot) slot = {};
}

int BCAlggagiPanel::IsInInvGrid(int x, int y) { return InRect(m_rcInvGrid, x, y) ? 1 : 0; }

int BCAlggagiPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  return FindGridCell(g_uiLayout.grid13.aiColumns, INV_BAG_COLUMNS, g_uiLayout.grid13.aiRows, INV_BAG_ROWS_MAIN, X1(),
                      Y1(), x, y, column, row);
}

int BCAlggagiPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_companionFrame.HitTest(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

// A worn creature item without a creature on the kind-14000 page is picked.
int BCAlggagiPanel::OnCharPageInput3(int x, int y, void*, int) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_iDefId != kKemuPlayer) return 0;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n = BuildEquipTable(EQUIP_TABLE_14000, 0, X2(), Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  for (int i = 0; i < n; ++i) {
    if (rows[i].byKind != SLOT_HIT_EQUIP || !rows[i].HitTest(x, y)) continue;
    BCVoObject* worn = player->GetEquip(rows[i].iSlot);
    if (worn == nullptr || !IsSohwansuItemId(worn->m_iDefId)) continue;
    CreatureRecord creature = {};
    GetItemCreature(worn, &creature);
    if (creature.creatureDefId != 0) continue;
    m_picked = {worn->m_iDefId, 0, rows[i].iSlot, ITEM_SLOT_SOURCE_EQUIPMENT};
    return 1;
  }
  return 0;
}

int BCAlggagiPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  OnCharPageInput3(x, y, nullptr, 0);
  int c = -1, r = -1;
  BCInvBag* bag = player->GetInvBag();
  if (bag && IsInInvGrid(x, y) && GetInvCellAt(x, y, &c, &r)) {
    int id = 0, anchor = -1, count = 0;
    CreatureRecord creature = {};
    if (bag->GetItemDetailAt(c, r, &id, &anchor, &count, &creature) && id != 0 && anchor >= 0 &&
        AlggagiSlotOf(id) != 0 && creature.creatureDefId == 0)
      m_picked = {id, 0, anchor, ITEM_SLOT_SOURCE_BAG};
  }
  if (m_picked.iItemId != 0) {
    const int slot = AlggagiSlotOf(m_picked.iItemId);
    if (slot != 0 && InRect(m_rcSlot[slot - 1], x, y)) {
      CopyItemSlotRef(&m_slot[slot - 1], &m_picked);
      m_picked = {};
    }
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

int BCAlggagiPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return 1;
}

int BCAlggagiPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

int BCAlggagiPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

int BCAlggagiPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  return 1;
}

// --- Drawing.

void BCAlggagiPanel::TryCompanionFrame(BCVoUnit* player) {
  if (m_companionFrame.m_pCompanionFrame || m_companionFrame.m_bTried) return;
  if (player->m_iDefId != kKemuPlayer || !player->HasCompanion()) return;
  BCVoUnit* companion = player->GetCompanionUnit();
  if (companion == nullptr || CarrierTableOf(player->m_iDefId, companion->m_iDefId) != EQUIP_TABLE_KEMU) return;
  m_companionFrame.LoadOnce(CompanionFramePath(kKemuPlayer, companion->m_iDefId), X2(), Y2() + g_uiLayout.aiPair[1]);
}

void BCAlggagiPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  DrawPicturesBlended();
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  TryCompanionFrame(player);
  m_companionFrame.DrawBlended();
  const int bodyType = player->GetBodyType();
  if (player->m_iDefId == kKemuPlayer) {
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    int n = BuildEquipPageTable(EQUIP_TABLE_14000, X2(), Y2(), EQUIP_PAGE_FOR_DRAW, rows);
    for (int i = 0; i < n; ++i) DrawEquipSlotItem(rows, n, player, i, bodyType);
    // The kemu carrier's three slots on its page below, whether or not its
    // picture loaded.
    if (BCVoUnit* kemu = KemuCompanion(player)) {
      n = BuildEquipPageTable(EQUIP_TABLE_KEMU, X2(), Y2() + g_uiLayout.aiPair[1], EQUIP_PAGE_FOR_DRAW, rows);
      for (int i = 0; i < n; ++i) DrawEquipSlotItem(rows, n, kemu, i, bodyType);
    }
  }
  DrawInvBagItems(this, X1(), Y1());
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();
  DrawInvPageMoney(X2(), Y2(), player->GetMoney());
  if (m_picked.iItemId != 0)
    if (BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(m_picked.iItemId)))
      DrawItemIcon(def, g_wMouseX, g_wMouseY, def->GetCellWidth() * kSlotCell, def->GetCellHeight() * kSlotCell,
                   bodyType, 1);
  for (int s = 0; s < 3; ++s) {
    if (m_slot[s].iItemId == 0) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(m_slot[s].iItemId));
    if (def == nullptr) continue;
    const int w = def->GetCellWidth() * kSlotCell, h = def->GetCellHeight() * kSlotCell;
    const int left = m_rcSlot[s][0] + (m_rcSlot[s][2] - m_rcSlot[s][0] - w + 1) / 2;
    const int top = m_rcSlot[s][1] + (m_rcSlot[s][3] - m_rcSlot[s][1] - h + 1) / 2;
    DrawItemIcon(def, left, top, w, h, bodyType, 0);
  }
}

void BCAlggagiPanel::DrawTooltip() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (!m_bVisible || player == nullptr) return;
  if (player->m_iDefId == kKemuPlayer) {
    DescribeWornItemUnderPointer(EQUIP_TABLE_14000, player, X2(), Y2());
    if (BCVoUnit* kemu = KemuCompanion(player))
      DescribeWornItemUnderPointer(EQUIP_TABLE_KEMU, kemu, X2(), Y2() + g_uiLayout.aiPair[1]);
  }
  ShowInvGridTooltip(this, X1(), Y1(), g_wMouseX, g_wMouseY, 0);
}

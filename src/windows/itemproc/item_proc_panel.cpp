/*
 * Runs an item-processing window from its static table: layout, choosing an item, drawing and
 * showing the answer. An item chosen in the bag grid or on an equipment page first becomes
 * m_heldSlot, and a release then copies that record into a slot; these records only refer to the
 * item, which stays where it is. Derived windows replace single steps through hooks such as
 * JudgeGridPick, AcceptsHeld and OnPageItem. OpenWith empties the records and the mailbox before
 * showing the window, and Poll later takes the answer from that mailbox under its lock.
 */
#include "windows/itemproc/item_proc_panel.h"

#include <cstdio>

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
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "ui/ui_text_draw.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/panel_results.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"

namespace {
constexpr int kMainBagCells = INV_GRID_COLUMNS * INV_GRID_ROWS;          // 144
constexpr int kSecondBagCells = INV_GRID_COLUMNS * COMPANION_GRID_ROWS;  // 24
constexpr int kWornSlots = 23;
constexpr float kFootprintAlpha = 0.4f;
constexpr int kMoneyFont = 8;
constexpr int kOwnBagNoCountCategory = 3;
constexpr int kOwnBagNoCountClass = 32;
constexpr float kOwnBagPatchAlpha = 0.5f;
constexpr uint32_t kOwnBagCountColour = 0xFF00FF00;

// The first c with origin + edges[c] <= v < origin + edges[c + 1], else -1.
int FindEdge(const int32_t* edges, int count, int origin, int v) {
  // Reads edges[i + 1], so the table needs count + 1 entries. With origin 100 and edges 0, 32, 64,
  // the value 132 belongs to cell 1, and 164 is already outside.
  for (int i = 0; i < count; ++i)
    if (origin + edges[i] <= v && v < origin + edges[i + 1]) return i;
  return -1;
}

int KelIndex() { return g_iNationCode == ITEM_PROC_KEL_NATION ? 1 : 0; }

BCInvBag* MainBagOf(BCVoUnit* unit) { return unit && unit->m_unitPD ? &unit->m_unitPD->m_mainBag : nullptr; }

// A missing player or missing player data reads the same as an empty hand.
int HandItemIdOf(BCVoUnit* unit) { return unit && unit->m_unitPD ? unit->m_unitPD->m_mainBag.m_wHandDefId : 0; }

void DrawTint(BCImage* tint, int left, int top) {
  DrawTintRect(tint, left, top, ITEM_CELL_PIXELS, ITEM_CELL_PIXELS, kFootprintAlpha);
}

// A slot's icon: centred in its rectangle, or at natural size at its
// top-left. A record without a definition draws nothing.
void DrawSlotIcon(const ItemSlotRecord& slot, const ItemProcRect& rc, int bodyType, bool atPoint) {
  if (atPoint) {
    DrawSlotIconUnblended(slot, rc.left, rc.top, bodyType);
    return;
  }
  if (slot.iItemId == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(slot.iItemId));
  if (def == nullptr) return;
  DrawItemIcon(def, rc.left, rc.top, rc.right - rc.left + 1, rc.bottom - rc.top + 1, bodyType, 0);
}

void DrawHeldIcon(const ItemSlotRecord& held, int bodyType) {
  DrawSlotIconUnblended(held, g_wMouseX, g_wMouseY, bodyType);
}

// The caller holds the lock, if there is one. Setting the value back to none makes sure that an
// answer is shown once; without a pending answer, taken is left alone.
bool TakePendingResult(PanelResult& mailbox, PanelResult* taken) {
  if (mailbox.iValue == PANEL_RESULT_NONE) return false;
  *taken = mailbox;
  mailbox.iValue = PANEL_RESULT_NONE;
  return true;
}

BCVoUnit* CompanionOf(BCVoUnit* player) {
  if (player == nullptr || !player->HasCompanion()) return nullptr;
  BCVoObject* companion = player->GetCompanion();
  return companion ? companion->AsUnit() : nullptr;
}

// The 22-byte creature record is what the own bag drawing shows in place
// of an item.
void DrawOwnBagItems(BCVoUnit* player, int originX, int originY) {
  BCInvBag* bag = MainBagOf(player);
  if (bag == nullptr) return;
  const int bodyType = player->GetBodyType();
  // Bounded by the drawn grid and by the bag's own size, whichever is smaller.
  for (int cell = 0; cell < kMainBagCells && cell < bag->GetCellCount(); ++cell) {
    int defId = 0, count = 0;
    CreatureRecord creature{};
    if (!bag->GetCellDataByIndex(cell, &defId, &count, &creature) || defId == 0) continue;
    const int x = originX + g_uiLayout.grid13.aiColumns[cell % INV_GRID_COLUMNS];
    const int y = originY + g_uiLayout.grid13.aiRows[cell / INV_GRID_COLUMNS];
    if (creature.creatureDefId != 0) {
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creature.creatureDefId);
      BCVoUnitDef* unitDef = def ? def->AsUnitDef() : nullptr;
      BCImage* icon = unitDef ? def->GetIconTexture(0, 0) : nullptr;
      if (icon) icon->Draw(float(x), float(y), 0, 1.0f, 1.0f);
      // A cell with a creature never falls back to the item's icon or count, even when the
      // creature's picture is missing.
      continue;
    }
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
    if (def == nullptr) continue;
    if (BCImage* icon = def->GetIconTexture(bodyType, 0)) icon->Draw(float(x), float(y), 0, 1.0f, 1.0f);
    // Every stack but categories 3 and class 32 shows its count, class 8
    // included, on a half-dark patch.
    if (!def->IsStackable() || GetDefCategory(def) == kOwnBagNoCountCategory ||
        def->GetItemClass() == kOwnBagNoCountClass)
      continue;
    BCTextureFont* font = g_pTextureFonts[kMoneyFont];
    if (font == nullptr) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);  // this stack's own count
    int height = 0;
    const int width = UiTextWidth(nullptr, font, text, &height);
    DrawColorRect(float(x - 1), float(y - 1), float(width), float(height), 0xFF000000, kOwnBagPatchAlpha);
    UiDrawText(nullptr, font, x, y, kOwnBagCountColour, text);
  }
}
}  // namespace

// The valid cell range depends on the source: 0 to 143 in the main bag, 0 to 22 for worn items of
// the player or companion, 0 to 23 in the second bag. Source 3 with cell 24 fails, as does any
// unknown source.
bool IsItemSlotCellValid(const ItemSlotRecord& slot) {
  switch (slot.bySource) {
    case 0: return slot.iCell >= 0 && slot.iCell < kMainBagCells;
    case 1:
    case 2: return slot.iCell >= 0 && slot.iCell < kWornSlots;
    case 3: return slot.iCell >= 0 && slot.iCell < kSecondBagCells;
    default: return false;
  }
}

void DrawSlotIconUnblended(const ItemSlotRecord& slot, int x, int y, int bodyType) {
  if (slot.iItemId == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(slot.iItemId));
  BCImage* icon = def ? def->GetIconTexture(bodyType, 0) : nullptr;
  if (icon) icon->Draw(float(x), float(y), 0, 1.0f, 1.0f);
}

bool HandAllowsPageClick(int handItemId) {
  if (handItemId == 0) return true;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(handItemId));
  // A held item without a definition does not block the page; one with a definition needs its flag
  // to be exactly 1.
  return def == nullptr || def->GetItemFlagT() == 1;
}

bool TakePanelResult(PanelResult& mailbox, std::recursive_mutex& lock, PanelResult* taken) {
  // The test and the reset happen under one lock, so an answer written by another thread cannot
  // fall between them and be lost.
  std::lock_guard<std::recursive_mutex> guard(lock);
  return TakePendingResult(mailbox, taken);
}

bool TakePanelResult(PanelResult& mailbox, std::recursive_mutex* lock, PanelResult* taken) {
  if (lock) return TakePanelResult(mailbox, *lock, taken);
  return TakePendingResult(mailbox, taken);
}

ItemProcPanel::ItemProcPanel(const ItemProcSpec& spec) : BCPanel(spec.iPanelId), m_spec(spec) {}

ItemProcPanel::~ItemProcPanel() { m_companionFrame.Release(); }

// Keeps the count within the record and rectangle arrays whatever the table says: 0 becomes 1, and
// 12 becomes 10.
int ItemProcPanel::InputCount() const {
  if (m_spec.iInputCount < 1) return 1;
  return m_spec.iInputCount > ITEM_PROC_MAX_INPUTS ? ITEM_PROC_MAX_INPUTS : m_spec.iInputCount;
}

// The picture index is not checked here; a caller that takes it from a table has to limit it
// first, as PlaceButtonRow does.
int ItemProcPanel::OriginX(int image) const { return m_iLeft + m_imageOffset[image].x; }
int ItemProcPanel::OriginY(int image) const { return m_iTop + m_imageOffset[image].y; }

void ItemProcPanel::ClearAllSlots() {
  m_heldSlot = {};
  m_mainSlot = {};
  for (ItemSlotRecord& slot : m_inputSlots) slot = {};
}

// Throws away an answer that is still waiting, so a newly opened window does not report the result
// of an earlier request. The mailbox can be shared by several windows.
void ItemProcPanel::ResetMailbox() {
  const ItemProcMailbox& box = m_spec.mailbox;
  if (box.pResult == nullptr) return;
  std::recursive_mutex* lock = box.ppLock ? *box.ppLock : nullptr;
  if (lock) {
    std::lock_guard<std::recursive_mutex> guard(*lock);
    box.pResult->iValue = PANEL_RESULT_NONE;
  } else {
    box.pResult->iValue = PANEL_RESULT_NONE;
  }
}

int ItemProcPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  // Layout is virtual, so a derived window's version runs here too; with 0 it builds the buttons
  // instead of moving them.
  Layout(0);
  ClearAllSlots();
  m_companionFrame.Release();
  ResetMailbox();
  return 1;
}

void ItemProcPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  // Layout computes everything from the window's position and picture offsets, so it comes after
  // the base's relayout. The 1 keeps the existing buttons and frame and only moves them.
  Layout(1);
}

void ItemProcPanel::MoveSlotRects() {
  const int x1 = OriginX(0), y1 = OriginY(0);
  m_rcInvGrid = {x1 + 6, y1 + 6, x1 + 214, y1 + 475};
  const int x3 = OriginX(2), y3 = OriginY(2);
  const int k = KelIndex();
  // Table rectangles count from the third picture's origin. With that origin at 500, 300, the slot
  // {18, 13, 96, 90} becomes {518, 313, 596, 390}.
  const ItemProcRect& main = m_spec.rcMain[k];
  m_rcMainSlot = {x3 + main.left, y3 + main.top, x3 + main.right, y3 + main.bottom};
  for (int i = 0; i < ITEM_PROC_MAX_INPUTS; ++i) {
    const ItemProcRect& r = m_spec.rcInputs[k][i];
    // Rectangles past the input count are zeroed, so none keeps an old place on the screen.
    m_rcInputSlots[i] =
        i < InputCount() ? ItemProcRect{x3 + r.left, y3 + r.top, x3 + r.right, y3 + r.bottom} : ItemProcRect{};
  }
}

void ItemProcPanel::Layout(int moveOnly) {
  MoveSlotRects();
  if (moveOnly) m_companionFrame.MoveTo(this);
  // The range test comes first because shifting a 32-bit mask by a negative number or by 32 and
  // more is undefined. The default mask is 8, so only nation 3 finds its bit set: 8 >> 3 is 1.
  const bool kel = m_spec.pKelButtons != nullptr && g_iNationCode >= 0 && g_iNationCode < 32 &&
                   (m_spec.uKelButtonNations >> g_iNationCode & 1u) != 0;
  const ItemProcButtonRow* rows = kel ? m_spec.pKelButtons : m_spec.pButtons;
  const int count = kel ? m_spec.iKelButtonCount : m_spec.iButtonCount;
  const int n = count < ITEM_PROC_MAX_BUTTONS ? count : ITEM_PROC_MAX_BUTTONS;
  // Walks all button slots, not just the table's rows. A slot past the table gets a null row, for
  // which no button is created.
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i) PlaceButtonRow(i, i < n && rows ? &rows[i] : nullptr, moveOnly);
}

void ItemProcPanel::PlaceButtonRow(int slot, const ItemProcButtonRow* row, int moveOnly) {
  if (slot < 0 || slot >= PANEL_BUTTON_COUNT) return;
  int bx = 0, by = 0;
  if (row) {
    // A picture index outside the window's pictures falls back to the third picture, so OriginX
    // and OriginY stay within their array.
    const int image = row->iImage >= 0 && row->iImage < PANEL_IMAGE_COUNT ? row->iImage : 2;
    bx = OriginX(image) + row->dx;
    by = OriginY(image) + row->dy;
  }
  if (moveOnly) {
    if (m_apButtons[slot]) m_apButtons[slot]->MoveTo(bx, by);
    return;
  }
  if (row == nullptr) return;
  // A repeated full layout replaces the button; the old one is owned here and would leak
  // otherwise. Deleting a null slot is harmless.
  delete m_apButtons[slot];
  ButtonDef def;
  def.iId = slot;
  def.x = bx;
  def.y = by;
  def.pszName = row->pszPicture;
  def.byKind = row->byKind;
  def.pfnLCallback = row->pfnLeft;
  def.iLArg1 = row->iLeftArg;
  auto* button = new BCButton;
  button->Init(&def, nullptr, nullptr);
  m_apButtons[slot] = button;
}

void ItemProcPanel::OpenWith(int arg) {
  // Runs before the player is looked up, so even an opening that fails leaves no old item or
  // answer behind.
  ClearAllSlots();
  ResetMailbox();
  m_iOpenArg = arg;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The frame is tried once for this opening; a failure keeps the window
  // hidden when the window says so.
  const int loaded = m_companionFrame.OpenFor(this, player);
  // Returning before StoreVisible is what keeps the window hidden. Windows that clear the flag
  // open without the frame.
  if (!loaded && m_spec.bFailedFrameKeepsHidden) return;
  StoreVisible(1);
}

void ItemProcPanel::Close() { Deactivate(); }

void ItemProcPanel::ReleasePicture() {
  // A picture marked as not owned belongs to someone else: it is neither freed nor removed from
  // the window.
  if (m_abImageNotOwned[2] || m_apImages[2] == nullptr) return;
  m_apImages[2]->Release();
  delete m_apImages[2];
  m_apImages[2] = nullptr;
}

bool ItemProcPanel::LoadPictureAndFrame(const char* path, BCVoUnit* player) {
  ReleasePicture();
  // The old flag must first decide the release above; cleared any earlier, it would let a borrowed
  // picture be freed. From here on the window owns the slot.
  m_abImageNotOwned[2] = 0;
  auto* picture = new BCImage;
  // Stored before loading, so that ReleasePicture can find and free it when the load fails.
  m_apImages[2] = picture;
  if (!picture->Load(path, GFX_POOL_MANAGED)) {
    ReleasePicture();
    return false;
  }
  if (!m_companionFrame.OpenFor(this, player)) {
    // Hidden: nothing would free the picture until the next opening.
    ReleasePicture();
    return false;
  }
  return true;
}

int ItemProcPanel::Deactivate() {
  // A window that is already hidden skips the whole step, so closing twice does no harm; the
  // answer is 1 either way.
  if (m_bVisible) {
    if (m_spec.bClosesNumberBox) g_bcUI.CloseNumberInputBox();
    m_companionFrame.Release();
    StoreVisible(0);
  }
  return 1;
}

int ItemProcPanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    OpenWith(0);
  // Reports the state actually reached: 0 also after an opening that failed for want of a player
  // or frame.
  return m_bVisible;
}

int ItemProcPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The companion frame counts as part of the window, although it lies outside the window's own
  // pictures.
  if (m_companionFrame.HitTest(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

int ItemProcPanel::IsInInvGrid(int x, int y) {
  return IsPointInRect(m_rcInvGrid.left, m_rcInvGrid.top, m_rcInvGrid.right, m_rcInvGrid.bottom, x, y);
}

int ItemProcPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  const int c = FindEdge(g_uiLayout.grid13.aiColumns, INV_GRID_COLUMNS, OriginX(0), x);
  const int r = FindEdge(g_uiLayout.grid13.aiRows, INV_GRID_ROWS, OriginY(0), y);
  // Both outputs are written even on failure, with -1 for the direction that missed; a caller that
  // does not need one may pass null.
  if (column) *column = c;
  if (row) *row = r;
  return c != -1 && r != -1 ? 1 : 0;
}

int ItemProcPanel::IsInBagGrid(int x, int y) {
  if (!(m_spec.uDrawFlags & ITEM_PROC_DRAW_SECOND_GRID)) return 0;
  return IsPointInRect(g_rcBagGrid.left, g_rcBagGrid.top, g_rcBagGrid.right, g_rcBagGrid.bottom, x, y);
}

int ItemProcPanel::GetBagCellAt(int x, int y, int* column, int* row) {
  // A window without the second grid stops here, as does a point outside it, and the outputs then
  // keep the caller's values.
  if (!IsInBagGrid(x, y)) return 0;
  const int c = FindEdge(g_uiLayout.grid14.aiColumns, INV_GRID_COLUMNS, g_rcBagGrid.left, x);
  const int r = FindEdge(g_uiLayout.grid14.aiRows, COMPANION_GRID_ROWS, g_rcBagGrid.top, y);
  if (column) *column = c;
  if (row) *row = r;
  return c != -1 && r != -1 ? 1 : 0;
}

void* ItemProcPanel::GetInputSlot(int index) {
  if (index < 0 || index >= InputCount()) return nullptr;
  // The pointer leads into the panel's own record, so the caller can change the slot through it
  // but must not free it.
  return &m_inputSlots[index];
}

int ItemProcPanel::IsInInputSlot(int x, int y, int index) {
  if (index < 0 || index >= InputCount()) return 0;
  const ItemProcRect& r = m_rcInputSlots[index];
  return IsPointInRect(r.left, r.top, r.right, r.bottom, x, y);
}

int ItemProcPanel::IsInMainSlot(int x, int y) const {
  return IsPointInRect(m_rcMainSlot.left, m_rcMainSlot.top, m_rcMainSlot.right, m_rcMainSlot.bottom, x, y);
}

// Moves the held record to the one kind of slot the caller names, if the pointer is over it.
// Whatever the slot held is overwritten; when nothing is hit, the held record stays. Only the
// first two inputs are tried, and IsInInputSlot refuses the second when the window has just one.
void ItemProcPanel::DropHeldOn(int x, int y, HeldTarget target, ItemSlotRecord& resultSlot) {
  ItemSlotRecord* slot = nullptr;
  if (target == HELD_TO_MAIN && IsInMainSlot(x, y)) slot = &m_mainSlot;
  if (target == HELD_TO_INPUT)
    for (int i = 0; i < 2 && slot == nullptr; ++i)
      if (IsInInputSlot(x, y, i)) slot = &m_inputSlots[i];
  if (target == HELD_TO_RESULT && IsInResultSlot(x, y)) slot = &resultSlot;
  if (slot == nullptr) return;
  *slot = m_heldSlot;
  m_heldSlot = {};
}

void ItemProcPanel::ResetSlots() { ClearAllSlots(); }

int ItemProcPanel::PickFromGrid(int x, int y) {
  int column = -1, row = -1;
  // A point outside the grid answers 1, not 0: the release may still be meant for a slot or a
  // button.
  if (!IsInInvGrid(x, y) || !GetInvCellAt(x, y, &column, &row)) return 1;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCInvBag* bag = MainBagOf(player);
  if (bag == nullptr) return 0;
  int defId = 0, anchor = -1;
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor) || defId == 0) return 1;
  if (anchor < 0 || anchor >= kMainBagCells) return 1;
  // The hook gets the clicked cell, while the record below stores the anchor. Any cell of a large
  // item therefore leads to the same record.
  const int judgement = JudgeGridPick(bag, column, row, defId);
  if (judgement == ITEM_PROC_PICK_REFUSED) return 0;
  if (judgement != ITEM_PROC_PICK_TAKE) return 1;
  // A pick replaces the id, cell and source but carries iSecond over from the previous held
  // record.
  const int32_t keep = m_heldSlot.iSecond;
  m_heldSlot = {defId, keep, anchor, 0};
  return 1;
}

int ItemProcPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  // The mark is tested before the id filter, so a marked item gets its refusal line even if the
  // window would not take it anyway.
  if (m_spec.iMarkedRefusalText && bag->GetCellMark(column, row) != 0) {
    ReportLine(m_spec.iMarkedRefusalText);
    return ITEM_PROC_PICK_REFUSED;
  }
  if (m_spec.pfnAcceptGridItem && !m_spec.pfnAcceptGridItem(defId)) return ITEM_PROC_PICK_IGNORE;
  return ITEM_PROC_PICK_TAKE;
}

// The order is fixed: equipment pages, then grid and slots, then buttons. A 0 from the second step
// keeps the buttons from seeing the release.
int ItemProcPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  ClickPagesOnLeftRelease(x, y, player);
  // The page handlers can be replaced by derived windows, so the player is looked up again instead
  // of using the pointer from before the call.
  player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  if (!TakeOnLeftRelease(x, y, player)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

int ItemProcPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  // Unlike the left release, the right one does not walk the equipment pages first.
  if (!TakeOnRightRelease(x, y, player)) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

void ItemProcPanel::ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) {
  const int hand = HandItemIdOf(player);
  if (HandLetsPageClick(hand)) ClickCharPage(x, y, player, hand);
}

int ItemProcPanel::TakeOnLeftRelease(int x, int y, BCVoUnit*) {
  // PickFromGrid may have just filled the held record, so picking and staging share this path.
  // Usually it takes two releases: one on the grid picks the item, and the next over a slot stages
  // it.
  if (!PickFromGrid(x, y)) return 0;
  if (m_heldSlot.iItemId != 0 && AcceptsHeld(m_heldSlot)) {
    for (int i = 0; i < InputCount(); ++i) {
      if (!IsInInputSlot(x, y, i)) continue;
      // The slot's earlier record is overwritten, and the break stops at the first slot under the
      // pointer.
      m_inputSlots[i] = m_heldSlot;
      m_heldSlot = {};
      break;
    }
  }
  return 1;
}

int ItemProcPanel::TakeOnRightRelease(int x, int y, BCVoUnit*) {
  if (!PickFromGrid(x, y)) return 0;
  // The pointer's place does not matter here. A right release on a grid item stages it at once,
  // and one elsewhere in the window stages an item picked earlier.
  if (m_heldSlot.iItemId != 0 && AcceptsHeld(m_heldSlot)) {
    m_inputSlots[0] = m_heldSlot;
    m_heldSlot = {};
  }
  return 1;
}

int ItemProcPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return 1;
}

int ItemProcPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

int ItemProcPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  return 1;
}

// ---- the page walk

void ItemProcPanel::ClickCharPage(int x, int y, BCVoUnit* player, int handItemId) {
  // The player's definition id selects the page. Other kinds have none, and the handlers' answers
  // are dropped, so a page cannot stop the rest of the release.
  const int kind = player->m_iDefId;
  if (kind == 12000 || kind == 12001)
    OnCharPageInput1(x, y, player, handItemId);
  else if (IsUnitKind13000(kind))
    OnCharPageInput2(x, y, player, handItemId);
  else if (kind == 14000)
    OnCharPageInput3(x, y, player, handItemId);
  else if (IsMecaDriverKind(kind))
    OnCharPageInput4(x, y, player, handItemId);
}

int ItemProcPanel::WalkPage(int x, int y, BCVoUnit* player, int page) {
  // Tested before the player, so a window that ignores pages answers 1 even without one.
  if (m_spec.pagePolicy == ITEM_PROC_PAGE_IGNORE) return 1;
  if (player == nullptr) return 0;
  struct Part {
    EquipTableKind table;
    BCVoUnit* wearer;
    int originY;
    uint8_t source;
  };
  Part parts[2];
  int count = 0;
  const int px = EquipPageOriginX(this);
  BCVoUnit* companion = CompanionOf(player);
  switch (page) {
    case EQUIP_TABLE_12000:
      parts[count++] = {EQUIP_TABLE_12000, player, EquipPageOriginY(this), 1};
      if (companion && (IsHorseCarrierKind(companion->m_iDefId) || IsTigerCarrierKind(companion->m_iDefId)))
        parts[count++] = {EQUIP_TABLE_HORSE_TIGER, companion, CompanionPageOriginY(this), 2};
      break;
    case EQUIP_TABLE_13000: parts[count++] = {EQUIP_TABLE_13000, player, EquipPageOriginY(this), 1}; break;
    case EQUIP_TABLE_14000:
      parts[count++] = {EQUIP_TABLE_14000, player, EquipPageOriginY(this), 1};
      if (companion && IsKemuCarrierKind(companion->m_iDefId))
        parts[count++] = {EQUIP_TABLE_KEMU, companion, CompanionPageOriginY(this), 2};
      break;
    // The driver's page adds no companion part, unlike the 12000 and 14000 pages; the carrier is
    // walked by its own call with the meca table.
    case EQUIP_TABLE_10000: parts[count++] = {EQUIP_TABLE_10000, player, EquipPageOriginY(this), 1}; break;
    case EQUIP_TABLE_MECA:
      if (companion && IsMecaCarrierKind(companion->m_iDefId))
        parts[count++] = {EQUIP_TABLE_MECA, companion, CompanionPageOriginY(this), 2};
      break;
    default: return 1;
  }
  for (int p = 0; p < count; ++p) {
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    const int n = BuildEquipPageTable(parts[p].table, px, parts[p].originY, EQUIP_PAGE_FOR_HOVER, rows);
    const bool characterPage = parts[p].source == 1;
    for (int i = 0; i < n; ++i) {
      const EquipSlotRect& row = rows[i];
      // The walk does not stop at the first row hit. While OnPageItem answers 1, a later row under
      // the same point is offered too, and with the pick policy the last one stays held.
      if (!IsPointInRect(row.iLeft, row.iTop, row.iRight, row.iBottom, x, y)) continue;
      BCVoObject* item = GetEquipPageRowItem(parts[p].wearer, row);
      int slot = row.iSlot;
      if (item == nullptr) {
        // An empty slot 1 beside a two-handed item in slot 0 gives that item.
        if (!characterPage || row.bySource != EQUIP_PAGE_ROW_EQUIP || row.iSlot != 1) continue;
        BCVoObject* first = parts[p].wearer->GetEquip(0);
        if (first == nullptr || !first->IsTwoHanded()) continue;
        item = first;
        // The record must name the slot where the item really is, so a click on the empty slot 1
        // is passed on as slot 0.
        slot = 0;
      }
      if (!OnPageItem(item, slot, parts[p].source)) return 0;
    }
  }
  return 1;
}

int ItemProcPanel::OnPageItem(BCVoObject* item, int slot, uint8_t source) {
  if (m_spec.pagePolicy == ITEM_PROC_PAGE_REFUSE) {
    // A window without a refusal text still ends the walk, only silently.
    if (m_spec.iPageRefusalText) ReportLine(m_spec.iPageRefusalText);
    return 0;
  }
  const int32_t keep = m_heldSlot.iSecond;
  m_heldSlot = {item->m_iDefId, keep, slot, source};
  return 1;
}

int ItemProcPanel::OnCharPageInput1(int x, int y, void* unit, int) {
  return WalkPage(x, y, static_cast<BCVoUnit*>(unit), EQUIP_TABLE_12000);
}
int ItemProcPanel::OnCharPageInput2(int x, int y, void* unit, int) {
  return WalkPage(x, y, static_cast<BCVoUnit*>(unit), EQUIP_TABLE_13000);
}
int ItemProcPanel::OnCharPageInput3(int x, int y, void* unit, int) {
  return WalkPage(x, y, static_cast<BCVoUnit*>(unit), EQUIP_TABLE_14000);
}
int ItemProcPanel::OnCharPageInput4(int x, int y, void* unit, int) {
  return WalkPage(x, y, static_cast<BCVoUnit*>(unit), EQUIP_TABLE_10000);
}
int ItemProcPanel::OnCompanionPageInput1(int x, int y, int, void*, int) {
  // The unit passed in is not used: WalkPage starts from the player and finds the companion
  // itself.
  return WalkPage(x, y, g_bcMyUnit.GetUnit(), EQUIP_TABLE_MECA);
}
int ItemProcPanel::OnCompanionPageInput2(int x, int y, int, void*, int) {
  return WalkPage(x, y, g_bcMyUnit.GetUnit(), EQUIP_TABLE_MECA);
}

int ItemProcPanel::WalkDriverAndCarrierPages(int x, int y, void* unit, int handItemId) {
  // The qualified name skips a derived override, so a window may call this function from its own
  // OnCharPageInput4 without endless recursion.
  ItemProcPanel::OnCharPageInput4(x, y, unit, handItemId);
  auto* player = static_cast<BCVoUnit*>(unit);
  if (player == nullptr || !player->HasCompanion()) return 1;
  BCVoObject* companion = player->GetCompanion();
  const int kind = companion ? companion->m_iDefId : 0;
  if (!IsMecaCarrierKind(kind)) return 1;
  // These two calls stay virtual, so a window that takes nothing from the carrier can answer 1
  // there.
  if (IsMeca2CarrierKind(kind))
    OnCompanionPageInput2(x, y, kind, companion, handItemId);
  else
    OnCompanionPageInput1(x, y, kind, companion, handItemId);
  return 1;
}

// ---- drawing

void ItemProcPanel::Draw() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const uint32_t flags = m_spec.uDrawFlags;
  const int x1 = OriginX(0), y1 = OriginY(0);
  // Drawing goes from back to front: pictures, footprint, items, buttons, and the slot icons on
  // top. Moving a step changes what covers what.
  DrawPicturesBlended();
  if (flags & ITEM_PROC_DRAW_SECOND_GRID) DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  m_companionFrame.Draw();

  // The hand's footprint over the grid: red where it leaves the grid or a
  // cell is taken, blue where it is free; only cells inside the grid.
  const int hand = HandItemIdOf(player);
  BCVoObjectDef* handDef = hand ? g_bcVoDefMgr.GetDef(uint32_t(hand)) : nullptr;
  int col = -1, row = -1;
  const int mx = g_wMouseX, my = g_wMouseY;
  if (handDef && IsInInvGrid(mx, my) && GetInvCellAt(mx, my, &col, &row)) {
    const int w = handDef->GetCellWidth(), h = handDef->GetCellHeight();
    // One flag for the whole footprint: an item two cells wide over the last column turns its one
    // visible cell red, even if that cell is free.
    const bool out = col + w > INV_GRID_COLUMNS || row + h > INV_GRID_ROWS;
    BCInvBag* bag = MainBagOf(player);
    for (int i = 0; i < w; ++i) {
      for (int j = 0; j < h; ++j) {
        const int c = col + i, r = row + j;
        if (c >= INV_GRID_COLUMNS || r >= INV_GRID_ROWS) continue;
        int anchor = -1, id = 0;
        const bool taken = bag && bag->GetItemAt(c, r, &anchor, &id);
        DrawTint(out || taken ? g_pRedTex : g_pBlueTex, x1 + g_uiLayout.grid13.aiColumns[c],
                 y1 + g_uiLayout.grid13.aiRows[r]);
      }
    }
  }

  DrawEquipPages();
  if (flags & ITEM_PROC_DRAW_OWN_BAG)
    DrawOwnBagItems(player, x1, y1);
  else
    DrawInvBagItems(this, x1, y1);
  if (flags & ITEM_PROC_DRAW_SECOND_GRID) DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
  for (BCButton* button : m_apButtons)
    if (button && button->m_bShown) button->Draw();

  const int bodyType = player->GetBodyType();
  // The held icon is drawn once, either here under the slots or after them, depending on the same
  // flag.
  if (flags & ITEM_PROC_DRAW_HELD_UNDER_SLOTS) DrawHeldIcon(m_heldSlot, bodyType);
  DrawSlotIcon(m_mainSlot, m_rcMainSlot, bodyType, true);
  const bool inputsAtPoint = (flags & ITEM_PROC_DRAW_INPUTS_AT_POINT) != 0;
  const int inputDx = inputsAtPoint && KelIndex() == 0 ? 2 : 0;
  for (int i = 0; i < InputCount(); ++i) {
    ItemProcRect rc = m_rcInputSlots[i];
    // rc is a copy, so the shift moves only the icon and not the area that accepts a click.
    rc.left += inputDx;
    DrawSlotIcon(m_inputSlots[i], rc, bodyType, inputsAtPoint);
  }
  if (!(flags & ITEM_PROC_DRAW_HELD_UNDER_SLOTS)) DrawHeldIcon(m_heldSlot, bodyType);

  const bool kel = g_iNationCode == ITEM_PROC_KEL_NATION;
  DrawMoneyTextAligned(g_pTextureFonts[kMoneyFont], float(OriginX(1) + (kel ? 208 : 214)),
                       float(OriginY(1) + (kel ? 238 : 263)), player->GetMoney(), nullptr);
}

void ItemProcPanel::DrawEquipPages() { DrawEquipPageOfPlayer(this, &m_companionFrame); }

void ItemProcPanel::DrawWithoutHeld() {
  // The base drawing has no switch for the held icon, so the record is emptied for the call and
  // put back. The qualified call keeps a derived Draw from calling itself through here.
  const ItemSlotRecord held = m_heldSlot;
  m_heldSlot = {};
  ItemProcPanel::Draw();
  m_heldSlot = held;
}

void ItemProcPanel::DrawTooltip() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return;
  // While the hand carries an item, no tooltip of any kind appears.
  if (HandItemIdOf(player) != 0) return;
  const uint32_t flags = m_spec.uDrawFlags;
  if ((flags & ITEM_PROC_TIP_NONE_WHILE_COUNT_BOX) && IsOwnCountBoxOpen()) return;
  ShowEquipPageTooltipOfPlayer(this);
  const int mx = g_wMouseX, my = g_wMouseY;
  if (!(flags & ITEM_PROC_TIP_NO_INV_GRID)) ShowInvGridTooltip(this, OriginX(0), OriginY(0), mx, my, 0);
  if (flags & ITEM_PROC_TIP_SECOND_GRID) ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, mx, my, 0);
  if (flags & ITEM_PROC_TIP_SLOTS) {
    // A record whose cell lies outside its source is never read.
    for (int i = 0; i < InputCount(); ++i)
      if (m_inputSlots[i].iItemId != 0 && !IsItemSlotCellValid(m_inputSlots[i])) return;
    // Reached only when every filled input passed the check; one bad record suppresses the
    // tooltips of all slots.
    ShowPanelSlotTooltip(this, 0, 0, mx, my, InputCount());
  }
}

// ---- the answer

void ItemProcPanel::Poll() {
  // A hidden window leaves the mailbox alone, so an answer that comes after closing waits there
  // until another window takes it or an opening resets it.
  if (!m_bVisible) return;
  const ItemProcMailbox& box = m_spec.mailbox;
  if (box.pResult == nullptr) return;
  PanelResult taken;
  if (!TakePanelResult(*box.pResult, box.ppLock ? *box.ppLock : nullptr, &taken)) return;
  // Shown after the lock is left: a message box must never wait on the
  // network thread.
  const int code = taken.byCode;
  // Codes past the end of the table use the default text, as do all codes when the window has no
  // table.
  const int textId = box.aiCodeTexts && code < box.iCodeCount ? box.aiCodeTexts[code] : box.iDefaultText;
  m_iLastShownCode = code;
  const char* text = g_bcTextList.GetText(textId);
  AddSystemChatMsg(text ? text : "");
  ReportBox(textId);
  // Last step, after the texts are out. It empties the held record as well, so a window that wants
  // to keep it must save it around this call.
  if (box.bClearSlots) ClearAllSlots();
}

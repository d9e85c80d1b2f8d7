/*
 * Collects one item and up to three materials from the bags and sends them to the server in one
 * command. Grid clicks fill m_heldSlot, and DropHeld or PlaceByKind moves that record to the input
 * slot or a material slot. The first button only asks; the yes handler resets the convert mailbox,
 * sends the packet and empties the material slots. Poll takes the answer from that mailbox, which
 * other windows also reset, so it is used under g_csPanelResult.
 */
#include "windows/itemproc/grade_panel.h"

#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_support.h"
#include "uimgr/ui.h"

namespace {
constexpr int kLockedState = 2;
constexpr int kMaxGrade = 400;
constexpr int kTextLocked = 769;
constexpr int kTextWorn = 481;
constexpr int kTextWorn13000 = 462;
constexpr int kTextQuestion = 1502;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseGrade2ItemPanel},
    {2, 13, 105, ".\\img\\inter\\common\\strong", OnGrade2ItemButton},
    {2, 102, 105, ".\\img\\inter\\common\\cancel", OnCloseGrade2ItemPanel},
};

const ItemProcRect kMaterialRects[GRADE2ITEM_MATERIALS] = {{141, 18, 165, 42}, {141, 47, 165, 71}, {141, 77, 165, 101}};

ItemProcSpec MakeGradeSpec() {
  ItemProcSpec spec = MakeConversionSpec(GRADE2ITEM_PANEL_ID, "BCGrade2ItemPanel", kButtons);
  // The window has no main slot.
  spec.rcMain[0] = spec.rcMain[1] = ItemProcRect{};
  spec.bFailedFrameKeepsHidden = 1;
  return spec;
}

BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

// A hidden window counts as none, so a yes given after the window was closed sends nothing.
BCGrade2ItemPanel* ShownGradeWindow() {
  auto* panel = dynamic_cast<BCGrade2ItemPanel*>(g_bcUI.GetPanel(GRADE2ITEM_PANEL_ID));
  return panel && panel->m_bVisible ? panel : nullptr;
}
}  // namespace

const ItemProcSpec g_grade2ItemSpec = MakeGradeSpec();
// Kept outside the window, so closing and reopening it does not shorten the wait between two
// requests.
RequestThrottle g_grade2ItemSendTime(1000);

// Returns nonzero when the packet may be sent. MakeUnitCmdPacket has to run before the parameters,
// because they are written over the packet it builds, just after the header and the common
// command.
int MakeGrade2ItemPacket(uint8_t* packet, uint32_t tick, uint32_t actor, const ItemSlotRecord& item,
                         const ItemSlotRecord (&materials)[GRADE2ITEM_MATERIALS]) {
  // The common command first, then its parameter bytes laid over by
  // offset: the same bytes under every compiler and packing.
  BSUnitCmd cmd;
  cmd.m_iServerTick = tick;
  cmd.m_iCmdCode = UNIT_CMD_GRADE2ITEM;
  cmd.m_iActorId = actor;
  MakeUnitCmdPacket(cmd, packet);
  CCoder coder;
  coder.Attach(packet, PACKET_BUFFER_SIZE);
  coder.m_pCursor = packet + PACKET_HEADER_SIZE + UNIT_CMD_SIZE;
  // Bytes 0-1 hold the item id, 2 the cell, 3 the source, and 4-5, 6-7 and 8-9 the material ids;
  // 10-11 stay 0. Ids are cut to 16 bits and the cell to 8. Materials travel by id alone, without
  // cell or source, and an empty material slot is sent as 0.
  uint8_t bytes[12] = {};
  StoreU16(bytes + 0, uint16_t(item.iItemId));
  bytes[2] = uint8_t(item.iCell);
  bytes[3] = item.bySource;
  for (int i = 0; i < GRADE2ITEM_MATERIALS; ++i) StoreU16(bytes + 4 + 2 * i, uint16_t(materials[i].iItemId));
  return coder.WriteAt(bytes, int(sizeof bytes), 13);
}

// The grade limit is exclusive: 399 passes and 400 does not.
bool BCGrade2ItemPanel::IsMainItem(int defId) {
  BCVoObjectDef* def = DefOf(defId);
  return def != nullptr && item_request::GradeOf(def) < kMaxGrade && ProcessFlagOf(def) == 1;
}

bool BCGrade2ItemPanel::IsMaterial(int defId) { return IsItemGroup48358(defId); }

// Material rectangles are offsets from origin 2 and are rebuilt on every layout, moves included,
// or hit tests and icons would stay at the old place. With that origin at (100, 200), slot 0
// becomes 241, 218, 265, 242.
void BCGrade2ItemPanel::Layout(int moveOnly) {
  ConversionPanel::Layout(moveOnly);
  const int x3 = OriginX(2), y3 = OriginY(2);
  for (int i = 0; i < GRADE2ITEM_MATERIALS; ++i) {
    const ItemProcRect& r = kMaterialRects[i];
    m_rcMaterials[i] = {x3 + r.left, y3 + r.top, x3 + r.right, y3 + r.bottom};
  }
}

void BCGrade2ItemPanel::OpenWith(int arg) {
  ClearMaterialSlots();
  ConversionPanel::OpenWith(arg);
}

// The material slots are this class's own, so they are cleared here beside the base class's slots.
void BCGrade2ItemPanel::ResetSlots() {
  ConversionPanel::ResetSlots();
  ClearMaterialSlots();
}

int BCGrade2ItemPanel::IsInMaterialSlot(int x, int y, int index) {
  if (index < 0 || index >= GRADE2ITEM_MATERIALS) return 0;
  return InRect(m_rcMaterials[index], x, y) ? 1 : 0;
}

void BCGrade2ItemPanel::ClearMaterialSlots() {
  for (ItemSlotRecord& slot : m_materials) slot = {};
}

// The lock is tested before the kind, so a locked cell is refused with a chat line even when the
// window would not take its item. An unsuitable item in an unlocked cell is ignored silently.
int BCGrade2ItemPanel::JudgeGridPick(BCInvBag* bag, int column, int row, int defId) {
  if (bag->GetExpiryKindAt(row * INV_GRID_COLUMNS + column) == kLockedState) {
    ReportLine(kTextLocked);
    return ITEM_PROC_PICK_REFUSED;
  }
  return MainGridTakes(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

bool BCGrade2ItemPanel::MainGridTakes(int defId) const { return IsMainItem(defId) || IsMaterial(defId); }
bool BCGrade2ItemPanel::SecondGridTakes(int defId) const { return IsMaterial(defId); }

// Page items are never taken; the click only produces a line. Text 462 needs all three conditions,
// a click through OnCharPageInput2, source 1 and an id outside the body group; otherwise it is
// text 481.
int BCGrade2ItemPanel::OnPageItem(BCVoObject* item, int, uint8_t source) {
  const bool equipRow13000 = m_bPage13000 && source == 1 && !IsBodyCompoDefId(item->m_iDefId);
  ReportLine(equipRow13000 ? kTextWorn13000 : kTextWorn);
  return 1;
}

int BCGrade2ItemPanel::OnCharPageInput2(int x, int y, void* unit, int handItemId) {
  // The flag is raised only around the base call, so that OnPageItem can tell this page from the
  // others. Left set, it would change the line for later clicks elsewhere.
  m_bPage13000 = true;
  ItemProcPanel::OnCharPageInput2(x, y, unit, handItemId);
  m_bPage13000 = false;
  return 1;
}

int BCGrade2ItemPanel::OnCharPageInput4(int x, int y, void* unit, int handItemId) {
  ItemProcPanel::OnCharPageInput4(x, y, unit, handItemId);
  return 1;
}

// The item's kind decides which slots are tested: a main item fits only input 0, a material only
// the material slot under the pointer. A release anywhere else places nothing.
void BCGrade2ItemPanel::DropHeld(int x, int y) {
  const int id = m_heldSlot.iItemId;
  if (IsMainItem(id)) {
    if (IsInInputSlot(x, y, 0)) Place(m_inputSlots[0]);
    return;
  }
  if (!IsMaterial(id)) return;
  for (int i = 0; i < GRADE2ITEM_MATERIALS; ++i) {
    if (!IsInMaterialSlot(x, y, i)) continue;
    Place(m_materials[i]);
    return;
  }
}

void BCGrade2ItemPanel::PlaceByKind() {
  const int id = m_heldSlot.iItemId;
  if (id == 0 || DefOf(id) == nullptr) return;
  if (IsMainItem(id)) {
    Place(m_inputSlots[0]);
    return;
  }
  if (!IsMaterial(id)) return;
  // The first free material slot, else the first.
  int target = 0;
  // With slots 0 and 2 filled the target is 1; with all three filled it stays 0 and the new
  // material goes there.
  for (int i = 0; i < GRADE2ITEM_MATERIALS; ++i) {
    if (m_materials[i].iItemId != 0) continue;
    target = i;
    break;
  }
  Place(m_materials[target]);
}

int BCGrade2ItemPanel::TakeOnRightRelease(int x, int y, BCVoUnit* player) {
  if (!PickFromGrid(x, y)) return 0;
  int column = -1, row = -1;
  // The third bag is read here directly, for materials with an anchor from 0 to 23. Anything else
  // leaves the held record as PickFromGrid left it, and PlaceByKind runs either way.
  if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &column, &row)) {
    BCInvBag* bag = player->GetInvBag3();
    int defId = 0, anchor = -1;
    if (bag && bag->GetItemDetailAt(column, row, &defId, &anchor) && defId && anchor >= 0 && anchor < 24 &&
        DefOf(defId) && IsMaterial(defId))
      m_heldSlot = {defId, 0, anchor, 3};
  }
  PlaceByKind();
  return 1;
}

void BCGrade2ItemPanel::Draw() {
  ConversionPanel::Draw();
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  // The base class does not know the material slots, so their icons are drawn here, after its own
  // drawing. Empty slots and ids without a definition or icon are skipped.
  for (int i = 0; i < GRADE2ITEM_MATERIALS; ++i) {
    BCVoObjectDef* def = DefOf(m_materials[i].iItemId);
    BCImage* icon = def ? def->GetIconTexture(player->GetBodyType(), 0) : nullptr;
    if (icon) icon->Draw(float(m_rcMaterials[i].left), float(m_rcMaterials[i].top), 0, 1.0f, 1.0f);
  }
}

// While the window is hidden, an answer is left in the mailbox untaken; the next request's reset
// discards it.
void BCGrade2ItemPanel::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  if (!TakePanelResult(g_itemConvertResult, *g_csPanelResult, &taken)) return;
  const int code = taken.byCode;
  m_iLastShownCode = code;
  // Codes 0 to 3 have their own texts, so code 2 shows text 54; any other code shows 55.
  const int textId = code == 0 ? 63 : code == 1 ? 64 : code == 2 ? 54 : code == 3 ? 12 : 55;
  ShowAnswerText(code, textId);
  // The item stays for the next conversion; the materials are used up.
  m_mainSlot = {};
  ClearMaterialSlots();
}

// The question is asked even with an empty slot; the checks are made in the yes handler.
int32_t OnGrade2ItemButton(intptr_t, intptr_t, BCButton*) {
  const char* text = g_bcTextList.GetText(kTextQuestion);
  g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_YES_NO, OnRequestGrade2Item, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t OnRequestGrade2Item(intptr_t, intptr_t, BCButton*) {
  OnMsgBoxClose(0, 0, nullptr);
  BCGrade2ItemPanel* window = ShownGradeWindow();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (window == nullptr || player == nullptr) return 0;
  const ItemSlotRecord item = window->m_inputSlots[0];
  if (item.iItemId == 0) return 0;
  const uint32_t now = timeGetTime();
  // A request that comes too soon returns before anything is changed, so the item and materials
  // stay in their slots.
  if (g_grade2ItemSendTime.IsBlocked(now)) return 1;
  {
    // The reset comes before the send: an old answer cannot then pass for this one, and a quick
    // new answer is not wiped.
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    g_itemConvertResult.byCode = 0;
    g_itemConvertResult.iValue = PANEL_RESULT_NONE;
  }
  g_grade2ItemSendTime.MarkSent(now);
  uint8_t packet[PACKET_BUFFER_SIZE];
  if (MakeGrade2ItemPacket(packet, g_iServerTick, uint32_t(player->m_iServerId), item, window->m_materials))
    SendGameMsg(packet, 0);
  // Cleared only after the packet has copied the ids, and also when no packet was made. The item
  // itself stays in its slot.
  window->ClearMaterialSlots();
  return 1;
}

int32_t OnCloseGrade2ItemPanel(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(GRADE2ITEM_PANEL_ID)) panel->Close();
  return 1;
}

/*
 * Runs the shortcut bar: it draws one page of slots, lets them be dragged or filled from the hand,
 * and uses them by slot or key. g_hotSlotBlock is the shared state and m_abyBlock the window's
 * copy. Open loads the copy and builds a button for each filled slot; SetHotSlot changes the copy,
 * writes it back and sends it to the server. SetDragSource records where a drag began, and
 * OnLButtonUp turns the release into SetHotSlot calls.
 */
#include "windows/inventory/hot_slot_panel.h"

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/fixed_packets.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/play_control_state.h"
#include "rules/tables/inv_bag.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "ui/shared_button_images.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/ui.h"
#include "windows/inventory/skill_row_tooltip.h"
#include "windows/quest/shared_small_functions.h"
#include "windows/social/emoticons.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kBodyImage = 6;
constexpr int kOverlayImage = 63;
constexpr int kPageForward = 0;
constexpr int kPageBack = 1;
constexpr int kLastControl = 102;
// Left edges of slots 1 to 10. The gap between 179 and 300 leaves room for slot 0 at 239 and the
// page arrows at 224 and 270.
constexpr int kSlot1X[10] = {21, 61, 100, 140, 179, 300, 340, 379, 419, 458};
constexpr int kCountFont = 8;  // 8 points
constexpr int kPageFont = 6;   // 9 points
constexpr int kPageFieldX = 248, kPageFieldWidth = 13, kPageFieldY = 62;
constexpr uint32_t kPageColor = 0xff00ff00u;
constexpr uint32_t kCountBoxColor = 0xff000000u;
constexpr float kCountBoxAlpha = 0.6f;

struct IdSpan {
  int first, last;
};
bool InSpans(int id, const IdSpan* spans, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (id >= spans[i].first && id <= spans[i].last) return true;
  return false;
}

const IdSpan kSpecialSpans[] = {
    {47792, 47792}, {48014, 48014}, {49417, 49417}, {49008, 49008}, {48333, 48333}, {48386, 48386}, {49472, 49472},
    {49164, 49165}, {49170, 49171}, {49294, 49294}, {49414, 49414}, {49493, 49494}, {49496, 49498}, {49559, 49562},
    {49722, 49722}, {49770, 49770}, {48473, 48474}, {49676, 49676}, {47944, 47944}, {47954, 47954}, {48317, 48317},
    {49551, 49551}, {49555, 49556}, {49737, 49737}, {48363, 48363}, {49594, 49594}, {49776, 49776}, {49266, 49269},
    {49275, 49276}, {49286, 49287}, {49335, 49336}, {49547, 49549}, {49600, 49600}, {49602, 49602}, {48479, 48479},
    {49984, 49984}, {49778, 49779}, {49798, 49798}, {49772, 49772}, {49484, 49485}, {49487, 49487}, {49489, 49489},
    {48048, 48048}, {49558, 49558}, {48316, 48316}, {49295, 49295}, {49733, 49733}, {49657, 49657}};
const IdSpan kMarkedSpans[] = {{49008, 49008}, {48014, 48014}, {49417, 49417}, {47792, 47792},
                               {47944, 47944}, {47954, 47954}, {48363, 48363}};

BCInvBag* MainBag() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me ? me->GetInvBag() : nullptr;
}

// What the bar shows for a definition id: its loaded definition, else null.
BCVoObjectDef* DefOf(int id) { return id > HOT_SLOT_MAX_EMOTICON_ID ? g_bcVoDefMgr.FindDef(uint32_t(id)) : nullptr; }
}  // namespace

bool IsHotSlotRightClickSkillItem(int id) { return IsRace10000SkillItem(id) || id == 49657; }

// Special ids may go from the hand to slots 1 to 10 whatever their item class, but a drag does not
// bring them to slot 0 unless they are right-click skill items.
bool IsHotSlotSpecialId(int id) {
  if (id >= 1 && id <= HOT_SLOT_MAX_EMOTICON_ID) return true;
  return IsPotionItemId(id) || InSpans(id, kSpecialSpans, std::size(kSpecialSpans)) || IsItemGroup47639(id) ||
         IsItemId49470(id) || IsItemGroup49460(id) || IsItemGroup49277(id) || IsItemGroup49996(id) ||
         IsHotSlotRightClickSkillItem(id);
}

bool IsHotSlotMarkedId(int id) {
  return IsPotionItemId(id) || InSpans(id, kMarkedSpans, std::size(kMarkedSpans)) || IsItemGroup47639(id) ||
         IsItemId49470(id) || IsItemGroup49460(id);
}

// A slot outside 0 to 10 is clamped, which keeps the table index in range. Slot 3 lies at 100, 44,
// or in the kel layout at 72 + 38 * 2 = 148, 7.
void GetHotSlotOffset(int slot, int* dx, int* dy) {
  const bool kel = g_iNationCode == kKelEdition;
  if (slot <= 0) {
    *dx = kel ? 9 : 239;
    *dy = kel ? 7 : 23;
    return;
  }
  if (slot > 10) slot = 10;
  *dx = kel ? 72 + 38 * (slot - 1) : kSlot1X[slot - 1];
  *dy = kel ? 7 : 44;
}

void SetPlayerHotSlotBlock(const uint8_t* block) {
  // The shared block has to be replaced before the refresh, because Open loads the bar's copy from
  // it.
  std::memcpy(g_hotSlotBlock, block, HOT_SLOT_BLOCK_BYTES);
  g_bcUI.RefreshHotSlotBar();
}

int BCHotSlotPanel::Init(const PanelDef* def, int arg) {
  // Empties the shared block as well, so the player's slots have to be stored through
  // SetPlayerHotSlotBlock after this call.
  std::memset(g_hotSlotBlock, 0, sizeof g_hotSlotBlock);
  BCPanel::Init(def, arg);
  Layout(0);
  m_iDragId = m_iDragSlot = 0;
  m_bMoving = 0;
  return 1;
}

// With moveOnly the page buttons are moved and the slot buttons rebuilt by Reopen; without it the
// page buttons are created anew.
void BCHotSlotPanel::Layout(int moveOnly) {
  struct PageButton {
    int control, id, dx, dy;
    const char* picture;
    int sharedImage;
    UIButtonCallback action;
  };
  const PageButton rows[] = {
      {kPageForward, 1, 270, 60, ".\\img\\inter\\common\\sc_right", 64, HotSlotPageNext},
      {kPageBack, 2, 224, 60, ".\\img\\inter\\common\\sc_left", 65, HotSlotPagePrev},
  };
  for (const PageButton& row : rows) {
    BCButton*& button = m_apButtons[row.control];
    if (moveOnly) {
      if (button) button->MoveTo(m_iLeft + row.dx, m_iTop + row.dy);
      continue;
    }
    delete button;
    ButtonDefEx def;
    def.def.iId = row.id;
    def.def.x = m_iLeft + row.dx;
    def.def.y = m_iTop + row.dy;
    def.def.pszName = row.picture;
    def.def.byKind = BUTTON_PICTURE_TGA_3;
    def.def.pfnLCallback = row.action;
    def.iSharedImageIndex = row.sharedImage;
    button = new BCButton;
    button->Init(&def.def, this, nullptr);
  }
  if (moveOnly) Reopen();
}

void BCHotSlotPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

int BCHotSlotPanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    Open();
  return 1;
}

// Builds the slot buttons from the shared block, so an edit lasts only once SetHotSlot has written
// it there. Without the player's unit nothing changes.
void BCHotSlotPanel::Open() {
  if (g_bcMyUnit.GetUnit() == nullptr) return;
  m_bVisible = 1;
  m_bMoving = 0;
  std::memcpy(m_abyBlock, g_hotSlotBlock, sizeof m_abyBlock);
  m_iDragId = m_iDragSlot = 0;
  for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot) {
    // The old button goes first because an empty slot must have a null pointer, which OnLButtonUp
    // reads as not occupied.
    DestroySlotButton(slot);
    const int id = GetHotSlotId(m_abyBlock, g_iHotSlotPage, slot);
    if (id != 0) PutSlotButton(id, slot);
  }
}

void BCHotSlotPanel::Close() {
  m_bVisible = 0;
  for (int i = HOT_SLOT_FIRST_SLOT_CONTROL; i <= kLastControl; ++i) {
    delete m_apButtons[i];
    m_apButtons[i] = nullptr;
  }
}

void BCHotSlotPanel::Reopen() {
  Close();
  Open();
}

void BCHotSlotPanel::DestroySlotButton(int slot) {
  BCButton*& button = m_apButtons[HOT_SLOT_FIRST_SLOT_CONTROL + slot];
  delete button;
  button = nullptr;
}

void BCHotSlotPanel::PutSlotButton(int id, int slot) {
  BCButton*& button = m_apButtons[HOT_SLOT_FIRST_SLOT_CONTROL + slot];
  int dx = 0, dy = 0;
  GetHotSlotOffset(slot, &dx, &dy);
  const int x = m_iLeft + dx, y = m_iTop + dy;
  if (button == nullptr) {
    ButtonDef def;
    def.iId = HOT_SLOT_FIRST_SLOT_CONTROL + slot;
    def.x = x;
    def.y = y;
    if (slot != 0) {
      def.pfnLCallback = OnHotSlotDragButton;
      def.pfnRCallback = OnHotSlotUseButton;
    }
    button = new BCButton;
    button->Init(&def, this, nullptr);
    button->m_bFireOnPress = 1;
  }
  button->m_iLArg1 = button->m_iRArg1 = id;
  button->m_iLArg2 = button->m_iRArg2 = slot;
  // Cleared first, so a reused button does not keep the old icon when the new id has no definition
  // or emoticon row.
  button->SetIconRecord(nullptr, nullptr);
  button->m_iIconShift = 0;
  button->m_bBlend = 1;
  if (id > HOT_SLOT_MAX_EMOTICON_ID) {
    if (BCVoObjectDef* def = DefOf(id)) {
      button->SetIcon(def->GetIconTexture(0, 0));
      button->m_iIconShift = IsHotSlotMarkedId(id) ? 1 : 0;
    }
  } else if (const EmoticonRow* row = FindEmoticonRow(id)) {
    // An emoticon number that names no row of the table keeps an empty
    // button: no icon, no action, no tooltip.
    button->SetIcon(row->pImage);
    button->m_bBlend = 0;
  }
  // The slot's square is the button's area whatever its icon measures.
  button->SetRect(x, y, x + HOT_SLOT_SIZE - 1, y + HOT_SLOT_SIZE - 1);
}

// Uses the body picture's size with inclusive edges: at left 10 a picture 500 wide covers 10 to
// 509. Without the picture the base class's test decides.
int BCHotSlotPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  const BCImage* body = g_pSharedButtonImages[kBodyImage];
  if (body == nullptr) return BCPanel::HitTest(x, y);
  return m_iLeft <= x && x <= m_iLeft + body->m_iWidth - 1 && m_iTop <= y && y <= m_iTop + body->m_iHeight - 1 ? 1 : 0;
}

// Works from the squares, not the buttons, so an empty slot is found too and can be a drop target.
int BCHotSlotPanel::GetHotSlotAt(int x, int y) {
  for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot) {
    int dx = 0, dy = 0;
    GetHotSlotOffset(slot, &dx, &dy);
    const int left = m_iLeft + dx, top = m_iTop + dy;
    if (left <= x && x <= left + HOT_SLOT_SIZE - 1 && top <= y && y <= top + HOT_SLOT_SIZE - 1) return slot;
  }
  return -1;
}

void BCHotSlotPanel::SetDragSource(int id, int slot) {
  m_iDragId = id;
  m_iDragSlot = slot;
}

// Empties slot 0 through SetHotSlot, with the block and the server message; m_iDragId and
// m_iDragSlot stay as they are.
void BCHotSlotPanel::ClearDragSource() { SetHotSlot(0, 0); }

void BCHotSlotPanel::UseHotSlotAt(int, int slot) { UseHotSlot(slot); }

// Id 0 empties the slot. A slot out of range or a missing unit changes nothing.
void BCHotSlotPanel::SetHotSlot(int id, int slot) {
  if (slot < 0 || slot >= HOT_SLOT_SLOTS_PER_PAGE || g_bcMyUnit.GetUnit() == nullptr) return;
  PutHotSlotId(m_abyBlock, g_iHotSlotPage, slot, id);
  if (id != 0)
    PutSlotButton(id, slot);
  else
    DestroySlotButton(slot);
  // UseHotSlot and the next Open read the shared block, so leaving it behind would use or bring
  // back the old id.
  std::memcpy(g_hotSlotBlock, m_abyBlock, sizeof g_hotSlotBlock);
  uint8_t packet[PACKET_BUFFER_SIZE];
  if (MakeHotSlotPacket(m_abyBlock, packet)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

void BCHotSlotPanel::UseHotSlot(int key) {
  if (key < 0) return;
  // Key 1 gives 10 % 10 + 1 = 1 and key 0 gives 9 % 10 + 1 = 10, so key 0 means slot 10 and slot 0
  // is out of reach here. The numbers 1 to 10 map to themselves, which UseHotSlotAt relies on.
  const int slot = (key + 9) % 10 + 1;
  const int id = GetHotSlotId(g_hotSlotBlock, g_iHotSlotPage, slot);
  if (id != 0) UseId(id);
}

int BCHotSlotPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button && (button->*handler)(x, y)) taken = 1;
  return taken;
}

int BCHotSlotPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // A press that no button took cannot start a drag, so an older source is dropped.
  if (!ToButtons(&BCButton::OnLButtonDown, x, y)) m_iDragId = m_iDragSlot = 0;
  return 1;
}

int BCHotSlotPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnRButtonDown, x, y);
  return 1;
}

int BCHotSlotPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnRButtonUp, x, y);
  return 1;
}

int BCHotSlotPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  ToButtons(&BCButton::OnMouseMove, x, y);
  // Drops the source once the left button is up, also when the release did not reach OnLButtonUp.
  if (!(g_dwMouseButtons & MOUSE_BUTTON_LEFT)) {
    m_iDragId = m_iDragSlot = 0;
  } else if (m_bMoving) {
    const int dx = x - m_iLastMouseX, dy = y - m_iLastMouseY;
    MoveWithButtons(dx, dy);
  }
  m_iLastMouseX = x;
  m_iLastMouseY = y;
  return 1;
}

int BCHotSlotPanel::OnLButtonUp(int x, int y) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCInvBag* bag = MainBag();
  if (!m_bVisible || me == nullptr || bag == nullptr) return 0;
  m_bMoving = 0;
  // Which slot button lay under the release, before the release may change
  // the buttons.
  const int target = GetHotSlotAt(x, y);
  const bool overOccupied = target >= 0 && m_apButtons[HOT_SLOT_FIRST_SLOT_CONTROL + target] != nullptr &&
                            m_apButtons[HOT_SLOT_FIRST_SLOT_CONTROL + target]->HitTest(x, y);
  const int overControl = ToButtons(&BCButton::OnLButtonUp, x, y);
  const int held = bag->m_wHandDefId;
  const bool hasSource = m_iDragId != 0;

  // Released off the bar: the dragged slot is emptied, except slot 0, and an item in the hand is
  // ignored.
  if (!overControl && !HitTest(x, y)) {
    if (hasSource && m_iDragSlot != 0) SetHotSlot(0, m_iDragSlot);
    m_iDragId = m_iDragSlot = 0;
    return 1;
  }
  if (hasSource) {
    const int id = m_iDragId, source = m_iDragSlot;
    bool moves = target != -1 && target != source && !(target == 0 && IsHotSlotSpecialId(id));
    // Replaces the usual rule for these items: they go only onto another slot that already has a
    // button, and slot 0 is allowed.
    if (IsHotSlotRightClickSkillItem(id)) moves = target != -1 && target != source && overOccupied;
    if (moves) {
      // The target is overwritten, not swapped. Dragging slot 3 to 5 writes slot 5 and then
      // empties slot 3, in two SetHotSlot calls; a drag to slot 0 keeps its source.
      SetHotSlot(id, target);
      if (target != 0) SetHotSlot(0, source);
    }
  }
  // With an empty hand the answer is 0 even after a drag moved a slot; the source is then cleared
  // by the next OnMouseMove with the left button up.
  if (held == 0) return 0;
  if (IsHotSlotSpecialId(held) || (IsItemGroup47400(held) && IsMecaDriverKind(me->m_iDefId))) {
    if (target == 0) {
      if (IsHotSlotRightClickSkillItem(held) && overOccupied) SetHotSlot(held, 0);
    } else if (target > 0) {
      SetHotSlot(held, target);
    }
  } else if (BCVoObjectDef* def = DefOf(held)) {
    // Other items are taken by class, 14 to 22, and only on slots 1 to 10; slot 0 refuses them.
    const int itemClass = def->GetItemClass();
    if (itemClass >= 14 && itemClass <= 22 && target >= 1 && target <= 10) SetHotSlot(held, target);
  }
  m_iDragId = m_iDragSlot = 0;
  return 1;
}

void BCHotSlotPanel::DrawTooltip() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  // Starts after the page buttons at 0 and 1, whose first argument is not a slot's id.
  for (int i = 2; i < PANEL_BUTTON_COUNT; ++i) {
    BCButton* button = m_apButtons[i];
    if (button == nullptr || !button->HitTest(mx, my)) continue;
    const int id = int(button->m_iLArg1);
    if (id > HOT_SLOT_MAX_EMOTICON_ID) {
      ShowSkillRowTooltip(button->m_iLeft, button->m_iTop, id);
    } else if (const EmoticonRow* row = FindEmoticonRow(id)) {
      ShowSimpleTooltip(button->m_iLeft, button->m_iTop, g_bcTextList.GetText(row->iTextId));
    }
  }
}

// Draws from back to front: body, pictures, buttons, counts, page number and last the overlay,
// which therefore lies on top of the others.
void BCHotSlotPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  DrawBlended(g_pSharedButtonImages[kBodyImage], m_iLeft, m_iTop);
  for (int i = 1; i < PANEL_IMAGE_COUNT; ++i)
    if (BCImage* picture = m_apImages[i])
      picture->Draw(float(m_iLeft + m_imageOffset[i].x), float(m_iTop + m_imageOffset[i].y), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  DrawCounts();
  char page[16];
  std::snprintf(page, sizeof page, "%d", g_iHotSlotPage + 1);
  BCDxFont* font = g_pDxFonts[kPageFont];
  const int width = UiTextWidth(font, nullptr, page);
  // Centred in a field 13 wide: a number 5 wide starts (13 - 5) / 2 = 4 into it.
  UiDrawText(font, nullptr, m_iLeft + kPageFieldX + (kPageFieldWidth - width) / 2, m_iTop + kPageFieldY, kPageColor,
             page);
  DrawBlended(g_pSharedButtonImages[kOverlayImage], m_iLeft, m_iTop);
}

void BCHotSlotPanel::DrawCounts() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCInvBag* bag = me ? me->GetInvBag() : nullptr;
  BCInvBag* bag3 = me ? me->GetInvBag3() : nullptr;
  if (bag == nullptr) return;
  BCDxFont* font = g_pDxFonts[kCountFont];
  for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot) {
    const int id = GetHotSlotId(m_abyBlock, g_iHotSlotPage, slot);
    BCVoObjectDef* def = DefOf(id);
    // DefOf gives null for empty slots and emoticons, so they show no count.
    if (def == nullptr || !def->IsStackable() || def->GetTradeKind() == 3 || def->GetItemClass() == 32) continue;
    // A missing bag3 counts as 0, and a total of 0 is still drawn.
    const int n = bag->CountItem(id) + (bag3 ? bag3->CountItem(id) : 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    int height = 0;
    const int width = UiTextWidth(font, nullptr, text, &height);
    int dx = 0, dy = 0;
    GetHotSlotOffset(slot, &dx, &dy);
    // The text is measured first because the box is aligned to the slot's right edge: a wider
    // number moves its left side, not its right.
    const int left = m_iLeft + dx + HOT_SLOT_SIZE - 1 - width, top = m_iTop + dy + 19;
    DrawColorRect(float(left), float(top), float(width), float(height), kCountBoxColor, kCountBoxAlpha);
    UiDrawText(font, nullptr, left + 1, top + 1, GetStackCountColor(n), text);
  }
}

// The private shop's chat and visitor lines, drawing, mouse and keyboard,
// and the button and box callbacks.
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "net/chat_packets.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/message_menu.h"
#include "ui/picture_draw.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/trade/consignment_window_parts.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/listing_row.h"
#include "windows/trade/private_shop_panel.h"
#include "windows/trade/private_shop_visit.h"
#include "world/terrain.h"

namespace {
constexpr int kTextFont = 1;
constexpr int kKelEdition = 3;
constexpr int kVnEdition = 4;
constexpr int kWarehouseWindow = 15;
// The current zone's number is looked up in this list; a match refuses the shop before any other
// check runs.
constexpr int kNoShopZones[] = {18, 26, 30, 31, 35, 37, 38};
constexpr int kTextEmptyTitle = 264;
constexpr int kTextOpening = 271;
constexpr int kTextEnding = 274;
constexpr int kTextEmptyShop = 289;
constexpr int kTextLevel = 290;
constexpr int kTextVisiting = 278;
constexpr int kTextNoShopZone = 729;
constexpr int kTextWarehouseOpen = 1784;
constexpr int kTextHandFull = 1785;
constexpr int kTextZeroCountRow = 1841;
constexpr int kTextOutsideShopArea = 1161;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kChatTrackLength = 49;
constexpr int kVisitorTrackLength = 74;
constexpr int kEnterKey = 13;
constexpr int kShopChatKind = 6;

void Box(const char* text) { g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0); }

// Builds one packet in a local buffer and sends it. A size of 0 skips the body, so message 91 or
// 95 goes out as a bare header. When SetHeader fails nothing is sent and the caller is not told.
void Send(int msgId, const void* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  if (size > 0) out.PutBytes(body, size);
  if (out.SetHeader(msgId)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

// The lead byte of a two-byte character lies in 0x81 to 0xFE. Its second byte can have the value
// of a plain ASCII character, so the pair has to be measured, copied and skipped as one unit.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

int TextWidth(const char* text) { return UiTextWidth(nullptr, g_pTextureFonts[kTextFont], text); }

// Lets the shared listing row painter write with the shop's texture font. The bool of both calls
// is ignored, so text is drawn and measured the same way whatever the painter passes.
class ShopRowFont : public RowFont {
 public:
  void Draw(int x, int y, uint32_t color, const char* text, bool) override {
    UiDrawText(nullptr, g_pTextureFonts[kTextFont], x, y, color, text);
  }
  int Width(const char* text, bool) override { return TextWidth(text); }
};
}  // namespace

// ---- chat and visitor lines ----

void BCMakePrivateShopPanel::AddWrapped(const char* text, int toVisitors) {
  // Lines count only while a shop is running or being visited with the window shown. Text that
  // comes in any other state is dropped, not kept for later.
  if (!m_bVisible || (m_iState != PSHOP_STATE_SELLING && m_iState != PSHOP_STATE_VISITING) || !text) return;
  // As long as PShopLine::szText, so a finished line is stored by Add without being cut.
  char line[110] = {};
  int len = 0, added = 0;
  auto add = [&](const char* l) {
    if (toVisitors)
      m_visitors.Add(l);
    else
      m_chat.Add(l);
    ++added;
  };
  // Takes one character at a time and closes a line when the next character would overflow the
  // buffer or the pixel width. Bytes are read unsigned because the lead byte test compares values
  // above 127.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    int n = 1;
    // A lead byte that is the last byte of the text counts as a single byte; taking two would step
    // over the terminator and read past the end.
    if (IsLeadByte(*p) && p[1]) n = 2;
    // Control characters, line feeds among them, vanish from the line and do not break it.
    if ((*p >= 1 && *p <= 31) || *p == 127) {
      ++p;
      continue;
    }
    // Keeps one byte for the terminator. With 108 bytes in the line a single byte still fits
    // (109), while a two-byte character makes 110 and first flushes the line. The character is not
    // consumed here; it goes on into the emptied buffer below.
    if (len + n >= int(sizeof line)) {
      add(line);
      // One message adds at most 30 lines and the rest of its text is dropped. The chat list holds
      // 120, so a single long message cannot push out everything before it.
      if (added >= PSHOP_MAX_LINES) return;
      len = 0;
      line[0] = '\0';
    }
    std::memcpy(line + len, p, size_t(n));
    line[len + n] = '\0';
    // The character is appended first and then measured. If the line became too wide it is cut
    // back to its old length and the character starts the next line. Without the len > 0 test, a
    // single character wider than the limit would add an empty line.
    if (len > 0 && TextWidth(line) > PSHOP_WRAP_PIXELS) {
      line[len] = '\0';
      add(line);
      if (added >= PSHOP_MAX_LINES) return;
      std::memcpy(line, p, size_t(n));
      line[n] = '\0';
      len = n;
    } else {
      len += n;
    }
    p += n;
  }
  // The remainder that never reached a limit. Both flushes above return once 30 lines are in, so
  // this one cannot exceed the cap.
  if (len > 0) add(line);
}

void BCMakePrivateShopPanel::OnShopMessage(const void* message) { AddWrapped(static_cast<const char*>(message), 0); }
void BCMakePrivateShopPanel::AddVisitorLine(const char* name) { AddWrapped(name, 1); }

// Looks at the window and its boxes, not at m_iState: it answers 1 in any state as long as the
// window is shown and no input box is open. IsShopDetailShown builds on it.
int BCMakePrivateShopPanel::IsShopSetupOpen() {
  return m_bVisible && !m_titleBox.m_bOpen && !m_registerBox.m_bOpen && !m_buyBox.m_bOpen ? 1 : 0;
}

// Flips the chat focus and answers the new value. A hidden window answers 0 and keeps its flag as
// it was.
int BCMakePrivateShopPanel::ToggleShopDetail() {
  if (!m_bVisible) return 0;
  m_bChatFocus = m_bChatFocus ? 0 : 1;
  return m_bChatFocus;
}

// ---- drawing ----

void BCMakePrivateShopPanel::Draw() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  // This test comes before the visibility check because the title box can be open while the panel
  // itself is still hidden. In that state only the box is drawn.
  if (m_iState == PSHOP_STATE_TITLE && m_titleBox.m_bOpen) {
    m_titleBox.Draw();
    return;
  }
  if (!m_bVisible) return;
  for (int i = 0; i < PANEL_IMAGE_COUNT; ++i)
    if (m_apImages[i])
      m_apImages[i]->Draw(float(m_iLeft + m_imageOffset[i].x), float(m_iTop + m_imageOffset[i].y), 0, 1.0f, 1.0f);
  const int x1 = m_iLeft + m_imageOffset[0].x, y1 = m_iTop + m_imageOffset[0].y;
  // The second bag uses the screen rectangle g_rcBagGrid, so unlike the main bag it does not
  // follow the panel's own position.
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  m_companionFrame.Draw();
  // Where a held item would land in the main bag.
  DrawConsignPlacementMarks(this, me, x1, y1, g_wMouseX, g_wMouseY);
  DrawEquipPageOfPlayer(this, &m_companionFrame);
  DrawInvBagItems(this, x1, y1);
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
  for (BCButton* b : m_apButtons)
    if (b && b->m_bShown) b->Draw();
  DrawInvPageMoney(m_iLeft + m_imageOffset[1].x, m_iTop + m_imageOffset[1].y, me->GetMoney());
  // The four visible rows.
  const int ox = m_iLeft + m_imageOffset[2].x, oy = m_iTop + m_imageOffset[2].y;
  // The rows of the background picture are not evenly spaced, and the text of the lower two sits 2
  // and 3 pixels below their icons, so both offsets are listed, not calculated.
  static const int kIconY[PSHOP_VISIBLE_ROWS] = {86, 174, 260, 347};
  static const int kLineY[PSHOP_VISIBLE_ROWS] = {86, 174, 262, 350};
  ShopRowFont font;
  const ListingVariant variant =
      g_iNationCode == kKelEdition ? ListingVariant::PrivateShopTextureFont : ListingVariant::PrivateShop;
  for (int k = 0; k < PSHOP_VISIBLE_ROWS; ++k) {
    // k is the place on screen and r the row in m_rows. With the list scrolled to first row 3, the
    // second place (k = 1) shows row 4.
    const int r = m_iFirstRow + k;
    if (r >= PSHOP_ROWS) break;
    BCVoObjectDef* def = RowDef(r);
    if (!def) continue;  // an empty row or an id without definition draws nothing
    RowItemFacts facts;
    if (!ReadRowItemFacts(def, &facts)) continue;
    DrawListingItemIcon(def, ListingIconBodyType(m_rows[r].iItemId, me->GetBodyType()), ox + 17, oy + kIconY[k]);
    // All texts of a row share one left edge and differ only in height. For the second row they
    // start 174, 190, 206 and 234 pixels below the picture's top; price and last share the 234.
    RowAnchors at;
    at.nameX = at.statX = at.optionX = at.priceX = at.lastX = ox + 102;
    at.nameY = oy + kLineY[k];
    at.statY = oy + kLineY[k] + 16;
    at.optionY = oy + kLineY[k] + 32;
    at.priceY = oy + kLineY[k] + 60;
    at.lastY = oy + kLineY[k] + 60;
    DrawListingRowText(variant, ViewOfShopItem(m_rows[r]), &facts, nullptr, at, font, g_iNationCode);
  }
  // The title.
  if (g_iNationCode == kKelEdition)
    UiDrawText(nullptr, g_pTextureFonts[kTextFont], ox + 85, oy + 38, kWhite, m_szTitle);
  else
    UiDrawText(nullptr, g_pTextureFonts[kTextFont], ox + 74, oy + 55, kWhite, m_szTitle);
  if (m_iState == PSHOP_STATE_SELLING || m_iState == PSHOP_STATE_VISITING) {
    for (int i = 0; i < PSHOP_CHAT_ROWS && m_chat.first + i < m_chat.count; ++i)
      UiDrawText(nullptr, g_pTextureFonts[kTextFont], ox + 21, oy + 442 + 16 * i, kWhite,
                 m_chat.lines[m_chat.first + i].szText);
    for (int i = 0; i < PSHOP_VISITOR_ROWS && m_visitors.first + i < m_visitors.count; ++i)
      UiDrawText(nullptr, g_pTextureFonts[kTextFont], ox + 360, oy + 442 + 16 * i, kWhite,
                 m_visitors.lines[m_visitors.first + i].szText);
  }
  // The picked item follows the pointer while the register box is closed.
  if (m_picked.iItemId && !m_registerBox.m_bOpen) {
    BCImage* icon = nullptr;
    // An item that carries a creature is shown with the creature's icon instead of its own.
    if (m_picked.creature.creatureDefId) {
      if (BCVoObjectDef* creature = g_bcVoDefMgr.FindDef(m_picked.creature.creatureDefId))
        icon = creature->GetIconTexture(0, 0);
    } else if (BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(m_picked.iItemId))) {
      icon = def->GetIconTexture(ListingIconBodyType(m_picked.iItemId, me->GetBodyType()), 0);
    }
    DrawFlagged(icon, g_wMouseX, g_wMouseY);
  }
  // The blink tests below subtract unsigned values, so they keep working when timeGetTime wraps
  // round to 0 after about 49.7 days.
  const uint32_t now = timeGetTime();
  if ((m_iState == PSHOP_STATE_SELLING || m_iState == PSHOP_STATE_VISITING) && m_pChatLine && m_pChatLine->m_bActive) {
    if (!m_bChatFocus) {
      // Without the chat focus the caret is held off, but the text typed so far is still drawn.
      m_pChatLine->m_bCaretBlink = 0;
    } else if (now - m_dwChatBlink >= 500) {
      m_pChatLine->m_bCaretBlink = m_pChatLine->m_bCaretBlink ? 0 : 1;
      m_dwChatBlink = now;
    }
    m_pChatLine->Draw(1);
  }
  if (m_pThumb) {
    if (m_iState == PSHOP_STATE_SELLING || m_iState == PSHOP_STATE_VISITING) {
      // -1 means that every line fits, and no thumb is drawn. With 20 lines, 6 shown and first =
      // 7, the offset is 7 * 49 / 14 = 24 pixels.
      const int chatOffset = m_chat.ThumbOffset(kChatTrackLength);
      if (chatOffset >= 0) m_pThumb->Draw(float(ox + 342), float(oy + 460 + chatOffset), 0, 1.0f, 1.0f);
      const int visitorOffset = m_visitors.ThumbOffset(kVisitorTrackLength);
      if (visitorOffset >= 0) m_pThumb->Draw(float(ox + 489), float(oy + 460 + visitorOffset), 0, 1.0f, 1.0f);
    }
    const int listOffset = ItemListThumbOffset();
    if (listOffset >= 0) m_pThumb->Draw(float(ox + 489), float(oy + 99 + listOffset), 0, 1.0f, 1.0f);
  }
  // Drawn last, so the box lies on top of the panel. The loop ends at the first open box, which
  // lets all three share one blink timer.
  for (BCMoneyInputBox* box : {&m_registerBox, &m_buyBox, &m_titleBox}) {
    if (!box->m_bOpen) continue;
    if (now - m_dwBoxBlink >= 500) {
      box->ToggleCaret();
      m_dwBoxBlink = now;
    }
    box->Draw();
    break;
  }
}

int BCMakePrivateShopPanel::GetInvCellAt(int x, int y, int* column, int* row) {
  return ConsignMainBagCellAt(m_iLeft + m_imageOffset[0].x, m_iTop + m_imageOffset[0].y, x, y, column, row);
}
int BCMakePrivateShopPanel::GetBagCellAt(int x, int y, int* column, int* row) {
  return ConsignSecondBagCellAt(x, y, column, row);
}
// Answers 1 for every point. Whether a point is on a cell of the main bag is told by GetInvCellAt.
int BCMakePrivateShopPanel::IsInInvGrid(int, int) { return 1; }
int BCMakePrivateShopPanel::IsInBagGrid(int x, int y) { return IsInConsignSecondBag(x, y); }

int BCMakePrivateShopPanel::OnCharPageInput1(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput1(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int BCMakePrivateShopPanel::OnCharPageInput2(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput2(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int BCMakePrivateShopPanel::OnCharPageInput3(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput3(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int BCMakePrivateShopPanel::OnCharPageInput4(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput4(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int BCMakePrivateShopPanel::OnCompanionPageInput1(int x, int y, int, void* companion, int handItemId) {
  // The kind argument is dropped, and the player's own unit is passed along as the companion's
  // owner.
  return m_pageInput.OnCompanionPageInput1(x, y, g_bcMyUnit.GetUnit(), static_cast<BCVoUnit*>(companion), handItemId);
}
int BCMakePrivateShopPanel::OnCompanionPageInput2(int x, int y, int, void* companion, int handItemId) {
  return m_pageInput.OnCompanionPageInput2(x, y, g_bcMyUnit.GetUnit(), static_cast<BCVoUnit*>(companion), handItemId);
}

void BCMakePrivateShopPanel::DrawTooltip() {
  if (!m_bVisible || m_iState == PSHOP_STATE_TITLE) return;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  BCInvBag* bag = me->GetInvBag();
  // While an item is held in the hand, no tooltip of this window appears.
  if (bag && bag->GetHandItem()) return;
  ShowEquipPageTooltipOfPlayer(this);
  const int x = g_wMouseX, y = g_wMouseY;
  const int k = RowAt(x, y);
  const int r = k < 0 ? -1 : m_iFirstRow + k;
  // Outside the rows r is -1, and RowDef has to answer null for it: m_rows[r] is read only behind
  // this test.
  if (BCVoObjectDef* def = RowDef(r)) {
    const PShopItem& row = m_rows[r];
    // The MO value goes into one of the last two arguments, chosen by iValueA. With iValueA = 5
    // and MO = 3 they are 3 and 0; with iValueA = 0 they are 0 and 3.
    const int mo = row.iValueMO;
    ShowItemTooltip(x, y, def, 0, row.iCount, nullptr, row.iValueA, row.iValueB, row.iValueC, row.abyOptions,
                    row.iValueE, 0, row.byValueG, 0, 0, 0, row.iValueA ? mo : 0, row.iValueA ? 0 : mo);
    if (row.creature.creatureDefId) {
      // The id comes from the row's data and may name a definition that is not a unit's. The cast
      // then gives null and the creature tooltip is left out.
      auto* creature = dynamic_cast<BCVoUnitDef*>(g_bcVoDefMgr.GetDef(row.creature.creatureDefId));
      if (creature)
        ShowSohwansuItemTooltip(x, y, creature, int(row.creature.hp), int(row.creature.mp), row.creature.level,
                                row.creature.experience, 0, 0, 0);
    }
  }
  ShowInvGridTooltip(this, m_iLeft + m_imageOffset[0].x, m_iTop + m_imageOffset[0].y, x, y, 0);
  ShowBagGridTooltip(this, g_rcBagGrid.left, g_rcBagGrid.top, x, y, 0);
}

// ---- mouse and keyboard ----

BCMoneyInputBox* BCMakePrivateShopPanel::OpenBox() {
  // The mouse, character, IME and key handlers ask this first and hand the event to the open box
  // alone, which makes the box modal: the buttons and rows behind it get nothing. If several were
  // open, the title box would win, then the register box.
  if (m_titleBox.m_bOpen) return &m_titleBox;
  if (m_registerBox.m_bOpen) return &m_registerBox;
  if (m_buyBox.m_bOpen) return &m_buyBox;
  return nullptr;
}

// Hands the event to every shown button without stopping at a hit, so each one also hears of
// events outside its own area. m_bShown is read just before each call, since an earlier button's
// callback may have hidden a later one. The answer is always 1.
int BCMakePrivateShopPanel::PassToControls(int x, int y, int (BCButton::*op)(int, int)) {
  for (BCButton* b : m_apButtons)
    if (b && b->m_bShown) (b->*op)(x, y);
  return 1;
}

int BCMakePrivateShopPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  // Cleared before the box check, so that a release ends a drag of the list even when an input box
  // takes the event.
  m_bDragList = 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  // Items can be picked from the bags only during setup; in the other states a release over a bag
  // cell picks nothing.
  if (m_iState == PSHOP_STATE_SETUP) {
    int column = 0, row = 0;
    if (GetInvCellAt(x, y, &column, &row))
      PickFromBag(PSHOP_SOURCE_MAIN_BAG, column, row);
    else if (GetBagCellAt(x, y, &column, &row))
      PickFromBag(PSHOP_SOURCE_SECOND_BAG, column, row);
  }
  // A button's callback may change the state during this release. If OnPShopStart moves SETUP to
  // OPENING, the states differ and the same release is not used as a row click as well. RowAt
  // gives -1 outside the rows, which ClickRow has to accept.
  const int state = m_iState;
  PassToControls(x, y, &BCButton::OnLButtonUp);
  if (state == m_iState && (m_iState == PSHOP_STATE_VISITING || m_iState == PSHOP_STATE_SETUP)) ClickRow(RowAt(x, y));
  return 1;
}
int BCMakePrivateShopPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonDown(x, y);
  return PassToControls(x, y, &BCButton::OnLButtonDown);
}
int BCMakePrivateShopPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnMouseMove(x, y);
  return PassToControls(x, y, &BCButton::OnMouseMove);
}
int BCMakePrivateShopPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnRButtonUp(x, y);
  return PassToControls(x, y, &BCButton::OnRButtonUp);
}
int BCMakePrivateShopPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (BCMoneyInputBox* box = OpenBox()) return box->OnRButtonDown(x, y);
  return PassToControls(x, y, &BCButton::OnRButtonDown);
}

// Only switches the line on; a call with 0 changes nothing. Typing also needs m_bChatFocus, which
// this method leaves alone.
void BCMakePrivateShopPanel::FocusInput(int on) {
  if (m_bVisible && on && m_pChatLine) m_pChatLine->m_bActive = 1;
}

// An open box comes first, then the chat line, which gets the character only when it is active and
// the window has the chat focus. Answers 0 when a running or visited shop lacks that focus; in the
// remaining states the character is dropped and the answer is 1.
int BCMakePrivateShopPanel::OnChar(int character) {
  if (BCMoneyInputBox* box = OpenBox()) return box->OnChar(character);
  if (m_iState == PSHOP_STATE_SELLING || m_iState == PSHOP_STATE_VISITING) {
    if (!m_bChatFocus) return 0;
    if (m_pChatLine && m_pChatLine->m_bActive) m_pChatLine->OnChar(character);
  }
  return 1;
}
// Follows the same path as OnChar, so composed text and plain characters end up in the same field.
// A change to one condition belongs in both.
int BCMakePrivateShopPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (BCMoneyInputBox* box = OpenBox()) return box->OnImeComposition(window, wParam, lParam);
  if (m_iState == PSHOP_STATE_SELLING || m_iState == PSHOP_STATE_VISITING) {
    if (!m_bChatFocus) return 0;
    if (m_pChatLine && m_pChatLine->m_bActive) m_pChatLine->OnImeComposition(window, wParam, lParam);
  }
  return 1;
}
int BCMakePrivateShopPanel::OnKeyDown(int virtualKey) {
  if (BCMoneyInputBox* box = OpenBox()) return box->OnKeyDown(virtualKey);
  if (m_iState != PSHOP_STATE_SELLING && m_iState != PSHOP_STATE_VISITING) return 1;
  if (!m_bChatFocus) return 0;
  if (virtualKey != kEnterKey || !m_pChatLine) return 1;
  // Enter works in two steps: on an inactive line it only activates it, on an active one it
  // submits the text.
  if (m_pChatLine->m_bActive)
    m_pChatLine->Submit();
  else
    m_pChatLine->m_bActive = 1;
  return 1;
}

// Also answers 1 when MakeChatPacket fails and nothing is sent; 0 stands only for a null or empty
// text.
int OnPShopChatEnter(const char* text, TextInputMgr*) {
  if (!text || !*text) return 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  if (MakeChatPacket(text, kShopChatKind, nullptr, packet, 0)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

// ---- free functions ----

int IsPrivateShopPanelOpen() {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  return w && w->m_bVisible ? 1 : 0;
}

int TryOpenPrivateShop() {
  // Read once, so that all comparisons of the loop see the same zone.
  const int zone = g_iCurrentZone.load();
  for (int z : kNoShopZones)
    if (zone == z) {
      Box(TextOf(kTextNoShopZone));
      return 0;
    }
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || !me->GetInvBag()) return 0;
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 0;
  if (me->GetLevel() < PSHOP_MIN_LEVEL) {
    char text[512];
    const char* t = TextOf(kTextLevel);
    // This edition's text has a <br> where the level belongs: "A<br>B" becomes "A10B", with br + 4
    // skipping the marker. Without a marker the number goes to the end. The other editions put the
    // number in front of the text.
    if (g_iNationCode == kVnEdition) {
      const char* br = std::strstr(t, "<br>");
      const std::string first = br ? std::string(t, size_t(br - t)) : std::string(t);
      std::snprintf(text, sizeof text, "%s%d%s", first.c_str(), PSHOP_MIN_LEVEL, br ? br + 4 : "");
    } else {
      std::snprintf(text, sizeof text, "%d%s", PSHOP_MIN_LEVEL, t);
    }
    Box(text);
    return 0;
  }
  if (g_bcUI.IsPanelVisible(kWarehouseWindow)) {
    AddSystemChatMsg(TextOf(kTextWarehouseOpen));
    return 0;
  }
  // An item in the hand blocks the opening; the player has to put it down first.
  if (me->GetInvBag()->GetHandItem()) {
    AddSystemChatMsg(TextOf(kTextHandFull));
    return 0;
  }
  w->OpenShopSetup();
  g_bcUI.BringPanelToFront(PRIVATE_SHOP_PANEL_INDEX);
  return 1;
}

// Opens the same title box as the first opening does. ApplyPShopTitle later decides by the state
// what the new text means.
int32_t OnPShopTitleButton(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->OpenShopSetup();
  return 1;
}

int32_t OnPShopStart(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 1;
  // OPENING is accepted as well: a further press clears the mailbox, sends the offer again and
  // restarts its time.
  if (w->m_iState != PSHOP_STATE_SETUP && w->m_iState != PSHOP_STATE_OPENING) return 1;
  // In this edition the owner must also stand inside the shop area; the check uses the position at
  // the moment of the press.
  if (g_iNationCode == kVnEdition) {
    BCVoUnit* me = g_bcMyUnit.GetUnit();
    if (!me || !g_bcTerrain.IsInShopArea(me->m_vPos.x, me->m_vPos.z)) {
      AddSystemChatMsg(TextOf(kTextOutsideShopArea));
      return 1;
    }
  }
#pragma pack(push, 1)
  // The struct is sent byte for byte, so it is packed: padding between title and rows would shift
  // every row. The assert below stops the build if a size changes.
  struct {
    char title[PSHOP_TITLE_SIZE];
    PShopItem rows[PSHOP_ROWS];
  } body;
#pragma pack(pop)
  static_assert(sizeof body == PSHOP_TITLE_SIZE + PSHOP_ITEMS_SIZE, "message 89 is 911 bytes");
  std::memset(&body, 0, sizeof body);
  // Copies one byte less than the field holds. The last byte stays 0 from the memset and always
  // ends the title.
  std::memcpy(body.title, w->m_szTitle, PSHOP_TITLE_SIZE - 1);
  bool any = false;
  for (const PShopItem& r : w->m_rows) {
    if (!r.iItemId) continue;
    any = true;
    // A single row with an item but no count stops the whole opening. Nothing has been sent or
    // changed by then, so the owner can correct the row and press again.
    if (r.iCount <= 0) {
      Box(TextOf(kTextZeroCountRow));
      return 1;
    }
  }
  if (!any) {
    Box(TextOf(kTextEmptyShop));
    return 1;
  }
  // Empty rows are sent too, so a row has the same index in the message as in m_rows.
  std::memcpy(body.rows, w->m_rows, sizeof body.rows);
  // Cleared before sending, so that an answer to an earlier request is not taken for this one.
  // Clearing after the send could wipe out a quick reply, and the send time is stamped below for
  // the same reason.
  ResetPShopMailbox();
  Send(MSG_REQ_PSHOP_OPEN, &body, int(sizeof body));
  g_bcUI.ShowMsgBox(TextOf(kTextOpening), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  w->m_iState = PSHOP_STATE_OPENING;
  g_pshopMailbox.dwOpenSentTime = timeGetTime();
  return 1;
}

// Does not check the state itself; OnPShopClose calls it only for SELLING. The mailbox is cleared
// and the state set to WAITING before message 91 goes out, so the answer meets a window that
// expects it.
int32_t OnPShopEnd(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 1;
  g_bcUI.ShowMsgBox(TextOf(kTextEnding), MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  ResetPShopMailbox();
  w->m_iState = PSHOP_STATE_WAITING;
  Send(MSG_REQ_PSHOP_CLOSE, nullptr, 0);
  g_pshopMailbox.dwCloseSentTime = timeGetTime();
  return 1;
}

int32_t OnPShopClose(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 1;
  // A running shop has to be ended through the server, so the window stays open in WAITING. In
  // every other state it closes at once.
  if (w->m_iState == PSHOP_STATE_SELLING)
    OnPShopEnd(0, 0, nullptr);
  else
    w->Close();
  return 1;
}

int32_t OnPShopLeave(intptr_t, intptr_t, BCButton*) {
  // The leave is sent even without a window, and the window closes without waiting for an answer.
  Send(MSG_REQ_PSHOP_LEAVE, nullptr, 0);
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->Close();
  return 1;
}

int32_t OnPShopEnterConfirm(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!g_bcMyUnit.GetUnit() || !w) return 0;
  // Shown after the next mouse release (the yes button's own).
  if (BCMessageMenu* box = g_bcUI.GetMsgBox(0))
    box->SetPendingMessage(TextOf(kTextVisiting), MESSAGE_TYPE_NOTICE, nullptr, nullptr);
  // Runs before the request and before the times are stamped, so nothing it resets can touch them.
  w->StartShop();
  g_bcUI.BringPanelToFront(PRIVATE_SHOP_PANEL_INDEX);
  Send(MSG_REQ_VISIT_PRIVATE_SHOP, &g_shopVisit, int(sizeof g_shopVisit));
  g_pshopMailbox.dwEnterSentTime = timeGetTime();
  // Copied, not read from the clock again, so both times are equal.
  g_dwShopVisitTime = g_pshopMailbox.dwEnterSentTime;
  return 1;
}

// Like the five scroll callbacks after it, answers 1 even when the window does not exist.
int32_t OnPShopListUp(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->ShopListUp();
  return 1;
}
int32_t OnPShopListDown(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->ShopListDown();
  return 1;
}
int32_t OnPShopChatUp(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->ShopLogUp();
  return 1;
}
int32_t OnPShopChatDown(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->ShopLogDown();
  return 1;
}
// Log2 is the visitor list; the Log calls above scroll the chat.
int32_t OnPShopVisitorsUp(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->ShopLog2Up();
  return 1;
}
int32_t OnPShopVisitorsDown(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->ShopLog2Down();
  return 1;
}

// An empty text leaves the box open and answers 0. Otherwise the state decides: SETUP changes the
// local title, SELLING asks the server for the change, and any other state takes the text as the
// name of a new shop and opens the window.
int32_t ApplyPShopTitle(const char* text) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 0;
  if (!text || !*text) {
    Box(TextOf(kTextEmptyTitle));
    return 0;
  }
  if (w->m_iState == PSHOP_STATE_SETUP) {
    w->SetShopTitle(text);
  } else if (w->m_iState == PSHOP_STATE_SELLING) {
    char field[PSHOP_TITLE_SIZE];
    // The full field is sent whatever the title's length. Zeroing it and copying one byte less
    // keeps the text terminated and leftover stack bytes out of the message.
    std::memset(field, 0, sizeof field);
    std::strncpy(field, text, PSHOP_TITLE_SIZE - 1);
    // m_szTitle is not touched here, so the old title stays on display when the box closes.
    Send(MSG_REQ_PSHOP_TITLE, field, PSHOP_TITLE_SIZE);
  } else {
    w->SetShopTitle(text);
    // The title box is closed before the panel opens. This branch returns on its own, since the
    // close at the end is then no longer needed.
    w->CloseShopSetup();
    w->OpenWith(0);
    g_bcUI.BringPanelToFront(PRIVATE_SHOP_PANEL_INDEX);
    return 1;
  }
  w->m_titleBox.Close();
  return 1;
}

int32_t OnPShopTitleOk(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 0;
  return ApplyPShopTitle(w->GetShopNameInput());
}
int32_t OnPShopTitleCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->CloseShopSetup();
  return 1;
}
int32_t OnPShopRegisterOk(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 0;
  // The box's first field is the price and the second the count, while RegisterWith takes the
  // count first. A missing field is passed as an empty text.
  TextInputMgr* price = w->m_registerBox.m_pInput1;
  TextInputMgr* count = w->m_registerBox.m_pInput2;
  return w->RegisterWith(count ? count->GetText() : "", price ? price->GetText() : "");
}
int32_t OnPShopRegisterCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->CloseRegisterBox();
  return 1;
}
int32_t OnPShopBuyOk(intptr_t, intptr_t, BCButton*) {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w) return 0;
  const char* t = w->m_buyBox.GetText();
  return w->BuyWith(t ? t : "");
}
int32_t OnPShopBuyCancel(intptr_t, intptr_t, BCButton*) {
  if (BCMakePrivateShopPanel* w = GetPrivateShopPanel()) w->CloseBuyBox();
  return 1;
}

void ClosePrivateShopWindow() {
  BCMakePrivateShopPanel* w = GetPrivateShopPanel();
  if (!w || !w->m_bVisible) return;
  // The close button's action: a visit's is the leave, an owner's the end
  // or the close.
  BCButton* close = w->m_apButtons[PSHOP_CONTROL_CLOSE];
  // The close button's callback is what tells a visit from an own shop here, so a visit must keep
  // OnPShopLeave on that button. If the button is missing, the owner's way is taken.
  if (close && close->m_pfnLCallback == OnPShopLeave)
    OnPShopLeave(0, 0, nullptr);
  else
    OnPShopClose(0, 0, nullptr);
}

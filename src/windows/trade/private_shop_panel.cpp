/*
 * Runs the private-shop window for both sides, the owner who lists and sells items and the visitor
 * who buys them, with m_iState deciding what a click means. An owner's item travels from
 * PickFromBag into m_picked, ClickRow chooses its row and opens the register box, and RegisterWith
 * checks the typed texts before PlacePickedItem writes the row. A visitor's window is opened by
 * StartShop ahead of the server's reply, and BuyWith later sends the chosen row and count. Server
 * answers wait in g_pshopMailbox, shared under g_csPrivateShop, until Poll copies them out and
 * changes state, rows and buttons. Poll also ends requests that got no answer in time, so it has
 * to be called regularly while the window is visible.
 */
#include "windows/trade/private_shop_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_def_id_lists.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/private_shop_visit.h"

namespace {
// These two windows are closed when the shop window opens and again when the server confirms the
// shop as open.
constexpr int kJewelWindow = 16;
constexpr int kCrystalWindow = 68;
constexpr int kSpecialItemClass = 9;

// Text ids.
constexpr int kTextNoCount = 265;
constexpr int kTextNoPrice = 266;
constexpr const char* kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
constexpr int kTextCreatureCount = 267;
constexpr int kTextTooFew = 268;
constexpr int kTextOpenFailed = 272;
constexpr int kTextOpened = 273;
constexpr int kTextEnded = 275;
constexpr int kTextEndFailed = 276;
constexpr int kTextEntered = 279;
constexpr int kTextEnterFailed = 280;
constexpr int kTextEnterRefused = 281;
constexpr int kTextOwnerEnded = 282;
constexpr int kTextNoBuyCount = 283;
constexpr int kTextTooMany = 284;
constexpr int kTextOpenRefused = 285;
constexpr int kTextNotTradable = 405;
constexpr int kTextBadPrice = 429;
constexpr int kTextSpecial = 447;
constexpr int kTextTimeLimited = 735;
constexpr int kTextBadCount = 1702;
constexpr int kTextCreatureStage = 1814;

void ShopChatLine(int id) { AddSystemChatMsg(TextOf(id)); }
void Box(int id) { g_bcUI.ShowMsgBox(TextOf(id), MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0); }
void ChatAndBox(int id) {
  ShopChatLine(id);
  Box(id);
}

// One of the window's boxes on a picture of its own.
void SetupOwnPictureBox(BCMoneyInputBox* box, const char* path, const InputBoxLayout& layout,
                        const UIButtonCallback* actions, InputBoxAction ok) {
  InputBoxPicture p;
  p.iSource = INPUT_BOX_PICTURE_OWN;
  p.pszPath = path;
  SetupInputBox(box, p, layout, actions, ok, 0);
}

// The header is set after the body, and a refused header drops the message without telling the
// caller. A size of 0 sends a message with no body, in which case the body pointer is not read.
void Send(int msgId, const void* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  if (size > 0) out.PutBytes(body, size);
  if (out.SetHeader(msgId)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

// Either the item class or the trade kind is enough. SameItem and PickFromBag both rely on this
// test, so a change here alters how rows are matched as well as what a picked record holds.
bool IsCountedItem(BCVoObjectDef* def) {
  if (!def) return false;
  const int itemClass = def->GetItemClass();
  const int trade = def->GetTradeKind();
  return itemClass == 8 || itemClass == 32 || trade == 3 || trade == 4;
}

// Decides whether a picked item is already listed. Counted items match by id and anchor cell, so
// two stacks of one item in different cells can fill two rows. Other items match by their values
// without regard to the cell, so two identical pieces count as one listing. Creatures must also
// agree in level, experience, cell and bag.
bool SameItem(const PShopItem& a, const PShopItem& b) {
  if (a.iItemId != b.iItemId) return false;
  if (IsCountedItem(g_bcVoDefMgr.GetDef(uint32_t(a.iItemId)))) return a.iAnchor == b.iAnchor;
  if (a.iValueA != b.iValueA || a.iValueB != b.iValueB || a.iValueC != b.iValueC || a.byValueG != b.byValueG ||
      a.iValueMO != b.iValueMO || std::memcmp(a.abyOptions, b.abyOptions, sizeof a.abyOptions) != 0)
    return false;
  if (!a.creature.creatureDefId && !b.creature.creatureDefId) return true;
  return a.creature.creatureDefId == b.creature.creatureDefId && a.creature.level == b.creature.level &&
         a.creature.experience == b.creature.experience && a.iAnchor == b.iAnchor && a.bySource == b.bySource;
}

// A decimal text's value; false for an empty or non-digit text or one past
// the 64-bit range.
bool ParseDecimal(const char* text, int64_t* out) {
  if (!text || !*text) return false;
  int64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    // Tested before the multiplication, because signed overflow is undefined. With v at
    // 922337203685477580 a next digit 7 still fits and gives INT64_MAX, while an 8 lowers the
    // limit to 922337203685477579 and is refused. The output is written only after the whole text
    // has passed.
    if (v > (INT64_MAX - (*p - '0')) / 10) return false;
    v = v * 10 + (*p - '0');
  }
  *out = v;
  return true;
}

int RowHasItem(const PShopItem& row) { return row.iItemId != 0; }

// How many of the picked item the player's two bags hold: counted items by
// id, values B, C and M + O and the option record; other items also by
// value A and grade G. Each item is counted once, at its anchor cell.
// How many of the picked item the player holds over worn equipment, both
// bags and the companion. Counted items match without value A and byte G;
// -1 when a counted item is asked for and the player has no main bag.
int64_t CountOwned(const PShopItem& picked) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(picked.iItemId));
  const bool counted = def && (def->GetItemClass() == 8 || def->GetTradeKind() == 3 || def->GetTradeKind() == 4 ||
                               def->GetTradeKind() == 32);
  // RegisterWith treats the two low results differently: -1 refuses without a word, while 0 leads
  // to the box about too few items.
  if (counted && !me->GetInvBag()) return -1;
  uint8_t options[ITEM_OPTION_COUNT];
  std::memcpy(options, picked.abyOptions, sizeof options);
  // The unary plus turns the fields into temporary values, so no parameter can bind directly to a
  // field of the item record. The option bytes go through a local copy for the same separation.
  return me->CountExactItem(+picked.iItemId, counted ? 0 : +picked.iValueA, +picked.iValueB, +picked.iValueC,
                            counted ? 0 : +picked.byValueG, options, 1, +picked.iValueMO);
}

BCVoUnit* FindPShopVisitor(uint32_t serverId) {
  // Null both for an id that no local object has and for an object that is not a unit.
  BCVoObject* object = g_bcInstMgr.FindByServerId(int(serverId));
  return object ? object->AsUnit() : nullptr;
}

// The first byte count of a text that fits 40 bytes without cutting a
// double-byte character, copied with a zero into a 41-byte field.
void CopyTitle(char (&out)[PSHOP_TITLE_SIZE], const char* text) {
  std::memset(out, 0, sizeof out);
  SafeCopyDbcs(out, text ? text : "", PSHOP_TITLE_SIZE - 1);
}
}  // namespace

BCMakePrivateShopPanel* GetPrivateShopPanel() {
  // The cast gives null when the slot is empty or holds another kind of panel, so callers have to
  // test the result.
  return dynamic_cast<BCMakePrivateShopPanel*>(g_bcUI.GetPanel(PRIVATE_SHOP_PANEL_INDEX));
}

BCMakePrivateShopPanel::~BCMakePrivateShopPanel() {
  delete m_pThumb;
  delete m_pChatLine;
}

int BCMakePrivateShopPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  // Without the thumb picture the lists only lose their thumbs.
  if (!m_pThumb) {
    // Loaded once: a second Init keeps the picture it already has. After a failed load the pointer
    // returns to null, so a non-null pointer means a loaded picture and a later Init tries again.
    m_pThumb = new BCImage;
    if (!m_pThumb->LoadFile(kThumbPicture, 0, 0)) {
      WriteErrorLog("[%s] Load Error", kThumbPicture);
      delete m_pThumb;
      m_pThumb = nullptr;
    }
  }
  Layout(0);
  m_iState = PSHOP_STATE_CLOSED;
  m_szTitle[0] = '\0';
  m_bChatFocus = 0;
  m_picked.Clear();
  for (PShopItem& r : m_rows) r.Clear();
  m_iFirstRow = 0;
  // The two row indexes always lie PSHOP_VISIBLE_ROWS - 1 apart. The scroll methods move them
  // together, and ItemListThumbOffset works out the position from the last one alone.
  m_iLastRow = PSHOP_VISIBLE_ROWS - 1;
  ResetPShopMailbox();
  {
    std::unique_lock<std::recursive_mutex> lock;
    // The lock object stays empty while the mutex does not exist, and the block then runs
    // unlocked. The braces limit the lock to this one write.
    if (g_csPrivateShop) lock = std::unique_lock<std::recursive_mutex>(*g_csPrivateShop);
    g_pshopMailbox.bVisitorsDirty = 0;
  }
  {
    // The callbacks stand in the same order as the buttons of the layout below. The OK callback is
    // passed a second time as the box's own ok action. The two boxes after this one follow the
    // same pattern.
    const UIButtonCallback actions[] = {OnPShopTitleOk, OnPShopTitleCancel};
    InputBoxLayout l;
    l.buttons[0] = {"mark_ok", 60, 80};
    l.buttons[1] = {"mark_cancel", 140, 80};
    l.iButtonCount = 2;
    l.inputs[0] = {40, 20, 50, 0, 0, 0};
    l.iInputCount = 1;
    SetupOwnPictureBox(&m_titleBox, ".\\img\\inter\\pshop\\pshop_name.tga", l, actions, OnPShopTitleOk);
  }
  {
    const UIButtonCallback actions[] = {OnPShopRegisterOk, OnPShopRegisterCancel};
    InputBoxLayout l;
    l.buttons[0] = {"register", 60, 100};
    l.buttons[1] = {"cancel", 140, 100};
    l.iButtonCount = 2;
    l.inputs[0] = {14, 80, 40, 0, 0, 0};
    l.inputs[1] = {4, 80, 66, 0, 0, 0};
    l.iInputCount = 2;
    SetupOwnPictureBox(&m_registerBox, ".\\img\\inter\\pshop\\pshop_reg.tga", l, actions, OnPShopRegisterOk);
  }
  {
    const UIButtonCallback actions[] = {OnPShopBuyOk, OnPShopBuyCancel};
    InputBoxLayout l;
    l.buttons[0] = {"buy", 60, 80};
    l.buttons[1] = {"cancel", 140, 80};
    l.iButtonCount = 2;
    l.inputs[0] = {4, 80, 50, 0, 0, 0};
    l.iInputCount = 1;
    SetupOwnPictureBox(&m_buyBox, ".\\img\\inter\\pshop\\pshop_buy.tga", l, actions, OnPShopBuyOk);
  }
  // The pictures are held only while needed: OpenWith loads them again and Close releases them.
  BCPanel::ReleaseImages();
  return 1;
}

void BCMakePrivateShopPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

// With 0 it builds the buttons and the chat line anew, with 1 it only moves the existing ones.
// Moving must not rebuild them, because a rebuilt button would lose the shown state and the
// callback that OpenWith, StartShop or Poll gave it.
void BCMakePrivateShopPanel::Layout(int reposition) {
  struct Row {
    const char* name;
    int dx, dy;
    int onImage2;
    UIButtonCallback callback;
  };
  // The position in this table is the control's number: it becomes the button id and the index in
  // m_apButtons, which the PSHOP_CONTROL_ constants address. A new row has to keep that order.
  // Start and end share one spot at 423, 53, so only one of them should be shown at a time.
  static const Row kControls[PSHOP_CONTROLS] = {
      {".\\img\\inter\\common\\menu_x", 237, 26, 1, OnPShopClose},
      {".\\img\\inter\\common\\menu_x", 496, 27, 0, OnPShopClose},
      {".\\img\\inter\\common\\sc_up", 488, 81, 0, OnPShopListUp},
      {".\\img\\inter\\common\\sc_down", 488, 417, 0, OnPShopListDown},
      {".\\img\\inter\\pshop\\pshop_start", 423, 53, 0, OnPShopStart},
      {".\\img\\inter\\pshop\\pshop_end", 423, 53, 0, OnPShopEnd},
      {".\\img\\inter\\common\\sc_up", 341, 442, 0, OnPShopChatUp},
      {".\\img\\inter\\common\\sc_down", 341, 526, 0, OnPShopChatDown},
      {".\\img\\inter\\common\\sc_up", 488, 442, 0, OnPShopVisitorsUp},
      {".\\img\\inter\\common\\sc_down", 488, 551, 0, OnPShopVisitorsDown},
      {".\\img\\inter\\common\\pen", 468, 27, 0, OnPShopTitleButton},
  };
  for (int i = 0; i < PSHOP_CONTROLS; ++i) {
    const Row& r = kControls[i];
    ButtonDef d;
    d.iId = i;
    // A control is placed relative to one of the panel's pictures, offset entry 1 when onImage2 is
    // set and entry 2 otherwise. With the panel at x 100 and entry 1 at x 0, the first close
    // button lands at 337.
    const int img = r.onImage2 ? 1 : 2;
    d.x = m_iLeft + m_imageOffset[img].x + r.dx;
    d.y = m_iTop + m_imageOffset[img].y + r.dy;
    d.pszName = r.name;
    d.byKind = BUTTON_PICTURE_TGA_3;
    d.pfnLCallback = r.callback;
    if (reposition) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(d.x, d.y);
      continue;
    }
    // Deleting first lets Init run again without leaking the earlier button; on the first run the
    // pointer has to be null.
    delete m_apButtons[i];
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&d, this, nullptr);
  }
  const int chatX = m_iLeft + m_imageOffset[2].x + 21, chatY = m_iTop + m_imageOffset[2].y + 552;
  // A move changes only the chat line's position, so the object and what it holds stay. The
  // companion frame follows the panel here and needs no step when the controls are first built.
  if (reposition) {
    if (m_pChatLine) m_pChatLine->SetPosition(chatX, chatY);
    m_companionFrame.MoveTo(this);
    return;
  }
  delete m_pChatLine;
  m_pChatLine = new TextInputMgr(50, chatX, chatY, g_pTextureFonts[1], g_pDxFonts[1], OnPShopChatEnter);
  m_pChatLine->m_bActive = 1;
}

void BCMakePrivateShopPanel::SetButtonState(int control, int enabled) {
  // The flag controls whether the button is shown, not merely whether it reacts. This is how start
  // and end swap at their common position.
  if (m_apButtons[control]) m_apButtons[control]->m_bShown = uint8_t(enabled ? 1 : 0);
}
void BCMakePrivateShopPanel::SetButtonCallback(int control, UIButtonCallback callback) {
  if (m_apButtons[control]) m_apButtons[control]->m_pfnLCallback = callback;
}

int BCMakePrivateShopPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  return BCPanel::HitTest(x, y);
}

// Opens an empty shop for setting up; the argument is not used. Nothing is returned, so a caller
// such as StartShop learns of success from m_bVisible, which is set as the very last step.
void BCMakePrivateShopPanel::OpenWith(int) {
  if (!g_bcMyUnit.GetUnit()) return;
  BCPanel::LoadImages();
  m_iState = PSHOP_STATE_SETUP;
  // A companion frame that does not load keeps the window closed.
  if (!m_companionFrame.OpenFor(this, g_bcMyUnit.GetUnit())) return;
  m_picked.Clear();
  for (PShopItem& r : m_rows) r.Clear();
  m_iFirstRow = 0;
  m_iLastRow = PSHOP_VISIBLE_ROWS - 1;
  m_bDragList = 0;
  SetButtonState(PSHOP_CONTROL_START, 1);
  SetButtonState(PSHOP_CONTROL_END, 0);
  SetButtonState(PSHOP_CONTROL_TITLE, 1);
  // StartShop points the close and end buttons to the leaving callback. They are set back here so
  // that an owner's window opened after a visit does not keep the visitor's actions.
  SetButtonCallback(PSHOP_CONTROL_CLOSE, OnPShopClose);
  SetButtonCallback(PSHOP_CONTROL_CLOSE2, OnPShopClose);
  SetButtonCallback(PSHOP_CONTROL_START, OnPShopStart);
  SetButtonCallback(PSHOP_CONTROL_END, OnPShopEnd);
  // Answers and send times left from an earlier shop must not reach the first Poll of this window.
  ResetPShopMailbox();
  {
    std::unique_lock<std::recursive_mutex> lock;
    if (g_csPrivateShop) lock = std::unique_lock<std::recursive_mutex>(*g_csPrivateShop);
    g_pshopMailbox.bVisitorsDirty = 0;
  }
  uint16_t stale[SHOP_PRICE_COUNT];
  TakeShopPrices(stale);  // counts of an earlier shop never reach these rows
  g_bcUI.DeactivateInvPanel();
  if (g_bcUI.IsPanelVisible(kJewelWindow)) g_bcUI.ClosePanel(kJewelWindow);
  if (g_bcUI.IsPanelVisible(kCrystalWindow)) g_bcUI.ClosePanel(kCrystalWindow);
  m_chat.Clear();
  m_visitors.Clear();
  m_bVisible = 1;
}

// Only the window's local state ends here and nothing is sent to the server. The rows and the
// picked item stay as they are, because OpenWith clears them before they are shown again.
void BCMakePrivateShopPanel::Close() {
  if (!m_bVisible) return;
  m_iState = PSHOP_STATE_CLOSED;
  m_bVisible = 0;
  m_bChatFocus = 0;
  m_titleBox.Close();
  m_registerBox.Close();
  m_buyBox.Close();
  BCPanel::ReleaseImages();
}

// A hidden window becomes visible in the title state with its title box open. In a visible one the
// box opens again only during setup or selling, so a visitor cannot reach it this way.
void BCMakePrivateShopPanel::OpenShopSetup() {
  if (!m_bVisible) {
    m_bVisible = 1;
    ResetPShopMailbox();
    m_iState = PSHOP_STATE_TITLE;
    m_titleBox.OpenWithInput();
    m_dwBoxBlink = timeGetTime();
    m_picked.Clear();
    return;
  }
  if (m_iState == PSHOP_STATE_SETUP || m_iState == PSHOP_STATE_SELLING) m_titleBox.OpenWithInput();
}

void BCMakePrivateShopPanel::CloseShopSetup() {
  if (!m_bVisible) return;
  // Before setup the title box is all there is, so cancelling it hides the window too. During
  // setup or selling only the box closes and the shop stays as it was.
  if (m_iState != PSHOP_STATE_SETUP && m_iState != PSHOP_STATE_SELLING) {
    m_bVisible = 0;
    m_iState = PSHOP_STATE_TITLE;
  }
  m_titleBox.Close();
}

// The register box has two number fields, count and price, and therefore opens through the paired
// form. The buy box has one.
void BCMakePrivateShopPanel::OpenRegisterBox() { m_registerBox.OpenDigitPair(); }
void BCMakePrivateShopPanel::CloseRegisterBox() { m_registerBox.Close(); }
void BCMakePrivateShopPanel::OpenBuyBox() { m_buyBox.OpenWithInput(); }
void BCMakePrivateShopPanel::CloseBuyBox() { m_buyBox.Close(); }

// The visitor's way in: it opens the window before the server has let the player enter. OpenWith
// installs the owner's buttons and state, so the changes below must come after it. Poll turns the
// waiting state into visiting on result 0, and closes the window on a refusal or when the wait
// runs out.
void BCMakePrivateShopPanel::StartShop() {
  OpenWith(0);
  if (!m_bVisible) return;
  m_iState = PSHOP_STATE_WAITING;
  SetButtonState(PSHOP_CONTROL_START, 0);
  SetButtonState(PSHOP_CONTROL_END, 1);
  SetButtonState(PSHOP_CONTROL_TITLE, 0);
  SetButtonCallback(PSHOP_CONTROL_CLOSE, OnPShopLeave);
  SetButtonCallback(PSHOP_CONTROL_CLOSE2, OnPShopLeave);
  SetButtonCallback(PSHOP_CONTROL_END, OnPShopLeave);
}

const char* BCMakePrivateShopPanel::GetShopNameInput() {
  const char* t = m_titleBox.GetText();
  return t ? t : "";
}

void BCMakePrivateShopPanel::SetShopTitle(const char* title) { CopyTitle(m_szTitle, title); }

void BCMakePrivateShopPanel::ShopListUp() {
  // Both indexes move or neither does, which keeps the visible range full. The list stops at row
  // 0, and ShopListDown stops once the last visible row is PSHOP_ROWS - 1.
  if (PSHOP_ROWS > PSHOP_VISIBLE_ROWS && m_iFirstRow > 0) {
    --m_iFirstRow;
    --m_iLastRow;
  }
}
void BCMakePrivateShopPanel::ShopListDown() {
  if (PSHOP_ROWS > PSHOP_VISIBLE_ROWS && m_iLastRow < PSHOP_ROWS - 1) {
    ++m_iFirstRow;
    ++m_iLastRow;
  }
}
int BCMakePrivateShopPanel::ItemListThumbOffset() const {
  // The first factor equals the first visible row, so the top of the list gives 0 and the bottom
  // gives 301. The product comes before the division to keep the fraction: halfway down gives 150.
  // PSHOP_ROWS has to be larger than PSHOP_VISIBLE_ROWS, or the divisor is zero.
  return (m_iLastRow - (PSHOP_VISIBLE_ROWS - 1)) * 301 / (PSHOP_ROWS - PSHOP_VISIBLE_ROWS);
}

// Null for a row out of range, for an empty row and for an id without a definition, so callers
// need just one test.
BCVoObjectDef* BCMakePrivateShopPanel::RowDef(int row) const {
  if (row < 0 || row >= PSHOP_ROWS || !m_rows[row].iItemId) return nullptr;
  return g_bcVoDefMgr.GetDef(uint32_t(m_rows[row].iItemId));
}

int BCMakePrivateShopPanel::PlacePickedItem(int count, int64_t price) {
  // An item already listed leaves its old row first, so registering it again moves it or changes
  // its price instead of listing it twice. A piece in row 2 that is placed in row 5 leaves row 2
  // empty. One match is enough, since each placement keeps this rule.
  for (PShopItem& r : m_rows) {
    if (RowHasItem(r) && SameItem(r, m_picked)) {
      r.Clear();
      break;
    }
  }
  if (m_iSelectedRow < 0 || m_iSelectedRow >= PSHOP_ROWS) return 0;
  PShopItem& row = m_rows[m_iSelectedRow];
  row = m_picked;
  row.iCount = count;
  row.llUnitPrice = price;
  // With the pick emptied, the next click on a row opens no register box until another item is
  // picked.
  m_picked.Clear();
  return 1;
}

// Checks the texts, then the numbers, then what the player holds. The box closes only on success,
// so after a refusal the typed values can be corrected. The selected row is the one ClickRow
// stored when it opened the box.
int BCMakePrivateShopPanel::RegisterWith(const char* countText, const char* priceText) {
  if (!g_bcMyUnit.GetUnit() || !m_picked.iItemId) return 0;
  if (!countText || !*countText) {
    Box(kTextNoCount);
    return 0;
  }
  if (!priceText || !*priceText) {
    Box(kTextNoPrice);
    return 0;
  }
  int64_t count = 0, price = 0;
  const bool countOk = ParseDecimal(countText, &count);
  const bool priceOk = ParseDecimal(priceText, &price);
  if (!priceOk && priceText[0] != '-') return 0;  // beyond the 64-bit range: silently refused
  // A text with a leading minus fails the parse but is let through to this point, so both "-5" and
  // "0" bring up the price box.
  if (!priceOk || price <= 0) {
    Box(kTextBadPrice);
    return 0;
  }
  // A purchase carries its count in 16 bits, and the row counts Poll takes over are 16 bits wide
  // too. 65535 is accepted and 65536 is refused.
  if (!countOk || count <= 0 || count > 0xFFFF) {
    Box(kTextBadCount);
    return 0;
  }
  // Prices above the shop's maximum are refused without a box.
  if (price > PSHOP_MAX_PRICE) return 0;
  // A creature is listed singly, so its count must be 1 and the search through the player's
  // belongings is skipped.
  if (m_picked.creature.creatureDefId) {
    if (count != 1) {
      Box(kTextCreatureCount);
      return 0;
    }
  } else {
    const int64_t owned = CountOwned(m_picked);
    if (owned < 0) return 0;
    if (owned < count) {
      Box(kTextTooFew);
      return 0;
    }
  }
  PlacePickedItem(int(count), price);
  CloseRegisterBox();
  return 1;
}

// Sends the request and changes no row itself; the lower count arrives later through Poll. The row
// is sent by its number in the shop's list, not by item id.
int BCMakePrivateShopPanel::BuyWith(const char* countText) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  if (m_iSelectedRow < 0 || m_iSelectedRow >= PSHOP_ROWS) return 0;
  const PShopItem& row = m_rows[m_iSelectedRow];
  // A row whose id names no definition cannot be bought.
  if (!RowDef(m_iSelectedRow)) return 0;
  if (!countText || !*countText) {
    Box(kTextNoBuyCount);
    return 0;
  }
  int64_t count = 0;
  // The parse comes first in the condition, so the comparisons see a real number. A row that is
  // sold out has count 0 and refuses every amount.
  if (!ParseDecimal(countText, &count) || count > row.iCount || count <= 0) {
    Box(kTextTooMany);
    return 0;
  }
#pragma pack(push, 1)
  // Packed to exactly the 3 bytes that are sent. With normal alignment a padding byte would follow
  // the row and the count's last byte would be cut off. Row 2 with 300 pieces goes out as 02 2C 01
  // on a little-endian machine.
  struct {
    uint8_t row;
    uint16_t count;
  } body{uint8_t(m_iSelectedRow), uint16_t(count)};
#pragma pack(pop)
  Send(MSG_REQ_PSHOP_BUY, &body, 3);
  CloseBuyBox();
  return 1;
}

// Gives the position among the visible rows, not the row of the list; ClickRow adds the scroll
// offset. The squares are 78 pixels wide and high with gaps between them: measured from the
// picture's top, y 163 is still the first, 164 to 173 hit nothing and 174 starts the second.
int BCMakePrivateShopPanel::RowAt(int x, int y) const {
  const int ox = m_iLeft + m_imageOffset[2].x, oy = m_iTop + m_imageOffset[2].y;
  static const int kRowY[PSHOP_VISIBLE_ROWS] = {86, 174, 260, 347};
  for (int k = 0; k < PSHOP_VISIBLE_ROWS; ++k)
    if (x >= ox + 17 && x < ox + 17 + 78 && y >= oy + kRowY[k] && y < oy + kRowY[k] + 78) return k;
  return -1;
}

void BCMakePrivateShopPanel::ClickRow(int visibleIndex) {
  if (visibleIndex < 0 || visibleIndex >= PSHOP_VISIBLE_ROWS) return;
  const int row = m_iFirstRow + visibleIndex;
  if (row >= PSHOP_ROWS) return;
  if (m_iState == PSHOP_STATE_VISITING) {
    // Stored before the box opens, because BuyWith reads the selected row when the box is
    // confirmed.
    m_iSelectedRow = row;
    // Only a row whose item is known and still on sale opens the box.
    if (RowDef(row) && m_rows[row].iCount > 0) OpenBuyBox();
    return;
  }
  // Rows can be filled only during setup; once the shop is selling, a click changes nothing. A
  // picked item of either of the two groups does not open the register box.
  if (m_iState == PSHOP_STATE_SETUP && m_picked.iItemId && !IsItemGroup49701(m_picked.iItemId) &&
      !IsItemGroup48336(m_picked.iItemId)) {
    m_iSelectedRow = row;
    OpenRegisterBox();
  }
}

// Fills m_picked from a bag cell after all checks have passed. A refused item therefore leaves the
// earlier pick untouched, and the bag itself is not changed.
int BCMakePrivateShopPanel::PickFromBag(int source, int column, int row) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // The second bag of the shop is the unit's GetInvBag3; any other source value reads the main
  // bag.
  BCInvBag* bag = source == PSHOP_SOURCE_SECOND_BAG ? me->GetInvBag3() : me->GetInvBag();
  if (!bag) return 0;
  int defId = 0, anchor = 0, count = 0, a = 0, b = 0, c = 0, wear = 0, timeValue = 0, grade = 0, expiry = 0,
      expiryKind = 0, m = 0, o = 0;
  CreatureRecord creature{};
  uint8_t options[ITEM_OPTION_COUNT] = {};
  // A cell without an item counts as a failed pick, whether the call fails or the id stays 0.
  if (!bag->GetItemDetailAt(column, row, &defId, &anchor, &count, &creature, &a, &b, &c, options, &wear, &timeValue,
                            &grade, &expiry, &expiryKind, &m, &o) ||
      !defId)
    return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (!def) return 0;
  // Any trade kind other than 0 blocks the sale unless the id is on the exempt list. Items that
  // count as stacked only through trade kind 3 or 4 thus get past this point by that list alone.
  if (def->GetTradeKind() != 0 && !IsNoTradeExemptItemId(defId)) {
    ShopChatLine(kTextNotTradable);
    return 0;
  }
  if (def->GetItemClass() == kSpecialItemClass || IsTradeSpecialItemId(defId)) {
    ShopChatLine(kTextSpecial);
    return 0;
  }
  if (expiryKind != 0) {
    ShopChatLine(kTextTimeLimited);
    return 0;
  }
  // From the main bag, a creature below its stage's level stays.
  if (source == PSHOP_SOURCE_MAIN_BAG && creature.creatureDefId && g_bcVoDefMgr.FindDef(creature.creatureDefId) &&
      !IsSohwansuStageLevelReached(g_pfnConsignCreatureStage(int(creature.creatureDefId)), creature.level)) {
    ShopChatLine(kTextCreatureStage);
    return 0;
  }
  const bool counted = IsCountedItem(def);
  m_picked.Clear();
  // Two fields change meaning for counted items: value A takes the time value and G tells the bag,
  // 1 for the second and 0 for the main one. Other items keep their own value A and grade. M and O
  // are stored as one sum, the form that SameItem and CountOwned compare.
  m_picked.Set(defId, anchor, source, counted ? timeValue : a, b, c,
               counted ? (source == PSHOP_SOURCE_SECOND_BAG ? 1 : 0) : grade, m + o, wear, options);
  m_picked.creature = creature;
  return 1;
}

// ---- the server's answers ----

void BCMakePrivateShopPanel::Poll() {
  // Works in a fixed order: requests that waited too long, then an answer, then new row counts,
  // then the visitor list. A timeout ends the call early. A hidden window handles nothing.
  if (!m_bVisible) return;
  const uint32_t now = timeGetTime();
  PShopMailbox& box = g_pshopMailbox;
  // A send time of 0 means no request is waiting. The unsigned difference stays right when the
  // clock wraps: sent at 0xFFFFFF00 and read at 0x00000100 gives 512 ms. The mailbox reset clears
  // the case, so the failure is reported once and not on each call.
  if (box.dwEnterSentTime && now - box.dwEnterSentTime >= PSHOP_GIVE_UP_MS) {
    CloseShopPanel();
    ChatAndBox(kTextEnterFailed);
    ResetPShopMailbox();
    return;
  }
  // The window stays open here and its state is left alone, so the owner keeps the rows entered so
  // far.
  if (box.dwOpenSentTime && now - box.dwOpenSentTime >= PSHOP_GIVE_UP_MS) {
    ChatAndBox(kTextOpenFailed);
    ResetPShopMailbox();
    return;
  }
  if (box.dwCloseSentTime && now - box.dwCloseSentTime >= PSHOP_GIVE_UP_MS) {
    ChatAndBox(kTextEndFailed);
    ResetPShopMailbox();
    // A visitor leaves even without an answer, while an owner's window stays open in the state it
    // had.
    if (m_iState == PSHOP_STATE_VISITING) CloseShopPanel();
    return;
  }
  // The answers are copied whole under the lock; a result byte other than
  // 255 is published last, so its list is complete.
  uint8_t openResult, closeResult, enterResult;
  uint8_t openItems[PSHOP_ITEMS_SIZE];
  PShopEnterReply enter;
  {
    // The lock covers only the copying. The boxes, chat lines and panel changes below run after it
    // is released, so the network side does not wait for them.
    std::unique_lock<std::recursive_mutex> lock;
    if (g_csPrivateShop) lock = std::unique_lock<std::recursive_mutex>(*g_csPrivateShop);
    openResult = LoadPShopResult(box.byOpenResult);
    closeResult = LoadPShopResult(box.byCloseResult);
    enterResult = LoadPShopResult(box.enterReply.result);
    // The item bytes and the enter reply are copied only when their result has arrived. Without it
    // the local buffers stay uninitialised, and the branches below do not read them.
    if (openResult != PSHOP_NO_ANSWER) std::memcpy(openItems, box.abyOpenItems, sizeof openItems);
    if (enterResult != PSHOP_NO_ANSWER) std::memcpy(static_cast<void*>(&enter), &box.enterReply, sizeof enter);
  }
  // One answer is handled per call, opening before closing before entering. A result code without
  // a branch of its own shows nothing and only clears the mailbox.
  if (openResult != PSHOP_NO_ANSWER) {
    if (openResult == 0) {
      ShopChatLine(kTextOpened);
      g_bcUI.CloseMsgBox();
      if (g_bcUI.IsPanelVisible(kJewelWindow)) g_bcUI.ClosePanel(kJewelWindow);
      if (g_bcUI.IsPanelVisible(kCrystalWindow)) g_bcUI.ClosePanel(kCrystalWindow);
      // The server's list replaces all rows at once, including whatever the owner had entered. The
      // copy takes sizeof m_rows bytes, so PSHOP_ITEMS_SIZE must not be smaller than that.
      std::memcpy(static_cast<void*>(m_rows), openItems, sizeof m_rows);
      SetButtonState(PSHOP_CONTROL_START, 0);
      SetButtonState(PSHOP_CONTROL_END, 1);
      m_iState = PSHOP_STATE_SELLING;
      m_bChatFocus = 1;
    } else if (openResult == 1) {
      ChatAndBox(kTextOpenFailed);
    } else if (openResult == 2) {
      ChatAndBox(kTextOpenRefused);
    }
    ResetPShopMailbox();
  } else if (closeResult != PSHOP_NO_ANSWER) {
    if (closeResult == 0) {
      // The same answer means two things: to a visitor that the owner ended the shop, to the owner
      // that the own shop has ended. The owner returns to setup with the rows still filled and can
      // start again from the same list.
      if (m_iState == PSHOP_STATE_VISITING) {
        ShopChatLine(kTextOwnerEnded);
        CloseShopPanel();
      } else {
        m_iState = PSHOP_STATE_SETUP;
        ShopChatLine(kTextEnded);
        g_bcUI.CloseMsgBox();
        SetButtonState(PSHOP_CONTROL_START, 1);
        SetButtonState(PSHOP_CONTROL_END, 0);
      }
    } else if (closeResult == 1) {
      ChatAndBox(kTextEndFailed);
    }
    ResetPShopMailbox();
  } else if (enterResult != PSHOP_NO_ANSWER) {
    if (enterResult == 0) {
      ShopChatLine(kTextEntered);
      g_bcUI.CloseMsgBox();
      // The title comes from the network and need not end in a zero. CopyTitle reads up to a zero,
      // so one is forced into the last byte first.
      enter.szTitle[PSHOP_TITLE_SIZE - 1] = '\0';
      CopyTitle(m_szTitle, enter.szTitle);
      std::memcpy(static_cast<void*>(m_rows), enter.abyItems, sizeof m_rows);
      // From here on ClickRow opens the buy box instead of the register box.
      m_iState = PSHOP_STATE_VISITING;
      m_bChatFocus = 1;
    } else if (enterResult == 1) {
      CloseShopPanel();
      ChatAndBox(kTextEnterFailed);
    } else if (enterResult == 2) {
      CloseShopPanel();
      ChatAndBox(kTextEnterRefused);
    }
    ResetPShopMailbox();
  }
  // Row counts of message 97: only rows that hold an item take them.
  uint16_t counts[SHOP_PRICE_COUNT];
  // The counts are matched to rows by index, so SHOP_PRICE_COUNT has to cover PSHOP_ROWS. A row
  // whose count falls to 0 keeps its item, but ClickRow no longer opens the buy box for it.
  if (TakeShopPrices(counts)) {
    for (int i = 0; i < PSHOP_ROWS; ++i)
      if (RowHasItem(m_rows[i])) m_rows[i].iCount = counts[i];
  }
  // The visitor list.
  uint32_t ids[PSHOP_VISITORS_SHOWN];
  // -1 stands for no new list and leaves the shown one alone, while 0 is a real answer that
  // empties it.
  int n = -1;
  {
    std::unique_lock<std::recursive_mutex> lock;
    if (g_csPrivateShop) lock = std::unique_lock<std::recursive_mutex>(*g_csPrivateShop);
    if (box.bVisitorsDirty) {
      n = box.iVisitorCount;
      // The count is held between 0 and the size of the local array before it sets the length of
      // the copy.
      if (n < 0) n = 0;
      if (n > PSHOP_VISITORS_SHOWN) n = PSHOP_VISITORS_SHOWN;
      std::memcpy(ids, box.adwVisitorIds, sizeof(uint32_t) * size_t(n));
      box.bVisitorsDirty = 0;
    }
  }
  if (n >= 0) {
    m_visitors.Clear();
    for (int i = 0; i < n; ++i) {
      // Names are looked up after the lock is released. A visitor whose unit is not known locally
      // is left out, so the list can be shorter than n, and it is not completed until the next
      // change is flagged.
      BCVoUnit* unit = FindPShopVisitor(ids[i]);
      if (unit) AddVisitorLine(unit->GetNickName());
    }
  }
}

/*
 * Handles the buttons of the UI manager's input boxes, from reading typed text to sending a
 * request to the server. The count exchanges share one path: each Confirm function fills a
 * CountExchange and RunCountExchange reads the box, tests the materials, sends the action and
 * closes the box. The other confirmations follow the same order by hand: they check the player
 * unit, then the input, and send only when the checks have passed. A refusal returns 0, sometimes
 * with a message box or a chat line. The Max buttons share FillCountMax and differ only in the
 * record that supplies the limit.
 */
#include "ui/input_box_actions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Share/jup_recipe_table.h"
#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/dbcs_text.h"
#include "core/util/name_check.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/text_input_mgr.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"
#include "windows/social/word_filters.h"
#include "windows/trade/p2p_trade_requests.h"
#include "windows/warehouse/chango_stack_move.h"
#include "world/terrain.h"

int g_iPendingJupItemId = 0;
uint32_t g_dwLastTaxWithdrawTime = 0;

namespace {
constexpr uint32_t kActionJup = 7046;
constexpr uint32_t kActionStoneExchange = 7047;
constexpr uint32_t kActionTaxWithdraw = 7054;
constexpr uint32_t kActionPartExchange = 7061;
constexpr uint32_t kActionTripleExchange = 7062;
constexpr uint32_t kActionZoneMove = 8021;

constexpr int kPartItem = 49139;
constexpr int kTripleItem = 49272;
constexpr int kStoneItem = 49138;
constexpr int kStone60Item = 49550;
constexpr int kZoneMoveTicket = 49417;
constexpr int kZoneMoveZone = 31;
// Cells run from 0 to 255 on each axis. With 128 units to a cell, the highest centre is 255 * 128
// + 64 = 32704, which still fits the 16 bits ConfirmZoneMove packs it into.
constexpr int kZoneMoveGrid = 256;
constexpr int kClassPoseCmd = 1015;
constexpr int kTradeWindow = 11;

constexpr int kTextShortOfMaterial = 816;
constexpr int kTextCardIdEmpty = 902;
constexpr int kTextCardPwEmpty = 903;
constexpr int kTextSerialEmpty = 1443;
constexpr int kTextNotZone31 = 730;
constexpr int kTextCellEmpty = 362;
constexpr int kTextCellOutside = 363;
constexpr int kTextMoveRefused = 1214;
constexpr int kTextAllianceEmpty = 859;
constexpr int kTextBadCharacter = 480;
constexpr int kTextForbiddenWord = 1796;

// An amount of tax can exceed 32 bits, so it travels as a quotient and a remainder of this number.
// The divisor lies below 2^32, so the remainder fits one uint32_t parameter.
constexpr int64_t kTaxSplit = 4000000000LL;
constexpr uint32_t kTaxRepeatMs = 1000;

void ShowText(const char* text) { g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0); }
void ShowTextId(int id) { ShowText(TextOf(id)); }
void TellText(int id) { AddSystemChatMsg(TextOf(id)); }

// Never returns null, so callers can test the first byte directly. A missing input box field
// therefore reads the same as an empty one.
const char* InputText(const TextInputMgr* input) {
  const char* text = input ? input->GetText() : nullptr;
  return text ? text : "";
}

BSUnitPD* PlayerRecord(BCVoUnit* unit) { return unit ? unit->m_unitPD : nullptr; }

// One count exchange: the box, the material test, the action and its first
// parameter.
struct CountExchange {
  int box;
  // A plain function pointer, so the lambdas given here cannot capture anything. What they need
  // comes in through the arguments or, for ConfirmJupCount, from a global.
  bool (*hasMaterial)(BCInvBag& bag, BCVoUnit* unit, int count);
  uint32_t action;
  uint32_t param1;
};

int64_t BoxNumber(int box) { return g_bcUI.m_inputBox[box].GetNumber(); }

// Returns 1 only after the action is sent. A missing unit or record and a count of zero or less
// end silently; missing materials are reported both in the chat and in a message box. In those
// cases the box is left open.
int RunCountExchange(const CountExchange& x) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  BSUnitPD* record = PlayerRecord(unit);
  if (record == nullptr) return 0;
  const int64_t count = BoxNumber(x.box);
  if (count <= 0) return 0;
  // The narrowing to int relies on short inputs: the set-ups give boxes 9 to 13 a length of 4, so
  // the count stays small.
  if (!x.hasMaterial(record->m_mainBag, unit, int(count))) {
    TellText(kTextShortOfMaterial);
    ShowTextId(kTextShortOfMaterial);
    return 0;
  }
  SendPlayerUnitAction(x.action, x.param1, uint32_t(count));
  g_bcUI.m_inputBox[x.box].Close();
  return 1;
}

// Compares in 64 bits so that a count multiplied by its price in items cannot overflow, for
// example 60 * 9999 = 599940.
bool EnoughOf(BCInvBag& bag, int item, int64_t needed) { return int64_t(bag.CountItem(item)) >= needed; }
}  // namespace

namespace {
// The Max button's count box is the button's owner: the largest count the
// window allows, at most 99999, goes into its input as decimal text.
int32_t FillCountMax(BCButton* button, int32_t limit) {
  // The cast is unchecked, so this may only be installed on buttons owned by a BCMoneyInputBox.
  // SetupInputBox hands the box to each button it creates.
  BCMoneyInputBox* box = button ? static_cast<BCMoneyInputBox*>(button->m_pOwner) : nullptr;
  if (box == nullptr || box->m_pInput1 == nullptr) return 0;
  const int32_t count = limit < TRADE_COUNT_MAX ? limit : TRADE_COUNT_MAX;
  char text[16];
  std::snprintf(text, sizeof text, "%d", int(count));
  box->m_pInput1->SetText(text);
  return 1;
}
}  // namespace

int32_t FillShopCountMax(intptr_t, intptr_t, BCButton* button) {
  return FillCountMax(button, g_pendingTrade.iBuyLimit);
}
// The warehouse's count is the stack the quick move asked about.
int32_t FillWarehouseCountMax(intptr_t, intptr_t, BCButton* button) {
  return FillCountMax(button, g_changoStackMove.iCount);
}
// The player trade's count is the stack the counted move asked about.
int32_t FillTradeCountMax(intptr_t, intptr_t, BCButton* button) {
  return FillCountMax(button, g_p2pCountMove.iMaxCount);
}

int32_t CloseTaxWithdrawBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CastleTaxWithdrawCloseTaxBox();
  return 1;
}
int32_t CloseZoneMoveBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox20();
  return 1;
}
int32_t CloseCardIdBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox16();
  return 1;
}
int32_t CloseSerialBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox22();
  return 1;
}

// The material test and the request both use g_iPendingJupItemId, so it must be set before box 9
// is confirmed.
int32_t ConfirmJupCount(intptr_t, intptr_t, BCButton*) {
  const CountExchange x{
      9, [](BCInvBag&, BCVoUnit* unit, int count) { return HasJupRecipeMaterials(g_iPendingJupItemId, count, unit); },
      kActionJup, uint32_t(g_iPendingJupItemId)};
  return RunCountExchange(x);
}

// Accepts whatever the bag counts as exchangeable parts, one for each exchange, and sends 0 as the
// first parameter.
int32_t ConfirmPartExchange(intptr_t, intptr_t, BCButton*) {
  const CountExchange x{10,
                        [](BCInvBag& bag, BCVoUnit*, int count) { return bag.CountExchangeablePartItems() >= count; },
                        kActionPartExchange, 0};
  return RunCountExchange(x);
}

// Shares box 10 and the action number with ConfirmPartExchange. It counts kPartItem alone, and the
// first parameter of 1 tells the two requests apart.
int32_t ConfirmPartExchangeKind1(intptr_t, intptr_t, BCButton*) {
  const CountExchange x{10, [](BCInvBag& bag, BCVoUnit*, int count) { return EnoughOf(bag, kPartItem, count); },
                        kActionPartExchange, 1};
  return RunCountExchange(x);
}

int32_t ConfirmTripleExchange(intptr_t, intptr_t, BCButton*) {
  // Each exchange uses three items, so a typed 5 needs 15 in the bag. The request carries the 5,
  // not the 15.
  const CountExchange x{13, [](BCInvBag& bag, BCVoUnit*, int count) { return EnoughOf(bag, kTripleItem, 3LL * count); },
                        kActionTripleExchange, 0};
  return RunCountExchange(x);
}

int32_t ConfirmStoneExchange30(intptr_t, intptr_t, BCButton*) {
  // A typed 2 needs 60 stones here. The first parameter names the exchange, and in this case it is
  // the stone item itself.
  const CountExchange x{11, [](BCInvBag& bag, BCVoUnit*, int count) { return EnoughOf(bag, kStoneItem, 30LL * count); },
                        kActionStoneExchange, uint32_t(kStoneItem)};
  return RunCountExchange(x);
}

int32_t ConfirmStoneExchange60(intptr_t, intptr_t, BCButton*) {
  // Counts the same stone item as the 30 exchange, but a typed 2 needs 120 of them. Only the first
  // parameter, kStone60Item, distinguishes the request.
  const CountExchange x{12, [](BCInvBag& bag, BCVoUnit*, int count) { return EnoughOf(bag, kStoneItem, 60LL * count); },
                        kActionStoneExchange, uint32_t(kStone60Item)};
  return RunCountExchange(x);
}

int32_t ConfirmTaxWithdraw(intptr_t, intptr_t, BCButton*) {
  // The box closes before the amount is looked at: a refused amount is
  // typed again in a fresh box.
  const int64_t amount = g_bcUI.CastleTaxWithdrawGetTaxAmount();
  g_bcUI.CastleTaxWithdrawCloseTaxBox();
  if (g_bcMyUnit.GetUnit() == nullptr || amount <= 0) return 0;
  const uint32_t now = timeGetTime();
  // Swallows a repeated confirmation within 1000 ms, so a double click sends one withdrawal; it
  // still answers 1. The unsigned subtraction stays right when timeGetTime wraps around, and 0
  // means nothing was sent yet.
  if (g_dwLastTaxWithdrawTime != 0 && now - g_dwLastTaxWithdrawTime <= kTaxRepeatMs) return 1;
  g_dwLastTaxWithdrawTime = now;
  // For example, 9500000000 is sent as 2 and 1500000000, and the receiver gets the amount back as
  // 2 * 4000000000 + 1500000000.
  SendPlayerUnitAction(kActionTaxWithdraw, uint32_t(amount / kTaxSplit), uint32_t(amount % kTaxSplit));
  return 1;
}

int32_t ConfirmCardId(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  const BCMoneyInputBox& box = g_bcUI.m_inputBox[16];
  const char* id = InputText(box.m_pInput1);
  const char* password = InputText(box.m_pInput2);
  if (id[0] == '\0') {
    ShowTextId(kTextCardIdEmpty);
    return 0;
  }
  if (password[0] == '\0') {
    ShowTextId(kTextCardPwEmpty);
    return 0;
  }
  uint8_t body[CARD_ID_BODY_SIZE];
  // The id fills the first name field of the body and the password the second, directly behind it.
  PutNameField(body, id);
  PutNameField(body + REQUEST_NAME_FIELD_SIZE, password);
  SendRequestBody(MSG_REQ_CARD_ID, body, sizeof(body));
  g_bcUI.CloseInputBox16();
  return 1;
}

int32_t ConfirmSerial(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  const char* serial = InputText(g_bcUI.m_inputBox[22].m_pInput1);
  if (serial[0] == '\0') {
    ShowTextId(kTextSerialEmpty);
    return 0;
  }
  uint8_t body[SERIAL_BODY_SIZE] = {};
  char text[SERIAL_BODY_SIZE];
  // The text is cut to the body size less one, then only its own bytes are copied over the zeroed
  // body. The bytes after a short serial thus stay zero and carry nothing left over from the local
  // buffer.
  SafeCopyDbcs(text, serial, SERIAL_BODY_SIZE - 1);
  std::memcpy(body, text, std::strlen(text));
  SendRequestBody(MSG_REQ_SERIAL, body, sizeof(body));
  g_bcUI.CloseInputBox22();
  return 1;
}

// Tests the ticket, the zone, the typed cell and the player's current state before it sends. Some
// refusals show a text, while a missing ticket or a conflicting window or command returns 0
// without a word.
int32_t ConfirmZoneMove(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  BSUnitPD* record = PlayerRecord(unit);
  if (record == nullptr || !record->m_mainBag.HasItem(kZoneMoveTicket)) return 0;
  if (g_iCurrentZone != kZoneMoveZone) {
    TellText(kTextNotZone31);
    return 0;
  }
  if (g_bcUI.IsCasinoBoxOpen()) return 0;
  const BCMoneyInputBox& box = g_bcUI.m_inputBox[20];
  if (box.m_pInput1 == nullptr || box.m_pInput2 == nullptr) return 0;
  const char* xText = InputText(box.m_pInput1);
  const char* yText = InputText(box.m_pInput2);
  if (xText[0] == '\0' || yText[0] == '\0') {
    ShowTextId(kTextCellEmpty);
    return 0;
  }
  // Text that does not start with a number converts to 0, so it counts as cell 0 and passes the
  // range test.
  const long x = std::strtol(xText, nullptr, 10);
  const long y = std::strtol(yText, nullptr, 10);
  if (x < 0 || y < 0 || x >= kZoneMoveGrid || y >= kZoneMoveGrid) {
    ShowTextId(kTextCellOutside);
    return 0;
  }
  if (unit->m_iZone31MoveFlag == 1) {
    TellText(kTextMoveRefused);
    return 0;
  }
  if (unit->GetCmdCode() == kClassPoseCmd || g_bcUI.IsShopSetupOpen() || g_bcUI.IsPanelVisible(kTradeWindow) ||
      IsMessageBox0Kind100(g_bcUI))
    return 0;
  // The centre of the typed cell.
  const uint16_t px = uint16_t(x * 128 + 64);
  const uint16_t py = uint16_t(y * 128 + 64);
  float nearX = 0.0f, nearZ = 0.0f;
  // Only the -1 answer, no navigation point near the cell, matters here. The coordinates it fills
  // in are not used: the request carries the centre of the typed cell.
  if (g_bcTerrain.GetNearNavigationIndex(float(px), float(py), &nearX, &nearZ) == -1) {
    TellText(kTextCellOutside);
    return 0;
  }
  // The last parameter holds x in the low 16 bits and y in the high 16 bits. Cell 3, 5 gives 448
  // and 704, packed as 448 | (704 << 16).
  SendPlayerUnitAction(kActionZoneMove, uint32_t(kZoneMoveZone), 0, uint32_t(px) | (uint32_t(py) << 16));
  g_bcUI.CloseInputBox20();
  return 1;
}

// Checks the characters first and the forbidden words second, then sends the name as it was typed.
// The box is not closed here after sending.
int32_t ConfirmAllianceName(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  const char* name = g_bcUI.MakeGuildYonhabGetUnionNameInput();
  if (name == nullptr) return 0;
  if (name[0] == '\0') {
    ShowTextId(kTextAllianceEmpty);
    return 0;
  }
  int at = 0, kind = 0;
  if (!CheckNameCharacters(name, &at, &kind, REQUEST_NAME_FIELD_SIZE)) {
    char bad[3] = {};
    const int length = int(std::strlen(name));
    if (at >= 0 && at < length) {
      // Takes two bytes only when a lead byte has another byte behind it, so the message shows a
      // whole character and the read stays inside the name. An index outside the name leaves the
      // brackets empty.
      const int width = PlatIsLeadByte(uint8_t(name[at])) && at + 1 < length ? 2 : 1;
      GetCharAt(bad, name, at, width);
    }
    char line[160];
    std::snprintf(line, sizeof(line), "[%s] --> %s", bad, TextOf(kTextBadCharacter));
    ShowText(line);
    return 0;
  }
  char lower[REQUEST_NAME_FIELD_SIZE + 1] = {};
  char cut[REQUEST_NAME_FIELD_SIZE];
  SafeCopyDbcs(cut, name, REQUEST_NAME_FIELD_SIZE - 1);
  // The word filter works on a shortened lower-case copy; the typed spelling in name stays
  // untouched for the request.
  ToLowerDbcs(cut, lower);
  char match[WORD_FILTER_MAX_WORD + 1];
  if (FindForbiddenNameWord(lower, match, sizeof match, 1)) {
    char line[WORD_FILTER_MAX_WORD + 160];
    std::snprintf(line, sizeof(line), "'%s' %s", match, TextOf(kTextForbiddenWord));
    ShowText(line);
    return 0;
  }
  ResetGuildResult();
  uint8_t body[ALLIANCE_MAKE_BODY_SIZE] = {};
  // The first four bytes of the body stay zero. Nickname, guild name and the new alliance name
  // follow as three fields of equal size.
  PutNameField(body + 4, unit->GetNickName());
  PutNameField(body + 4 + REQUEST_NAME_FIELD_SIZE, unit->GetGuildName());
  PutNameField(body + 4 + 2 * REQUEST_NAME_FIELD_SIZE, name);
  SendRequestBody(MSG_REQ_ALLIANCE_MAKE, body, sizeof(body));
  return 1;
}

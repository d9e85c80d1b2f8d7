/*
 * Turns cards placed in the window into a split request for a chosen count. The change button
 * either asks for a count through the number box or requests one card at once, and both ways end
 * in RequestSplitCard. That function checks the card, the count held, the fee and the time since
 * the last send, in that order, before it packs and sends anything. The answer comes back through
 * g_itemMakeResult as set in the spec.
 */
#include "windows/itemproc/split_card_panel.h"

#include <cinttypes>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "Share/price_fee_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/item_rule_functions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_request_records.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"

namespace {
constexpr int kTextMoneyUnit = 309;
constexpr int kNationGlobal = 4;
constexpr int kTextBufferSize = 256;

const int32_t kSplitCardTexts[] = {464, 465, 54, 12, 393};

const ItemProcButtonRow kSplitCardButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnSplitCardCloseClick},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnSplitCardClick},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnSplitCardCloseClick},
};

bool AcceptsCard(int itemId) { return IsCardItemId(itemId); }

// Cards come from the bag grid alone: the equipment page is ignored here, and RequestSplitCard
// refuses any source but 0. The counts come from CountOf, so the tables can grow without a change
// here.
ItemProcSpec MakeSplitCardSpec() {
  ItemProcSpec spec;
  spec.iPanelId = SPLIT_CARD_PANEL_ID;
  spec.pszName = "BCSplitCardPanel";
  spec.iInputCount = 1;
  spec.rcMain[0] = {18, 13, 96, 90};
  spec.rcMain[1] = {116, 13, 140, 36};
  spec.rcInputs[0][0] = {18, 13, 96, 90};
  spec.rcInputs[1][0] = {9, 9, 85, 84};
  spec.pfnAcceptGridItem = AcceptsCard;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = kSplitCardButtons;
  spec.iButtonCount = CountOf(kSplitCardButtons);
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  spec.bClosesNumberBox = 1;
  spec.mailbox.pResult = &g_itemMakeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  spec.mailbox.aiCodeTexts = kSplitCardTexts;
  spec.mailbox.iCodeCount = CountOf(kSplitCardTexts);
  spec.mailbox.iDefaultText = 55;
  spec.mailbox.bClearSlots = 0;
  return spec;
}

// Gives null when the panel is missing, of another type or hidden, so a late click or number box
// callback does nothing.
BCSplitCardPanel* ShownSplitCardPanel() {
  auto* window = dynamic_cast<BCSplitCardPanel*>(g_bcUI.GetPanel(SPLIT_CARD_PANEL_ID));
  return window && window->m_bVisible ? window : nullptr;
}

// A composed text, always cut to the buffer and ended.
void FormatBounded(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void FormatBounded(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(out, size, format, args);
  va_end(args);
}

// The fee the player cannot pay, in the edition's word order; bounded.
void ShowFeeShortage(int64_t fee) {
  char text[kTextBufferSize];
  if (g_iNationCode == kNationGlobal) {
    char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    // The unit text is cut so that its first piece goes before the number and its second after it.
    // With pieces A and B and a fee of 5000 the text is A5000B; other editions print 5000 and then
    // the whole unit text. The lines start zeroed, so a missing second piece prints as nothing.
    SplitBrText(TextOf(kTextMoneyUnit), lines);
    FormatBounded(text, sizeof text, "%s%" PRId64 "%s", lines[0], fee, lines[1]);
  } else {
    FormatBounded(text, sizeof text, "%" PRId64 "%s", fee, TextOf(kTextMoneyUnit));
  }
  ReportBoxText(text);
}
}  // namespace

const ItemProcSpec g_splitCardSpec = MakeSplitCardSpec();

// An opening argument other than 0 asks for the count first, with RequestSplitCard as the box's
// callback; with 0 a single card is requested directly.
int32_t OnSplitCardClick(intptr_t arg1, intptr_t arg2, BCButton*) {
  BCSplitCardPanel* window = ShownSplitCardPanel();
  if (window == nullptr) return 0;
  if (window->m_iOpenArg != 0)
    g_bcUI.OpenNumberInputBox(RequestSplitCard, 0, 0, &BCUI::CloseNumberInputBoxCallback, 0, 0, nullptr, 0, 0, 0);
  else
    RequestSplitCard(1, arg1, nullptr);
  (void)arg2;
  return 1;
}

int32_t OnSplitCardCloseClick(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSplitCardPanel();
  return 1;
}

// Every path returns 0, whether the request was sent or refused, so the result tells a caller
// nothing about success.
int32_t RequestSplitCard(intptr_t countArg, intptr_t, BCButton*) {
  BCSplitCardPanel* window = ShownSplitCardPanel();
  if (window == nullptr) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return 0;
  int64_t count = int64_t(int32_t(countArg));
  // A count below 1 means the number box holds the real one. Its value is cut to a signed 32-bit
  // number: 3000000000 becomes negative and is refused by the next test.
  if (count < 1) count = int64_t(int32_t(uint32_t(uint64_t(g_bcUI.GetNumberInputValue()))));
  if (count < 1) return 0;
  const ItemSlotRecord card = window->m_inputSlots[0];
  if (card.iItemId == 0 || g_bcVoDefMgr.GetDef(uint32_t(card.iItemId)) == nullptr) return 0;
  BCInvBag* bag = player->m_unitPD ? &player->m_unitPD->m_mainBag : nullptr;
  if (bag == nullptr || !IsCardItemId(card.iItemId)) return 0;
  // The record must point at a bag cell before anything is sent about it.
  if (!IsItemSlotCellValid(card) || card.bySource != 0) return 0;
  if (bag->CountItem(card.iItemId) < count) {
    ReportBox(SPLIT_CARD_TEXT_TOO_FEW);
    return 0;
  }
  // The fee is worked out for the whole count after the holding is known to cover it. Having
  // exactly the fee is enough.
  const int64_t fee = GetCardSplitFee(card.iItemId, int(count));
  if (player->GetMoney() < fee) {
    ShowFeeShortage(fee);
    return 0;
  }
  const uint32_t now = timeGetTime();
  // Tested last, so a refusal for too few cards or too little money does not start the wait, and
  // the player can correct it and click again at once.
  if (window->m_lastSend.Blocks(now, SPLIT_CARD_RESEND_GUARD_MS)) return 0;
  window->m_lastSend.MarkSent(now);
  ItemSlotRequest request;
  request.input0 = MakeSlotTriple(&card);
  // The second input names no item here; its cell field carries the count.
  request.input1.uCell = uint32_t(int32_t(count));
  uint8_t body[sizeof(ItemSlotRequest)];
  PackWords(request, body);
  SendRequestBody(MSG_REQ_SPLIT_CARD, body, int(sizeof body));
  // Reached only after a send; a refusal above leaves the number box as it is.
  g_bcUI.CloseNumberInputBox();
  return 0;
}

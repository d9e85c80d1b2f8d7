/*
 * Turns an item definition into the text lines and the two actions of a balloon menu, then opens
 * that menu. BuildCashItemBalloon does the work without touching the screen: name lines first,
 * then the line at index 9, the stat line at index 10, and the actions. ShowCashItemBalloon calls
 * it and passes pointers to the finished lines to the UI. The buy action carries the item id as
 * its argument, so the choice does not depend on the definition pointer.
 */
#include "windows/trade/cash_item_balloon.h"

#include <cstdio>

#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_value_set.h"
#include "ui/balloon_lines.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/ui.h"
#include "windows/trade/cash_shop_purchase.h"

namespace {
// One byte less than a line holds, which leaves room for the terminator.
constexpr int kLineBytes = BALLOON_LINE_SIZE - 1;
constexpr int kNameLines = SPLIT_BR_MAX_LINES;
constexpr int kPackLine = 9;
constexpr int kStatLine = 10;
constexpr int kTextBuy = 36, kTextClose = 37, kTextPrice = 38;
constexpr int kTextPackCount = 269;
constexpr int kTextAttack = 23, kTextBonus1 = 155, kTextBonus2 = 156, kTextDefence = 25;

void WriteStatLine(char* line, BCVoObjectDef* def) {
  const int defence = GetItemDefDefence(def);
  const int durability = def->GetMaxDurability();
  int low = 0, high = 0;
  const int attack = GetItemAttackRange(def, &low, &high);
  const int bonus1 = def->GetItemAttrB();
  const int bonus2 = def->GetItemAttrC();
  // The price takes this line only when all five values are zero. Durability counts in the test
  // although it has no text of its own, so an item with durability alone gets an empty line.
  if (defence == 0 && durability == 0 && !attack && bonus1 == 0 && bonus2 == 0) {
    const int64_t price = def->GetPriceA();
    // A zero price leaves the line empty.
    if (price == 0) return;
    char number[256];
    FormatNumberWithCommas(number, price);
    AppendBalloonLine(line, "%s: %s ", TextOf(kTextPrice), number);
    return;
  }
  if (attack) AppendBalloonLine(line, "%s: (%d,%d) ", TextOf(kTextAttack), low, high);
  if (bonus1 != 0) AppendBalloonLine(line, "%s: +%d", TextOf(kTextBonus1), bonus1);
  if (bonus2 != 0) AppendBalloonLine(line, "%s: +%d ", TextOf(kTextBonus2), bonus2);
  if (defence != 0 && !IsPotionItemId(def->m_iDefId))
    AppendBalloonLine(line, " %s: %d ", TextOf(kTextDefence), defence);
}
}  // namespace

int BuildCashItemBalloon(BCVoObjectDef* def, CashBalloonText* out) {
  if (def == nullptr || out == nullptr) return 0;
  *out = CashBalloonText{};
  const int id = def->m_iDefId;
  // Zeroed, so name lines the split does not fill are copied as empty strings.
  char names[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  // A definition without a name is split as an empty text.
  SplitBrText(def->GetName() ? def->GetName() : "", names);
  for (int i = 0; i < kNameLines; ++i) SafeCopyDbcs(out->aszLines[i], names[i], kLineBytes);
  if (IsDalItemId(id))
    WriteDalEffectLine(out->aszLines[kPackLine], id, GetDefEffectStrength(def));
  else
    AppendBalloonLine(out->aszLines[kPackLine], "%s: %d", TextOf(kTextPackCount), def->GetItemListA(0));
  WriteStatLine(out->aszLines[kStatLine], def);
  // Ids in this group ask for a count first; the others go straight to the single purchase.
  out->buy = BalloonAction{IsItemGroup48364(id) ? OnCashBuyCountAsk : OnCashBuyOne, id, 0};
  out->close = BalloonAction{OnCashBalloonClose, 0, 0};
  return 1;
}

void ShowCashItemBalloon(int x, int y, BCVoObjectDef* def) {
  CashBalloonText text;
  if (!BuildCashItemBalloon(def, &text)) return;
  const char* lines[BALLOON_OPEN_LINES];
  // BALLOON_OPEN_LINES must not exceed CASH_BALLOON_LINES, or this reads past the built lines.
  for (int i = 0; i < BALLOON_OPEN_LINES; ++i) lines[i] = text.aszLines[i];
  const char* choices[BALLOON_CHOICE_COUNT] = {TextOf(kTextBuy), TextOf(kTextClose)};
  BalloonAction actions[BALLOON_CHOICE_COUNT] = {text.buy, text.close};
  g_bcUI.OpenBalloonMenu(x, y, lines, choices, actions);
}

#include "windows/trade/cash_item_balloon.h"

#include <cstdarg>
#include <cstdio>

#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_value_set.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/ui.h"
#include "windows/trade/cash_shop_purchase.h"

namespace {
constexpr int kLineBytes = BALLOON_LINE_SIZE - 1;
constexpr int kNameLines = SPLIT_BR_MAX_LINES;
constexpr int kPackLine = 9;
constexpr int kStatLine = 10;
constexpr int kTextBuy = 36, kTextClose = 37, kTextPrice = 38;
constexpr int kTextPackCount = 269;
constexpr int kTextDal = 30, kTextDalBonus = 343;
constexpr int kTextAttack = 23, kTextBonus1 = 155, kTextBonus2 = 156, kTextDefence = 25;

// Appends to a line of at most 255 bytes, never cut inside a double-byte
// character.
void Append(char* line, const char* format, ...) {
  char piece[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  char whole[2048];
  std::snprintf(whole, sizeof whole, "%s%s", line, piece);
  SafeCopyDbcs(line, whole, kLineBytes);
}

void WriteDalLine(char* line, int id, int bonus) {
  static const struct {
    bool (*is)(int);
    int label;
    const char* range;
  } kKinds[] = {{IsDalKind1, 23, "+3"},      {IsDalKind2, 23, "+3 - +9"}, {IsDalKind3, 25, "+3"},
                {IsDalKind4, 25, "+3 - +9"}, {IsDalKind5, 22, "-1"},      {IsDalKind6, 22, "-1 - -3"}};
  for (const auto& k : kKinds) {
    if (!k.is(id)) continue;
    line[0] = 0;
    Append(line, "%s: %s %s", TextOf(kTextDal), TextOf(k.label), k.range);
    if (bonus != 0) Append(line, " %s: +%d", TextOf(kTextDalBonus), bonus);
    return;
  }
}

void WriteStatLine(char* line, BCVoObjectDef* def) {
  const int defence = GetItemDefDefence(def);
  const int durability = def->GetMaxDurability();
  int low = 0, high = 0;
  const int attack = GetItemAttackRange(def, &low, &high);
  const int bonus1 = def->GetItemAttrB();
  const int bonus2 = def->GetItemAttrC();
  if (defence == 0 && durability == 0 && !attack && bonus1 == 0 && bonus2 == 0) {
    const int64_t price = def->GetPriceA();
    if (price == 0) return;
    char number[256];
    FormatNumberWithCommas(number, price);
    Append(line, "%s: %s ", TextOf(kTextPrice), number);
    return;
  }
  if (attack) Append(line, "%s: (%d,%d) ", TextOf(kTextAttack), low, high);
  if (bonus1 != 0) Append(line, "%s: +%d", TextOf(kTextBonus1), bonus1);
  if (bonus2 != 0) Append(line, "%s: +%d ", TextOf(kTextBonus2), bonus2);
  if (defence != 0 && !IsPotionItemId(def->m_iDefId)) Append(line, " %s: %d ", TextOf(kTextDefence), defence);
}
}  // namespace

int BuildCashItemBalloon(BCVoObjectDef* def, CashBalloonText* out) {
  if (def == nullptr || out == nullptr) return 0;
  *out = CashBalloonText{};
  const int id = def->m_iDefId;
  char names[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(def->GetName() ? def->GetName() : "", names);
  for (int i = 0; i < kNameLines; ++i) SafeCopyDbcs(out->aszLines[i], names[i], kLineBytes);
  if (IsDalItemId(id))
    WriteDalLine(out->aszLines[kPackLine], id, GetDefEffectStrength(def));
  else
    Append(out->aszLines[kPackLine], "%s: %d", TextOf(kTextPackCount), def->GetItemListA(0));
  WriteStatLine(out->aszLines[kStatLine], def);
  out->buy = BalloonAction{IsItemGroup48364(id) ? OnCashBuyCountAsk : OnCashBuyOne, id, 0};
  out->close = BalloonAction{OnCashBalloonClose, 0, 0};
  return 1;
}

void ShowCashItemBalloon(int x, int y, BCVoObjectDef* def) {
  CashBalloonText text;
  if (!BuildCashItemBalloon(def, &text)) return;
  const char* lines[BALLOON_OPEN_LINES];
  for (int i = 0; i < BALLOON_OPEN_LINES; ++i) lines[i] = text.aszLines[i];
  const char* choices[BALLOON_CHOICE_COUNT] = {TextOf(kTextBuy), TextOf(kTextClose)};
  BalloonAction actions[BALLOON_CHOICE_COUNT] = {text.buy, text.close};
  g_bcUI.OpenBalloonMenu(x, y, lines, choices, actions);
}

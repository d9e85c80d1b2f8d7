/*
 * Turns an item definition and the state of one shop cell into balloon lines and two choices, then
 * opens the balloon menu with them. BuildShopItemBox and BuildShopCreatureBox fill a
 * ShopItemBoxText, and Show hands it to g_bcUI, so a refused item never reaches the open balloon.
 * The Write helpers append to fixed line slots, which is why the record is cleared before they run
 * and why a slot that is reused must be emptied first. On the sell side arg1 and arg2 pass
 * untouched into the first choice's action.
 */
#include "uimgr/boxes/shop_item_box.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/price_fee_tables.h"
#include "Share/sohwansu_evolution.h"
#include "core/state/app_globals.h"
#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/item_id_groups.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/item_request_predicates.h"
#include "rules/tables/item_value_set.h"
#include "ui/balloon_lines.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_rules.h"
#include "windows/social/gm_switches.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kGradeItemLevel = 400;
constexpr int kLineBytes = BALLOON_LINE_SIZE - 1;
constexpr int kTextRefused = 403;
constexpr int kTextBuy = 36, kTextSell = 35, kTextClose = 37;

// out holds 256 bytes.
void Money(char* out, int64_t value) { FormatNumberWithCommas(out, value); }

// The class names of the class mask, in their fixed order.
void WriteClasses(char* line, int mask) {
  // Without a mask not even the label is written, so the line stays empty.
  if (mask == 0) return;
  static const struct {
    int bit, text;
  } kClasses[] = {{0x1, 17}, {0x2, 18}, {0x4, 19}, {0x8, 20}, {0x100, 1145}, {0x200, 1147}, {0x400, 1146}};
  AppendBalloonLine(line, "%s: ", TextOf(16));
  bool first = true;
  auto name = [&](int text) {
    AppendBalloonLine(line, "%s%s", first ? "" : ",", TextOf(text));
    first = false;
  };
  // Mask 0x5 writes the label and then texts 17 and 19 with one comma between them; the first flag
  // keeps the comma away from the first name.
  for (const auto& c : kClasses)
    if (mask & c.bit) name(c.text);
  // The two bits together have one joint name, text 21. Mask 0x810 therefore adds one name, while
  // 0x10 alone adds 394 and 0x800 alone adds 395.
  if ((mask & 0x10) && (mask & 0x800)) {
    name(21);
  } else {
    if (mask & 0x10) name(394);
    if (mask & 0x800) name(395);
  }
}

// A level of 0 hides the line even when a limit is given. Level 10 with limit 20 prints "10-20",
// and with limit 0 just "10".
void WriteLevel(char* line, int level, int limit) {
  if (level == 0) return;
  if (limit != 0)
    AppendBalloonLine(line, "%s: %d-%d", TextOf(22), level, limit);
  else
    AppendBalloonLine(line, "%s: %d", TextOf(22), level);
}

// Both prices may share one line, so each part ends in a space. A buy price of 0 is still printed
// when the item has a restriction; a sell price of 0 is left out.
void WritePrices(char* line, int64_t buy, int64_t sell, int restriction) {
  char number[256];
  if (buy != 0 || restriction != 0) {
    Money(number, buy);
    AppendBalloonLine(line, "%s: %s ", TextOf(27), number);
  }
  if (sell != 0) {
    Money(number, sell);
    AppendBalloonLine(line, "%s: %s ", TextOf(28), number);
  }
}

// Groups that keep the long layout even when all their values are 0: BuildShopItemBox negates this
// test when it decides on the short one.
bool IsPlainGroupItem(int id) {
  return IsItemGroup49296(id) || IsItemGroup49331(id) || IsItemGroup49228(id) || IsItemGroup49232(id) ||
         IsItemGroup49212(id) || IsItemGroup49248(id) || IsItemGroup49252(id) || IsItemGroup49256(id) ||
         IsItemGroup49260(id) || IsItemGroup48319(id) || IsItemGroup49628(id) || IsItemGroup49697(id) ||
         IsItemGroup44292(id) || IsItemGroup49652(id);
}

// The items whose attack shows as the (0,0) range.
bool IsFixedAttackItem(int id) {
  return (id >= 49296 && id <= 49299) || (id >= 49331 && id <= 49334) || IsItemGroup49228(id) || IsItemGroup49232(id) ||
         IsItemGroup49212(id) || IsItemGroup49248(id) || IsItemGroup49252(id) || IsItemGroup49256(id) ||
         IsItemGroup49260(id) || IsItemGroup48319(id) || IsItemGroup49628(id) || IsItemGroup49697(id) ||
         IsItemGroup44292(id) || IsNoAttackRangeItem(id) || IsItemGroup49236(id) || IsItemGroup49240(id) ||
         IsItemGroup49652(id);
}

void WriteOptions(ShopItemBoxText* out, int first, const uint8_t* options) {
  if (!options) return;
  FormatItemOptionLines(out->aszLines[first], out->aszLines[first + 1], out->aszLines[first + 2], options, 4);
}

// Two grade schemes exist. From item level 400 up, and for group 48336, the text comes from
// FormatItemGradeText and the second bonus is a share of baseStat; other items print the grade
// number and take both bonuses from the definition's grade tables. A bonus of 0 is not printed.
void WriteGradeLine(char* line, BCVoObjectDef* def, int id, int level, int baseStat, int grade) {
  if (grade <= 0) {
    // A high-level item without a grade still gets the text for grade 0; below level 400 the line
    // stays empty.
    if (level >= kGradeItemLevel) FormatItemGradeText(0, line, BALLOON_LINE_SIZE);
    return;
  }
  int bonusA = 0, bonusB = 0;
  if (level >= kGradeItemLevel || IsItemGroup48336(id)) {
    FormatItemGradeText(grade, line, BALLOON_LINE_SIZE);
    bonusA = def->GetGradeValueInt(grade);
    // The product is cut toward zero, not rounded: a baseStat of 50 and a grade value of 0.25
    // would give 12.5 and so +12.
    bonusB = int(double(baseStat) * double(def->GetGradeValue(grade)));
  } else {
    AppendBalloonLine(line, "%d%s", grade, TextOf(478));
    bonusA = def->GetGradeBonus(grade);
    bonusB = def->GetGradeBonusB(grade);
  }
  if (bonusA != 0) AppendBalloonLine(line, " %s: +%d", TextOf(23), bonusA);
  if (bonusB != 0) AppendBalloonLine(line, " %s: +%d", TextOf(25), bonusB);
}

// Buying passes the definition id and 0 and ignores arg1 and arg2. Selling passes both on, and
// secondBagSale is tested before otherSale, so it wins when both are set.
void SetChoices(ShopItemBoxText* out, int sellSide, intptr_t arg1, intptr_t arg2, int secondBagSale, int otherSale,
                int defId) {
  out->apszChoices[0] = TextOf(sellSide ? kTextSell : kTextBuy);
  out->apszChoices[1] = TextOf(kTextClose);
  if (!sellSide)
    out->aActions[0] = {OnShopBuyChoice, defId, 0};
  else
    out->aActions[0] = {secondBagSale ? OnShopSellChoice3
                        : otherSale   ? OnShopActionChoice
                                      : OnShopSellChoice,
                        arg1, arg2};
  out->aActions[1] = {OnShopItemBoxClose, 0, 0};
}

// Opens the balloon with the box's text; a balloon that is open is
// replaced whole, so none of its lines stay.
void Show(int x, int y, const ShopItemBoxText& text) {
  // These arrays point into text instead of copying it, so text has to stay alive for the whole
  // call; both callers keep it on their stack.
  const char* lines[BALLOON_OPEN_LINES];
  for (int i = 0; i < BALLOON_OPEN_LINES; ++i) lines[i] = text.aszLines[i];
  const char* choices[BALLOON_CHOICE_COUNT] = {text.apszChoices[0], text.apszChoices[1]};
  BalloonAction actions[BALLOON_CHOICE_COUNT] = {text.aActions[0], text.aActions[1]};
  g_bcUI.OpenBalloonMenu(x, y, lines, choices, actions);
}
}  // namespace

int32_t OnShopItemBoxClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int BuildShopItemBox(BCVoObjectDef* def, const ShopItemCell& cell, int sellSide, intptr_t arg1, intptr_t arg2,
                     int secondBagSale, int otherSale, ShopItemBoxText* out) {
  // This test comes before the record is cleared, so a null definition leaves out as it was, while
  // a refused item leaves it empty.
  if (!def || !out) return 0;
  *out = ShopItemBoxText{};
  const int id = def->m_iDefId;
  const int restriction = GetDefCategory(def);
  // In edition 3 only restrictions 3 and 4 are refused, and power-user mode plays no part.
  // Elsewhere each nonzero restriction is refused unless that mode is on, so restriction 1 passes
  // in edition 3 but not for an ordinary user elsewhere.
  const bool refused =
      g_iNationCode == kKelEdition ? (restriction == 3 || restriction == 4) : (restriction != 0 && !g_bGmPowerUser);
  if (refused) {
    AddSystemChatMsg(TextOf(kTextRefused));
    return 0;
  }
  const int level = def->GetRequiredLevel();
  const int baseStat = GetItemDefDefence(def);
  const int maxDurability = def->GetMaxDurability();
  const int bonusA = def->GetItemAttrB();
  const int bonusB = def->GetItemAttrC();
  int attackLow = 0, attackHigh = 0;
  const int hasAttack = GetItemAttackRange(def, &attackLow, &attackHigh);
  const int64_t buy = def->GetPriceA();
  const int64_t sell = def->GetPriceB();
  char(&L)[BALLOON_OPEN_LINES][BALLOON_LINE_SIZE] = out->aszLines;
  SafeCopyDbcs(L[0], def->GetName() ? def->GetName() : "", kLineBytes);
  WriteClasses(L[1], def->GetClassMask());
  WriteLevel(L[2], level, cell.iLevelLimit);

  const bool plain = baseStat == 0 && maxDurability == 0 && !hasAttack && bonusA == 0 && bonusB == 0 &&
                     cell.iStatBonus == 0 && cell.iGrade == 0 && !IsPlainGroupItem(id);
  char statLine[BALLOON_LINE_SIZE] = {};
  if (plain) {
    WritePrices(L[3], buy, sell, restriction);
    WriteOptions(out, 5, cell.pOptions);
  } else {
    bool written = false;
    const int plus = cell.iAttackBonus;
    // Tested before hasAttack, so for these items the range that was looked up is not shown. With
    // no attack bonus only the label appears.
    if (IsFixedAttackItem(id)) {
      AppendBalloonLine(statLine, "%s: ", TextOf(23));
      if (plus != 0) AppendBalloonLine(statLine, "(0,0)+%d ", plus);
      written = true;
    } else if (hasAttack) {
      AppendBalloonLine(statLine, "%s: ", TextOf(23));
      if (plus != 0)
        AppendBalloonLine(statLine, "(%d,%d)+%d ", attackLow, attackHigh, plus);
      else
        AppendBalloonLine(statLine, "(%d,%d) ", attackLow, attackHigh);
      written = true;
    }
    // The attack bonus is repeated beside this value: a bonusA of 5 with a plus of 2 prints "+5
    // +2".
    if (bonusA != 0) {
      AppendBalloonLine(statLine, "%s: ", TextOf(155));
      if (plus != 0)
        AppendBalloonLine(statLine, "+%d +%d", bonusA, plus);
      else
        AppendBalloonLine(statLine, "+%d", bonusA);
      written = true;
    }
    if (bonusB != 0) {
      AppendBalloonLine(statLine, "%s: +%d ", TextOf(156), bonusB);
      written = true;
    }
    // Potions show neither the text 25 stat nor the durability line.
    const bool potion = IsPotionItemId(id);
    if (!potion && (baseStat != 0 || cell.iStatBonus != 0)) {
      // The flag written only decides whether a space parts this label from an earlier entry.
      AppendBalloonLine(statLine, "%s%s: ", written ? " " : "", TextOf(25));
      // Base 0 with bonus 3 prints "+3", base 40 with bonus 3 prints "40+3", and base 40 alone
      // prints "40".
      if (baseStat == 0)
        AppendBalloonLine(statLine, "+%d ", cell.iStatBonus);
      else if (cell.iStatBonus != 0)
        AppendBalloonLine(statLine, "%d+%d ", baseStat, cell.iStatBonus);
      else
        AppendBalloonLine(statLine, "%d ", baseStat);
    }
    SafeCopyDbcs(L[3], statLine, kLineBytes);
    // The cell holds the durability used, not what is left: a maximum of 100 with 30 used prints
    // "70/100".
    if (maxDurability != 0 && !potion)
      AppendBalloonLine(L[4], "%s: %d/%d", TextOf(26), maxDurability - cell.iUsedDurability, maxDurability);
    WritePrices(L[5], buy, sell, restriction);
    WriteOptions(out, 6, cell.pOptions);
    WriteGradeLine(L[9], def, id, level, baseStat, cell.iGrade);
  }

  // Dal items give up the class line for their price. The line must be emptied first, because
  // AppendBalloonLine adds to what is there. The short layout prints the bare number, the long one
  // groups its digits.
  if (IsDalItemId(id)) {
    L[1][0] = 0;
    if (plain) {
      AppendBalloonLine(L[1], "%s: %" PRId64, TextOf(29), buy);
    } else {
      char number[256];
      Money(number, buy);
      AppendBalloonLine(L[1], "%s: %s", TextOf(29), number);
    }
    WriteDalEffectLine(L[2], id, GetDefEffectStrength(def));
  }
  // Runs after the Dal step, so its price line is the one that stays if an item passes both tests.
  if (IsItemGroup49277(id)) {
    char number[256];
    Money(number, buy);
    L[1][0] = 0;
    AppendBalloonLine(L[1], "%s: %s", TextOf(29), number);
  }

  if (sellSide && restriction != 0) {
    // A restricted item sold by a power user shows its name text's pieces.
    char level2[BALLOON_LINE_SIZE], stat3[BALLOON_LINE_SIZE];
    std::memcpy(level2, L[2], sizeof level2);
    std::memcpy(stat3, L[3], sizeof stat3);
    char pieces[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
    SplitBrText(def->GetName() ? def->GetName() : "", pieces);
    for (int i = 0; i < BALLOON_OPEN_LINES; ++i) L[i][0] = 0;
    for (int i = 0; i < SPLIT_BR_MAX_LINES; ++i) SafeCopyDbcs(L[i], pieces[i], kLineBytes);
    std::memcpy(L[9], level2, sizeof level2);
    std::memcpy(L[10], stat3, sizeof stat3);
  }
  SetChoices(out, sellSide, arg1, arg2, secondBagSale, otherSale, id);
  return 1;
}

// The unnamed parameters, layout kind, count and item, have no effect on the box. The rest is
// packed into a ShopItemCell, and nothing is shown when the build returns 0.
void ShowShopItemBox(int x, int y, BCVoObjectDef* def, int, int, BCVoObject*, int attackBonus, int statBonus,
                     int levelLimit, const uint8_t* options, int usedDurability, int grade, int sellSide, intptr_t arg1,
                     intptr_t arg2, int secondBagSale, int otherSale) {
  if (!def) return;
  ShopItemCell cell;
  cell.iAttackBonus = attackBonus;
  cell.iStatBonus = statBonus;
  cell.iLevelLimit = levelLimit;
  cell.pOptions = options;
  cell.iUsedDurability = usedDurability;
  cell.iGrade = grade;
  ShopItemBoxText text;
  if (!BuildShopItemBox(def, cell, sellSide, arg1, arg2, secondBagSale, otherSale, &text)) return;
  Show(x, y, text);
}

void BuildShopCreatureBox(BCVoObjectDef* creatureDef, int hp, int mp, int level, int64_t experience, int valueFlag,
                          int statValue, intptr_t arg1, intptr_t arg2, ShopItemBoxText* out) {
  if (!creatureDef || !out) return;
  *out = ShopItemBoxText{};
  // A definition that is not a unit gives base values of 0, so the maxima are then computed from
  // the level and a zero base instead of failing.
  auto* unitDef = dynamic_cast<BCVoUnitDef*>(creatureDef);
  const int baseHp = unitDef ? int32_t(unitDef->m_iHP) : 0;
  const int baseMp = unitDef ? int32_t(unitDef->m_iMP) : 0;
  char(&L)[BALLOON_OPEN_LINES][BALLOON_LINE_SIZE] = out->aszLines;
  SafeCopyDbcs(L[0], creatureDef->GetName() ? creatureDef->GetName() : "", kLineBytes);
  AppendBalloonLine(L[2], "%s: %d/%d", TextOf(31), hp, ComputeMaxHp(baseHp, level, 0, 0, 0));
  AppendBalloonLine(L[3], "%s: %d/%d", TextOf(32), mp, ComputeMaxMp(baseMp, level, 0));
  AppendBalloonLine(L[4], "%s: %d", TextOf(33), level);
  AppendBalloonLine(L[5], "%s: %" PRId64 "/%" PRId64, TextOf(34), experience, GetSohwansuMaxExp(level));
  if (statValue != 0) AppendBalloonLine(L[6], "%s: %d ", TextOf(25), statValue);
  if (valueFlag) AppendBalloonLine(L[7], "%s: %" PRId64 " ", TextOf(144), GetLevelPriceUnit(level));
  out->apszChoices[0] = TextOf(kTextSell);
  out->apszChoices[1] = TextOf(kTextClose);
  out->aActions[0] = {OnShopSellChoice, arg1, arg2};
  out->aActions[1] = {OnShopItemBoxClose, 0, 0};
}

// The test sees only that some balloon menu is visible, so ShowShopItemBox has to run first. Show
// then replaces the choices as well, and the first one becomes the plain sale with arg1 and arg2,
// whatever sale kind the item box had.
void ShowShopCreatureBox(int x, int y, BCVoObjectDef* creatureDef, int hp, int mp, int level, int64_t experience,
                         int valueFlag, int statValue, intptr_t arg1, intptr_t arg2) {
  // Only the item box that is open takes the creature's lines, in place of
  // the item's.
  if (!creatureDef || !g_bcUI.m_pBalloonMenu || !g_bcUI.m_pBalloonMenu->m_bVisible) return;
  ShopItemBoxText text;
  BuildShopCreatureBox(creatureDef, hp, mp, level, experience, valueFlag, statValue, arg1, arg2, &text);
  Show(x, y, text);
}

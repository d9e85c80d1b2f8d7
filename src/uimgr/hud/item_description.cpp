/*
 * Builds an item's tooltip from its definition, the caller's arguments and, when there is one, the
 * item object. ShowItemTooltip reads these into DefValues and ItemValues, makes a key of them and
 * sets the kept box again when the key matches. Otherwise BuildItemDescription picks a short or a
 * full layout, lets the Write helpers fill a Grid of lines and parts, hands that to g_tooltipBox
 * and adds the help lines. The helpers share fixed line numbers, and some overwrite what an
 * earlier one wrote, so their order matters.
 */
#include "uimgr/hud/item_description.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "core/state/app_globals.h"
#include "core/text/help_text_entry_mgr.h"
#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/text/ui_fonts.h"
#include "objects/bullet_def.h"
#include "objects/equipment_def.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_value_set.h"
#include "ui/kept_tooltip.h"
#include "ui/text_services.h"
#include "ui/tooltip_box.h"

namespace {

// One byte of a part is held back for the terminating zero.
constexpr int kPartRoom = ITEM_DESC_PART_SIZE - 1;

// Item-id ranges, inclusive. Single ids are ranges of one.
struct IdRange {
  int first, last;
};

// These ids force the full layout. Unless the definition has an attack record, their attack line
// shows the label and, with a plus, a fixed "(0,0)" range before it.
constexpr IdRange kFixedRangeIds[] = {{49296, 49299}, {49331, 49334}, {49200, 49203}, {49212, 49215}, {49224, 49227},
                                      {49228, 49231}, {49232, 49235}, {49236, 49239}, {49240, 49243}, {49248, 49251},
                                      {49252, 49255}, {49256, 49259}, {49260, 49263}, {49628, 49631}, {49697, 49700},
                                      {48319, 48322}, {49652, 49652}, {49726, 49726}, {44285, 44285}, {45064, 45064},
                                      {45135, 45135}, {47558, 47558}, {44292, 44293}, {45067, 45068}, {45138, 45139},
                                      {47561, 47562}, {44320, 44320}, {45076, 45076}, {45152, 45152}, {47570, 47570}};
constexpr IdRange kPriceLabelIds[] = {{49277, 49283}, {49455, 49456}};
constexpr IdRange kSpecialExpiryIds[] = {{49652, 49652}, {49726, 49726}};
constexpr IdRange kHighGradeIds[] = {{48336, 48339}};
// Items whose defence enhancement is their attack enhancement.
constexpr IdRange kDefenceFromAttackIds[] = {{48319, 48322}};

template <size_t N>
bool InRanges(const IdRange (&ranges)[N], int id) {
  for (const IdRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// Indexed by plus level 0 to 30: level 9 gives 9, level 10 gives 12 and level 30 gives 70.
constexpr int kPlusLevelPercent[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15, 16, 17,
                                       18, 19, 20, 22, 25, 27, 29, 32, 34, 36, 38, 40, 42, 45, 70};

// Text id of option bytes 3 to 22.
constexpr int kOptionTextIds[20] = {291, 292, 293, 294, 295, 308, 296, 297, 298, 31,
                                    32,  300, 299, 301, 302, 303, 304, 305, 306, 307};
// Entry i of kOptionTextIds belongs to option byte i + 3, so byte 12 uses entry 9, text 31.
constexpr int kFirstOptionByte = 3;

// Class-flag bits and their names, in the order the class line lists them.
struct ClassName {
  int bit, text;
};
constexpr ClassName kClassNames[] = {{0x1, 17},     {0x2, 18},     {0x4, 19},    {0x8, 20},
                                     {0x100, 1145}, {0x200, 1147}, {0x400, 1146}};
constexpr int kClassBitA = 0x10, kClassBitB = 0x800;
// The count on the attack line is written just for definitions with at least one of these class
// bits.
constexpr int kCountClassBits = 0x8 | kClassBitA | kClassBitB;

constexpr int kHighLevel = 400;
constexpr int kKindPlusPercent = 11;
constexpr int kKindDurabilityAlt = 12;
constexpr int kKindNoGradeText = 35;
constexpr int kExpiryKindOwnLabel = 1;

// Appends to a part, cut at 255 bytes on a character boundary.
void Append(char* part, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(char* part, const char* format, ...) {
  // The text is composed apart and then copied into what is left of the part, so a long piece is
  // cut instead of running past the end. The part must already hold a terminated string and have
  // ITEM_DESC_PART_SIZE bytes, as the size is not passed in.
  char composed[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(composed, sizeof composed, format, args);
  va_end(args);
  const int used = int(std::strlen(part));
  if (used < kPartRoom) SafeCopyDbcs(part + used, composed, kPartRoom - used);
}

void Set(char* part, const char* text) { SafeCopyDbcs(part, text, kPartRoom); }

void AppendLabel(char* part, int text) { Append(part, "%s: ", TextOf(text)); }

void AppendCommas(char* part, int64_t value) {
  char digits[256];
  FormatNumberWithCommas(digits, value);
  Append(part, "%s", digits);
}

// A moment in the local calendar; 0 when the conversion rejects it.
int FormatCalendar(char* part, int label, int seconds) {
  // The part is left as it was when the conversion fails, so a line cleared beforehand stays
  // empty. tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  const time_t moment = time_t(seconds);
  struct tm local = {};
  if (localtime_r(&moment, &local) == nullptr) return 0;
  Append(part, "%s: %d%s %d%s %d%s %d%s %d%s %d%s", TextOf(label), local.tm_year + 1900, TextOf(417), local.tm_mon + 1,
         TextOf(418), local.tm_mday, TextOf(419), local.tm_hour, TextOf(420), local.tm_min, TextOf(421), local.tm_sec,
         TextOf(422));
  return 1;
}

bool AnyByte(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i)
    if (bytes[i]) return true;
  return false;
}

int OptionUnitPrice() {
  // Price of one option point; WriteFullPrice multiplies it by the sum of the option bytes.
  if (g_iNationCode == 3) return 1000000;
  if (g_iNationCode == 4) return 5000;
  return 500000;
}

// The description's grid and its colours, as handed to the box.
struct Grid {
  // Indexed line first, then part; zeroed, so a cell nobody writes is an empty string.
  char text[ITEM_DESC_LINE_COUNT][ITEM_DESC_PART_COUNT][ITEM_DESC_PART_SIZE] = {};
  uint32_t colour[ITEM_DESC_PART_COUNT][TOOLTIP_LINE_COUNT];
  uint8_t bold[TOOLTIP_LINE_COUNT] = {};
  Grid() {
    for (auto& part : colour)
      for (uint32_t& c : part) c = ITEM_DESC_WHITE;
  }
  char* At(int line, int part) { return text[line][part]; }
};

// The values of one description after the item object has had its say.
struct ItemValues {
  int id = 0;
  int attackPlus = 0, defencePlus = 0, levelReduction = 0;
  int ownAttackPlus = 0, ownDefencePlus = 0;  // the item object's own
  // The defence plus from the call, before the item object replaces it. UsesShortLayout tests this
  // one, so a plus known just from the object does not force the full layout.
  int defencePlusArgument = 0;
  uint8_t options[ITEM_DESC_OPTION_COUNT] = {};
  int wear = 0, grade = 0, expiryTime = 0, expiryKind = 0, attackLevel = 0, defenceLevel = 0;
};

// The definition values, by the names the description uses.
struct DefValues {
  const char* name = "";
  int classFlags = 0, requiredLevel = 0, firstParam = 0;
  int hasAttack = 0, attackLow = 0, attackHigh = 0;
  int defence = 0, maxDurability = 0, repairPrice = 0;
  int64_t price1 = 0, price2 = 0;
  int extraStat1 = 0, extraStat2 = 0, kind = 0, category = 0, stackable = 0;
};

DefValues ReadDef(BCVoObjectDef* def) {
  DefValues d;
  // A missing name becomes an empty string, since the name is later copied, split and put in the
  // key without a null test.
  d.name = def->GetName() ? def->GetName() : "";
  d.classFlags = def->GetClassMask();
  d.requiredLevel = def->GetRequiredLevel();
  d.firstParam = def->GetItemListA(0);
  d.hasAttack = GetItemAttackRange(def, &d.attackLow, &d.attackHigh);
  d.defence = GetItemDefDefence(def);
  d.maxDurability = def->GetMaxDurability();
  d.repairPrice = def->GetItemAttrP();
  d.price1 = def->GetPriceA();
  d.price2 = def->GetPriceB();
  d.extraStat1 = def->GetItemAttrB();
  d.extraStat2 = def->GetItemAttrC();
  d.kind = GetDefKind(def);
  d.category = GetDefCategory(def);
  d.stackable = def->IsStackable();
  return d;
}

ItemValues ReadValues(BCVoObjectDef* def, BCVoObject* item, int attackPlus, int defencePlus, int levelReduction,
                      const uint8_t* options, int wear, int grade, int expiryTime, int expiryKind, int attackLevel,
                      int defenceLevel) {
  ItemValues v;
  v.id = def->m_iDefId;
  // Done before the item object is read, so the object's own defence plus, if not 0, still wins.
  // For id 48320 called with attack plus 5, both values start at 5.
  if (InRanges(kDefenceFromAttackIds, v.id)) defencePlus = attackPlus;
  v.defencePlusArgument = defencePlus;
  v.attackPlus = attackPlus;
  v.defencePlus = defencePlus;
  v.levelReduction = levelReduction;
  v.wear = wear;
  v.grade = grade;
  v.expiryTime = expiryTime;
  v.expiryKind = expiryKind & 0xFF;
  v.attackLevel = attackLevel;
  v.defenceLevel = defenceLevel;
  if (options) std::memcpy(v.options, options, sizeof v.options);
  if (item == nullptr) return v;
  // From here the object overrides the arguments in two ways. Grade, levels, expiry and wear are
  // taken even when 0, so a wear argument of 5 becomes 0 for an unworn object. Options, the two
  // pluses and the level reduction replace the argument only when they are not 0, so an attack
  // plus of 7 survives an object that has none.
  v.grade = GetItemGradeValue(item);
  v.attackLevel = GetItemAttackLevel(item);
  v.defenceLevel = GetItemDefenceLevel(item);
  v.expiryTime = GetItemExpiryTime(item);
  v.expiryKind = GetItemExpiryKind(item) & 0xFF;
  v.wear = GetItemWear(item);
  uint8_t own[ITEM_DESC_OPTION_COUNT];
  GetItemOptions(item, own);
  if (AnyByte(own, ITEM_DESC_OPTION_COUNT)) std::memcpy(v.options, own, sizeof v.options);
  v.ownAttackPlus = GetItemAttackPlus(item);
  v.ownDefencePlus = GetItemDefencePlus(item);
  if (v.ownAttackPlus) v.attackPlus = v.ownAttackPlus;
  if (v.ownDefencePlus) v.defencePlus = v.ownDefencePlus;
  if (const int own = GetItemLevelReduction(item)) v.levelReduction = own;
  return v;
}

void WritePrices(Grid& g, int line, int mode, const DefValues& d) {
  char* part = g.At(line, 0);
  // Modes other than these two write nothing, which lets both layouts call this without testing
  // the mode first.
  if (mode == ITEM_TOOLTIP_PRICES) {
    AppendLabel(part, 27);
    AppendCommas(part, d.price1);
    if (d.price1) Append(part, " ");
    AppendLabel(part, 28);
    AppendCommas(part, d.price2);
    if (d.price2) Append(part, " ");
  } else if (mode == ITEM_TOOLTIP_FIRST_PRICE) {
    AppendLabel(part, 38);
    AppendCommas(part, d.price1);
    Append(part, " ");
  }
}

// The time value on line 1, in place of the class list.
void WriteTime(Grid& g, int timeValue, const DefValues& d) {
  if (timeValue == 0) return;
  char* part = g.At(1, 0);
  // The class list is already on this line, so it is cleared before the time is appended. Timed
  // items show the value as a number of seconds; for others it is a moment shown in local time.
  part[0] = '\0';
  if (IsTimedItem(d.category, d.kind))
    Append(part, "%s: %d%s", TextOf(442), timeValue, TextOf(422));
  else
    FormatCalendar(part, 416, timeValue);
}

void WritePriceLabel(Grid& g, const ItemValues& v, const DefValues& d) {
  if (!IsItemPriceLabelId(v.id)) return;
  char* part = g.At(1, 0);
  part[0] = '\0';
  Append(part, "%s: ", TextOf(29));
  AppendCommas(part, d.price1);
}

// Option lines from firstLine on; 1 when the record has any option.
bool WriteOptions(Grid& g, int firstLine, const ItemValues& v) {
  // The three lines are cleared even when no option is set. The test below covers the whole
  // record, including bytes 0 to 2, which have no text of their own; such a byte alone is enough
  // for the option colours and the bold name.
  FormatItemOptionLines(g.At(firstLine, 0), g.At(firstLine + 1, 0), g.At(firstLine + 2, 0), v.options,
                        ITEM_DESC_OPTIONS_PER_LINE);
  if (!AnyByte(v.options, ITEM_DESC_OPTION_COUNT)) return false;
  for (int line = firstLine; line < firstLine + 3; ++line) g.colour[0][line] = ITEM_DESC_OPTIONS;
  return true;
}

void WriteClassList(Grid& g, const DefValues& d) {
  if (d.classFlags == 0) return;
  char* part = g.At(1, 0);
  AppendLabel(part, 16);
  bool first = true;
  auto add = [&](int text) {
    Append(part, first ? "%s" : ",%s", TextOf(text));
    first = false;
  };
  for (const ClassName& c : kClassNames)
    if (d.classFlags & c.bit) add(c.text);
  // Both bits together are named by the single text 21. Flags 0x810 list just text 21, while 0x11
  // lists text 17 and then text 394.
  if ((d.classFlags & kClassBitA) && (d.classFlags & kClassBitB)) {
    add(21);
  } else {
    if (d.classFlags & kClassBitA) add(394);
    if (d.classFlags & kClassBitB) add(395);
  }
}

void WriteLevel(Grid& g, int mode, const ItemValues& v, const DefValues& d) {
  if (mode == ITEM_TOOLTIP_FIRST_PRICE) {
    Append(g.At(2, 0), "%s: %d", TextOf(269), d.firstParam);
  } else if (d.requiredLevel != 0) {
    Append(g.At(2, 0), "%s: %d", TextOf(22), d.requiredLevel);
    // The reduction has a part of its own because a colour applies to a whole part: the level
    // stays white and "-5" beside it is red.
    if (v.levelReduction) {
      Append(g.At(2, 1), "-%d", v.levelReduction);
      g.colour[1][2] = ITEM_DESC_RED;
    }
  }
}

void WriteExpiry(Grid& g, const ItemValues& v) {
  if (v.expiryTime == 0) return;
  int label = 742;
  // The id is tested before the kind, so a special id keeps text 416 even when its expiry kind is
  // 1.
  if (IsItemSpecialExpiryId(v.id))
    label = 416;
  else if (v.expiryKind == kExpiryKindOwnLabel)
    label = 732;
  FormatCalendar(g.At(10, 0), label, v.expiryTime);
}

bool UsesShortLayout(int count, const ItemValues& v, const DefValues& d) {
  // Short only when there is nothing for the attack, durability, grade and level bonus lines to
  // show. A count forces the full layout unless it is one of the two no-count values or the item
  // stacks. A value added to the full layout alone needs a test here, or items having just that
  // value will not show it.
  return !d.hasAttack && d.defence == 0 && d.maxDurability == 0 &&
         (count == ITEM_DESC_NO_COUNT || count == ITEM_DESC_NO_COUNT_MAX || d.stackable) && d.extraStat1 == 0 &&
         d.extraStat2 == 0 && v.defencePlusArgument == 0 && v.grade <= 0 && v.attackLevel <= 0 && v.defenceLevel <= 0 &&
         !IsItemFixedRangeId(v.id);
}

void SetRed(Grid& g, int line, int part) { g.colour[part][line] = ITEM_DESC_RED; }

// Line 3 of the full layout: attack, the stats, count and defence. The
// bonus columns move the texts after a red bonus to part 2.
void WriteAttackLine(Grid& g, int count, const ItemValues& v, const DefValues& d) {
  // Traced with attack 100 to 120, plus 7, defence 50 and own defence plus 3: part 0 holds
  // "(100,120)" after its label, part 1 a red "+7 ", and columns becomes 1. The defence text
  // therefore goes to part 2 and its red "+3 " to part 3. Without an attack, the same defence uses
  // parts 0 and 1.
  int columns = 0;
  auto target = [&]() { return g.At(3, columns > 0 ? 2 : 0); };
  if (d.hasAttack) {
    AppendLabel(g.At(3, 0), 23);
    if (v.attackPlus) {
      Append(g.At(3, 0), "(%d,%d)", d.attackLow, d.attackHigh);
      Append(g.At(3, 1), "+%d ", v.attackPlus);
      SetRed(g, 3, 1);
      ++columns;
    } else {
      Append(g.At(3, 0), "(%d,%d) ", d.attackLow, d.attackHigh);
    }
  } else if (IsItemFixedRangeId(v.id)) {
    AppendLabel(g.At(3, 0), 23);
    // No attack record exists here, so the range is written as zeros and the plus stays in part 0,
    // uncoloured; columns does not move.
    if (v.attackPlus) Append(g.At(3, 0), "(0,0)+%d ", v.attackPlus);
  } else if (d.kind == kKindPlusPercent && v.attackPlus) {
    AppendLabel(g.At(3, 0), 808);
    Append(g.At(3, 0), "%d%s[%s %d%%%s]", v.attackPlus, TextOf(478), TextOf(809), GetPlusLevelPercent(v.attackPlus),
           TextOf(810));
  }
  if (d.extraStat1) {
    char* part = target();
    AppendLabel(part, 155);
    const int bonus = v.ownAttackPlus ? v.ownAttackPlus : v.attackPlus;
    if (bonus) {
      Append(part, "+%d ", d.extraStat1);
      // Part 1 may already hold the attack's red bonus, so this one goes to part 3.
      Append(g.At(3, 3), "+%d", bonus);
      SetRed(g, 3, 3);
      if (v.ownAttackPlus) ++columns;
    } else {
      Append(part, "+%d", d.extraStat1);
      ++columns;
    }
  }
  if (d.extraStat2) {
    char* part = target();
    AppendLabel(part, 156);
    Append(part, "+%d ", d.extraStat2);
  }
  if (count != ITEM_DESC_NO_COUNT && count != ITEM_DESC_NO_COUNT_MAX && d.stackable == 0 &&
      (d.classFlags & kCountClassBits)) {
    char* part = target();
    AppendLabel(part, 24);
    Append(part, "%d", count);
  }
  // Potion ids get no defence text and no defence bonus, whatever their values.
  if (!IsPotionItemId(v.id)) {
    const int q = v.defencePlus;
    const int bonusPart = columns > 0 ? 3 : 1;
    if (d.defence != 0) {
      char* part = target();
      AppendLabel(part, 25);
      if (q)
        Append(part, v.ownDefencePlus ? "%d " : "%d", d.defence);
      else
        Append(part, "%d ", d.defence);
    } else if (q) {
      // With no base defence the label is still written, so that the red bonus has something to
      // stand behind.
      char* part = target();
      Append(part, " ");
      AppendLabel(part, 25);
    }
    if (q) {
      Append(g.At(3, bonusPart), "+%d ", q);
      SetRed(g, 3, bonusPart);
    }
  }
}

void WriteDurability(Grid& g, const ItemValues& v, const DefValues& d) {
  if (d.maxDurability == 0 || IsPotionItemId(v.id)) return;
  char* part = g.At(4, 0);
  AppendLabel(part, d.kind == kKindDurabilityAlt ? 786 : 26);
  // Wear counts upwards, so what remains is the maximum less the wear: a maximum of 50 with wear 8
  // reads "42/50".
  Append(part, "%d/%d", d.maxDurability - v.wear, d.maxDurability);
}

void WriteFullPrice(Grid& g, int mode, const ItemValues& v, const DefValues& d) {
  char* part = g.At(5, 0);
  if (mode == ITEM_TOOLTIP_PRICES || mode == ITEM_TOOLTIP_FIRST_PRICE) {
    WritePrices(g, 5, mode, d);
  } else if (mode == ITEM_TOOLTIP_REPAIR && d.maxDurability != 0) {
    AppendLabel(part, 340);
    // The repair price is for a fully worn item and is scaled by wear, the fraction dropped: 1000
    // at a maximum of 50 and wear 8 gives 160. The maximum was tested above, so the division is
    // never by zero.
    AppendCommas(part, int64_t(double(d.repairPrice) / double(d.maxDurability) * double(v.wear)));
    Append(part, " ");
  } else if (mode == ITEM_TOOLTIP_OPTION_PRICE && AnyByte(v.options, ITEM_DESC_OPTION_COUNT)) {
    // Each byte counts by its value, not as one option: bytes of 3 and 4 make 7 points, which at
    // 500000 a point is 3,500,000. The 64-bit sum keeps the product in 64 bits too.
    int64_t sum = 0;
    for (uint8_t b : v.options) sum += b;
    AppendLabel(part, 29);
    AppendCommas(part, sum * OptionUnitPrice());
  }
}

void WriteGrade(Grid& g, BCVoObjectDef* def, const ItemValues& v, const DefValues& d) {
  const int grade = v.grade;
  // Grade 0 still gets a line when the required level is 400 or more, except for kind 35; below
  // that level the line stays empty.
  if (grade == 0) {
    if (d.requiredLevel >= kHighLevel && d.kind != kKindNoGradeText) FormatItemGradeText(0, g.At(9, 0));
    return;
  }
  if (d.requiredLevel >= kHighLevel || IsItemHighGradeId(v.id)) {
    const int a = def->GetGradeValueInt(grade);
    // The defence bonus is a share of the base defence with the fraction dropped: 90 at a factor
    // of 0.25 gives 22. A bonus that comes to 0 is not written.
    const int defenceBonus = int(float(d.defence) * def->GetGradeValue(grade));
    FormatItemGradeText(grade, g.At(9, 0));
    g.colour[0][9] = ITEM_DESC_GRADE_HIGH;
    if (a) {
      // Labels go to part 1, which stays white, and the figures to part 2, which takes the grade
      // colour.
      Append(g.At(9, 1), " ");
      AppendLabel(g.At(9, 1), 23);
      Append(g.At(9, 2), "+%d", a);
    }
    if (defenceBonus) {
      Append(g.At(9, 1), " ");
      AppendLabel(g.At(9, 1), 25);
      Append(g.At(9, 2), "+%d", defenceBonus);
    }
    g.colour[2][9] = ITEM_DESC_GRADE_HIGH;
    return;
  }
  char* part = g.At(9, 0);
  Append(part, "%d%s", grade, TextOf(478));
  bool bonus = false;
  if (const int attack = def->GetGradeBonus(grade)) {
    Append(part, " %s: +%d", TextOf(23), attack);
    bonus = true;
  }
  if (const int defence = def->GetGradeBonusB(grade)) {
    Append(part, " %s: +%d", TextOf(25), defence);
    bonus = true;
  }
  // Grades 8 and up are coloured only if the definition gives a bonus for them; without one the
  // line stays white.
  if (bonus && grade >= 10)
    g.colour[0][9] = ITEM_DESC_GRADE_10;
  else if (bonus && (grade == 8 || grade == 9))
    g.colour[0][9] = ITEM_DESC_GRADE_8_9;
}

void WriteLevelBonus(Grid& g, const ItemValues& v) {
  int text = 0, level = 0, bonus = 0;
  // Just one of the two is shown, and the attack level wins when both are set.
  if (v.attackLevel != 0) {
    text = 23, level = v.attackLevel, bonus = ItemLevelBonusA(v.attackLevel);
  } else if (v.defenceLevel != 0) {
    text = 25, level = v.defenceLevel, bonus = ItemLevelBonusC(v.defenceLevel);
  } else {
    return;
  }
  Append(g.At(11, 0), "%s: ", TextOf(1132));
  Append(g.At(11, 1), " +%d[%s +%d]", level, TextOf(text), bonus);
  g.colour[1][11] = ITEM_DESC_LEVEL;
}

void HandToBox(int x, int y, const Grid& g) {
  TooltipBox& box = g_tooltipBox;
  // The colours and bold flags are set before Show, and the remaining columns after it, at the
  // same position. The pointers lead into a Grid on the caller's stack, so they hold no longer
  // than the build itself.
  box.SetColumnColours(g.colour[0]);
  box.SetColumn1Colours(g.colour[1]);
  box.SetColumn2Colours(g.colour[2]);
  box.SetColumn3Colours(g.colour[3]);
  box.SetBoldLines(g.bold);
  box.m_iManyColorMode = 1;
  const char* texts[TOOLTIP_SET_COUNT];
  for (int i = 0; i < TOOLTIP_SET_COUNT; ++i) texts[i] = g.text[i][0];
  box.Show(x, y, texts);
  const char* column[TOOLTIP_SET_COUNT];
  for (int part = 1; part < ITEM_DESC_PART_COUNT; ++part) {
    for (int i = 0; i < TOOLTIP_SET_COUNT; ++i) column[i] = g.text[i][part];
    if (part == 1) box.SetColumn1(x, y, column);
    if (part == 2) box.SetColumn2(x, y, column);
    if (part == 3) box.SetColumn3(x, y, column);
  }
}

// A name split at its line breaks, followed by the description lines listed
// in tail; only the first parts are shown and no line is bold.
void ShowSplitName(int x, int y, const char (&name)[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE], int nameLines,
                   const Grid& built, const int* tail, int tailCount) {
  // A fresh grid, so whatever tail does not name is dropped: the red parts 1 to 3 as well as the
  // option, grade, expiry and level bonus lines. A tail entry i lands on line nameLines + i,
  // whatever line it had in built.
  Grid g;
  for (int i = 0; i < nameLines; ++i) Set(g.At(i, 0), name[i]);
  for (int i = 0; i < tailCount; ++i) Set(g.At(nameLines + i, 0), built.text[tail[i]][0]);
  g.colour[0][0] = ITEM_DESC_NAME;
  g.colour[0][11] = ITEM_DESC_SPLIT_PRICE;
  HandToBox(x, y, g);
}

void ShowGrid(int x, int y, Grid& g, const DefValues& d, bool hasOptions) {
  Set(g.At(0, 0), d.name);
  // Having options changes both the colour and the weight of the name line.
  g.colour[0][0] = hasOptions ? ITEM_DESC_NAME_OPTIONS : ITEM_DESC_NAME;
  g.bold[0] = hasOptions ? 1 : 0;
  for (int part = 0; part < ITEM_DESC_PART_COUNT; ++part) g.At(12, part)[0] = '\0';
  HandToBox(x, y, g);
}

void SplitName(const DefValues& d, char (&name)[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE]) {
  // Cleared first so that a line the split does not write reads as empty; BuildItemDescription
  // tests the last line to see whether the name filled them all.
  for (auto& line : name) line[0] = '\0';
  SplitBrText(d.name, name);
}

}  // namespace

bool IsItemFixedRangeId(int id) { return InRanges(kFixedRangeIds, id); }
bool IsItemPriceLabelId(int id) { return InRanges(kPriceLabelIds, id); }
bool IsItemSpecialExpiryId(int id) { return InRanges(kSpecialExpiryIds, id); }
bool IsItemHighGradeId(int id) { return InRanges(kHighGradeIds, id); }

int GetPlusLevelPercent(int plusLevel) {
  // Levels outside the table answer 0 instead of reading past it.
  if (plusLevel < 0 || plusLevel > 30) return 0;
  return kPlusLevelPercent[plusLevel];
}

int GetItemDefDefence(BCVoObjectDef* def) { return def ? def->GetItemAttrQ() : 0; }

int GetItemAttackRange(BCVoObjectDef* def, int* outLow, int* outHigh) {
  // Both results are set to 0 before anything can fail, so a caller that ignores the answer still
  // reads defined values. Either pointer may be null.
  if (outLow) *outLow = 0;
  if (outHigh) *outHigh = 0;
  // The attack record is the projectile definition the item fires: its
  // first value is the percentage, its eighth and ninth the two bounds.
  BCVoObjectDef* shot = def ? def->IsAmmunition() : nullptr;
  auto* record = dynamic_cast<BCBulletDef*>(shot);
  // Also taken when there is no definition or no projectile, as dynamic_cast of null gives null.
  if (record == nullptr) return 0;
  const int percent = record->m_aiValues[0];
  // A signed 32-bit product that keeps its low 32 bits, as the rules do.
  auto scaled = [percent](int bound) { return int32_t(uint32_t(bound) * uint32_t(percent)) / 100; };
  // A bound of 40 at 150 percent gives 60; the division drops the fraction.
  if (outLow) *outLow = scaled(record->m_aiValues[7]);
  if (outHigh) *outHigh = scaled(record->m_aiValues[8]);
  return 1;
}

void FormatItemOptionLines(char* line1, char* line2, char* line3, const uint8_t options[ITEM_DESC_OPTION_COUNT],
                           int perLine) {
  // Each line that is not null must have ITEM_DESC_PART_SIZE bytes, because Append cuts at that
  // size. The other overload serves smaller buffers.
  char* lines[3] = {line1, line2, line3};
  for (char* line : lines)
    if (line) line[0] = '\0';
  if (options == nullptr) return;
  // Keeps the division below from dividing by zero.
  if (perLine <= 0) perLine = 1;
  int n = 0;
  for (int i = 0; i < 20; ++i) {
    const int value = options[kFirstOptionByte + i];
    if (value == 0) continue;
    // n counts the options present, not their bytes. With 4 to a line, the tenth option has n = 9
    // and goes to the third line; the fourteenth has n = 13, which would be a fourth line and is
    // held to the third.
    char* line = lines[n / perLine < 2 ? n / perLine : 2];
    ++n;
    // An option whose line is null has still been counted, so the later ones keep the line they
    // would have had.
    if (line == nullptr) continue;
    // An option that opens its line has no leading space; the options past
    // the twelfth follow the third line's others with one.
    Append(line, line[0] ? " %s+%d" : "%s+%d", TextOf(kOptionTextIds[i]), value);
  }
}

void FormatItemOptionLines(const uint8_t* options, int perLine, char* firstLine, size_t size) {
  if (firstLine == nullptr || size == 0) return;
  // Formatted at full size and then cut to the caller's size, leaving a byte for the terminator.
  char lines[3][ITEM_DESC_PART_SIZE];
  FormatItemOptionLines(lines[0], lines[1], lines[2], options, perLine);
  SafeCopyDbcs(firstLine, lines[0], int(size) - 1);
}

void FormatItemGradeText(int grade, char* out, size_t size) {
  if (out == nullptr || size == 0) return;
  char text[ITEM_DESC_PART_SIZE] = {};
  const char* step = TextOf(478);
  if (grade <= 0) {
    Append(text, "%s: 1%s", TextOf(470), step);
  } else if (grade >= 70) {
    Append(text, "%s: %d%s", TextOf(477), grade - 69, step);
  } else {
    // The tens choose the text and the units the step, counted from 1: grade 23 gives text 472 and
    // step 4, grade 69 text 476 and step 10. From 70 on the text stays 477 and the step keeps
    // rising, so 70 is step 1 and 85 is step 16.
    const int tier = grade / 10;
    Append(text, "%s: %d%s", TextOf(470 + tier), grade - 10 * tier + 1, step);
  }
  SafeCopyDbcs(out, text, int(size) - 1);
}

int AddItemHelpLines(int x, int y, int itemId) {
  const BCHelpTextEntry* entry = g_bcItemSkillDesc.FindEntry(itemId);
  // No entry, no text and an empty text are treated alike: nothing is added and the answer is 0.
  if (entry == nullptr || entry->pszText == nullptr || entry->pszText[0] == '\0') return 0;
  char lines[ITEM_DESC_HELP_MAX_LINES][WRAP_LINE_BYTES];
  const int count = WrapTextToLines(entry->pszText, ITEM_DESC_HELP_WIDTH, ITEM_DESC_HELP_MAX_LINES, lines);
  for (int i = 0; i < count; ++i) g_tooltipBox.AddLine(x, y, lines[i], ITEM_DESC_HELP);
  return 1;
}

namespace {

// Everything a description is made from: the call's place, mode and count,
// the definition's and the item's values as read, the texts, fonts and
// screen it is laid out with. Two equal keys over one box state give one
// box, so the description is built when one of them changes and otherwise
// the box is set as the build left it.
void MakeKey(BCLayoutKey& k, int x, int y, BCVoObjectDef* def, int mode, int count, int timeValue, const DefValues& d,
             const ItemValues& v) {
  // Whatever the Write helpers or the help lines read must be added here. An input left out would
  // let two different descriptions share a key, and the older box would stay up after that input
  // changed.
  k.Clear();
  k.Add(d.name);
  for (int64_t a : {int64_t(x), int64_t(y), int64_t(mode), int64_t(count), int64_t(timeValue)}) k.Add(a);
  k.Add(static_cast<const void*>(def));
  for (int64_t a : {int64_t(d.classFlags), int64_t(d.requiredLevel), int64_t(d.firstParam), int64_t(d.hasAttack),
                    int64_t(d.attackLow), int64_t(d.attackHigh), int64_t(d.defence), int64_t(d.maxDurability),
                    int64_t(d.repairPrice), d.price1, d.price2, int64_t(d.extraStat1), int64_t(d.extraStat2),
                    int64_t(d.kind), int64_t(d.category), int64_t(d.stackable)})
    k.Add(a);
  for (int64_t a : {int64_t(v.id), int64_t(v.attackPlus), int64_t(v.defencePlus), int64_t(v.levelReduction),
                    int64_t(v.ownAttackPlus), int64_t(v.ownDefencePlus), int64_t(v.defencePlusArgument),
                    int64_t(v.wear), int64_t(v.grade), int64_t(v.expiryTime), int64_t(v.expiryKind),
                    int64_t(v.attackLevel), int64_t(v.defenceLevel)})
    k.Add(a);
  // The option bytes are packed into zeroed 64-bit numbers, so unused bytes compare equal. The
  // record must fit these 24 bytes.
  int64_t options[3] = {};
  std::memcpy(options, v.options, sizeof v.options);
  for (int64_t a : options) k.Add(a);
  // The grade's values of the definition, read as the grade line reads them.
  if (v.grade != 0) {
    float factor = def->GetGradeValue(v.grade);
    uint32_t bits = 0;
    // The factor is compared by its bits, so a small change is not lost by rounding it to an
    // integer.
    std::memcpy(&bits, &factor, sizeof bits);
    for (int64_t a : {int64_t(def->GetGradeValueInt(v.grade)), int64_t(bits), int64_t(def->GetGradeBonus(v.grade)),
                      int64_t(def->GetGradeBonusB(v.grade))})
      k.Add(a);
  }
  // The calendar lines follow the local time zone.
  for (int moment : {timeValue, v.expiryTime}) {
    if (moment == 0) continue;
    const time_t t = time_t(moment);
    struct tm local = {};
    if (localtime_r(&t, &local) == nullptr) {
      k.Add(-1);
      continue;
    }
    // The fields are packed as digits of mixed bases, each base larger than its field's greatest
    // value: 13 for months 0 to 11, 32 for days up to 31, 61 for seconds up to 60. Different local
    // times therefore give different numbers.
    k.Add(((((int64_t(local.tm_year) * 13 + local.tm_mon) * 32 + local.tm_mday) * 24 + local.tm_hour) * 60 +
           local.tm_min) *
              61 +
          local.tm_sec);
  }
  const BCHelpTextEntry* help = g_bcItemSkillDesc.FindEntry(v.id);
  k.Add(static_cast<const void*>(help));
  k.Add(static_cast<const void*>(help ? help->pszText : nullptr));
  k.Add(g_iNationCode);
  // A new revision of the text list changes the key, so the labels are built again.
  k.Add(g_bcTextList.GetRevision());
  k.Add(static_cast<const void*>(g_pTextureFonts[WRAP_TEXT_FONT]));
  k.Add(g_iScreenWidth);
  k.Add(g_iScreenHeight);
}

// The last description built, kept with the key of what it read.
BCKeptTooltip& LastDescription() {
  // Created on first use and never deleted, so no destructor runs at exit. There is a single one:
  // showing a second item replaces the first one's kept description.
  static auto* kept = new BCKeptTooltip;
  return *kept;
}

void BuildItemDescription(int x, int y, BCVoObjectDef* itemDef, int mode, int count, int timeValue, const DefValues& d,
                          const ItemValues& v);

}  // namespace

void ShowItemTooltip(int x, int y, BCVoObjectDef* itemDef, int mode, int count, BCVoObject* item, int attackPlus,
                     int defencePlus, int levelReduction, const uint8_t* options, int wear, int timeValue, int grade,
                     int /*reserved*/, int expiryTime, int expiryKind, int attackLevel, int defenceLevel) {
  if (itemDef == nullptr) return;
  // The values are read on every call, even when the box is kept, because the key is made from
  // them.
  const DefValues d = ReadDef(itemDef);
  const ItemValues v = ReadValues(itemDef, item, attackPlus, defencePlus, levelReduction, options, wear, grade,
                                  expiryTime, expiryKind, attackLevel, defenceLevel);
  BCLayoutKey key;
  MakeKey(key, x, y, itemDef, mode, count, timeValue, d, v);
  BCKeptTooltip& kept = LastDescription();
  if (kept.SetIfKept(std::move(key))) return;
  BuildItemDescription(x, y, itemDef, mode, count, timeValue, d, v);
  // Must follow the build, since what is kept is the box as the build has just left it.
  kept.Keep();
}

namespace {

void BuildItemDescription(int x, int y, BCVoObjectDef* itemDef, int mode, int count, int timeValue, const DefValues& d,
                          const ItemValues& v) {
  Grid g;
  WriteClassList(g, d);
  WriteLevel(g, mode, v, d);
  WriteExpiry(g, v);
  char name[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE];
  bool hasOptions = false;
  if (UsesShortLayout(count, v, d)) {
    WritePrices(g, 3, mode, d);
    WriteTime(g, timeValue, d);
    if (!IsDalItemId(v.id) && v.ownDefencePlus) {
      Append(g.At(3, 0), " ");
      AppendLabel(g.At(3, 0), 25);
      Append(g.At(3, 1), "+%d ", v.ownDefencePlus);
      SetRed(g, 3, 1);
    }
    WritePriceLabel(g, v, d);
    hasOptions = WriteOptions(g, 5, v);
    if (d.category != 0) {
      SplitName(d, name);
      const int tail[] = {1, 2, 3};
      ShowSplitName(x, y, name, SPLIT_BR_MAX_LINES, g, tail, 3);
    } else {
      ShowGrid(x, y, g, d, hasOptions);
    }
  } else {
    WriteAttackLine(g, count, v, d);
    WriteDurability(g, v, d);
    WriteFullPrice(g, mode, v, d);
    WriteTime(g, timeValue, d);
    WritePriceLabel(g, v, d);
    hasOptions = WriteOptions(g, 6, v);
    WriteGrade(g, itemDef, v, d);
    WriteLevelBonus(g, v);
    if (d.category != 0) {
      SplitName(d, name);
      if (name[SPLIT_BR_MAX_LINES - 1][0]) {
        const int tail[] = {1, 2, 3};
        ShowSplitName(x, y, name, SPLIT_BR_MAX_LINES, g, tail, 3);
      } else {
        const int tail[] = {1, 2, 3, 5};
        ShowSplitName(x, y, name, SPLIT_BR_MAX_LINES - 1, g, tail, 4);
      }
    } else {
      ShowGrid(x, y, g, d, hasOptions);
    }
  }
  // Comes last, because these lines are added to the box that either layout has already shown.
  AddItemHelpLines(x, y, v.id);
}

}  // namespace

/*
 * Turns a listing into a few lines of coloured text and places its icon. ViewOfMarketRecord and
 * ViewOfShopItem map two record layouts onto one ListingRowView, and ReadRowItemFacts collects
 * what the item definition adds. DrawListingRowText then draws name, stats, options, price and a
 * last line, with ListingVariant choosing between consignment and shop wording. DrawGiftItemLines
 * is a separate path that reads a raw record and joins its stats into one text. Text buffers hold
 * LISTING_TEXT_SIZE bytes and are filled through bounded copies or formatters.
 */
#include "windows/trade/listing_row.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "objects/vo_object_def.h"
#include "ui/text_services.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/money_text.h"
#include "windows/trade/pshop_item.h"

namespace {
// Indexed by class11Value from 0 to 30, one entry for each value. The steps are uneven: 9 gives 9,
// 10 gives 12, 29 gives 45 and 30 gives 70.
const int kClass11Percents[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15, 16, 17,
                                  18, 19, 20, 22, 25, 27, 29, 32, 34, 36, 38, 40, 42, 45, 70};

// Every piece goes through one bounded formatter: a longer result is cut
// on a character boundary instead of in the middle of a double-byte one.
void Compose(char* out, const char* format, ...) {
  // Formatting goes into a buffer four times the final size, so the cut is left to SafeCopyDbcs,
  // which knows double-byte characters. out must hold LISTING_TEXT_SIZE bytes.
  char wide[4 * LISTING_TEXT_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(wide, sizeof wide, format, args);
  va_end(args);
  SafeCopyDbcs(out, wide, LISTING_TEXT_SIZE - 1);
}

bool HasOptions(const uint8_t* block) {
  for (int i = 0; i < LISTING_OPTION_BLOCK; ++i)
    if (block[i]) return true;
  return false;
}

bool IsConsignment(ListingVariant v) { return v == ListingVariant::OwnListings || v == ListingVariant::Market; }

// Pieces drawn one after the other, each advancing by its drawn width.
struct Cursor {
  // Width is asked with the same flag as Draw; if the two differed, the next piece would not start
  // where this one ends.
  RowFont& font;
  int x, y;
  void Piece(uint32_t color, const char* text) {
    font.Draw(x, y, color, text, false);
    x += font.Width(text, false);
  }
};

void NameLine(ListingVariant variant, const RowItemFacts& item, bool optioned, const RowAnchors& at, RowFont& font) {
  // Names can hold several lines; just the first is used, and a null name counts as empty.
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(item.name ? item.name : "", lines);
  char name[LISTING_TEXT_SIZE];
  SafeCopyDbcs(name, lines[0], LISTING_TEXT_SIZE - 1);
  char line[LISTING_TEXT_SIZE];
  SafeCopyDbcs(line, name, LISTING_TEXT_SIZE - 1);
  const int mask = item.classMask;
  const int bits[4] = {1, 2, 4, 8};
  if (mask != 0) {
    if (IsConsignment(variant)) {
      if (mask == 15) {
        Compose(line, "%s(%s,%s,%s,%s)", name, TextOf(17), TextOf(18), TextOf(19), TextOf(20));
      } else {
        // Each match starts again from the bare name, so the highest set bit decides: mask 5 shows
        // text 19. The shop branch below stops at the first match and shows text 17 for the same
        // mask.
        for (int i = 0; i < 4; ++i)
          if (mask & bits[i]) Compose(line, "%s(%s)", name, TextOf(17 + i));
      }
    } else if ((mask & 15) == 15) {
      Compose(line, "%s(%s,%s,%s,%s)", name, TextOf(17), TextOf(18), TextOf(19), TextOf(20));
    } else {
      for (int i = 0; i < 4; ++i) {
        if (mask & bits[i]) {
          Compose(line, "%s(%s)", name, TextOf(17 + i));
          break;
        }
      }
    }
    // Also built from the bare name, so bit 16 replaces whatever the lower bits produced.
    if (mask & 16) Compose(line, "%s(%s)", name, TextOf(21));
  }
  font.Draw(at.nameX, at.nameY, optioned ? COLOR_OPTIONED_NAME : COLOR_LISTING_WHITE, line, optioned);
}

void StatLine(ListingVariant variant, const ListingRowView& row, const RowItemFacts& item, const RowAnchors& at,
              RowFont& font) {
  const bool consignment = IsConsignment(variant);
  const bool potion = IsPotionItemId(row.itemId);
  Cursor c{font, at.statX, at.statY};
  char piece[LISTING_TEXT_SIZE];
  // The pieces appear in a fixed order: level, defence, attack, excess, durability, then extra. A
  // reduction is its own piece so that it can have the bonus colour, which is why the level text
  // before it has no trailing space.
  if (item.level != 0) {
    if (row.levelReduction != 0) {
      Compose(piece, "%s: %d", TextOf(22), item.level);
      c.Piece(COLOR_LISTING_WHITE, piece);
      Compose(piece, "-%" PRId64 " ", row.levelReduction);
      c.Piece(COLOR_ITEM_BONUS, piece);
    } else {
      Compose(piece, "%s: %d ", TextOf(22), item.level);
      c.Piece(COLOR_LISTING_WHITE, piece);
    }
  }
  if (!potion) {
    // On a consignment row the bonus is capped at the split and the rest is drawn later as excess.
    // A bonus 3 above the split shows the split here and +3 there.
    const int64_t bonus =
        consignment && row.defenceBonus > MARKET_DEFENCE_BONUS_SPLIT ? MARKET_DEFENCE_BONUS_SPLIT : row.defenceBonus;
    if (item.defence != 0) {
      Compose(piece, bonus != 0 ? "%s: %d" : "%s: %d ", TextOf(25), item.defence);
      c.Piece(COLOR_LISTING_WHITE, piece);
    } else if (bonus != 0) {
      // An item without defence of its own still gets the label, so that the bonus is not left
      // standing alone.
      Compose(piece, "%s: ", TextOf(25));
      c.Piece(COLOR_LISTING_WHITE, piece);
    }
    if (bonus != 0) {
      Compose(piece, "+%" PRId64 " ", bonus);
      c.Piece(COLOR_ITEM_BONUS, piece);
    }
  }
  // Filled now but drawn at the very end of the line, after excess and durability. The branches
  // are exclusive, so a row has either one of these texts or the attack piece.
  char extra[LISTING_TEXT_SIZE] = {};
  if (item.itemClass == 8 || item.tradeValue == 4) {
    if (consignment)
      Compose(extra, "%s: %" PRId64 " ", TextOf(442), row.storedValue);
    else
      Compose(extra, "%s: %d ", TextOf(442), int(row.storedValue));
  } else if (item.tradeValue == 3 || item.itemClass == 32) {
    // The stored value is taken as seconds since the epoch and shown in the local time zone.
    const time_t when = time_t(row.expiryTime);
    struct tm local {};
    localtime_r(&when, &local);
    Compose(extra, "%s: %d%s %d%s %d%s %d%s %d%s %d%s", TextOf(416), local.tm_year + 1900, TextOf(417),
            local.tm_mon + 1, TextOf(418), local.tm_mday, TextOf(419), local.tm_hour, TextOf(420), local.tm_min,
            TextOf(421), local.tm_sec, TextOf(422));
  } else if (item.itemClass == 11) {
    // A value outside the table (the windows allow up to 300, the shop any
    // number) shows no percentage.
    if (row.class11Value != 0) {
      // For example, 10 is shown with 12 percent, while 31 gives -1 and takes the form without the
      // bracket.
      const int percent = Class11Percent(row.class11Value);
      if (percent >= 0)
        Compose(extra, ",%s: %" PRId64 "%s[%s %d%%%s] ", TextOf(808), row.class11Value, TextOf(478), TextOf(809),
                percent, TextOf(810));
      else
        Compose(extra, ",%s: %" PRId64 "%s ", TextOf(808), row.class11Value, TextOf(478));
    }
  } else {
    const int id = row.itemId;
    const bool listed = id == 45064 || id == 45135 || id == 47558 || id == 44285 || IsItemGroup44320(id) ||
                        IsItemGroup49236(id) || IsItemGroup49240(id);
    // The listed ids get the attack piece even without an attack range, as (0,0) followed by their
    // bonus, except in the PrivateShopTextureFont variant.
    const bool show = item.hasAttack || (variant != ListingVariant::PrivateShopTextureFont && listed);
    if (show) {
      const int lo = item.hasAttack ? item.attackMin : 0, hi = item.hasAttack ? item.attackMax : 0;
      const int64_t bonus =
          consignment && row.attackBonus > MARKET_ATTACK_BONUS_SPLIT ? MARKET_ATTACK_BONUS_SPLIT : row.attackBonus;
      Compose(piece, bonus != 0 ? "%s: (%d,%d)" : "%s: (%d,%d) ", TextOf(23), lo, hi);
      c.Piece(COLOR_LISTING_WHITE, piece);
      if (bonus != 0) {
        Compose(piece, "+%" PRId64 " ", bonus);
        c.Piece(COLOR_ITEM_BONUS, piece);
      }
    }
  }
  int64_t excess = 0;
  if (consignment) {
    // One excess at most is drawn, and defence is tested first. Shop rows bring their excess
    // ready-made in the view.
    if (row.defenceBonus > MARKET_DEFENCE_BONUS_SPLIT)
      excess = row.defenceBonus - MARKET_DEFENCE_BONUS_SPLIT;
    else if (row.attackBonus > MARKET_ATTACK_BONUS_SPLIT)
      excess = row.attackBonus - MARKET_ATTACK_BONUS_SPLIT;
  } else {
    excess = row.excess;
  }
  if (excess != 0) {
    Compose(piece, "%s: ", TextOf(1132));
    c.Piece(COLOR_LISTING_WHITE, piece);
    Compose(piece, "+%" PRId64 " ", excess);
    c.Piece(COLOR_ITEM_EXCESS, piece);
  }
  if (item.durability != 0 && !potion) {
    // Shows what is left, the maximum minus the used part: 100 with 30 used gives 70. Class 12 has
    // its own label.
    Compose(piece, "%s: %" PRId64 " ", TextOf(item.itemClass == 12 ? 786 : 26),
            int64_t(item.durability) - row.durabilityUsed);
    c.Piece(COLOR_LISTING_WHITE, piece);
  }
  if (extra[0]) c.Piece(COLOR_LISTING_WHITE, extra);
}

void OptionLine(const ListingRowView& row, const RowItemFacts& item, bool optioned, const RowAnchors& at,
                RowFont& font) {
  char options[LISTING_TEXT_SIZE] = {};
  FormatItemOptionLines(row.options, 20, options, sizeof options);
  Cursor c{font, at.optionX, at.optionY};
  char piece[LISTING_TEXT_SIZE];
  // From level 400 on, class 4 apart, the grade is written as words even when it is 0. Below that
  // it is a number, and 0 leaves it out.
  if (item.level >= 400 && item.itemClass != 4) {
    char grade[LISTING_TEXT_SIZE] = {};
    FormatItemGradeText(row.grade, grade, sizeof grade);
    Compose(piece, "%s ", grade);
    c.Piece(COLOR_ITEM_GRADE, piece);
    if (optioned) c.Piece(COLOR_ITEM_OPTIONS, options);
  } else if (row.grade != 0) {
    Compose(piece, "%d%s ", row.grade, TextOf(478));
    c.Piece(COLOR_LISTING_WHITE, piece);
    if (optioned) c.Piece(COLOR_ITEM_OPTIONS, options);
  } else {
    c.Piece(optioned ? COLOR_ITEM_OPTIONS : COLOR_LISTING_WHITE, options);
  }
}

void PriceAndLastLines(ListingVariant variant, const ListingRowView& row, bool creature, const RowAnchors& at,
                       RowFont& font, int nationCode) {
  char label[LISTING_TEXT_SIZE];
  // The two consignment forms differ by a comma: own listings and creatures on the market have one
  // before the price label, market items do not.
  if (variant == ListingVariant::OwnListings || (variant == ListingVariant::Market && creature))
    Compose(label, "%s: %" PRId64 "/%" PRId64 ", %s: ", TextOf(1265), row.countOnSale, row.listedCount, TextOf(270));
  else if (variant == ListingVariant::Market)
    Compose(label, "%s: %" PRId64 "/%" PRId64 " %s: ", TextOf(1265), row.countOnSale, row.listedCount, TextOf(270));
  else
    Compose(label, "%s: %" PRId64 "%s, %s: ", TextOf(269), row.countOnSale, TextOf(263), TextOf(270));
  Cursor c{font, at.priceX, at.priceY};
  // The label and the amount are separate pieces, because the amount's colour depends on the
  // price.
  c.Piece(COLOR_LISTING_WHITE, label);
  char amount[LISTING_TEXT_SIZE];
  FormatNumberWithCommas(amount, row.unitPrice);
  char money[LISTING_TEXT_SIZE];
  // A null magnitude text means the amount stands without the bracket.
  if (const char* magnitude = GetMoneyMagnitudeText(row.unitPrice))
    Compose(money, "%s%s[%s]", amount, TextOf(58), magnitude);
  else
    Compose(money, "%s%s", amount, TextOf(58));
  c.Piece(GetMoneyTextColor(row.unitPrice), money);

  char last[LISTING_TEXT_SIZE];
  // The shop variants match neither branch and have no last line.
  if (variant == ListingVariant::OwnListings) {
    char when[LISTING_TEXT_SIZE];
    FormatListingEndTime(row.registeredAt, nationCode, when);
    Compose(last, "%s: %s", TextOf(1280), when);
    font.Draw(at.lastX, at.lastY, COLOR_LISTING_WHITE, last, false);
  } else if (variant == ListingVariant::Market) {
    Compose(last, "%s: %s", TextOf(1272), row.seller ? row.seller : "");
    font.Draw(at.lastX, at.lastY, COLOR_LISTING_WHITE, last, false);
  }
}
}  // namespace

// The range test guards the table index; -1 tells the caller that there is no percentage.
int Class11Percent(int64_t value) { return value >= 0 && value <= 30 ? kClass11Percents[value] : -1; }

void FormatListingEndTime(const MarketTimeStamp& registered, int nationCode, char* out) {
  struct tm local {};
  // struct tm counts years from 1900 and months from 0, hence the subtractions here and the
  // additions when printing.
  local.tm_year = registered.year - 1900;
  local.tm_mon = registered.month - 1;
  local.tm_mday = registered.day;
  local.tm_hour = registered.hour;
  local.tm_min = registered.minute;
  local.tm_sec = registered.second;
  // Lets mktime work out whether daylight saving time applies at that moment.
  local.tm_isdst = -1;
  time_t when = mktime(&local);
  // Seven days in seconds, added after the conversion so that month and year ends carry over by
  // themselves: the 28th of a 31-day month becomes the 4th of the next.
  when += 604800;
  struct tm end {};
  localtime_r(&when, &end);
  // This nation code gets a purely numeric form with two-digit times; the others get a unit text
  // after each number.
  if (nationCode == 4)
    Compose(out, "%d-%d-%d %02d:%02d:%02d", end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, end.tm_hour, end.tm_min,
            end.tm_sec);
  else
    Compose(out, "%d%s %d%s %d%s %d%s %d%s %d%s", end.tm_year + 1900, TextOf(417), end.tm_mon + 1, TextOf(418),
            end.tm_mday, TextOf(419), end.tm_hour, TextOf(420), end.tm_min, TextOf(421), end.tm_sec, TextOf(422));
}

ListingRowView ViewOfMarketRecord(const MarketItemRecord& record, const char* seller) {
  ListingRowView v;
  v.itemId = record.itemId;
  v.creatureId = record.creatureId;
  v.creatureLevel = record.creatureLevel;
  v.creatureExp = record.creatureExp;
  v.grade = record.grade;
  v.attackBonus = record.attackBonus;
  v.defenceBonus = record.defenceBonus;
  v.levelReduction = record.levelReduction;
  record.CopyOptions(v.options);
  v.durabilityUsed = record.durabilityUsed;
  // creatureExp and attackBonus each feed a second field; StatLine picks the field to read by the
  // item's class and trade value. excess is not set here, because for consignment rows StatLine
  // works it out from the bonuses.
  v.storedValue = record.creatureExp;
  v.expiryTime = record.expiryTime;
  v.class11Value = record.attackBonus;
  v.unitPrice = record.unitPrice;
  v.countOnSale = record.GetAvailableCount();
  v.listedCount = record.listedCount;
  v.registeredAt = record.registeredAt;
  v.seller = seller;
  return v;
}

ListingRowView ViewOfShopItem(const PShopItem& item) {
  ListingRowView v;
  v.itemId = item.iItemId;
  v.creatureId = int32_t(item.creature.creatureDefId);
  v.creatureLevel = item.creature.level;
  v.creatureExp = item.creature.experience;
  v.grade = item.byValueG;
  // iValueA fills four view fields: the attack bonus here, and below the stored value, the expiry
  // time and the class 11 value. The item's class and trade value decide in StatLine which one is
  // shown.
  v.attackBonus = item.iValueA;
  v.defenceBonus = item.iValueB;
  v.levelReduction = item.iValueC;
  v.excess = item.iValueMO;
  // abyOptions must hold at least LISTING_OPTION_BLOCK bytes.
  std::memcpy(v.options, item.abyOptions, LISTING_OPTION_BLOCK);
  v.durabilityUsed = item.iValueE;
  v.storedValue = item.iValueA;
  v.expiryTime = item.iValueA;
  v.class11Value = item.iValueA;
  v.unitPrice = item.llUnitPrice;
  v.countOnSale = item.iCount;
  // A shop item has one count, so both fields get it.
  v.listedCount = item.iCount;
  return v;
}

void DrawListingRowText(ListingVariant variant, const ListingRowView& row, const RowItemFacts* item,
                        const char* creatureName, const RowAnchors& at, RowFont& font, int nationCode) {
  // An item id of 0 marks an empty row, and this also stops a creature row. A row whose creature
  // name or item facts are missing draws nothing at all, not even its price.
  if (row.itemId == 0) return;
  // Creature rows replace the stat line with level and experience and have no option line.
  if (row.creatureId != 0) {
    if (!creatureName) return;
    char line[LISTING_TEXT_SIZE];
    SafeCopyDbcs(line, creatureName, LISTING_TEXT_SIZE - 1);
    font.Draw(at.nameX, at.nameY, COLOR_LISTING_WHITE, line, false);
    Compose(line, "%s: %d, %s: %" PRId64, TextOf(33), row.creatureLevel, TextOf(34), row.creatureExp);
    font.Draw(at.statX, at.statY, COLOR_LISTING_WHITE, line, false);
    PriceAndLastLines(variant, row, true, at, font, nationCode);
    return;
  }
  if (!item) return;
  const bool optioned = HasOptions(row.options);
  NameLine(variant, *item, optioned, at, font);
  StatLine(variant, row, *item, at, font);
  OptionLine(row, *item, optioned, at, font);
  PriceAndLastLines(variant, row, false, at, font, nationCode);
}

int64_t GiftSellerShare(int64_t amount) {
  // Splitting into hundreds and remainder keeps the product small enough for large amounts. 250
  // gives 2 * 97 + 50 * 97 / 100 = 194 + 48 = 242; an amount of 1 would give 0 and is raised to 1.
  const int64_t share = amount / 100 * 97 + amount % 100 * 97 / 100;
  return share <= 0 ? 1 : share;
}
// Rounded down separately from the seller's share: 250 gives 6 + 1 = 7, next to 242 there. There
// is no minimum, so small amounts give 0.
int64_t GiftFeeShare(int64_t amount) { return amount / 100 * 3 + amount % 100 * 3 / 100; }

void DrawGiftItemLines(const uint8_t* record, const RowItemFacts& item, int x, int y, RowFont& font) {
  int32_t itemId;
  int16_t count, attackBonus, defenceBonus;
  int64_t amount;
  // The fields are packed at odd offsets, so they are copied out instead of read through a cast
  // pointer. The last one ends at byte 69, which is the least the record must hold.
  std::memcpy(&itemId, record + 23, 4);
  std::memcpy(&count, record + 27, 2);
  std::memcpy(&attackBonus, record + 35, 2);
  std::memcpy(&defenceBonus, record + 37, 2);
  std::memcpy(&amount, record + 61, 8);
  const int reduction = record[39], grade = record[60], kind = record[21];
  uint8_t block[LISTING_OPTION_BLOCK] = {};
  // The 20 stored bytes go in from index 3 and the three before them stay zero, giving
  // FormatItemOptionLines a block of the layout it gets from the rows.
  std::memcpy(block + 3, record + 40, 20);

  char name[LISTING_TEXT_SIZE];
  SafeCopyDbcs(name, item.name ? item.name : "", LISTING_TEXT_SIZE - 1);
  char line[LISTING_TEXT_SIZE];
  SafeCopyDbcs(line, name, LISTING_TEXT_SIZE - 1);
  // Covers the five class bits in one loop, and the highest set bit wins: mask 3 shows text 18.
  for (int i = 0; i < 5; ++i)
    if (item.classMask & (1 << i)) Compose(line, "%s(%s)", name, TextOf(17 + i));
  font.Draw(x + 105, y + 86, COLOR_LISTING_WHITE, line, false);

  // The stat line is one text: each part appended with the bounded
  // formatter.
  char stats[LISTING_TEXT_SIZE] = {}, part[LISTING_TEXT_SIZE];
  const auto append = [&](const char* piece) {
    char joined[LISTING_TEXT_SIZE];
    // Joined in a second buffer and then copied back; text beyond the limit is lost at the end of
    // the line.
    Compose(joined, "%s%s", stats, piece);
    std::memcpy(stats, joined, sizeof stats);
  };
  if (item.level != 0) {
    if (reduction != 0)
      Compose(part, "%s: %d-%d ", TextOf(22), item.level, reduction);
    else
      Compose(part, "%s: %d ", TextOf(22), item.level);
    append(part);
  }
  if (!IsPotionItemId(itemId)) {
    // Without this reset, an item with neither defence nor bonus would append the level text still
    // in part a second time.
    part[0] = 0;
    if (item.defence != 0 && defenceBonus != 0)
      Compose(part, "%s: %d+%d ", TextOf(25), item.defence, defenceBonus);
    else if (item.defence != 0)
      Compose(part, "%s: %d ", TextOf(25), item.defence);
    else if (defenceBonus != 0)
      Compose(part, "%s: +%d ", TextOf(25), defenceBonus);
    append(part);
  }
  // attackMin and attackMax count just when hasAttack is set.
  if (item.itemClass != 8 && item.hasAttack) {
    if (attackBonus != 0)
      Compose(part, "%s: (%d,%d)+%d ", TextOf(23), item.attackMin, item.attackMax, attackBonus);
    else
      Compose(part, "%s: (%d,%d) ", TextOf(23), item.attackMin, item.attackMax);
    append(part);
  }
  font.Draw(x + 105, y + 104, COLOR_LISTING_WHITE, stats, false);

  char options[LISTING_TEXT_SIZE] = {}, gradeText[LISTING_TEXT_SIZE] = {};
  FormatItemOptionLines(block, 20, options, sizeof options);
  // Unlike OptionLine, there is no exception for class 4 here, and grade and options share one
  // white text.
  if (item.level >= 400) {
    char tier[LISTING_TEXT_SIZE] = {};
    FormatItemGradeText(grade, tier, sizeof tier);
    Compose(gradeText, "%s ", tier);
  } else if (grade != 0) {
    Compose(gradeText, "%d%s ", grade, TextOf(478));
  }
  Compose(line, "%s%s", gradeText, options);
  font.Draw(x + 105, y + 122, COLOR_LISTING_WHITE, line, false);

  // Kind 24 adds the money: an amount of 1000 is shown as 970 with a fee of 30. Other kinds show
  // the count alone.
  if (kind == 24)
    Compose(line, "%d%s, %" PRId64 "%s[%s:%" PRId64 "]", int(count), TextOf(263), GiftSellerShare(amount), TextOf(58),
            TextOf(1271), GiftFeeShare(amount));
  else
    Compose(line, "%d%s", int(count), TextOf(263));
  font.Draw(x + 105, y + 142, COLOR_LISTING_WHITE, line, false);
}

bool ReadRowItemFacts(BCVoObjectDef* def, RowItemFacts* out) {
  if (def == nullptr || out == nullptr) return false;
  // Collected in a local first, so *out stays untouched when the function returns false.
  RowItemFacts f;
  f.name = def->GetName();
  f.classMask = def->GetClassMask();
  f.level = def->GetRequiredLevel();
  f.defence = GetItemDefDefence(def);
  f.durability = def->GetMaxDurability();
  f.itemClass = def->GetItemClass();
  f.tradeValue = def->GetTradeKind();
  // The range function fills both attack fields through the pointers, and its result says whether
  // they apply.
  f.hasAttack = GetItemAttackRange(def, &f.attackMin, &f.attackMax) != 0;
  *out = f;
  return true;
}

namespace {
void DrawIconPicture(BCImage* picture, int x, int y) {
  if (picture == nullptr) return;
  // The flags are set on the picture object itself and end at 0 after drawing, not at their former
  // value.
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
  picture->Draw(float(x), float(y), 0, 1.0f, 1.0f);
  picture->m_dwDrawFlags = 0;
}
}  // namespace

void DrawListingItemIcon(BCVoObjectDef* def, int bodyType, int cellX, int cellY) {
  if (def == nullptr) return;
  // Centres the icon in a 77 pixel square, counting 25 pixels per cell: one cell is shifted by 26,
  // two by 13 and three by 1.
  DrawIconPicture(def->GetIconTexture(bodyType, 0), cellX + (77 - 25 * def->GetCellWidth()) / 2,
                  cellY + (77 - 25 * def->GetCellHeight()) / 2);
}

void DrawListingCreatureIcon(BCVoObjectDef* unitDef, int cellX, int cellY) {
  if (unitDef == nullptr) return;
  // The fixed 26 is the shift DrawListingItemIcon computes for a one-cell icon, so creatures are
  // centred as one cell.
  DrawIconPicture(unitDef->GetIconTexture(0, 0), cellX + 26, cellY + 26);
}

// Items of this group use body type 0 whatever the player's own is; the result is meant for
// DrawListingItemIcon's bodyType.
int ListingIconBodyType(int itemId, int playerBodyType) { return IsItemId42624Group(itemId) ? 0 : playerBodyType; }

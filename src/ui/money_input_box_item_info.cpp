/*
 * Draws the box with a short description of what lies at one bag position. DrawItemInfo paints the
 * box, looks the position up in the player's bag, and shows either a creature or an item with its
 * icon and up to three text rows. The two Format functions build the item's second and third rows
 * in a caller's buffer, each starting from an empty string and growing it through Append. They
 * take the item definition and the values read from the bag, and draw nothing themselves.
 */
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Share/unit/vo_unit.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/item_info_lines.h"
#include "ui/money_input_box.h"
#include "ui/picture_draw.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/item_description.h"

namespace {
constexpr int kFont = 5;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kTextX = 104;
constexpr int kKindPlusPercent = 11;
constexpr int kKindDurabilityAlt = 12;
constexpr int kKindGradeAlone = 4;
constexpr int kTierLevel = 400;
constexpr int kOptionsPerLine = 20;

// Appends to a bounded line; a part that does not fit is cut.
void Append(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Append(char* out, size_t size, const char* format, ...) {
  const size_t used = std::strlen(out);
  // The buffer must already hold a terminated string. With size 256 and 250 characters used, five
  // more and the zero fit; at 255 used there is no room and nothing is written.
  if (used + 1 >= size) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(out + used, size - used, format, args);
  va_end(args);
}

// text must not be null, since its first character is read; callers replace a null name with an
// empty string.
void DrawLine(int x, int y, const char* text) {
  if (g_pDxFonts[kFont] && text[0]) UiDrawText(g_pDxFonts[kFont], nullptr, x, y, kWhite, text);
}
}  // namespace

void FormatItemValuesLine(BCVoObjectDef* def, const ItemInfoValues& v, char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  if (def == nullptr) return;
  const bool potion = IsPotionItemId(v.defId);
  const int level = def->GetRequiredLevel();
  if (level != 0) {
    // The reduction is printed beside the level, not subtracted: level 60 with reduction 5 reads
    // "60-5". A level of 0 hides both.
    if (v.levelReduction != 0)
      Append(out, size, "%s: %d-%d ", TextOf(22), level, v.levelReduction);
    else
      Append(out, size, "%s: %d ", TextOf(22), level);
  }
  const int defence = GetItemDefDefence(def);
  // Potions show no defence and, further down, no durability.
  if (!potion) {
    if (defence != 0 && v.defencePlus != 0)
      Append(out, size, "%s: %d+%d ", TextOf(25), defence, v.defencePlus);
    else if (v.defencePlus != 0)
      Append(out, size, "%s: +%d ", TextOf(25), v.defencePlus);
    else if (defence != 0)
      Append(out, size, "%s: %d ", TextOf(25), defence);
  }
  const int kind = GetDefKind(def), category = GetDefCategory(def);
  // These stay 0 when an item group test below succeeds, because the || chain then skips
  // GetItemAttackRange.
  int low = 0, high = 0;
  // At most one branch of this chain prints, and the order decides: a timed or dated item shows
  // its time instead of any attack values.
  if (IsTimedItem(category, kind)) {
    Append(out, size, "%s: %d ", TextOf(442), v.timeValue);
  } else if (IsDatedItem(category, kind)) {
    const time_t moment = time_t(v.timeValue);
    struct tm local = {};
    localtime_r(&moment, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025 and 1. The time is in
    // the machine's local zone.
    Append(out, size, "%s: %d%s %d%s %d%s %d%s %d%s %d%s", TextOf(416), local.tm_year + 1900, TextOf(417),
           local.tm_mon + 1, TextOf(418), local.tm_mday, TextOf(419), local.tm_hour, TextOf(420), local.tm_min,
           TextOf(421), local.tm_sec, TextOf(422));
  } else if (kind == kKindPlusPercent && v.attackPlus != 0) {
    Append(out, size, ",%s: %d%s[%s %d%%%s] ", TextOf(808), v.attackPlus, TextOf(478), TextOf(809),
           GetPlusLevelPercent(v.attackPlus), TextOf(810));
  } else if (IsItemGroup44320(v.defId) || IsItemGroup49236(v.defId) || IsItemGroup49240(v.defId) ||
             GetItemAttackRange(def, &low, &high)) {
    // The groups without attack information show a range of (0, 0).
    if (v.attackPlus != 0)
      Append(out, size, "%s: (%d,%d)+%d ", TextOf(23), low, high, v.attackPlus);
    else
      Append(out, size, "%s: (%d,%d) ", TextOf(23), low, high);
  }
  // The attack level wins: 5 and 7 print as +5, and the defence level shows only when the attack
  // level is 0.
  const int levelValue = v.attackLevel != 0 ? v.attackLevel : v.defenceLevel;
  if (levelValue != 0) Append(out, size, "%s: +%d ", TextOf(1132), levelValue);
  const int durability = def->GetMaxDurability();
  // Shows what is left: a maximum of 100 with wear 30 prints 70. Kind 12 only changes the label.
  if (durability != 0 && !potion)
    Append(out, size, "%s: %d ", TextOf(kind == kKindDurabilityAlt ? 786 : 26), durability - v.wear);
}

void FormatItemGradeLine(BCVoObjectDef* def, const ItemInfoValues& v, char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  if (def == nullptr) return;
  char options[256];
  FormatItemOptionLines(v.options, kOptionsPerLine, options, sizeof options);
  const int level = def->GetRequiredLevel();
  // Below level 400, and for kind 4 at any level, the grade is a plain number and grade 0 is left
  // out. Other items get the tier text, whatever the grade.
  if (level < kTierLevel || GetDefKind(def) == kKindGradeAlone) {
    if (v.grade == 0)
      Append(out, size, "%s", options);
    else
      Append(out, size, "%d%s %s", v.grade, TextOf(478), options);
  } else {
    char tier[128];
    FormatItemGradeText(v.grade, tier, sizeof tier);
    Append(out, size, "%s %s", tier, options);
  }
}

void BCMoneyInputBox::DrawItemInfo() {
  if (!m_bOpen) return;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return;
  // The box itself: background, buttons, inputs with their caret.
  Draw();
  if (unit->m_unitPD == nullptr) return;
  // Value 0 selects the main bag, and anything else the second one.
  BCInvBag& bag = m_iValue3 == 0 ? unit->m_unitPD->m_mainBag : unit->m_unitPD->m_bag2;
  ItemInfoValues v;
  int anchor = 0, expiryTime = 0, expiryKind = 0;
  CreatureRecord creature = {};
  // An empty position ends here, with the box already drawn but no description.
  if (!bag.GetItemDetailAt(m_iValue1, m_iValue2, &v.defId, &anchor, nullptr, &creature, &v.attackPlus, &v.defencePlus,
                           &v.levelReduction, v.options, &v.wear, &v.timeValue, &v.grade, &expiryTime, &expiryKind,
                           &v.attackLevel, &v.defenceLevel) ||
      v.defId == 0)
    return;
  const int left = m_aiBoxRect[0], top = m_aiBoxRect[1];
  char line[256];
  // A stored creature replaces the item description entirely, so this branch returns before the
  // item is looked up.
  if (creature.creatureDefId != 0) {
    BCVoObjectDef* unitDef = g_bcVoDefMgr.FindDef(creature.creatureDefId);
    if (unitDef == nullptr) return;
    DrawFlagged(unitDef->GetIconTexture(0, 0), left + 42, top + 42);
    DrawLine(left + kTextX, top + 17, unitDef->GetName() ? unitDef->GetName() : "");
    std::snprintf(line, sizeof line, "%s: %d, %s: %" PRId64, TextOf(33), int(creature.level), TextOf(34),
                  creature.experience);
    DrawLine(left + kTextX, top + 33, line);
    return;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(v.defId));
  if (def == nullptr) return;
  const int bodyType = IsItemId42624Group(v.defId) ? 0 : unit->GetBodyType();
  const int w = def->GetCellWidth(), h = def->GetCellHeight();
  // Centres the icon in a 79-pixel square at 25 pixels a cell: one cell wide gives 15 + (79 - 25)
  // / 2 = 42, the offset used for creatures, and two cells give 15 + 14 = 29.
  DrawFlagged(def->GetIconTexture(bodyType, 0), left + 15 + (79 - 25 * w) / 2, top + 15 + (79 - 25 * h) / 2);
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE];
  SplitBrText(def->GetName() ? def->GetName() : "", lines);
  // A name with line breaks shows only its first part, as the next row is only 16 pixels below.
  DrawLine(left + kTextX, top + 14, lines[0]);
  FormatItemValuesLine(def, v, line, sizeof line);
  DrawLine(left + kTextX, top + 30, line);
  FormatItemGradeLine(def, v, line, sizeof line);
  DrawLine(left + kTextX, top + 46, line);
}

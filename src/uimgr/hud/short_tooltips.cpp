/*
 * Builds short texts and hands them to the shared g_tooltipBox, and draws offer marks over the bag
 * cells of the trade window. Most tooltips take the same path: Compose formats each line into a
 * local buffer, the mode, bold flags or colours are set on the box, then Show receives an array
 * whose unused entries are null. That mode and those colours belong to the box, not to a call, so
 * they are set before Show. The creature tooltip differs: it adds lower lines to a box already
 * filled with a description. The skill tooltip may skip building and reuse a kept box.
 */
#include "uimgr/hud/short_tooltips.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "Share/price_fee_tables.h"
#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "objects/icon_def_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/item_marks.h"
#include "ui/kept_text.h"
#include "ui/kept_tooltip.h"
#include "ui/text_services.h"
#include "ui/tooltip_box.h"
#include "uimgr/ui_rules.h"

namespace {

constexpr int kLineRoom = TOOLTIP_LINE_MAX_TEXT;
constexpr int kSkillHelpWidth = 300;
constexpr int kSkillHelpLines = 20;
constexpr int kMarkCellPitch = 26;
constexpr int kMarkLeft = 5, kMarkTop = 4;

// Writes a line, cut at 255 bytes on a character boundary.
void Compose(char* line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Compose(char* line, const char* format, ...) {
  // Formatting goes to a larger buffer first because vsnprintf cuts at a byte and could split a
  // two-byte character; SafeCopyDbcs then makes the final cut.
  char composed[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(composed, sizeof composed, format, args);
  va_end(args);
  SafeCopyDbcs(line, composed, kLineRoom);
}

void ShowOneLine(int x, int y, const char* line) {
  const uint8_t bold[TOOLTIP_LINE_COUNT] = {};
  g_tooltipBox.m_iManyColorMode = 0;
  g_tooltipBox.SetBoldLines(bold);
  const char* texts[TOOLTIP_SET_COUNT] = {line};
  g_tooltipBox.Show(x, y, texts);
}

void ShowValueLine(int x, int y, const char* name, int value) {
  char line[TOOLTIP_PART_SIZE];
  // Only the sentinel hides the number, so 0 is still shown: value 5 gives the name, a space, text
  // 384, ":5" and text 385.
  if (value == SHORT_TIP_NO_VALUE)
    Compose(line, "%s", name);
  else
    Compose(line, "%s %s:%d%s", name, TextOf(384), value, TextOf(385));
  ShowOneLine(x, y, line);
}

// Many-colour mode with the first part of line 0 in colour0, the rest
// white, and no bold line.
void UseManyColours(uint32_t colour0) {
  uint32_t colours[TOOLTIP_LINE_COUNT];
  for (uint32_t& c : colours) c = SHORT_TIP_VALUE;
  colours[0] = colour0;
  g_tooltipBox.SetColumnColours(colours);
  const uint8_t bold[TOOLTIP_LINE_COUNT] = {};
  g_tooltipBox.SetBoldLines(bold);
  g_tooltipBox.m_iManyColorMode = 1;
}

}  // namespace

void ShowNameTooltip(int x, int y, BCVoObjectDef* def, int value) {
  if (def == nullptr) return;
  ShowValueLine(x, y, def->GetName() ? def->GetName() : "", value);
}

void ShowTextValueTooltip(int x, int y, const char* text, int value) {
  if (text == nullptr) return;
  ShowValueLine(x, y, text, value);
}

void ShowIconPercentTooltip(int x, int y, BCIconDef* icon, int percent) {
  if (icon == nullptr) return;
  char line[TOOLTIP_PART_SIZE];
  Compose(line, "%s[%d%%]", icon->m_pszTextA ? icon->m_pszTextA : "", percent);
  ShowOneLine(x, y, line);
}

// The item's category and kind decide what value means: a number printed as it is for a timed
// item, or a time_t shown as local date and time for a dated one. Any other item gets an empty
// time line.
void ShowTimedItemTooltip(int x, int y, BCVoObjectDef* def, int value) {
  if (def == nullptr) return;
  char name[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE];
  // Each row starts as an empty string, so rows the split leaves untouched are still valid texts.
  for (auto& line : name) line[0] = '\0';
  SplitBrText(def->GetName() ? def->GetName() : "", name);
  char timeLine[TOOLTIP_PART_SIZE] = {};
  const int category = GetDefCategory(def), kind = GetDefKind(def);
  if (IsTimedItem(category, kind)) {
    Compose(timeLine, "%s: %d%s", TextOf(442), value, TextOf(422));
  } else if (IsDatedItem(category, kind)) {
    const time_t moment = time_t(value);
    struct tm local = {};
    // tm_year counts from 1900 and tm_mon from 0, so 70 and 0 print as 1970 and 1. If the
    // conversion fails, the time line stays empty.
    if (localtime_r(&moment, &local))
      Compose(timeLine, "%s: %d%s %d%s %d%s %d%s %d%s %d%s", TextOf(416), local.tm_year + 1900, TextOf(417),
              local.tm_mon + 1, TextOf(418), local.tm_mday, TextOf(419), local.tm_hour, TextOf(420), local.tm_min,
              TextOf(421), local.tm_sec, TextOf(422));
  }
  const char* texts[TOOLTIP_SET_COUNT] = {};
  // The name takes entries 0 to 6 and the time line entry 7, however few lines the name has.
  for (int i = 0; i < SHORT_TIP_TIMED_NAME_LINES; ++i) texts[i] = name[i];
  texts[SHORT_TIP_TIMED_NAME_LINES] = timeLine;
  const uint8_t bold[TOOLTIP_LINE_COUNT] = {};
  g_tooltipBox.m_iManyColorMode = 0;
  g_tooltipBox.SetBoldLines(bold);
  g_tooltipBox.Show(x, y, texts);
}

void ShowSohwansuItemTooltip(int x, int y, BCVoUnitDef* creature, int hp, int mp, int level, int64_t exp, int showPrice,
                             int defence, int maxHp) {
  if (creature == nullptr) return;
  // A given maxHp wins over the computed one; the MP maximum has no such override and is computed
  // from the definition and level.
  const int fullHp = maxHp != 0 ? maxHp : ComputeMaxHp(int32_t(creature->m_iHP), level, 0, 0, 0);
  const int fullMp = ComputeMaxMp(creature->m_iMP, level, 0);
  char lines[SHORT_TIP_CREATURE_LINES][TOOLTIP_PART_SIZE] = {};
  Compose(lines[0], "%s", creature->GetName() ? creature->GetName() : "");
  Compose(lines[2], "%s: %d/%d", TextOf(31), hp, fullHp);
  Compose(lines[3], "%s: %d/%d", TextOf(32), mp, fullMp);
  Compose(lines[4], "%s: %d", TextOf(33), level);
  Compose(lines[5], "%s: %" PRId64 "/%" PRId64, TextOf(34), exp, GetSohwansuMaxExp(level));
  if (defence != 0) Compose(lines[6], "%s: %d ", TextOf(25), defence);
  // showPrice is only a switch; the amount printed comes from the level.
  if (showPrice != 0) Compose(lines[7], "%s: %" PRId64 " ", TextOf(144), GetLevelPriceUnit(level));
  uint32_t colours[TOOLTIP_LINE_COUNT];
  // The box's present colours are copied first because the whole column is written back. Only
  // entries 23 to 30 change, so the description above keeps its colours.
  std::memcpy(colours, g_tooltipBox.m_adwColors[0], sizeof colours);
  for (int i = 0; i < SHORT_TIP_CREATURE_LINES; ++i) colours[SHORT_TIP_CREATURE_FIRST_LINE + i] = SHORT_TIP_CREATURE;
  g_tooltipBox.SetColumnColours(colours);
  const char* texts[TOOLTIP_SET_COUNT] = {};
  for (int i = 0; i < SHORT_TIP_CREATURE_LINES; ++i) texts[i] = lines[i];
  g_tooltipBox.SetLowerLines(x, y, texts);
}

namespace {

void BuildSkillTooltip(int x, int y, const char* name, int value1, int value2, const char* help) {
  UseManyColours(SHORT_TIP_SKILL_NAME);
  char lines[3][TOOLTIP_PART_SIZE] = {};
  Compose(lines[0], "%s", name ? name : "");
  // A negative value1 is shown but a negative value2 is not. ShowSkillTooltip repeats both tests
  // when it builds its key, so they must change together.
  if (value1 != 0) Compose(lines[1], "%s: %d", TextOf(369), value1);
  if (value2 > 0) Compose(lines[2], "%s: %d", TextOf(22), value2);
  const char* texts[TOOLTIP_SET_COUNT] = {lines[0], lines[1], lines[2]};
  // Show comes before the AddLine calls, which append the wrapped help to the box it has just set.
  g_tooltipBox.Show(x, y, texts);
  if (help == nullptr) return;
  // One wrapper is created on first use and reused for later skills; wrapped lines are read from
  // it right after Wrap.
  static BCWrappedLines* wrapped = new BCWrappedLines;
  const int count = wrapped->Wrap(help, kSkillHelpWidth, kSkillHelpLines);
  for (int i = 0; i < count; ++i) g_tooltipBox.AddLine(x, y, wrapped->Line(i), SHORT_TIP_HELP);
}

}  // namespace

void ShowSkillTooltip(int x, int y, const char* name, int value1, int value2, const char* help) {
  // The tooltip is shown at every frame the pointer rests on the skill: a
  // frame that shows the same skill over the same box sets the kept box, so
  // the help is not wrapped and the box not placed line by line again.
  static auto* kept = new BCKeptTooltip;
  BCLayoutKey key;
  // Every argument goes into the key, since a change in any of them changes the box. The two label
  // texts count only when their lines are shown.
  key.Add(int64_t(x)).Add(int64_t(y)).Add(name).Add(int64_t(value1)).Add(int64_t(value2)).Add(help);
  key.Add(value1 != 0 ? TextOf(369) : nullptr).Add(value2 > 0 ? TextOf(22) : nullptr);
  if (kept->SetIfKept(std::move(key))) return;
  // The key was moved away above, so it must not be read here. Keep runs after the build because
  // it records the finished box.
  BuildSkillTooltip(x, y, name, value1, value2, help);
  kept->Keep();
}

void ShowSimpleTooltip(int x, int y, const char* text) {
  // A null text still shows the box with an empty line, unlike ShowTextValueTooltip, which
  // returns.
  UseManyColours(SHORT_TIP_SKILL_NAME);
  char line[TOOLTIP_PART_SIZE] = {};
  Compose(line, "%s", text ? text : "");
  const char* texts[TOOLTIP_SET_COUNT] = {line};
  g_tooltipBox.Show(x, y, texts);
}

void ShowSkillShopTooltip(int x, int y, const char* name, int skillId) {
  // The definition supplies only price and level; the name shown is the caller's.
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(skillId));
  if (def == nullptr) return;
  char line[TOOLTIP_PART_SIZE];
  Compose(line, "%s %s: %" PRId64 " %s: %d", name ? name : "", TextOf(38), def->GetPriceA(), TextOf(33),
          def->GetRequiredLevel());
  ShowOneLine(x, y, line);
}

void DrawTradeOfferMarks(BCPanel* /*tradeWindow*/, int x, int y) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr) return;
  BCInvBag& bag = unit->m_unitPD->m_mainBag;
  if (!bag.HasArrays() || bag.m_pbyDirty == nullptr) return;
  const int columns = bag.GetColumns();
  // The column count divides the anchor below, so zero must stop here.
  if (columns <= 0) return;
  for (int cell = 0; cell < bag.GetCellCount(); ++cell) {
    int defId = 0;
    CreatureRecord creature = {};
    if (!bag.GetCellDataByIndex(cell, &defId, nullptr, &creature)) continue;
    // An item whose picture cannot be drawn gets no mark either.
    BCImage* icon = nullptr;
    // A carried creature's definition replaces the item's for the picture test; if it is not
    // found, the cell gets no mark.
    if (creature.creatureDefId != 0) {
      if (BCVoObjectDef* unitDef = g_bcVoDefMgr.FindDef(creature.creatureDefId)) icon = unitDef->GetIconTexture(0, 0);
    } else if (BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId))) {
      icon = def->GetIconTexture(unit->GetBodyType(), 0);
    }
    if (icon == nullptr) continue;
    // Flags are read one entry past the cell index, so cell 0 uses entry 1. Other flag values than
    // 1 and 2 never index the mark table.
    const uint8_t dirty = bag.m_pbyDirty[cell + 1];
    BCImage* mark = dirty == 1 || dirty == 2 ? g_pItemMarkImage[dirty] : nullptr;
    if (mark == nullptr) continue;
    const int anchor = bag.m_pItemCells[cell].anchor;
    // The anchor gives column and row: with 8 columns, anchor 10 is column 2, row 1, so the mark
    // lands at x + 57, y + 30.
    mark->Draw(float(x + kMarkLeft + kMarkCellPitch * (anchor % columns)),
               float(y + kMarkTop + kMarkCellPitch * (anchor / columns)), 0, 1.0f, 1.0f);
  }
}

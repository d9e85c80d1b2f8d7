/*
 * Collects the tags, bars and item labels of a frame into a flat list of draw entries, then paints
 * that list in order, so an entry pushed later covers an earlier one. CollectNameTags first
 * gathers the units the player's side is acting on, because both the range test and the bars
 * depend on them, then runs each listed unit through a TagCollector, which picks a layout by unit
 * mode, zone and switches. Within a unit, lines stack upward through the shared offset m_o, and
 * side pictures are placed from m_lastW, so the order of calls shapes the result. The status box
 * list is filled here but not cleared here.
 */
#include "ui/world_overlay/name_tags.h"

#include <strings.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/control_unit_sel.h"
#include "objects/icon_def_mgr.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/pk_war_state.h"
#include "ui/name_tag_pictures.h"
#include "ui/world_overlay/marked_name_set.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/hud/hud_status_texts.h"
#include "uimgr/ui.h"

namespace {

constexpr int kDefHidden = 19032;  // the raid's fixed unit: no tag
constexpr int kDefGuildHall = 16228;
constexpr int kCmdPrivateShop = 1015;
constexpr int kMoneyDef = 48000;
constexpr int kMarkerIcon = 3;
constexpr int kDisguiseEvenA = 16232, kDisguiseOddA = 16229;
constexpr int kDisguiseEvenB = 16233, kDisguiseOddB = 16230;
constexpr int kKeyLeftAlt = 0x38, kKeyRightAlt = 0xB8, kKeyGrave = 0x29;
constexpr int kTextMoney = 58, kTextDurability = 786, kTextCount = 263;

bool IsIn(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
bool NonEmpty(const char* s) { return s && s[0]; }
// Definitions whose maximum health Bars takes from m_i64OwnMaxHP instead of GetMaxHP.
bool OwnMaxHpDef(int id) { return (id >= 19022 && id <= 19024) || (id >= 19086 && id <= 19088); }

// One frame's collection: the player, the font and the list being filled.
class TagCollector {
 public:
  // Stores the pointers without checking them; CollectNameTags returns before constructing this
  // when the player or the font is null.
  TagCollector(BCVoUnit* me, BCDxFont* font, NameTagDrawList* out) : m_me(me), m_font(font), m_out(out) {}

  void Unit(BCVoUnit* unit, int sx, int sy);
  void Bars(BCVoUnit* unit, int sx, int sy);
  void ItemLabels();
  void RaidBars();

 private:
  // Own units are the player and whatever IsMySohwansuSlave accepts. They are exempt from the zone
  // rules that hide lines, icons and names of others.
  bool Mine(BCVoUnit* unit) const { return unit == m_me || m_me->IsMySohwansuSlave(unit); }
  // A measured line with its box: the box at (sx - w/2, y + 1), w by h - 2,
  // the text at (sx - w/2, y). False (and nothing added) for an empty text.
  bool Line(const char* text, int sx, int y, uint32_t color, NameTagDrawKind box, uint32_t boxColor, float alpha);
  void Picture(BCImage* picture, int x, int y);
  void Measure(const char* text, int* w, int* h) const;
  void DefDriven(BCVoUnit* unit, int sx, int sy);
  void Character(BCVoUnit* unit, int sx, int sy);
  // The guild, alliance (and a creature's name) lines over a character;
  // balloon form keeps the guild blue and the alliance yellow.
  void GuildLines(BCVoUnit* unit, int sx, int sy, bool creature, bool balloon);
  void TitleLine(BCVoUnit* unit, int sx, int sy);
  void ZoneMarks(BCVoUnit* unit, int sx, int sy, bool withZone3738Line);
  void RankIcon(BCVoUnit* unit, int sx, int sy);
  void StatusIcons(BCVoUnit* unit, int sx, int sy);
  void FullTag(BCVoUnit* unit, int sx, int sy);
  void BalloonTag(BCVoUnit* unit, int sx, int sy);
  void DisguisedTag(BCVoUnit* unit);
  void Bar(BCImage* back, BCImage* fill, int sx, int y, int64_t value, int64_t max);
  bool HidesLinesAbove(BCVoUnit* unit) const;

  BCVoUnit* m_me;
  BCDxFont* m_font;
  NameTagDrawList* m_out;
  // Grows by NAME_TAG_LINE_STEP for each line that was really added, so a missing guild or title
  // leaves no gap in the stack.
  int m_o = 0;      // the running offset of the lines above the name
  int m_lastW = 0;  // the width of the last line measured
  // Set by Character from the karma grade before it picks a layout; DefDriven passes its own
  // colours and does not read these two.
  uint32_t m_nameColor = 0;
  uint32_t m_boxColor = 0;
};

void TagCollector::Measure(const char* text, int* w, int* h) const {
  PlatTextSize size{};
  // A failed measurement counts as 0 by 0, whatever the call left in size.
  if (!m_font->GetTextExtent(text, &size)) size = PlatTextSize{};
  *w = size.cx;
  *h = size.cy;
}

bool TagCollector::Line(const char* text, int sx, int y, uint32_t color, NameTagDrawKind box, uint32_t boxColor,
                        float alpha) {
  if (!NonEmpty(text)) return false;
  int w = 0, h = 0;
  Measure(text, &w, &h);
  // An empty text returns before this, so m_lastW then still holds the width of an earlier line.
  m_lastW = w;
  NameTagDraw b;
  b.kind = box;
  // The integer half centres the line: a width of 61 at sx 400 starts at 370.
  b.x = sx - w / 2;
  b.y = y + 1;
  b.w = w;
  b.h = h - 2;
  b.color = boxColor;
  b.alpha = alpha;
  // The box goes into the list ahead of its text so that the text is painted over it.
  m_out->push_back(b);
  NameTagDraw t;
  t.kind = NameTagDrawKind::kText;
  t.x = sx - w / 2;
  t.y = y;
  t.w = w;
  t.h = h;
  t.color = color;
  t.text = text;
  m_out->push_back(std::move(t));
  return true;
}

void TagCollector::Picture(BCImage* picture, int x, int y) {
  // Lets callers pass a lookup result directly; a missing image simply adds no entry.
  if (picture == nullptr) return;
  NameTagDraw p;
  p.kind = NameTagDrawKind::kPicture;
  p.x = x;
  p.y = y;
  p.w = picture->m_iWidth;
  p.h = picture->m_iHeight;
  p.picture = picture;
  m_out->push_back(p);
}

void TagCollector::Unit(BCVoUnit* unit, int sx, int sy) {
  // Both values carry over between calls within one unit, so they must start at zero here or the
  // previous unit's stack would shift this one.
  m_o = 0;
  m_lastW = 0;
  if (unit->GetDefDrivenMode() != 0)
    DefDriven(unit, sx, sy);
  else
    Character(unit, sx, sy);
}

// Pushes up to two lines above the anchor, a guild name or a nickname for certain definitions, and
// then the definition's own name at the anchor. The lines above do not depend on the tag switch;
// the guild mark and the name do.
void TagCollector::DefDriven(BCVoUnit* unit, int sx, int sy) {
  const int defId = unit->m_iDefId;
  const bool hidden = IsHiddenOtherCharacter(unit) != 0;
  const char* guild = unit->GetGuildName();
  if (IsIn(defId, {kDefGuildHall, 18422, 19007}) && NonEmpty(guild)) {
    const uint32_t color = GetGuildColor(guild, g_bGuildWarActive, g_szWarEnemyGuild);
    Line(guild, sx, sy - NAME_TAG_LINE_STEP, color, NameTagDrawKind::kSolidBox, 0xFF000000u, NAME_TAG_BOX_ALPHA);
    // Line has just measured the guild name, so m_lastW places the mark 19 pixels left of that
    // line's left edge.
    if (g_bShowCharTags && !hidden) Picture(unit->GetGuildMarkTexture(), sx - m_lastW / 2 - 19, sy - 16);
  }
  if (defId >= 19086 && defId <= 19088)
    Line(unit->GetNickName(), sx, sy - NAME_TAG_LINE_STEP, NAME_TAG_GUILD_COLOR, NameTagDrawKind::kSolidBox,
         0xFF000000u, NAME_TAG_BOX_ALPHA);
  if (unit->IsRiding() || !g_bShowCharTags || hidden) return;
  BCVoUnitDef* def = unit->GetUnitDef();
  if (def == nullptr) return;
  const int kind = def->GetUnitKind();
  uint32_t levelColor = GetLevelColor(UnitDefLevel(def), m_me->GetLevel());
  if (g_iCurrentZone == 26) {
    // In zone 26 the level is not written out, but kind 6 still shows it through the colour; kind
    // 7 is yellow and other kinds are white.
    const uint32_t color = kind == 6 ? levelColor : kind == 7 ? NAME_TAG_YELLOW : 0xFFFFFFFFu;
    Line(def->GetName(), sx, sy, color, NameTagDrawKind::kBlackBox, 0xFFFFFFFFu, NAME_TAG_BOX_ALPHA);
    return;
  }
  char text[96];
  if (kind == 6) {
    // Applies outside zone 26 only, since that branch has already returned.
    if (g_clientOptions.m_iRedLevelTags == 1) levelColor = 0xFFCD3434u;
    // Tested before formatting because "Lv 5 " with no name after it is not empty, and Line would
    // draw it.
    if (!NonEmpty(def->GetName())) return;
    std::snprintf(text, sizeof text, "Lv %d %s", UnitDefLevel(def), def->GetName());
    Line(text, sx, sy, levelColor, NameTagDrawKind::kBlackBox, 0xFFFFFFFFu, NAME_TAG_BOX_ALPHA);
  } else {
    Line(def->GetName(), sx, sy, NAME_TAG_YELLOW, NameTagDrawKind::kBlackBox, 0xFFFFFFFFu, NAME_TAG_BOX_ALPHA);
  }
}

// The balloon and shop test comes first and returns, so a private shop keeps its sign even with
// the tags switched off or other players hidden. In zones 26 and 30 such a unit gets no tag at
// all.
void TagCollector::Character(BCVoUnit* unit, int sx, int sy) {
  // The grade picks the same row of both tables: a value of 12 gives grade 3, 25 gives grade 4.
  const int grade = GetKarmaGrade(unit->m_sPkProtectCount);
  m_nameColor = g_nameColorTable[grade];
  m_boxColor = g_tagBoxColorTable[grade];
  if (g_bBalloonMode || unit->GetCmdCode() == kCmdPrivateShop) {
    if (g_iCurrentZone != 26 && g_iCurrentZone != 30) BalloonTag(unit, sx, sy);
    return;
  }
  if (!g_bShowCharTags || IsHiddenOtherCharacter(unit)) return;
  if (g_iCurrentZone == 26 && !Mine(unit))
    DisguisedTag(unit);
  else
    FullTag(unit, sx, sy);
}

// Decides whether guild, alliance and title lines are withheld. Zone 28 withholds them for units
// of the other side, zone 30 for everyone but the player's own units, and other zones for nobody.
bool TagCollector::HidesLinesAbove(BCVoUnit* unit) const {
  if (Mine(unit)) return false;
  if (g_iCurrentZone == 28) return unit->m_iSide != m_me->m_iSide;
  return g_iCurrentZone == 30;
}

// Stacks from the bottom up: a creature's definition name, the guild, then the alliance. Each line
// sits one step above the current m_o and raises it only if it was added, so the title and icons
// placed later land directly above whatever is there.
void TagCollector::GuildLines(BCVoUnit* unit, int sx, int sy, bool creature, bool balloon) {
  const char* guild = unit->GetGuildName();
  const uint32_t guildColor =
      balloon ? NAME_TAG_GUILD_COLOR : GetGuildColor(guild, g_bGuildWarActive, g_szWarEnemyGuild);
  const bool marks = g_bShowCharTags && !IsHiddenOtherCharacter(unit);
  // The marks use fixed offsets from sy, not m_o. A creature's offsets are larger to leave room
  // for its definition name under the guild line.
  const int markY = creature ? sy - 31 : sy - 15;
  const int rankY = creature ? sy - 29 : sy - 15;
  if (creature && Line(unit->GetDefName(), sx, sy - m_o - NAME_TAG_LINE_STEP, m_nameColor, NameTagDrawKind::kSolidBox,
                       m_boxColor, NAME_TAG_BOX_ALPHA))
    m_o += NAME_TAG_LINE_STEP;
  if (Line(guild, sx, sy - m_o - NAME_TAG_LINE_STEP, guildColor, NameTagDrawKind::kSolidBox, m_boxColor,
           NAME_TAG_BOX_ALPHA)) {
    const int w = m_lastW;
    if (marks) Picture(unit->GetGuildMarkTexture(), sx - w / 2 - 19, markY);
    const int rank = unit->m_byGuildRank;
    // The bound keeps a rank byte beyond the table from indexing past it; such a rank has no mark.
    if (rank < GUILD_POSITION_MARK_COUNT) Picture(g_pGuildPositionMarks[rank], sx + w / 2 + 1, rankY);
    m_o += NAME_TAG_LINE_STEP;
  }
  // In the full form a creature's alliance line follows the guild colour and so turns red with it
  // during a war against that guild.
  const uint32_t allianceColor = creature && !balloon ? guildColor : NAME_TAG_ALLIANCE_COLOR;
  if (Line(unit->GetGuildYonhabName(), sx, sy - m_o - NAME_TAG_LINE_STEP, allianceColor, NameTagDrawKind::kSolidBox,
           m_boxColor, NAME_TAG_BOX_ALPHA))
    m_o += NAME_TAG_LINE_STEP;
}

void TagCollector::TitleLine(BCVoUnit* unit, int sx, int sy) {
  if (!unit->m_bHasTitle) return;
  uint32_t color = 0;
  const char* text = GetTitleText(unit->m_byTitleKind, &color);
  // A null text from the table adds no line and leaves m_o as it is.
  if (Line(text, sx, sy - m_o - NAME_TAG_LINE_STEP, color, NameTagDrawKind::kSolidBox, m_boxColor, NAME_TAG_BOX_ALPHA))
    m_o += NAME_TAG_LINE_STEP;
}

// Must run after the lines above the name are stacked, because its height is taken from m_o on
// entry. The text line of zones 37 and 38 raises m_o again, which in turn lifts the status icons.
void TagCollector::ZoneMarks(BCVoUnit* unit, int sx, int sy, bool withZone3738Line) {
  const int y = sy - m_o - 38;
  switch (g_iCurrentZone) {
    case 28: Picture(unit->m_iSide == 1 ? g_pLunaMark : g_pLandMark, sx - 15, y); break;
    case 31: Picture(unit->m_iSiegeSide == 1 ? g_pSiegeAttackMark : g_pSiegeDefenceMark, sx - 15, y); break;
    case 30: {
      // Only as many icons as the UI holds, whatever count the server sent.
      const int n = std::clamp(unit->m_iZone30ItemCount, 0, int(g_zone30ItemIcons.size()));
      // The row grows to the left: three icons start at sx - 48, sx - 32 and sx - 16.
      for (int i = 0; i < n; ++i) Picture(g_zone30ItemIcons[size_t(i)], sx - 16 * n + 16 * i, y);
      break;
    }
    case 37:
    case 38:
      if (withZone3738Line && Line(GetTeamKindName(unit->m_iZone3738Value), sx, sy - m_o - NAME_TAG_LINE_STEP,
                                   NAME_TAG_YELLOW, NameTagDrawKind::kSolidBox, m_boxColor, NAME_TAG_BOX_ALPHA))
        m_o += NAME_TAG_LINE_STEP;
      break;
    default: break;
  }
}

// Puts the icon 19 pixels left of a centred line m_lastW wide, so the line measured last before
// the call decides its x. GM rights take precedence over a rank badge, and in zones 26, 28 and 30
// only the player's own units show either.
void TagCollector::RankIcon(BCVoUnit* unit, int sx, int sy) {
  if (!g_bShowCharTags || IsHiddenOtherCharacter(unit)) return;
  if (IsIn(g_iCurrentZone, {26, 28, 30}) && !Mine(unit)) return;
  if (unit->m_bGmRights) {
    Picture(g_pGmMark, sx - m_lastW / 2 - 19, sy);
  } else if (unit->m_byRankBadge < RANK_BADGE_COUNT) {  // a larger byte has no badge
    Picture(g_pRankBadges[unit->m_byRankBadge], sx - m_lastW / 2 - 19, sy + 1);
  }
}

void TagCollector::FullTag(BCVoUnit* unit, int sx, int sy) {
  const bool creature = unit->GetClass() == UNIT_CLASS_SOHWANSU;
  // The lines above come first because the marker, zone marks and status icons all need the
  // finished m_o. The name itself stays at sy whatever is stacked over it.
  if (!HidesLinesAbove(unit)) {
    GuildLines(unit, sx, sy, creature, false);
    TitleLine(unit, sx, sy);
  }
  // GM rights change the name to yellow, while the box keeps the karma colour.
  const uint32_t nameColor = unit->m_bGmRights ? NAME_TAG_YELLOW : m_nameColor;
  Line(unit->GetNickName(), sx, sy, nameColor, NameTagDrawKind::kSolidBox, m_boxColor, NAME_TAG_BOX_ALPHA);
  const int nameW = m_lastW;
  if (IsMarkedName(unit->GetNickName())) {
    BCIconDef* icon = g_bcIconDefMgr.Find(kMarkerIcon);
    // The marker's bottom edge ends 4 pixels above the stack: 20 pixels high with m_o at 28, it
    // starts at sy - 52. Without the icon definition or its image nothing is drawn.
    if (BCImage* marker = icon ? icon->GetImage(0) : nullptr)
      Picture(marker, sx - marker->m_iWidth / 2, sy - (marker->m_iHeight + m_o + 4));
  }
  m_lastW = nameW;
  ZoneMarks(unit, sx, sy, true);
  RankIcon(unit, sx, sy);
  StatusIcons(unit, sx, sy);
}

// The status icons in one row over the tag, centred on it, their bottom 2
// pixels above its top line.
void TagCollector::StatusIcons(BCVoUnit* unit, int sx, int sy) {
  BCImage* icons[NAME_TAG_ICON_COUNT];
  const int n = GetNameTagIconPictures(unit, icons);
  // Multiplying before halving keeps an odd row centred: three icons start one and a half steps
  // left of sx.
  const int left = sx - NAME_TAG_ICON_STEP * n / 2;
  // The height is read before Picture can test for null, so each of the first n entries must hold
  // an image. Aligning by the bottom edge lets icons of different heights share a row.
  for (int i = 0; i < n; ++i) Picture(icons[i], left + NAME_TAG_ICON_STEP * i, sy - m_o - 2 - icons[i]->m_iHeight);
}

void TagCollector::BalloonTag(BCVoUnit* unit, int sx, int sy) {
  const bool creature = unit->GetClass() == UNIT_CLASS_SOHWANSU;
  const bool shop = unit->GetCmdCode() == kCmdPrivateShop;
  const bool hideAbove = HidesLinesAbove(unit);
  if (!hideAbove) {
    // A creature's title goes beneath its guild lines, any other character's above them; the two
    // calls differ only in when they advance m_o.
    if (creature) TitleLine(unit, sx, sy);
    GuildLines(unit, sx, sy, creature, true);
    if (!creature) TitleLine(unit, sx, sy);
  }
  ZoneMarks(unit, sx, sy, false);
  // A chat line falls back to the bare name after 300 client ticks; a
  // private shop's sign stays.
  if (unit->m_dwBalloonTime != 0 && g_iClientTick - unit->m_dwBalloonTime >= NAME_TAG_BALLOON_TICKS && !shop)
    unit->SetBalloonText(nullptr);
  const char* lines[BCVoUnit::BALLOON_LINES] = {};
  int count = 0;
  for (int i = 0; i < BCVoUnit::BALLOON_LINES; ++i) {
    const char* line = unit->GetBalloonLine(i);
    // Reading stops at the first empty line, so text after a gap is not shown.
    if (!NonEmpty(line)) break;
    lines[count++] = line;
  }
  // A unit whose balloon was never set shows its bare name.
  if (count == 0 && NonEmpty(unit->GetNickName())) lines[count++] = unit->GetNickName();
  if (count > 0) {
    int widths[BCVoUnit::BALLOON_LINES] = {}, heights[BCVoUnit::BALLOON_LINES] = {};
    int boxW = 0, boxH = 0;
    for (int i = 0; i < count; ++i) {
      Measure(lines[i], &widths[i], &heights[i]);
      // One box covers all lines, as wide as the widest and as tall as their sum: 80 and 50 wide,
      // 14 high each, gives 80 by 28, drawn 26 high after the trim.
      boxW = std::max(boxW, widths[i]);
      boxH += heights[i];
    }
    // These lines bypass Line, so the width RankIcon needs has to be set by hand.
    m_lastW = widths[count - 1];
    const int x = sx - boxW / 2;
    if (!hideAbove) {
      NameTagDraw b;
      b.kind = NameTagDrawKind::kSolidBox;
      b.x = x;
      b.y = sy + 1;
      b.w = boxW;
      b.h = boxH - 2;
      b.color = m_boxColor;
      b.alpha = NAME_TAG_BOX_ALPHA;
      m_out->push_back(b);
    }
    for (int i = hideAbove ? 1 : 0; i < count; ++i) {
      NameTagDraw t;
      t.kind = NameTagDrawKind::kText;
      t.x = x;
      // The first line's height is the pitch for all lines, and each starts at the box's left edge
      // instead of being centred.
      t.y = sy + i * heights[0];
      t.w = widths[i];
      t.h = heights[i];
      t.color = shop ? NAME_TAG_SHOP_COLOR : m_nameColor;
      t.text = lines[i];
      m_out->push_back(std::move(t));
    }
  }
  RankIcon(unit, sx, sy);
  unit->m_bBalloonChanged = 0;
}

// Zone 26 shows other characters under the name and level colour of one of four definitions,
// chosen by event phase and side, so their own names do not appear.
void TagCollector::DisguisedTag(BCVoUnit* unit) {
  // Loaded once so that both comparisons below see the same phase.
  const int phase = g_iTeamEventPhase.load();
  // Phase 0 uses the first pair and phase 2 the second for everyone; phase 1 already uses the
  // second pair when the nation code is 3.
  const bool second = g_iNationCode == 3 ? phase != 0 : (phase != 0 && phase != 1);
  const bool odd = (unit->m_iSide & 1) != 0;
  // Second pair and odd side give 2 + 1 = 3, the last id in the table.
  const int which = (second ? 2 : 0) + (odd ? 1 : 0);
  static const int kIds[4] = {kDisguiseEvenA, kDisguiseOddA, kDisguiseEvenB, kDisguiseOddB};
  // A definition that cannot be made is asked for once, not every frame
  // (each failed attempt writes an error log).
  static bool s_missing[4] = {};
  // This lookup still runs each time after a failed GetDef, so a definition that becomes available
  // later is picked up.
  BCVoObjectDef* base = g_bcVoDefMgr.FindDef(uint32_t(kIds[which]));
  if (base == nullptr && !s_missing[which]) {
    base = g_bcVoDefMgr.GetDef(uint32_t(kIds[which]));
    s_missing[which] = base == nullptr;
  }
  BCVoUnitDef* def = base ? base->AsUnitDef() : nullptr;
  if (def == nullptr) return;
  int sx = 0, sy = 0;
  // The position is worked out for the substituted definition, since a height based on the unit's
  // real one need not fit.
  unit->GetScreenPosAtHeight(&sx, &sy, def);
  Line(def->GetName(), sx, sy, GetLevelColor(UnitDefLevel(def), m_me->GetLevel()), NameTagDrawKind::kBlackBox,
       0xFFFFFFFFu, NAME_TAG_BOX_ALPHA);
}

// The fill image sets the position for both parts. Without it the whole bar is dropped, while a
// missing back image leaves the fill alone.
void TagCollector::Bar(BCImage* back, BCImage* fill, int sx, int y, int64_t value, int64_t max) {
  if (fill == nullptr) return;
  const int x = sx - fill->m_iWidth / 2;
  Picture(back, x, y);
  // A maximum of 0 or less gives an empty bar instead of a division by zero, and the clamp covers
  // values outside the range.
  double share = max > 0 ? double(value) / double(max) : 0.0;
  share = std::clamp(share, 0.0, 1.0);
  NameTagDraw f;
  f.kind = NameTagDrawKind::kBarFill;
  f.x = x;
  f.y = y;
  // Width and texture share shrink together, so the picture is cut off and not squeezed: 30 of 120
  // on a 60 pixel fill gives w 15 and u 0.25.
  f.w = int(double(fill->m_iWidth) * share);
  f.h = fill->m_iHeight;
  f.u = float(share);
  f.picture = fill;
  m_out->push_back(f);
}

void TagCollector::Bars(BCVoUnit* unit, int sx, int sy) {
  const bool mine = Mine(unit);
  // Related units show bars regardless of the switch; the player's own units need either the
  // switch or to be related.
  if (!IsRelatedUnit(unit) && !(g_bShowOwnBars && mine)) return;
  int64_t max = unit->GetMaxHP();
  bool health = true;
  if (OwnMaxHpDef(unit->m_iDefId)) {
    max = unit->m_i64OwnMaxHP;
    // For these definitions no health bar appears until their own maximum is above zero.
    health = max > 0;
  }
  if (health) Bar(g_pTargetHpBarDownImage, g_pTargetHpBarImage, sx, sy + 14, unit->GetHP(), max);
  if (mine && unit->GetMaxMP() != 0)
    Bar(g_pTargetMpBarDownImage, g_pTargetMpBarImage, sx, sy + 19, unit->GetMP(), unit->GetMaxMP());
  // A unit that is not the player's own gets this far only by being related, which bounds the
  // queue by the size of the related set.
  if (!mine) QueueStatusBox(unit);
  if (unit != m_me && mine && g_bShowOwnBars) {
    // Repeats the player's own bars over another of its units, clear of the lines there. A guild
    // gives j = 28 and an alliance raises it to 42, so the health bar sits at sy - 54; with the
    // tags off j drops back to 28.
    int j = NonEmpty(m_me->GetGuildName()) ? 28 : 14;
    if (NonEmpty(m_me->GetGuildYonhabName())) j += 14;
    if (!g_bShowCharTags) j -= 14;
    Bar(g_pTargetHpBarDownImage, g_pTargetHpBarImage, sx, sy - j - 12, m_me->GetHP(), m_me->GetMaxHP());
    Bar(g_pTargetMpBarDownImage, g_pTargetMpBarImage, sx, sy - j - 7, m_me->GetMP(), m_me->GetMaxMP());
  }
}

// Labels placed items while a name key is held or the option is on. An item qualifies when it is
// near at least one unit of the control selection, not near the camera focus. If a text the label
// needs is missing, the whole label is skipped.
void TagCollector::ItemLabels() {
  const bool keys = IsKeyDown(kKeyLeftAlt) || IsKeyDown(kKeyRightAlt) ||
                    (IsKeyDown(kKeyGrave) && g_clientOptions.m_iNoGraveKeyNames == 0);
  if (!keys && !g_clientOptions.m_iAlwaysShowNames) return;
  const BCInstFrameLists& lists = g_bcInstMgr.GetFrameLists();
  BCVoUnit* const* near = g_bcControlUnitSel.m_apUnits;
  const int nearCount = g_bcControlUnitSel.m_iCount;
  for (int i = 0; i < lists.m_iPlacedItemCount; ++i) {
    BCVoObject* item = lists.m_apPlacedItems[i];
    if (item == nullptr) continue;
    bool inRange = false;
    for (int k = 0; k < nearCount && !inRange; ++k) {
      if (near[k] == nullptr) continue;
      const double dx = double(item->m_vPos.x) - near[k]->m_vPos.x, dz = double(item->m_vPos.z) - near[k]->m_vPos.z;
      // Squared ground distance, height ignored, with the boundary itself still in range.
      inRange = dx * dx + dz * dz <= double(NAME_TAG_RANGE_SQ);
    }
    if (!inRange) continue;
    char text[256];
    const char* name = item->GetName();
    // Tested ahead of the name because a money label is made of the amount and the unit text and
    // needs no item name.
    if (item->m_iDefId == kMoneyDef) {
      const char* unitText = g_bcTextList.GetText(kTextMoney);
      if (!NonEmpty(unitText)) continue;
      std::snprintf(text, sizeof text, "%" PRId64 "%s", item->GetMoney(), unitText);
    } else if (!NonEmpty(name)) {
      continue;
    } else if (item->GetItemClass() == 12) {
      const char* label = g_bcTextList.GetText(kTextDurability);
      if (!NonEmpty(label)) continue;
      const int maxDur = item->GetMaxDurability();
      // The stored durability is subtracted from the maximum, so a value of 30 with a maximum of
      // 100 reads 70/100.
      std::snprintf(text, sizeof text, "%s[%s: %d/%d]", name, label, maxDur - item->GetDurability(), maxDur);
    } else if (item->IsStackable() && item->GetItemValueM() >= 2) {
      const char* label = g_bcTextList.GetText(kTextCount);
      if (!NonEmpty(label)) continue;
      std::snprintf(text, sizeof text, "%s %d%s", name, item->GetItemValueM(), label);
    } else {
      std::snprintf(text, sizeof text, "%s", name);
    }
    uint32_t color = 0xFFFFFFFFu;
    // A nonzero item byte wins over the colour of the id families.
    if (item->GetItemByte() != 0)
      color = 0xFFF4BE3Fu;
    else if (IsDalItemId(item->m_iDefId) || IsRainbowItemId(item->m_iDefId))
      color = 0xFF6084EAu;
    int sx = 0, sy = 0;
    item->GetScreenAnchor(&sx, &sy);
    Line(text, sx, sy, color, NameTagDrawKind::kBlackBox, 0xFFFFFFFFu, NAME_TAG_LABEL_BOX_ALPHA);
    const int ownerId = item->GetItemValueL();
    // An owner id of -1 means no owner line. An id that finds no unit, or finds a
    // definition-driven one, adds none either.
    if (g_iCurrentZone != 26 && ownerId != -1) {
      BCVoObject* owner = g_bcInstMgr.FindByServerId(ownerId);
      BCVoUnit* ownerUnit = owner ? owner->AsUnit() : nullptr;
      if (ownerUnit && ownerUnit->GetDefDrivenMode() == 0)
        Line(ownerUnit->GetNickName(), sx, sy - 16, 0xFFFFFFFFu, NameTagDrawKind::kBlackBox, 0xFFFFFFFFu,
             NAME_TAG_LABEL_BOX_ALPHA);
    }
  }
}

// Unlike Bars, this needs neither a related unit nor the range test: in zones 35 and 42 each fixed
// unit gets a health bar.
void TagCollector::RaidBars() {
  if (g_iCurrentZone != 35 && g_iCurrentZone != 42) return;
  for (BCVoUnit* unit : g_bcInstMgr.GetFrameLists().m_fixedUnits) {
    int sx = 0, sy = 0;
    unit->GetScreenAnchor(&sx, &sy);
    Bar(g_pTargetHpBarDownImage, g_pTargetHpBarImage, sx, sy + 14, unit->GetHP(), unit->GetMaxHP());
  }
}

// The unit's action target joins the related units when its action is one
// of the codes.
void RelateTarget(BCVoUnit* unit, std::initializer_list<int> codes) {
  if (unit == nullptr || !IsIn(unit->GetCmdCode(), codes)) return;
  BCVoObject* target = unit->m_hTarget.Get();
  // AddRelatedUnit ignores duplicates and refuses units once the set is full, so the order of the
  // RelateTarget calls is also their priority.
  if (target && target->m_byState == VO_STATE_ACTIVE && target->AsUnit()) AddRelatedUnit(target->AsUnit());
}

}  // namespace

// Returns 0 throughout zone 26, with the option off, and for the player and its own units;
// otherwise any character that is not definition-driven counts as hidden.
int IsHiddenOtherCharacter(BCVoUnit* unit) {
  if (unit == nullptr || g_iCurrentZone == 26 || g_clientOptions.m_iHideOtherPlayers == 0) return 0;
  BCVoUnit* me = g_bcMyUnit.GetAsUnit();
  if (me == nullptr || unit == me || me->IsMySohwansuSlave(unit)) return 0;
  if (unit->GetDefDrivenMode() == 0) return 1;
  // A mount carrying another player is hidden with its rider (the mount's
  // link names the rider).
  BCVoObject* link = unit->IsRiding() ? unit->GetMount() : nullptr;
  BCVoUnit* rider = link ? link->AsUnit() : nullptr;
  return rider && rider != me && rider->GetDefDrivenMode() == 0 ? 1 : 0;
}

void CollectNameTags(NameTagDrawList* out) {
  // Cleared before any early return, so a frame without a player or font draws nothing left over
  // from the last one.
  out->clear();
  BCVoUnit* me = g_bcMyUnit.GetAsUnit();
  BCDxFont* font = g_pDxFonts[NAME_TAG_FONT];
  if (me == nullptr) return;
  ClearRelatedUnits();
  RelateTarget(me, {9002, 9003, 9005, 9007, 9008, 9014, 9015, 9016});
  for (int slot = 0; slot < UNIT_SOHWANSU_SLOTS; ++slot)
    RelateTarget(me->GetSohwansu(slot), {9002, 9003, 9005, 9007, 9008});
  RelateTarget(me->GetCompanionUnit(), {9002, 9008, 9014});
  // Checked after the related set is rebuilt, so IsRelatedUnit stays current even when no font is
  // loaded.
  if (font == nullptr) return;

  float fx = 0, fy = 0, fz = 0;
  g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
  BCVoUnit* hovered = g_bcInstMgr.PickUnit(nullptr, nullptr, nullptr, 0);
  const char* myGuild = me->GetGuildName();
  TagCollector tags(me, font, out);
  for (BCVoUnit* unit : g_bcInstMgr.GetFrameLists().m_nameTagUnits) {
    if (unit->m_iDefId == kDefHidden) continue;
    const double dx = double(unit->m_vPos.x) - fx, dz = double(unit->m_vPos.z) - fz;
    // The hovered unit and related units keep their tags at any distance.
    if (dx * dx + dz * dz > double(NAME_TAG_RANGE_SQ) && unit != hovered && !IsRelatedUnit(unit)) continue;
    // With the option on, a unit of this definition is skipped, bars included, if its guild
    // differs from the player's ignoring case; one without a guild still passes.
    if (unit->m_iDefId == kDefGuildHall && g_clientOptions.m_iHideOtherGuild16228 && NonEmpty(unit->GetGuildName()) &&
        strcasecmp(unit->GetGuildName(), myGuild) != 0)
      continue;
    int sx = 0, sy = 0;
    unit->GetScreenAnchor(&sx, &sy);
    tags.Unit(unit, sx, sy);
    tags.Bars(unit, sx, sy);
  }
  // Added after all unit tags, so item labels are painted over them, and the raid bars over both.
  tags.ItemLabels();
  tags.RaidBars();
}

void DrawNameTagList(const NameTagDrawList& list) {
  BCDxFont* font = g_pDxFonts[NAME_TAG_FONT];
  for (const NameTagDraw& d : list) {
    switch (d.kind) {
      case NameTagDrawKind::kSolidBox:
        DrawColorRect(float(d.x), float(d.y), float(d.w), float(d.h), d.color, d.alpha);
        break;
      case NameTagDrawKind::kBlackBox:
        if (g_pBlackTex) {
          // The flag is set for this one draw and then reset to 0. The entry's colour is not used
          // for this kind; only its alpha is passed on.
          g_pBlackTex->m_dwDrawFlags = IMAGE_DRAW_CONSTANT_ALPHA;
          g_pBlackTex->DrawStretched(float(d.x), float(d.y), float(d.w), float(d.h), 0.0f, 0.0f, g_pBlackTex->m_fUScale,
                                     g_pBlackTex->m_fVScale, 0, d.alpha, 0xFFFFFFFFu);
          g_pBlackTex->m_dwDrawFlags = 0;
        }
        break;
      case NameTagDrawKind::kText:
        if (font) font->DrawText(d.x, d.y, d.color, d.text.c_str(), DX_FONT_STYLE_PLAIN);
        break;
      case NameTagDrawKind::kPicture: {
        // The marks and badges blend by their own alpha.
        const uint32_t flags = d.picture->m_dwDrawFlags;
        d.picture->m_dwDrawFlags = flags | IMAGE_DRAW_ALPHA_BLEND;
        d.picture->Draw(float(d.x), float(d.y), 0, 1.0f, 1.0f);
        // Puts back the image's earlier flags, so other users of the same picture do not inherit
        // the alpha blending.
        d.picture->m_dwDrawFlags = flags;
        break;
      }
      case NameTagDrawKind::kBarFill:
        // Scaling the U extent by the same share as the width shows the left part of the fill at
        // its normal scale.
        d.picture->DrawStretched(float(d.x), float(d.y), float(d.w), float(d.h), 0.0f, 0.0f, d.picture->m_fUScale * d.u,
                                 d.picture->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
        break;
    }
  }
}

void DrawNameTags() {
  // CollectNameTags empties it on each call, so only the allocation survives, not the entries.
  static NameTagDrawList s_list;  // kept between frames for its capacity
  CollectNameTags(&s_list);
  DrawNameTagList(s_list);
}

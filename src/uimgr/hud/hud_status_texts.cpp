/*
 * Draws the texts a zone lays over the screen, and also the black fade on entering a zone and the
 * icons beside name tags. DrawZoneStatusTexts is the main path: the centred notices share one line
 * cursor that each moves down, then the zone number picks the panels at the right edge, and the
 * quest timer comes last. The panels it picks get one copy of g_statusTextState, while the
 * warning, quest timer and query functions read their own. StartZoneFadeIn must run before
 * DrawZoneFadeIn has anything to show.
 */
#include "uimgr/hud/hud_status_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/status_text_state.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/sound/bgm.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "objects/vo_unit_def.h"
#include "rules/item_rule_functions.h"
#include "rules/server_event_banners.h"
#include "rules/tables/unit_id_family.h"
#include "ui/msg312_state.h"
#include "ui/name_tag_pictures.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "world/screen_fade.h"

namespace {

// One of the two font tables' fonts: the panels use font 5, the siege and
// zone-timer lines texture font 6.
struct TextFont {
  // DxFont and TexFont each fill one of the two pointers, and the table entry may be null. If both
  // were set, dx would win.
  BCDxFont* dx = nullptr;
  BCTextureFont* tex = nullptr;
  bool Valid() const { return dx || tex; }
  // Without a font the size stays 0 by 0.
  PlatTextSize Extent(const char* text) const {
    PlatTextSize size{};
    if (dx)
      dx->GetTextExtent(text, &size);
    else if (tex)
      tex->GetTextExtent(text, &size);
    return size;
  }
  // The style reaches only the dx font; a texture font draws without it.
  void Draw(int x, int y, uint32_t color, const char* text, int style) const {
    if (dx)
      dx->DrawText(x, y, color, text, style);
    else if (tex)
      tex->DrawText(float(x), float(y), color, text);
  }
};

TextFont DxFont(int index) { return TextFont{g_pDxFonts[index], nullptr}; }
TextFont TexFont(int index) { return TextFont{nullptr, g_pTextureFonts[index]}; }

// The backing under a panel line. kBlackTex draws nothing when g_pBlackTex is null, and the text
// still appears.
enum class Box { kNone, kSolid, kBlackTex };

// A panel line: right-aligned, its right end `margin` pixels from the right
// screen edge, over a black box of the text's size (ending `boxMargin` from
// the edge) at the alpha.
void PanelLine(const TextFont& font, const char* text, int y, uint32_t color, int margin, Box box, float alpha,
               int boxMargin = -1) {
  // Without a font the backing is left out as well, so no empty box remains.
  if (!font.Valid()) return;
  const PlatTextSize size = font.Extent(text);
  // On a screen 1024 wide with margin 150, a text 100 wide starts at 774 and ends at 874.
  const int x = g_iScreenWidth - margin - size.cx;
  // A negative boxMargin means the same margin as the text. With margin 136 and boxMargin 144 the
  // box lies 8 pixels further left than the text.
  const int bx = g_iScreenWidth - (boxMargin < 0 ? margin : boxMargin) - size.cx;
  // The box has to be drawn first, or it would cover the text.
  if (box == Box::kSolid)
    DrawColorRect(float(bx), float(y), float(size.cx), float(size.cy), 0xFF000000u, alpha);
  else if (box == Box::kBlackTex && g_pBlackTex)
    g_pBlackTex->DrawStretched(float(bx), float(y), float(size.cx), float(size.cy), 0.0f, 0.0f, 1.0f, 1.0f, 0, alpha,
                               0xFFFFFFFFu);
  font.Draw(x, y, color, text, 0);
}

// A notice centred on the screen at *line; the cursor advances by step.
void CentredNotice(const TextFont& font, const char* text, int* line, uint32_t color, int style, int step) {
  // Only the drawing depends on the font. The cursor moves in either case, so later notices keep
  // their height.
  if (font.Valid()) {
    const PlatTextSize size = font.Extent(text);
    font.Draw((g_iScreenWidth - size.cx) / 2, *line, color, text, style);
  }
  *line += step;
}

// "%s: %d%s %s:%d%s": title, time, text 422, label, count, text 688.
void TimerNotice(int titleId, int time, int labelId, int count, int* line) {
  // snprintf cuts a text that is too long and still ends it with a zero.
  char text[256];
  std::snprintf(text, sizeof(text), "%s: %d%s %s:%d%s", TextOf(titleId), time, TextOf(422), TextOf(labelId), count,
                TextOf(688));
  CentredNotice(DxFont(STATUS_TEXT_FONT), text, line, STATUS_WHITE, 0, STATUS_NOTICE_STEP);
}

// The index is the entry's position in the list, not the drawn line, so a skipped free entry still
// uses up its colour. Index 0 is yellow, as is everything from 5 on.
uint32_t RankColour(int index) {
  if (index == 1 || index == 2) return STATUS_GREEN;
  if (index == 3 || index == 4) return STATUS_BLUE;
  return STATUS_YELLOW;
}

// The entries a reader may walk: at most the ten of the list, whatever the
// count sent says.
int RankEntriesToWalk(const StatusTextState& s) { return std::clamp(s.iRankCount, 0, STATUS_RANK_ENTRIES); }

// An empty name marks a gap and not the end of the list: the readers skip it and go on.
bool IsFreeEntry(const StatusRankEntry& e) { return e.szName[0] == 0; }

// The ranking lines of DrawRankingPanel and DrawTeamRankingPanel.
void RankingLines(const StatusTextState& s) {
  // The remaining time is at y 37, the entries start at 52 and stand 15 apart, and the player's
  // own score follows the last one. With three named entries they lie at 52, 67 and 82 and the
  // player at 97.
  const TextFont font = DxFont(STATUS_TEXT_FONT);
  char text[128], name[STATUS_RANK_NAME_SIZE + 1];
  std::snprintf(text, sizeof(text), "%s : %d", TextOf(384), s.iContestSeconds);
  PanelLine(font, text, 37, STATUS_WHITE, 150, Box::kBlackTex, 0.6f);
  int y = 52;
  for (int i = 0; i < RankEntriesToWalk(s); ++i) {
    const StatusRankEntry& e = s.aRanks[i];
    if (IsFreeEntry(e)) continue;
    // The name field may be filled to its end with no closing zero, so it is copied before "%s"
    // prints it.
    CopyRankName(e.szName, name, sizeof(name));
    std::snprintf(text, sizeof(text), "%s : %d", name, e.iScore);
    PanelLine(font, text, y, RankColour(i), 150, Box::kBlackTex, 0.6f);
    y += 15;
  }
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  std::snprintf(text, sizeof(text), "%s : %d", me ? me->GetNickName() : "", s.iPlayerContestScore);
  PanelLine(font, text, y, STATUS_WHITE, 150, Box::kBlackTex, 0.6f);
}

// While either banner runs, DrawRankingPanel stays empty; the notices show the event instead.
bool EitherPairedTimer() {
  return GetServerEventBanner(SERVER_EVENT_BANNER_A).iActive || GetServerEventBanner(SERVER_EVENT_BANNER_B).iActive;
}

// The same test for the score event, which holds back DrawTeamRankingPanel.
bool EitherPairedScore() {
  LevelBandEventState band{};
  g_levelBandEvent.Read(&band);
  return band.abActive[0] || band.abActive[1];
}

// A definition's picture or name, asked of the database once when missing
// (every failed attempt writes an error log).
BCVoObjectDef* LoadedOrMade(int id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  return def ? def : g_bcVoDefMgr.GetDef(uint32_t(id));
}

// Becomes true once the player's unit exists. Until then the screen stays fully black.
bool g_bZoneFadeStarted = false;

// The order of the rows is the order of the icons, which puts bit 0x1 last. That bit is also the
// one shown only for the player and linked units.
constexpr struct {
  uint32_t bit;
  int defId;
} kNameTagIcons[NAME_TAG_ICON_COUNT] = {
    {0x2, 42971},  {0x4, 42972},   {0x8, 42973},   {0x10, 42974},  {0x20, 42975},  {0x40, 42977},
    {0x80, 42978}, {0x100, 42979}, {0x200, 42980}, {0x400, 42982}, {0x800, 42983}, {0x1, 42976},
};

// The callers have already ruled out null. Before the player's unit exists GetUnit gives null, and
// a null unit would then pass as the player.
bool IsPlayerOrLinked(BCVoUnit* unit) { return unit == g_bcMyUnit.GetUnit() || IsPlayerLinkedUnit(unit); }

}  // namespace

// Reads at most STATUS_RANK_NAME_SIZE characters, so the field needs no closing zero; the copy
// always gets one. The size must be at least 1.
void CopyRankName(const char* field, char* out, int size) {
  const int n = std::min(int(strnlen(field, STATUS_RANK_NAME_SIZE)), size - 1);
  std::memcpy(out, field, size_t(n));
  out[n] = 0;
}

// Each digit is worked out alone: 754 seconds gives 1, 2, 3 and 4, thus "12:34". From 6000 seconds
// the first number has two digits, as in "100:00".
void FormatZoneTimer(int s, char* out, int size) {
  std::snprintf(out, size_t(size), "%d%d:%d%d", s / 600, (s / 60) % 10, (s % 60) / 10, s % 10);
}

// ---- centred notices ------------------------------------------------------

void DrawPairedTimerNotices(int* line) {
  // Even kinds belong to banner A and odd ones to banner B, and half the kind is the index: kind 4
  // reads kFirst[2] = 668, kind 5 reads kSecond[2] = 669.
  static const int kFirst[4] = {664, 666, 668, 1226}, kSecond[4] = {665, 667, 669, 1227};
  const ServerEventBanner a = GetServerEventBanner(SERVER_EVENT_BANNER_A);
  const ServerEventBanner b = GetServerEventBanner(SERVER_EVENT_BANNER_B);
  // The range is checked before the index is used. A banner of the wrong parity draws nothing and
  // leaves the cursor where it is.
  if (a.iActive && a.iKind >= 0 && a.iKind < 8 && a.iKind % 2 == 0)
    TimerNotice(kFirst[a.iKind / 2], a.iValueB, 687, a.iValueA, line);
  if (b.iActive && b.iKind >= 0 && b.iKind < 8 && b.iKind % 2 == 1)
    TimerNotice(kSecond[b.iKind / 2], b.iValueB, 687, b.iValueA, line);
}

void DrawPairedScoreNotices(int* line) {
  LevelBandEventState band{};
  g_levelBandEvent.Read(&band);
  for (int s = 0; s < LEVEL_BAND_SIDES; ++s) {
    const int kind = band.aiSlot[s];
    // The kind is added to text id 1535 below, so one out of range would fetch some other text.
    if (!band.abActive[s] || kind < 0 || kind >= LEVEL_BAND_SLOTS) continue;
    char text[256];
    // Columns 0, 1 and 5 of the table go with texts 1514, 1515 and 1516, the same pairs that
    // GetTeamKindTextId gives for kinds 0, 1 and 5.
    std::snprintf(text, sizeof(text), "%s: %d%s %s:%d,%s:%d,%s:%d", TextOf(1535 + kind), band.aiCount[s], TextOf(422),
                  TextOf(1514), band.aaiTable[s][0], TextOf(1515), band.aaiTable[s][1], TextOf(1516),
                  band.aaiTable[s][5]);
    CentredNotice(DxFont(STATUS_TEXT_FONT), text, line, STATUS_WHITE, 0, STATUS_NOTICE_STEP);
  }
}

void DrawKindTimerNotice(int* line) {
  static const int kTitles[TEAM_EVENT_KINDS] = {714, 715, 1296, 1297, 1602};
  const ServerEventBanner c = GetServerEventBanner(SERVER_EVENT_BANNER_C);
  if (!c.iActive || c.iKind < 0 || c.iKind >= TEAM_EVENT_KINDS) return;
  // For other nation codes the notice is not drawn, but its line is still left free.
  // DrawStateTimerNotice, in contrast, takes up no line in that case.
  if (g_iNationCode >= 0 && g_iNationCode <= 3) {
    TimerNotice(kTitles[c.iKind], c.iValueB, 687, c.iValueA, line);
    return;
  }
  *line += STATUS_NOTICE_STEP;
}

void DrawStateTimerNotice(int* line) {
  if (g_iNationCode < 0 || g_iNationCode > 3) return;
  const Msg312State st = GetMsg312State();
  if (!st.iActive || (st.iKind != 0 && st.iKind != 1)) return;
  // Kind 0 has title 1023 and kind 1 title 1024. Other kinds have returned above, so the choice
  // needs only one test.
  TimerNotice(st.iKind == 0 ? 1023 : 1024, st.iValue, 1027, st.iExtra, line);
}

// Works on a copy taken by Read, so the flag, the seconds and the value come from one reading.
void DrawCountTimerNotice(int* line) {
  EventTimerState t{};
  g_eventTimerState.Read(&t);
  if (t.bOn) TimerNotice(843, t.iSeconds, 687, t.iValue, line);
}

void DrawWarningNotice1(int* line) {
  // The warnings use their own font and a step of their own, so the cursor moves by a different
  // amount than after a timer notice.
  if (g_clientOptions.m_iForceAttackLock)
    CentredNotice(DxFont(STATUS_WARNING_FONT), TextOf(870), line, STATUS_RED, 1, STATUS_WARNING_STEP);
}

// Takes only the cursor and reads the state itself.
void DrawWarningNotice2(int* line) {
  StatusTextState s;
  g_statusTextState.Read(&s);
  if (s.bWarning2) CentredNotice(DxFont(STATUS_WARNING_FONT), TextOf(242), line, STATUS_RED, 1, STATUS_WARNING_STEP);
}

// ---- panels -----------------------------------------------------------------

void DrawRankingPanel(const StatusTextState& s) {
  if (!EitherPairedTimer()) RankingLines(s);
}

void DrawTeamRankingPanel(const StatusTextState& s) {
  if (EitherPairedScore()) return;
  RankingLines(s);
  // The kinds shown, matched by position with aiTeamKindCounts: the third count belongs to kind 5,
  // not to kind 2.
  static const int kKinds[STATUS_TEAM_KINDS] = {0, 1, 5};
  const TextFont font = DxFont(STATUS_TEXT_FONT);
  if (!font.Valid()) return;
  char text[128];
  for (int k = 0; k < STATUS_TEAM_KINDS; ++k) {
    std::snprintf(text, sizeof(text), "%s : %d", GetTeamKindName(kKinds[k]), s.aiTeamKindCounts[k]);
    // Left-aligned and without a box, unlike the ranking: on a screen 1024 wide the lines start at
    // x 654, at y 37, 52 and 67.
    font.Draw(g_iScreenWidth - 370, 37 + 15 * k, STATUS_YELLOW, text, 0);
  }
}

void DrawPositionPanel(const StatusTextState& s) {
  // A first coordinate of -1 means that there is no position to show.
  if (s.aiPosition[0] == -1) return;
  char text[128];
  std::snprintf(text, sizeof(text), "%s : %d,%d", TextOf(723), s.aiPosition[0], s.aiPosition[1]);
  PanelLine(DxFont(STATUS_TEXT_FONT), text, 37, STATUS_WHITE, 144, Box::kNone, 0.0f);
}

void DrawZoneTimerPanel(const StatusTextState& s) {
  // 0 means that no timer runs. The points below are drawn regardless, at fixed heights, so they
  // do not move up when the clock is missing.
  if (s.iZoneTimerSeconds != 0) {
    char clock[64], text[128];
    FormatZoneTimer(s.iZoneTimerSeconds, clock, sizeof(clock));
    std::snprintf(text, sizeof(text), "%s: %s", TextOf(1031), clock);
    PanelLine(TexFont(STATUS_TEXTURE_FONT), text, 37, STATUS_WHITE, 140, Box::kSolid, 0.6f);
  }
  DrawZonePointsPanel(s);
}

void DrawZonePointsPanel(const StatusTextState& s) {
  const TextFont font = DxFont(STATUS_TEXT_FONT);
  char text[128];
  static const struct {
    int textId, y;
    uint32_t color;
  } kRows[3] = {{1046, 51, STATUS_YELLOW}, {1047, 65, STATUS_GREEN}, {1048, 79, STATUS_GREEN}};
  // The row number is also the index into aiZonePoints. Rows stand 14 apart, and the stored points
  // take the next one at 93.
  for (int i = 0; i < 3; ++i) {
    std::snprintf(text, sizeof(text), "%s: %d", TextOf(kRows[i].textId), s.aiZonePoints[i]);
    PanelLine(font, text, kRows[i].y, kRows[i].color, 144, Box::kSolid, 0.6f);
  }
  std::snprintf(text, sizeof(text), "%s : %d", TextOf(1034), s.iStoredPoints);
  PanelLine(font, text, 93, STATUS_WHITE, 144, Box::kSolid, 0.6f);
}

void DrawSiegeRankingPanel(const StatusTextState& s) {
  const TextFont font = DxFont(STATUS_TEXT_FONT);
  char text[128], name[STATUS_RANK_NAME_SIZE + 1];
  int y = 37;
  // With -1 the entries and the guild's line are both left out, and the time moves up to y 37.
  // With two named entries the guild's line is at 67 and the time at 82.
  if (s.iOwnContestValue != -1) {
    for (int i = 0; i < RankEntriesToWalk(s); ++i) {
      const StatusRankEntry& e = s.aRanks[i];
      if (IsFreeEntry(e)) continue;
      CopyRankName(e.szName, name, sizeof(name));
      std::snprintf(text, sizeof(text), "%s : %d", name, e.iScore);
      PanelLine(font, text, y, RankColour(i), 136, Box::kBlackTex, 0.35f, 144);
      y += 15;
    }
    BCVoUnit* me = g_bcMyUnit.GetUnit();
    // The own line carries the guild name here, where RankingLines prints the player's nickname.
    std::snprintf(text, sizeof(text), "%s : %d", me ? me->GetGuildName() : "", s.iOwnContestValue);
    PanelLine(font, text, y, STATUS_WHITE, 136, Box::kBlackTex, 0.35f, 144);
    y += 15;
  }
  std::snprintf(text, sizeof(text), "%s : %d%s", TextOf(1183), s.iContestSeconds, TextOf(422));
  PanelLine(font, text, y, STATUS_WHITE, 144, Box::kBlackTex, 0.35f);
}

void DrawSiegeUnitPanel(const StatusTextState& s) {
  static const int kUnits[STATUS_SIEGE_UNITS] = {19029, 19030, 19031};
  const TextFont font = TexFont(STATUS_TEXTURE_FONT);
  ItemSummonCounters counters;
  // GetItemSummonUnitCount reads its numbers from this structure, so the counts are copied into it
  // before the loop below asks for them.
  for (int k = 0; k < STATUS_SIEGE_UNITS; ++k) counters.m_aiCounts[k] = s.aiSiegeUnitCounts[k];
  char text[160];
  int y = 37;
  for (int id : kUnits) {
    BCVoObjectDef* def = LoadedOrMade(id);
    // A unit without a definition uses up no line. With all three present they lie at 37, 51 and
    // 65, and the time at 79.
    if (def == nullptr) continue;
    std::snprintf(text, sizeof(text), "%s : %d/%d", def->GetName() ? def->GetName() : "",
                  GetItemSummonUnitCount(&counters, id), GetItemSummonUnitValue(id));
    PanelLine(font, text, y, STATUS_WHITE, 136, Box::kSolid, 0.35f);
    y += 14;
  }
  std::snprintf(text, sizeof(text), "%s : %d%s", TextOf(1183), s.iContestSeconds, TextOf(422));
  PanelLine(font, text, y, STATUS_WHITE, 136, Box::kSolid, 0.35f);
}

namespace {

// One gauge: frame, fill cut to the fraction (none without a maximum) and
// the definition's name centred over it.
void SiegeGauge(int n, int unitId, int64_t hp) {
  // Gauges stand side by side, 90 pixels apart: number 2 starts at x 372.
  const int x = 192 + 90 * n;
  if (BCImage* frame = g_bcUI.m_pTargetBoxImage2) frame->Draw(float(x), 66.0f, 0, 1.0f, 1.0f);
  BCVoObjectDef* base = LoadedOrMade(unitId);
  BCVoUnitDef* def = base ? base->AsUnitDef() : nullptr;
  const int64_t max = def ? def->m_iHP : 0;
  BCImage* gauge = g_bcUI.m_pTargetHpImage;
  // The maximum comes from the unit's definition; without one it is 0, and this test keeps the
  // division from being reached.
  if (gauge && max > 0) {
    const double f = std::clamp(double(hp) / double(max), 0.0, 1.0);
    // The width and the U scale shrink by the same fraction, so the picture is cut off and not
    // squeezed. At half HP a gauge 80 wide is drawn 40 wide from the left half of its picture.
    const int width = int(f * gauge->m_iWidth);
    if (width > 0)
      gauge->DrawStretched(float(x + 4), 87.0f, float(width), float(gauge->m_iHeight), 0.0f, 0.0f,
                           float(gauge->m_fUScale * f), gauge->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
  }
  const TextFont font = TexFont(STATUS_TEXTURE_FONT);
  const char* name = base ? base->GetName() : nullptr;
  // Centred over a width of 81: a name 41 wide starts 20 pixels in.
  if (name && font.Valid()) font.Draw(x + (81 - font.Extent(name).cx) / 2, 71, STATUS_WHITE, name, 0);
}

}  // namespace

void DrawSiegeStructureGauges(const StatusTextState& s) {
  // Counts the gauges drawn, not the slots, so skipped slots leave no gap. The two passes put all
  // kind A structures before those of kind B.
  int n = 0;
  for (const StatusSiegeStructure& slot : s.aStructures)
    if (slot.iUnitId != -1 && IsCastleStructureKindA(slot.iUnitId)) SiegeGauge(n++, slot.iUnitId, slot.i64Hp);
  for (const StatusSiegeStructure& slot : s.aStructures)
    if (slot.iUnitId != -1 && IsCastleStructureKindB(slot.iUnitId)) SiegeGauge(n++, slot.iUnitId, slot.i64Hp);
  // The counter itself serves as the HP of unit 19006 and is measured against that definition's
  // maximum. This gauge comes after the structures.
  if (s.iSecondContestCounter >= 1) SiegeGauge(n, 19006, s.iSecondContestCounter);
}

void DrawContestTimePanel(const StatusTextState& s) {
  // Kinds 1 and 2 each have a title; any other kind shows no time line.
  if (s.iContestKind != 1 && s.iContestKind != 2) return;
  char text[128];
  std::snprintf(text, sizeof(text), "%s : %d%s", TextOf(s.iContestKind == 1 ? 1462 : 1463), s.iContestSeconds,
                TextOf(422));
  PanelLine(DxFont(STATUS_TEXT_FONT), text, 37, STATUS_WHITE, 144, Box::kSolid, 0.6f);
}

void DrawSortedRankingPanel(const StatusTextState& s) {
  // Sorts indices and leaves the entries where they are, as the state is const. Equal scores keep
  // their list order because the sort is stable. All ten entries take part, whatever iRankCount
  // says.
  int order[STATUS_RANK_ENTRIES];
  for (int i = 0; i < STATUS_RANK_ENTRIES; ++i) order[i] = i;
  std::stable_sort(order, order + STATUS_RANK_ENTRIES,
                   [&](int a, int b) { return s.aRanks[a].iScore > s.aRanks[b].iScore; });
  const TextFont font = DxFont(STATUS_TEXT_FONT);
  char text[128], name[STATUS_RANK_NAME_SIZE + 1];
  int y = 52, row = 0;
  for (int i : order) {
    const StatusRankEntry& e = s.aRanks[i];
    if (IsFreeEntry(e)) continue;
    CopyRankName(e.szName, name, sizeof(name));
    std::snprintf(text, sizeof(text), "%s : %d", name, e.iScore);
    // Coloured by the drawn line, not by list position as in RankColour, and white from the sixth
    // line on.
    const uint32_t color = row == 0 ? STATUS_YELLOW : row <= 2 ? STATUS_GREEN : row <= 4 ? STATUS_BLUE : STATUS_WHITE;
    PanelLine(font, text, y, color, 150, Box::kBlackTex, 0.6f);
    y += 15;
    ++row;
  }
}

void DrawQuestTimerPanel() {
  StatusTextState s;
  g_statusTextState.Read(&s);
  const TextFont font = DxFont(STATUS_TEXT_FONT);
  char text[160];
  int questLines = 0;
  if (s.bQuestShown && s.wQuestId != 0) {
    BSQuestDef* quest = g_bcQuestManager.GetQuestDef(s.wQuestId);
    if (quest == nullptr) return;
    PanelLine(font, quest->m_pszTitle ? quest->m_pszTitle : "", 37, STATUS_GREEN, 156, Box::kSolid, 0.6f);
    std::snprintf(text, sizeof(text), "%s : %d", TextOf(694), s.iQuestCount);
    PanelLine(font, text, 51, STATUS_YELLOW, 156, Box::kSolid, 0.6f);
    // The state holds the time passed, and the panel shows what is left of 600: 120 passed prints
    // 480.
    std::snprintf(text, sizeof(text), "%s : %d", TextOf(384), 600 - int(s.wQuestElapsed));
    PanelLine(font, text, 65, STATUS_YELLOW, 156, Box::kSolid, 0.6f);
    questLines = 3;
  }
  if (!(s.dwEventCounterFlags & 0x1)) return;
  // Below the three quest lines this is 79; without a quest the block moves up to 37.
  const int y = 37 + 14 * questLines;
  PanelLine(font, TextOf(820), y, STATUS_GREEN, 156, Box::kSolid, 0.6f);
  std::snprintf(text, sizeof(text), "%s : %d", TextOf(694), s.iEventCounterCount);
  PanelLine(font, text, y + 14, STATUS_YELLOW, 156, Box::kSolid, 0.6f);
  // The same countdown, here from 480.
  std::snprintf(text, sizeof(text), "%s : %d", TextOf(384), 480 - s.iEventCounterElapsed);
  PanelLine(font, text, y + 28, STATUS_YELLOW, 156, Box::kSolid, 0.6f);
}

void DrawZoneStatusTexts(int* line) {
  // The option hides the five timer and score notices only. The warnings, the panels and the quest
  // timer are drawn either way.
  if (g_clientOptions.m_iHideScreenTexts == 0) {
    DrawPairedTimerNotices(line);
    DrawPairedScoreNotices(line);
    DrawKindTimerNotice(line);
    DrawStateTimerNotice(line);
    DrawCountTimerNotice(line);
  }
  DrawWarningNotice1(line);
  DrawWarningNotice2(line);
  // One copy serves all the panels of the switch, so two panels in the same zone cannot show
  // different moments.
  StatusTextState s;
  g_statusTextState.Read(&s);
  // Relaxed order is enough, as the zone number stands alone here and the state comes through its
  // own Read.
  switch (g_iCurrentZone.load(std::memory_order_relaxed)) {
    case 24:
    case 25: DrawRankingPanel(s); break;
    case 37:
    case 38: DrawTeamRankingPanel(s); break;
    case 26: DrawPositionPanel(s); break;
    case 30: DrawZoneTimerPanel(s); break;
    case 31:
      // The siege panels need both the present flag and state 2. Side flag 0 then shows the units
      // and gauges, any other value the ranking.
      if (!s.bSiegePresent || s.iSiegeState != 2) break;
      if (s.iSiegeSideFlag == 0) {
        DrawSiegeUnitPanel(s);
        DrawSiegeStructureGauges(s);
      } else {
        DrawSiegeRankingPanel(s);
      }
      break;
    case 35:
      DrawContestTimePanel(s);
      DrawSortedRankingPanel(s);
      break;
    default: break;
  }
  DrawQuestTimerPanel();
}

// ---- fade-in and name-tag icons --------------------------------------------

void StartZoneFadeIn() {
  g_iScreenFadeLevel = 255;
  g_bZoneFadeStarted = false;
}

void DrawZoneFadeIn() {
  if (g_iScreenFadeLevel <= 0) return;
  // The call that first finds the player's unit only sets the flag, and the level falls from the
  // next call on. From 255 in steps of 5 this takes 51 calls, so the speed follows the frame rate.
  if (g_bZoneFadeStarted)
    g_iScreenFadeLevel -= 5;
  else if (g_bcMyUnit.GetUnit())
    g_bZoneFadeStarted = true;
  // Tested again because the step above may just have reached 0.
  if (g_iScreenFadeLevel > 0)
    DrawColorRect(0.0f, 0.0f, float(g_iScreenWidth), float(g_iScreenHeight), 0xFF000000u,
                  float(g_iScreenFadeLevel) / 255.0f);
}

int CountNameTagIcons(BCVoUnit* unit) {
  if (unit == nullptr) return 0;
  int n = 0;
  // Covers the eleven bits from 0x2 to 0x800. Bit 0x1 is handled apart, because it also depends on
  // who the unit is. This counts bits without looking for pictures.
  for (uint32_t bit = 0x2; bit <= 0x800; bit <<= 1)
    if (unit->m_dwNameTagBits & bit) ++n;
  if ((unit->m_dwNameTagBits & 0x1) && IsPlayerOrLinked(unit)) ++n;
  return n;
}

// The array needs room for NAME_TAG_ICON_COUNT pictures. An icon without a picture is left out and
// the next one takes its place.
int GetNameTagIconPictures(BCVoUnit* unit, BCImage** out) {
  if (unit == nullptr) return 0;
  // Remembers for each row that GetDef failed, so a missing definition is asked for once and not
  // on every frame. FindDef is still tried each time, so a definition that turns up later is used.
  static bool s_missing[NAME_TAG_ICON_COUNT] = {};
  int n = 0;
  for (int i = 0; i < NAME_TAG_ICON_COUNT; ++i) {
    const uint32_t bit = kNameTagIcons[i].bit;
    if (!(unit->m_dwNameTagBits & bit) || (bit == 0x1 && !IsPlayerOrLinked(unit))) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(kNameTagIcons[i].defId));
    if (def == nullptr && !s_missing[i]) {
      def = g_bcVoDefMgr.GetDef(uint32_t(kNameTagIcons[i].defId));
      s_missing[i] = def == nullptr;
    }
    BCImage* icon = def ? def->GetIconTexture(0, 0) : nullptr;
    if (icon) out[n++] = icon;
  }
  return n;
}

int DrawNameTagIcons(BCVoUnit* unit, int x, int y) {
  BCImage* icons[NAME_TAG_ICON_COUNT];
  const int n = GetNameTagIconPictures(unit, icons);
  // Returned with the drawing is the number of icons actually placed, so a caller can tell how
  // wide the row is.
  for (int i = 0; i < n; ++i) icons[i]->Draw(float(x + NAME_TAG_ICON_STEP * i), float(y), 0, 1.0f, 1.0f);
  return n;
}

// ---- helpers ----------------------------------------------------------------

int IsPlayerLinkedUnit(BCVoUnit* unit) {
  if (unit == nullptr) return 0;
  StatusTextState s;
  g_statusTextState.Read(&s);
  // A handle with index 0 is an empty slot and is not resolved.
  for (const BCObjHandle& h : s.ahLinkedUnits)
    if (h.m_iIndex != 0 && h.GetUnit() == unit) return 1;
  return 0;
}

// The same test that DrawZoneTimerPanel uses to decide whether to show the clock.
int IsZoneTimerRunning() {
  StatusTextState s;
  g_statusTextState.Read(&s);
  return s.iZoneTimerSeconds != 0;
}

// Kind 0 has no case of its own: it shares text 1514 with all unknown kinds.
int GetTeamKindTextId(int kind) {
  switch (kind) {
    case 1: return 1515;
    case 5: return 1516;
    case 255: return 1517;
    default: return 1514;
  }
}

const char* GetTeamKindName(int kind) { return TextOf(GetTeamKindTextId(kind)); }

void PlayRandomGameBgm() {
  static const char* const kTracks[5] = {
      ".\\music\\game\\game_bgm1.mp3", ".\\music\\game\\game_bgm2.mp3", ".\\music\\game\\game_bgm3.mp3",
      ".\\music\\game\\game_bgm4.mp3", ".\\music\\game\\game_bgm5.mp3",
  };
  // Runs before the nation is looked at, so it happens even when no track is chosen.
  BgmCreate();
  const char* track = nullptr;
  // Nations 0 to 3 get one of the five tracks at random, nation 4 always the first, and any other
  // code leaves track null.
  if (g_iNationCode >= 0 && g_iNationCode <= 3)
    track = kTracks[std::rand() % 5];
  else if (g_iNationCode == 4)
    track = kTracks[0];
  // Playing starts only when the file could be opened.
  if (track && BgmOpenFile(track)) BgmPlay();
}

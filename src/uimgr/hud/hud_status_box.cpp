// The status boxes of the head-up display: one reader of the values, the
// single-picture box the UI layer draws, and the atlas forms of its bars and
// texts.
#include "uimgr/hud/hud_status_box.h"

#include <cinttypes>
#include <cstdio>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_unit_def.h"
#include "platform/font/font_face.h"
#include "platform/system/clock.h"
#include "ui/shared_button_images.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/hud/hud_status_icons.h"
#include "uimgr/ui.h"

namespace {

// Units of these definitions supply their own values to the status box; any other unit is looked
// up as a creature among its owner's worn items.
constexpr int kPlayerCharacterDefs[] = {10000, 10010, 12000, 12001, 13000, 13001, 14000};

// Text centred in a column of width w from x; the halving truncates toward
// zero. With h above 0 the text is also centred in a row of that height.
void DrawCentered(BCDxFont* font, const char* text, int x, int w, int y, int h, uint32_t color) {
  // The font may be missing, both from the font table and from PickFontForWidth.
  if (font == nullptr) return;
  PlatTextSize size;
  font->GetTextExtent(text, &size);
  const int top = h > 0 ? (h - size.cy) / 2 + y : y;
  font->DrawText((w - size.cx) / 2 + x, top, color, text, 0);
}

// The left part of a bar picture, as wide as the fraction of it.
void DrawBar(BCImage* picture, int x, int y, float fraction) {
  // A negative fraction is StatusBarFraction's mark for a maximum of 0.
  if (picture == nullptr || fraction < 0.0f) return;
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  // The drawn width and the texture's U range shrink together, so the bar is cut off rather than
  // squeezed: a picture 160 wide at 0.25 shows its left quarter, 40 pixels wide.
  const int width = int(float(picture->m_iWidth) * fraction);
  picture->DrawStretched(float(x), float(y), float(width), float(picture->m_iHeight), 0.0f, 0.0f,
                         picture->m_fUScale * fraction, picture->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
}

// The four bar lines, the level and the name, the same in both box forms;
// each text drawn is kept in cache when one is given (a line not drawn
// leaves its entry empty).
void DrawBoxTexts(int x, int y, const StatusBoxValues& v, StatusTextCache* cache) {
  BCDxFont* font = g_pDxFonts[STATUS_BOX_BAR_FONT];
  // Starts out zeroed, which is what leaves the entry of a skipped line empty.
  StatusTextCache kept{};
  const int left = x + STATUS_BOX_BAR_X;
  // A maximum of 0 hides the line; MP follows the same rule below, while SP, level, EXP and name
  // are written regardless.
  if (v.i64MaxHp != 0) {
    std::snprintf(kept.aszLines[STATUS_TEXT_HP], STATUS_TEXT_CACHE_SIZE, "HP %" PRId64 "/%" PRId64, v.i64Hp,
                  v.i64MaxHp);
    DrawCentered(font, kept.aszLines[STATUS_TEXT_HP], left, STATUS_BOX_TEXT_WIDTH, y + STATUS_BOX_HP_Y, 0,
                 STATUS_BOX_TEXT_COLOR);
  }
  std::snprintf(kept.aszLines[STATUS_TEXT_SP], STATUS_TEXT_CACHE_SIZE, "SP %d/%d", v.iSp, v.iMaxSp);
  DrawCentered(font, kept.aszLines[STATUS_TEXT_SP], left, STATUS_BOX_TEXT_WIDTH, y + STATUS_BOX_SP_Y, 0,
               STATUS_BOX_TEXT_COLOR);
  if (v.iMaxMp != 0) {
    std::snprintf(kept.aszLines[STATUS_TEXT_MP], STATUS_TEXT_CACHE_SIZE, "MP %d/%d", v.iMp, v.iMaxMp);
    DrawCentered(font, kept.aszLines[STATUS_TEXT_MP], left, STATUS_BOX_TEXT_WIDTH, y + STATUS_BOX_MP_Y, 0,
                 STATUS_BOX_TEXT_COLOR);
  }
  std::snprintf(kept.aszLines[STATUS_TEXT_LEVEL], STATUS_TEXT_CACHE_SIZE, "%d", int(v.wLevel));
  // The level and the name pass a row height and are centred both ways; the bar lines pass 0 and
  // keep their y.
  DrawCentered(g_pDxFonts[STATUS_BOX_LEVEL_FONT], kept.aszLines[STATUS_TEXT_LEVEL], x + STATUS_BOX_LEVEL_X,
               STATUS_BOX_LEVEL_WIDTH, y + STATUS_BOX_TOP_Y, STATUS_BOX_LEVEL_HEIGHT, STATUS_BOX_LEVEL_COLOR);
  // 250 of 1000 reads "EXP 25.00% 250": the percentage first, then the raw amount, not the amount
  // needed.
  std::snprintf(kept.aszLines[STATUS_TEXT_EXP], STATUS_TEXT_CACHE_SIZE, "EXP %.2f%% %" PRId64,
                double(StatusExpPercent(v.i64Exp, v.i64ExpNeeded)), v.i64Exp);
  DrawCentered(font, kept.aszLines[STATUS_TEXT_EXP], left, STATUS_BOX_TEXT_WIDTH, y + STATUS_BOX_EXP_Y, 0,
               STATUS_BOX_TEXT_COLOR);
  std::snprintf(kept.aszLines[STATUS_TEXT_NAME], STATUS_TEXT_CACHE_SIZE, "%s", v.pszName ? v.pszName : "");
  // The font is chosen with the same width the name is then centred in, so a long name falls to a
  // later font in the list.
  DrawCentered(PickFontForWidth(kept.aszLines[STATUS_TEXT_NAME], nullptr, STATUS_BOX_NAME_WIDTH),
               kept.aszLines[STATUS_TEXT_NAME], x + STATUS_BOX_NAME_X, STATUS_BOX_NAME_WIDTH, y + STATUS_BOX_TOP_Y,
               STATUS_BOX_NAME_HEIGHT, STATUS_BOX_NAME_COLOR);
  // The whole cache is replaced at once, so lines kept from an earlier unit do not linger.
  if (cache) *cache = kept;
}

}  // namespace

int IsPlayerCharacterDef(int defId) {
  for (int id : kPlayerCharacterDefs)
    if (id == defId) return 1;
  return 0;
}

int IsSummonedCreature(BCVoUnit* unit) {
  return unit && UnitDefClass(unit->GetUnitDef()) == UNIT_CLASS_SOHWANSU ? 1 : 0;
}

// Answers 1 when out was filled. It is cleared before any test, so after a 0 it holds defaults and
// nothing from an earlier call.
int ReadStatusBoxValues(BCVoUnit* unit, BCVoUnit* owner, StatusBoxValues* out) {
  *out = StatusBoxValues{};
  if (unit == nullptr) return 0;
  if (IsPlayerCharacterDef(unit->m_iDefId)) {
    out->i64Hp = unit->GetHP();
    out->i64MaxHp = unit->GetMaxHP();
    out->iMp = int32_t(unit->GetMP());
    out->iMaxMp = int32_t(unit->GetMaxMP());
    out->iSp = unit->m_iSP;
    out->iMaxSp = unit->GetMaxSP();
    out->wLevel = uint16_t(unit->GetLevel());
    out->i64Exp = unit->GetExperience();
    out->i64ExpNeeded = unit->GetLevelUpExp();
    out->pszName = unit->GetNickName();
    return 1;
  }
  // The creature's item key; 0 names no item (every plain worn piece has
  // key 0, and would otherwise pass for the creature's record).
  const int key = unit->GetItemValueG();
  // A creature can be read only through its owner; with no owner the box has no values.
  if (owner == nullptr || key == 0) return 0;
  BCEquipment* item = owner->FindWornItemByKey(key);
  if (item == nullptr) return 0;
  // The definition may be missing: both maxima are then 0, which hides the HP and MP bars and
  // lines, and the name is empty.
  BCVoUnitDef* def = unit->GetUnitDef();
  // Level, HP, MP and experience come from the worn item's record, not from the unit; the maxima
  // are worked out from the definition and that level.
  const int level = item->m_iCreatureLevel;
  out->i64Hp = item->m_iCreatureHp;
  out->i64MaxHp = def ? ComputeMaxHp(int32_t(def->m_iHP), level, 0, unit->m_dwStatus1, owner->m_dwStatus3) : 0;
  out->iMp = item->m_iCreatureMp;
  out->iMaxMp = def ? ComputeMaxMp(def->m_iMP, level, 0) : 0;
  // SP is the owner's, so a creature's box shows the same SP as its owner's.
  out->iSp = owner->m_iSP;
  out->iMaxSp = owner->GetMaxSP();
  out->wLevel = uint16_t(level);
  out->i64Exp = item->m_iCreatureExp;
  out->i64ExpNeeded = GetLevelUpExp(level);
  const char* name = def ? def->GetName() : nullptr;
  out->pszName = name ? name : "";
  return 1;
}

// Without clamp the ratio passes through: 150 of 100 gives 1.5, with clamp 1.0. The callers here
// clamp HP and MP but not SP and EXP.
float StatusBarFraction(int64_t value, int64_t maximum, int clamp) {
  // -1 tells the callers to draw no bar, as distinct from 0, an empty one.
  if (maximum == 0) return -1.0f;
  const double ratio = double(value) / double(maximum);
  if (!clamp) return float(ratio);
  return ratio < 0.0 ? 0.0f : ratio > 1.0 ? 1.0f : float(ratio);
}

float StatusExpPercent(int64_t exp, int64_t needed) {
  // Multiplied as doubles, so a large experience value cannot overflow; 50 of 200 gives 25.
  return needed == 0 ? 0.0f : float(double(exp) * 100.0 / double(needed));
}

void BCUI::DrawStatusBox(int x, int y, BCVoUnit* unit, BCVoUnit* owner, int index) {
  if (unit == nullptr) return;
  AdvanceStatusBlink(this, timeGetTime());
  if (BCImage* box = g_pSharedButtonImages[STATUS_PIC_BOX]) {
    box->m_dwDrawFlags = IMAGE_DRAW_ALPHA_BLEND;
    box->Draw(float(x), float(y), 0, 1.0f, 1.0f);
    // The picture is shared, so its flags are put back to 0 after this draw.
    box->m_dwDrawFlags = 0;
  }
  StatusBoxValues v;
  // The empty box is already on screen; a creature whose record cannot be found shows just that.
  if (!ReadStatusBoxValues(unit, owner, &v)) return;
  const int left = x + STATUS_BOX_BAR_X;
  // Nation code 3 has its own place for the HP bar; the other bars and the texts do not move.
  if (g_iNationCode == 3)
    DrawBar(g_pSharedButtonImages[STATUS_PIC_HP], x + 3, y + 29, StatusBarFraction(v.i64Hp, v.i64MaxHp, 1));
  else
    DrawBar(g_pSharedButtonImages[STATUS_PIC_HP], left, y + STATUS_BOX_HP_Y, StatusBarFraction(v.i64Hp, v.i64MaxHp, 1));
  DrawBar(g_pSharedButtonImages[STATUS_PIC_SP], left, y + STATUS_BOX_SP_Y, StatusBarFraction(v.iSp, v.iMaxSp, 0));
  DrawBar(g_pSharedButtonImages[STATUS_PIC_MP], left, y + STATUS_BOX_MP_Y, StatusBarFraction(v.iMp, v.iMaxMp, 1));
  DrawBar(g_pSharedButtonImages[STATUS_PIC_EXP], left, y + STATUS_BOX_EXP_Y,
          StatusBarFraction(v.i64Exp, v.i64ExpNeeded, 0));
  // Comes after the bars so that the texts lie on top of them. Null means this form keeps no copy
  // of the lines.
  DrawBoxTexts(x, y, v, nullptr);
  DrawStatusIcons(x, y, unit, owner, index);
  DrawCarriedEffectRow(unit, owner);
}

// Only adds quads to the HUD batch, so it has to run between the batch's Begin and End, as in
// DrawAtlasPass. The texts are left to DrawStatusTexts.
void BCUI::DrawStatusBars(int x, int y, BCVoUnit* unit, BCVoUnit* ownUnit) {
  DrawUIAtlasImage(float(x), float(y), STATUS_PIC_BOX);
  StatusBoxValues v;
  if (!ReadStatusBoxValues(unit, ownUnit, &v)) return;
  BCQuadBatch& batch = GetHudQuadBatch();
  const float left = float(x + STATUS_BOX_BAR_X);
  const struct {
    int pic, dy;
    float fraction;
  } bars[] = {{STATUS_PIC_HP, STATUS_BOX_HP_Y, StatusBarFraction(v.i64Hp, v.i64MaxHp, 1)},
              {STATUS_PIC_SP, STATUS_BOX_SP_Y, StatusBarFraction(v.iSp, v.iMaxSp, 0)},
              {STATUS_PIC_MP, STATUS_BOX_MP_Y, StatusBarFraction(v.iMp, v.iMaxMp, 1)},
              {STATUS_PIC_EXP, STATUS_BOX_EXP_Y, StatusBarFraction(v.i64Exp, v.i64ExpNeeded, 0)}};
  for (const auto& bar : bars)
    if (bar.fraction >= 0.0f) batch.AddAtlasImagePartial(left, float(y + bar.dy), bar.pic, bar.fraction);
}

void BCUI::DrawStatusTexts(int x, int y, BCVoUnit* unit, BCVoUnit* ownUnit, int box) {
  StatusBoxValues v;
  if (!ReadStatusBoxValues(unit, ownUnit, &v)) return;
  // A box number out of range still draws its texts; they are just not kept.
  DrawBoxTexts(x, y, v, box >= 0 && box < STATUS_BOX_MAX ? &g_statusTextCache[box] : nullptr);
}

StatusTextCache g_statusTextCache[STATUS_BOX_MAX];

// Fills out from 0 without gaps and answers how many. Entries past that count are not written, so
// callers clear the array first.
int ListStatusBoxUnits(BCVoUnit* player, BCVoUnit* out[STATUS_BOX_MAX]) {
  if (player == nullptr) return 0;
  // With nothing selected the player alone gets a box.
  if (g_bcControlUnitSel.m_iCount == 0) {
    out[0] = player;
    return 1;
  }
  int k = 0;
  // The player takes the first box when selected, or, with the option at 1, whenever the
  // definition is 14000.
  if (player->IsControlSelected() || (g_clientOptions.m_iStatusBoxKind14000 == 1 && player->m_iDefId == 14000))
    out[k++] = player;
  // Stops at the selection's count, its array size or a full output, whichever comes first.
  for (int i = 0; i < g_bcControlUnitSel.m_iCount && i < CONTROL_SEL_MAX && k < STATUS_BOX_MAX; ++i) {
    BCVoUnit* unit = g_bcControlUnitSel.m_apUnits[i];
    // The player was dealt with above and must not get a second box: a selection of player, A and
    // B gives three boxes in that order.
    if (unit != nullptr && unit != player) out[k++] = unit;
  }
  return k;
}

void BCUI::DrawStatusBoxes() {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  // UI_STATUS_BOX_COUNT must not be below STATUS_BOX_MAX, the number ListStatusBoxUnits may write.
  BCVoUnit* units[UI_STATUS_BOX_COUNT] = {};
  const int n = ListStatusBoxUnits(player, units);
  // k picks the corner and is also passed on as the box index for the status icons.
  for (int k = 0; k < n; ++k) DrawStatusBox(m_ptStatusBoxTopLeft[k].x, m_ptStatusBoxTopLeft[k].y, units[k], player, k);
}

void BCUI::ShowStatusBoxTooltips() {
  if (g_clientOptions.m_iNoStatusIcons == 1) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCVoUnit* units[UI_STATUS_BOX_COUNT] = {};
  int n = ListStatusBoxUnits(player, units);
  // Keeps only the first entry, which is the player whenever the player is listed.
  if (g_clientOptions.m_iOneStatusBox == 1 && n > 1) n = 1;
  for (int k = 0; k < n; ++k) ShowStatusEffectTooltip(units[k], player, k);
}

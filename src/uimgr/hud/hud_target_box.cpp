/*
 * Draws a box for one unit: frame, health bar, then name, each step going on without the frame or
 * bar picture if that is missing. The bar's maximum comes from GetMaxHP or, for a few definitions,
 * from m_iSP. The name depends on the unit's class, its special state and the current zone, and
 * its text is also kept in m_szLastTargetName. Side names in zone 26 come from a team definition
 * chosen by side and event phase.
 */
#include "uimgr/hud/hud_target_box.h"

#include <cstdio>

#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "ui/shared_button_images.h"
#include "uimgr/ui.h"

namespace {

constexpr int kSpBarDefs[] = {19022, 19023, 19024, 19086, 19087, 19088};

const char* DefName(int id) {
  // GetDef is asked only after FindDef has answered null; with neither, the name is null and the
  // caller draws no name.
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  if (def == nullptr) def = g_bcVoDefMgr.GetDef(uint32_t(id));
  return def ? def->GetName() : nullptr;
}

int TextWidth(BCDxFont* font, const char* text) {
  PlatTextSize size{};
  font->GetTextExtent(text, &size);
  return size.cx;
}

}  // namespace

int IsTargetBoxSpBarDef(int defId) {
  for (int id : kSpBarDefs)
    if (id == defId) return 1;
  return 0;
}

int GetTargetBoxSideDefId(int side, int eventPhase) {
  // Phase 1 is where the editions differ: for side 3 it gives 16230 under nation code 3 and 16229
  // under any other code.
  const bool first = g_iNationCode == 3 ? eventPhase == 0 : (eventPhase == 0 || eventPhase == 1);
  const bool odd = (side & 1) != 0;
  if (first) return odd ? 16229 : 16232;
  return odd ? 16230 : 16233;
}

void BCUI::DrawTargetBox(BCVoObject* entry) {
  BCVoUnit* unit = entry ? entry->AsUnit() : nullptr;
  if (unit == nullptr) return;
  int x = TARGET_BOX_DEFAULT_X;
  if (m_pTargetBoxImage) {
    x = (g_iScreenWidth - m_pTargetBoxImage->m_iWidth) / 2;
    m_pTargetBoxImage->Draw(float(x), 0.0f, 0, 1.0f, 1.0f);
  }
  const int64_t cur = unit->GetHP();
  // Just the maximum is swapped for these definitions; the current value is GetHP either way.
  const int64_t max = IsTargetBoxSpBarDef(unit->m_iDefId) ? int64_t(unit->m_iSP) : unit->GetMaxHP();
  BCImage* bar = g_pSharedButtonImages[TARGET_BOX_BAR_PICTURE];
  // A maximum of 0 leaves the bar out, which also keeps the division below from dividing by zero.
  // With 300 of 400 on a picture 200 wide, the ratio is 0.75, the width 150, and the texture is
  // cut at 0.75 of its U scale.
  if (max != 0 && bar) {
    const double ratio = double(cur) / double(max);
    const int width = int(ratio * bar->m_iWidth);
    // Cropped, not squeezed: the texture is cut where the bar ends.
    if (width > 0)
      bar->DrawStretched(float(x + TARGET_BOX_BAR_DX), float(TARGET_BOX_BAR_Y), float(width), float(bar->m_iHeight),
                         0.0f, 0.0f, float(bar->m_fUScale * ratio), bar->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
  }
  const int zone = g_iCurrentZone.load(std::memory_order_relaxed);
  const bool creature = unit->GetClass() == UNIT_CLASS_SOHWANSU;
  const bool special = unit->GetSpecialState() != 0;
  const char* name = nullptr;
  bool sideColumn = false;
  // A plain unit shows its side's name in zone 26, none in zones 28 and 30, and its nickname
  // elsewhere. A unit with a special state that is not of the creature class falls through to its
  // definition name in every zone.
  if (!special && !creature) {
    if (zone == 26) {
      name = DefName(GetTargetBoxSideDefId(unit->m_iSide, g_iTeamEventPhase.load()));
      sideColumn = true;
    } else if (zone != 28 && zone != 30) {
      name = unit->GetNickName();
    }
  } else if (creature && zone == 26) {
    // Same name as a plain unit's in zone 26, but sideColumn stays false, so it is centred under
    // the frame and not in the fixed column.
    name = DefName(GetTargetBoxSideDefId(unit->m_iSide, g_iTeamEventPhase.load()));
  } else if (!(creature && (zone == 28 || zone == 30))) {
    name = unit->GetDefName();
  }
  // Leaving here keeps the previous unit's text in m_szLastTargetName; a missing font, tested
  // after the copy, does not.
  if (name == nullptr) return;
  std::snprintf(m_szLastTargetName, sizeof(m_szLastTargetName), "%s", name);
  BCDxFont* font = g_pDxFonts[TARGET_BOX_NAME_FONT];
  if (font == nullptr) return;
  const int w = TextWidth(font, name);
  if (sideColumn)
    font->DrawText(TARGET_BOX_SIDE_X + (TARGET_BOX_SIDE_WIDTH - w) / 2, TARGET_BOX_NAME_Y, 0xFFFFFFFFu, name, 0);
  else
    font->DrawText(x + TARGET_BOX_NAME_DX + (TARGET_BOX_NAME_WIDTH - w) / 2, TARGET_BOX_NAME_Y, 0xFFFFFFFFu, name, 0);
}

// PLACEHOLDER: see render_frame_stand_ins.h.
#include "app/render_frame_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"
#include "ui/world_overlay/name_tag_rules.h"

void StandInDrawEventScoreLine() { NotePlaceholderCall("DrawEventScoreLine"); }
void StandInDrawZoneFadeOverlay() { NotePlaceholderCall("DrawZoneFadeOverlay"); }
// The line number is read through the pointer for the report, so a null pointer is not accepted
// here.
void StandInDrawZoneStatusTexts(int* line) { NotePlaceholderCall("DrawZoneStatusTexts", *line); }
void StandInDrawStatusBoxes() {
  NotePlaceholderCall("DrawStatusBoxes");
  // With three listed units this makes four reports: the general one first, then one per unit.
  for (int i = 0; i < g_iStatusBoxCount; ++i)
    NotePlaceholderCall("BCUI::DrawStatusBox", g_apStatusBoxUnits[i]->m_iServerId);
}

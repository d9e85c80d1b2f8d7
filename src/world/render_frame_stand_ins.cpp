// PLACEHOLDER: see render_frame_stand_ins.h.
#include "world/render_frame_stand_ins.h"

#include "core/util/placeholder_hooks.h"

void StandInDrawDoodads(float, float, float, int sceneFlag) { NotePlaceholderCall("BCTerrain::DrawDoodads", sceneFlag); }
void StandInDrawDoodadsByCascadeShadowMap(float, float, float, int sceneFlag) {
  NotePlaceholderCall("BCTerrain::DrawDoodadsByCascadeShadowMap", sceneFlag);
}
void StandInDrawFlowingDoodadsEarly() { NotePlaceholderCall("BCTerrain::DrawFlowingDoodadsEarly"); }
void StandInDrawDoodadAlphaPassBatched() { NotePlaceholderCall("BCTerrain::DrawDoodadAlphaPassBatched"); }
void StandInDrawFlowingDoodads() { NotePlaceholderCall("BCTerrain::DrawFlowingDoodads"); }
void StandInDrawNameTags() { NotePlaceholderCall("DrawNameTags"); }
void StandInDrawMinimap() { NotePlaceholderCall("BCMinimap::Draw"); }
void StandInDrawEventScoreLine() { NotePlaceholderCall("DrawEventScoreLine"); }
void StandInDrawZoneFadeOverlay() { NotePlaceholderCall("DrawZoneFadeOverlay"); }
void StandInDrawQuestInfoPanel() { NotePlaceholderCall("DrawQuestInfoPanel"); }
void StandInDrawZoneStatusTexts(int* line) { NotePlaceholderCall("DrawZoneStatusTexts", *line); }
void StandInDrawStatusBoxes() { NotePlaceholderCall("DrawStatusBoxes"); }
void StandInDrawUnitSelectionRect() { NotePlaceholderCall("DrawUnitSelectionRect"); }

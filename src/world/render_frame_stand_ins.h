// PLACEHOLDER: the world frame's passes whose owners are not built yet.
// Each reports its call under its owner's operation name
// (core/util/placeholder_hooks.h) and draws nothing; each goes when its
// owner lands:
//  - the prop, structure and grass passes of the terrain (BCTerrain's
//    DrawDoodads, DrawDoodadsByCascadeShadowMap, DrawFlowingDoodadsEarly,
//    DrawDoodadAlphaPassBatched, DrawFlowingDoodads), world;
//  - DrawNameTags and the minimap's draw, world;
//  - the HUD layers of the UI manager: the event score line, the zone-entry
//    fade overlay, the quest-information panel, the zone status texts and
//    the units' status boxes;
//  - DrawUnitSelectionRect of the play control (rules).
#pragma once

void StandInDrawDoodads(float x, float y, float z, int sceneFlag);
void StandInDrawDoodadsByCascadeShadowMap(float x, float y, float z, int sceneFlag);
void StandInDrawFlowingDoodadsEarly();
void StandInDrawDoodadAlphaPassBatched();
void StandInDrawFlowingDoodads();
void StandInDrawNameTags();
void StandInDrawMinimap();
void StandInDrawEventScoreLine();
void StandInDrawZoneFadeOverlay();
void StandInDrawQuestInfoPanel();
void StandInDrawZoneStatusTexts(int* line);
void StandInDrawStatusBoxes();
void StandInDrawUnitSelectionRect();

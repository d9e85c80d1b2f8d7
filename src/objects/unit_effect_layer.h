// The effect layer of a unit drawn this frame: the glows, grade and set
// effects, trails and markers on top of its model (BCVoUnit::Draw, which
// takes no arguments and is no slot of the object base). The registry's
// effect pass calls it for every unit it listed.
//
// PLACEHOLDER until the unit drawing lands: it draws nothing and reports
// "BCVoUnit::Draw" with the unit's registry index through the placeholder
// hooks; the unit code gives it its body.
#pragma once

class BCVoUnit;

void DrawUnitEffectLayer(BCVoUnit* unit);

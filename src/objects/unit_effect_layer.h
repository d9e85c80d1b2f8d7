// The effect layer of a unit drawn this frame: the glows, grade and set
// effects, trails and markers on top of its model (BCVoUnit::Draw, which
// takes no arguments and is no slot of the object base). The registry's
// effect pass calls it for every unit it listed.
#pragma once

class BCVoUnit;

void DrawUnitEffectLayer(BCVoUnit* unit);

// The terrain's per-frame prop lists.
#include "world/terrain.h"

int BCTerrain::PushEffectOwner(BCVoDoodad* prop) { return m_pPropLists->PushEffectOwner(prop); }

int BCTerrain::PushAlphaPart(BCVoDoodad* prop, int alpha) { return m_pPropLists->PushAlphaPart(prop, alpha); }

// PLACEHOLDER: see castle_door_info.h.
#include "objects/castle_door_info.h"

BSCastleDoorInfo g_castleDoorsIncoming;
BSCastleDoorInfo g_castleDoorsCurrent;

void BSCastleDoorInfo::Clear() { *this = BSCastleDoorInfo{}; }

int BSCastleDoorInfo::FindByDefId(int defId, int* outIndex) const {
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    if (m_aiServerIds[i] != -1 && m_aiDefIds[i] == defId) {
      if (outIndex) *outIndex = i;
      return 1;
    }
  }
  if (outIndex) *outIndex = CASTLE_DOOR_MAX;
  return 0;
}

// PLACEHOLDER: see unit_effect_pair_stand_in.h.
#include "Share/unit_effect_pair_stand_in.h"

#include "core/util/placeholder_hooks.h"

// The unit is never read; the bit is only converted for the report.
int SpawnUnitEffectPair(BCVoUnit*, uint32_t bit) {
  NotePlaceholderCall("SpawnUnitEffectPair", int(bit));
  return 0;
}

/*
 * Adds one unit record whose figure moves with the walking unit's animation key, so the key
 * records from AddSampleUnitModelDefs belong in the same files.
 */
#include "sample_zone_30.h"

#include "core/defs/def_files.h"
#include "sample_unit_model.h"
#include "support/def_writer.h"

void AddSampleZone30Defs(std::vector<ResFileWriter>& files) {
  UnitRecordSpec figure;
  figure.kind = 2;
  figure.aniKeyId = SAMPLE_UNIT_ANI_KEY;
  figure.hp = 100;
  figure.speed = 30;
  figure.size2 = 120;
  figure.size3 = 160;
  figure.modelScale = 100;
  figure.names[0] = "Combatant";
  files[DEF_FILE_UNIT].Add(SAMPLE_ZONE_30_FIGURE, UnitRecordBytes(figure));
}

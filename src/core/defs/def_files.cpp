/*
 * Looks up a definition file's base name in a table whose rows follow DefFileIndex and whose
 * second column serves nation code 4.
 */
#include "core/defs/def_files.h"

namespace {
// The global edition (nation code 4) keeps its own units, body parts and items.
const char* const kDefFileNames[DEF_FILE_COUNT][2] = {
    {".\\RES\\ACTOR", ".\\RES\\ACTOR"},
    {".\\RES\\UNIT", ".\\RES\\UNIT_GL"},
    {".\\RES\\KEYANI", ".\\RES\\KEYANI"},
    {".\\RES\\BODYCOMPO", ".\\RES\\BODYCOMPO_GL"},
    {".\\RES\\EQUIPMENT", ".\\RES\\EQUIPMENT_GL"},
    {".\\RES\\DOODAD", ".\\RES\\DOODAD"},
    {".\\RES\\BULLET", ".\\RES\\BULLET"},
    {".\\RES\\GLOW", ".\\RES\\GLOW"},
    {".\\RES\\SFX", ".\\RES\\SFX"},
    {".\\RES\\SOUND", ".\\RES\\SOUND"},
    {".\\RES\\KEYANI2", ".\\RES\\KEYANI2"},
    {".\\RES\\KEYANI3", ".\\RES\\KEYANI3"},
    {".\\RES\\KEYANI4", ".\\RES\\KEYANI4"},
};
}  // namespace

const char* GetDefFileName(int index, int nationCode) {
  if (index < 0 || index >= DEF_FILE_COUNT) return nullptr;
  // Any other code takes the first column: index 1 gives UNIT_GL for nation 4 and UNIT for nation
  // 0.
  return kDefFileNames[index][nationCode == 4 ? 1 : 0];
}

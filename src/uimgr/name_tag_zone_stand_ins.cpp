// PLACEHOLDER: see name_tag_zone_stand_ins.h.
#include "uimgr/name_tag_zone_stand_ins.h"

#include "core/util/placeholder_hooks.h"

std::vector<BCImage*> g_zone30ItemIcons;

const char* GetZone3738TagText(int value) {
  // Notes the call with its value; the null means no line.
  NotePlaceholderCall("GetZone3738TagText", value);
  return nullptr;
}

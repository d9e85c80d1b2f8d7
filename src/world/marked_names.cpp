/*
 * Each add or remove reports the name's length to the placeholder hook, or -1 for a null name.
 */
#include "world/marked_names.h"

#include <cstring>

#include "core/util/placeholder_hooks.h"

int ClearMarkedNames() { return 1; }
void AddMarkedName(const char* name) { NotePlaceholderCall("AddMarkedName", name ? int(std::strlen(name)) : -1); }
void RemoveMarkedName(const char* name) {
  NotePlaceholderCall("RemoveMarkedName", name ? int(std::strlen(name)) : -1);
}

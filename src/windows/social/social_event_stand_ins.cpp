#include "windows/social/social_event_stand_ins.h"

#include <cstring>

#include "core/util/placeholder_hooks.h"

namespace {
int Length(const char* name) { return name ? int(std::strlen(name)) : -1; }
}  // namespace

void OpenTalkWindowByName(const char* name) { NotePlaceholderCall("BCOne2OneTalkList::OpenByName", Length(name)); }

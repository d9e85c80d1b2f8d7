#include "net/net_ui_event_list.h"

#include "core/util/placeholder_hooks.h"

BCNetUIEventList g_bcNetUIEventList;

int BCNetUIEventList::Drain() {
  NotePlaceholderCall("BCNetUIEventList::Drain");
  return 0;
}

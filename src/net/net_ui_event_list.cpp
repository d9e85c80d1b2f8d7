#include "net/net_ui_event_list.h"

BCNetUIEventList g_bcNetUIEventList;

int BCNetUIEventList::Drain() {
  ++m_iDrainCalls;
  return 0;
}

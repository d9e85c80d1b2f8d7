#include "net/client_event_manager.h"

BCClientEventManager g_bcClientEventMgr;

int BCClientEventManager::Init() {
  m_bInit = 1;
  return 1;
}

int BCClientEventManager::Reset() { return 1; }

void BCClientEventManager::Dispatch() {}

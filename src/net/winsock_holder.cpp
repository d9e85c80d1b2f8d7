/*
 * Pairs the sockets library's start-up with one cleanup; a repeated Stop skips it.
 */
#include "net/winsock_holder.h"

#include "platform/net/socket.h"

WinsockHolder g_winsockHolder;

int WinsockHolder::Start() {
  m_bStarted = PlatNetStartup() == -1 ? 0 : 1;
  return m_bStarted;
}

int WinsockHolder::Stop() {
  if (m_bStarted) {
    PlatNetCleanup();
    m_bStarted = 0;
  }
  return 1;
}

#include "uimgr/ui_events.h"

#include <cstring>

BCUI g_bcUI;

void BCUI::PostUIEvent(const UIEvent& event) {
  std::lock_guard<std::recursive_mutex> lock(m_csEvent);
  if (m_iEventCount >= UI_EVENT_QUEUE_SIZE) return;
  m_aEvents[m_iEventCount++] = event;
}

void BCUI::PostUIEventKind(int iKind) {
  UIEvent event;
  std::memset(&event, 0, sizeof event);
  event.iKind = iKind;
  PostUIEvent(event);
}

void BCUI::PostUIEventInt(int iKind, int a) {
  UIEvent event;
  std::memset(&event, 0, sizeof event);
  event.iKind = iKind;
  event.a = a;
  PostUIEvent(event);
}

void BCUI::PostUIEventNames(int iKind, const char* pszName1, const char* pszName2, int b, int c) {
  UIEvent event;
  std::memset(&event, 0, sizeof event);
  event.iKind = iKind;
  event.b = b;
  event.c = c;
  if (pszName1) std::strncpy(event.szName1, pszName1, UI_EVENT_NAME_SIZE - 1);
  if (pszName2) std::strncpy(event.szName2, pszName2, UI_EVENT_NAME_SIZE - 1);
  PostUIEvent(event);
}

int BCUI::TakeUIEvents(UIEvent* pOut, int iMax) {
  std::lock_guard<std::recursive_mutex> lock(m_csEvent);
  int n = m_iEventCount < iMax ? m_iEventCount : iMax;
  for (int i = 0; i < n; ++i) pOut[i] = m_aEvents[i];
  std::memmove(m_aEvents, m_aEvents + n, sizeof(UIEvent) * size_t(m_iEventCount - n));
  m_iEventCount -= n;
  return n;
}

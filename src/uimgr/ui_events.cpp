// The UI event queue: posting from any thread, the drain on the main thread.
#include "uimgr/ui_events.h"

#include <cstring>
#include <mutex>

#include "core/util/safe_copy_dbcs.h"

BCUI g_bcUI;

UIEvent MakeUIEvent(int kind) {
  UIEvent event;
  std::memset(&event, 0, sizeof event);
  event.kind = kind;
  return event;
}

void BCUI::PostUIEvent(const UIEvent* event) {
  if (!event) return;
  std::lock_guard<std::recursive_mutex> lock(m_csEvent);
  if (m_iEventCount >= UI_EVENT_QUEUE_SIZE) return;
  m_uiEvents[m_iEventCount++] = *event;
}

void BCUI::PostUIEventKind(int kind) {
  UIEvent event = MakeUIEvent(kind);
  PostUIEvent(&event);
}

void BCUI::PostUIEventInt(int kind, intptr_t a) {
  UIEvent event = MakeUIEvent(kind);
  event.a = a;
  PostUIEvent(&event);
}

void BCUI::PostUIEventInt2(int kind, intptr_t a, int c) {
  UIEvent event = MakeUIEvent(kind);
  event.a = a;
  event.c = c;
  PostUIEvent(&event);
}

void BCUI::PostUIEventText(int kind, const char* text) {
  UIEvent event = MakeUIEvent(kind);
  SafeCopyDbcs(event.text, text, UI_EVENT_TEXT_SIZE - 1);
  PostUIEvent(&event);
}

// The fourth argument is the sub-code the chat-ban kinds read from `a`.
void BCUI::PostUIEventNames(int kind, const char* name1, const char* name2, intptr_t a, int c) {
  UIEvent event = MakeUIEvent(kind);
  event.a = a;
  event.c = c;
  SafeCopyDbcs(event.name1(), name1, UI_EVENT_NAME_SIZE - 1);
  SafeCopyDbcs(event.name2(), name2, UI_EVENT_NAME_SIZE - 1);
  PostUIEvent(&event);
}

void BCUI::ProcessEvents() {
  std::lock_guard<std::recursive_mutex> lock(m_csEvent);
  // The count is read again before every event: what an action posts on
  // this thread runs in this pass. Posting never moves a slot, so each
  // event is run in place.
  for (int i = 0; i < m_iEventCount; ++i) {
    UIEvent& event = m_uiEvents[i];
    if (event.kind < 0 || event.kind >= UIE_KIND_COUNT) continue;
    RunUIEvent(event);
  }
  m_iEventCount = 0;
}

int BCUI::GetPendingEventCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csEvent);
  return m_iEventCount;
}

int BCUI::TakePendingEvents(UIEvent* out, int max) {
  std::lock_guard<std::recursive_mutex> lock(m_csEvent);
  int n = 0;
  for (; out && n < max && n < m_iEventCount; ++n) out[n] = m_uiEvents[n];
  m_iEventCount = 0;
  return n;
}

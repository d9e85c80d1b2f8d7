// The UI event queue: the worker thread posts 136-byte events that the UI
// manager runs in its main-thread update. At most 20 wait; a further one is
// dropped without notice.
//
// PLACEHOLDER for the UI manager: only the event record and its locked
// queue with the post wrappers; the windows and the event handling come
// with the UI manager.
#pragma once

#include <cstdint>
#include <mutex>

inline constexpr int UI_EVENT_QUEUE_SIZE = 20;
inline constexpr int UI_EVENT_NAME_SIZE = 17;
inline constexpr int UI_EVENT_SIZE = 136;

enum UIEventKind {
  UIE_SERVER_NOTICE = 40,
};

struct UIEvent {
  int32_t iKind;
  int32_t iPointer;
  int32_t a, b, c, d, e;
  uint8_t byPad28[4];
  char szName1[UI_EVENT_NAME_SIZE];
  char szName2[UI_EVENT_NAME_SIZE];
  uint8_t abyResult[UI_EVENT_SIZE - 66];
};
static_assert(sizeof(UIEvent) == UI_EVENT_SIZE, "a UI event is 136 bytes");

class BCUI {
 public:
  // Copies the event into the queue when fewer than 20 wait; else drops it.
  void PostUIEvent(const UIEvent& event);
  void PostUIEventKind(int iKind);
  void PostUIEventInt(int iKind, int a);
  void PostUIEventNames(int iKind, const char* pszName1, const char* pszName2, int b, int c);
  // Main thread: moves the queued events out, oldest first; answers how many.
  int TakeUIEvents(UIEvent* pOut, int iMax);

  // The per-frame UI step, the edition-1 health notice and the closing
  // notice box (placeholders in ui_update.cpp until the UI manager lands).
  void Update();
  void ShowHealthNotice();
  void ShowClosingNotice();

 private:
  std::recursive_mutex m_csEvent;
  UIEvent m_aEvents[UI_EVENT_QUEUE_SIZE];
  int m_iEventCount = 0;
};

extern BCUI g_bcUI;

// The UI event queue: the worker thread posts 136-byte events that the UI
// manager runs in its main-thread update. At most 20 wait; a further one is
// dropped without notice.
#pragma once

#include <cstdint>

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


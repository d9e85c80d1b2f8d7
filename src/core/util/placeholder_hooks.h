// Where a placeholder reports that it was called. A placeholder stands in
// for a subsystem that is not built yet and does nothing of its own; it
// names the operation it stands for here (with the one value it was given,
// 0 when none), so a test can install a counter and see the caller's
// routing and pacing. Nothing is installed in the program.
#pragma once

struct PlaceholderHooks {
  void (*pfnCalled)(const char* operation, int value) = nullptr;
};
extern PlaceholderHooks g_placeholderHooks;

inline void NotePlaceholderCall(const char* operation, int value = 0) {
  if (g_placeholderHooks.pfnCalled) g_placeholderHooks.pfnCalled(operation, value);
}

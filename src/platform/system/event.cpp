/*
 * Builds events from a flag, a mutex and a condition variable. Setting raises the flag and wakes
 * waiters; a wait returns once it sees the flag and, for an auto-reset event, lowers it under the
 * same lock, so one set releases one waiter.
 */
#include "platform/system/event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/system/clock.h"

struct PlatEvent {
  std::mutex lock;
  std::condition_variable changed;
  bool manualReset = false;
  bool set = false;
};

PlatEvent* PlatCreateEvent(int manualReset, int initialState) {
  auto* event = new PlatEvent;
  event->manualReset = manualReset != 0;
  event->set = initialState != 0;
  return event;
}

void PlatCloseEvent(PlatEvent* event) { delete event; }

int PlatSetEvent(PlatEvent* event) {
  if (!event) return 0;
  {
    // Changing the flag under the lock keeps a waiter from missing it between its test and its
    // sleep.
    std::lock_guard<std::mutex> guard(event->lock);
    event->set = true;
  }
  if (event->manualReset)
    event->changed.notify_all();
  else
    event->changed.notify_one();
  return 1;
}

int PlatResetEvent(PlatEvent* event) {
  if (!event) return 0;
  std::lock_guard<std::mutex> guard(event->lock);
  event->set = false;
  return 1;
}

uint32_t PlatWaitForEvent(PlatEvent* event, uint32_t timeoutMs) {
  if (!event) return WAIT_FAILED;
  std::unique_lock<std::mutex> guard(event->lock);
  auto isSet = [event] { return event->set; };
  bool signalled;
  if (timeoutMs == INFINITE) {
    event->changed.wait(guard, isSet);
    signalled = true;
  } else if (PlatIsFakeClock()) {
    // With fake time nothing blocks: an unset event moves the clock by the whole time-out and
    // reports WAIT_TIMEOUT.
    signalled = event->set;
    if (!signalled) PlatAdvanceFakeClock(timeoutMs);
  } else {
    signalled = event->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), isSet);
  }
  if (!signalled) return WAIT_TIMEOUT;
  if (!event->manualReset) event->set = false;
  return WAIT_OBJECT_0;
}

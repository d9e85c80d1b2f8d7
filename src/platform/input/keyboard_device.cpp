/*
 * Collects key events from an SDL event watch into a queue that callers drain by polling. The
 * watch and the calls on a device share its fields under one mutex, since SDL may run the watch on
 * another thread than the reader's. Events are stored only once a window is set, the buffer size
 * is above zero and the device is acquired. The immediate state bypasses the queue and needs the
 * acquired flag alone.
 */
#include "platform/input/keyboard_device.h"

#include <SDL.h>

#include <cstring>
#include <deque>
#include <mutex>

#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

struct PlatKeyboard {
  std::mutex lock;
  HWND window = nullptr;
  uint32_t capacity = 0;
  int acquired = 0;
  int overflow = 0;
  uint32_t sequence = 0;
  std::deque<PlatKeyEvent> events;
};

namespace {
// Runs for every SDL event as it enters the queue (also for pushed events),
// so the device sees keys whoever drains the queue.
int KeyEventWatch(void* userdata, SDL_Event* event) {
  if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 0;
  if (event->key.repeat) return 0;
  // A zero code marks a scancode with no key code here, so such keys never reach the queue.
  uint8_t dik = PlatDikFromScancode(event->key.keysym.scancode);
  if (dik == 0) return 0;
  auto* device = static_cast<PlatKeyboard*>(userdata);
  std::lock_guard<std::mutex> guard(device->lock);
  if (!device->acquired || device->capacity == 0) return 0;
  // A full queue drops the new event and keeps the older ones. The sequence number does not
  // advance, so a loss shows only in the overflow flag: with capacity 2, a third event is lost and
  // the next one stored is still numbered 3.
  if (device->events.size() >= device->capacity) {
    device->overflow = 1;
    return 0;
  }
  PlatKeyEvent record;
  record.dwOfs = dik;
  record.dwData = event->type == SDL_KEYDOWN ? 0x80u : 0u;
  record.dwTimeStamp = timeGetTime();
  record.dwSequence = ++device->sequence;
  device->events.push_back(record);
  return 0;
}
}  // namespace

int PlatKeyboardCreate(PlatKeyboard** out) {
  if (!out) return PLAT_DIERR_INVALIDPARAM;
  *out = nullptr;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return PLAT_DIERR_NOTINITIALIZED;
  auto* device = new PlatKeyboard;
  // SDL keeps this pointer as the watch's userdata, so the device must stay at this address until
  // PlatKeyboardRelease.
  SDL_AddEventWatch(KeyEventWatch, device);
  *out = device;
  return PLAT_DI_OK;
}

void PlatKeyboardRelease(PlatKeyboard* device) {
  if (!device) return;
  // The watch goes before the delete, because its callback dereferences the device.
  SDL_DelEventWatch(KeyEventWatch, device);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  delete device;
}

int PlatKeyboardSetCooperativeLevel(PlatKeyboard* device, HWND window) {
  if (!device) return PLAT_DIERR_INVALIDPARAM;
  if (!window || !PlatIsWindow(window)) return PLAT_E_HANDLE;
  std::lock_guard<std::mutex> guard(device->lock);
  device->window = window;
  return PLAT_DI_OK;
}

int PlatKeyboardSetBufferSize(PlatKeyboard* device, uint32_t count) {
  if (!device) return PLAT_DIERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(device->lock);
  // Shrinking discards the newest events without setting the overflow flag; 0 empties the queue
  // and stops collection.
  device->capacity = count;
  while (device->events.size() > count) device->events.pop_back();
  return PLAT_DI_OK;
}

int PlatKeyboardAcquire(PlatKeyboard* device) {
  if (!device) return PLAT_DIERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(device->lock);
  if (!device->window) return PLAT_DIERR_INVALIDPARAM;
  device->acquired = 1;
  return PLAT_DI_OK;
}

int PlatKeyboardUnacquire(PlatKeyboard* device) {
  if (!device) return PLAT_DIERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(device->lock);
  // Events already queued stay and can be read after the next acquire.
  device->acquired = 0;
  return PLAT_DI_OK;
}

int PlatKeyboardGetDeviceData(PlatKeyboard* device, PlatKeyEvent* out, uint32_t* count) {
  if (!device || !count) return PLAT_DIERR_INVALIDPARAM;
  std::lock_guard<std::mutex> guard(device->lock);
  // The request is read before *count is cleared, so the error returns below report 0 events
  // taken.
  uint32_t wanted = *count;
  *count = 0;
  if (!device->acquired) return PLAT_DIERR_NOTACQUIRED;
  if (device->capacity == 0) return PLAT_DIERR_NOTBUFFERED;
  while (*count < wanted && !device->events.empty()) {
    if (out) out[*count] = device->events.front();
    device->events.pop_front();
    ++*count;
  }
  // Overflow is reported once, together with the events taken, even if some remain queued.
  int result = device->overflow ? PLAT_DI_BUFFEROVERFLOW : PLAT_DI_OK;
  device->overflow = 0;
  return result;
}

int PlatKeyboardGetDeviceState(PlatKeyboard* device, uint8_t* state256) {
  if (!device || !state256) return PLAT_DIERR_INVALIDPARAM;
  {
    std::lock_guard<std::mutex> guard(device->lock);
    if (!device->acquired) return PLAT_DIERR_NOTACQUIRED;
  }
  std::memset(state256, 0, 256);
  int n = 0;
  const Uint8* keys = SDL_GetKeyboardState(&n);
  // Scancode 0 is SDL's unknown key. Codes are bytes, so they always fit the 256 entries.
  for (int sc = 1; sc < n; ++sc) {
    if (!keys[sc]) continue;
    uint8_t dik = PlatDikFromScancode(sc);
    if (dik) state256[dik] = 0x80;
  }
  return PLAT_DI_OK;
}

#include "core/state/main_thread.h"

#include <thread>

namespace {
// Static initialisation runs on the main thread, before main.
const std::thread::id s_mainThread = std::this_thread::get_id();
}  // namespace

int IsMainThread() { return std::this_thread::get_id() == s_mainThread ? 1 : 0; }

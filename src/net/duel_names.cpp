#include "net/duel_names.h"

#include <cstring>
#include <mutex>

std::atomic<int> g_bDuelChanged{0};

namespace {
std::mutex g_csDuelNames;
BSDuelNames g_szDuelNames{};
}  // namespace

void SetDuelNames(const uint8_t* bytes) {
  if (bytes == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(g_csDuelNames);
    std::memcpy(&g_szDuelNames, bytes, sizeof g_szDuelNames);
    for (auto& name : g_szDuelNames.szNames) name[DUEL_NAME_SIZE - 1] = 0;
  }
  g_bDuelChanged.store(1);
}

void ClearDuelNames() {
  {
    std::lock_guard<std::mutex> lock(g_csDuelNames);
    g_szDuelNames = BSDuelNames{};
  }
  g_bDuelChanged.store(1);
}

BSDuelNames CopyDuelNames() {
  std::lock_guard<std::mutex> lock(g_csDuelNames);
  return g_szDuelNames;
}

/*
 * Keeps one tally per operation name behind a mutex: the installed hook updates it and the two
 * query functions read it.
 */
#include "support/placeholder_calls.h"

#include <map>
#include <mutex>
#include <string>

#include "core/util/placeholder_hooks.h"

namespace {
struct Counts {
  int calls = 0;
  int lastValue = -1;
};
std::mutex g_mutex;
std::map<std::string, Counts> g_counts;

void Count(const char* operation, int value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Counts& c = g_counts[operation];
  ++c.calls;
  c.lastValue = value;
}

Counts Find(const char* operation) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Uses find because operator[] would add an entry for a name that was merely asked about; an
  // unseen name answers 0 calls and -1.
  auto it = g_counts.find(operation);
  return it == g_counts.end() ? Counts{} : it->second;
}
}  // namespace

void InstallPlaceholderCallCounter() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_counts.clear();
  }
  g_placeholderHooks.pfnCalled = Count;
}

int PlaceholderCalls(const char* operation) { return Find(operation).calls; }
int LastPlaceholderValue(const char* operation) { return Find(operation).lastValue; }

/*
 * Keeps the marked names as string copies in one global set, testing for null before a std::string
 * is built from the pointer.
 */
#include "ui/world_overlay/marked_name_set.h"

std::set<std::string> g_markedNameSet;

int IsMarkedName(const char* name) { return name && g_markedNameSet.count(name) ? 1 : 0; }

int AddMarkedName(const char* name) {
  if (name) g_markedNameSet.insert(name);
  return 1;
}

int RemoveMarkedName(const char* name) {
  if (name) g_markedNameSet.erase(name);
  return 1;
}

int ClearMarkedNames() {
  g_markedNameSet.clear();
  return 1;
}

#include "windows/social/chat_lists.h"

#include <strings.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/util/placeholder_hooks.h"
#include "core/util/safe_copy_dbcs.h"

int IsChatBanned(const char*) {
  NotePlaceholderCall("IsChatBanned");
  return 0;
}

namespace {
constexpr int kRefusedNameMax = 16;
std::mutex g_csRefusedNames;
std::vector<std::string> g_refusedNames;
}  // namespace

int IsRefusedName(const char* name) {
  if (name == nullptr || name[0] == 0) return 0;
  std::lock_guard<std::mutex> lock(g_csRefusedNames);
  for (const std::string& refused : g_refusedNames)
    if (strncasecmp(refused.c_str(), name, kRefusedNameMax) == 0) return 1;
  return 0;
}

void AddRefusedName(const char* name) {
  char cut[kRefusedNameMax + 1];
  SafeCopyDbcs(cut, name, kRefusedNameMax);
  if (cut[0] == 0 || IsRefusedName(cut)) return;
  std::lock_guard<std::mutex> lock(g_csRefusedNames);
  g_refusedNames.emplace_back(cut);
}

void ClearRefusedNameList() {
  std::lock_guard<std::mutex> lock(g_csRefusedNames);
  g_refusedNames.clear();
}

#include "platform/system/shell_open.h"

#include <spawn.h>

extern char** environ;

int PlatShellOpen(const char* target) {
  if (target == nullptr || target[0] == '\0') return 0;
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(target), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 0;
  // The handler runs on by itself; its exit is not waited for.
  return 1;
}

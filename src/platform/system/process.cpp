#include "platform/system/process.h"

#include <cstdio>
#include <cstdlib>

void PlatExitProcess(int exitCode) {
  std::fflush(nullptr);
  std::exit(exitCode);
}

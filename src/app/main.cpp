#include <cstdio>

#include "app/client_version.h"

int main(int, char**) {
  std::printf("orun-client %s\n", ORUN_CLIENT_VERSION);
  std::fflush(stdout);
  return 0;
}

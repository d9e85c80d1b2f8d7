#include "frontend/client_options.h"

#include <cstring>

void ClientOptions::SetDefaults() {
  std::memset(this, 0, sizeof(*this));
  iShadowLevel = 2;
  iReserved4 = 2;
  iReserved12 = 1;
  iMusicLevel = 3;
  iEffectLevel = 3;
}

namespace {
ClientOptions Defaults() {
  ClientOptions o;
  o.SetDefaults();
  return o;
}
}  // namespace

ClientOptions g_clientOptions = Defaults();
ClientOptions g_editedOptions = Defaults();

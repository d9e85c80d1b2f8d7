#include "frontend/client_options.h"

#include <cstring>

namespace {
ClientOptions MakeDefaults() {
  ClientOptions o;
  o.SetDefaults();
  return o;
}
}  // namespace

ClientOptions g_clientOptions = MakeDefaults();

void ClientOptions::SetDefaults() {
  std::memset(this, 0, sizeof *this);
  m_aiHead[0] = 2;
  m_aiHead[1] = 2;
  m_aiHead[3] = 1;
  m_iMusicLevel = 3;
  m_iEffectLevel = 3;
}

#include "core/state/client_options.h"

#include <cstring>

namespace {
ClientOptions Defaults() {
  ClientOptions o;
  o.SetDefaults();
  return o;
}
}  // namespace

ClientOptions g_clientOptions = Defaults();
ClientOptions g_editedOptions = Defaults();

void ClientOptions::SetDefaults() {
  std::memset(this, 0, sizeof(*this));
  m_iShadowMode = 2;
  m_iShadowRange = 2;
  m_iViewDistance = 1;
  m_iMusicLevel = 3;
  m_iEffectLevel = 3;
}

void GetOptionBytes(const ClientOptions& o, uint8_t out[3]) {
  out[0] = uint8_t(o.m_iHideAreaChat & 0xFF);
  out[1] = uint8_t(o.m_iRefuseInvites & 0xFF);
  out[2] = uint8_t(o.m_iRefuseRequests & 0xFF);
}

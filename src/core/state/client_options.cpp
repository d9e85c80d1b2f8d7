/*
 * Holds the live and the edited option record, both starting at the defaults. Publishing copies a
 * record over the live one word by word with relaxed atomics, so a reader using LoadOptionWord
 * gets each word whole but may see new and old words side by side. Range checking treats the first
 * 52 integers as an array matched against a table of maxima.
 */
#include "core/state/client_options.h"

#include <atomic>
#include <cstring>
#include <type_traits>

namespace {
ClientOptions Defaults() {
  ClientOptions o;
  o.SetDefaults();
  return o;
}
}  // namespace

ClientOptions g_clientOptions = Defaults();
ClientOptions g_editedOptions = Defaults();

int32_t LoadOptionWord(const int32_t& word) {
  // atomic_ref takes no const object here, so the const is cast away; the word is only read.
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(word)).load(std::memory_order_relaxed);
}

void PublishClientOptions(const ClientOptions& from) {
  static_assert(std::is_standard_layout_v<ClientOptions> && sizeof(ClientOptions) % sizeof(int32_t) == 0,
                "the record is whole 32-bit words");
  if (&from == &g_clientOptions) return;
  const auto* src = reinterpret_cast<const int32_t*>(&from);
  auto* dst = reinterpret_cast<int32_t*>(&g_clientOptions);
  for (size_t i = 0; i < sizeof(ClientOptions) / sizeof(int32_t); ++i)
    std::atomic_ref<int32_t>(dst[i]).store(src[i], std::memory_order_relaxed);
}

void ClientOptions::SetDefaults() {
  // Zeroing first gives every field not set below, the reserved integers included, the default 0.
  std::memset(this, 0, sizeof(*this));
  m_iShadowMode = 2;
  m_iShadowRange = 2;
  m_iViewDistance = 1;
  m_iMusicLevel = 3;
  m_iEffectLevel = 3;
}

namespace {
// The largest value of each of the first 52 integers (the smallest is 0);
// -1 marks a field whose values have no range (bit set, pixels).
constexpr int kKeep = -1;
// Entry i belongs to the integer at offset 4 * i: entry 11 is the bit set at +44, entries 21 and
// 22 the display size at +84 and +88. Moving a field means moving its entry.
constexpr int kMaxima[52] = {
    2, 4, 1, 2,     1, 3,     1,     1,  // +0 .. +28
    6, 6, 1, kKeep, 6, 1,     1,     1,  // +32 .. +60
    1, 4, 1, 1,     1, kKeep, kKeep, 1,  // +64 .. +92
    1, 1, 1, 1,     1, 1,     1,     1,  // +96 .. +124
    1, 1, 1, 1,     1, 1,     1,     1,  // +128 .. +156
    1, 1, 1, 1,     1, 1,     1,     1,  // +160 .. +188
    2, 1, 1, 1,                          // +192 .. +204
};
static_assert(sizeof(kMaxima) / sizeof(kMaxima[0]) * 4 == offsetof(ClientOptions, m_iReserved));
}  // namespace

int ClientOptions::ResetOutOfRangeFields() {
  const ClientOptions defaults = Defaults();
  int32_t fields[52];
  int32_t wanted[52];
  std::memcpy(fields, this, sizeof fields);
  std::memcpy(wanted, &defaults, sizeof wanted);
  int reset = 0;
  for (int i = 0; i < 52; ++i) {
    // A music level of 7 is above its maximum of 6 and goes back to 3, while 6 (off) stays.
    if (kMaxima[i] == kKeep || (fields[i] >= 0 && fields[i] <= kMaxima[i])) continue;
    fields[i] = wanted[i];
    ++reset;
  }
  std::memcpy(this, fields, sizeof fields);
  return reset;
}

void GetOptionBytes(const ClientOptions& o, uint8_t out[3]) {
  out[0] = uint8_t(o.m_iHideAreaChat & 0xFF);
  out[1] = uint8_t(o.m_iRefuseInvites & 0xFF);
  out[2] = uint8_t(o.m_iRefuseRequests & 0xFF);
}

// The two adapter records the client capability report carries over the
// wire, laid out byte for byte as the server expects them: the adapter
// identifier (1,100 bytes) and the device capabilities (304 bytes). The
// member table below is the one description of the capabilities record: the
// back ends write through it and the report's log writer reads through it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/gfx_types.h"

inline constexpr int GFX_ADAPTER_IDENTIFIER_SIZE = 1100;
inline constexpr int GFX_CAPS_RECORD_SIZE = 304;

// Texts are zero-filled fields; a field read back from another machine may
// lack its zero, so readers bound themselves by the field's size.
struct GfxAdapterIdentifier {
  char Driver[512];
  char Description[512];
  char DeviceName[32];
  // The 64-bit driver version as two words: the record has no padding
  // before it.
  uint32_t DriverVersionLow;
  uint32_t DriverVersionHigh;
  uint32_t VendorId;
  uint32_t DeviceId;
  uint32_t SubSysId;
  uint32_t Revision;
  uint8_t DeviceIdentifier[16];
  uint32_t WHQLLevel;

  int64_t DriverVersion() const { return int64_t(uint64_t(DriverVersionHigh) << 32 | DriverVersionLow); }
};
static_assert(sizeof(GfxAdapterIdentifier) == GFX_ADAPTER_IDENTIFIER_SIZE, "the identifier record is 1,100 bytes");
static_assert(offsetof(GfxAdapterIdentifier, DriverVersionLow) == 1056 &&
                  offsetof(GfxAdapterIdentifier, VendorId) == 1064 &&
                  offsetof(GfxAdapterIdentifier, DeviceIdentifier) == 1080 &&
                  offsetof(GfxAdapterIdentifier, WHQLLevel) == 1096,
              "identifier member offsets");

enum GfxCapsMemberKind : uint8_t { GFX_CAPS_INT = 0, GFX_CAPS_FLOAT = 1, GFX_CAPS_RESERVED = 2 };

struct GfxCapsMember {
  const char* name;  // as the report's log prints it
  uint16_t offset;   // bytes from the record's start; every member is 4 bytes
  GfxCapsMemberKind kind;
};

// Every 4-byte member of the capabilities record, in record order (76
// members covering the 304 bytes).
extern const GfxCapsMember* const g_gfxCapsMembers;
extern const int g_iGfxCapsMemberCount;

// The member of that name, or null.
const GfxCapsMember* FindGfxCapsMember(const char* name);

// The record of the capabilities the back ends know (GfxCaps), the rest 0.
void FillGfxCapsRecord(const GfxCaps& caps, uint8_t record[GFX_CAPS_RECORD_SIZE]);
// A member's value as a 32-bit word (floats as their bits).
uint32_t GfxCapsRecordWord(const uint8_t record[GFX_CAPS_RECORD_SIZE], const GfxCapsMember& member);

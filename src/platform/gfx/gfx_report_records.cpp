/*
 * Lays out the device capabilities record from one ordered table of names and kinds. While
 * compiling, each row's position becomes a byte offset, and the finished table is published
 * through two globals. Writing goes by name: the fill routine zeroes the record, then looks up the
 * members it has values for and stores each as four raw bytes. Reading goes by table entry and
 * gives back the same four bytes as a word.
 */
#include "platform/gfx/gfx_report_records.h"

#include <cstring>

namespace {
constexpr GfxCapsMemberKind I = GFX_CAPS_INT;
constexpr GfxCapsMemberKind F = GFX_CAPS_FLOAT;
constexpr GfxCapsMemberKind R = GFX_CAPS_RESERVED;

struct Named {
  const char* name;
  GfxCapsMemberKind kind;
};
// The members in record order; the offsets follow from it (4 bytes each).
constexpr Named kMembers[] = {
    {"DeviceType", I},
    {"AdapterOrdinal", I},
    {"Caps", I},
    {"Caps2", I},
    {"Caps3", I},
    {"PresentationIntervals", I},
    {"CursorCaps", I},
    {"DevCaps", I},
    {"PrimitiveMiscCaps", I},
    {"RasterCaps", I},
    {"ZCmpCaps", I},
    {"SrcBlendCaps", I},
    {"DestBlendCaps", I},
    {"AlphaCmpCaps", I},
    {"ShadeCaps", I},
    {"TextureCaps", I},
    {"TextureFilterCaps", I},
    {"CubeTextureFilterCaps", I},
    {"VolumeTextureFilterCaps", I},
    {"TextureAddressCaps", I},
    {"VolumeTextureAddressCaps", I},
    {"LineCaps", I},
    {"MaxTextureWidth", I},
    {"MaxTextureHeight", I},
    {"MaxVolumeExtent", I},
    {"MaxTextureRepeat", I},
    {"MaxTextureAspectRatio", I},
    {"MaxAnisotropy", I},
    {"MaxVertexW", F},
    {"GuardBandLeft", F},
    {"GuardBandTop", F},
    {"GuardBandRight", F},
    {"GuardBandBottom", F},
    {"ExtentsAdjust", F},
    {"StencilCaps", I},
    {"FVFCaps", I},
    {"TextureOpCaps", I},
    {"MaxTextureBlendStages", I},
    {"MaxSimultaneousTextures", I},
    {"VertexProcessingCaps", I},
    {"MaxActiveLights", I},
    {"MaxUserClipPlanes", I},
    {"MaxVertexBlendMatrices", I},
    {"MaxVertexBlendMatrixIndex", I},
    {"MaxPointSize", F},
    {"MaxPrimitiveCount", I},
    {"MaxVertexIndex", I},
    {"MaxStreams", I},
    {"MaxStreamStride", I},
    {"VertexShaderVersion", I},
    {"MaxVertexShaderConst", I},
    {"PixelShaderVersion", I},
    {"PixelShader1xMaxValue", F},
    {"DevCaps2", I},
    {"MaxNpatchTessellationLevel", F},
    {"Reserved5", R},
    {"MasterAdapterOrdinal", I},
    {"AdapterOrdinalInGroup", I},
    {"NumberOfAdaptersInGroup", I},
    {"DeclTypes", I},
    {"NumSimultaneousRTs", I},
    {"StretchRectFilterCaps", I},
    {"VS20Caps.Caps", I},
    {"VS20Caps.DynamicFlowControlDepth", I},
    {"VS20Caps.NumTemps", I},
    {"VS20Caps.StaticFlowControlDepth", I},
    {"PS20Caps.Caps", I},
    {"PS20Caps.DynamicFlowControlDepth", I},
    {"PS20Caps.NumTemps", I},
    {"PS20Caps.StaticFlowControlDepth", I},
    {"PS20Caps.NumInstructionSlots", I},
    {"VertexTextureFilterCaps", I},
    {"MaxVShaderInstructionsExecuted", I},
    {"MaxPShaderInstructionsExecuted", I},
    {"MaxVertexShader30InstructionSlots", I},
    {"MaxPixelShader30InstructionSlots", I},
};
constexpr int kMemberCount = int(sizeof(kMembers) / sizeof(kMembers[0]));
// A row added or dropped stops the build here, since 76 rows of 4 bytes must give 304. Two rows
// swapped would still pass and would move both values on the wire.
static_assert(kMemberCount * 4 == GFX_CAPS_RECORD_SIZE, "the members cover the 304-byte record");

// Turns row numbers into offsets: TextureCaps is row 15, so it lies at 60, and the last row, 75,
// lies at 300.
struct Table {
  GfxCapsMember members[kMemberCount];
  constexpr Table() : members{} {
    for (int i = 0; i < kMemberCount; ++i) members[i] = {kMembers[i].name, uint16_t(4 * i), kMembers[i].kind};
  }
};
constexpr Table kTable;

// Stores the value in the machine's own byte order. A name the table lacks writes nothing and
// reports nothing, so the spelling must match a row exactly, prefix included, as in
// PS20Caps.StaticFlowControlDepth.
void Put(uint8_t* record, const char* name, uint32_t value) {
  if (const GfxCapsMember* m = FindGfxCapsMember(name)) std::memcpy(record + m->offset, &value, 4);
}
}  // namespace

// Both globals are constant-initialised, so static initialisers in other source files can already
// use them.
const GfxCapsMember* const g_gfxCapsMembers = kTable.members;
const int g_iGfxCapsMemberCount = kMemberCount;

// A linear, case-sensitive search. The result points into the static table, so it stays valid for
// the whole run and must not be freed.
const GfxCapsMember* FindGfxCapsMember(const char* name) {
  if (name == nullptr) return nullptr;
  for (const GfxCapsMember& m : kTable.members)
    if (std::strcmp(m.name, name) == 0) return &m;
  return nullptr;
}

void FillGfxCapsRecord(const GfxCaps& caps, uint8_t record[GFX_CAPS_RECORD_SIZE]) {
  // Cleared first because only 16 of the 76 members are written below; the others, the float
  // members among them, stay 0.
  std::memset(record, 0, GFX_CAPS_RECORD_SIZE);
  Put(record, "DeviceType", uint32_t(caps.DeviceType));
  Put(record, "AdapterOrdinal", caps.AdapterOrdinal);
  Put(record, "TextureCaps", caps.TextureCaps);
  Put(record, "MaxTextureWidth", caps.MaxTextureWidth);
  Put(record, "MaxTextureHeight", caps.MaxTextureHeight);
  Put(record, "MaxTextureBlendStages", caps.MaxTextureBlendStages);
  Put(record, "MaxSimultaneousTextures", caps.MaxSimultaneousTextures);
  Put(record, "MaxActiveLights", caps.MaxActiveLights);
  Put(record, "MaxPrimitiveCount", caps.MaxPrimitiveCount);
  Put(record, "MaxVertexIndex", caps.MaxVertexIndex);
  Put(record, "MaxStreams", caps.MaxStreams);
  Put(record, "VertexShaderVersion", caps.VertexShaderVersion);
  Put(record, "PixelShaderVersion", caps.PixelShaderVersion);
  Put(record, "NumSimultaneousRTs", caps.NumSimultaneousRTs);
  Put(record, "PS20Caps.DynamicFlowControlDepth", uint32_t(caps.PS20DynamicFlowControlDepth));
  Put(record, "PS20Caps.StaticFlowControlDepth", uint32_t(caps.PS20StaticFlowControlDepth));
}

uint32_t GfxCapsRecordWord(const uint8_t record[GFX_CAPS_RECORD_SIZE], const GfxCapsMember& member) {
  uint32_t v = 0;
  // Offset 300 is the last that fits; a member reaching past the record reads as 0. Copying bytes
  // lets the record start at any address.
  if (member.offset + 4 <= GFX_CAPS_RECORD_SIZE) std::memcpy(&v, record + member.offset, 4);
  return v;
}

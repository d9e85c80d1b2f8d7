// The numbers and records of the graphics device layer. The engine was
// written against a fixed-function device whose states, formats and results
// are plain numbers; this header gives those numbers names of our own so the
// engine keeps them exactly, while the back ends (OpenGL, recording null
// device) translate them. Nothing here depends on GL.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

// Result of every device call: 0 is success, failures are negative 32-bit
// codes with the values the engine prints and tests for.
using GfxResult = int32_t;
// Each failure has its top bit set, and the cast keeps that bit pattern in a signed number:
// 0x80004005 becomes -2147467259. A new failure code needs the top bit too, or GfxFailed takes it
// for success.
enum : GfxResult {
  GFX_OK = 0,
  GFX_E_FAIL = static_cast<int32_t>(0x80004005u),
  GFX_E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu),
  GFX_ERR_OUTOFVIDEOMEMORY = static_cast<int32_t>(0x8876017Cu),
  GFX_ERR_WASSTILLDRAWING = static_cast<int32_t>(0x8876021Cu),
  GFX_ERR_DRIVERINTERNALERROR = static_cast<int32_t>(0x88760827u),
  GFX_ERR_NOTFOUND = static_cast<int32_t>(0x88760866u),
  GFX_ERR_DEVICELOST = static_cast<int32_t>(0x88760868u),
  GFX_ERR_DEVICENOTRESET = static_cast<int32_t>(0x88760869u),
  GFX_ERR_NOTAVAILABLE = static_cast<int32_t>(0x8876086Au),
  GFX_ERR_INVALIDCALL = static_cast<int32_t>(0x8876086Cu),
};
// Only the sign is tested, so a positive code would count as success just like GFX_OK.
inline bool GfxFailed(GfxResult r) { return r < 0; }

// The first character lands in the lowest byte, so a little-endian 32-bit load of the same four
// characters from a file gives the same number. The inner uint8_t casts matter where char is
// signed: a character above 0x7F would otherwise widen with its upper bits set and overwrite the
// other three.
constexpr uint32_t GfxFourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// Names list the channels from the highest bits down, so an A8R8G8B8 pixel is the number
// 0xAARRGGBB and lies in little-endian memory as blue, green, red, alpha. Plain formats have small
// numbers and the block formats four-character codes, so a table indexed directly by format is not
// practical.
enum GfxFormat : uint32_t {
  GFX_FMT_UNKNOWN = 0,
  GFX_FMT_R8G8B8 = 20,
  GFX_FMT_A8R8G8B8 = 21,
  GFX_FMT_X8R8G8B8 = 22,
  GFX_FMT_R5G6B5 = 23,
  GFX_FMT_X1R5G5B5 = 24,
  GFX_FMT_A1R5G5B5 = 25,
  GFX_FMT_A4R4G4B4 = 26,
  GFX_FMT_A8 = 28,
  GFX_FMT_D32 = 71,
  GFX_FMT_D24S8 = 75,
  GFX_FMT_D24X8 = 77,
  GFX_FMT_D16 = 80,
  GFX_FMT_INDEX16 = 101,
  GFX_FMT_INDEX32 = 102,
  GFX_FMT_R32F = 114,
  // With the first letter lowest, DXT1 comes to 0x31545844.
  GFX_FMT_DXT1 = GfxFourCC('D', 'X', 'T', '1'),
  GFX_FMT_DXT2 = GfxFourCC('D', 'X', 'T', '2'),
  GFX_FMT_DXT3 = GfxFourCC('D', 'X', 'T', '3'),
  GFX_FMT_DXT4 = GfxFourCC('D', 'X', 'T', '4'),
  GFX_FMT_DXT5 = GfxFourCC('D', 'X', 'T', '5'),
  // Not a pixel format. The enum's size is already fixed by its uint32_t base, so this value has
  // no influence on it.
  GFX_FMT_FORCE_DWORD = 0x7fffffff,
};

enum GfxDevType : uint32_t { GFX_DEVTYPE_HAL = 1, GFX_DEVTYPE_REF = 2, GFX_DEVTYPE_SW = 3 };

enum GfxResourceType : uint32_t {
  GFX_RTYPE_SURFACE = 1,
  GFX_RTYPE_VOLUME = 2,
  GFX_RTYPE_TEXTURE = 3,
  GFX_RTYPE_VOLUMETEXTURE = 4,
  GFX_RTYPE_CUBETEXTURE = 5,
  GFX_RTYPE_VERTEXBUFFER = 6,
  GFX_RTYPE_INDEXBUFFER = 7,
};

enum GfxPool : uint32_t { GFX_POOL_DEFAULT = 0, GFX_POOL_MANAGED = 1, GFX_POOL_SYSTEMMEM = 2, GFX_POOL_SCRATCH = 3 };

// Separate bits, combined with | into the Usage field of the surface and buffer descriptions.
enum : uint32_t {
  GFX_USAGE_RENDERTARGET = 0x1,
  GFX_USAGE_DEPTHSTENCIL = 0x2,
  GFX_USAGE_WRITEONLY = 0x8,
  GFX_USAGE_DYNAMIC = 0x200,
  GFX_USAGE_AUTOGENMIPMAP = 0x400,
};

enum : uint32_t {
  GFX_LOCK_READONLY = 0x10,
  GFX_LOCK_NOSYSLOCK = 0x800,
  GFX_LOCK_NOOVERWRITE = 0x1000,
  GFX_LOCK_DISCARD = 0x2000,
};

// One bit per buffer, so a single clear can name several: colour and depth together are 3, all
// three are 7.
enum : uint32_t { GFX_CLEAR_TARGET = 1, GFX_CLEAR_ZBUFFER = 2, GFX_CLEAR_STENCIL = 4 };

enum : uint32_t {
  GFX_CREATE_MULTITHREADED = 0x4,
  GFX_CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
  GFX_CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

// Numbering starts at 1, so the zero that GfxPresentParams::SwapEffect starts with names none of
// these and has to be replaced by a real choice.
enum : uint32_t { GFX_SWAPEFFECT_DISCARD = 1, GFX_SWAPEFFECT_FLIP = 2, GFX_SWAPEFFECT_COPY = 3 };
enum : uint32_t {
  GFX_PRESENT_INTERVAL_DEFAULT = 0,
  GFX_PRESENT_INTERVAL_ONE = 1,
  GFX_PRESENT_INTERVAL_IMMEDIATE = 0x80000000u
};
enum : uint32_t { GFX_BACKBUFFER_TYPE_MONO = 0 };

// Render states by their device numbers.
enum GfxRenderState : uint32_t {
  // The numbers have wide gaps and are not positions in this list, so a state may be added
  // anywhere but must carry its own device number.
  GFX_RS_ZENABLE = 7,
  GFX_RS_FILLMODE = 8,
  GFX_RS_SHADEMODE = 9,
  GFX_RS_ZWRITEENABLE = 14,
  GFX_RS_ALPHATESTENABLE = 15,
  GFX_RS_LASTPIXEL = 16,
  GFX_RS_SRCBLEND = 19,
  GFX_RS_DESTBLEND = 20,
  GFX_RS_CULLMODE = 22,
  GFX_RS_ZFUNC = 23,
  GFX_RS_ALPHAREF = 24,
  GFX_RS_ALPHAFUNC = 25,
  GFX_RS_DITHERENABLE = 26,
  GFX_RS_ALPHABLENDENABLE = 27,
  GFX_RS_FOGENABLE = 28,
  GFX_RS_SPECULARENABLE = 29,
  GFX_RS_FOGCOLOR = 34,
  GFX_RS_FOGTABLEMODE = 35,
  GFX_RS_FOGSTART = 36,
  GFX_RS_FOGEND = 37,
  GFX_RS_FOGDENSITY = 38,
  GFX_RS_RANGEFOGENABLE = 48,
  GFX_RS_STENCILENABLE = 52,
  GFX_RS_STENCILFAIL = 53,
  GFX_RS_STENCILZFAIL = 54,
  GFX_RS_STENCILPASS = 55,
  GFX_RS_STENCILFUNC = 56,
  GFX_RS_STENCILREF = 57,
  GFX_RS_STENCILMASK = 58,
  GFX_RS_STENCILWRITEMASK = 59,
  GFX_RS_TEXTUREFACTOR = 60,
  GFX_RS_WRAP0 = 128,
  GFX_RS_CLIPPING = 136,
  GFX_RS_LIGHTING = 137,
  GFX_RS_AMBIENT = 139,
  GFX_RS_FOGVERTEXMODE = 140,
  GFX_RS_COLORVERTEX = 141,
  GFX_RS_LOCALVIEWER = 142,
  GFX_RS_NORMALIZENORMALS = 143,
  GFX_RS_DIFFUSEMATERIALSOURCE = 145,
  GFX_RS_SPECULARMATERIALSOURCE = 146,
  GFX_RS_AMBIENTMATERIALSOURCE = 147,
  GFX_RS_EMISSIVEMATERIALSOURCE = 148,
  GFX_RS_VERTEXBLEND = 151,
  GFX_RS_CLIPPLANEENABLE = 152,
  GFX_RS_POINTSIZE = 154,
  GFX_RS_POINTSIZE_MIN = 155,
  GFX_RS_POINTSPRITEENABLE = 156,
  GFX_RS_POINTSCALEENABLE = 157,
  GFX_RS_MULTISAMPLEANTIALIAS = 161,
  GFX_RS_MULTISAMPLEMASK = 162,
  GFX_RS_POINTSIZE_MAX = 166,
  GFX_RS_INDEXEDVERTEXBLENDENABLE = 167,
  GFX_RS_COLORWRITEENABLE = 168,
  GFX_RS_TWEENFACTOR = 170,
  GFX_RS_BLENDOP = 171,
  GFX_RS_SCISSORTESTENABLE = 174,
  GFX_RS_SLOPESCALEDEPTHBIAS = 175,
  GFX_RS_DEPTHBIAS = 195,
  GFX_RS_SEPARATEALPHABLENDENABLE = 206,
  GFX_RS_SRCBLENDALPHA = 207,
  GFX_RS_DESTBLENDALPHA = 208,
  GFX_RS_BLENDOPALPHA = 209,
};
// One more than the highest state above, 209, so an array of this length can be indexed by state
// number directly, with the gaps as unused entries. A state numbered 210 or more needs this raised
// first.
inline constexpr uint32_t GFX_RS_COUNT = 210;

// Texture-stage states.
enum GfxTextureStageState : uint32_t {
  GFX_TSS_COLOROP = 1,
  GFX_TSS_COLORARG1 = 2,
  GFX_TSS_COLORARG2 = 3,
  GFX_TSS_ALPHAOP = 4,
  GFX_TSS_ALPHAARG1 = 5,
  GFX_TSS_ALPHAARG2 = 6,
  GFX_TSS_BUMPENVMAT00 = 7,
  GFX_TSS_BUMPENVMAT01 = 8,
  GFX_TSS_BUMPENVMAT10 = 9,
  GFX_TSS_BUMPENVMAT11 = 10,
  GFX_TSS_TEXCOORDINDEX = 11,
  GFX_TSS_BUMPENVLSCALE = 22,
  GFX_TSS_BUMPENVLOFFSET = 23,
  GFX_TSS_TEXTURETRANSFORMFLAGS = 24,
  GFX_TSS_COLORARG0 = 26,
  GFX_TSS_ALPHAARG0 = 27,
  GFX_TSS_RESULTARG = 28,
  GFX_TSS_CONSTANT = 32,
};
// Highest stage state, 32, plus one, for tables indexed by state number.
inline constexpr uint32_t GFX_TSS_COUNT = 33;
// Goes together with the eight texture transform slots and the eight coordinate entries of
// GfxVertexLayout; changing one means changing all of them.
inline constexpr uint32_t GFX_MAX_STAGES = 8;

// Sampler states.
enum GfxSamplerState : uint32_t {
  GFX_SAMP_ADDRESSU = 1,
  GFX_SAMP_ADDRESSV = 2,
  GFX_SAMP_ADDRESSW = 3,
  GFX_SAMP_BORDERCOLOR = 4,
  GFX_SAMP_MAGFILTER = 5,
  GFX_SAMP_MINFILTER = 6,
  GFX_SAMP_MIPFILTER = 7,
  GFX_SAMP_MIPMAPLODBIAS = 8,
  GFX_SAMP_MAXMIPLEVEL = 9,
  GFX_SAMP_MAXANISOTROPY = 10,
};
// Larger than the named states need: they end at 10, while a table of this length also has entries
// 11 to 13.
inline constexpr uint32_t GFX_SAMP_COUNT = 14;

// Stage combiner operations.
enum GfxTextureOp : uint32_t {
  // Disabling is operation 1, not 0, so a zero-filled state table holds no valid operation until
  // it is given defaults.
  GFX_TOP_DISABLE = 1,
  GFX_TOP_SELECTARG1 = 2,
  GFX_TOP_SELECTARG2 = 3,
  GFX_TOP_MODULATE = 4,
  GFX_TOP_MODULATE2X = 5,
  GFX_TOP_MODULATE4X = 6,
  GFX_TOP_ADD = 7,
  GFX_TOP_ADDSIGNED = 8,
  GFX_TOP_ADDSIGNED2X = 9,
  GFX_TOP_SUBTRACT = 10,
  GFX_TOP_ADDSMOOTH = 11,
  GFX_TOP_BLENDDIFFUSEALPHA = 12,
  GFX_TOP_BLENDTEXTUREALPHA = 13,
  GFX_TOP_BLENDFACTORALPHA = 14,
  GFX_TOP_BLENDTEXTUREALPHAPM = 15,
  GFX_TOP_BLENDCURRENTALPHA = 16,
  GFX_TOP_PREMODULATE = 17,
  GFX_TOP_MODULATEALPHA_ADDCOLOR = 18,
  GFX_TOP_MODULATECOLOR_ADDALPHA = 19,
  GFX_TOP_MODULATEINVALPHA_ADDCOLOR = 20,
  GFX_TOP_MODULATEINVCOLOR_ADDALPHA = 21,
  GFX_TOP_BUMPENVMAP = 22,
  GFX_TOP_BUMPENVMAPLUMINANCE = 23,
  GFX_TOP_DOTPRODUCT3 = 24,
  GFX_TOP_MULTIPLYADD = 25,
  GFX_TOP_LERP = 26,
};

// Stage combiner arguments and their modifiers.
enum : uint32_t {
  // The low four bits are a number that picks the source, and the two modifiers are bits above
  // them. 0x12 is therefore the complement of the texture: 0x12 & 0x0f gives 2, and 0x10 is left
  // as the modifier. Mask before comparing with a source.
  GFX_TA_SELECTMASK = 0x0f,
  GFX_TA_DIFFUSE = 0,
  GFX_TA_CURRENT = 1,
  GFX_TA_TEXTURE = 2,
  GFX_TA_TFACTOR = 3,
  GFX_TA_SPECULAR = 4,
  GFX_TA_TEMP = 5,
  GFX_TA_CONSTANT = 6,
  GFX_TA_COMPLEMENT = 0x10,
  GFX_TA_ALPHAREPLICATE = 0x20,
};

// Texture-coordinate index: low bits pick the vertex's set, high bits
// generate coordinates instead.
enum : uint32_t {
  // The generators are numbers in the upper half, not separate bits: 0x30000 is the reflection
  // vector, not normal and position together. Compare the whole upper half instead of testing one
  // bit. 0x20001 means camera-space position with 1 in the low bits.
  GFX_TCI_PASSTHRU = 0,
  GFX_TCI_CAMERASPACENORMAL = 0x10000,
  GFX_TCI_CAMERASPACEPOSITION = 0x20000,
  GFX_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
  GFX_TCI_SPHEREMAP = 0x40000,
};

// The count is a number in the low bits and PROJECTED is a flag added on top, so 259 is three
// coordinates with projection. Strip the flag before comparing counts.
enum : uint32_t {
  GFX_TTFF_DISABLE = 0,
  GFX_TTFF_COUNT1 = 1,
  GFX_TTFF_COUNT2 = 2,
  GFX_TTFF_COUNT3 = 3,
  GFX_TTFF_COUNT4 = 4,
  GFX_TTFF_PROJECTED = 256,
};

enum : uint32_t { GFX_TEXF_NONE = 0, GFX_TEXF_POINT = 1, GFX_TEXF_LINEAR = 2, GFX_TEXF_ANISOTROPIC = 3 };
enum : uint32_t {
  GFX_TADDRESS_WRAP = 1,
  GFX_TADDRESS_MIRROR = 2,
  GFX_TADDRESS_CLAMP = 3,
  GFX_TADDRESS_BORDER = 4,
  GFX_TADDRESS_MIRRORONCE = 5,
};

enum : uint32_t {
  GFX_BLEND_ZERO = 1,
  GFX_BLEND_ONE = 2,
  GFX_BLEND_SRCCOLOR = 3,
  GFX_BLEND_INVSRCCOLOR = 4,
  GFX_BLEND_SRCALPHA = 5,
  GFX_BLEND_INVSRCALPHA = 6,
  GFX_BLEND_DESTALPHA = 7,
  GFX_BLEND_INVDESTALPHA = 8,
  GFX_BLEND_DESTCOLOR = 9,
  GFX_BLEND_INVDESTCOLOR = 10,
  GFX_BLEND_SRCALPHASAT = 11,
  GFX_BLEND_BOTHSRCALPHA = 12,
  GFX_BLEND_BOTHINVSRCALPHA = 13,
  GFX_BLEND_BLENDFACTOR = 14,
  GFX_BLEND_INVBLENDFACTOR = 15,
};
enum : uint32_t {
  GFX_BLENDOP_ADD = 1,
  GFX_BLENDOP_SUBTRACT = 2,
  GFX_BLENDOP_REVSUBTRACT = 3,
  GFX_BLENDOP_MIN = 4,
  GFX_BLENDOP_MAX = 5
};
// Less 1, the value is a set of accepted outcomes: 1 for less, 2 for equal, 4 for greater.
// LESSEQUAL is 4, and 4 - 1 = 3 accepts less and equal; ALWAYS is 8, and 7 accepts all three.
enum : uint32_t {
  GFX_CMP_NEVER = 1,
  GFX_CMP_LESS = 2,
  GFX_CMP_EQUAL = 3,
  GFX_CMP_LESSEQUAL = 4,
  GFX_CMP_GREATER = 5,
  GFX_CMP_NOTEQUAL = 6,
  GFX_CMP_GREATEREQUAL = 7,
  GFX_CMP_ALWAYS = 8,
};
enum : uint32_t { GFX_CULL_NONE = 1, GFX_CULL_CW = 2, GFX_CULL_CCW = 3 };
enum : uint32_t { GFX_FILL_POINT = 1, GFX_FILL_WIREFRAME = 2, GFX_FILL_SOLID = 3 };
enum : uint32_t { GFX_SHADE_FLAT = 1, GFX_SHADE_GOURAUD = 2, GFX_SHADE_PHONG = 3 };
enum : uint32_t { GFX_FOG_NONE = 0, GFX_FOG_EXP = 1, GFX_FOG_EXP2 = 2, GFX_FOG_LINEAR = 3 };
enum : uint32_t { GFX_MCS_MATERIAL = 0, GFX_MCS_COLOR1 = 1, GFX_MCS_COLOR2 = 2 };
// INCRSAT and DECRSAT stop at the ends of the stencil range, while INCR and DECR wrap around.
enum : uint32_t {
  GFX_STENCILOP_KEEP = 1,
  GFX_STENCILOP_ZERO = 2,
  GFX_STENCILOP_REPLACE = 3,
  GFX_STENCILOP_INCRSAT = 4,
  GFX_STENCILOP_DECRSAT = 5,
  GFX_STENCILOP_INVERT = 6,
  GFX_STENCILOP_INCR = 7,
  GFX_STENCILOP_DECR = 8,
};

// Transform slots.
enum GfxTransformState : uint32_t {
  // The texture matrix of stage n is slot GFX_TS_TEXTURE0 + n, so stage 3 uses slot 19, and the
  // eight slots match GFX_MAX_STAGES. WORLD stands far apart at 256, so an array indexed by slot
  // would need 257 entries.
  GFX_TS_VIEW = 2,
  GFX_TS_PROJECTION = 3,
  GFX_TS_TEXTURE0 = 16,
  GFX_TS_TEXTURE1 = 17,
  GFX_TS_TEXTURE2 = 18,
  GFX_TS_TEXTURE3 = 19,
  GFX_TS_TEXTURE4 = 20,
  GFX_TS_TEXTURE5 = 21,
  GFX_TS_TEXTURE6 = 22,
  GFX_TS_TEXTURE7 = 23,
  GFX_TS_WORLD = 256,
};

// The type decides how many vertices a primitive count stands for: ten triangles take 30 vertices
// as a list but 12 as a strip or fan, and ten lines take 20 as a list but 11 as a strip.
enum GfxPrimitiveType : uint32_t {
  GFX_PT_POINTLIST = 1,
  GFX_PT_LINELIST = 2,
  GFX_PT_LINESTRIP = 3,
  GFX_PT_TRIANGLELIST = 4,
  GFX_PT_TRIANGLESTRIP = 5,
  GFX_PT_TRIANGLEFAN = 6,
};

// Vertex layout bits.
enum : uint32_t {
  // The position kinds are numbers within GFX_FVF_POSITION_MASK, not flags. XYZB1 is 6, which
  // contains the bits of both XYZ (2) and XYZRHW (4), so a test such as fvf & GFX_FVF_XYZRHW would
  // match it wrongly. Mask first, then compare for equality.
  GFX_FVF_XYZ = 0x002,
  GFX_FVF_XYZRHW = 0x004,
  GFX_FVF_XYZB1 = 0x006,
  GFX_FVF_XYZB2 = 0x008,
  GFX_FVF_XYZB3 = 0x00a,
  GFX_FVF_XYZB4 = 0x00c,
  GFX_FVF_XYZB5 = 0x00e,
  GFX_FVF_XYZW = 0x4002,
  GFX_FVF_POSITION_MASK = 0x400e,
  GFX_FVF_NORMAL = 0x010,
  GFX_FVF_PSIZE = 0x020,
  GFX_FVF_DIFFUSE = 0x040,
  GFX_FVF_SPECULAR = 0x080,
  // The texture set count is a number in these four bits, not one bit per set. Position, normal,
  // diffuse and one set make 0x152, and (0x152 & 0xf00) >> 8 gives 1.
  GFX_FVF_TEXCOUNT_MASK = 0xf00,
  // A shift distance, not a layout bit; it must not be combined into a layout, where 8 would read
  // as XYZB2.
  GFX_FVF_TEXCOUNT_SHIFT = 8,
  GFX_FVF_TEX0 = 0x000,
  GFX_FVF_TEX1 = 0x100,
  GFX_FVF_TEX2 = 0x200,
  GFX_FVF_TEX3 = 0x300,
  GFX_FVF_TEX4 = 0x400,
  GFX_FVF_LASTBETA_UBYTE4 = 0x1000,
};

enum GfxLightType : uint32_t { GFX_LIGHT_POINT = 1, GFX_LIGHT_SPOT = 2, GFX_LIGHT_DIRECTIONAL = 3 };
// A count, so the highest valid light index is one less.
inline constexpr uint32_t GFX_MAX_LIGHTS = 11;  // lights 0 to 10

struct GfxDisplayMode {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t RefreshRate = 0;
  GfxFormat Format = GFX_FMT_UNKNOWN;
};

// Texture size rules of GfxCaps::TextureCaps.
enum : uint32_t { GFX_PTEXTURECAPS_POW2 = 0x2, GFX_PTEXTURECAPS_NONPOW2CONDITIONAL = 0x100 };

// The adapter's capabilities, the fields the engine reads.
struct GfxCaps {
  // Both back ends ask for power-of-two texture sides, as the hardware the
  // picture layouts were made on did, so pictures load alike on either.
  uint32_t TextureCaps = GFX_PTEXTURECAPS_POW2;
  GfxDevType DeviceType = GFX_DEVTYPE_HAL;
  uint32_t AdapterOrdinal = 0;
  // The limits below start at zero, so a back end has to write its own before the engine can size
  // anything by them.
  uint32_t MaxTextureWidth = 0;
  uint32_t MaxTextureHeight = 0;
  uint32_t MaxTextureBlendStages = 0;
  uint32_t MaxSimultaneousTextures = 0;
  uint32_t MaxActiveLights = 0;
  uint32_t MaxPrimitiveCount = 0;
  uint32_t MaxVertexIndex = 0;
  uint32_t MaxStreams = 0;
  // Zero lies below any value GfxVertexShaderVersion builds, so an unset field fails every
  // minimum-version test.
  uint32_t VertexShaderVersion = 0;  // 0xFFFE0000 | major << 8 | minor
  uint32_t PixelShaderVersion = 0;   // 0xFFFF0000 | major << 8 | minor
  uint32_t NumSimultaneousRTs = 0;
  // Flow-control depths of shader model 2 pixel programs.
  int32_t PS20DynamicFlowControlDepth = 0;
  int32_t PS20StaticFlowControlDepth = 0;
};
// Version 2.0 becomes 0xFFFE0200. The major number sits above the minor, so versions of one kind
// can be compared with < and >=. The minor must stay below 256, or it spills into the major.
constexpr uint32_t GfxVertexShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFE0000u | major << 8 | minor; }
constexpr uint32_t GfxPixelShaderVersion(uint32_t major, uint32_t minor) { return 0xFFFF0000u | major << 8 | minor; }

// How a device presents; the window is the platform window handle (an
// SDL_Window* for the OpenGL back end), kept opaque here.
struct GfxPresentParams {
  uint32_t BackBufferWidth = 0;
  uint32_t BackBufferHeight = 0;
  GfxFormat BackBufferFormat = GFX_FMT_UNKNOWN;
  uint32_t BackBufferCount = 0;
  uint32_t MultiSampleType = 0;
  uint32_t MultiSampleQuality = 0;
  uint32_t SwapEffect = 0;
  // A plain pointer that this record does not own: copying the record copies the handle, and
  // destroying it leaves the window alone.
  void* hDeviceWindow = nullptr;
  // An integer used as a truth value. It starts at 0, so a caller who wants a window has to set
  // it.
  int32_t Windowed = 0;
  int32_t EnableAutoDepthStencil = 0;
  GfxFormat AutoDepthStencilFormat = GFX_FMT_UNKNOWN;
  uint32_t Flags = 0;
  uint32_t FullScreen_RefreshRateInHz = 0;
  uint32_t PresentationInterval = 0;
};

struct GfxViewport {
  // A default viewport covers no pixels although its depth range is already the full 0 to 1, so
  // width and height must be filled in.
  uint32_t X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0.0f, MaxZ = 1.0f;
};

struct GfxRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct GfxPoint {
  int32_t x = 0, y = 0;
};

struct GfxLockedRect {
  // Step from row to row by this many bytes, not by width times pixel size, since rows may be
  // padded.
  int32_t Pitch = 0;
  // Being void*, it must be cast to a byte pointer before Pitch is added.
  void* pBits = nullptr;
};

struct GfxSurfaceDesc {
  GfxFormat Format = GFX_FMT_UNKNOWN;
  GfxResourceType Type = GFX_RTYPE_SURFACE;
  uint32_t Usage = 0;
  GfxPool Pool = GFX_POOL_DEFAULT;
  uint32_t Width = 0, Height = 0;
};

struct GfxBufferDesc {
  GfxFormat Format = GFX_FMT_UNKNOWN;  // index format for index buffers
  // Starts as a vertex buffer, so describing an index buffer means setting this as well as Format.
  GfxResourceType Type = GFX_RTYPE_VERTEXBUFFER;
  uint32_t Usage = 0;
  GfxPool Pool = GFX_POOL_DEFAULT;
  uint32_t Size = 0;
  uint32_t FVF = 0;
};

struct GfxLight {
  GfxLightType Type = GFX_LIGHT_DIRECTIONAL;
  // Specular comes before Ambient here, the reverse of GfxMaterial. Initialising either record by
  // position, or copying colours across in order, swaps the two without an error from the
  // compiler.
  ColorF Diffuse, Specular, Ambient;
  Vec3 Position, Direction;
  float Range = 0, Falloff = 0, Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0, Theta = 0, Phi = 0;
};

struct GfxMaterial {
  ColorF Diffuse, Ambient, Specular, Emissive;
  float Power = 0;
};

struct GfxGammaRamp {
  // Unlike the other records here, the arrays have no initial values: a local GfxGammaRamp
  // declared without braces holds undefined entries, so fill all 256 of each colour before use.
  uint16_t red[256], green[256], blue[256];
};

// Vertex layout helpers shared by both back ends and the engine.
struct GfxVertexLayout {
  uint32_t stride = 0;
  uint32_t positionFloats = 0;  // 3 (XYZ), 4 (XYZRHW), 3 + betas
  bool rhw = false;
  // 0xFFFFFFFF marks a part the vertex lacks, here and in the two colour offsets. Test for it
  // before adding the offset to a vertex address.
  uint32_t normalOffset = 0xFFFFFFFF;
  uint32_t diffuseOffset = 0xFFFFFFFF;
  uint32_t specularOffset = 0xFFFFFFFF;
  uint32_t texCount = 0;
  // Unused entries are 0 rather than the 0xFFFFFFFF marker, so texCount, not the offset, tells
  // which entries are valid.
  uint32_t texOffset[8] = {};
  uint32_t texFloats[8] = {};
};
GfxVertexLayout GfxDescribeFvf(uint32_t fvf);
uint32_t GfxFvfStride(uint32_t fvf);
// Vertices used by a draw of count primitives of a type.
uint32_t GfxVertexCountOf(GfxPrimitiveType type, uint32_t primitiveCount);

// Bytes per pixel of an uncompressed format, 0 for block formats and unknown.
uint32_t GfxFormatBytesPerPixel(GfxFormat fmt);
bool GfxIsBlockFormat(GfxFormat fmt);
// Row pitch and total bytes of one level of the format (block rows for DXT).
uint32_t GfxFormatPitch(GfxFormat fmt, uint32_t width);
// Counts rows of GfxFormatPitch bytes each, so a level's size is the product of the two. A 256 x
// 256 DXT1 level has 64 block rows of 512 bytes, 32768 in all.
uint32_t GfxFormatRows(GfxFormat fmt, uint32_t height);
bool GfxIsDepthFormat(GfxFormat fmt);

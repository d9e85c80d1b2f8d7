/*
 * Runs a fixed-function style drawing interface on an OpenGL 2.1 compatibility context made
 * through SDL. State changes reach the device as dirty bits; DoDraw turns the marked parts into GL
 * calls in a fixed order, brings vertex and index data into place and draws into a framebuffer
 * object. Targets keep their top row first, so projections mirror y and Present flips the picture
 * on its way to the window. Textures, surfaces and buffers put their GL names on a shared garbage
 * list when destroyed, and the device deletes them with its context current. GLApi reports modes
 * and formats and creates the device, which has to pass Init before it is handed out.
 */
#include "platform/gfx/gfx_gl_device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gfx/gfx_device_base.h"
#include "platform/gfx/gfx_effect_gl.h"
#include "platform/gfx/gfx_report_records.h"
#include "platform/window/video_start.h"

namespace {

// ---- small matrix helpers (row-vector convention, like the engine's)

Mat4 Mul(const Mat4& a, const Mat4& b) {
  // With row vectors the left factor applies first: Mul(world, view) takes a point through world
  // and then through view, so swapping the arguments changes the result.
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

// No transpose is needed. GL reads 16 floats column by column for column vectors, which is the
// same memory order as row-vector matrices stored row by row: a translation in m[3][0..2] lands in
// elements 12 to 14, where GL expects it.
void LoadMatrix(const Mat4& m) { glLoadMatrixf(&m.m[0][0]); }

// Some render states hold a float's bits in a 32-bit integer. Copying the bytes keeps the bits, so
// 0x3F800000 gives 1.0, where a numeric cast would give 1065353216.
float AsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Takes the channels from 0xAARRGGBB and writes them in GL's order r, g, b, a. 0x80FF0000 gives
// (1, 0, 0, 0.502).
void ArgbToFloats(uint32_t c, float out[4]) {
  out[0] = float((c >> 16) & 0xFF) / 255.0f;
  out[1] = float((c >> 8) & 0xFF) / 255.0f;
  out[2] = float(c & 0xFF) / 255.0f;
  out[3] = float(c >> 24) / 255.0f;
}

void ColorToFloats(const ColorF& c, float out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// ---- GL objects released from any thread, deleted on the device's thread

struct GlGarbage {
  // Guards the three lists and the flag below, since a destructor may add names on one thread
  // while the device empties the lists on another.
  std::mutex lock;
  std::vector<GLuint> textures;
  std::vector<GLuint> renderbuffers;
  std::vector<GLuint> buffers;
  bool deviceGone = false;
};

// Makes no GL call, so it may run on a thread without a context. A zero name means there is
// nothing of that kind to delete, which lets each destructor pass just the names it owns.
void Discard(const std::shared_ptr<GlGarbage>& g, GLuint tex, GLuint rb, GLuint buffer = 0) {
  if (!g || (!tex && !rb && !buffer)) return;
  std::lock_guard<std::mutex> l(g->lock);
  if (g->deviceGone) return;  // the context and its objects are gone already
  if (tex) g->textures.push_back(tex);
  if (rb) g->renderbuffers.push_back(rb);
  if (buffer) g->buffers.push_back(buffer);
}

// How GL stores and reads one surface format. An internal format of 0 marks a format without a GL
// counterpart, which callers test before they use the rest; compressed formats leave format and
// type at 0 because their upload call takes neither.
struct GlFormat {
  GLint internal = 0;
  GLenum format = 0;
  GLenum type = 0;
  bool compressed = false;
};

// The packed _REV types read each pixel as one integer with alpha in the top bits, which matches
// the A8R8G8B8 layout. The X formats get an internal format without alpha, so sampling returns
// alpha 1 whatever the unused bits hold. DXT2 and DXT4 decode like DXT3 and DXT5. Depth formats
// fall to the empty default and are handled by their owners.
GlFormat GlFormatOf(GfxFormat f) {
  switch (f) {
    case GFX_FMT_A8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
    case GFX_FMT_X8R8G8B8: return {GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
    case GFX_FMT_A1R5G5B5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    case GFX_FMT_X1R5G5B5: return {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
    case GFX_FMT_A4R4G4B4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
    case GFX_FMT_R5G6B5: return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
    case GFX_FMT_A8: return {GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, false};
    case GFX_FMT_R32F: return {GL_R32F, GL_RED, GL_FLOAT, false};
    case GFX_FMT_DXT1: return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true};
    case GFX_FMT_DXT2:
    case GFX_FMT_DXT3: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true};
    case GFX_FMT_DXT4:
    case GFX_FMT_DXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true};
    default: return {};
  }
}

// An unknown value maps to GL_ALWAYS, so the test then rejects nothing.
GLenum GlCompare(uint32_t c) {
  switch (c) {
    case GFX_CMP_NEVER: return GL_NEVER;
    case GFX_CMP_LESS: return GL_LESS;
    case GFX_CMP_EQUAL: return GL_EQUAL;
    case GFX_CMP_LESSEQUAL: return GL_LEQUAL;
    case GFX_CMP_GREATER: return GL_GREATER;
    case GFX_CMP_NOTEQUAL: return GL_NOTEQUAL;
    case GFX_CMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// The two BOTH factors, which set source and destination together, are not in this table;
// ApplyRenderStates resolves them before it asks here. A value that is not listed becomes GL_ONE.
GLenum GlBlend(uint32_t b) {
  switch (b) {
    case GFX_BLEND_ZERO: return GL_ZERO;
    case GFX_BLEND_ONE: return GL_ONE;
    case GFX_BLEND_SRCCOLOR: return GL_SRC_COLOR;
    case GFX_BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case GFX_BLEND_SRCALPHA: return GL_SRC_ALPHA;
    case GFX_BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case GFX_BLEND_DESTALPHA: return GL_DST_ALPHA;
    case GFX_BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case GFX_BLEND_DESTCOLOR: return GL_DST_COLOR;
    case GFX_BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case GFX_BLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    case GFX_BLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
    case GFX_BLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
  }
}

GLenum GlBlendOp(uint32_t op) {
  switch (op) {
    case GFX_BLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case GFX_BLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case GFX_BLENDOP_MIN: return GL_MIN;
    case GFX_BLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

// The SAT forms stop at the ends of the stencil range (GL_INCR, GL_DECR), while the plain forms
// wrap around (GL_INCR_WRAP, GL_DECR_WRAP). The similar names make them easy to swap.
GLenum GlStencilOp(uint32_t op) {
  switch (op) {
    case GFX_STENCILOP_ZERO: return GL_ZERO;
    case GFX_STENCILOP_REPLACE: return GL_REPLACE;
    case GFX_STENCILOP_INCRSAT: return GL_INCR;
    case GFX_STENCILOP_DECRSAT: return GL_DECR;
    case GFX_STENCILOP_INVERT: return GL_INVERT;
    case GFX_STENCILOP_INCR: return GL_INCR_WRAP;
    case GFX_STENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

GLenum GlPrimitive(GfxPrimitiveType t) {
  switch (t) {
    case GFX_PT_POINTLIST: return GL_POINTS;
    case GFX_PT_LINELIST: return GL_LINES;
    case GFX_PT_LINESTRIP: return GL_LINE_STRIP;
    case GFX_PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case GFX_PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// Mirror-once is given the repeating mirror, which yields the same texels for coordinates from -1
// to 1 and differs beyond that.
GLint GlAddress(uint32_t a) {
  switch (a) {
    case GFX_TADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case GFX_TADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case GFX_TADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case GFX_TADDRESS_MIRRORONCE: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
  }
}

class GLDevice;

// A texture with its GL object; uploads the levels written since the last
// use.
class GLTexture : public GfxMemTexture {
 public:
  GLTexture(std::shared_ptr<GlGarbage> g, uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GfxFormat fmt,
            GfxPool pool, GfxResourceTracker* t)
      : GfxMemTexture(w, h, levels, usage, fmt, pool, t), m_garbage(std::move(g)) {}
  ~GLTexture() override { Discard(m_garbage, m_name, 0); }

  // Creates the GL object on the first call, so the context has to be current then. For an
  // ordinary texture the name has no storage until Upload has run.
  GLuint Name() {
    if (!m_name) Allocate();
    return m_name;
  }
  // Makes the GL object current with the memory copy (main thread only).
  void Upload();
  bool IsRenderTarget() const { return (Usage() & GFX_USAGE_RENDERTARGET) != 0; }
  bool IsDepth() const { return (Usage() & GFX_USAGE_DEPTHSTENCIL) != 0; }

  // The sampler values last written to this GL object, in the order ApplySampler lists them. GL
  // keeps them per texture, so the cache lives here and not in the device. The starting pattern
  // makes the first comparison fail, so everything is written once.
  uint32_t m_applied[6] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};

 private:
  void Allocate();
  std::shared_ptr<GlGarbage> m_garbage;
  GLuint m_name = 0;
};

// Leaves the new object bound on the active unit. Depth textures and render targets get storage
// for each level now, because they are attached to a framebuffer before anything is uploaded; an
// ordinary texture gets its storage in Upload.
void GLTexture::Allocate() {
  glGenTextures(1, &m_name);
  glBindTexture(GL_TEXTURE_2D, m_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // GL treats a mipmapped texture as incomplete unless the chain reaches its maximum level, which
  // by default is far beyond what a short chain has. With 3 levels the maximum is set to 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(GetLevelCount()) - 1);
  GlFormat f = GlFormatOf(Format());
  if (IsDepth()) {
    // Depth textures serve as the depth surface of render-to-texture passes.
    bool d16 = Format() == GFX_FMT_D16;
    for (uint32_t i = 0; i < GetLevelCount(); ++i) {
      GfxMemSurface* s = Level(i);
      glTexImage2D(GL_TEXTURE_2D, GLint(i), d16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8, GLsizei(s->Desc().Width),
                   GLsizei(s->Desc().Height), 0, d16 ? GL_DEPTH_COMPONENT : GL_DEPTH_STENCIL,
                   d16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT_24_8, nullptr);
      // The picture of this level is made on the card, so the memory copy counts as written and is
      // not waiting to be sent.
      s->m_bDirty = false;
    }
  } else if (IsRenderTarget()) {
    for (uint32_t i = 0; i < GetLevelCount(); ++i) {
      GfxMemSurface* s = Level(i);
      glTexImage2D(GL_TEXTURE_2D, GLint(i), f.internal, GLsizei(s->Desc().Width), GLsizei(s->Desc().Height), 0,
                   f.format, f.type, nullptr);
      s->m_bDirty = false;
    }
  }
  for (auto& a : m_applied) a = 0xFFFFFFFFu;
}

// Binds the texture only when a level has to be sent, so callers bind it themselves afterwards. It
// works on the active unit, which the caller has to choose first. Targets and depth textures
// return early, since uploading their memory copy would overwrite what was drawn.
void GLTexture::Upload() {
  if (!m_name) Allocate();
  if (IsRenderTarget() || IsDepth() || !AnyLevelDirty()) return;
  // The smaller levels are rebuilt from level 0 before the loop below looks at the dirty marks, so
  // that the new contents go up in the same pass.
  if ((Usage() & GFX_USAGE_AUTOGENMIPMAP) && Level(0)->m_bDirty) GenerateMipSubLevels();
  GlFormat f = GlFormatOf(Format());
  glBindTexture(GL_TEXTURE_2D, m_name);
  // Rows are read without padding. With GL's default alignment of 4, a row of three 16-bit texels
  // would be taken as 8 bytes instead of 6 and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  for (uint32_t i = 0; i < GetLevelCount(); ++i) {
    GfxMemSurface* s = Level(i);
    if (!s->m_bDirty) continue;
    GLsizei w = GLsizei(s->Desc().Width), h = GLsizei(s->Desc().Height);
    if (f.compressed) {
      // GL checks this size against the whole 4x4 blocks of the level and rejects a mismatch. A
      // 64x64 DXT1 level is 16 rows of 16 blocks of 8 bytes, 2048 bytes.
      GLsizei bytes = GLsizei(s->Pitch() * GfxFormatRows(Format(), s->Desc().Height));
      glCompressedTexImage2D(GL_TEXTURE_2D, GLint(i), GLenum(f.internal), w, h, 0, bytes, s->Bits());
    } else {
      glTexImage2D(GL_TEXTURE_2D, GLint(i), f.internal, w, h, 0, f.format, f.type, s->Bits());
    }
    s->m_bDirty = false;
  }
}

// A stand-alone surface: colour targets are GL textures, depth surfaces
// renderbuffers; plain surfaces stay in memory.
class GLSurface : public GfxMemSurface {
 public:
  // Makes GL calls for depth and target usage, so the context must be current; NewSurface sees to
  // that. Depth usage is tested first, so a surface with both usages becomes a renderbuffer. A
  // surface with neither keeps both names at 0.
  GLSurface(std::shared_ptr<GlGarbage> g, const GfxSurfaceDesc& d, GfxResourceTracker* t)
      : GfxMemSurface(d, t), m_garbage(std::move(g)) {
    if (d.Usage & GFX_USAGE_DEPTHSTENCIL) {
      glGenRenderbuffers(1, &m_rb);
      glBindRenderbuffer(GL_RENDERBUFFER, m_rb);
      glRenderbufferStorage(GL_RENDERBUFFER, d.Format == GFX_FMT_D16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8,
                            GLsizei(d.Width), GLsizei(d.Height));
      m_bStencil = d.Format == GFX_FMT_D24S8;
    } else if (d.Usage & GFX_USAGE_RENDERTARGET) {
      GlFormat f = GlFormatOf(d.Format);
      glGenTextures(1, &m_tex);
      glBindTexture(GL_TEXTURE_2D, m_tex);
      // The single level has to be declared as the last one, otherwise the texture would be
      // incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      // A format without a GL counterpart falls back to 8-bit RGBA storage instead of failing.
      glTexImage2D(GL_TEXTURE_2D, 0, f.internal ? f.internal : GL_RGBA8, GLsizei(d.Width), GLsizei(d.Height), 0,
                   f.internal ? f.format : GL_BGRA, f.internal ? f.type : GL_UNSIGNED_BYTE, nullptr);
    }
  }
  ~GLSurface() override { Discard(m_garbage, m_tex, m_rb); }
  GLuint m_tex = 0;
  GLuint m_rb = 0;
  // Tells ApplyTargets whether the renderbuffer may also be attached as stencil; a D16 buffer has
  // no stencil bits.
  bool m_bStencil = false;

 private:
  std::shared_ptr<GlGarbage> m_garbage;
};

// Vertex and index buffers with their buffer objects, made at the first
// draw that reads them (on the drawing thread) and filled by the uploads
// the device plans.
class GLVertexBuffer : public GfxMemVertexBuffer {
 public:
  GLVertexBuffer(std::shared_ptr<GlGarbage> g, uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool,
                 GfxResourceTracker* t)
      : GfxMemVertexBuffer(length, usage, fvf, pool, t), m_garbage(std::move(g)) {}
  ~GLVertexBuffer() override { Discard(m_garbage, 0, 0, m_name); }
  // Stays 0 until PrepareSource makes the object for a draw whose plan reads this buffer directly.
  // The destructor can run without it, since Discard skips zero names.
  GLuint m_name = 0;

 private:
  std::shared_ptr<GlGarbage> m_garbage;
};

class GLIndexBuffer : public GfxMemIndexBuffer {
 public:
  GLIndexBuffer(std::shared_ptr<GlGarbage> g, uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool,
                GfxResourceTracker* t)
      : GfxMemIndexBuffer(length, usage, format, pool, t), m_garbage(std::move(g)) {}
  ~GLIndexBuffer() override { Discard(m_garbage, 0, 0, m_name); }
  GLuint m_name = 0;

 private:
  std::shared_ptr<GlGarbage> m_garbage;
};

// Screen vertices carry (x, y, z, 1/w); the device interpolates them by
// 1/w. This program hands GL (x, y, z, 1) scaled by w from the buffer's
// own bytes, and passes colour and coordinates on as the fixed-function
// stages would (the fixed-function fragment stages still run).
constexpr char kScreenVertexProgram[] = R"(
void main() {
  vec4 p = gl_Vertex;
  float w = (p.w == 0.0 || p.w == 1.0) ? 1.0 : 1.0 / p.w;
  gl_Position = gl_ModelViewProjectionMatrix * vec4(p.xyz * w, w);
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
)";

// The colour texture and level behind a target surface.
bool ColorAttachment(GfxMemSurface* s, GLuint* tex, GLint* level) {
  // Returns false and leaves the outputs untouched for null, for a texture without target usage,
  // and for a surface without a GL texture, such as a depth or memory surface. For a texture's
  // level the call may create the GL object.
  if (!s) return false;
  if (auto* owner = dynamic_cast<GLTexture*>(s->OwnerTexture())) {
    if (!owner->IsRenderTarget()) return false;
    *tex = owner->Name();
    *level = GLint(s->Level());
    return true;
  }
  if (auto* gs = dynamic_cast<GLSurface*>(s)) {
    if (!gs->m_tex) return false;
    *tex = gs->m_tex;
    *level = 0;
    return true;
  }
  return false;
}

struct SavedSdlAttr {
  SDL_GLattr attr;
  int value;
};

class GLDevice : public GfxDeviceBase {
 public:
  // Makes no GL call. The context comes from Init, and the destructor copes with a device whose
  // Init failed before there was one.
  GLDevice(SDL_Window* window, const GfxPresentParams& params) : m_window(window), m_createParams(params) {}
  ~GLDevice() override;
  GfxResult Init();

  GfxResult TestCooperativeLevel() override { return GFX_OK; }
  GfxResult Reset(GfxPresentParams* params) override;
  GfxResult Present(const GfxRect* src, const GfxRect* dst, void* overrideWindow, const void* dirtyRegion) override;
  GfxResult Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil) override;
  GfxResult SetWindowMode(uint32_t width, uint32_t height, int windowed) override;
  GfxResult GetWindowClientSize(uint32_t* width, uint32_t* height) override;
  GfxResult GetRenderTargetData(GfxSurface* renderTarget, GfxSurface* destSurface) override;
  GfxResult GetFrontBufferData(uint32_t swapChain, GfxSurface* destSurface) override;

 protected:
  GfxEffect* NewEffect(const GfxEffectDesc* desc) override;
  GfxMemTexture* NewTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                            GfxPool pool) override;
  GfxMemSurface* NewSurface(const GfxSurfaceDesc& desc) override;
  GfxMemVertexBuffer* NewVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool) override;
  GfxMemIndexBuffer* NewIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool) override;
  GfxResult DoDraw(const GfxDrawCall& call) override;
  bool CanRebaseVertices() const override { return m_baseVertex; }

 private:
  // The GL buffer a source's bytes are in after its plan ran (0: the
  // program's memory).
  GLuint PrepareSource(GLenum target, const GfxSourcePlan& plan, GLuint* own, uint32_t size, const uint8_t* bytes,
                       int kind);
  void WriteRange(GLenum target, uint32_t offset, const void* bytes, uint32_t size);
  void BuildScreenVertexProgram();
  GfxResult DrawClientArrays(const GfxDrawCall& c, const GfxVertexLayout& l, bool rhw, bool hasDiffuse);
  GfxResult BuildSwapChain(const GfxPresentParams& params);
  // The comparison avoids a needless switch on each draw. Methods that make GL calls come through
  // here first, because other code in the program may have made another context current.
  void MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != m_context) SDL_GL_MakeCurrent(m_window, m_context);
  }
  void CollectGarbage();
  void ApplyTargets();
  void ApplyViewport();
  void ApplyRenderStates();
  void ApplyLights();
  void ApplyMaterial();
  void ApplyTransforms(bool rhw);
  void ApplyStages();
  void ApplySampler(uint32_t stage, GLTexture* t);
  void SetupCombiner(uint32_t stage, bool color);
  void SetupTexGen(uint32_t stage, uint32_t tci);
  void SetupTexMatrix(uint32_t stage, uint32_t tci, uint32_t flags, uint32_t setFloats, bool rhw);
  bool ReadTarget(GfxMemSurface* target, GfxMemSurface* dest);
  Mat4 ClipFixup() const;
  static void BindEffectTexture(void* device, uint32_t unit, GfxTexture* texture);

  SDL_Window* m_window;
  SDL_GLContext m_context = nullptr;
  GfxPresentParams m_createParams;
  std::shared_ptr<GlGarbage> m_garbage = std::make_shared<GlGarbage>();
  std::shared_ptr<GfxGLProgramGarbage> m_programGarbage = std::make_shared<GfxGLProgramGarbage>();
  GLuint m_fbo = 0;
  // A second framebuffer object for reading, so that copies and read-backs do not disturb the
  // attachments of m_fbo.
  GLuint m_readFbo = 0;
  GLuint m_white = 0;
  // Copy of the last presented picture, of size m_frontW by m_frontH. It is 0 until the first
  // Present, and GetFrontBufferData fails until then.
  GLuint m_frontTex = 0;
  uint32_t m_frontW = 0, m_frontH = 0;
  // Whether colour arrays can be read in their stored byte order b, g, r, a. If not, the draw
  // paths swap red and blue on the processor.
  bool m_bgraArrays = true;
  bool m_provoking = false;
  int m_maxUnits = 8;
  int m_maxLights = 8;
  // The kind of vertex the current matrices were built for: 1 for screen vertices, 0 for world
  // vertices, -1 when they have to be loaded again whatever the next draw uses.
  int m_lastRhw = -1;
  // How many leading texture units the last ApplyStages turned on. -1 means the units' state is
  // unknown, and the next ApplyStages then visits all m_maxUnits of them.
  int m_activeStages = -1;
  // The GL enum of the material property that follows the vertex colour, 0 for none. The starting
  // value equals neither, so the first draw sets the state.
  uint32_t m_lastColorMaterial = 0xFFFFFFFFu;
  // Kept between draws to save allocations. In DrawClientArrays GL reads both scratch arrays at
  // the draw call, so they must not be resized between setting the pointer and drawing.
  std::vector<float> m_rhwScratch;
  std::vector<uint8_t> m_colorScratch;
  bool m_mapRange = false;
  // Whether draws can add an offset to each index. The base class learns it through
  // CanRebaseVertices and plans the vertex ranges accordingly, so DoDraw has to work from the same
  // flag.
  bool m_baseVertex = false;
  // The ring and the geometry cache of each kind (0: vertices, 1: indices),
  // and a ring of this back end's own for converted attributes (screen
  // positions without the program, colours without BGRA arrays).
  GLuint m_ringName[2] = {0, 0};
  GLuint m_cacheName[2] = {0, 0};
  GLuint m_convertName = 0;
  GfxStreamRing m_convertRing{4u << 20};
  GLuint m_screenProgram = 0;
};

// The order matters. Releasing the textures and the swap chain puts their names on the garbage
// list, which is then emptied while the context is still current. After that the lists are closed,
// so resources that outlive the device drop their names silently, and last of all the device's own
// objects and the context go.
GLDevice::~GLDevice() {
  // Without a context there is nothing to delete, but the lists are still closed, because
  // resources may hold on to them longer than the device lives.
  if (!m_context) {
    std::lock_guard<std::mutex> l(m_garbage->lock);
    m_garbage->deviceGone = true;
    std::lock_guard<std::mutex> p(m_programGarbage->lock);
    m_programGarbage->deviceGone = true;
    return;
  }
  MakeCurrent();
  // Drop what the base class holds while the context is still there.
  for (auto& t : m_state.textures) GfxSafeRelease(t);
  ReleaseSwapChain();
  CollectGarbage();
  {
    std::lock_guard<std::mutex> l(m_garbage->lock);
    m_garbage->deviceGone = true;
    std::lock_guard<std::mutex> p(m_programGarbage->lock);
    m_programGarbage->deviceGone = true;
  }
  // Zero names are ignored by glDeleteBuffers, so this also works when Init stopped before it
  // generated them.
  glDeleteBuffers(2, m_ringName);
  glDeleteBuffers(2, m_cacheName);
  glDeleteBuffers(1, &m_convertName);
  if (m_screenProgram) glDeleteProgram(m_screenProgram);
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_readFbo) glDeleteFramebuffers(1, &m_readFbo);
  if (m_white) glDeleteTextures(1, &m_white);
  if (m_frontTex) glDeleteTextures(1, &m_frontTex);
  SDL_GL_MakeCurrent(m_window, nullptr);
  if (m_context) SDL_GL_DeleteContext(m_context);
}

// Creates the context, reads what the driver offers, fills m_caps and makes the objects that last
// as long as the device. After a failure past the context's creation m_context stays set, and the
// destructor cleans it up.
GfxResult GLDevice::Init() {
  if (!m_window) return GFX_ERR_INVALIDCALL;
  // SDL reads these attributes when it creates the context, so they have to come first. The
  // compatibility profile is needed because the draws use the fixed-function matrices, lights and
  // texture combiners.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  m_context = SDL_GL_CreateContext(m_window);
  if (!m_context) return GFX_ERR_NOTAVAILABLE;
  SDL_GL_MakeCurrent(m_window, m_context);
  // The version comes as ten times the major number plus the minor one, so 21 stands for 2.1.
  // Features that are core only in later versions are also accepted as extensions of an older one.
  int version = epoxy_gl_version();
  bool fbo = version >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
  if (version < 21 || !fbo) return GFX_ERR_NOTAVAILABLE;
  m_bgraArrays = version >= 32 || epoxy_has_gl_extension("GL_ARB_vertex_array_bgra") ||
                 epoxy_has_gl_extension("GL_EXT_vertex_array_bgra");
  m_provoking = version >= 32 || epoxy_has_gl_extension("GL_ARB_provoking_vertex") ||
                epoxy_has_gl_extension("GL_EXT_provoking_vertex");
  m_mapRange = version >= 30 || epoxy_has_gl_extension("GL_ARB_map_buffer_range");
  m_baseVertex = version >= 32 || epoxy_has_gl_extension("GL_ARB_draw_elements_base_vertex");
  glGenBuffers(2, m_ringName);
  glGenBuffers(2, m_cacheName);
  glGenBuffers(1, &m_convertName);
  GLint v = 0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &v);
  // The limit bounds the loops over the device's state arrays, which hold GFX_MAX_STAGES entries,
  // so a driver with more units must not raise it past that.
  m_maxUnits = std::clamp(v, 1, int(GFX_MAX_STAGES));
  glGetIntegerv(GL_MAX_LIGHTS, &v);
  m_maxLights = std::clamp(v, 1, int(GFX_MAX_LIGHTS));
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
  m_caps.MaxTextureWidth = m_caps.MaxTextureHeight = uint32_t(v);
  m_caps.MaxTextureBlendStages = m_caps.MaxSimultaneousTextures = uint32_t(m_maxUnits);
  m_caps.MaxActiveLights = uint32_t(m_maxLights);
  m_caps.MaxPrimitiveCount = 0xFFFFF;
  m_caps.MaxVertexIndex = 0xFFFFFF;
  m_caps.MaxStreams = 1;
  // The effect programs are built-in GLSL equivalents of shader model 2.
  m_caps.VertexShaderVersion = GfxVertexShaderVersion(2, 0);
  m_caps.PixelShaderVersion = GfxPixelShaderVersion(2, 0);
  m_caps.NumSimultaneousRTs = 1;
  m_caps.PS20DynamicFlowControlDepth = 24;
  m_caps.PS20StaticFlowControlDepth = 4;

  glGenFramebuffers(1, &m_fbo);
  glGenFramebuffers(1, &m_readFbo);
  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  // One white texel leaves a multiply unchanged, so a stage without a texture still gives its
  // other argument.
  const uint32_t white = 0xFFFFFFFFu;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
  // The device's lighting model: no global ambient unless set, specular
  // added after texturing, the viewer's position taken into account.
  const float zero[4] = {0, 0, 0, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // With flat shading the device takes a primitive's colour from its first vertex, while GL by
  // default takes it from the last.
  if (m_provoking) glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  BuildScreenVertexProgram();
  return BuildSwapChain(m_createParams);
}

GfxResult GLDevice::BuildSwapChain(const GfxPresentParams& params) {
  // Puts the window into the requested mode first and measures it afterwards, since a back buffer
  // size of 0 means the size of the window as it is then. The base class builds the buffers in
  // InitSwapChain. Both Init and Reset come through here.
  uint32_t w = params.BackBufferWidth, h = params.BackBufferHeight;
  if (!params.Windowed) {
    SDL_DisplayMode mode{};
    mode.w = int(w);
    mode.h = int(h);
    SDL_DisplayMode closest{};
    // If SDL knows no suitable mode, the window keeps the display mode it had and still goes
    // fullscreen.
    if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode, &closest)) {
      SDL_SetWindowDisplayMode(m_window, &closest);
    }
    SDL_SetWindowSize(m_window, int(w), int(h));
    SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN);
  } else if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(m_window, 0);
  }
  if (w == 0 || h == 0) GetWindowClientSize(&w, &h);
  // An interval of 0 swaps at once; the other presentation intervals all become one swap per
  // screen refresh.
  SDL_GL_SetSwapInterval(params.PresentationInterval == GFX_PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  GfxResult r = InitSwapChain(params, w, h);
  if (r != GFX_OK) return r;
  // These values match no real state, so the next draw loads matrices and colour tracking again,
  // and ApplyStages goes through all units.
  m_lastRhw = -1;
  m_activeStages = -1;
  m_lastColorMaterial = 0xFFFFFFFFu;
  return GFX_OK;
}

// Fails without changing anything while default-pool resources are alive. On success the GL
// context and its programs, rings and buffers carry on, and just the swap chain is built again.
GfxResult GLDevice::Reset(GfxPresentParams* params) {
  if (!params) return GFX_ERR_INVALIDCALL;
  MakeCurrent();
  // As on a device that can be lost, the default pool must be empty first,
  // so code that forgets a resource fails here too.
  if (m_tracker.liveDefaultPool > 0) return GFX_ERR_INVALIDCALL;
  m_createParams = *params;
  return BuildSwapChain(*params);
}

// Takes the lists over by swapping while the lock is held and deletes afterwards, so a thread that
// releases a resource waits for the swap alone and not for the driver. The context must be
// current, because GL names have meaning only in their own context.
void GLDevice::CollectGarbage() {
  std::vector<GLuint> tex, rb;
  {
    std::lock_guard<std::mutex> l(m_garbage->lock);
    tex.swap(m_garbage->textures);
    rb.swap(m_garbage->renderbuffers);
  }
  std::vector<GLuint> programs;
  {
    std::lock_guard<std::mutex> l(m_programGarbage->lock);
    programs.swap(m_programGarbage->programs);
  }
  std::vector<GLuint> buffers;
  {
    std::lock_guard<std::mutex> l(m_garbage->lock);
    buffers.swap(m_garbage->buffers);
  }
  for (GLuint p : programs) glDeleteProgram(p);
  if (!tex.empty()) glDeleteTextures(GLsizei(tex.size()), tex.data());
  if (!rb.empty()) glDeleteRenderbuffers(GLsizei(rb.size()), rb.data());
  if (!buffers.empty()) glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
}

void GLDevice::BuildScreenVertexProgram() {
  // One coordinate set per texture unit the stages use.
  std::string src = std::string("#version 110\n") + kScreenVertexProgram;
  for (int i = 0; i < m_maxUnits; ++i)
    src += "  gl_TexCoord[" + std::to_string(i) + "] = gl_TextureMatrix[" + std::to_string(i) + "] * gl_MultiTexCoord" +
           std::to_string(i) + ";\n";
  src += "}\n";
  const char* text = src.c_str();
  GLuint shader = glCreateShader(GL_VERTEX_SHADER);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  // m_screenProgram stays 0 when compiling or linking fails. DoDraw tests it for each screen-space
  // draw and converts the positions itself if it is 0, so a failure here does not stop Init.
  if (ok) {
    m_screenProgram = glCreateProgram();
    glAttachShader(m_screenProgram, shader);
    glLinkProgram(m_screenProgram);
    glGetProgramiv(m_screenProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(m_screenProgram);
      m_screenProgram = 0;
    }
  }
  // Without it screen positions are converted on the processor and
  // streamed.
  glDeleteShader(shader);
}

GfxMemVertexBuffer* GLDevice::NewVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, GfxPool pool) {
  return new GLVertexBuffer(m_garbage, length, usage, fvf, pool, &m_tracker);
}

GfxMemIndexBuffer* GLDevice::NewIndexBuffer(uint32_t length, uint32_t usage, GfxFormat format, GfxPool pool) {
  return new GLIndexBuffer(m_garbage, length, usage, format, pool, &m_tracker);
}

// Writes to the buffer bound at target, which the caller has to bind first. The unsynchronized
// mapping holds only for ranges the planner has just handed out; used on bytes a pending draw
// still reads, it would change that draw's picture.
void GLDevice::WriteRange(GLenum target, uint32_t offset, const void* bytes, uint32_t size) {
  // The planned range is one no pending draw reads (a new part of a ring
  // or the cache), so the driver need not wait.
  if (m_mapRange) {
    void* to = glMapBufferRange(target, GLintptr(offset), GLsizeiptr(size),
                                GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (to) {
      std::memcpy(to, bytes, size);
      // glUnmapBuffer returns false when the contents were lost while mapped. The bytes are then
      // written again by the plain call below, as they are when mapping fails.
      if (glUnmapBuffer(target)) return;
    }
  }
  glBufferSubData(target, GLintptr(offset), GLsizeiptr(size), bytes);
}

// Carries out the upload the base class planned for one draw and leaves the right buffer bound at
// target. own points at the resource's GL name, or at a dummy for memory passed in by the caller;
// kind picks the ring and cache, 0 for vertices and 1 for indices.
GLuint GLDevice::PrepareSource(GLenum target, const GfxSourcePlan& plan, GLuint* own, uint32_t size,
                               const uint8_t* bytes, int kind) {
  switch (plan.kind) {
    case GFX_SOURCE_BUFFER:
      // The object is made at its full size without contents, so the planned uploads have to cover
      // whatever the draw reads.
      if (!*own) {
        glGenBuffers(1, own);
        glBindBuffer(target, *own);
        glBufferData(target, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
      } else {
        glBindBuffer(target, *own);
      }
      for (uint32_t i = 0; i < plan.uploadCount; ++i) {
        // A range holds its first byte and the byte after its last: (64, 192) sends 128 bytes to
        // offset 64. Offsets are the same in the program's memory and in the buffer.
        const auto& r = plan.uploads[i];
        glBufferSubData(target, GLintptr(r.first), GLsizeiptr(r.second - r.first), bytes + r.first);
      }
      return *own;
    case GFX_SOURCE_STREAM:
    case GFX_SOURCE_CACHE: {
      const bool cache = plan.kind == GFX_SOURCE_CACHE;
      const GfxStreamKind& streams = kind == 0 ? m_vertexStreams : m_indexStreams;
      GLuint name = cache ? m_cacheName[kind] : m_ringName[kind];
      glBindBuffer(target, name);
      // New storage: the driver keeps the old one for the draws that read it.
      if (plan.renew)
        glBufferData(target, GLsizeiptr(cache ? streams.cache.Size() : streams.ring.Size()), nullptr,
                     cache ? GL_DYNAMIC_DRAW : GL_STREAM_DRAW);
      // Without write the bytes are already in the buffer at plan.offset from an earlier draw, and
      // binding it is enough.
      if (plan.write) WriteRange(target, plan.offset, bytes + plan.begin, plan.end - plan.begin);
      return name;
    }
    // With buffer 0 bound, GL takes the pointers given to it as addresses in the program's memory.
    default: glBindBuffer(target, 0); return 0;
  }
}

GfxMemTexture* GLDevice::NewTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, GfxFormat format,
                                    GfxPool pool) {
  auto* t = new GLTexture(m_garbage, width, height, levels, usage, format, pool, &m_tracker);
  // Render targets need their GL storage now; other textures are uploaded on
  // first use, on the drawing thread.
  if (t->IsRenderTarget() || t->IsDepth()) {
    MakeCurrent();
    t->Name();
  }
  return t;
}

GfxMemSurface* GLDevice::NewSurface(const GfxSurfaceDesc& desc) {
  // The constructor creates GL objects for targets and depth surfaces, so the context is made
  // current before it runs.
  MakeCurrent();
  return new GLSurface(m_garbage, desc, &m_tracker);
}

// Attaches the current colour target and depth surface to m_fbo. A name of 0 detaches, so a
// missing colour target or depth surface does not leave the previous one in place.
void GLDevice::ApplyTargets() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  GLuint tex = 0;
  GLint level = 0;
  ColorAttachment(m_pRenderTarget, &tex, &level);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, level);
  // The depth surface can be a level of a depth texture or a stand-alone renderbuffer, and the two
  // are attached by different calls. Setting one replaces what was attached at that point before.
  auto* depthTex = m_pDepthStencil ? dynamic_cast<GLTexture*>(m_pDepthStencil->OwnerTexture()) : nullptr;
  if (depthTex && depthTex->IsDepth()) {
    GLuint dt = depthTex->Name();
    GLint lv = GLint(m_pDepthStencil->Level());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, dt, lv);
    // A 16-bit depth texture has no stencil part, and attaching it as stencil would make the
    // framebuffer incomplete.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                           depthTex->Format() == GFX_FMT_D16 ? 0 : dt, lv);
  } else {
    auto* depth = dynamic_cast<GLSurface*>(m_pDepthStencil);
    GLuint rb = depth ? depth->m_rb : 0;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth && depth->m_bStencil ? rb : 0);
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  // The depth test also depends on whether there is a depth surface, so the render states have to
  // be applied again after a change of targets.
  m_uiDirty |= GFX_DIRTY_RENDER;
}

void GLDevice::ApplyViewport() {
  // Targets keep their rows top first, so the engine's top-left rectangles
  // are GL rectangles as they stand.
  const GfxViewport& vp = m_state.viewport;
  glViewport(GLint(vp.X), GLint(vp.Y), GLsizei(vp.Width), GLsizei(vp.Height));
  glDepthRange(vp.MinZ, vp.MaxZ);
  if (m_state.renderStates[GFX_RS_SCISSORTESTENABLE]) {
    const GfxRect& s = m_state.scissor;
    glEnable(GL_SCISSOR_TEST);
    // GL reports an error for a negative size and keeps the old rectangle, so an inverted
    // rectangle is made empty and draws nothing.
    glScissor(s.left, s.top, std::max(0, s.right - s.left), std::max(0, s.bottom - s.top));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// Sends the whole set of render states each time one of them is marked, without comparing it with
// what GL has. It reads m_pDepthStencil, so DoDraw calls ApplyTargets first.
void GLDevice::ApplyRenderStates() {
  const auto& rs = m_state.renderStates;
  bool depth = rs[GFX_RS_ZENABLE] != 0 && m_pDepthStencil != nullptr;
  if (depth)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthFunc(GlCompare(rs[GFX_RS_ZFUNC]));
  glDepthMask(rs[GFX_RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

  if (rs[GFX_RS_ALPHATESTENABLE])
    glEnable(GL_ALPHA_TEST);
  else
    glDisable(GL_ALPHA_TEST);
  // The reference is one byte, and GL wants 0 to 1: 128 becomes 0.502.
  glAlphaFunc(GlCompare(rs[GFX_RS_ALPHAFUNC]), float(rs[GFX_RS_ALPHAREF] & 0xFF) / 255.0f);

  if (rs[GFX_RS_ALPHABLENDENABLE])
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  // The two BOTH source factors decide the destination factor as well, so the caller's dst is
  // ignored for them. The same rule serves the colour pair and the separate alpha pair.
  auto blendPair = [](uint32_t src, uint32_t dst, GLenum* s, GLenum* d) {
    if (src == GFX_BLEND_BOTHSRCALPHA) {
      *s = GL_SRC_ALPHA;
      *d = GL_ONE_MINUS_SRC_ALPHA;
    } else if (src == GFX_BLEND_BOTHINVSRCALPHA) {
      *s = GL_ONE_MINUS_SRC_ALPHA;
      *d = GL_SRC_ALPHA;
    } else {
      *s = GlBlend(src);
      *d = GlBlend(dst);
    }
  };
  GLenum s, d;
  blendPair(rs[GFX_RS_SRCBLEND], rs[GFX_RS_DESTBLEND], &s, &d);
  if (rs[GFX_RS_SEPARATEALPHABLENDENABLE]) {
    GLenum sa, da;
    blendPair(rs[GFX_RS_SRCBLENDALPHA], rs[GFX_RS_DESTBLENDALPHA], &sa, &da);
    glBlendFuncSeparate(s, d, sa, da);
    glBlendEquationSeparate(GlBlendOp(rs[GFX_RS_BLENDOP]), GlBlendOp(rs[GFX_RS_BLENDOPALPHA]));
  } else {
    glBlendFunc(s, d);
    glBlendEquation(GlBlendOp(rs[GFX_RS_BLENDOP]));
  }

  // Targets are stored top row first, which mirrors the picture against
  // GL's window coordinates: the device's clockwise is GL's
  // counter-clockwise.
  switch (rs[GFX_RS_CULLMODE]) {
    case GFX_CULL_NONE: glDisable(GL_CULL_FACE); break;
    // Which faces go is chosen by naming the winding of the front and always dropping the back. To
    // cull the device's clockwise faces, which GL sees as counter-clockwise, clockwise is declared
    // to be the front.
    case GFX_CULL_CW:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CW);
      break;
    default:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CCW);
      break;
  }
  GLenum fill = rs[GFX_RS_FILLMODE] == GFX_FILL_POINT       ? GL_POINT
                : rs[GFX_RS_FILLMODE] == GFX_FILL_WIREFRAME ? GL_LINE
                                                            : GL_FILL;
  glPolygonMode(GL_FRONT_AND_BACK, fill);
  glShadeModel(rs[GFX_RS_SHADEMODE] == GFX_SHADE_FLAT ? GL_FLAT : GL_SMOOTH);

  uint32_t cw = rs[GFX_RS_COLORWRITEENABLE];
  // The low four bits enable red, green, blue and alpha in that order; 7 writes colour and leaves
  // alpha alone.
  glColorMask((cw & 1) != 0, (cw & 2) != 0, (cw & 4) != 0, (cw & 8) != 0);

  if (rs[GFX_RS_STENCILENABLE])
    glEnable(GL_STENCIL_TEST);
  else
    glDisable(GL_STENCIL_TEST);
  glStencilFunc(GlCompare(rs[GFX_RS_STENCILFUNC]), GLint(rs[GFX_RS_STENCILREF]), rs[GFX_RS_STENCILMASK]);
  glStencilOp(GlStencilOp(rs[GFX_RS_STENCILFAIL]), GlStencilOp(rs[GFX_RS_STENCILZFAIL]),
              GlStencilOp(rs[GFX_RS_STENCILPASS]));
  glStencilMask(rs[GFX_RS_STENCILWRITEMASK]);

  float slope = AsFloat(rs[GFX_RS_SLOPESCALEDEPTHBIAS]), bias = AsFloat(rs[GFX_RS_DEPTHBIAS]);
  if (slope != 0.0f || bias != 0.0f) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The device's bias is in depth units; GL counts steps of the 24-bit
    // buffer.
    glPolygonOffset(slope, bias * 16777215.0f);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // A size below one pixel is raised to 1, which also covers a state of 0, a value GL would
  // reject.
  glPointSize(std::max(1.0f, AsFloat(rs[GFX_RS_POINTSIZE])));

  float fogColor[4];
  ArgbToFloats(rs[GFX_RS_FOGCOLOR], fogColor);
  glFogfv(GL_FOG_COLOR, fogColor);
  // GL has one fog mode, so the table mode wins and the vertex mode counts only when the table
  // mode is off. Whether fog is on at all is decided per draw in DoDraw.
  uint32_t mode = rs[GFX_RS_FOGTABLEMODE] != GFX_FOG_NONE ? rs[GFX_RS_FOGTABLEMODE] : rs[GFX_RS_FOGVERTEXMODE];
  glFogi(GL_FOG_MODE, mode == GFX_FOG_EXP ? GL_EXP : mode == GFX_FOG_EXP2 ? GL_EXP2 : GL_LINEAR);
  glFogf(GL_FOG_START, AsFloat(rs[GFX_RS_FOGSTART]));
  glFogf(GL_FOG_END, AsFloat(rs[GFX_RS_FOGEND]));
  glFogf(GL_FOG_DENSITY, AsFloat(rs[GFX_RS_FOGDENSITY]));

  if (rs[GFX_RS_NORMALIZENORMALS])
    glEnable(GL_NORMALIZE);
  else
    glDisable(GL_NORMALIZE);
  float ambient[4];
  ArgbToFloats(rs[GFX_RS_AMBIENT], ambient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[GFX_RS_LOCALVIEWER] ? 1 : 0);
}

void GLDevice::ApplyLights() {
  // Light positions and directions are given in world space; GL takes them
  // through the modelview matrix current at the call, so the view goes in
  // first.
  glMatrixMode(GL_MODELVIEW);
  LoadMatrix(m_state.view);
  // Packs the enabled lights into consecutive GL lights, so light 5 of the device may be GL light
  // 0. Enabled lights past m_maxLights are dropped.
  int gl = 0;
  for (uint32_t i = 0; i < GFX_MAX_LIGHTS && gl < m_maxLights; ++i) {
    if (!m_state.lightEnabled[i]) continue;
    const GfxLight& l = m_state.lights[i];
    GLenum id = GLenum(GL_LIGHT0 + gl++);
    float c[4];
    ColorToFloats(l.Diffuse, c);
    glLightfv(id, GL_DIFFUSE, c);
    ColorToFloats(l.Specular, c);
    glLightfv(id, GL_SPECULAR, c);
    ColorToFloats(l.Ambient, c);
    glLightfv(id, GL_AMBIENT, c);
    if (l.Type == GFX_LIGHT_DIRECTIONAL) {
      // GL wants the vector towards the light, the device stores the way the light travels, hence
      // the minus signs. A fourth component of 0 makes it a direction without a place, so distance
      // does not weaken it.
      float p[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
      glLightfv(id, GL_POSITION, p);
      glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
      glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
    } else {
      float p[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
      glLightfv(id, GL_POSITION, p);
      // GL divides by the sum of the attenuation terms; with all three at 0 it would divide by
      // zero, so such a light shines without falloff.
      bool none = l.Attenuation0 == 0 && l.Attenuation1 == 0 && l.Attenuation2 == 0;
      glLightf(id, GL_CONSTANT_ATTENUATION, none ? 1.0f : l.Attenuation0);
      glLightf(id, GL_LINEAR_ATTENUATION, l.Attenuation1);
      glLightf(id, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
      if (l.Type == GFX_LIGHT_SPOT) {
        float dir[3] = {l.Direction.x, l.Direction.y, l.Direction.z};
        glLightfv(id, GL_SPOT_DIRECTION, dir);
        // Phi is the whole cone in radians, while GL takes half of it in degrees: 1.5708 becomes
        // 45. Apart from the special value 180, GL accepts 0 to 90 only.
        glLightf(id, GL_SPOT_CUTOFF, std::clamp(l.Phi * 0.5f * 57.2957795f, 0.0f, 90.0f));
        glLightf(id, GL_SPOT_EXPONENT, std::clamp(l.Falloff, 0.0f, 128.0f));
      } else {
        // A cutoff of 180 means no cone. It has to be written, because this GL light may have been
        // a spot before.
        glLightf(id, GL_SPOT_CUTOFF, 180.0f);
      }
    }
    glEnable(id);
  }
  // Turns off the GL lights left over from an earlier set with more lights in it.
  for (; gl < m_maxLights; ++gl) glDisable(GLenum(GL_LIGHT0 + gl));
  m_lastRhw = -1;  // the modelview must be set again
}

// Must run again whenever colour tracking changes, since GL overwrites the tracked material values
// with vertex colours. DoDraw does this after switching the tracking.
void GLDevice::ApplyMaterial() {
  const auto& rs = m_state.renderStates;
  const GfxMaterial& m = m_state.material;
  float c[4];
  ColorToFloats(m.Ambient, c);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
  ColorToFloats(m.Diffuse, c);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
  ColorToFloats(m.Specular, c);
  // The lighting equation has no switch for highlights, so they are turned off by a black specular
  // colour.
  if (!rs[GFX_RS_SPECULARENABLE]) c[0] = c[1] = c[2] = 0.0f;
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
  ColorToFloats(m.Emissive, c);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c);
  // GL accepts exponents from 0 to 128; a value outside would be an error and leave the previous
  // one in force.
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Power, 0.0f, 128.0f));
}

// Loads projection and modelview for one kind of vertex. The caller records the kind in m_lastRhw,
// so draws of the same kind skip this until a transform changes. Both branches set just the
// entries that differ from the identity and so rely on a new Mat4 being the identity.
void GLDevice::ApplyTransforms(bool rhw) {
  const GfxViewport& vp = m_state.viewport;
  // The size is at least 1, because both branches divide by it.
  float w = float(std::max(1u, vp.Width)), h = float(std::max(1u, vp.Height));
  glMatrixMode(GL_PROJECTION);
  if (rhw) {
    // Screen vertices: the device samples pixel centres at integer
    // coordinates, GL at half-integers, hence the half pixel added here.
    Mat4 r;
    // Maps pixels to -1..1 within the viewport. With X = 0 and a width of 800, x = 0 gives 1/800 -
    // 1, which the viewport turns into 0.5, the centre of the first pixel. y is not mirrored,
    // because row 0 is the top in both systems here.
    r.m[0][0] = 2.0f / w;
    r.m[1][1] = 2.0f / h;
    r.m[2][2] = 2.0f;
    r.m[3][0] = (1.0f - 2.0f * float(vp.X)) / w - 1.0f;
    r.m[3][1] = (1.0f - 2.0f * float(vp.Y)) / h - 1.0f;
    r.m[3][2] = -1.0f;
    r.m[3][3] = 1.0f;
    LoadMatrix(r);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  } else {
    // After the caller's projection: depth 0..1 to -1..1, y mirrored for the
    // top-first rows, and the same half-pixel move as above.
    Mat4 f;
    // The moves stand in the fourth row, so they are multiplied by the point's w and survive the
    // divide as a constant 1/w of clip space, which is half a pixel. Depth becomes 2z - w: 0 goes
    // to -w and w stays w.
    f.m[1][1] = -1.0f;
    f.m[2][2] = 2.0f;
    f.m[3][0] = 1.0f / w;
    f.m[3][1] = 1.0f / h;
    f.m[3][2] = -1.0f;
    LoadMatrix(Mul(m_state.projection, f));
    glMatrixMode(GL_MODELVIEW);
    LoadMatrix(Mul(m_state.world, m_state.view));
  }
}

// Translates one stage's colour or alpha operation into GL's combiner for the active texture unit.
// The tables below pick the GL names for the chosen half, so one body serves both. ApplyStages has
// to select the unit and set GL_COMBINE mode around it.
void GLDevice::SetupCombiner(uint32_t stage, bool color) {
  const auto& st = m_state.stageStates[stage];
  uint32_t op = st[color ? GFX_TSS_COLOROP : GFX_TSS_ALPHAOP];
  uint32_t a0 = st[color ? GFX_TSS_COLORARG0 : GFX_TSS_ALPHAARG0];
  uint32_t a1 = st[color ? GFX_TSS_COLORARG1 : GFX_TSS_ALPHAARG1];
  uint32_t a2 = st[color ? GFX_TSS_COLORARG2 : GFX_TSS_ALPHAARG2];
  const GLenum combine = color ? GL_COMBINE_RGB : GL_COMBINE_ALPHA;
  const GLenum srcs[3] = {GLenum(color ? GL_SRC0_RGB : GL_SRC0_ALPHA), GLenum(color ? GL_SRC1_RGB : GL_SRC1_ALPHA),
                          GLenum(color ? GL_SRC2_RGB : GL_SRC2_ALPHA)};
  const GLenum opers[3] = {GLenum(color ? GL_OPERAND0_RGB : GL_OPERAND0_ALPHA),
                           GLenum(color ? GL_OPERAND1_RGB : GL_OPERAND1_ALPHA),
                           GLenum(color ? GL_OPERAND2_RGB : GL_OPERAND2_ALPHA)};
  // Sets where a combiner input comes from and how it is read. In stage 0 the running colour is
  // the vertex colour, since there is no earlier stage. Alpha inputs, and colour inputs with the
  // replicate flag, read the alpha channel; the complement flag reads one minus the value.
  auto setArg = [&](int slot, uint32_t arg) {
    GLenum src;
    switch (arg & GFX_TA_SELECTMASK) {
      case GFX_TA_DIFFUSE:
      case GFX_TA_SPECULAR: src = GL_PRIMARY_COLOR; break;
      case GFX_TA_TEXTURE: src = GL_TEXTURE; break;
      case GFX_TA_TFACTOR:
      case GFX_TA_CONSTANT: src = GL_CONSTANT; break;
      default: src = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS; break;  // current, temp
    }
    bool inv = (arg & GFX_TA_COMPLEMENT) != 0;
    GLenum operand;
    if (!color || (arg & GFX_TA_ALPHAREPLICATE))
      operand = inv ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    else
      operand = inv ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
    glTexEnvi(GL_TEXTURE_ENV, srcs[slot], GLint(src));
    glTexEnvi(GL_TEXTURE_ENV, opers[slot], GLint(operand));
  };
  // GL's interpolation gives input 0 times input 2 plus input 1 times one minus input 2. This sets
  // input 2 to the alpha of src, so with alpha 0.25 the result is a quarter of arg1 and three
  // quarters of arg2.
  auto setBlendBy = [&](GLenum src) {
    glTexEnvi(GL_TEXTURE_ENV, srcs[2], GLint(src));
    glTexEnvi(GL_TEXTURE_ENV, opers[2], GL_SRC_ALPHA);
  };
  GLenum mode = GL_MODULATE;
  float scale = 1.0f;
  // The common case for two arguments; the operations below replace an input where they need
  // another order or a third one.
  setArg(0, a1);
  setArg(1, a2);
  switch (op) {
    // Reached for alpha only: a disabled colour operation ends the stages in ApplyStages before
    // this stage is set up.
    case GFX_TOP_DISABLE:
      // A disabled alpha operation passes the previous alpha on.
      mode = GL_REPLACE;
      setArg(0, GFX_TA_CURRENT);
      break;
    case GFX_TOP_SELECTARG1: mode = GL_REPLACE; break;
    case GFX_TOP_SELECTARG2:
      mode = GL_REPLACE;
      setArg(0, a2);
      break;
    case GFX_TOP_MODULATE2X: scale = 2.0f; break;
    case GFX_TOP_MODULATE4X: scale = 4.0f; break;
    case GFX_TOP_ADD:
    case GFX_TOP_ADDSMOOTH: mode = GL_ADD; break;
    case GFX_TOP_ADDSIGNED: mode = GL_ADD_SIGNED; break;
    case GFX_TOP_ADDSIGNED2X:
      mode = GL_ADD_SIGNED;
      scale = 2.0f;
      break;
    case GFX_TOP_SUBTRACT: mode = GL_SUBTRACT; break;
    case GFX_TOP_BLENDDIFFUSEALPHA:
      mode = GL_INTERPOLATE;
      setBlendBy(GL_PRIMARY_COLOR);
      break;
    case GFX_TOP_BLENDTEXTUREALPHA:
    case GFX_TOP_BLENDTEXTUREALPHAPM:
      mode = GL_INTERPOLATE;
      setBlendBy(GL_TEXTURE);
      break;
    case GFX_TOP_BLENDFACTORALPHA:
      // The complement flag is part of the test because the complement of 0 reads 1, which needs
      // the real blend. Here the mode stays at modulate: arg1 of 0.8 and a factor alpha of 0.5
      // give 0.4, the same as 0.8 * 0.5 + 0 * 0.5.
      if ((a2 & (GFX_TA_SELECTMASK | GFX_TA_COMPLEMENT)) == GFX_TA_TEMP) {
        // The temporary register reads 0, which GL cannot name: blending
        // toward 0 by the factor's alpha is arg1 scaled by that alpha.
        glTexEnvi(GL_TEXTURE_ENV, srcs[1], GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, opers[1], GL_SRC_ALPHA);
        break;
      }
      mode = GL_INTERPOLATE;
      setBlendBy(GL_CONSTANT);
      break;
    case GFX_TOP_BLENDCURRENTALPHA:
      mode = GL_INTERPOLATE;
      setBlendBy(stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS);
      break;
    // GL_DOT3_RGBA writes the dot product to alpha as well, so the alpha combiner of the same unit
    // has no effect then.
    case GFX_TOP_DOTPRODUCT3: mode = color ? GL_DOT3_RGBA : GL_MODULATE; break;
    case GFX_TOP_LERP:
      mode = GL_INTERPOLATE;
      setArg(2, a0);
      break;
    default: break;  // the remaining operations fall back to modulate
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, GLint(mode));
  // Written even when it is 1, since the unit would otherwise keep the 2 or 4 of an earlier
  // operation.
  glTexEnvf(GL_TEXTURE_ENV, color ? GL_RGB_SCALE : GL_ALPHA_SCALE, scale);
}

void GLDevice::SetupTexGen(uint32_t, uint32_t tci) {
  const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
  const GLenum gens[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
  // The upper half of the value says how coordinates are generated, the lower half which vertex
  // set is read. Only the upper half matters here.
  uint32_t kind = tci & 0xFFFF0000u;
  if (kind == GFX_TCI_PASSTHRU) {
    for (GLenum g : gens) glDisable(g);
    return;
  }
  if (kind == GFX_TCI_CAMERASPACEPOSITION) {
    // Eye planes are taken through the modelview current at the call; with
    // the identity they give the camera-space position as is.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Each coordinate gets its own unit plane, so s, t, r and q become the x, y, z and w of the
    // position in camera space.
    for (int i = 0; i < 4; ++i) {
      float plane[4] = {0, 0, 0, 0};
      plane[i] = 1.0f;
      glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
      glTexGenfv(coords[i], GL_EYE_PLANE, plane);
      glEnable(gens[i]);
    }
    glPopMatrix();
    return;
  }
  GLint mode = kind == GFX_TCI_CAMERASPACENORMAL ? GL_NORMAL_MAP
               : kind == GFX_TCI_SPHEREMAP       ? GL_SPHERE_MAP
                                                 : GL_REFLECTION_MAP;
  // A sphere map yields s and t only; normal and reflection maps yield three components. The rest
  // are switched off so that they do not keep an earlier stage setup.
  int n = kind == GFX_TCI_SPHEREMAP ? 2 : 3;
  for (int i = 0; i < 4; ++i) {
    if (i < n) {
      glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, mode);
      glEnable(gens[i]);
    } else {
      glDisable(gens[i]);
    }
  }
}

void GLDevice::SetupTexMatrix(uint32_t stage, uint32_t tci, uint32_t flags, uint32_t setFloats, bool rhw) {
  // Leaves the matrix mode at texture and works on the active unit. DoDraw returns to modelview
  // after its loop over the stages.
  glMatrixMode(GL_TEXTURE);
  // The low byte is the number of components the transform yields, and the projected flag lies
  // above it.
  uint32_t count = flags & 0xFF;
  if (count == GFX_TTFF_DISABLE) {
    glLoadIdentity();
    return;
  }
  // Screen vertices skip the device's vertex processing, the texture
  // transform with it: the UI layer sets two-component transforms over
  // whatever matrix the world pass left, and its pictures must not take it.
  // Only the projected divide still applies.
  Mat4 m = rhw ? Mat4{} : m_state.textureTransforms[stage];
  // Two-component coordinates enter the device's transform as (u, v, 1),
  // GL's as (s, t, 0, 1): the device's third row is GL's fourth.
  if ((tci & 0xFFFF0000u) == 0 && setFloats <= 2) {
    // After the swap the translation a caller put in the third row is multiplied by GL's constant
    // fourth input of 1. A matrix with 0.5 in m[2][0] moves u by 0.5, which would be lost against
    // GL's r of 0. Generated coordinates have real third components and are left alone.
    for (int j = 0; j < 4; ++j) {
      float third = m.m[2][j];
      m.m[2][j] = m.m[3][j];
      m.m[3][j] = third;
    }
  }
  // GL always divides by q; the device only with the projected flag, by the
  // last counted component.
  int qFrom = (flags & GFX_TTFF_PROJECTED) ? int(count) - 1 : -1;
  // Fills the column that yields q. With three components and the projected flag, column 2 is
  // copied there, so s and t are divided by the third result. Without the flag the column is (0,
  // 0, 0, 1), which passes the incoming q on, 1 for fewer than four floats.
  for (int i = 0; i < 4; ++i) m.m[i][3] = qFrom >= 0 ? m.m[i][qFrom] : (i == 3 ? 1.0f : 0.0f);
  LoadMatrix(m);
}

// The texture must be bound on the active unit already: the calls below go to whatever is bound,
// while the cache is kept in t.
void GLDevice::ApplySampler(uint32_t stage, GLTexture* t) {
  const auto& s = m_state.samplerStates[stage];
  uint32_t want[6] = {s[GFX_SAMP_MAGFILTER], s[GFX_SAMP_MINFILTER], s[GFX_SAMP_MIPFILTER],
                      s[GFX_SAMP_ADDRESSU],  s[GFX_SAMP_ADDRESSV],  s[GFX_SAMP_BORDERCOLOR]};
  // Two stages may use one texture with different states. Each call then finds the other's values
  // and writes again, and as GL holds one set per texture, the later stage's states apply to both.
  if (std::equal(want, want + 6, t->m_applied)) return;
  std::copy(want, want + 6, t->m_applied);
  // Filters above linear in the enumeration are treated as linear too.
  bool magLinear = want[0] >= GFX_TEXF_LINEAR, minLinear = want[1] >= GFX_TEXF_LINEAR;
  GLint minf;
  // Without smaller levels, or with mipmapping off, the filter must not name mipmaps. Otherwise
  // the minification filter picks texels within a level and the mip filter decides between the
  // nearest level and a mix of two.
  if (t->GetLevelCount() <= 1 || want[2] == GFX_TEXF_NONE)
    minf = minLinear ? GL_LINEAR : GL_NEAREST;
  else if (want[2] == GFX_TEXF_POINT)
    minf = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  else
    minf = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minf);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlAddress(want[3]));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlAddress(want[4]));
  float border[4];
  ArgbToFloats(want[5], border);
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
}

// Sets up the texture units in use and turns off those that were in use before. Texture matrices
// and coordinate generation follow separately in DoDraw.
void GLDevice::ApplyStages() {
  float factor[4];
  ArgbToFloats(m_state.renderStates[GFX_RS_TEXTUREFACTOR], factor);
  int active = 0;
  // The first disabled colour operation ends the chain, even if later stages have one set.
  for (int i = 0; i < m_maxUnits; ++i) {
    if (m_state.stageStates[i][GFX_TSS_COLOROP] == GFX_TOP_DISABLE) break;
    active = i + 1;
  }
  // Goes on to the previous count, so with 1 stage now and 3 before, units 1 and 2 are visited
  // just to be switched off.
  for (int i = 0; i < std::max(active, m_activeStages < 0 ? m_maxUnits : m_activeStages); ++i) {
    glActiveTexture(GLenum(GL_TEXTURE0 + i));
    if (i >= active) {
      glDisable(GL_TEXTURE_2D);
      for (GLenum g : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) glDisable(g);
      continue;
    }
    glEnable(GL_TEXTURE_2D);
    auto* t = dynamic_cast<GLTexture*>(m_state.textures[i]);
    if (t) {
      // Upload comes before the binding because it may create the object, and the sampler states
      // after it because they act on the bound texture.
      t->Upload();
      glBindTexture(GL_TEXTURE_2D, t->Name());
      ApplySampler(uint32_t(i), t);
    } else {
      // Stages without a texture still combine; a white texel stands in.
      glBindTexture(GL_TEXTURE_2D, m_white);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    SetupCombiner(uint32_t(i), true);
    SetupCombiner(uint32_t(i), false);
  }
  m_activeStages = active;
}

// Brings GL in line with the device's state and then draws. The order of the steps counts:
// ApplyTargets marks the render states, and ApplyLights replaces the modelview matrix, so both
// come before the steps that repair this. The dirty bits keep unchanged parts from being sent
// again.
GfxResult GLDevice::DoDraw(const GfxDrawCall& c) {
  MakeCurrent();
  CollectGarbage();
  GfxVertexLayout l = GfxDescribeFvf(c.fvf);
  // The layout the format describes has to fit in the stride, otherwise the last attributes would
  // be read from the next vertex.
  if (l.positionFloats == 0 || l.stride > c.stride) return GFX_ERR_INVALIDCALL;
  bool rhw = l.rhw;
  if (m_uiDirty & GFX_DIRTY_TARGETS) ApplyTargets();
  if (m_uiDirty & (GFX_DIRTY_VIEWPORT | GFX_DIRTY_TARGETS)) ApplyViewport();
  if (m_uiDirty & GFX_DIRTY_RENDER) ApplyRenderStates();
  const auto& rs = m_state.renderStates;
  // Screen vertices are already in their final place and are not lit, whatever the state says.
  bool lighting = rs[GFX_RS_LIGHTING] != 0 && !rhw;
  if (lighting) {
    if (m_uiDirty & GFX_DIRTY_LIGHTS) {
      ApplyLights();
      m_uiDirty &= ~GFX_DIRTY_LIGHTS;
    }
    if (m_uiDirty & GFX_DIRTY_MATERIAL) {
      ApplyMaterial();
      m_uiDirty &= ~GFX_DIRTY_MATERIAL;
    }
    glEnable(GL_LIGHTING);
  } else {
    glDisable(GL_LIGHTING);
  }
  // Vertex colours feed the material where the sources say so.
  uint32_t cm = 0;
  bool hasDiffuse = l.diffuseOffset != 0xFFFFFFFFu;
  if (lighting && hasDiffuse && rs[GFX_RS_COLORVERTEX]) {
    bool d = rs[GFX_RS_DIFFUSEMATERIALSOURCE] == GFX_MCS_COLOR1;
    bool a = rs[GFX_RS_AMBIENTMATERIALSOURCE] == GFX_MCS_COLOR1;
    bool e = rs[GFX_RS_EMISSIVEMATERIALSOURCE] == GFX_MCS_COLOR1;
    // GL can track one property, or ambient and diffuse together. If several sources ask for the
    // vertex colour, diffuse and ambient come before emissive.
    cm = d && a ? GL_AMBIENT_AND_DIFFUSE : d ? GL_DIFFUSE : a ? GL_AMBIENT : e ? GL_EMISSION : 0;
  }
  if (cm != m_lastColorMaterial) {
    if (cm) {
      // Changing the tracked colour overwrites the material; set it again.
      glColorMaterial(GL_FRONT_AND_BACK, GLenum(cm));
      glEnable(GL_COLOR_MATERIAL);
    } else {
      glDisable(GL_COLOR_MATERIAL);
    }
    m_lastColorMaterial = cm;
    m_uiDirty |= GFX_DIRTY_MATERIAL;
    if (lighting) {
      ApplyMaterial();
      m_uiDirty &= ~GFX_DIRTY_MATERIAL;
    }
  }
  // Screen vertices are drawn without fog, because their depth is not a distance from the viewer.
  bool fog = rs[GFX_RS_FOGENABLE] != 0 && !rhw &&
             (rs[GFX_RS_FOGTABLEMODE] != GFX_FOG_NONE || rs[GFX_RS_FOGVERTEXMODE] != GFX_FOG_NONE);
  if (fog)
    glEnable(GL_FOG);
  else
    glDisable(GL_FOG);
  // Also true after ApplyLights, which sets m_lastRhw to -1 because it has loaded the view alone
  // as modelview.
  const bool rhwChanged = m_lastRhw != int(rhw);
  if ((m_uiDirty & GFX_DIRTY_TRANSFORMS) || rhwChanged) {
    ApplyTransforms(rhw);
    m_lastRhw = int(rhw);
  }
  if (m_uiDirty & (GFX_DIRTY_STAGES | GFX_DIRTY_TEXTURES | GFX_DIRTY_SAMPLERS))
    ApplyStages();
  else {
    // Textures written since the last draw are uploaded even when no state
    // changed.
    for (int i = 0; i < m_activeStages; ++i) {
      auto* t = dynamic_cast<GLTexture*>(m_state.textures[i]);
      if (t && t->AnyLevelDirty()) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        t->Upload();
        glBindTexture(GL_TEXTURE_2D, t->Name());
      }
    }
  }
  // A change between screen and world vertices matters here as well, since screen vertices do not
  // take the caller's texture matrices.
  if ((m_uiDirty & (GFX_DIRTY_TRANSFORMS | GFX_DIRTY_STAGES)) || rhwChanged) {
    for (int i = 0; i < m_activeStages; ++i) {
      glActiveTexture(GLenum(GL_TEXTURE0 + i));
      uint32_t tci = m_state.stageStates[i][GFX_TSS_TEXCOORDINDEX];
      uint32_t set = tci & 0xFFFF;
      SetupTexGen(uint32_t(i), tci);
      SetupTexMatrix(uint32_t(i), tci, m_state.stageStates[i][GFX_TSS_TEXTURETRANSFORMFLAGS],
                     set < l.texCount ? l.texFloats[set] : 2, rhw);
    }
    glMatrixMode(GL_MODELVIEW);
  }
  m_uiDirty = 0;
  // State is complete at this point; the two ways of drawing differ only in where the vertex and
  // index bytes are read from.
  if (c.vertexSource.kind == GFX_SOURCE_CLIENT) return DrawClientArrays(c, l, rhw, hasDiffuse);

  // The vertex and index sources made current on the card.
  auto* vb = static_cast<GLVertexBuffer*>(c.vertexBuffer);
  auto* ib = static_cast<GLIndexBuffer*>(c.indexBuffer);
  GLuint unused = 0;
  const GfxSourcePlan& vs = c.vertexSource;
  const uint8_t* vertexBytes = vb ? vb->Data() : c.vertices;
  // For a streamed or cached source just the bytes from vs.begin on were copied, to vs.offset, so
  // zero below is where vertex 0 would lie. With a stride of 32, begin 320, vertexZero 0 and
  // offset 1024 it is 704, and vertex 10 is found at 1024.
  const GLuint vbo =
      PrepareSource(GL_ARRAY_BUFFER, vs, vb ? &vb->m_name : &unused, vb ? vb->Size() : 0, vertexBytes, 0);
  // Vertex 0 of the indices as an offset in that buffer.
  int64_t zero = vs.kind == GFX_SOURCE_BUFFER ? c.vertexZero : int64_t(vs.offset) - (int64_t(vs.begin) - c.vertexZero);
  // The processor's copy of vertex 0, for attributes converted here.
  const uint8_t* cpuZero = c.vertices;
  // For draws from buffers the base vertex is applied here; user memory already starts at the
  // vertex that index 0 means.
  if (c.indexed && !c.userPointer) cpuZero = c.vertices + int64_t(c.baseVertexIndex) * int64_t(c.stride);
  // Without a base vertex the device planned indexed draws from vertex 0.
  const uint32_t first = c.indexed && !m_baseVertex ? 0 : c.firstVertex, last = c.endVertex;

  // A vertex program replaces GL's coordinate generation, and the screen program copies the
  // incoming coordinates only. Draws with generated coordinates therefore keep the fixed-function
  // vertex stage.
  const bool texGen = [&] {
    for (int i = 0; i < m_activeStages; ++i)
      if (m_state.stageStates[i][GFX_TSS_TEXCOORDINDEX] & 0xFFFF0000u) return true;
    return false;
  }();
  const bool screenProgram = rhw && m_screenProgram != 0 && !texGen;
  const bool convertPositions = rhw && !screenProgram;
  const bool convertColors = hasDiffuse && !m_bgraArrays;
  // Indexed vertices drawn from a base: vertex `first` at the pointer, the
  // indices moved down by first. Needed when vertex 0 lies before the
  // buffer, and for converted attributes, which hold vertices from first.
  int32_t baseVertex = 0;
  // Example with a stride of 32, first 100 and zero -2176: the pointer moves to -2176 + 3200 =
  // 1024 and the base vertex becomes -100, so index 100 reads the vertex at 1024. GL cannot take a
  // negative buffer offset, which is why the shift is needed.
  if (c.indexed && first > 0 && (zero < 0 || convertPositions || convertColors) && m_baseVertex) {
    zero += int64_t(first) * c.stride;
    baseVertex = -int32_t(first);
  }
  if (zero < 0) return GFX_ERR_INVALIDCALL;  // planned from client memory without a base vertex
  auto at = [&](uint32_t attribute) { return reinterpret_cast<const void*>(uintptr_t(zero) + attribute); };

  // Attributes converted on the processor go through this back end's own
  // ring: positions of screen vertices without the program, colours for a
  // driver without BGRA arrays.
  uintptr_t convertedPositions = 0, convertedColors = 0;
  if (convertPositions || convertColors) {
    // Positions go first and colours after them in one block: 1000 vertices with both take 16000
    // and 4000 bytes, and the colours start at offset + 16000.
    const uint32_t n = last - first;
    const uint32_t positionBytes = convertPositions ? n * 16 : 0, colorBytes = convertColors ? n * 4 : 0;
    uint32_t offset = 0;
    bool renew = false;
    // The draw is refused when the ring has no place for the block. An alignment of 16 suits both
    // kinds, as positions are 16 bytes and colours 4.
    if (!m_convertRing.Allocate(positionBytes + colorBytes, 16, &offset, &renew)) return GFX_ERR_INVALIDCALL;
    m_colorScratch.resize(size_t(positionBytes) + colorBytes);
    for (uint32_t v = first; v < last; ++v) {
      const uint8_t* src = cpuZero + size_t(v) * c.stride;
      if (convertPositions) {
        float p[4];
        std::memcpy(p, src, 16);
        // The fourth float is 1/w. (100, 50, 0.5, 0.25) gives w = 4 and (400, 200, 2, 4), which
        // GL's divide turns back into the same place while textures are interpolated in
        // perspective. A 0 is taken as w = 1.
        float w = p[3] != 0.0f ? 1.0f / p[3] : 1.0f;
        const float o[4] = {p[0] * w, p[1] * w, p[2] * w, w};
        std::memcpy(&m_colorScratch[size_t(v - first) * 16], o, 16);
      }
      if (convertColors) {
        const uint8_t* s = src + l.diffuseOffset;
        uint8_t* o = &m_colorScratch[positionBytes + size_t(v - first) * 4];
        // Stored bytes are b, g, r, a; GL's plain four-byte colour wants r, g, b, a.
        o[0] = s[2];
        o[1] = s[1];
        o[2] = s[0];
        o[3] = s[3];
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_convertName);
    if (renew) glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_convertRing.Size()), nullptr, GL_STREAM_DRAW);
    WriteRange(GL_ARRAY_BUFFER, offset, m_colorScratch.data(), positionBytes + colorBytes);
    CountStreamed(positionBytes + colorBytes);
    // Converted vertex `first` lies at the start; without a base the draw
    // starts at vertex 0 (first is 0 then).
    const uint64_t skip = baseVertex != 0 ? 0 : first;
    // GL adds the index times the element size to this start. With offset 4096, first 3 and no
    // base vertex the start is 4096 - 48 = 4048, so vertex 3 is read at 4096, where its converted
    // copy lies.
    convertedPositions = offset - skip * 16;
    convertedColors = offset + positionBytes - skip * 4;
  }

  glEnableClientState(GL_VERTEX_ARRAY);
  if (convertPositions) {
    glBindBuffer(GL_ARRAY_BUFFER, m_convertName);
    glVertexPointer(4, GL_FLOAT, 16, reinterpret_cast<const void*>(convertedPositions));
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const bool four = rhw || (c.fvf & GFX_FVF_POSITION_MASK) == GFX_FVF_XYZW;
    glVertexPointer(four ? 4 : 3, GL_FLOAT, GLsizei(c.stride), at(0));
  }
  // A gl*Pointer call remembers the buffer bound at that moment. The vertex buffer therefore has
  // to be bound again before the attributes that were not converted.
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (l.normalOffset != 0xFFFFFFFFu) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, GLsizei(c.stride), at(l.normalOffset));
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    // The current normal is undefined after a draw with a normal array, so it is set here. A zero
    // normal makes lit surfaces get no light from the direct terms.
    glNormal3f(0.0f, 0.0f, 0.0f);
  }
  if (hasDiffuse) {
    glEnableClientState(GL_COLOR_ARRAY);
    if (convertColors) {
      glBindBuffer(GL_ARRAY_BUFFER, m_convertName);
      glColorPointer(4, GL_UNSIGNED_BYTE, 4, reinterpret_cast<const void*>(convertedColors));
      glBindBuffer(GL_ARRAY_BUFFER, vbo);
    } else {
      glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(c.stride), at(l.diffuseOffset));
    }
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // Visits all units and not just the active ones, because an array left enabled by an earlier
  // draw would still be read, perhaps past the end of its buffer.
  for (int i = 0; i < m_maxUnits; ++i) {
    glClientActiveTexture(GLenum(GL_TEXTURE0 + i));
    uint32_t tci = m_state.stageStates[i][GFX_TSS_TEXCOORDINDEX];
    uint32_t set = tci & 0xFFFF;
    if (i < m_activeStages && (tci & 0xFFFF0000u) == 0 && set < l.texCount) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(GLint(l.texFloats[set]), GL_FLOAT, GLsizei(c.stride), at(l.texOffset[set]));
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  auto* effect = dynamic_cast<GfxGLEffect*>(m_pActiveEffect);
  // An effect's program takes over from the fixed-function stages, but not for screen vertices, so
  // this program and the screen program are never in use together. The first coordinate set is
  // enabled on unit 0 even when stage 0 is off or generates its coordinates.
  if (effect && !rhw) {
    GfxGLDrawContext ctx{ClipFixup(), &GLDevice::BindEffectTexture, this};
    if (!effect->Apply(ctx)) return GFX_ERR_INVALIDCALL;
    glClientActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (l.texCount > 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(GLint(l.texFloats[0]), GL_FLOAT, GLsizei(c.stride), at(l.texOffset[0]));
    }
  }
  if (screenProgram) glUseProgram(m_screenProgram);
  GLenum mode = GlPrimitive(c.type);
  if (c.indexed) {
    const uint32_t isz = c.indexFormat == GFX_FMT_INDEX32 ? 4 : 2;
    const GfxSourcePlan& is = c.indexSource;
    const uint8_t* indexBytes = ib ? ib->Data() : static_cast<const uint8_t*>(c.indices);
    // The returned name is not needed, since the call leaves the index buffer bound for the draw
    // below.
    PrepareSource(GL_ELEMENT_ARRAY_BUFFER, is, ib ? &ib->m_name : &unused, ib ? ib->Size() : 0, indexBytes, 1);
    // In the buffer's own object the indices lie where they do in memory; in the ring or cache
    // they lie where the plan put them.
    const uintptr_t offset = is.kind == GFX_SOURCE_BUFFER ? is.begin : is.offset;
    const void* indices = is.kind == GFX_SOURCE_CLIENT ? c.indices : reinterpret_cast<const void*>(offset);
    const GLenum type = isz == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // The range of the indices, known from the checks, spares the driver
    // reading them back from the card to find it.
    const GLuint lo = first, hi = last - 1;
    // The range is that of the raw indices before the base vertex is added, and its end is
    // included, hence last - 1. With a base of -100, index 105 reads vertex 5 from the pointers.
    if (baseVertex != 0)
      glDrawRangeElementsBaseVertex(mode, lo, hi, GLsizei(c.indexCount), type, indices, baseVertex);
    else
      glDrawRangeElements(mode, lo, hi, GLsizei(c.indexCount), type, indices);
  } else {
    // Starts at 0 because the pointers were already placed at the draw's first vertex.
    glDrawArrays(mode, 0, GLsizei(c.vertexCount));
  }
  if (screenProgram) glUseProgram(0);
  if (effect && !rhw) {
    // Back to the fixed-function stages for the next draw, which expects no program and unit 0
    // active.
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    // The program bound textures behind the fixed-function stages.
    m_uiDirty |= GFX_DIRTY_STAGES | GFX_DIRTY_TEXTURES | GFX_DIRTY_SAMPLERS;
  }
  return GFX_OK;
}

// Every array straight from the program's memory, the driver reading it
// at the draw: the device's way before its buffers had objects on the
// card, kept for measuring against them.
GfxResult GLDevice::DrawClientArrays(const GfxDrawCall& c, const GfxVertexLayout& l, bool rhw, bool hasDiffuse) {
  // With no buffer bound, the pointers below are plain addresses. An earlier draw may have left
  // one bound.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // Indexed draws address their vertices from index 0 (the base vertex
  // applied).
  const uint32_t first = c.firstVertex, last = c.endVertex;  // vertex range to convert, relative to base
  const uint8_t* base = c.vertices;
  if (c.indexed && !c.userPointer) base = c.vertices + int64_t(c.baseVertexIndex) * int64_t(c.stride);
  const void* positions = base;
  GLsizei posStride = GLsizei(c.stride);
  GLint posSize = 3;
  if (rhw) {
    // The device interpolates screen vertices by 1/rhw; handing GL
    // (x, y, z, 1) scaled by w = 1/rhw gives the same perspective.
    m_rhwScratch.resize(size_t(last) * 4);
    for (uint32_t v = first; v < last; ++v) {
      float p[4];
      std::memcpy(p, base + size_t(v) * c.stride, 16);
      float w = p[3] != 0.0f ? 1.0f / p[3] : 1.0f;
      float* o = &m_rhwScratch[size_t(v) * 4];
      o[0] = p[0] * w;
      o[1] = p[1] * w;
      o[2] = p[2] * w;
      o[3] = w;
    }
    positions = m_rhwScratch.data();
    posStride = 16;
    posSize = 4;
    // Adds the converted copy to the base class's count of client memory.
    CountClientMemory(uint64_t(last - first) * 16);
  } else if ((c.fvf & GFX_FVF_POSITION_MASK) == GFX_FVF_XYZW) {
    posSize = 4;
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(posSize, GL_FLOAT, posStride, positions);
  if (l.normalOffset != 0xFFFFFFFFu) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, GLsizei(c.stride), base + l.normalOffset);
  } else {
    glDisableClientState(GL_NORMAL_ARRAY);
    glNormal3f(0.0f, 0.0f, 0.0f);
  }
  if (hasDiffuse) {
    glEnableClientState(GL_COLOR_ARRAY);
    if (m_bgraArrays) {
      glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(c.stride), base + l.diffuseOffset);
    } else {
      // A separate array from the positions, since GL reads both at the same draw call.
      m_colorScratch.resize(size_t(last) * 4);
      for (uint32_t v = first; v < last; ++v) {
        const uint8_t* s = base + size_t(v) * c.stride + l.diffuseOffset;
        uint8_t* o = &m_colorScratch[size_t(v) * 4];
        o[0] = s[2];
        o[1] = s[1];
        o[2] = s[0];
        o[3] = s[3];
      }
      glColorPointer(4, GL_UNSIGNED_BYTE, 4, m_colorScratch.data());
      CountClientMemory(uint64_t(last - first) * 4);
    }
  } else {
    // Without vertex colours the device uses opaque white.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  for (int i = 0; i < m_maxUnits; ++i) {
    glClientActiveTexture(GLenum(GL_TEXTURE0 + i));
    uint32_t tci = m_state.stageStates[i][GFX_TSS_TEXCOORDINDEX];
    uint32_t set = tci & 0xFFFF;
    if (i < m_activeStages && (tci & 0xFFFF0000u) == 0 && set < l.texCount) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(GLint(l.texFloats[set]), GL_FLOAT, GLsizei(c.stride), base + l.texOffset[set]);
    } else {
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  // Inside an effect pass the pass's program replaces the fixed-function
  // stages; it reads the first texture-coordinate set.
  auto* effect = dynamic_cast<GfxGLEffect*>(m_pActiveEffect);
  if (effect && !rhw) {
    GfxGLDrawContext ctx{ClipFixup(), &GLDevice::BindEffectTexture, this};
    // A program that cannot be built fails the draw before any geometry is sent.
    if (!effect->Apply(ctx)) return GFX_ERR_INVALIDCALL;
    glClientActiveTexture(GL_TEXTURE0);
    if (l.texCount > 0) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(GLint(l.texFloats[0]), GL_FLOAT, GLsizei(c.stride), base + l.texOffset[0]);
    }
  }
  GLenum mode = GlPrimitive(c.type);
  if (c.indexed) {
    glDrawElements(mode, GLsizei(c.indexCount), c.indexFormat == GFX_FMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   c.indices);
  } else {
    glDrawArrays(mode, 0, GLsizei(c.vertexCount));
  }
  if (effect && !rhw) {
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    // The program bound textures behind the fixed-function stages.
    m_uiDirty |= GFX_DIRTY_STAGES | GFX_DIRTY_TEXTURES | GFX_DIRTY_SAMPLERS;
  }
  return GFX_OK;
}

// Effects transform vertices in their own program and bypass GL's matrices, so they receive this
// mapping through the draw context. It has to stay equal to the world-vertex branch of
// ApplyTransforms, or effect passes would be shifted against ordinary ones.
Mat4 GLDevice::ClipFixup() const {
  // The same mapping ApplyTransforms puts after the caller's projection.
  const GfxViewport& vp = m_state.viewport;
  float w = float(std::max(1u, vp.Width)), h = float(std::max(1u, vp.Height));
  Mat4 f;
  f.m[1][1] = -1.0f;
  f.m[2][2] = 2.0f;
  f.m[3][0] = 1.0f / w;
  f.m[3][1] = 1.0f / h;
  f.m[3][2] = -1.0f;
  return f;
}

// A static function because GfxGLDrawContext holds a plain function pointer; the device travels
// along as the first argument. Units the device does not use are ignored.
void GLDevice::BindEffectTexture(void* device, uint32_t unit, GfxTexture* texture) {
  auto* self = static_cast<GLDevice*>(device);
  if (int(unit) >= self->m_maxUnits) return;
  glActiveTexture(GLenum(GL_TEXTURE0 + unit));
  auto* t = dynamic_cast<GLTexture*>(texture);
  // A null texture and a depth texture both give the white texel.
  if (!t || t->IsDepth()) {
    glBindTexture(GL_TEXTURE_2D, self->m_white);
    return;
  }
  t->Upload();
  glBindTexture(GL_TEXTURE_2D, t->Name());
  self->ApplySampler(unit, t);
}

GfxEffect* GLDevice::NewEffect(const GfxEffectDesc* desc) {
  return new GfxGLEffect(desc, this, &m_tracker, m_programGarbage);
}

// Goes straight to the target without the draw path, so it applies pending targets itself and
// leaves the GL states it changes marked for the next draw.
GfxResult GLDevice::Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t color, float z,
                          uint32_t stencil) {
  MakeCurrent();
  CollectGarbage();
  if (m_uiDirty & GFX_DIRTY_TARGETS) {
    ApplyTargets();
    m_uiDirty &= ~GFX_DIRTY_TARGETS;
  }
  GLbitfield mask = 0;
  if (flags & GFX_CLEAR_TARGET) mask |= GL_COLOR_BUFFER_BIT;
  // Depth and stencil requests without a depth surface are dropped, and if nothing remains the
  // call succeeds without clearing.
  if ((flags & GFX_CLEAR_ZBUFFER) && m_pDepthStencil) mask |= GL_DEPTH_BUFFER_BIT;
  if ((flags & GFX_CLEAR_STENCIL) && m_pDepthStencil) mask |= GL_STENCIL_BUFFER_BIT;
  if (!mask) return GFX_OK;
  float c[4];
  ArgbToFloats(color, c);
  glClearColor(c[0], c[1], c[2], c[3]);
  glClearDepth(z);
  glClearStencil(GLint(stencil));
  // The write masks also hold back glClear, so they are opened here. A draw that had switched
  // depth writes off would otherwise leave the depth uncleared.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFFFFFFFFu);
  // The device clears only the viewport (and the scissor rectangle when the
  // test is on); GL clears the whole target unless scissored.
  const GfxViewport& vp = m_state.viewport;
  GfxRect area{int32_t(vp.X), int32_t(vp.Y), int32_t(vp.X + vp.Width), int32_t(vp.Y + vp.Height)};
  if (m_state.renderStates[GFX_RS_SCISSORTESTENABLE]) {
    area.left = std::max(area.left, m_state.scissor.left);
    area.top = std::max(area.top, m_state.scissor.top);
    area.right = std::min(area.right, m_state.scissor.right);
    area.bottom = std::min(area.bottom, m_state.scissor.bottom);
  }
  glEnable(GL_SCISSOR_TEST);
  // Cuts each rectangle to the allowed area. With an area of 100..300 by 50..200, the rectangle
  // 200..400 by 0..100 clears 200..300 by 50..100.
  auto clearRect = [&](GfxRect r) {
    r.left = std::max(r.left, area.left);
    r.top = std::max(r.top, area.top);
    r.right = std::min(r.right, area.right);
    r.bottom = std::min(r.bottom, area.bottom);
    // Nothing is left of this rectangle, and a negative size would make GL refuse the scissor and
    // clear the previous one again.
    if (r.right <= r.left || r.bottom <= r.top) return;
    glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
    glClear(mask);
  };
  if (count == 0 || !rects)
    clearRect(area);
  else
    for (uint32_t i = 0; i < count; ++i) clearRect(rects[i]);
  // The masks, the clear's scissor rectangle and the scissor test differ now from what the state
  // says.
  m_uiDirty |= GFX_DIRTY_RENDER | GFX_DIRTY_VIEWPORT;
  return GFX_OK;
}

GfxResult GLDevice::Present(const GfxRect*, const GfxRect*, void*, const void*) {
  MakeCurrent();
  // Presenting empties the list too, so names do not pile up while nothing is drawn.
  CollectGarbage();
  auto* bb = dynamic_cast<GLSurface*>(m_pBackBuffer);
  if (!bb || !bb->m_tex) return GFX_ERR_INVALIDCALL;
  GLint bw = GLint(bb->Desc().Width), bh = GLint(bb->Desc().Height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bb->m_tex, 0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // The scissor test would also cut the copy to the window.
  glDisable(GL_SCISSOR_TEST);
  // Keep the presented picture for front-buffer reads (screenshots).
  if (!m_frontTex || m_frontW != uint32_t(bw) || m_frontH != uint32_t(bh)) {
    // The texture object is kept when the back buffer changes size; only its storage is made
    // again.
    if (!m_frontTex) glGenTextures(1, &m_frontTex);
    glBindTexture(GL_TEXTURE_2D, m_frontTex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bw, bh, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    m_frontW = uint32_t(bw);
    m_frontH = uint32_t(bh);
  }
  glBindTexture(GL_TEXTURE_2D, m_frontTex);
  // Copies from the read framebuffer bound above. It comes before the swap and takes the back
  // buffer itself, so the copy does not depend on the window's size or on what covers it.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, bw, bh);
  // The rows are top first; the window's are bottom first.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(m_window, &dw, &dh);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  // The destination's y runs from dh down to 0, so the top row lands at the top of the window. If
  // the sizes differ the picture is scaled by the nearest pixel: 800x600 on a 1600x1200 window
  // doubles each one.
  glBlitFramebuffer(0, 0, bw, bh, 0, dh, dw, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  SDL_GL_SwapWindow(m_window);
  EndFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  // The framebuffer, the scissor test and the texture on the active unit were changed above, so
  // the next draw has to set them again.
  m_uiDirty |= GFX_DIRTY_TARGETS | GFX_DIRTY_VIEWPORT | GFX_DIRTY_TEXTURES;
  return GFX_OK;
}

GfxResult GLDevice::SetWindowMode(uint32_t width, uint32_t height, int windowed) {
  if (windowed) {
    // The window leaves fullscreen before its border and size are set, so that they apply to the
    // ordinary window. The other branch makes a borderless window at the corner of the desktop and
    // does not switch the display mode.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowBordered(m_window, SDL_TRUE);
  } else {
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowPosition(m_window, 0, 0);
  }
  SDL_SetWindowSize(m_window, int(width), int(height));
  SDL_ShowWindow(m_window);
  return GFX_OK;
}

GfxResult GLDevice::GetWindowClientSize(uint32_t* width, uint32_t* height) {
  if (!width || !height) return GFX_ERR_INVALIDCALL;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(m_window, &w, &h);
  // The drawable's size is in pixels and is preferred. If it is not known, the window size is
  // used, and both results are at least 1, so a caller can divide by them or create a buffer from
  // them.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(m_window, &w, &h);
  *width = uint32_t(std::max(w, 1));
  *height = uint32_t(std::max(h, 1));
  return GFX_OK;
}

// Reads a target's pixels from its top-left corner into dest, which has to be an uncompressed
// format with a GL counterpart; GetRenderTargetData checks that. False means target has no colour
// texture behind it.
bool GLDevice::ReadTarget(GfxMemSurface* target, GfxMemSurface* dest) {
  GLuint tex = 0;
  GLint level = 0;
  if (!ColorAttachment(target, &tex, &level)) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, level);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  GlFormat f = GlFormatOf(dest->Desc().Format);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rows are stored top first, as the surface wants them.
  glReadPixels(0, 0, GLsizei(dest->Desc().Width), GLsizei(dest->Desc().Height), f.format, f.type, dest->Bits());
  // The target has no alpha to read, so the fourth byte of each pixel is set to opaque.
  if (dest->Desc().Format == GFX_FMT_X8R8G8B8) {
    for (uint32_t y = 0; y < dest->Desc().Height; ++y)
      for (uint32_t x = 0; x < dest->Desc().Width; ++x) dest->Bits()[size_t(y) * dest->Pitch() + x * 4 + 3] = 0xFF;
  }
  // Binds m_fbo for reading and drawing again, so the next draw finds its target. No dirty bit is
  // needed for it.
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  dest->m_bDirty = true;
  return true;
}

GfxResult GLDevice::GetRenderTargetData(GfxSurface* renderTarget, GfxSurface* destSurface) {
  auto* src = static_cast<GfxMemSurface*>(renderTarget);
  auto* dst = static_cast<GfxMemSurface*>(destSurface);
  // Sizes and formats have to be the same because the pixels are read one to one, without scaling
  // or conversion.
  if (!src || !dst || src->Desc().Width != dst->Desc().Width || src->Desc().Height != dst->Desc().Height ||
      src->Desc().Format != dst->Desc().Format || GlFormatOf(dst->Desc().Format).internal == 0 ||
      GlFormatOf(dst->Desc().Format).compressed)
    return GFX_ERR_INVALIDCALL;
  MakeCurrent();
  return ReadTarget(src, dst) ? GFX_OK : GFX_ERR_INVALIDCALL;
}

// Works from the copy Present keeps, so it fails before the first frame. The adapter's swap chain
// number is ignored, as there is one.
GfxResult GLDevice::GetFrontBufferData(uint32_t, GfxSurface* destSurface) {
  auto* dst = static_cast<GfxMemSurface*>(destSurface);
  if (!dst || dst->Desc().Format != GFX_FMT_A8R8G8B8 || !m_frontTex) return GFX_ERR_INVALIDCALL;
  MakeCurrent();
  // Read into a buffer of its own, since the destination may have another size and pitch than the
  // picture.
  std::vector<uint32_t> pixels(size_t(m_frontW) * m_frontH);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFbo);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_frontTex, 0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, GLsizei(m_frontW), GLsizei(m_frontH), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  // Copies the common top-left part. A larger destination keeps its old bytes outside it, a
  // smaller one gets the picture cut off.
  uint32_t w = std::min(m_frontW, dst->Desc().Width), h = std::min(m_frontH, dst->Desc().Height);
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(dst->Bits() + size_t(y) * dst->Pitch(), &pixels[size_t(y) * m_frontW], size_t(w) * 4);
  dst->m_bDirty = true;
  return GFX_OK;
}

// ---- api

class GLApi : public GfxApi {
 public:
  GLApi() {
    // SDL's video part is started only if the program has not done it already, and m_bOwnVideo
    // remembers this so that the destructor stops just what was started here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) m_bOwnVideo = PlatInitVideo() != 0;
  }
  ~GLApi() override {
    if (m_bOwnVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  uint32_t GetAdapterCount() override { return SDL_WasInit(SDL_INIT_VIDEO) ? 1 : 0; }

  // Asks SDL on each call and keeps no list. All modes are reported as X8R8G8B8, the one display
  // format the other methods accept.
  std::vector<GfxDisplayMode> Modes() {
    std::vector<GfxDisplayMode> out;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
      SDL_DisplayMode m;
      if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
      // SDL counts the colour bits, so a 32-bit mode without alpha has 24 and passes, while 16-bit
      // modes are left out.
      if (SDL_BITSPERPIXEL(m.format) < 24) continue;
      out.push_back({uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), GFX_FMT_X8R8G8B8});
    }
    // X servers without a mode list (a virtual or nested display) offer only
    // the desktop size; a window of any common size below it still fits, as
    // a monitor's driver would list them.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      static const uint32_t kCommon[][2] = {{800, 600},   {1024, 768},  {1152, 864},  {1280, 720}, {1280, 800},
                                            {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900}, {1600, 900},
                                            {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}};
      for (const auto& size : kCommon) {
        // Sizes larger than the desktop in either direction are skipped, and so are sizes SDL has
        // listed, whatever their refresh rate.
        if (size[0] > uint32_t(desktop.w) || size[1] > uint32_t(desktop.h)) continue;
        bool listed = false;
        for (const GfxDisplayMode& m : out) listed = listed || (m.Width == size[0] && m.Height == size[1]);
        if (!listed) out.push_back({size[0], size[1], uint32_t(desktop.refresh_rate), GFX_FMT_X8R8G8B8});
      }
      // Sorted by width and then height. The stable sort keeps modes of equal size with different
      // refresh rates in the order SDL gave them.
      std::stable_sort(out.begin(), out.end(), [](const GfxDisplayMode& a, const GfxDisplayMode& b) {
        return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
      });
    }
    return out;
  }

  uint32_t GetAdapterModeCount(uint32_t adapter, GfxFormat format) override {
    if (adapter != 0 || format != GFX_FMT_X8R8G8B8) return 0;
    return uint32_t(Modes().size());
  }

  // Builds the list again for each index, so an index from GetAdapterModeCount is good as long as
  // the display's modes do not change in between.
  GfxResult EnumAdapterModes(uint32_t adapter, GfxFormat format, uint32_t index, GfxDisplayMode* mode) override {
    if (adapter != 0 || format != GFX_FMT_X8R8G8B8 || !mode) return GFX_ERR_INVALIDCALL;
    std::vector<GfxDisplayMode> modes = Modes();
    if (index >= modes.size()) return GFX_ERR_INVALIDCALL;
    *mode = modes[index];
    return GFX_OK;
  }

  GfxResult GetAdapterDisplayMode(uint32_t adapter, GfxDisplayMode* mode) override {
    if (adapter != 0 || !mode) return GFX_ERR_INVALIDCALL;
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return GFX_ERR_INVALIDCALL;
    *mode = {uint32_t(m.w), uint32_t(m.h), uint32_t(m.refresh_rate), GFX_FMT_X8R8G8B8};
    return GFX_OK;
  }

  // Full hardware devices on the first adapter only. The back buffer may add alpha, the display
  // itself may not.
  GfxResult CheckDeviceType(uint32_t adapter, GfxDevType type, GfxFormat displayFormat, GfxFormat backBufferFormat,
                            int) override {
    if (adapter != 0 || type != GFX_DEVTYPE_HAL) return GFX_ERR_NOTAVAILABLE;
    bool ok = displayFormat == GFX_FMT_X8R8G8B8 &&
              (backBufferFormat == GFX_FMT_X8R8G8B8 || backBufferFormat == GFX_FMT_A8R8G8B8);
    return ok ? GFX_OK : GFX_ERR_NOTAVAILABLE;
  }

  GfxResult CheckDeviceFormat(uint32_t adapter, GfxDevType, GfxFormat, uint32_t usage, GfxResourceType,
                              GfxFormat f) override {
    if (adapter != 0) return GFX_ERR_INVALIDCALL;
    // Depth usage is tested first, then target usage, and other textures pass if GlFormatOf knows
    // them. A format can so be fine as a texture and refused as a target, as DXT1 is.
    bool ok;
    if (usage & GFX_USAGE_DEPTHSTENCIL)
      ok = f == GFX_FMT_D24S8 || f == GFX_FMT_D16;
    else if (usage & GFX_USAGE_RENDERTARGET)
      ok = f == GFX_FMT_X8R8G8B8 || f == GFX_FMT_A8R8G8B8 || f == GFX_FMT_R32F;
    else
      ok = GlFormatOf(f).internal != 0;
    return ok ? GFX_OK : GFX_ERR_NOTAVAILABLE;
  }

  GfxResult CheckDepthStencilMatch(uint32_t adapter, GfxDevType, GfxFormat, GfxFormat, GfxFormat ds) override {
    if (adapter != 0) return GFX_ERR_INVALIDCALL;
    return ds == GFX_FMT_D24S8 || ds == GFX_FMT_D16 ? GFX_OK : GFX_ERR_NOTAVAILABLE;
  }

  GfxResult CheckDeviceMultiSampleType(uint32_t, GfxDevType, GfxFormat, int, uint32_t type,
                                       uint32_t* quality) override {
    // Type 0 means no multisampling and is the only one offered, with a single quality level.
    if (quality) *quality = type == 0 ? 1 : 0;
    return type == 0 ? GFX_OK : GFX_ERR_NOTAVAILABLE;
  }

  GfxResult GetDeviceCaps(uint32_t adapter, GfxDevType, GfxCaps* caps) override {
    if (adapter != 0 || !caps) return GFX_ERR_INVALIDCALL;
    // Without a context the limits are those every GL 2.1 driver meets; the
    // device answers its real ones.
    *caps = GfxCaps{};
    caps->MaxTextureWidth = caps->MaxTextureHeight = 2048;
    caps->MaxTextureBlendStages = caps->MaxSimultaneousTextures = 8;
    caps->MaxActiveLights = 8;
    // From here on the values repeat those Init gives the device and have to be kept the same in
    // both places.
    caps->MaxPrimitiveCount = 0xFFFFF;
    caps->MaxVertexIndex = 0xFFFFFF;
    caps->MaxStreams = 1;
    caps->VertexShaderVersion = GfxVertexShaderVersion(2, 0);
    caps->PixelShaderVersion = GfxPixelShaderVersion(2, 0);
    caps->NumSimultaneousRTs = 1;
    caps->PS20DynamicFlowControlDepth = 24;
    caps->PS20StaticFlowControlDepth = 4;
    return GFX_OK;
  }

  GfxResult GetAdapterIdentifier(uint32_t adapter, uint32_t, GfxAdapterIdentifier* identifier) override {
    if (adapter != 0 || !identifier) return GFX_ERR_INVALIDCALL;
    // The strings come from the current context; without one there is
    // nothing to name.
    if (SDL_GL_GetCurrentContext() == nullptr) return GFX_ERR_NOTAVAILABLE;
    std::memset(identifier, 0, sizeof *identifier);
    auto text = [](GLenum name) {
      const GLubyte* s = glGetString(name);
      // glGetString may return null, which must not reach the %s below.
      return s ? reinterpret_cast<const char*>(s) : "";
    };
    std::snprintf(identifier->Driver, sizeof identifier->Driver, "%s", text(GL_VERSION));
    std::snprintf(identifier->Description, sizeof identifier->Description, "%s", text(GL_RENDERER));
    std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "%s", text(GL_VENDOR));
    return GFX_OK;
  }

  GfxResult CreateDevice(uint32_t adapter, GfxDevType type, void* focusWindow, uint32_t, GfxPresentParams* params,
                         GfxDevice** device) override {
    if (!device || !params || adapter != 0 || type != GFX_DEVTYPE_HAL) return GFX_ERR_INVALIDCALL;
    *device = nullptr;
    // The window for presenting comes first, the focus window is the fallback. If both are null,
    // Init refuses.
    void* window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
    auto* d = new GLDevice(static_cast<SDL_Window*>(window), *params);
    GfxResult r = d->Init();
    // The device is released here and *device stays null, so the caller has nothing to clean up
    // after a failure.
    if (r != GFX_OK) {
      d->Release();
      return r;
    }
    *device = d;
    return GFX_OK;
  }

 private:
  bool m_bOwnVideo = false;
};

}  // namespace

// The caller owns the returned object.
GfxApi* GfxCreateGLApi() { return new GLApi(); }

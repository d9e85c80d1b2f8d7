/*
 * Draws effects with OpenGL by building one GLSL program per GfxEffectProgram from a shared pair
 * of sources. For a draw, Apply takes the current technique, gets its program from Program, which
 * compiles on first use and caches the result, then loads uniforms and textures from the committed
 * parameter values. Inputs without a value get defaults that the shaders read as "off" or neutral.
 * Programs are not deleted here but handed to a shared garbage list when the effect is lost or
 * destroyed.
 */
#include "platform/gfx/gfx_effect_gl.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <string>

namespace {

// One source for every built-in program; KIND picks the program. Matrices
// arrive as the engine stores them (row-major, row vectors), which GLSL reads
// as their transposes, so p x M is written M * p.
const char* kVertexSource = R"(
uniform mat4 u_fixup;
uniform mat4 u_world;
uniform mat4 u_viewProj;
uniform mat4 u_worldViewProj;
uniform mat4 u_lightViewProj;
uniform mat4 u_shadowTexMat;
varying vec2 v_uv;
varying vec4 v_shadow;
varying vec4 v_lightClip;
varying vec3 v_world;
varying float v_depth;
void main() {
  vec4 p = vec4(gl_Vertex.xyz, 1.0);
  v_world = p.xyz;
  vec4 clip;
#if KIND == 0
  // u_world holds the light-world matrix, u_viewProj the light view-projection.
  v_lightClip = u_viewProj * (u_world * p);
  clip = v_lightClip;
#elif KIND == 1
  vec4 world = u_world * p;
  clip = u_worldViewProj * p;
  v_shadow = u_shadowTexMat * world;
  v_lightClip = u_lightViewProj * world;
#elif KIND == 2 || KIND == 5
  clip = u_viewProj * p;
  v_shadow = u_shadowTexMat * p;
  v_lightClip = u_lightViewProj * p;
#else
  clip = p;
#endif
  // The view depth of a perspective projection, which the fog runs over.
  v_depth = clip.w;
  v_uv = gl_MultiTexCoord0.xy;
  gl_Position = u_fixup * clip;
}
)";

const char* kFragmentSource = R"(
uniform sampler2D s_base;
uniform sampler2D s_alpha;
uniform sampler2D s_shadow;
uniform sampler2D s_overlay;
uniform float u_hasAlpha;
uniform float u_hasShadow;
uniform float u_bias;
uniform float u_globalAlpha;
uniform float u_useOverlay;
uniform mat4 u_overlayMat;
uniform float u_stepX;
uniform float u_stepY;
uniform float u_isTile;
uniform vec2 u_mapSize;
uniform vec4 u_terrainColor;
uniform vec4 u_fogColor;
uniform float u_fogStart;
uniform float u_fogEnd;
uniform vec4 u_specularLight;
uniform float u_specularPower;
uniform vec4 u_cameraPos;
varying vec2 v_uv;
varying vec4 v_shadow;
varying vec4 v_lightClip;
varying vec3 v_world;
varying float v_depth;

// 0.5 where the shadow map holds a caster nearer to the light than this
// point, else 1; outside the map nothing is shadowed.
float Lit() {
  if (u_hasShadow < 0.5 || v_shadow.w <= 0.0) return 1.0;
  vec2 st = v_shadow.xy / v_shadow.w;
  if (st.x < 0.0 || st.y < 0.0 || st.x > 1.0 || st.y > 1.0) return 1.0;
  float stored = texture2D(s_shadow, st).r;
  float depth = v_lightClip.z / v_lightClip.w;
  return depth - u_bias > stored ? 0.5 : 1.0;
}

void main() {
#if KIND == 0
  gl_FragColor = vec4(v_lightClip.z / v_lightClip.w, 0.0, 0.0, texture2D(s_base, v_uv).a);
#elif KIND == 1
  vec4 c = texture2D(s_base, v_uv);
  if (u_useOverlay > 0.5) {
    vec2 ouv = (u_overlayMat * vec4(v_uv, 1.0, 0.0)).xy;
    c.rgb = clamp(c.rgb * texture2D(s_overlay, ouv).rgb * 2.0, 0.0, 1.0);
  }
  c.rgb *= Lit();
  if (u_globalAlpha >= 0.0) c.a *= u_globalAlpha;
  gl_FragColor = c;
#elif KIND == 2 || KIND == 5
#if KIND == 2
  vec2 mapUv = v_uv;
  vec2 tileUv = v_uv * u_mapSize;
#else
  vec2 mapUv = vec2(v_world.x / u_mapSize.x, 1.0 - v_world.z / u_mapSize.y);
  vec2 tileUv = v_uv;
#endif
  vec4 c;
  if (u_isTile > 0.5) {
    c = texture2D(s_base, tileUv);
    c.rgb *= u_terrainColor.rgb;
    if (u_hasAlpha > 0.5) c.a = texture2D(s_alpha, mapUv).a;
  } else {
    c = texture2D(s_base, mapUv);
  }
  c.rgb *= Lit();
  if (u_specularPower > 0.0) {
    // The ground's normal from the change of the world position over the
    // pixel, the light straight above.
    vec3 n = normalize(cross(dFdy(v_world), dFdx(v_world)));
    if (n.y < 0.0) n = -n;
    vec3 h = normalize(normalize(u_cameraPos.xyz - v_world) + vec3(0.0, 1.0, 0.0));
    c.rgb = clamp(c.rgb + u_specularLight.rgb * pow(max(dot(n, h), 0.0), u_specularPower), 0.0, 1.0);
  }
  if (u_fogEnd > u_fogStart) {
    float f = clamp((u_fogEnd - v_depth) / (u_fogEnd - u_fogStart), 0.0, 1.0);
    c.rgb = mix(u_fogColor.rgb, c.rgb, f);
  }
  gl_FragColor = c;
#else
#if KIND == 3
  vec2 step = vec2(u_stepX, 0.0);
#else
  vec2 step = vec2(0.0, u_stepY);
#endif
  // Binomial weights 1 4 6 4 1 over sixteen.
  vec4 sum = texture2D(s_base, v_uv - 2.0 * step) + texture2D(s_base, v_uv + 2.0 * step);
  sum += 4.0 * (texture2D(s_base, v_uv - step) + texture2D(s_base, v_uv + step));
  sum += 6.0 * texture2D(s_base, v_uv);
  gl_FragColor = sum / 16.0;
#endif
}
)";

// The shadow comparison tolerance when the effect is not given one.
constexpr float kDefaultShadowBias = 0.002f;

// Puts the version line first, as GLSL demands, and then the KIND define that selects the branches
// of the body. Answers 0 on failure, after printing the log and deleting the shader, so the caller
// has nothing to clean up.
GLuint Compile(GLenum type, int kind, const char* body) {
  std::string src = "#version 120\n#define KIND " + std::to_string(kind) + "\n" + body;
  const char* text = src.c_str();
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    std::printf("GfxGLEffect compile error (program %d): %s\n", kind, log);
    std::fflush(stdout);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Sets a matrix on the program in use, or the identity if the parameter is missing or unset. A
// uniform the linked program does not use has location -1 and is skipped, which lets Apply send
// one list of inputs to several programs. GL_FALSE uploads the rows as GLSL columns, the
// transposition the shader's M * p order counts on.
void UniformMatrix(GLuint program, const char* uniform, const GfxEffectValue* v) {
  GLint loc = glGetUniformLocation(program, uniform);
  if (loc < 0) return;
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glUniformMatrix4fv(loc, 1, GL_FALSE, v && v->set ? v->f : kIdentity);
}

void UniformFloat(GLuint program, const char* uniform, float value) {
  GLint loc = glGetUniformLocation(program, uniform);
  if (loc >= 0) glUniform1f(loc, value);
}

// Accepts the null that Committed gives for an input the effect does not name, so calls can be
// chained without a check.
float FloatOr(const GfxEffectValue* v, float fallback) { return v && v->set ? v->f[0] : fallback; }

// The four floats x to w are the fallback for a missing or unset parameter.
void UniformVector(GLuint program, const char* uniform, const GfxEffectValue* v, float x, float y, float z, float w) {
  GLint loc = glGetUniformLocation(program, uniform);
  if (loc < 0) return;
  if (v && v->set)
    glUniform4f(loc, v->f[0], v->f[1], v->f[2], v->f[3]);
  else
    glUniform4f(loc, x, y, z, w);
}

// Samplers take a texture unit number and must be set as integers, not through UniformFloat.
void SetSampler(GLuint program, const char* uniform, int unit) {
  GLint loc = glGetUniformLocation(program, uniform);
  if (loc >= 0) glUniform1i(loc, unit);
}

}  // namespace

GfxGLEffect::GfxGLEffect(const GfxEffectDesc* desc, GfxDevice* device, GfxResourceTracker* tracker,
                         std::shared_ptr<GfxGLProgramGarbage> garbage)
    : GfxEffect(desc, device, tracker), m_garbage(std::move(garbage)) {}

GfxGLEffect::~GfxGLEffect() { DropPrograms(); }

// Makes no GL call: the program names are queued under the list's lock, and simply forgotten once
// the device is gone. Clearing m_failed as well lets a program that did not build be tried again
// after a reset.
void GfxGLEffect::DropPrograms() {
  for (int i = 0; i < int(GFX_EPROG_COUNT); ++i) {
    if (m_programs[i] && m_garbage) {
      std::lock_guard<std::mutex> l(m_garbage->lock);
      if (!m_garbage->deviceGone) m_garbage->programs.push_back(m_programs[i]);
    }
    m_programs[i] = 0;
    m_failed[i] = false;
  }
}

GfxResult GfxGLEffect::OnLostDevice() {
  // Programs go first, so none are left by the time the base class takes the effect off the
  // tracker's count.
  DropPrograms();
  return GfxEffect::OnLostDevice();
}

GfxResult GfxGLEffect::OnResetDevice() {
  // Programs are built again on their next use.
  return GfxEffect::OnResetDevice();
}

// Answers the cached program, or builds it, which needs a current GL context. A failure is
// remembered and answers 0 from then on, so a broken shader is not recompiled and reported again
// at every draw.
unsigned GfxGLEffect::Program(GfxEffectProgram kind) {
  int k = int(kind);
  if (k < 0 || k >= int(GFX_EPROG_COUNT)) return 0;
  if (m_programs[k] || m_failed[k]) return m_programs[k];
  GLuint vs = Compile(GL_VERTEX_SHADER, k, kVertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, k, kFragmentSource);
  GLuint p = 0;
  if (vs && fs) {
    p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
      std::printf("GfxGLEffect link error (program %d): %s\n", k, log);
      std::fflush(stdout);
      glDeleteProgram(p);
      p = 0;
    }
  }
  // The shaders are no longer needed after linking; GL keeps an attached one alive until its
  // program is deleted. Each is checked alone because one may have compiled while the other
  // failed.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  m_programs[k] = p;
  m_failed[k] = p == 0;
  return p;
}

// Prepares GL for one draw with the current technique. False means nothing was bound or set: there
// is no technique, the effect is lost, or its program did not build.
bool GfxGLEffect::Apply(const GfxGLDrawContext& ctx) {
  GfxTechnique t = GetCurrentTechnique();
  if (!t || IsLost()) return false;
  GLuint p = Program(t->program);
  if (!p) return false;
  // Must come before any uniform call, since glUniform* writes to the program in use.
  glUseProgram(p);
  const GfxEffectInputs& in = Desc()->inputs;
  // Applied last in the vertex shader, after v_depth and v_lightClip are taken, so it changes
  // neither fog nor shadow depths.
  glUniformMatrix4fv(glGetUniformLocation(p, "u_fixup"), 1, GL_FALSE, &ctx.clipFixup.m[0][0]);
  switch (t->program) {
    case GFX_EPROG_SHADOW_DEPTH:
      UniformMatrix(p, "u_world", Committed(in.world));
      UniformMatrix(p, "u_viewProj", Committed(in.viewProj));
      break;
    case GFX_EPROG_SHADOWED_MODEL:
    case GFX_EPROG_SHADOWED_TERRAIN:
    case GFX_EPROG_SHADOWED_TERRAIN_BATCH: {
      UniformMatrix(p, "u_world", Committed(in.world));
      UniformMatrix(p, "u_viewProj", Committed(in.viewProj));
      UniformMatrix(p, "u_worldViewProj", Committed(in.worldViewProj));
      UniformMatrix(p, "u_lightViewProj", Committed(in.lightViewProj));
      UniformMatrix(p, "u_shadowTexMat", Committed(t->shadowTexMatrix));
      UniformMatrix(p, "u_overlayMat", Committed(in.overlayMatrix));
      const GfxEffectValue* alpha = Committed(in.globalAlpha);
      // -1 stands for "unset", as the shader multiplies alpha only for values of 0 and above. A
      // parameter set to 0 therefore makes the model fully transparent.
      UniformFloat(p, "u_globalAlpha", alpha && alpha->set ? alpha->f[0] : -1.0f);
      const GfxEffectValue* overlay = Committed(in.useOverlay);
      UniformFloat(p, "u_useOverlay", overlay && overlay->set ? overlay->f[0] : 0.0f);
      const GfxEffectValue* bias = Committed(in.shadowBias);
      UniformFloat(p, "u_bias", bias && bias->set && bias->f[0] > 0.0f ? bias->f[0] : kDefaultShadowBias);
      if (t->program != GFX_EPROG_SHADOWED_MODEL) {
        // Naming an alpha texture is what makes a technique a tile layer, even if no texture is
        // set. In that case u_hasAlpha below is 0 and the tile texture keeps its own alpha.
        UniformFloat(p, "u_isTile", t->alphaTexture ? 1.0f : 0.0f);
        GLint size = glGetUniformLocation(p, "u_mapSize");
        // With the default of 1 x 1 a tile texture is laid once over the whole map in
        // GFX_EPROG_SHADOWED_TERRAIN.
        if (size >= 0) glUniform2f(size, FloatOr(Committed(in.mapWidth), 1.0f), FloatOr(Committed(in.mapHeight), 1.0f));
        UniformVector(p, "u_terrainColor", Committed(in.terrainColor), 1.0f, 1.0f, 1.0f, 1.0f);
        UniformVector(p, "u_fogColor", Committed(in.fogColor), 0.0f, 0.0f, 0.0f, 1.0f);
        UniformFloat(p, "u_fogStart", FloatOr(Committed(in.fogStart), 0.0f));
        // With both fog values at 0 the shader's test u_fogEnd > u_fogStart fails and fog is
        // skipped, which also avoids dividing by zero.
        UniformFloat(p, "u_fogEnd", FloatOr(Committed(in.fogEnd), 0.0f));
        UniformVector(p, "u_specularLight", Committed(in.specularLight), 0.0f, 0.0f, 0.0f, 0.0f);
        UniformFloat(p, "u_specularPower", FloatOr(Committed(in.specularPower), 0.0f));
        UniformVector(p, "u_cameraPos", Committed(in.cameraPos), 0.0f, 0.0f, 0.0f, 1.0f);
      }
      break;
    }
    // The two blur programs. An unset step reads as 0, so all five taps hit the same point and,
    // with weights adding up to 16/16, the image passes through unchanged.
    default: {
      const GfxEffectValue* sx = Committed(in.stepX);
      const GfxEffectValue* sy = Committed(in.stepY);
      UniformFloat(p, "u_stepX", sx ? sx->f[0] : 0.0f);
      UniformFloat(p, "u_stepY", sy ? sy->f[0] : 0.0f);
      break;
    }
  }
  // Units: base 0, alpha layer 1, shadow map 2, overlay 3.
  const GfxEffectValue* base = Committed(t->baseTexture);
  const GfxEffectValue* alphaTex = Committed(t->alphaTexture);
  const GfxEffectValue* shadow = Committed(t->shadowTexture);
  const GfxEffectValue* overlayTex = Committed(in.overlayTexture);
  // All four units are bound on every draw, with null where there is no texture, so none keeps a
  // texture from an earlier draw by accident. The unit numbers must match the SetSampler calls
  // below.
  ctx.bindTexture(ctx.device, 0, base ? base->texture : nullptr);
  ctx.bindTexture(ctx.device, 1, alphaTex ? alphaTex->texture : nullptr);
  ctx.bindTexture(ctx.device, 2, shadow ? shadow->texture : nullptr);
  ctx.bindTexture(ctx.device, 3, overlayTex ? overlayTex->texture : nullptr);
  SetSampler(p, "s_base", 0);
  SetSampler(p, "s_alpha", 1);
  SetSampler(p, "s_shadow", 2);
  SetSampler(p, "s_overlay", 3);
  // These flags follow the texture actually set, not the name in the technique. Without a shadow
  // map, Lit answers 1 before it samples anything.
  UniformFloat(p, "u_hasAlpha", alphaTex && alphaTex->texture ? 1.0f : 0.0f);
  UniformFloat(p, "u_hasShadow", shadow && shadow->texture ? 1.0f : 0.0f);
  return true;
}

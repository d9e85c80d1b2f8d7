/*
 * Keeps a table of registered effect descriptions and runs the pass state of a live effect,
 * independent of any graphics API. Setters write a parameter's current value; BeginPass and
 * CommitChanges copy current values to committed ones, which are what Committed and NoteDraw hand
 * out. The order is SetTechnique, Begin, BeginPass, draws, EndPass, End, and Begin, BeginPass,
 * EndPass and End refuse a call out of turn. Both copies of a texture value hold their own
 * reference.
 */
#include "platform/gfx/gfx_effect.h"

#include <strings.h>

#include <cstring>

#include "platform/gfx/gfx_device_base.h"

namespace {

// The effects the program registered, in registration order. A handful at
// most, registered once at start-up.
constexpr int MAX_REGISTERED_EFFECTS = 16;
// Holds the callers' pointers, not copies, so a description must outlive every lookup and every
// effect made from it.
const GfxEffectDesc* g_apRegisteredEffects[MAX_REGISTERED_EFFECTS];
int g_iRegisteredEffectCount = 0;

uint32_t FloatsOf(GfxEffectParamKind kind) {
  return kind == GFX_EPK_FLOAT ? 1 : kind == GFX_EPK_VECTOR ? 4 : kind == GFX_EPK_MATRIX ? 16 : 0;
}

}  // namespace

int GfxRegisterEffect(const GfxEffectDesc* desc) {
  if (!desc || !desc->fileName) return 0;
  // Names are compared without case because the lookup is too; an entry differing only in case
  // could never be found. The same pointer again counts as success.
  for (int i = 0; i < g_iRegisteredEffectCount; ++i)
    if (strcasecmp(g_apRegisteredEffects[i]->fileName, desc->fileName) == 0) return g_apRegisteredEffects[i] == desc;
  if (g_iRegisteredEffectCount == MAX_REGISTERED_EFFECTS) return 0;
  g_apRegisteredEffects[g_iRegisteredEffectCount++] = desc;
  return 1;
}

const GfxEffectDesc* GfxFindRegisteredEffect(const char* path) {
  if (!path) return nullptr;
  // The last component of a path in either separator, without extension.
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  // Searching from base rather than path keeps a dot in a directory name from passing for the
  // extension: "fx.v2/Shadow.fx" gives base "Shadow.fx" and len 6. Only the last dot cuts, so
  // "a.b.fx" is looked up as "a.b".
  const char* dot = std::strrchr(base, '.');
  size_t len = dot ? size_t(dot - base) : std::strlen(base);
  for (int i = 0; i < g_iRegisteredEffectCount; ++i) {
    const GfxEffectDesc* e = g_apRegisteredEffects[i];
    // strncasecmp stops after len characters, so without the length test "shadow" would also match
    // a registered "shadowmap".
    if (std::strlen(e->fileName) == len && strncasecmp(e->fileName, base, len) == 0) return e;
  }
  return nullptr;
}

// ---- GfxEffect

GfxEffect::GfxEffect(const GfxEffectDesc* desc, GfxDevice* device, GfxResourceTracker* tracker)
    : m_pDevice(device), m_pDesc(desc), m_pTracker(tracker) {
  // Values start zeroed and unset. No names are added after this, so a failed lookup means the
  // description does not declare the name.
  for (uint32_t i = 0; i < desc->paramCount; ++i) m_params[desc->params[i].name] = Param{desc->params[i].kind, {}, {}};
  // Like the device's own default-pool resources, a live effect must be told
  // of a loss before the device can be reset.
  if (m_pTracker) ++m_pTracker->liveDefaultPool;
}

GfxEffect::~GfxEffect() {
  if (m_bInPass) PassEnded();
  for (auto& [name, p] : m_params) {
    GfxSafeRelease(p.current.texture);
    GfxSafeRelease(p.committed.texture);
  }
  // OnLostDevice has already taken a lost effect off the count, so it must not be counted down
  // twice.
  if (m_pTracker && !m_bLost) --m_pTracker->liveDefaultPool;
}

GfxTechnique GfxEffect::GetTechniqueByName(const char* name) const {
  if (!name) return nullptr;
  for (uint32_t i = 0; i < m_pDesc->techniqueCount; ++i)
    if (std::strcmp(m_pDesc->techniques[i].name, name) == 0) return &m_pDesc->techniques[i];
  return nullptr;
}

// A handle is accepted only if it points into this effect's own technique array; an equally named
// technique of another effect is refused.
GfxResult GfxEffect::SetTechnique(GfxTechnique technique) {
  if (!technique || technique < m_pDesc->techniques || technique >= m_pDesc->techniques + m_pDesc->techniqueCount)
    return GFX_ERR_INVALIDCALL;
  m_pTechnique = technique;
  Record("SetTechnique", technique->name, nullptr, 0, nullptr, 0);
  return GFX_OK;
}

// A null name, an undeclared one and one of another kind all come back as null, which the setters
// turn into one error. The const overload does not check the kind, so the getters do it
// themselves.
GfxEffect::Param* GfxEffect::Find(const char* name, GfxEffectParamKind kind) {
  if (!name) return nullptr;
  auto it = m_params.find(name);
  if (it == m_params.end() || it->second.kind != kind) return nullptr;
  return &it->second;
}

const GfxEffect::Param* GfxEffect::Find(const char* name) const {
  if (!name) return nullptr;
  auto it = m_params.find(name);
  return it == m_params.end() ? nullptr : &it->second;
}

bool GfxEffect::HasParameter(const char* name) const { return Find(name) != nullptr; }

// Copies the floats, at most 16, but keeps the texture pointer without a reference. Does nothing
// while recording is off.
void GfxEffect::Record(const char* op, const char* name, const float* f, uint32_t n, GfxTexture* t, uint32_t value) {
  if (!m_bRecord) return;
  GfxEffectCall c;
  c.op = op;
  if (name) c.name = name;
  for (uint32_t i = 0; i < n && i < 16; ++i) c.f[i] = f[i];
  c.texture = t;
  c.value = value;
  m_calls.push_back(std::move(c));
}

GfxResult GfxEffect::SetFloat(const char* name, float value) {
  Param* p = Find(name, GFX_EPK_FLOAT);
  if (!p) return GFX_ERR_INVALIDCALL;
  p->current.f[0] = value;
  p->current.set = true;
  Record("SetFloat", name, &value, 1, nullptr, 0);
  return GFX_OK;
}

GfxResult GfxEffect::SetVector(const char* name, const Vec4* value) {
  Param* p = Find(name, GFX_EPK_VECTOR);
  if (!p || !value) return GFX_ERR_INVALIDCALL;
  std::memcpy(p->current.f, value, sizeof(Vec4));
  p->current.set = true;
  Record("SetVector", name, p->current.f, 4, nullptr, 0);
  return GFX_OK;
}

GfxResult GfxEffect::SetMatrix(const char* name, const Mat4* value) {
  Param* p = Find(name, GFX_EPK_MATRIX);
  if (!p || !value) return GFX_ERR_INVALIDCALL;
  std::memcpy(p->current.f, value, sizeof(Mat4));
  p->current.set = true;
  Record("SetMatrix", name, p->current.f, 16, nullptr, 0);
  return GFX_OK;
}

GfxResult GfxEffect::SetTexture(const char* name, GfxTexture* texture) {
  Param* p = Find(name, GFX_EPK_TEXTURE);
  if (!p) return GFX_ERR_INVALIDCALL;
  // The new texture is referenced before the old one is released, so setting the same texture
  // again cannot drop its last reference in between.
  if (texture) texture->AddRef();
  GfxSafeRelease(p->current.texture);
  p->current.texture = texture;
  // Setting null makes a texture parameter unset again; the numeric setters have no such way back.
  p->current.set = texture != nullptr;
  Record("SetTexture", name, nullptr, 0, texture, 0);
  return GFX_OK;
}

// The getters read the current value, so inside a pass they can return something the draws do not
// see yet.
GfxResult GfxEffect::GetFloat(const char* name, float* value) const {
  const Param* p = Find(name);
  if (!p || p->kind != GFX_EPK_FLOAT || !value) return GFX_ERR_INVALIDCALL;
  *value = p->current.f[0];
  return GFX_OK;
}

GfxResult GfxEffect::GetVector(const char* name, Vec4* value) const {
  const Param* p = Find(name);
  if (!p || p->kind != GFX_EPK_VECTOR || !value) return GFX_ERR_INVALIDCALL;
  std::memcpy(value, p->current.f, sizeof(Vec4));
  return GFX_OK;
}

GfxResult GfxEffect::GetMatrix(const char* name, Mat4* value) const {
  const Param* p = Find(name);
  if (!p || p->kind != GFX_EPK_MATRIX || !value) return GFX_ERR_INVALIDCALL;
  std::memcpy(value, p->current.f, sizeof(Mat4));
  return GFX_OK;
}

GfxResult GfxEffect::GetTexture(const char* name, GfxTexture** texture) const {
  const Param* p = Find(name);
  if (!p || p->kind != GFX_EPK_TEXTURE || !texture) return GFX_ERR_INVALIDCALL;
  *texture = p->current.texture;
  return GFX_OK;
}

// Copies every parameter, changed or not. The struct copy overwrites the committed texture
// pointer, so the old one is saved first and released last, after the new reference is taken; the
// two may be the same texture.
void GfxEffect::Commit() {
  for (auto& [name, p] : m_params) {
    GfxTexture* old = p.committed.texture;
    p.committed = p.current;
    if (p.committed.texture) p.committed.texture->AddRef();
    if (old) old->Release();
  }
}

// Needs a technique, and refuses a nested Begin or a lost effect. The flags are only recorded.
GfxResult GfxEffect::Begin(uint32_t* passes, uint32_t flags) {
  if (!m_pTechnique || m_bBegun || m_bLost) return GFX_ERR_INVALIDCALL;
  m_bBegun = true;
  if (passes) *passes = 1;  // every built-in technique has one pass
  Record("Begin", m_pTechnique->name, nullptr, 0, nullptr, flags);
  return GFX_OK;
}

GfxResult GfxEffect::BeginPass(uint32_t pass) {
  if (!m_bBegun || m_bInPass || pass != 0) return GFX_ERR_INVALIDCALL;
  // Values are committed before the device learns of the effect, so the first draw already sees
  // everything set since the last commit.
  Commit();
  m_bInPass = true;
  if (auto* d = dynamic_cast<GfxDeviceBase*>(m_pDevice)) d->SetActiveEffect(this);
  PassBegun();
  Record("BeginPass", m_pTechnique->name, nullptr, 0, nullptr, pass);
  return GFX_OK;
}

GfxResult GfxEffect::CommitChanges() {
  if (!m_bInPass) return GFX_ERR_INVALIDCALL;
  Commit();
  Record("CommitChanges", nullptr, nullptr, 0, nullptr, 0);
  return GFX_OK;
}

GfxResult GfxEffect::EndPass() {
  if (!m_bInPass) return GFX_ERR_INVALIDCALL;
  // Cleared before the hook and the device call, so InPass already answers false to both.
  m_bInPass = false;
  PassEnded();
  if (auto* d = dynamic_cast<GfxDeviceBase*>(m_pDevice)) d->SetActiveEffect(nullptr);
  Record("EndPass", nullptr, nullptr, 0, nullptr, 0);
  return GFX_OK;
}

GfxResult GfxEffect::End() {
  if (!m_bBegun) return GFX_ERR_INVALIDCALL;
  if (m_bInPass) EndPass();
  m_bBegun = false;
  Record("End", nullptr, nullptr, 0, nullptr, 0);
  return GFX_OK;
}

// Repeated calls change the count once, since m_bLost guards it, yet each is recorded. Parameter
// values and texture references survive the loss.
GfxResult GfxEffect::OnLostDevice() {
  if (!m_bLost) {
    m_bLost = true;
    if (m_pTracker) --m_pTracker->liveDefaultPool;
  }
  Record("OnLostDevice", nullptr, nullptr, 0, nullptr, 0);
  return GFX_OK;
}

GfxResult GfxEffect::OnResetDevice() {
  if (m_bLost) {
    m_bLost = false;
    if (m_pTracker) ++m_pTracker->liveDefaultPool;
  }
  Record("OnResetDevice", nullptr, nullptr, 0, nullptr, 0);
  return GFX_OK;
}

// Null for a null or undeclared name. A declared parameter that was never set gives a non-null
// value with set false, so callers check both.
const GfxEffectValue* GfxEffect::Committed(const char* name) const {
  const Param* p = Find(name);
  return p ? &p->committed : nullptr;
}

void GfxEffect::NoteDraw(uint32_t primitiveCount, uint32_t startIndex) {
  if (!m_bRecord) return;
  Record("Draw", m_pTechnique ? m_pTechnique->name : nullptr, nullptr, 0, nullptr, primitiveCount);
  // back() is the entry just pushed; this relies on the recording check above, as Record adds
  // nothing when recording is off.
  GfxEffectCall& c = m_calls.back();
  c.startIndex = startIndex;
  for (const auto& [name, p] : m_params) {
    if (!p.committed.set) continue;
    if (p.kind == GFX_EPK_TEXTURE)
      c.textures[name] = p.committed.texture;
    else
      c.values[name] = std::vector<float>(p.committed.f, p.committed.f + FloatsOf(p.kind));
  }
}

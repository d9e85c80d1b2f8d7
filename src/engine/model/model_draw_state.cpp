/*
 * Holds the hooks and settings that model drawing reads, and adapts the device's shared model
 * buffers to the ModelBufferTarget interface. The picture getters forward to installed functions
 * and give 0 or null until those exist. UseSharedModelBufferTarget connects the adapter, after
 * which the geometry writers reach the device buffers through its lock and unlock pairs.
 */
#include "engine/model/model_draw_state.h"

#include "engine/device/shared_buffers.h"
#include "engine/model/model_buffer_target.h"

namespace {
ModelPictureFrameCountFn g_pfnPictureFrameCount = nullptr;
ModelPictureFrameTextureFn g_pfnPictureFrameTexture = nullptr;
int g_iModelStageOneOp = 0;

GfxMaterial DefaultMaterial() {
  GfxMaterial m;
  m.Diffuse = m.Ambient = m.Specular = ColorF{1.0f, 1.0f, 1.0f, 1.0f};
  m.Power = 50.0f;
  return m;
}

// The export's view of g_pModelVB and g_pModelIB; it follows the buffers
// through a device reset since it reads the globals at every lock.
class SharedModelBufferTarget : public ModelBufferTarget {
 public:
  BTFVertex* LockVertices(uint32_t first, uint32_t count) override {
    // Refuses a missing buffer, an empty range or one past the end; the 64-bit sum cannot wrap.
    // ModelArrayBufferTarget, by contrast, accepts a count of 0.
    if (!g_pModelVB || count == 0 || uint64_t(first) + count > MODEL_VB_VERTICES) return nullptr;
    void* data = nullptr;
    // Offset and size go to the device in bytes, so both are scaled by the vertex size.
    if (g_pModelVB->Lock(first * MODEL_VB_VERTEX_SIZE, count * MODEL_VB_VERTEX_SIZE, &data, 0) != GFX_OK)
      return nullptr;
    return static_cast<BTFVertex*>(data);
  }
  void UnlockVertices() override {
    if (g_pModelVB) g_pModelVB->Unlock();
  }
  uint16_t* LockIndices(uint32_t first, uint32_t count) override {
    if (!g_pModelIB || count == 0 || uint64_t(first) + count > MODEL_IB_INDICES) return nullptr;
    void* data = nullptr;
    // Each index is 16 bits, hence two bytes: first 300 and count 6 lock 12 bytes from byte 600.
    if (g_pModelIB->Lock(first * 2, count * 2, &data, 0) != GFX_OK) return nullptr;
    return static_cast<uint16_t*>(data);
  }
  void UnlockIndices() override {
    if (g_pModelIB) g_pModelIB->Unlock();
  }
};
// Static storage keeps the pointer handed to SetModelBufferTarget valid while the program runs.
SharedModelBufferTarget g_sharedModelBufferTarget;
}  // namespace

GfxMaterial g_defaultMaterial = DefaultMaterial();

void SetModelPictureFrameFunctions(ModelPictureFrameCountFn count, ModelPictureFrameTextureFn texture) {
  g_pfnPictureFrameCount = count;
  g_pfnPictureFrameTexture = texture;
}

int GetModelPictureFrameCount(BCImage* picture) {
  // A null picture is answered here, so the installed function never receives one.
  return picture && g_pfnPictureFrameCount ? g_pfnPictureFrameCount(picture) : 0;
}

GfxTexture* GetModelPictureFrameTexture(BCImage* picture, int frame) {
  return picture && g_pfnPictureFrameTexture ? g_pfnPictureFrameTexture(picture, frame) : nullptr;
}

void SetModelStageOneOp(int selector) { g_iModelStageOneOp = selector; }
int GetModelStageOneOp() { return g_iModelStageOneOp; }

void UseSharedModelBufferTarget() {
  if (!GetModelBufferTarget()) SetModelBufferTarget(&g_sharedModelBufferTarget);
}

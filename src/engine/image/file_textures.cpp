#include "engine/image/file_textures.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/device/graphics_device.h"
#include "platform/file/file_system.h"

namespace {

// A shared texture: the table holds one reference of its own, so a user
// that lets its texture go without this manager can never leave the table
// pointing at a freed texture; the texture goes when only the table holds
// it.
struct FileTexture {
  GfxTexture* pTexture = nullptr;
  GfxImageInfo info;
  PlatFileIdentity identity;
};

struct FileTextureTable {
  std::mutex lock;
  std::unordered_map<std::string, FileTexture> byKey;
  std::unordered_map<GfxTexture*, std::string> keyOf;

  // With the lock held: lets go of the entry of key.
  void ForgetLocked(std::unordered_map<std::string, FileTexture>::iterator it) {
    GfxTexture* texture = it->second.pTexture;
    keyOf.erase(texture);
    byKey.erase(it);
    texture->Release();
  }
};

// Never destroyed: pictures that are process-wide objects give their
// textures back while the program ends.
FileTextureTable& Table() {
  static auto* table = new FileTextureTable;
  return *table;
}

// The real path and every parameter of the load form, with the device.
std::string KeyOf(const std::string& real, const GfxTextureLoadParams& p) {
  char form[160];
  std::snprintf(form, sizeof form, "%p|%u|%u|%u|%u|%d|%d|%u|%u|%u|", static_cast<void*>(GfxGetDevice()), p.Width,
                p.Height, p.MipLevels, p.Usage, int(p.Format), int(p.Pool), p.Filter, p.MipFilter, p.ColorKey);
  return form + real;
}

}  // namespace

GfxResult AcquireFileTexture(const char* name, const GfxTextureLoadParams& params, GfxImageInfo* info,
                             GfxTexture** texture, FileTextureMakeFn make) {
  *texture = nullptr;
  GfxImageInfo madeInfo;
  if (params.Pool == GFX_POOL_DEFAULT) return make(name, params, info ? info : &madeInfo, texture);
  PlatFileIdentity identity;
  const std::string key = KeyOf(PlatResolveFile(name, &identity), params);
  FileTextureTable& table = Table();
  {
    std::lock_guard<std::mutex> hold(table.lock);
    auto it = table.byKey.find(key);
    if (it != table.byKey.end()) {
      if (identity.iSize >= 0 && it->second.identity == identity) {
        it->second.pTexture->AddRef();
        *texture = it->second.pTexture;
        if (info) *info = it->second.info;
        return GFX_OK;
      }
      // The file changed on disk: its users keep the old texture.
      table.ForgetLocked(it);
    }
  }
  // Read and decoded without the lock: the loader thread's pictures do not
  // hold up the main thread's.
  const GfxResult r = make(name, params, &madeInfo, texture);
  if (info) *info = madeInfo;
  if (GfxFailed(r) || *texture == nullptr || identity.iSize < 0) return r;
  std::lock_guard<std::mutex> hold(table.lock);
  auto it = table.byKey.find(key);
  if (it != table.byKey.end()) {
    // Another thread loaded the same file meanwhile: one texture serves both.
    if (it->second.identity == identity) {
      (*texture)->Release();
      it->second.pTexture->AddRef();
      *texture = it->second.pTexture;
      if (info) *info = it->second.info;
      return GFX_OK;
    }
    table.ForgetLocked(it);
  }
  (*texture)->AddRef();
  table.byKey.emplace(key, FileTexture{*texture, madeInfo, identity});
  table.keyOf.emplace(*texture, key);
  return r;
}

void ReleasePictureTexture(GfxTexture*& texture) {
  if (texture == nullptr) return;
  FileTextureTable& table = Table();
  {
    std::lock_guard<std::mutex> hold(table.lock);
    auto owner = table.keyOf.find(texture);
    if (owner != table.keyOf.end()) {
      // The last user's reference: only the table's is left.
      if (texture->Release() == 1) table.ForgetLocked(table.byKey.find(owner->second));
      texture = nullptr;
      return;
    }
  }
  texture->Release();
  texture = nullptr;
}

int CountFileTextures() {
  FileTextureTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  return int(table.byKey.size());
}

void ForgetFileTextures() {
  FileTextureTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  for (auto& [key, entry] : table.byKey) entry.pTexture->Release();
  table.byKey.clear();
  table.keyOf.clear();
}

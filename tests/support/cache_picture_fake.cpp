/*
 * Implements the cache's picture hooks with small records that are cast to BCImage pointers, so
 * such a pointer must only go back through these hooks or AsFakePicture. A picture is created,
 * decoded from a file or memory, finished and destroyed, and its record keeps what happened on
 * which thread. The lock covers the global counters only, not the fields of a picture.
 */
#include "support/cache_picture_fake.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "core/files/file_access.h"
#include "engine/cache/cache_picture.h"

namespace {
std::mutex g_lock;
std::map<std::string, int> g_decodes;
int g_total = 0;
int g_alive = 0;

BCImage* Create() {
  std::lock_guard<std::mutex> lock(g_lock);
  ++g_alive;
  return reinterpret_cast<BCImage*>(new FakeCachePicture);
}

int DecodeFile(BCImage* picture, const char* path, int how, int forceDds) {
  std::string name = path;
  // The name is changed before it is counted, so a forced "a.tga" is loaded and counted as
  // "a.dds".
  if (forceDds) {
    char stem[MAX_FILE_NAME_LEN];
    std::snprintf(stem, sizeof stem, "%s", path);
    StripFileExtension(stem);
    name = std::string(stem) + ".dds";
  }
  {
    // Counted ahead of the load, so a missing file still adds to both counts.
    std::lock_guard<std::mutex> lock(g_lock);
    ++g_decodes[name];
    ++g_total;
  }
  FakeCachePicture* fake = AsFakePicture(picture);
  fake->source = name;
  fake->how = how;
  fake->decodeThread = std::this_thread::get_id();
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile(name.c_str(), &size);
  if (bytes == nullptr) return 0;
  fake->bytes.assign(reinterpret_cast<char*>(bytes), size);
  delete[] bytes;
  // Contents shorter than three bytes, even none, cannot equal "BAD" and so count as decoded.
  fake->decoded = fake->bytes.compare(0, 3, "BAD") != 0;
  return fake->decoded;
}

int DecodeMemory(BCImage* picture, const uint8_t* data, uint32_t size, int how) {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    ++g_decodes["memory"];
    ++g_total;
  }
  FakeCachePicture* fake = AsFakePicture(picture);
  fake->source = "memory";
  fake->how = how;
  fake->decodeThread = std::this_thread::get_id();
  fake->bytes.assign(reinterpret_cast<const char*>(data), size);
  fake->decoded = fake->bytes.compare(0, 3, "BAD") != 0;
  return fake->decoded;
}

int Finish(BCImage* picture) {
  FakeCachePicture* fake = AsFakePicture(picture);
  // An undecoded picture is refused before its finish thread is noted, so that id stays the
  // default one.
  if (!fake->decoded) return 0;
  fake->finished = 1;
  fake->finishThread = std::this_thread::get_id();
  return 1;
}

void Destroy(BCImage* picture) {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    --g_alive;
  }
  delete AsFakePicture(picture);
}

GfxTexture* FrameTexture(BCImage*, int) { return nullptr; }
int FrameCount(BCImage* picture) { return AsFakePicture(picture)->decoded ? 1 : 0; }
}  // namespace

void InstallFakeCachePictures() {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_decodes.clear();
    g_total = 0;
    // Pictures from before this reset would take the count below zero when destroyed, so install
    // only when none are left.
    g_alive = 0;
  }
  // Static, so the table outlives this call; the setter is given its address.
  static const CachePictureHooks fns = {Create, DecodeFile, DecodeMemory, Finish, Destroy, FrameTexture, FrameCount};
  SetCachePictureHooks(&fns);
}

FakeCachePicture* AsFakePicture(BCImage* picture) { return reinterpret_cast<FakeCachePicture*>(picture); }

int FakePictureDecodes(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_decodes.find(path);
  return it == g_decodes.end() ? 0 : it->second;
}

int FakePictureDecodesTotal() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_total;
}

int FakePicturesAlive() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_alive;
}

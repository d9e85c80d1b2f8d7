/*
 * Loads the twelve pointer rows and shows and animates the current one, either as system cursors
 * or as textures handed to the device. LoadMouseCursors fixes the mode from the option record,
 * clears the old rows and fills new ones from kRows through the installed picture reader.
 * SetCursorRow, ApplyCursorRow and AnimateMouseCursor then work on g_cursorRows and
 * g_iCurrentCursorRow. The reader has to be installed before loading, since without one no picture
 * can be read.
 */
#include "app/mouse_cursor.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/files/error_log.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "frontend/option_file.h"
#include "platform/file/file_system.h"
#include "platform/window/cursor.h"

CursorRow g_cursorRows[CURSOR_ROW_COUNT];
int g_iCurrentCursorRow = 0;
int g_iDefaultCursorRow = 0;

namespace {

struct CursorRowDef {
  const char* baseName;  // null: no picture
  int hotX, hotY;
  std::vector<int> resourceIds;  // the frames of the system cursor
};

// The array index is the row number used throughout. Here the resource ids matter by their count
// alone, which is the row's length in system mode: 13 frames for row 2, 11 for row 3.
const CursorRowDef kRows[CURSOR_ROW_COUNT] = {
    {".\\IMG\\CURSOR\\DEFAULT\\DEFAULT_CURSOR", 4, 0, {133}},
    {".\\IMG\\CURSOR\\ATTACK\\ATTACK", 6, 0, {130}},
    {".\\IMG\\CURSOR\\TALK\\TALK", 15, 15, {134, 142, 143, 144, 145, 146, 135, 136, 137, 138, 139, 140, 141}},
    {".\\IMG\\CURSOR\\PICK\\PICK", 1, 2, {155, 156, 147, 148, 149, 150, 151, 152, 153, 154, 160}},
    {".\\IMG\\CURSOR\\REPAIR", 0, 0, {161}},
    {".\\IMG\\CURSOR\\SOHWAN_REPAIR", 0, 0, {162}},
    {nullptr, 0, 0, {163}},
    {nullptr, 0, 0, {164}},
    {nullptr, 0, 0, {165}},
    {nullptr, 0, 0, {170}},
    {nullptr, 0, 0, {174, 175, 176, 177, 178, 179, 181, 182, 183, 184, 185}},
    {nullptr, 0, 0, {189}},
};

// The size of the plain cursors drawn for frames without a picture.
constexpr int kPlainSize = 32;

CursorPictureReader g_pfnPictureReader = nullptr;
// Copied from the option at load time, because it tells which of a row's two vectors was filled. A
// later change of the option takes effect at the next LoadMouseCursors.
int g_bSystemCursors = 1;  // the mode the rows were loaded in

std::string FramePath(const char* baseName, int frame) {
  char path[300];
  std::snprintf(path, sizeof path, "%s%d.tga", baseName, frame);
  return path;
}

// Whether frame k of a row has a picture. The folder listing answers it, so
// that each picture file is opened once, by its read.
bool FrameExists(const char* baseName, int frame) {
  const std::string path = FramePath(baseName, frame);
  return PlatPathExists(path.c_str()) && !PlatIsDirectory(path.c_str());
}

bool ReadPicture(const std::string& path, int* w, int* h, std::vector<uint32_t>* argb) {
  // The pixel count is checked against the size because the users of the picture read w * h values
  // from it.
  return g_pfnPictureReader && g_pfnPictureReader(path.c_str(), w, h, argb) && *w > 0 && *h > 0 &&
         argb->size() >= size_t(*w) * size_t(*h);
}

// A managed A8R8G8B8 texture of the picture, for the device cursor.
GfxTexture* MakeFrameTexture(int w, int h, const std::vector<uint32_t>& argb) {
  GfxTexture* texture = nullptr;
  if (GfxCreateTexture(uint32_t(w), uint32_t(h), 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture) != GFX_OK)
    return nullptr;
  GfxLockedRect locked;
  if (texture->LockRect(0, &locked, nullptr, 0) == GFX_OK) {
    // Copied row by row, since the texture's pitch is in bytes and may be larger than w * 4.
    for (int y = 0; y < h; ++y)
      std::copy_n(argb.data() + size_t(y) * size_t(w), size_t(w),
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch));
    texture->UnlockRect(0);
  }
  return texture;
}

// Gives frame k of a row to the device; 0 when the device refused it or
// there is no such frame.
int ShowDeviceFrame(const CursorRow& row, int frame) {
  if (frame < 0 || frame >= int(row.frames.size()) || !row.frames[size_t(frame)]) return 0;
  GfxSurface* surface = nullptr;
  if (row.frames[size_t(frame)]->GetSurfaceLevel(0, &surface) != GFX_OK) return 0;
  GfxResult r = GfxSetCursorProperties(uint32_t(row.hotX), uint32_t(row.hotY), surface);
  // GetSurfaceLevel added a reference, which is given back whether or not the device took the
  // picture.
  surface->Release();
  return r == GFX_OK ? 1 : 0;
}

void LoadSystemRow(int index) {
  const CursorRowDef& def = kRows[index];
  CursorRow& row = g_cursorRows[index];
  if (def.resourceIds.empty()) {
    WriteErrorLog("Cannot Load Mouse Resource[%d]", index);
    return;
  }
  row.hotX = def.hotX;
  row.hotY = def.hotY;
  // The loop below adds one cursor for each frame, real picture or plain arrow, so the count
  // matches the cursors vector and currentFrame can index it.
  row.frameCount = int32_t(def.resourceIds.size());
  for (int frame = 0; frame < row.frameCount; ++frame) {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    if (!def.baseName || !ReadPicture(FramePath(def.baseName, frame), &w, &h, &argb)) {
      // A frame without a picture still takes its place in the row, as an arrow with its tip on
      // the row's hot spot, so the animation keeps its length.
      w = h = kPlainSize;
      argb = MakePlainCursorPicture(w, h, def.hotX, def.hotY);
    }
    row.cursors.push_back(PlatCreateColorCursor(argb.data(), w, h, def.hotX, def.hotY));
  }
}

void LoadDeviceRow(int index) {
  const CursorRowDef& def = kRows[index];
  CursorRow& row = g_cursorRows[index];
  // A row with no base name or no frame 0 stays as ClearRows left it, with no frames, and
  // SetCursorRow answers 0 for it in device mode.
  if (!def.baseName || !FrameExists(def.baseName, 0)) {
    WriteErrorLog("Cannot Load Mouse Image[%s]", def.baseName ? def.baseName : "");
    return;
  }
  // Frames are counted up to the first gap: files 0, 1 and 3 give a count of 2, and file 3 is not
  // used.
  int count = 1;
  while (FrameExists(def.baseName, count)) ++count;
  row.hotX = def.hotX;
  row.hotY = def.hotY;
  for (int frame = 0; frame < count; ++frame) {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    GfxTexture* texture = nullptr;
    if (ReadPicture(FramePath(def.baseName, frame), &w, &h, &argb)) texture = MakeFrameTexture(w, h, argb);
    if (!texture) {
      WriteErrorLog("Cannot Load Mouse Image[%s]", FramePath(def.baseName, frame).c_str());
      break;  // the frames that loaded form the row
    }
    row.width = w;
    row.height = h;
    row.frames.push_back(texture);
  }
  // Taken from what was loaded, not from the files counted, so AnimateMouseCursor wraps inside the
  // frames vector.
  row.frameCount = int32_t(row.frames.size());
}

void ClearRows() {
  for (CursorRow& row : g_cursorRows) {
    // The row owns its textures and cursors. They must be released before the assignment below
    // drops the pointers.
    for (GfxTexture*& t : row.frames) GfxSafeRelease(t);
    for (PlatCursor* c : row.cursors) PlatDestroyCursor(c);
    row = CursorRow{};
  }
}

}  // namespace

void SetCursorPictureReader(CursorPictureReader reader) { g_pfnPictureReader = reader; }

std::vector<uint32_t> MakePlainCursorPicture(int width, int height, int tipX, int tipY) {
  // Negative sizes count as 0 and give an empty picture. Pixels start at 0, fully transparent, and
  // the loop writes those inside the arrow.
  std::vector<uint32_t> argb(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
  // An arrow pointing up and left: a triangle with a short tail.
  auto inside = [&](int x, int y) {
    int dx = x - tipX, dy = y - tipY;
    if (dx < 0 || dy < 0) return false;
    // The head fills rows 0 to 11 below the tip and widens by two pixels in three rows: at dy 9,
    // dx runs from 0 to 6. The tail fills rows 12 to 16, three pixels wide and leaning right: at
    // dy 14, dx runs from 3 to 5.
    if (dy < 12) return dx <= dy * 2 / 3;
    return dy < 17 && dx >= (dy - 12) / 2 + 2 && dx <= (dy - 12) / 2 + 4;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!inside(x, y)) continue;
      // A pixel with a neighbour outside the shape becomes the black outline, the rest are white.
      // Neighbours are judged by the shape and not by the picture's bounds, so an arrow cut off at
      // the border has no outline along the cut.
      bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      argb[size_t(y) * size_t(width) + size_t(x)] = edge ? 0xFF000000u : 0xFFFFFFFFu;
    }
  return argb;
}

int GetCursorRowInfo(int row, const char** baseName, int* hotX, int* hotY) {
  if (row < 0 || row >= CURSOR_ROW_COUNT) return 0;
  const CursorRowDef& def = kRows[row];
  if (baseName) *baseName = def.baseName;
  if (hotX) *hotX = def.hotX;
  if (hotY) *hotY = def.hotY;
  return int(def.resourceIds.size());
}

int LoadMouseCursors() {
  // The loaders append to the rows, so the old frames have to go first or a second load would add
  // to them.
  ClearRows();
  g_bSystemCursors = g_clientOptions.m_iHardwareCursor ? 1 : 0;
  for (int i = 0; i < CURSOR_ROW_COUNT; ++i) {
    if (g_bSystemCursors) {
      LoadSystemRow(i);
    } else {
      LoadDeviceRow(i);
    }
  }
  SetCursorRow(0);
  return 1;
}

int SetCursorRow(int index) {
  if (index < 0 || index >= CURSOR_ROW_COUNT) return 0;
  CursorRow& row = g_cursorRows[index];
  if (g_bSystemCursors) {
    // Choosing another row starts it at frame 0, while choosing the current one again lets its
    // animation run on. An empty row in this mode answers 1 and leaves the pointer and the current
    // row unchanged.
    if (index != g_iCurrentCursorRow) row.currentFrame = 0;
    if (!row.cursors.empty()) {
      PlatSetCursor(row.cursors[size_t(row.currentFrame)]);
      g_iCurrentCursorRow = index;
    }
    return 1;
  }
  // A row without frames has nothing to give the device.
  if (!ShowDeviceFrame(row, 0)) return 0;
  if (index != g_iCurrentCursorRow) row.currentFrame = 0;
  // Set after the device has accepted the picture; a refusal leaves the previous row current, and
  // that row goes on being animated.
  g_iCurrentCursorRow = index;
  return 1;
}

// Differs from SetCursorRow in keeping the row's current frame. In device mode it changes nothing
// and still answers 1 for a row that exists.
int ApplyCursorRow(int index) {
  if (index < 0 || index >= CURSOR_ROW_COUNT) return 0;
  CursorRow& row = g_cursorRows[index];
  if (g_bSystemCursors && !row.cursors.empty()) {
    PlatSetCursor(row.cursors[size_t(row.currentFrame)]);
    g_iCurrentCursorRow = index;
  }
  return 1;
}

int GetCursorRow() { return g_iCurrentCursorRow; }

void AnimateMouseCursor() {
  if (g_iCurrentCursorRow < 0 || g_iCurrentCursorRow >= CURSOR_ROW_COUNT) return;
  CursorRow& row = g_cursorRows[g_iCurrentCursorRow];
  // A row of one frame needs no update. Longer rows wrap by the remainder: with 3 frames the order
  // is 0, 1, 2, 0.
  if (row.frameCount < 2) return;
  row.currentFrame = (row.currentFrame + 1) % row.frameCount;
  if (g_bSystemCursors) {
    if (size_t(row.currentFrame) < row.cursors.size()) PlatSetCursor(row.cursors[size_t(row.currentFrame)]);
  } else {
    ShowDeviceFrame(row, row.currentFrame);
  }
}

void FreeMouseCursors() { ClearRows(); }

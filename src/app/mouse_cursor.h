// The mouse pointer: twelve cursor rows (default, attack, talk, pick,
// repair, ...), each a row of animation frames that the frame loop
// advances every 100 ms. With the option record's hardware-cursor flag set
// (start-up forces it) the frames are system colour cursors; otherwise the
// device draws the cursor from a frame texture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_device.h"

struct PlatCursor;

inline constexpr int CURSOR_ROW_COUNT = 12;

struct CursorRow {
  int32_t frameCount = 0;
  int32_t width = 0, height = 0;  // of the last loaded frame picture (device cursor)
  int32_t hotX = 0, hotY = 0;
  int32_t currentFrame = 0;
  std::vector<GfxTexture*> frames;   // device cursor
  std::vector<PlatCursor*> cursors;  // system cursor
};

extern CursorRow g_cursorRows[CURSOR_ROW_COUNT];
extern int g_iCurrentCursorRow;
extern int g_iDefaultCursorRow;

// Reads a cursor picture file (the game's path form) into ARGB pixels, rows
// top first; 1 on success. Start-up points this at the picture decoders; a
// frame without a readable picture is drawn as a plain arrow of our own.
using CursorPictureReader = int (*)(const char* path, int* width, int* height, std::vector<uint32_t>* argb);
void SetCursorPictureReader(CursorPictureReader reader);

// The table behind row r: its picture base name (null: none), hot spot and
// number of system-cursor frames; 0 for a row outside the table.
int GetCursorRowInfo(int row, const char** baseName, int* hotX, int* hotY);

int LoadMouseCursors();
void AnimateMouseCursor();
// 1; 0 when the device refused the picture or the row has no frame to show
// (device cursor), or the row does not exist.
int SetCursorRow(int row);
int ApplyCursorRow(int row);
int GetCursorRow();
void FreeMouseCursors();

// The plain arrow of the frames without a picture: a w by h ARGB picture
// whose tip is at (tipX, tipY).
std::vector<uint32_t> MakePlainCursorPicture(int width, int height, int tipX, int tipY);

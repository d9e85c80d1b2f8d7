// The system mouse cursor over the game window: the system's own shapes,
// which one is selected, and whether it shows. No cursor selected (null)
// means no system cursor is drawn, as when the device draws its own.
#pragma once

#include <cstdint>

// System cursor shapes by their resource numbers.
enum : int {
  IDC_ARROW = 32512,
  IDC_IBEAM = 32513,
  IDC_WAIT = 32514,
  IDC_CROSS = 32515,
  IDC_HAND = 32649,
};

struct PlatCursor;

// The system cursor of that shape (the same object on every call), or null
// for an unknown shape.
PlatCursor* PlatLoadSystemCursor(int id);
// Selects the cursor (null: none) and answers the one selected before.
PlatCursor* PlatSetCursor(PlatCursor* cursor);
PlatCursor* PlatGetCursor();
// Shows (non-zero) or hides the system cursor; answers 1 when it now shows.
int PlatShowCursor(int show);
// 1 while a cursor is selected and not hidden.
int PlatIsCursorVisible();
// The shape number of a cursor (0 for null).
int PlatGetCursorId(const PlatCursor* cursor);

// A colour cursor from ARGB pixels (0xAARRGGBB, rows top first) with its
// hot spot. The pixels are kept, so the system cursor can be made once the
// video system runs. Null for an empty picture.
PlatCursor* PlatCreateColorCursor(const uint32_t* argb, int width, int height, int hotX, int hotY);
// Frees a colour cursor (deselecting it first); system cursors are kept.
void PlatDestroyCursor(PlatCursor* cursor);
// The picture of a colour cursor, or null for a system cursor.
const uint32_t* PlatGetCursorPixels(const PlatCursor* cursor, int* width, int* height, int* hotX, int* hotY);

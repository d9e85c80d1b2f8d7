// The system mouse cursor over the game window: the system's own shapes,
// which one is selected, and whether it shows. No cursor selected (null)
// means no system cursor is drawn, as when the device draws its own.
#pragma once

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

// The option window's OK: the edited record becomes the live one, is saved,
// and what changed takes effect - the server's option bytes, music, sound
// effects, the zone sound and the display.
#pragma once

// Answers 1.
int ApplyOptions();

// The option window's slot in the UI manager's window table.
inline constexpr int OPTION_WINDOW_INDEX = 19;

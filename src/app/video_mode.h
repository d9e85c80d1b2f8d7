// The re-layout of the whole user interface after the display size or the
// window mode changed at run time. The option window calls it once the
// device was reset to the new size, so the screen size already holds it.
#pragma once

// The screen-size globals, the chat input line, the minimap and every
// window of the UI manager, in that order.
void ApplyVideoMode();

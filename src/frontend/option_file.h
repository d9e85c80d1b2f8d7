// The option file: loading the live option record from it (and applying
// the volumes and the chat type), saving it, and telling the server the
// three option bytes it keeps.
#pragma once

#include "core/state/client_options.h"

// Reads the option file into the live record (defaults when it is missing; a
// short file replaces only its leading bytes), then applies the volumes and
// the chat type.
void LoadClientOptions();
// Writes the live record; a failure is silent and the change stays in memory.
void SaveClientOptions();
// Sends the three option bytes the server is told about (message 500).
int SendOptionFlags();

// The chat input's current chat type, which loading copies from +48. The
// chat input installs its setter; without one the value is kept here.
typedef void (*ChatTypeSetterFn)(int chatType);
void SetChatTypeSetter(ChatTypeSetterFn pfn);

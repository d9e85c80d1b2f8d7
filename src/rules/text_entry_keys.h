// Whether the chat line or a window's text entry holds the keyboard, as the
// game's key rows judge it. The keyboard honours a slow frame's keys only
// after all of that frame's messages, when the chat line may have opened or
// sent its text since; so the window procedure notes with each key press
// what held the keys as the press came (KeyHoldersNow through NoteKeyPress),
// and a key row asks for the holders of the press that fired it: a
// character typed into the chat line never also fires its hot key, and a
// hot key pressed before the line opened still does.
#pragma once

#include <cstdint>

enum : uint8_t {
  KEY_HELD_BY_CHAT_LINE = 0x1,
  KEY_HELD_BY_TEXT_ENTRY = 0x2,  // a window that refuses the game's hot keys
};

// What holds the keys now (KEY_HELD_BY_* bits).
uint8_t KeyHoldersNow();
// For the key row running: the holders noted with its press, else (no note,
// or outside a key row) the holders now.
uint8_t KeyRowHolders();
bool KeyRowChatLineOpen();
// The chat line or a text entry holds the keys.
bool KeyRowKeysHeld();

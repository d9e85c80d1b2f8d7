// The system clipboard's text for the game window. The game hands and
// takes code-page bytes (the active code page); the clipboard holds UTF-8.
#pragma once

// Puts the text on the clipboard. 1, or 0 without a text, when video is not
// running or the system refuses it.
int CopyTextToClipboard(const char* text);
// Copies the clipboard's text into buffer: at most size - 1 bytes, never
// ending inside a double-byte character, then a zero byte. Without text on
// the clipboard the buffer is left as it was. 1; 0 (nothing written) for a
// size below 2 or when video is not running.
int PasteTextFromClipboard(char* buffer, int size);

// The notice shown when the player obtains money or items: the words come
// from the text table, in the edition's order.
#pragma once

// The longest notice text the UI takes.
inline constexpr int MAX_UI_TEX_MSG_LEN = 2000;
inline constexpr int OBTAIN_NOTICE_OUT_MAX = MAX_UI_TEX_MSG_LEN + 1;

// Writes the notice for `amount` of the definition id (48000: money) into
// out, cut to size - 1 bytes on a character boundary and terminated; a
// size of 0 writes nothing. An id without a definition gives an empty text.
// A text above MAX_UI_TEX_MSG_LEN is logged and cut there. 0 (nothing
// written) for a size above OBTAIN_NOTICE_OUT_MAX or a null out; else 1.
int BuildObtainNotice(int defId, int amount, char* out, int size);

// The emoticons: the player character's gestures and two shortcuts (rest,
// the private-shop set-up), one table per market edition. The picker
// (window 29) shows one button per emoticon; the player drags one onto the
// hot-slot bar, whose slot then performs it. The table's pictures load once
// at start-up and serve the picker, the bar and the drag image. Main thread
// only.
#pragma once

#include <cstdint>

class BCImage;

inline constexpr int EMOTICON_COUNT = 16;
inline constexpr int EMOTICON_COUNT_KEL = 15;
inline constexpr int EMOTICON_PANEL = 29;
inline constexpr int EMOTICON_GRID_COLUMNS = 6;
inline constexpr int GESTURE_WORD_COUNT = 14;

struct EmoticonRow {
  int32_t iId = 0;
  // Performs the emoticon; called with three zeros.
  void (*pfnAction)(int, int, int) = nullptr;
  int32_t iTextId = 0;
  const char* pszImagePath = nullptr;
  BCImage* pImage = nullptr;  // null until loaded
};

struct EmoticonTable {
  EmoticonRow* pRows = nullptr;  // row i holds emoticon i; row 0 is empty
  int32_t iCount = 0;            // rows 1 .. iCount exist
};

// The table in use: the edition's (16 rows, 15 in the Kel edition) once
// the pictures are loaded.
extern EmoticonTable g_emoticonTable;

// The edition's table (by g_iNationCode).
EmoticonTable EditionEmoticonTable();
// The row of an emoticon number, or null when the number names no row.
const EmoticonRow* FindEmoticonRow(int id);

// The gesture words of the chat commands, in the order of their gesture
// numbers' words: the text id of the word and the gesture it performs.
struct GestureWord {
  int32_t iTextId;
  int32_t iGesture;
};
extern const GestureWord g_gestureWords[GESTURE_WORD_COUNT];

// Unit action 7025 of the player's unit with the gesture and 1; 1 (nothing
// is sent without the player's unit).
int SendGestureAction(int gesture);

// Chooses the edition's table and loads every row's picture; a failed load
// is logged with "[%s] Load Error" and the row keeps its empty picture. 1.
int LoadEmoticonImages();
// Frees every row's picture.
void ReleaseEmoticonImages();

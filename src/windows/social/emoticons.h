// The emoticons: the player character's gestures and two shortcuts (rest,
// the private-shop set-up), one table per market edition. The picker
// (window 29) shows one button per emoticon; the player drags one onto the
// hot-slot bar, whose slot then performs it. The table's pictures load once
// at start-up and serve the picker, the bar and the drag image. Main thread
// only.
#pragma once

#include <cstdint>

#include "ui/panel.h"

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

// The grid's places from the panel's first picture: 6 columns.
inline constexpr int EMOTICON_COLUMN_X[EMOTICON_GRID_COLUMNS] = {24, 60, 96, 132, 168, 204};
inline constexpr int EMOTICON_ROW_Y[EMOTICON_GRID_COLUMNS] = {51, 86, 122, 157, 192, 227};
inline constexpr int EMOTICON_CLOSE_DX = 236;
inline constexpr int EMOTICON_CLOSE_DY = 26;
// The drag strip at the top, inclusive, from the panel's position.
inline constexpr int EMOTICON_STRIP_RIGHT = 217;
inline constexpr int EMOTICON_STRIP_BOTTOM = 26;
inline constexpr int EMOTICON_LAST_CONTROL = 102;

// The emoticon picker: one button per emoticon of the table on a grid of
// six columns; pressing one selects it for a drag onto the hot-slot bar,
// the strip at the top moves the picker.
class BCEmoticonPanel : public BCPanel {
 public:
  BCEmoticonPanel() : BCPanel(EMOTICON_PANEL) {}
  ~BCEmoticonPanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Layout(int moveOnly) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  int Toggle() override;
  void Open() override;
  void Close() override;
  void Draw() override;
  void DrawTooltip() override;
  void SetSelectedId(int id) override { m_iSelectedId = id; }
  int GetSelectedId() override { return m_iSelectedId; }

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int m_iSelectedId = 0;
  int m_bMoving = 0;
  int m_iLastX = 0;
  int m_iLastY = 0;

 private:
  // The emoticon buttons' places on the grid of the current position.
  void PlaceEmoticonButtons();
  void DeleteEmoticonButtons();
};

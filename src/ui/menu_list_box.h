// BCMenuListBox: the scrolling text list a menu can carry (the server list
// of server selection). Up to 256 rows of text with a value each, a fixed
// number of visible rows at positions from tables, arrow buttons, a
// draggable thumb and an optional selection. Main thread only.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

class BCButton;
class BCImage;

inline constexpr int LIST_BOX_MAX_ROWS = 256;
inline constexpr int LIST_BOX_ROW_TEXT_MAX = 79;  // bytes of a row's text
inline constexpr int LIST_BOX_BUTTONS = 10;
inline constexpr int LIST_BOX_TRACK_MARGIN = 16;
// Server states beside the rows.
inline constexpr int LIST_BOX_TEXT_CLOSED = 871;
inline constexpr int LIST_BOX_TEXT_BUSY = 872;    // load above 1000
inline constexpr int LIST_BOX_TEXT_NORMAL = 873;  // load 400 to 1000
inline constexpr int LIST_BOX_TEXT_LIGHT = 874;   // load below 400

struct ListBoxPoint {
  int32_t x = 0, y = 0;
};

// The list's definition; the tables it points to outlive the list.
struct ListBoxDef {
  int32_t x = 0, y = 0, iWidth = 0, iHeight = 0;
  const char* pszBackground = nullptr;
  int32_t iUpX = 0, iUpY = 0;  // relative to the list
  const char* pszUpPicture = nullptr;
  int8_t byUpKind = BUTTON_PICTURE_NONE;
  int32_t iDownX = 0, iDownY = 0;
  const char* pszDownPicture = nullptr;
  int8_t byDownKind = BUTTON_PICTURE_NONE;
  int32_t iTrackLeft = 0, iTrackTop = 0, iTrackRight = 0, iTrackBottom = 0;  // relative to the list
  const char* pszThumb = nullptr;
  int32_t iVisibleRows = 0;
  int32_t iFont = 0;
  const ListBoxPoint* pRowTextPos = nullptr;  // one per visible row
  const ListBoxPoint* pRowHitTopLeft = nullptr;
  const ListBoxPoint* pRowHitBottomRight = nullptr;
  int32_t bSelectable = 0;
};

class BCMenuListBox {
 public:
  BCMenuListBox() = default;
  ~BCMenuListBox();
  BCMenuListBox(const BCMenuListBox&) = delete;
  BCMenuListBox& operator=(const BCMenuListBox&) = delete;

  // 1, or 0 with "Load Error[%s]" logged when a picture fails to load.
  int Create(const ListBoxDef* def);
  void Release();
  // 1, or 0 when 256 rows are held; the text is cut to 79 bytes on a
  // character boundary.
  int AddItem(const char* text, int value);
  // Move the selection by one, wrapping; 0 on an empty list.
  int SelectPrev();
  int SelectNext();
  void SetFirstRow(int row);
  int ScrollUp();
  int ScrollDown();
  int GetScrollRange() const;
  int GetThumbPos(int* x, int* y) const;
  int GetThumbRect(ListBoxPoint* topLeft, ListBoxPoint* bottomRight) const;
  int IsOnThumb(int x, int y) const;
  int IsNearTrack(int x, int y) const;
  // x is ignored; a track of no height puts the list at row 0.
  void DragThumbTo(int x, int y);
  int RowAt(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnLButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnMouseMove(int x, int y);
  void Draw();
  // The load state of each visible server beside its row.
  void DrawServerStates();

  int32_t m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
  BCImage* m_pBackground = nullptr;  // owned
  BCImage* m_pThumb = nullptr;       // owned
  char m_aszRows[LIST_BOX_MAX_ROWS][LIST_BOX_ROW_TEXT_MAX + 1] = {};
  int32_t m_aiValues[LIST_BOX_MAX_ROWS] = {};
  BCButton* m_apButtons[LIST_BOX_BUTTONS] = {};  // owned; up, then down
  int32_t m_iVisibleRows = 0, m_iFirstRow = 0, m_iRowCount = 0, m_iFont = 0;
  int32_t m_iTrackLeft = 0, m_iTrackTop = 0, m_iTrackRight = 0, m_iTrackBottom = 0;  // screen pixels
  const ListBoxPoint* m_pRowTextPos = nullptr;
  const ListBoxPoint* m_pRowHitTopLeft = nullptr;
  const ListBoxPoint* m_pRowHitBottomRight = nullptr;
  int32_t m_bDragging = 0;
  int32_t m_bSelectable = 0;
  int32_t m_iSelected = 0;
  int32_t m_bUseDxFont = 0;
};

// The load state of the server with that index in the server tables: its
// text id and colour, 1; 0 for an index outside the tables.
int ServerStateOf(int server, int* textId, uint32_t* colour);

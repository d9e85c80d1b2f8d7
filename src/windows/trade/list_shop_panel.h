// What the two NPC list shops (skills and riding animals) share: a list of
// ids shown a fixed number of rows at a time, each row with its button, a
// thumb that shows and drags the first row, the arrows stepping a row, and
// every mouse event passed to the buttons while the window shows.
//
// Contracts:
// - A list that fits its rows has no thumb (offset -1) and a drag leaves
//   the first row alone; the first row stays within 0 .. count - rows.
// - The mouse operations answer 0 while the window is hidden, else 1.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/click_image.h"
#include "ui/panel.h"

class BCImage;

inline constexpr const char* LIST_SHOP_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";
inline constexpr int LIST_SHOP_THUMB_W = 16, LIST_SHOP_THUMB_H = 17;
inline constexpr int LIST_SHOP_MAX_ROWS = 8;

// The shop's geometry: rows shown, the first row button's id, the thumb's
// place from the window's corner (also the drag track's top), the drawn
// thumb's travel and the drag track's length, and how far the thumb's hit
// box reaches past its right and bottom edges.
struct ListShopShape {
  int rows;
  int firstRowButton;
  int thumbDx, thumbDy;
  int travel, track;
  int hitPadEnd;
};

// Where a shop's buttons stand from the window's corner: the close button,
// the up and down arrows, and the first row's button with the rows' pitch
// (its picture and action serve every row).
struct ListShopButtonPlaces {
  int closeX, closeY;
  UIButtonCallback closeAction;
  int upX, upY;
  UIButtonCallback upAction;
  int downX, downY;
  UIButtonCallback downAction;
  int rowX, rowY, rowPitch;
  const char* rowPicture;
  UIButtonCallback rowAction;
};

class BCListShopPanel : public BCPanel {
 public:
  BCListShopPanel(int index, const ListShopShape& shape) : BCPanel(index), m_shape(shape) {}
  ~BCListShopPanel() override;

  // The panel's pictures, the thumb and the buttons; the thumb's button
  // and every row's button hidden.
  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  void Close() override;
  void Reopen() override;
  void Relayout(int moveOnly, const PanelDef* table) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // The rows' buttons and pictures from the list at the first row.
  virtual void Refresh() = 0;
  // The first row, kept within 0 .. count - rows, then Refresh; only while
  // the list does not fit.
  void SetFirst(int first);
  int ThumbOffset() const;
  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }

  int32_t m_iNpcId = 0;
  int32_t m_iCount = 0;
  int32_t m_iFirst = 0;
  BCClickImage m_rows[LIST_SHOP_MAX_ROWS];
  BCImage* m_pThumb = nullptr;
  int32_t m_iThumbX = 0, m_iThumbY = 0;
  uint8_t m_bDragging = 0;

 protected:
  // Places the thumb from the window's corner.
  void PlaceThumb();
  // Makes the buttons (or, moveOnly, moves those there): 0 close, 1 the up
  // arrow, 2 the thumb's picture button at (142, 44), 3 the down arrow, then
  // one per row.
  void PlaceButtons(const ListShopButtonPlaces& places, int moveOnly);
  const ListShopShape m_shape;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};

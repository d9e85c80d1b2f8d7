/*
 * Runs a scrolling list window around one number, m_iFirst, the index of the row shown at the top.
 * Arrow callbacks and thumb drags are meant to end in SetFirst, which limits the index and calls
 * the derived class's Refresh to refill the rows; Draw and the hit test then derive the thumb's
 * position from the same index. Init loads the thumb picture, has Layout place things and then
 * hides the buttons that wait for a list. Mouse events go to the buttons, except a press that
 * grabs the thumb.
 */
#include "windows/trade/list_shop_panel.h"

#include "core/files/error_log.h"
#include "engine/image/image.h"
#include "ui/button.h"
#include "windows/trade/npc_list_shops.h"

BCListShopPanel::~BCListShopPanel() {
  // The panel owns the thumb picture that Init allocates.
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCListShopPanel::Init(const PanelDef* def, int ignored) {
  // The base result is what Init returns; a thumb picture that fails to load does not change it.
  const int loaded = BCPanel::Init(def, ignored);
  m_iNpcId = m_iCount = m_iFirst = 0;
  m_bDragging = 0;
  for (BCClickImage& row : m_rows) row = BCClickImage{};
  // A repeated Init keeps a picture that is already loaded. After a failed load the pointer is
  // null again, which Draw checks, so the list still works without a visible thumb.
  if (!m_pThumb) {
    m_pThumb = new BCImage;
    if (!m_pThumb->LoadFile(LIST_SHOP_THUMB_PICTURE, 0, 0)) {
      WriteErrorLog("[%s] Load Error", LIST_SHOP_THUMB_PICTURE);
      delete m_pThumb;
      m_pThumb = nullptr;
    }
  }
  Layout(0);
  // Hiding has to follow Layout(0), as it acts on the buttons present at that moment. Button 2
  // uses the same picture as the thumb, which Draw paints itself at its moving position.
  if (m_apButtons[2]) m_apButtons[2]->m_bShown = 0;
  for (int k = 0; k < m_shape.rows; ++k)
    if (BCButton* b = m_apButtons[m_shape.firstRowButton + k]) b->m_bShown = 0;
  return loaded;
}

void BCListShopPanel::PlaceButtons(const ListShopButtonPlaces& places, int moveOnly) {
  const int x0 = X1(), y0 = Y1();
  // m_apButtons must have room for firstRowButton + rows entries.
  for (int id = 0; id < m_shape.firstRowButton + m_shape.rows; ++id) {
    ButtonDef def;
    def.iId = id;
    def.byKind = BUTTON_PICTURE_TGA_3;
    switch (id) {
      case 0:
        def.x = places.closeX, def.y = places.closeY, def.pszName = ".\\img\\inter\\common\\menu_x";
        def.pfnLCallback = places.closeAction;
        break;
      case 1:
        def.x = places.upX, def.y = places.upY, def.pszName = ".\\img\\inter\\common\\sc_up";
        def.pfnLCallback = places.upAction;
        break;
      case 2: def.x = 142, def.y = 44, def.pszName = LIST_SHOP_THUMB_PICTURE, def.byKind = BUTTON_PICTURE_SINGLE; break;
      case 3:
        def.x = places.downX, def.y = places.downY, def.pszName = ".\\img\\inter\\common\\sc_down";
        def.pfnLCallback = places.downAction;
        break;
      default:
        // Ids above 3 land here. With firstRowButton 4 and a pitch of 50, id 6 is the third row
        // and stands at rowY + 100.
        def.x = places.rowX, def.y = places.rowY + places.rowPitch * (id - m_shape.firstRowButton);
        def.pszName = places.rowPicture;
        def.pfnLCallback = places.rowAction;
        break;
    }
    def.x += x0;
    def.y += y0;
    // Moving keeps the existing button objects and what they hold; the full path below deletes and
    // rebuilds them.
    if (moveOnly) {
      if (m_apButtons[id]) m_apButtons[id]->MoveTo(def.x, def.y);
      continue;
    }
    delete m_apButtons[id];
    auto* button = new BCButton;
    button->Init(&def, this, nullptr);
    m_apButtons[id] = button;
  }
}

void BCListShopPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  // Layout gets 1 here whatever moveOnly says, against 0 in Init.
  Layout(1);
}

void BCListShopPanel::PlaceThumb() {
  // These are cached screen coordinates, read by Draw and by the hit test, so they must be set
  // again after the window moves.
  m_iThumbX = m_iLeft + m_shape.thumbDx;
  m_iThumbY = m_iTop + m_shape.thumbDy;
}

void BCListShopPanel::Close() {
  // Ends a drag in progress, so a reopened window does not start out following the mouse.
  m_bDragging = 0;
  if (m_bVisible) StoreVisible(0);
}

void BCListShopPanel::Reopen() {
  Close();
  OpenWith(m_iNpcId);
}

void BCListShopPanel::SetFirst(int first) {
  // A list that fits returns early, without a Refresh. With 20 entries and 8 rows, last is 12: a
  // request for 15 gives 12, and -1 gives 0.
  if (m_iCount <= m_shape.rows) return;
  const int last = m_iCount - m_shape.rows;
  m_iFirst = first < 0 ? 0 : (first > last ? last : first);
  Refresh();
}

int BCListShopPanel::ThumbOffset() const {
  return ListShopThumbOffset(m_iFirst, m_iCount, m_shape.rows, m_shape.travel);
}

void BCListShopPanel::Draw() {
  if (!m_bVisible) return;
  BCPanel::Draw();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  // The thumb is painted after the rows and buttons, so it lies on top.
  for (BCClickImage& row : m_rows) row.Draw();
  const int offset = ThumbOffset();
  if (offset >= 0 && m_pThumb) m_pThumb->Draw(float(m_iThumbX), float(m_iThumbY + offset), 0, 1.0f, 1.0f);
}

int BCListShopPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) (button->*handler)(x, y);
  return 1;
}

int BCListShopPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  const int offset = ThumbOffset();
  if (offset >= 0) {
    // The thumb, two pixels wider to the left and above.
    const int left = m_iThumbX - 2, top = m_iThumbY + offset - 2;
    // The bounds are inclusive: a thumb at x 100 with hitPadEnd 2 is caught from 98 to 118. A
    // catch returns before ToButtons, so the buttons do not see that press.
    const int right = m_iThumbX + LIST_SHOP_THUMB_W + m_shape.hitPadEnd;
    const int bottom = m_iThumbY + offset + LIST_SHOP_THUMB_H + m_shape.hitPadEnd;
    if (left <= x && x <= right && top <= y && y <= bottom) {
      m_bDragging = 1;
      return 1;
    }
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCListShopPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bDragging = 0;
  return ToButtons(&BCButton::OnLButtonUp, x, y);
}

int BCListShopPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCListShopPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }

int BCListShopPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bDragging) {
    // Measured from the fixed top of the track, not from the thumb's current place. A negative
    // answer means there is no row to move to.
    const int first = ListShopDragFirst(y, m_iTop + m_shape.thumbDy, m_shape.track, m_iCount, m_shape.rows);
    if (first >= 0) SetFirst(first);
  }
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

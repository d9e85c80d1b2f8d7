/*
 * Keeps a window of visible rows over a longer list and ties the arrow buttons, the thumb, the
 * selection and the drawing to it. Create must come before AddItem, because it sets the row count
 * back to 0. Arrow clicks and thumb drags both end in SetFirstRow, which decides whether the
 * window may move and pulls the selection into it. Drawing and hit tests then index the position
 * tables by place in the window, not by row number.
 */
#include "ui/menu_list_box.h"

#include <climits>
#include <mutex>

#include "core/files/error_log.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "frontend/login_state.h"
#include "ui/button.h"
#include "ui/picture_draw.h"

namespace {
constexpr uint32_t kRowColour = 0xFFFFFFFFu;
constexpr uint32_t kSelectedColour = 0xFFFFFF00u;
constexpr int kStateTextDx = 132;

// The button hands back its iLArg1, which Create filled with the list's address, so the list must
// stay at that address while its buttons live.
int32_t ScrollUpCallback(intptr_t list, intptr_t, BCButton*) {
  return reinterpret_cast<BCMenuListBox*>(list)->ScrollUp();
}
int32_t ScrollDownCallback(intptr_t list, intptr_t, BCButton*) {
  return reinterpret_cast<BCMenuListBox*>(list)->ScrollDown();
}

BCImage* LoadPicture(const char* path) {
  auto* picture = new BCImage;
  if (path && picture->Load(path, GFX_POOL_MANAGED)) return picture;
  WriteErrorLog("Load Error[%s]", path ? path : "");
  picture->Release();
  delete picture;
  return nullptr;
}
}  // namespace

BCMenuListBox::~BCMenuListBox() { Release(); }

int BCMenuListBox::Create(const ListBoxDef* def) {
  if (def == nullptr) return 0;
  Release();
  m_iX = def->x;
  m_iY = def->y;
  m_iWidth = def->iWidth;
  m_iHeight = def->iHeight;
  m_iVisibleRows = def->iVisibleRows;
  m_pRowTextPos = def->pRowTextPos;
  m_pRowHitTopLeft = def->pRowHitTopLeft;
  m_pRowHitBottomRight = def->pRowHitBottomRight;
  m_iFirstRow = m_iRowCount = 0;
  // A failed load leaves at once with 0; a background already loaded stays owned and goes with the
  // next Release.
  if ((m_pBackground = LoadPicture(def->pszBackground)) == nullptr) return 0;
  if ((m_pThumb = LoadPicture(def->pszThumb)) == nullptr) return 0;
  m_iTrackLeft = def->iTrackLeft + m_iX;
  m_iTrackTop = def->iTrackTop + m_iY;
  m_iTrackRight = def->iTrackRight + m_iX;
  m_iTrackBottom = def->iTrackBottom + m_iY;

  ButtonDef up;
  up.iId = 0;
  up.x = m_iX + def->iUpX;
  up.y = m_iY + def->iUpY;
  up.pszName = def->pszUpPicture;
  up.byKind = def->byUpKind;
  up.iLArg1 = reinterpret_cast<intptr_t>(this);
  up.pfnLCallback = ScrollUpCallback;
  ButtonDef down = up;
  down.x = m_iX + def->iDownX;
  down.y = m_iY + def->iDownY;
  down.pszName = def->pszDownPicture;
  down.byKind = def->byDownKind;
  down.pfnLCallback = ScrollDownCallback;
  m_apButtons[0] = new BCButton;
  m_apButtons[0]->Init(&up, nullptr, nullptr);
  m_apButtons[1] = new BCButton;
  m_apButtons[1]->Init(&down, nullptr, nullptr);

  m_iFont = def->iFont;
  m_bSelectable = def->bSelectable;
  m_iSelected = 0;
  return 1;
}

// Pointers are set to null after the delete, so Release can run twice, as it does when the
// destructor follows an explicit call. Rows and values are left as they are.
void BCMenuListBox::Release() {
  for (BCImage** picture : {&m_pBackground, &m_pThumb}) {
    if (*picture == nullptr) continue;
    (*picture)->Release();
    delete *picture;
    *picture = nullptr;
  }
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
}

int BCMenuListBox::AddItem(const char* text, int value) {
  if (m_iRowCount >= LIST_BOX_MAX_ROWS) return 0;
  SafeCopyDbcs(m_aszRows[m_iRowCount], text, LIST_BOX_ROW_TEXT_MAX);
  m_aiValues[m_iRowCount] = value;
  ++m_iRowCount;
  return 1;
}

int BCMenuListBox::SelectPrev() {
  if (m_iRowCount <= 0) return 0;
  // Adding the count keeps the left side of % from going negative: with 5 rows, row 0 gives (0 - 1
  // + 5) % 5 = 4.
  m_iSelected = (m_iSelected - 1 + m_iRowCount) % m_iRowCount;
  return 1;
}

int BCMenuListBox::SelectNext() {
  if (m_iRowCount <= 0) return 0;
  m_iSelected = (m_iSelected + 1) % m_iRowCount;
  return 1;
}

// A move that would put the window past either end is refused, not clamped. With 20 rows and 8
// visible, first rows 0 to 12 are taken and 13 changes nothing. A list shorter than its window
// refuses every value and keeps the first row it has.
void BCMenuListBox::SetFirstRow(int row) {
  if (row < 0 || row + m_iVisibleRows > m_iRowCount) return;
  m_iFirstRow = row;
  // The selection follows the window to its nearest edge: moving the window to rows 5 to 12 turns
  // selection 3 into 5 and selection 14 into 12.
  if (m_iSelected < row)
    m_iSelected = row;
  else if (m_iSelected >= row + m_iVisibleRows)
    m_iSelected = row + m_iVisibleRows - 1;
}

int BCMenuListBox::ScrollUp() {
  SetFirstRow(m_iFirstRow - 1);
  return 1;
}

int BCMenuListBox::ScrollDown() {
  SetFirstRow(m_iFirstRow + 1);
  return 1;
}

int BCMenuListBox::GetScrollRange() const {
  const int range = m_iRowCount - m_iVisibleRows;
  return range > 0 ? range : 0;
}

int BCMenuListBox::GetThumbPos(int* x, int* y) const {
  *x = *y = INT_MAX;
  const int range = m_iRowCount - m_iVisibleRows;
  // A list that fits its window has no thumb and leaves both outputs at INT_MAX; past this line
  // the division by range is valid. With a track from 100 to 220, range 12 and first row 3, y is
  // 220 - 120 * 9 / 12 = 130; row 0 gives 100 and row 12 gives 220.
  if (range <= 0) return 0;
  *x = m_iTrackLeft;
  *y = m_iTrackBottom - (m_iTrackBottom - m_iTrackTop) * (range - m_iFirstRow) / range;
  return 1;
}

int BCMenuListBox::GetThumbRect(ListBoxPoint* topLeft, ListBoxPoint* bottomRight) const {
  int x = 0, y = 0;
  if (!GetThumbPos(&x, &y) || m_pThumb == nullptr) return 0;
  topLeft->x = x;
  topLeft->y = y;
  // The corners are inclusive, hence the - 1: a thumb 16 wide at x 100 covers 100 to 115.
  bottomRight->x = x + m_pThumb->m_iWidth - 1;
  bottomRight->y = y + m_pThumb->m_iHeight - 1;
  return 1;
}

int BCMenuListBox::IsOnThumb(int x, int y) const {
  ListBoxPoint a, b;
  if (!GetThumbRect(&a, &b)) return 0;
  return x >= a.x && x <= b.x && y >= a.y && y <= b.y;
}

int BCMenuListBox::IsNearTrack(int x, int y) const {
  return x >= m_iTrackLeft - LIST_BOX_TRACK_MARGIN && x <= m_iTrackRight + LIST_BOX_TRACK_MARGIN &&
         y >= m_iTrackTop - LIST_BOX_TRACK_MARGIN && y <= m_iTrackBottom + LIST_BOX_TRACK_MARGIN;
}

void BCMenuListBox::DragThumbTo(int, int y) {
  const int height = m_iTrackBottom - m_iTrackTop;
  if (height <= 0) {
    SetFirstRow(0);
    return;
  }
  if (y < m_iTrackTop) y = m_iTrackTop;
  if (y > m_iTrackBottom) y = m_iTrackBottom;
  // The inverse of GetThumbPos: 30 pixels down a 120-pixel track with range 12 gives row 3. The
  // division rounds down, so the last position is reached only at the very bottom of the track.
  SetFirstRow(GetScrollRange() * (y - m_iTrackTop) / height);
}

// Finding a row also selects it; -1 leaves the selection alone. Hit areas include their edges and
// belong to window places: with first row 5, row 7 is tested against entry 2.
int BCMenuListBox::RowAt(int x, int y) {
  if (!m_bSelectable || m_pRowHitTopLeft == nullptr || m_pRowHitBottomRight == nullptr) return -1;
  for (int row = m_iFirstRow; row < m_iFirstRow + m_iVisibleRows && row < m_iRowCount; ++row) {
    const ListBoxPoint& a = m_pRowHitTopLeft[row - m_iFirstRow];
    const ListBoxPoint& b = m_pRowHitBottomRight[row - m_iFirstRow];
    if (x >= m_iX + a.x && x <= m_iX + b.x && y >= m_iY + a.y && y <= m_iY + b.y) {
      m_iSelected = row;
      return row;
    }
  }
  return -1;
}

int BCMenuListBox::OnLButtonDown(int x, int y) {
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  if (IsOnThumb(x, y)) m_bDragging = 1;
  if (m_bSelectable) RowAt(x, y);
  return 1;
}

int BCMenuListBox::OnLButtonUp(int x, int y) {
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  m_bDragging = 0;
  return 1;
}

int BCMenuListBox::OnRButtonDown(int x, int y) {
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

int BCMenuListBox::OnRButtonUp(int x, int y) {
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

int BCMenuListBox::OnMouseMove(int x, int y) {
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  // Leaving the margin pauses the drag without ending it, since m_bDragging stays set until the
  // left button is released.
  if (m_bDragging && IsNearTrack(x, y)) DragThumbTo(x, y);
  return 1;
}

void BCMenuListBox::Draw() {
  DrawBlended(m_pBackground, m_iX, m_iY);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  const bool fontOk = m_iFont >= 0 && m_iFont < UI_FONT_TABLE_SIZE;
  if (fontOk && m_pRowTextPos) {
    for (int row = m_iFirstRow; row < m_iFirstRow + m_iVisibleRows && row < m_iRowCount; ++row) {
      const ListBoxPoint& at = m_pRowTextPos[row - m_iFirstRow];
      const uint32_t colour = m_bSelectable && row == m_iSelected ? kSelectedColour : kRowColour;
      const int x = m_iX + at.x, y = m_iY + at.y;
      if (m_bUseDxFont) {
        if (BCDxFont* font = g_pDxFonts[m_iFont]) font->DrawText(x, y, colour, m_aszRows[row], DX_FONT_STYLE_PLAIN);
      } else if (BCTextureFont* font = g_pTextureFonts[m_iFont]) {
        font->DrawText(float(x), float(y), colour, m_aszRows[row]);
      }
    }
  }
  int thumbX = 0, thumbY = 0;
  if (m_pThumb && GetThumbPos(&thumbX, &thumbY)) m_pThumb->Draw(float(thumbX), float(thumbY), 0, 1.0f, 1.0f);
}

int ServerStateOf(int server, int* textId, uint32_t* colour) {
  if (server < 0 || server >= MAX_SERVER_ROWS) return 0;
  std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
  const int load = g_aiServerLoad[server];
  // The closed flag is tested first, so a closed server shows as closed whatever its load.
  if (g_aiServerClosed[server]) {
    *textId = LIST_BOX_TEXT_CLOSED;
    *colour = 0xFFFF6464u;
  } else if (load < 400) {
    *textId = LIST_BOX_TEXT_LIGHT;
    *colour = 0xFF81FF64u;
  } else if (load <= 1000) {
    *textId = LIST_BOX_TEXT_NORMAL;
    *colour = 0xFFFFE064u;
  } else {
    *textId = LIST_BOX_TEXT_BUSY;
    *colour = 0xFFDC64FFu;
  }
  return 1;
}

void BCMenuListBox::DrawServerStates() {
  if (m_pRowTextPos == nullptr || m_iFont < 0 || m_iFont >= UI_FONT_TABLE_SIZE) return;
  BCTextureFont* font = g_pTextureFonts[m_iFont];
  for (int row = m_iFirstRow; row < m_iFirstRow + m_iVisibleRows && row < m_iRowCount; ++row) {
    int textId = 0;
    uint32_t colour = 0;
    // The row's value is the server index; a row whose value lies outside the tables gets no state
    // text.
    if (!ServerStateOf(m_aiValues[row], &textId, &colour)) continue;
    const char* text = g_bcTextList.GetText(textId);
    const ListBoxPoint& at = m_pRowTextPos[row - m_iFirstRow];
    if (font && text) font->DrawText(float(m_iX + at.x + kStateTextDx), float(m_iY + at.y), colour, text);
  }
}

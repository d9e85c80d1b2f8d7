/*
 * Keeps a menu's controls in fixed slot tables, fills them from definition rows and passes input
 * to them. A callback may empty the slots while a walk is still inside one of the old controls, so
 * DropControls moves the pointers to detached lists and raises a generation counter. RoutingScope
 * counts nested walks; the lists are freed when the outermost one ends, or at once when none runs.
 * Each input walk compares the generation it started with before it touches the next slot. Mode
 * changes go through Reset and ClearControls, which lead to the same DropControls.
 */
#include "ui/menu.h"

#include "engine/image/image.h"
#include "ui/button.h"
#include "ui/menu_edit_box.h"
#include "ui/menu_label.h"
#include "ui/set_button.h"

BCMenu::RoutingScope::~RoutingScope() {
  // A callback that routes input again raises the depth to 2; the inner end brings it back to 1
  // and frees nothing, since the outer walk still stands in a control.
  if (--m_pMenu->m_iRoutingDepth == 0) m_pMenu->FreeDetached();
}

BCMenu::~BCMenu() {
  // Depth 0 makes DropControls free everything itself rather than leave it for a scope.
  m_iRoutingDepth = 0;
  DropControls();
  FreeDetached();
}

int BCMenu::Open() {
  m_iResult = MENU_RESULT_RUNNING;
  return 1;
}

void BCMenu::DropControls() {
  ++m_dwControlsGeneration;
  for (BCButton*& b : m_apButtons) {
    if (b) m_detachedButtons.push_back(b);
    b = nullptr;
  }
  for (BCSetButton*& b : m_apSetButtons) {
    // Set buttons share the button list and are deleted through BCButton pointers, which needs a
    // virtual destructor there.
    if (b) m_detachedButtons.push_back(b);
    b = nullptr;
  }
  for (BCMenuLabel*& l : m_apLabels) {
    if (l) m_detachedLabels.push_back(l);
    l = nullptr;
  }
  for (BCMenuEditBox*& e : m_apEditBoxes) {
    if (e) m_detachedEditBoxes.push_back(e);
    e = nullptr;
  }
  for (BCImage*& p : m_apImages) {
    if (p) m_detachedImages.push_back(p);
    p = nullptr;
  }
  if (m_iRoutingDepth == 0) FreeDetached();
}

void BCMenu::FreeDetached() {
  for (BCButton* b : m_detachedButtons) delete b;
  for (BCMenuLabel* l : m_detachedLabels) delete l;
  for (BCMenuEditBox* e : m_detachedEditBoxes) delete e;
  for (BCImage* p : m_detachedImages) {
    p->Release();
    delete p;
  }
  m_detachedButtons.clear();
  m_detachedLabels.clear();
  m_detachedEditBoxes.clear();
  m_detachedImages.clear();
}

void BCMenu::SetPicture(int slot, BCImage* picture, int x, int y) {
  // A slot outside the table is ignored and the picture is not taken, so it stays the caller's.
  if (slot < 0 || slot >= MENU_MAX_PICTURES) return;
  if (m_apImages[slot]) {
    // The generation stays as it is, because the input walks do not touch pictures.
    m_detachedImages.push_back(m_apImages[slot]);
    if (m_iRoutingDepth == 0) FreeDetached();
  }
  m_apImages[slot] = picture;
  m_aiImagePos[slot][0] = x;
  m_aiImagePos[slot][1] = y;
}

int BCMenu::ClearControls() {
  m_iResult = MENU_RESULT_RUNNING;
  m_iState = MENU_STATE_IDLE;
  m_bNeedsRedraw = 1;
  DropControls();
  m_pfnResultCallback = nullptr;
  return 1;
}

int BCMenu::Release() {
  DropControls();
  m_pfnResultCallback = nullptr;
  return 1;
}

int BCMenu::Reset() {
  m_iResult = MENU_RESULT_RUNNING;
  m_iState = MENU_STATE_IDLE;
  m_iMode = 0;
  m_bNeedsRedraw = 1;
  return ClearControls();
}

int BCMenu::ChangeMode(int mode) {
  Reset();
  m_iPrevMode = m_iMode;
  m_iMode = mode;
  // Must follow Reset, which puts the state back to idle.
  m_iState = MENU_STATE_MODE_CHANGED;
  m_bNeedsRedraw = 1;
  return 1;
}

void BCMenu::Draw() {
  for (int i = 0; i < MENU_MAX_PICTURES; ++i)
    if (m_apImages[i]) m_apImages[i]->Draw(float(m_aiImagePos[i][0]), float(m_aiImagePos[i][1]), 0, 1.0f, 1.0f);
  for (BCSetButton* b : m_apSetButtons)
    if (b) b->Draw();
  for (BCMenuEditBox* e : m_apEditBoxes)
    if (e) e->Draw();
  for (BCMenuLabel* l : m_apLabels)
    if (l) l->Draw();
  for (BCButton* b : m_apButtons)
    if (b) b->Draw();
}

namespace {
// The first free slot of a table, or -1.
template <typename T, int N>
int FreeSlot(T* (&slots)[N]) {
  for (int i = 0; i < N; ++i)
    if (slots[i] == nullptr) return i;
  return -1;
}
}  // namespace

int BCMenu::CreateButtons(const ButtonDef* rows) {
  // Rows join the controls already in the slots. With 28 of the 30 button slots taken, a table of
  // five rows makes two buttons and drops three, and the answer is still 1.
  for (const ButtonDef* row = rows; row && row->iId != BUTTON_DEF_END; ++row) {
    const int slot = FreeSlot(m_apButtons);
    if (slot < 0) break;
    m_apButtons[slot] = new BCButton;
    m_apButtons[slot]->Init(row, nullptr, nullptr);
  }
  return 1;
}

int BCMenu::CreateSetButtons(const ButtonDef* rows) {
  for (const ButtonDef* row = rows; row && row->iId != BUTTON_DEF_END; ++row) {
    const int slot = FreeSlot(m_apSetButtons);
    if (slot < 0) break;
    m_apSetButtons[slot] = new BCSetButton;
    m_apSetButtons[slot]->Init(row, nullptr, nullptr);
  }
  return 1;
}

int BCMenu::CreateEditBoxes(const EditBoxDef* rows) {
  // The table must end with a row of id -1; a null table makes nothing.
  for (const EditBoxDef* row = rows; row && row->iId != -1; ++row) {
    const int slot = FreeSlot(m_apEditBoxes);
    if (slot < 0) break;
    m_apEditBoxes[slot] = new BCMenuEditBox;
    m_apEditBoxes[slot]->Create(this, row);
  }
  return 1;
}

// Each walk below stops as soon as a callback has replaced the controls: the
// rest of the old ones are no longer the menu's.

int BCMenu::OnLButtonUp(int x, int y) {
  RoutingScope scope(this);
  // If the button in slot 2 changes the mode, slots 3 to 29 and the set buttons are skipped, and
  // controls the callback has just created do not see this release. That button's own answer still
  // counts.
  const uint32_t generation = m_dwControlsGeneration;
  int count = 0;
  for (int i = 0; i < MENU_MAX_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apButtons[i] && m_apButtons[i]->OnLButtonUp(x, y)) ++count;
  for (int i = 0; i < MENU_MAX_SET_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apSetButtons[i] && m_apSetButtons[i]->OnLButtonUp(x, y)) ++count;
  return count;
}

int BCMenu::OnRButtonUp(int x, int y) {
  RoutingScope scope(this);
  const uint32_t generation = m_dwControlsGeneration;
  int count = 0;
  for (int i = 0; i < MENU_MAX_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apButtons[i] && m_apButtons[i]->OnRButtonUp(x, y)) ++count;
  for (int i = 0; i < MENU_MAX_SET_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apSetButtons[i] && m_apSetButtons[i]->OnRButtonUp(x, y)) ++count;
  return count;
}

int BCMenu::OnLButtonDown(int x, int y) {
  RoutingScope scope(this);
  const uint32_t generation = m_dwControlsGeneration;
  for (int i = 0; i < MENU_MAX_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnLButtonDown(x, y);
  for (int i = 0; i < MENU_MAX_SET_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apSetButtons[i]) m_apSetButtons[i]->OnLButtonDown(x, y);
  // Edit boxes get the press wherever it lands, even on a button, because a press outside is what
  // disables a box.
  for (int i = 0; i < MENU_MAX_EDIT_BOXES && generation == m_dwControlsGeneration; ++i)
    if (m_apEditBoxes[i]) m_apEditBoxes[i]->OnLButtonDown(x, y);
  return 1;
}

int BCMenu::OnRButtonDown(int x, int y) {
  RoutingScope scope(this);
  // Edit boxes are not told of right presses, so a right click leaves the enabled one as it was.
  const uint32_t generation = m_dwControlsGeneration;
  for (int i = 0; i < MENU_MAX_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnRButtonDown(x, y);
  for (int i = 0; i < MENU_MAX_SET_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apSetButtons[i]) m_apSetButtons[i]->OnRButtonDown(x, y);
  return 1;
}

int BCMenu::OnMouseMove(int x, int y) {
  RoutingScope scope(this);
  const uint32_t generation = m_dwControlsGeneration;
  for (int i = 0; i < MENU_MAX_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnMouseMove(x, y);
  for (int i = 0; i < MENU_MAX_SET_BUTTONS && generation == m_dwControlsGeneration; ++i)
    if (m_apSetButtons[i]) m_apSetButtons[i]->OnMouseMove(x, y);
  return 1;
}

void BCMenu::OnChar(int ch) {
  RoutingScope scope(this);
  // The Enter callback of one box may replace them all, so the generation is checked here too.
  const uint32_t generation = m_dwControlsGeneration;
  for (int i = 0; i < MENU_MAX_EDIT_BOXES && generation == m_dwControlsGeneration; ++i)
    if (m_apEditBoxes[i]) m_apEditBoxes[i]->OnChar(ch);
}

void BCMenu::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  RoutingScope scope(this);
  const uint32_t generation = m_dwControlsGeneration;
  for (int i = 0; i < MENU_MAX_EDIT_BOXES && generation == m_dwControlsGeneration; ++i)
    if (m_apEditBoxes[i]) m_apEditBoxes[i]->OnImeComposition(window, wParam, lParam);
}

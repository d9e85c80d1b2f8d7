/*
 * Holds the emoticon table, loads its pictures and runs the picker window from which an emoticon
 * is dragged onto the hot-slot bar. LoadEmoticonImages has to run before the picker opens if its
 * buttons are to have pictures, because Open passes them the table's pointers. Pressing an
 * emoticon button stores its id through SelectEmoticon, and releasing the left button over a slot
 * of the visible bar puts that id there. Emoticon buttons are made by Open and deleted by Close,
 * while the close button comes from Layout(0) and outlives both.
 */
#include "windows/social/emoticons.h"

#include <algorithm>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "rules/key_bindings.h"
#include "rules/play_control_state.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/ui.h"
#include "windows/social/chat_commands.h"
#include "windows/trade/private_shop_panel.h"

namespace {
constexpr int kKelEdition = 3;

// Fixes the gesture number at compile time so that a table row can hold a plain function pointer;
// the three arguments only fit the table's signature.
template <int G>
void Gesture(int, int, int) {
  SendGestureAction(G);
}
void Rest(int, int, int) { SendAction1010(); }
// The shop row: the private shop's set-up with its zone, level, warehouse
// and hand checks.
void ShopSetup(int, int, int) { TryOpenPrivateShop(); }

// Row 0 is empty; the row after the last ends the table.
EmoticonRow s_rows[EMOTICON_COUNT + 2] = {
    {},
    {1, Gesture<2>, 236, ".\\img\\inter\\emoticon\\clap.dds", nullptr},
    {2, Gesture<1>, 235, ".\\img\\inter\\emoticon\\dance.dds", nullptr},
    {3, Gesture<5>, 239, ".\\img\\inter\\emoticon\\reject.dds", nullptr},
    {4, Rest, 240, ".\\img\\inter\\emoticon\\rest.dds", nullptr},
    {5, Gesture<0>, 234, ".\\img\\inter\\emoticon\\smile.dds", nullptr},
    {6, Gesture<4>, 238, ".\\img\\inter\\emoticon\\thank.dds", nullptr},
    {7, Gesture<3>, 237, ".\\img\\inter\\emoticon\\victory.dds", nullptr},
    {8, ShopSetup, 288, ".\\img\\inter\\emoticon\\sangzum.dds", nullptr},
    {9, Gesture<6>, 526, ".\\img\\inter\\emoticon\\heart.dds", nullptr},
    {10, Gesture<7>, 527, ".\\img\\inter\\emoticon\\ass.dds", nullptr},
    {11, Gesture<8>, 528, ".\\img\\inter\\emoticon\\sleep.dds", nullptr},
    {12, Gesture<9>, 564, ".\\img\\inter\\emoticon\\sebae.dds", nullptr},
    {13, Gesture<11>, 606, ".\\img\\inter\\emoticon\\snips.dds", nullptr},
    {14, Gesture<10>, 607, ".\\img\\inter\\emoticon\\bunch.dds", nullptr},
    {15, Gesture<12>, 608, ".\\img\\inter\\emoticon\\diver.dds", nullptr},
    {16, Gesture<13>, 1217, ".\\img\\inter\\emoticon\\korea.dds", nullptr},
    {-1, nullptr, 0, nullptr, nullptr},
};
}  // namespace

EmoticonTable g_emoticonTable = {s_rows, EMOTICON_COUNT};

// Pairs the text id of each gesture row with its gesture number. The numbers are not in step with
// the index: 606 gives 11 and 607 gives 10, as in s_rows. Rows 4 and 8 are absent because they
// send no gesture.
const GestureWord g_gestureWords[GESTURE_WORD_COUNT] = {
    {234, 0}, {235, 1}, {236, 2}, {237, 3},  {238, 4},  {239, 5},  {526, 6},
    {527, 7}, {528, 8}, {564, 9}, {606, 11}, {607, 10}, {608, 12}, {1217, 13},
};

// Editions share s_rows and differ only in how many of its rows count as present.
EmoticonTable EditionEmoticonTable() {
  return EmoticonTable{s_rows, g_iNationCode == kKelEdition ? EMOTICON_COUNT_KEL : EMOTICON_COUNT};
}

const EmoticonRow* FindEmoticonRow(int id) {
  // The id is used directly as an index, so row i must hold id i; the comparison below returns
  // null for a row that breaks this.
  if (g_emoticonTable.pRows == nullptr || id < 1 || id > g_emoticonTable.iCount) return nullptr;
  const EmoticonRow* row = &g_emoticonTable.pRows[id];
  return row->iId == id ? row : nullptr;
}

int SendGestureAction(int gesture) {
  SendPlayerUnitAction(GESTURE_ACTION, uint32_t(gesture), 1);
  return 1;
}

int LoadEmoticonImages() {
  // The edition is settled first because its count limits which pictures are loaded below.
  g_emoticonTable = EditionEmoticonTable();
  for (int i = 1; i <= g_emoticonTable.iCount; ++i) {
    EmoticonRow& row = g_emoticonTable.pRows[i];
    // Rows that already have a picture are skipped, so a repeated call neither leaks nor reloads.
    // A failed load is logged but keeps its image object, so it is not tried again until
    // ReleaseEmoticonImages.
    if (row.pszImagePath == nullptr || row.pImage != nullptr) continue;
    row.pImage = new BCImage;
    if (!row.pImage->LoadFileWithScale(row.pszImagePath, 1, 0)) WriteErrorLog("[%s] Load Error", row.pszImagePath);
  }
  // The drag image the UI manager draws at the cursor.
  for (int id = 1; id <= EMOTICON_COUNT; ++id)
    g_apEmoticonImages[id] = id <= g_emoticonTable.iCount ? s_rows[id].pImage : nullptr;
  return 1;
}

void ReleaseEmoticonImages() {
  // Goes through EMOTICON_COUNT rows, not the edition's count, so no picture is left behind if the
  // count has changed. g_apEmoticonImages only borrows the pictures, so its entry is cleared
  // before the delete.
  for (int i = 1; i <= EMOTICON_COUNT; ++i) {
    g_apEmoticonImages[i] = nullptr;
    delete s_rows[i].pImage;
    s_rows[i].pImage = nullptr;
  }
}

namespace {
constexpr int kHotSlotBar = 5;

int32_t SelectEmoticon(intptr_t id, intptr_t, BCButton*) {
  if (BCPanel* picker = g_bcUI.GetPanel(EMOTICON_PANEL)) picker->SetSelectedId(int(id));
  return 1;
}
int32_t CloseEmoticonPicker(intptr_t, intptr_t, BCButton*) {
  BCPanel* picker = g_bcUI.GetPanel(EMOTICON_PANEL);
  if (picker && picker->m_bVisible) picker->Close();
  return 1;
}
}  // namespace

BCEmoticonPanel::~BCEmoticonPanel() { DeleteEmoticonButtons(); }

int BCEmoticonPanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  Layout(0);
  m_iSelectedId = 0;
  return 1;
}

void BCEmoticonPanel::Layout(int moveOnly) {
  const int x = m_iLeft + m_imageOffset[0].x + EMOTICON_CLOSE_DX;
  const int y = m_iTop + m_imageOffset[0].y + EMOTICON_CLOSE_DY;
  // Moving keeps the existing buttons and repositions them; building replaces only the close
  // button, since the emoticon buttons belong to Open.
  if (moveOnly) {
    if (m_apButtons[0]) m_apButtons[0]->MoveTo(x, y);
    PlaceEmoticonButtons();
    return;
  }
  delete m_apButtons[0];
  ButtonDef def;
  def.iId = 0;
  def.x = x;
  def.y = y;
  def.pszName = ".\\img\\inter\\common\\menu_x";
  def.byKind = BUTTON_PICTURE_TGA_3;
  def.pfnLCallback = CloseEmoticonPicker;
  m_apButtons[0] = new BCButton;
  m_apButtons[0]->Init(&def, this, nullptr);
}

void BCEmoticonPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

int BCEmoticonPanel::Toggle() {
  OpenOrClose();
  return 1;
}

void BCEmoticonPanel::PlaceEmoticonButtons() {
  // Slot 0 is the close button, so grid cell i sits in slot i + 1. With six columns, cell 8 falls
  // in column 2, row 1, and is held in slot 9.
  for (int i = 0; i + 1 <= EMOTICON_LAST_CONTROL; ++i) {
    BCButton* button = m_apButtons[i + 1];
    if (button == nullptr) continue;
    const int x = m_iLeft + m_imageOffset[0].x + EMOTICON_COLUMN_X[i % EMOTICON_GRID_COLUMNS];
    const int y = m_iTop + m_imageOffset[0].y + EMOTICON_ROW_Y[(i / EMOTICON_GRID_COLUMNS) % EMOTICON_GRID_COLUMNS];
    button->MoveTo(x, y);
  }
}

void BCEmoticonPanel::DeleteEmoticonButtons() {
  for (int i = 1; i <= EMOTICON_LAST_CONTROL; ++i) {
    delete m_apButtons[i];
    m_apButtons[i] = nullptr;
  }
}

void BCEmoticonPanel::Open() {
  if (g_bcMyUnit.GetUnit() == nullptr) return;
  m_bMoving = 0;
  // Opening an already open picker would otherwise leak its buttons, as the loop overwrites the
  // slots.
  DeleteEmoticonButtons();
  // The grid has room for 36 emoticons.
  const int count = std::min(int(g_emoticonTable.iCount), EMOTICON_GRID_COLUMNS * EMOTICON_GRID_COLUMNS);
  for (int i = 0; i < count && g_emoticonTable.pRows; ++i) {
    const EmoticonRow& row = g_emoticonTable.pRows[i + 1];
    if (row.iId == -1) break;
    ButtonDef def;
    def.iId = i + 1;
    def.x = m_iLeft + m_imageOffset[0].x + EMOTICON_COLUMN_X[i % EMOTICON_GRID_COLUMNS];
    def.y = m_iTop + m_imageOffset[0].y + EMOTICON_ROW_Y[i / EMOTICON_GRID_COLUMNS];
    def.pszName = nullptr;
    def.byKind = BUTTON_PICTURE_SPRITE_FILE;
    def.iLArg1 = row.iId;
    def.pfnLCallback = SelectEmoticon;
    BCButton* button = new BCButton;
    button->Init(&def, this, nullptr);
    // Firing on the press sets the selected id while the button is still held, which the drag to
    // the bar depends on.
    button->m_bFireOnPress = 1;
    button->SetIcon(row.pImage);
    m_apButtons[i + 1] = button;
  }
  m_bVisible = 1;
  m_iSelectedId = 0;
}

void BCEmoticonPanel::Close() {
  m_bVisible = 0;
  // The close button is spared, which matters because its own callback leads here while it is
  // still handling the click.
  DeleteEmoticonButtons();
}

void BCEmoticonPanel::Draw() {
  if (!m_bVisible) return;
  if (m_apImages[0]) {
    m_apImages[0]->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    m_apImages[0]->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
  }
  for (int i = 1; i < PANEL_IMAGE_COUNT; ++i)
    if (m_apImages[i]) m_apImages[i]->Draw(float(m_imageOffset[i].x), float(m_imageOffset[i].y), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

void BCEmoticonPanel::DrawTooltip() {
  if (!m_bVisible) return;
  for (int i = 1; i <= EMOTICON_LAST_CONTROL; ++i) {
    BCButton* button = m_apButtons[i];
    if (button == nullptr || !button->HitTest(g_wMouseX, g_wMouseY)) continue;
    // iLArg1 carries the emoticon id set in Open. The scan starts at slot 1, so the close button
    // shows no tooltip.
    const EmoticonRow* row = FindEmoticonRow(int(button->m_iLArg1));
    if (row) ShowSimpleTooltip(button->m_iLeft, button->m_iTop, g_bcTextList.GetText(row->iTextId));
  }
}

int BCEmoticonPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_iLeft <= x && x <= m_iLeft + EMOTICON_STRIP_RIGHT && m_iTop <= y && y <= m_iTop + EMOTICON_STRIP_BOTTOM) {
    m_bMoving = 1;
    m_iLastX = x;
    m_iLastY = y;
  }
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button && button->OnLButtonDown(x, y)) taken = 1;
  // A press that no button takes drops the earlier choice; this must follow the loop, where
  // SelectEmoticon may have just set the id.
  if (!taken) m_iSelectedId = 0;
  return 1;
}

int BCEmoticonPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  // With the left button up no drag can be going on, so the selected id is dropped.
  if (!(g_dwMouseButtons & MOUSE_BUTTON_LEFT)) {
    m_iSelectedId = 0;
  } else if (m_bMoving) {
    const int dx = x - m_iLastX, dy = y - m_iLastY;
    MoveWithButtons(dx, dy);
    m_iLastX = x;
    m_iLastY = y;
  }
  return 1;
}

int BCEmoticonPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bMoving = 0;
  // Runs before the buttons see the release, because the code below may clear the selected id. A
  // negative slot means the point is on no slot, and the bar is left unchanged.
  if (m_iSelectedId != 0 && g_bcUI.IsPanelVisible(kHotSlotBar)) {
    if (BCPanel* bar = g_bcUI.GetPanel(kHotSlotBar)) {
      const int slot = bar->GetHotSlotAt(x, y);
      if (slot >= 0) bar->SetHotSlot(m_iSelectedId, slot);
    }
  }
  int taken = 0;
  for (BCButton* button : m_apButtons)
    if (button && button->OnLButtonUp(x, y)) taken = 1;
  // If a button takes the release the id survives, but the next mouse move with the left button up
  // clears it.
  if (!taken) m_iSelectedId = 0;
  return 1;
}

int BCEmoticonPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

int BCEmoticonPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

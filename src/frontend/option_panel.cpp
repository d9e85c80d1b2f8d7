/*
 * Runs the option window, whose clicks change g_editedOptions, a copy of the live record that Open
 * takes. The table g_optionBoxRows serves both directions: Draw puts the check mark on the box of
 * each field's value, and OnLButtonUp stores the index of the box clicked. The buttons reach the
 * window through free functions that look the panel up by its index and answer 0 when it is not
 * there. The page pictures are held only between Open and Close, while the check picture stays
 * with the panel. OK calls ApplyOptions; Cancel only closes, and the next Open overwrites the
 * abandoned edits.
 */
#include "frontend/option_panel.h"

#include <cstdio>

#include "core/files/error_log.h"
#include "core/state/client_options.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "frontend/apply_options.h"
#include "frontend/front_end_screen_parts.h"
#include "ui/button.h"
#include "uimgr/ui.h"

namespace {
constexpr int kFont = 6;
constexpr uint32_t kSizeTextColour = 0xFFFFFF00;
constexpr int kSizeTextX = 74, kSizeTextWidth = 123, kSizeTextY = 413;
// The check picture is drawn 2 to the right of the box's corner and 4 above it.
constexpr int kCheckDx = 2, kCheckDy = -4;
const char* const kCheckPicture = ".\\img\\inter\\option\\option_video_check.tga";

// These values index both kControls and m_apButtons, so the table's rows must keep this order. The
// three tabs must stay consecutive, since Layout reaches them as kTab0 + t.
enum OptionControl { kClose = 0, kOk = 1, kCancel = 2, kTab0 = 3, kTab1 = 4, kTab2 = 5, kLeft = 6, kRight = 7 };
constexpr int kControlCount = 8;

int32_t OnCloseControl(intptr_t, intptr_t, BCButton*) { return CloseOptionPanel(); }
int32_t OnOkControl(intptr_t, intptr_t, BCButton*) { return ApplyOptions(); }
// The argument is the last value of the control's row in kControls: the page for a tab, -1 or 1
// for an arrow.
int32_t OnTabControl(intptr_t page, intptr_t, BCButton*) { return OptionPanelSetTab(int(page)); }
int32_t OnStepControl(intptr_t step, intptr_t, BCButton*) { return OptionPanelStepResolution(int(step)); }

// The controls, positions relative to the window.
const ButtonDef kControls[kControlCount] = {
    ScreenButton(kClose, 230, 5, ".\\img\\inter\\common\\menu_x.IMX", BUTTON_PICTURE_SPRITE_FILE, OnCloseControl, 0),
    ScreenButton(kOk, 327, 560, ".\\img\\inter\\common\\ok", BUTTON_PICTURE_TGA_3, OnOkControl, 0),
    ScreenButton(kCancel, 440, 560, ".\\img\\inter\\common\\cancel", BUTTON_PICTURE_TGA_3, OnCloseControl, 0),
    ScreenButton(kTab0, 17, 43, nullptr, BUTTON_PICTURE_NONE, OnTabControl, OPTION_PAGE_DISPLAY),
    ScreenButton(kTab1, 98, 43, nullptr, BUTTON_PICTURE_NONE, OnTabControl, OPTION_PAGE_SOUND),
    ScreenButton(kTab2, 180, 43, nullptr, BUTTON_PICTURE_NONE, OnTabControl, OPTION_PAGE_GAME),
    ScreenButton(kLeft, 51, 411, ".\\img\\inter\\common\\sc_left", BUTTON_PICTURE_TGA_3, OnStepControl, -1),
    ScreenButton(kRight, 202, 411, ".\\img\\inter\\common\\sc_right", BUTTON_PICTURE_TGA_3, OnStepControl, 1),
};
// The page controls have no picture: they cover the page titles.
const int kTabRects[3][4] = {{17, 43, 94, 64}, {98, 43, 179, 64}, {180, 43, 251, 64}};

// Null when there is no panel at that index and also when the panel there is of another type.
BCOptionPanel* Window() { return dynamic_cast<BCOptionPanel*>(g_bcUI.GetPanel(OPTION_WINDOW_INDEX)); }

using CO = ClientOptions;
}  // namespace

// Each row gives the page, the field, the side of a box, the number of boxes and the corner of
// each box relative to the window. A box's place in the list is the value it stores, so the list
// follows the values and not the screen: for m_iViewDistance, value 0 is the box at x 173 and
// value 2 the one at x 25. The count must match the corners listed, because drawing and hit
// testing both rely on it.
const OptionBoxRow g_optionBoxRows[] = {
    // Display page.
    {0, &CO::m_iShadowMode, 17, 3, {{25, 90}, {99, 90}, {173, 90}}},
    {0, &CO::m_iShadowRange, 17, 5, {{25, 136}, {75, 136}, {117, 136}, {159, 136}, {201, 136}}},
    {0, &CO::m_iViewDistance, 17, 3, {{173, 182}, {99, 182}, {25, 182}}},
    {0, &CO::m_iGlowEffect, 17, 2, {{99, 213}, {173, 213}}},
    {0, &CO::m_iNoWeather, 15, 2, {{173, 244}, {99, 244}}},
    {0, &CO::m_iNoSkyLayer, 17, 2, {{173, 275}, {99, 275}}},
    {0, &CO::m_iPropDetail, 17, 4, {{193, 320}, {137, 320}, {81, 320}, {25, 320}}},
    {0, &CO::m_iHideOtherPlayers, 17, 2, {{55, 369}, {176, 369}}},
    {0, &CO::m_iNoFloatingNumbers, 17, 2, {{174, 401}, {100, 401}}},
    {0, &CO::m_iNoSecondPropPass, 17, 2, {{174, 433}, {100, 433}}},
    {0, &CO::m_iNoSkillEffects, 17, 2, {{173, 464}, {99, 464}}},
    {0, &CO::m_iNoGradeGlow, 17, 2, {{173, 497}, {99, 497}}},
    {0, &CO::m_iNoStatusIcons, 17, 2, {{173, 531}, {99, 531}}},
    {0, &CO::m_iNoAttackFrameEffects, 17, 2, {{467, 76}, {392, 76}}},
    {0, &CO::m_iHideCategory6Units, 17, 2, {{467, 107}, {392, 107}}},
    {0, &CO::m_iHideGroundItems, 17, 2, {{467, 138}, {392, 138}}},
    {0, &CO::m_iNoStatusBoxExtra, 17, 2, {{467, 169}, {392, 169}}},
    // Sound page: level 0, the loudest, is the right-most box.
    {1, &CO::m_iMusicLevel, 15, 7, {{224, 85}, {192, 85}, {160, 85}, {128, 85}, {96, 85}, {64, 85}, {32, 85}}},
    {1, &CO::m_iEffectLevel, 17, 7, {{224, 132}, {192, 132}, {160, 132}, {128, 132}, {96, 132}, {64, 132}, {32, 132}}},
    {1, &CO::m_iMuteOtherUnitSounds, 17, 2, {{176, 182}, {55, 182}}},
    {1, &CO::m_iNoZoneSound, 17, 2, {{176, 228}, {55, 228}}},
    {1, &CO::m_iMuteCategory6Updates, 17, 2, {{176, 275}, {55, 275}}},
    {1, &CO::m_iMuteEventSound, 17, 2, {{176, 322}, {55, 322}}},
    {1, &CO::m_iMuteRequestSound14, 17, 2, {{176, 369}, {55, 369}}},
    {1, &CO::m_iMuteRequestSound9, 17, 2, {{176, 415}, {55, 415}}},
    // Game page.
    {2, &CO::m_iCameraTurnSpeed, 15, 5, {{190, 89}, {158, 89}, {126, 89}, {94, 89}, {62, 89}}},
    {2, &CO::m_iWindowed, 17, 2, {{54, 135}, {176, 135}}},
    {2, &CO::m_iKeyboardMove, 17, 2, {{40, 181}, {161, 181}}},
    {2, &CO::m_iHideAreaChat, 17, 2, {{54, 228}, {175, 228}}},
    {2, &CO::m_iRefuseInvites, 17, 2, {{54, 273}, {175, 273}}},
    {2, &CO::m_iRefuseRequests, 17, 2, {{55, 319}, {176, 319}}},
    {2, &CO::m_iAlwaysShowNames, 17, 2, {{55, 365}, {176, 365}}},
    {2, &CO::m_iAttrPanelSelf, 17, 2, {{176, 457}, {55, 457}}},
    {2, &CO::m_iRedLevelTags, 17, 2, {{176, 503}, {55, 503}}},
    {2, &CO::m_iNoItemPickClick, 17, 2, {{440, 91}, {319, 91}}},
    {2, &CO::m_iRightClickAttack, 17, 2, {{319, 135}, {440, 135}}},
    {2, &CO::m_iHideScreenTexts, 17, 2, {{440, 182}, {319, 182}}},
    {2, &CO::m_iOneStatusBox, 17, 2, {{319, 228}, {440, 228}}},
    {2, &CO::m_iStatusBoxKind14000, 17, 2, {{319, 275}, {440, 275}}},
    {2, &CO::m_iNoGraveKeyNames, 17, 2, {{440, 322}, {319, 322}}},
    {2, &CO::m_iHideOtherGuild16228, 17, 2, {{440, 369}, {319, 369}}},
    {2, &CO::m_iDayLight, 17, 3, {{318, 416}, {389, 416}, {453, 416}}},
};
const int g_iOptionBoxRowCount = int(sizeof(g_optionBoxRows) / sizeof(g_optionBoxRows[0]));

BCOptionPanel::~BCOptionPanel() {
  if (m_pCheckImage) {
    m_pCheckImage->Release();
    delete m_pCheckImage;
  }
}

int BCOptionPanel::Init(const PanelDef* def, int ignored) {
  m_iPage = OPTION_PAGE_DISPLAY;
  m_bDragging = 0;
  BCPanel::Init(def, ignored);
  Layout(0);
  // A repeated Init keeps the picture already loaded. When loading fails the pointer goes back to
  // null, which Draw takes as a window without check marks, and Init still succeeds.
  if (!m_pCheckImage) {
    m_pCheckImage = new BCImage;
    if (!m_pCheckImage->Load(kCheckPicture, GFX_POOL_MANAGED)) {
      WriteErrorLog("Cannot Load '%s'", kCheckPicture);
      m_pCheckImage->Release();
      delete m_pCheckImage;
      m_pCheckImage = nullptr;
    } else {
      m_pCheckImage->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    }
  }
  // The pages are loaded only while the window is open.
  ReleaseImages();
  return 1;
}

// With moveOnly 0 the buttons are deleted and built again from kControls; otherwise the existing
// ones are only moved. Both ways go on to set the hidden close control, the tab areas and the
// arrows again.
void BCOptionPanel::Layout(int moveOnly) {
  for (int i = 0; i < kControlCount; ++i) {
    const ButtonDef& row = kControls[i];
    if (!moveOnly) {
      delete m_apButtons[i];
      m_apButtons[i] = new BCButton;
      m_apButtons[i]->Init(&row, this, nullptr);
    }
    if (m_apButtons[i]) m_apButtons[i]->MoveTo(m_iLeft + row.x, m_iTop + row.y);
  }
  // The close control is never drawn nor clicked.
  if (m_apButtons[kClose]) m_apButtons[kClose]->m_bShown = 0;
  // The tabs have no picture, so their click areas are set explicitly. With the window at 100, 50,
  // tab 1 covers 198, 93 to 279, 114.
  for (int t = 0; t < 3; ++t)
    if (BCButton* tab = m_apButtons[kTab0 + t])
      tab->SetRect(m_iLeft + kTabRects[t][0], m_iTop + kTabRects[t][1], m_iLeft + kTabRects[t][2],
                   m_iTop + kTabRects[t][3]);
  // The arrows step the screen size, which is shown on the game page only.
  ShowArrows(m_iPage == OPTION_PAGE_GAME);
}

void BCOptionPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  // Runs after the base's Relayout, so the buttons follow the window's updated position. It passes
  // 1 whatever moveOnly says: the buttons are never rebuilt here.
  Layout(1);
}

void BCOptionPanel::ShowArrows(int shown) {
  for (int i : {kLeft, kRight})
    if (m_apButtons[i]) m_apButtons[i]->m_bShown = uint8_t(shown ? 1 : 0);
}

void BCOptionPanel::Open() {
  // Opening an open window does nothing; otherwise the copy below would discard edits in progress.
  if (m_bVisible) return;
  m_bVisible = 1;
  m_bDragging = 0;
  LoadImages();
  // Set at every opening, because Close releases the page pictures and LoadImages brings them in
  // again.
  for (BCImage* page : m_apImages)
    if (page) page->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  m_iPage = OPTION_PAGE_DISPLAY;
  // Must come before any click is handled: the boxes and the arrows write into this copy, while
  // the live record stays unchanged.
  g_editedOptions = g_clientOptions;
  m_iModeCount = 0;
  GfxEnumDisplayModes(&m_iModeCount, m_modes);
  // Index 0 stands when no listed mode has the live size. The loop stops at the first match, so of
  // several modes with the same width and height the earliest is selected.
  m_iSelectedMode = 0;
  for (int i = 0; i < m_iModeCount; ++i)
    if (int(m_modes[i].Width) == g_clientOptions.m_iScreenWidth &&
        int(m_modes[i].Height) == g_clientOptions.m_iScreenHeight) {
      m_iSelectedMode = i;
      break;
    }
  ShowArrows(0);
}

// Leaves g_editedOptions alone; nothing is applied or saved by closing.
void BCOptionPanel::Close() {
  ReleaseImages();
  m_bVisible = 0;
}

int BCOptionPanel::Toggle() {
  if (m_bVisible)
    Close();
  else
    Open();
  return 1;
}

// The page must be one of the three OPTION_PAGE values, as Draw uses it unchecked as an index into
// m_apImages.
void BCOptionPanel::SetOptionTab(int page) {
  m_iPage = page;
  ShowArrows(page == OPTION_PAGE_GAME);
}

void BCOptionPanel::ChangeResolution(int step) {
  // Without a mode the live size stays.
  if (m_iModeCount <= 0) return;
  // The selection wraps at both ends: with 5 modes, a step of 1 from 4 gives 5 and becomes 0, and
  // a step of -1 from 0 becomes 4. Only the edited size changes here, not the display.
  m_iSelectedMode += step;
  if (m_iSelectedMode >= m_iModeCount) m_iSelectedMode = 0;
  if (m_iSelectedMode < 0) m_iSelectedMode = m_iModeCount - 1;
  g_editedOptions.m_iScreenWidth = int32_t(m_modes[m_iSelectedMode].Width);
  g_editedOptions.m_iScreenHeight = int32_t(m_modes[m_iSelectedMode].Height);
}

// Takes a point relative to the window and searches only the rows of the current page. It sets
// *value only when a box is hit; on null the caller's value is untouched.
const OptionBoxRow* BCOptionPanel::RowAt(int x, int y, int* value) const {
  for (int r = 0; r < g_iOptionBoxRowCount; ++r) {
    const OptionBoxRow& row = g_optionBoxRows[r];
    if (row.page != m_iPage) continue;
    for (int v = 0; v < row.count; ++v) {
      const int left = row.box[v][0], top = row.box[v][1];
      // Both edges count: a box of size 17 at x 25 takes x from 25 to 42.
      if (x >= left && x <= left + row.size && y >= top && y <= top + row.size) {
        *value = v;
        return &row;
      }
    }
  }
  return nullptr;
}

void BCOptionPanel::Draw() {
  if (!m_bVisible) return;
  if (BCImage* page = m_apImages[m_iPage]) page->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
  if (m_pCheckImage) {
    for (int r = 0; r < g_iOptionBoxRowCount; ++r) {
      const OptionBoxRow& row = g_optionBoxRows[r];
      const int value = g_editedOptions.*row.field;
      // A value outside the row's boxes gets no mark; without this test it would index past the
      // corners listed.
      if (row.page != m_iPage || value < 0 || value >= row.count) continue;
      m_pCheckImage->Draw(float(m_iLeft + row.box[value][0] + kCheckDx), float(m_iTop + row.box[value][1] + kCheckDy),
                          0, 1.0f, 1.0f);
    }
  }
  if (m_iPage == OPTION_PAGE_GAME) {
    if (BCDxFont* font = g_pDxFonts[kFont]) {
      // With no mode in the list the live size shows.
      const int w = m_iModeCount > 0 ? int(m_modes[m_iSelectedMode].Width) : g_clientOptions.m_iScreenWidth;
      const int h = m_iModeCount > 0 ? int(m_modes[m_iSelectedMode].Height) : g_clientOptions.m_iScreenHeight;
      char text[32];
      std::snprintf(text, sizeof(text), "%d X %d", w, h);
      PlatTextSize size;
      font->GetTextExtent(text, &size);
      // Centres the text in its field: a text 63 wide starts at 74 + (123 - 63) / 2 = 104 from the
      // window's left edge.
      font->DrawText(m_iLeft + kSizeTextX + (kSizeTextWidth - size.cx) / 2, m_iTop + kSizeTextY, kSizeTextColour, text,
                     0);
    }
  }
  // Drawn last, so the buttons lie over the page picture.
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

// While the window is open every press answers 1, wherever it falls. The option boxes do not react
// here; they wait for the release.
int BCOptionPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  const int rx = x - m_iLeft, ry = y - m_iTop;
  // m_rcTitle is relative to the window, while the drag point is kept in the coordinates of the
  // mouse.
  if (rx >= m_rcTitle[0] && rx <= m_rcTitle[2] && ry >= m_rcTitle[1] && ry <= m_rcTitle[3]) {
    m_bDragging = 1;
    m_iDragX = x;
    m_iDragY = y;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return 1;
}

int BCOptionPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  // The drag lasts from the press in the title to the release.
  if (m_bDragging) {
    // Moves by the distance since the previous event, so the drag point must be renewed afterwards
    // or the same distance would count again. A press at x 100 followed by moves to 105 and 112
    // shifts the window by 5 and then 7.
    MoveWithButtons(x - m_iDragX, y - m_iDragY);
    m_iDragX = x;
    m_iDragY = y;
  }
  return 1;
}

int BCOptionPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bDragging = 0;
  // Noted before the buttons see the release, because a tab's handler may change m_iPage. Without
  // the comparison below, the same click could also tick a box of the page just shown.
  const int page = m_iPage;
  // The loop also ends once a handler has closed the window, so the remaining buttons do not get
  // the click.
  for (int i = 0; i < kControlCount && m_bVisible; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnLButtonUp(x, y);
  // A control that switched the page or closed the window took the click.
  if (!m_bVisible || page != m_iPage) return 1;
  int value = 0;
  // The index of the box is the new value. It goes into the edited copy only, and Draw shows it at
  // the next frame.
  if (const OptionBoxRow* row = RowAt(x - m_iLeft, y - m_iTop, &value)) g_editedOptions.*row->field = value;
  return 1;
}

int BCOptionPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonDown(x, y);
  return 1;
}

int BCOptionPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnRButtonUp(x, y);
  return 1;
}

// Answers 1 for a window that is already open too; 0 means only that there is no such window.
int OpenOptionPanel() {
  BCOptionPanel* window = Window();
  if (!window) return 0;
  if (!window->m_bVisible) window->Open();
  return 1;
}

int CloseOptionPanel() {
  BCOptionPanel* window = Window();
  if (!window) return 0;
  if (window->m_bVisible) window->Close();
  return 1;
}

// Does not test whether the window is open; Open sets the display page again in any case.
int OptionPanelSetTab(int page) {
  BCOptionPanel* window = Window();
  if (!window) return 0;
  window->SetOptionTab(page);
  return 1;
}

// ChangeResolution may leave everything as it was when the mode list is empty, and the answer is
// still 1.
int OptionPanelStepResolution(int step) {
  BCOptionPanel* window = Window();
  if (!window) return 0;
  window->ChangeResolution(step);
  return 1;
}

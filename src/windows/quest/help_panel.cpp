/*
 * Shows one topic of the help book at a time and scrolls two inclusive windows: topics
 * m_iFirstTopic to m_iLastTopic, and page rows m_iPageTop to m_iPageBottom. The step methods and
 * the thumb drags write these windows, and the thumb offsets are worked out from them. Topics
 * picks the table for g_iNationCode, and bounds and heights are taken from it. Layout(0) makes the
 * topic buttons hidden and PlaceList shows those in the window, so a change of the list window
 * needs a PlaceList after it. A change of the page window needs no such call, because Draw reads
 * it afresh each frame.
 */
#include "windows/quest/help_panel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "ui/button.h"
#include "ui/picture_draw.h"
#include "ui/toggle_button.h"
#include "uimgr/panel_skin_images.h"
#include "windows/social/help_window_buttons.h"

namespace {
constexpr int kNation1 = 1, kGlobalEdition = 4;
constexpr int kListX = 13, kListY = 58, kListRowStep = 23;
// The travel is the range of pixels the thumb is drawn over; the drag span is the range of mouse
// heights mapped back to a first row. Both start at the same thumb Y.
constexpr int kListThumbX = 153, kListThumbY = 75, kListThumbTravel = 409, kListDragSpan = 408;
constexpr int kPageThumbX = 439, kPageThumbY = 76, kPageThumbTravel = 406, kPageDragSpan = 405;
constexpr int kPageX = 135, kPageY = 58, kPageWidth = 300;
// The strip Draw lays over the top of the global edition's topic 1: 422 pixels wide and 46 rows
// high.
constexpr int kTitleX = 171, kTitleY = 57, kTitleRows = 46, kTitleWidth = 422;
constexpr int kStep = 14;

const char* const kHelpFolder = ".\\img\\inter\\help\\";

// The position in each of these name tables is the topic index: button t is checked when m_iTopic
// is t, so the order must match the table Topics returns for the same edition.
const char* const kTopicButtons[HELP_TOPIC_COUNT] = {"b_begin", "b_interface", "b_chitkey", "b_combat",   "b_friand",
                                                     "b_char",  "b_skill",     "b_guild",   "b_chango",   "b_sangzum",
                                                     "b_class", "b_rare",      "b_bosuk",   "b_mugiplus", "b_fishing",
                                                     "b_400",   "b_zone",      "b_special", "b_war",      "b_faq"};
const char* const kTopicButtonsNation1[HELP_TOPIC_COUNT_NATION1] = {
    "b_begin",  "b_interface", "b_chitkey", "b_combat", "b_friand", "b_char",     "b_skill",  "b_guild",
    "b_chango", "b_sangzum",   "b_class",   "b_rare",   "b_bosuk",  "b_mugiplus", "b_special"};
const char* const kTopicButtonsGlobal[HELP_TOPIC_COUNT_GLOBAL] = {
    "b_begin",     "b_begin10", "b_interface", "b_chitkey",  "b_combat",   "b_party",  "b_pk",
    "b_friand",    "b_guild",   "b_guildwar",  "b_sangzum",  "b_class",    "b_bosuk",  "b_card",
    "b_dweapon",   "b_trans",   "b_rare",      "b_400",      "b_ddweapon", "b_grade",  "b_rainbow",
    "b_raretrans", "b_400-500", "b_mg6top",    "b_mgchango", "b_bongin",   "b_fishing"};

// Must choose by the same nation codes as Topics: Layout takes its count from there and reads that
// many names from here.
const char* const* TopicButtonNames() {
  if (g_iNationCode == kGlobalEdition) return kTopicButtonsGlobal;
  if (g_iNationCode == kNation1) return kTopicButtonsNation1;
  return kTopicButtons;
}

// The caller owns the picture it gets; a failed load is logged, freed and answered with null.
BCImage* LoadOrLog(const char* path) {
  auto* picture = new BCImage;
  if (picture->LoadFile(path, 0, 0)) return picture;
  WriteErrorLog("[%s] Load Error", path);
  delete picture;
  return nullptr;
}

// Accepts a margin around the thumb's corner: with x at 153, mouse positions 151 to 168 count as
// on it.
bool OnThumb(int px, int py, int x, int y) { return px >= x - 2 && px <= x + 15 && py >= y - 2 && py <= y + 16; }
}  // namespace

BCHelpPanel::BCHelpPanel() : BCPanel(HELP_PANEL_ID) {}

BCHelpPanel::~BCHelpPanel() {
  delete m_pButtonImage;
  delete m_pThumbImage;
  m_pButtonImage = m_pThumbImage = nullptr;
  for (BCToggleButton*& button : m_apTopicButtons) {
    delete button;
    button = nullptr;
  }
  // No member of the panel points at the slices, so deleting the members above does not reach
  // them.
  ReleaseHelpSlices();
}

// A nation code other than the two tested gets the shared table. The count may be null when only
// the table is wanted.
HelpTopic* BCHelpPanel::Topics(int* count) {
  int n = HELP_TOPIC_COUNT;
  HelpTopic* table = g_helpTopics;
  if (g_iNationCode == kGlobalEdition) {
    n = HELP_TOPIC_COUNT_GLOBAL;
    table = g_helpTopicsGlobal;
  } else if (g_iNationCode == kNation1) {
    n = HELP_TOPIC_COUNT_NATION1;
    table = g_helpTopicsNation1;
  }
  if (count) *count = n;
  return table;
}

int BCHelpPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // Layout(0) asks Topics for the count itself, so it can run before m_iTopicCount is set below.
  Layout(0);
  m_iTopic = 0;
  Topics(&m_iTopicCount);
  m_iFirstTopic = 0;
  // The last index is 19 even in an edition with fewer topics; PlaceList and ListThumbOffset check
  // the count before they use it.
  m_iLastTopic = HELP_LIST_ROWS - 1;
  PageToTop();
  m_bDraggingList = m_bDraggingPage = 0;
  delete m_pButtonImage;
  delete m_pThumbImage;
  m_pButtonImage = LoadOrLog(HELP_BUTTON_PICTURE);
  if (m_pButtonImage == nullptr) return 0;
  m_pThumbImage = LoadOrLog(HELP_SCROLL_THUMB_PICTURE);
  return m_pThumbImage != nullptr ? 1 : 0;
}

void BCHelpPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCHelpPanel::Layout(int moveOnly) {
  // The file names and the picture kind switch together: the global edition names .IMX files and
  // loads them as sprite files.
  const bool global = g_iNationCode == kGlobalEdition;
  const char* close = global ? ".\\img\\inter\\common\\menu_x.IMX" : ".\\img\\inter\\common\\menu_x";
  const char* up = global ? ".\\img\\inter\\common\\sc_up.IMX" : ".\\img\\inter\\common\\sc_up";
  const char* down = global ? ".\\img\\inter\\common\\sc_down.IMX" : ".\\img\\inter\\common\\sc_down";
  const int8_t kind = global ? BUTTON_PICTURE_SPRITE_FILE : BUTTON_PICTURE_TGA_3;
  // The position in this table becomes the button's id and its slot in m_apButtons. The close
  // button hangs on background 1's offset, the scroll buttons on the window corner.
  const struct {
    int x, y;
    const char* picture;
    UIButtonCallback callback;
  } frame[] = {
      {m_iLeft + m_imageOffset[1].x + 446, m_iTop + m_imageOffset[1].y + 24, close, OnHelpWindowCloseButton},
      {m_iLeft + 116, m_iTop + 58, up, OnHelpTopicListScrollUp},
      {m_iLeft + 116, m_iTop + 499, down, OnHelpTopicListScrollDown},
      {m_iLeft + 439, m_iTop + 58, up, OnHelpPictureScrollUp},
      {m_iLeft + 439, m_iTop + 499, down, OnHelpPictureScrollDown},
  };
  for (int id = 0; id < int(std::size(frame)); ++id) {
    if (moveOnly) {
      if (m_apButtons[id]) m_apButtons[id]->MoveTo(frame[id].x, frame[id].y);
      continue;
    }
    delete m_apButtons[id];
    ButtonDef def;
    def.iId = id;
    def.x = frame[id].x;
    def.y = frame[id].y;
    def.pszName = frame[id].picture;
    def.byKind = kind;
    def.pfnLCallback = frame[id].callback;
    m_apButtons[id] = new BCButton;
    m_apButtons[id]->Init(&def, this, nullptr);
  }
  // A move ends here: the topic buttons are kept, and PlaceList puts the visible ones at the new
  // corner.
  if (moveOnly) {
    PlaceList();
    return;
  }
  int count = 0;
  Topics(&count);
  const char* const* names = TopicButtonNames();
  for (int t = 0; t < HELP_MAX_TOPICS; ++t) {
    delete m_apTopicButtons[t];
    // Slots past the edition's count stay null, which is why every loop over the topic buttons
    // tests the pointer.
    m_apTopicButtons[t] = nullptr;
    if (t >= count) continue;
    char name[64];
    std::snprintf(name, sizeof name, "%s", names[t]);
    ButtonDef def;
    def.iId = t;
    def.x = m_iLeft + kListX;
    // The remainder keeps the first place inside the column: topic 22 starts on row 2, at 58 + 23
    // * 2 = 104. PlaceList later sets the place that counts.
    def.y = m_iTop + kListY + kListRowStep * (t % HELP_LIST_ROWS);
    def.pszName = name;
    def.byKind = BUTTON_PICTURE_TGA_2B;
    def.pfnLCallback = OnHelpTopicButton;
    def.iLArg1 = t;
    m_apTopicButtons[t] = new BCToggleButton;
    m_apTopicButtons[t]->InitWithPrefix(&def, kHelpFolder, this);
    // Made hidden and inactive; only PlaceList turns a topic button on.
    m_apTopicButtons[t]->m_bShown = 0;
    m_apTopicButtons[t]->m_bActive = 0;
  }
}

// Hides every topic button first, then shows the window's, so a row that has just scrolled out
// cannot stay behind.
void BCHelpPanel::PlaceList() {
  for (int t = 0; t < HELP_MAX_TOPICS; ++t)
    if (BCToggleButton* button = m_apTopicButtons[t]) {
      button->m_bShown = 0;
      button->m_bActive = 0;
    }
  // With fewer than 20 topics the stored window is ignored and the whole list shown: 15 topics
  // give rows 0 to 14.
  const bool ranged = m_iTopicCount >= HELP_LIST_ROWS;
  const int first = ranged ? m_iFirstTopic : 0;
  const int last = ranged ? m_iLastTopic : m_iTopicCount - 1;
  for (int t = std::max(first, 0); t <= last && t < m_iTopicCount && t < HELP_MAX_TOPICS; ++t) {
    BCToggleButton* button = m_apTopicButtons[t];
    if (button == nullptr) continue;
    // The row is counted from the first visible topic: with first at 3, topic 5 sits on row 2, 104
    // pixels below the window's top.
    button->MoveTo(m_iLeft + kListX, m_iTop + kListY + kListRowStep * (t - first));
    button->m_bShown = 1;
    button->m_bActive = 1;
  }
}

// Answers 0 for a topic outside the table, which the callers treat as a page too short to scroll.
int BCHelpPanel::PageHeight() const {
  int count = 0;
  const HelpTopic* topics = Topics(&count);
  return m_iTopic >= 0 && m_iTopic < count ? topics[m_iTopic].iHeight : 0;
}

void BCHelpPanel::PageToTop() {
  m_iPageTop = 0;
  m_iPageBottom = HELP_SLICE_ROWS - 1;
}

// A page of 1000 rows ends with rows 543 to 999 in view. Under 457 rows the top would come out
// negative, so PageTextDown compares the height first.
void BCHelpPanel::PageToEnd() {
  const int height = PageHeight();
  m_iPageTop = height - HELP_SLICE_ROWS;
  m_iPageBottom = height - 1;
}

void BCHelpPanel::OpenOn(int topic) {
  int count = 0;
  Topics(&count);
  // Tested before anything is written, so a bad index leaves the window closed and its state as it
  // was.
  if (topic < 0 || topic >= count) return;
  StoreVisible(1);
  m_iTopic = topic;
  m_iTopicCount = count;
  m_iFirstTopic = 0;
  m_iLastTopic = HELP_LIST_ROWS - 1;
  PlaceList();
  PageToTop();
  // Close does not end a drag, and a button released while the window is hidden returns before the
  // flags are cleared. Without this line such a drag would go on after reopening.
  m_bDraggingList = m_bDraggingPage = 0;
}

void BCHelpPanel::Open() {
  if (!m_bVisible) OpenOn(0);
}

// In an open window only the page changes and the list keeps its scroll position; opening puts the
// list back at its top.
void BCHelpPanel::OpenPage(int topic) {
  if (m_bVisible)
    SetPage(topic);
  else
    OpenOn(topic);
}

void BCHelpPanel::SetPage(int topic) {
  int count = 0;
  Topics(&count);
  if (topic < 0 || topic >= count) return;
  // Compared before m_iTopic is overwritten; choosing the shown topic again keeps the reader's
  // place.
  if (topic != m_iTopic) PageToTop();
  m_iTopic = topic;
}

void BCHelpPanel::Close() { StoreVisible(0); }

void BCHelpPanel::PageListUp() {
  if (m_iTopicCount > HELP_LIST_ROWS) {
    // First and last move together, so the window stays 20 rows long; at either end the step does
    // nothing.
    if (m_iFirstTopic > 0) {
      --m_iFirstTopic;
      --m_iLastTopic;
    }
  } else {
    m_iFirstTopic = 0;
    m_iLastTopic = m_iTopicCount - 1;
  }
  PlaceList();
}

void BCHelpPanel::PageListDown() {
  if (m_iTopicCount > HELP_LIST_ROWS) {
    if (m_iLastTopic < m_iTopicCount - 1) {
      ++m_iFirstTopic;
      ++m_iLastTopic;
    }
  } else {
    m_iFirstTopic = 0;
    m_iLastTopic = m_iTopicCount - 1;
  }
  PlaceList();
}

void BCHelpPanel::PageTextUp() {
  // A top of 14 or less goes straight to 0, so a step never passes the start of the page.
  if (PageHeight() > HELP_SLICE_ROWS && m_iPageTop > kStep) {
    m_iPageTop -= kStep;
    m_iPageBottom -= kStep;
  } else {
    PageToTop();
  }
}

void BCHelpPanel::PageTextDown() {
  const int height = PageHeight();
  // Steps while more than a full step is left, then snaps to the end. On a 1000-row page the
  // bottom goes 974, 988, and then 999 through PageToEnd.
  if (height > HELP_SLICE_ROWS && m_iPageBottom < height - kStep) {
    m_iPageTop += kStep;
    m_iPageBottom += kStep;
  } else if (height > HELP_SLICE_ROWS) {
    PageToEnd();
  } else {
    PageToTop();
  }
}

// The early return also keeps the divisor above 0. With 27 topics and the last visible at 20, the
// offset is 1 * 409 / 7 = 58; at 26 it is the full 409.
int BCHelpPanel::ListThumbOffset() const {
  if (m_iTopicCount <= HELP_LIST_ROWS) return -1;
  return (m_iLastTopic - (HELP_LIST_ROWS - 1)) * kListThumbTravel / (m_iTopicCount - HELP_LIST_ROWS);
}

int BCHelpPanel::PageThumbOffset() const {
  const int height = PageHeight();
  if (height <= HELP_SLICE_ROWS) return -1;
  return (m_iPageBottom - (HELP_SLICE_ROWS - 1)) * kPageThumbTravel / (height - HELP_SLICE_ROWS);
}

int BCHelpPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // The thumbs are tested before the buttons, and a press that takes hold of one is not passed on
  // to them.
  const int list = ListThumbOffset(), page = PageThumbOffset();
  if (list >= 0 && OnThumb(x, y, m_iLeft + kListThumbX, m_iTop + kListThumbY + list)) {
    m_bDraggingList = 1;
  } else if (page >= 0 && OnThumb(x, y, m_iLeft + kPageThumbX, m_iTop + kPageThumbY + page)) {
    m_bDraggingPage = 1;
  } else {
    for (BCButton* button : m_apButtons)
      if (button) button->OnLButtonDown(x, y);
    for (BCToggleButton* button : m_apTopicButtons)
      if (button) button->OnLButtonDown(x, y);
  }
  return 1;
}

int BCHelpPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bDraggingList = m_bDraggingPage = 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  for (BCToggleButton* button : m_apTopicButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

int BCHelpPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bDraggingList) {
    const int top = m_iTop + kListThumbY;
    const int clamped = std::clamp(y, top, top + kListDragSpan);
    // Adding 0.49 before the cut rounds to the nearest row, with exact halves going down: 27
    // topics and a mouse 204 pixels down give 3.5 + 0.49, so first is 3 and rows 3 to 22 show.
    const int first = int(double(m_iTopicCount - HELP_LIST_ROWS) * (clamped - top) / kListDragSpan + 0.49);
    if (m_iTopicCount <= HELP_LIST_ROWS) {
      m_iFirstTopic = 0;
      m_iLastTopic = m_iTopicCount - 1;
    } else if (first >= 0 && first + HELP_LIST_ROWS <= m_iTopicCount) {
      m_iFirstTopic = first;
      m_iLastTopic = first + HELP_LIST_ROWS - 1;
    }
    PlaceList();
  } else if (m_bDraggingPage) {
    const int height = PageHeight();
    const int top0 = m_iTop + kPageThumbY;
    const int clamped = std::clamp(y, top0, top0 + kPageDragSpan);
    // The same mapping for page rows: on a 1000-row page the lowest mouse position gives top 543,
    // which just fits.
    const int top = int(double(height - HELP_SLICE_ROWS) * (clamped - top0) / kPageDragSpan + 0.49);
    if (top >= 0) {
      if (top + HELP_SLICE_ROWS > height)
        PageToEnd();
      else if (height > HELP_SLICE_ROWS) {
        m_iPageTop = top;
        m_iPageBottom = top + HELP_SLICE_ROWS - 1;
      } else {
        PageToTop();
      }
    }
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  for (BCToggleButton* button : m_apTopicButtons)
    if (button) button->OnMouseMove(x, y);
  return 1;
}

void BCHelpPanel::Draw() {
  if (!m_bVisible) return;
  DrawBlended(m_apImages[0], m_iLeft + m_imageOffset[0].x, m_iTop + m_imageOffset[0].y);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  for (int t = 0; t < HELP_MAX_TOPICS; ++t)
    if (BCToggleButton* button = m_apTopicButtons[t]) {
      // Set from m_iTopic on each frame, so the check follows the topic whichever way it was
      // changed.
      button->SetCheck(t == m_iTopic ? 1 : 0);
      if (button->m_bShown) button->Draw();
    }
  if (m_pThumbImage) {
    if (const int list = ListThumbOffset(); list >= 0)
      m_pThumbImage->Draw(float(m_iLeft + kListThumbX), float(m_iTop + kListThumbY + list), 0, 1.0f, 1.0f);
    if (const int page = PageThumbOffset(); page >= 0)
      m_pThumbImage->Draw(float(m_iLeft + kPageThumbX), float(m_iTop + kPageThumbY + page), 0, 1.0f, 1.0f);
  }
  int count = 0;
  HelpTopic* topics = Topics(&count);
  if (m_iTopic < 0 || m_iTopic >= count) return;
  HelpTopic& topic = topics[m_iTopic];
  // A slice not loaded yet is loaded in this frame and drawn from the next.
  const int slice = m_iPageTop / HELP_SLICE_ROWS, offset = m_iPageTop - HELP_SLICE_ROWS * slice;
  const int x = m_iLeft + kPageX, y = m_iTop + kPageY;
  if (BCImage* shown = FindHelpSlice(topic, slice))
    DrawHelpSliceRows(shown, x, y, kPageWidth, offset, HELP_SLICE_ROWS - offset);
  else
    GetHelpSlice(topic, slice);
  if (offset != 0) {
    if (BCImage* next = FindHelpSlice(topic, slice + 1))
      DrawHelpSliceRows(next, x, y + HELP_SLICE_ROWS - offset, kPageWidth, 0, offset);
    else
      GetHelpSlice(topic, slice + 1);
  }
  BCImage* title = g_pHelpTitleImages[0];
  if (g_iNationCode == kGlobalEdition && m_iTopic == 1 && m_iPageTop < kTitleRows && title && title->m_iWidth > 0 &&
      title->m_iHeight > 0) {
    // The strip scrolls away under a fixed top edge: at page top 14 it draws 32 rows, taken from
    // picture rows 14 to 45. The size tests above keep the divisions below from dividing by zero.
    const int rows = kTitleRows - m_iPageTop;
    const float u1 = title->m_fUScale * float(kTitleWidth) / float(title->m_iWidth);
    const float v0 = title->m_fVScale * float(m_iPageTop) / float(title->m_iHeight);
    const float v1 = title->m_fVScale * float(kTitleRows) / float(title->m_iHeight);
    title->DrawStretched(float(m_iLeft + kTitleX), float(m_iTop + kTitleY), float(kTitleWidth), float(rows), 0.0f, v0,
                         u1, v1, 0, 1.0f, 0xFFFFFFFFu);
  }
}

#include "windows/social/beginner_guild_panel.h"

#include <algorithm>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "ui/button.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr int kGlobalEdition = 4;
constexpr int kPictureX = 14, kPictureY = 48, kPictureWidth = 301;
constexpr int kThumbX = 440, kThumbTop = 66, kThumbTrack = 415, kDragSpan = 414;
constexpr int kThumbBoxLeft = 438, kThumbBoxRight = 455, kThumbBoxTop = 64, kThumbBoxBottom = 82;
constexpr int kTitleRows = 46, kTitleWidth = 422;
enum { kCloseSlot = 0, kUpSlot = 1, kDownSlot = 2 };

const char* const kCloseButton = ".\\img\\inter\\common\\menu_x";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";

BCBeginnerGuildPanel* Of(intptr_t window) { return reinterpret_cast<BCBeginnerGuildPanel*>(window); }
int32_t OnClose(intptr_t window, intptr_t, BCButton*) {
  Of(window)->Close();
  return 1;
}
int32_t OnUp(intptr_t window, intptr_t, BCButton*) {
  Of(window)->PageTextUp();
  return 1;
}
int32_t OnDown(intptr_t window, intptr_t, BCButton*) {
  Of(window)->PageTextDown();
  return 1;
}

void OpenInFront(int topic) {
  BCPanel* window = g_bcUI.GetPanel(BEGINNER_GUILD_PANEL_ID);
  if (window == nullptr) return;
  window->OpenWith(topic);
  g_bcUI.BringPanelToFront(BEGINNER_GUILD_PANEL_ID);
}
}  // namespace

BCBeginnerGuildPanel::BCBeginnerGuildPanel() : BCPanel(BEGINNER_GUILD_PANEL_ID) {}

BCBeginnerGuildPanel::~BCBeginnerGuildPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
  ReleaseHelpSlices();
}

HelpTopic* BCBeginnerGuildPanel::Topics(int* count) {
  const bool global = g_iNationCode == kGlobalEdition;
  if (count) *count = global ? HELP_TOPIC_COUNT_GLOBAL : HELP_TOPIC_COUNT;
  return global ? g_helpTopicsGlobal : g_helpTopics;
}

const HelpTopic* BCBeginnerGuildPanel::CurrentTopic() const {
  int count = 0;
  HelpTopic* topics = Topics(&count);
  return m_iTopic >= 0 && m_iTopic < count ? &topics[m_iTopic] : nullptr;
}

int BCBeginnerGuildPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  m_iTopic = 0;
  if (m_pThumb == nullptr) {
    m_pThumb = LoadThumbPicture(HELP_THUMB_PICTURE);
    if (m_pThumb == nullptr) return 0;
  }
  Layout(0);
  ResetView();
  m_bDragging = 0;
  ReleaseImages();
  return 1;
}

void BCBeginnerGuildPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCBeginnerGuildPanel::Layout(int moveOnly) {
  const struct {
    int slot, x, y;
    const char* picture;
    UIButtonCallback callback;
  } rows[] = {
      {kCloseSlot, m_iLeft + m_imageOffset[1].x + 326, m_iTop + m_imageOffset[1].y + 25, kCloseButton, OnClose},
      {kUpSlot, m_iLeft + 317, m_iTop + 49, kUpArrow, OnUp},
      {kDownSlot, m_iLeft + 317, m_iTop + 487, kDownArrow, OnDown},
  };
  for (const auto& r : rows) {
    if (moveOnly) {
      if (m_apButtons[r.slot]) m_apButtons[r.slot]->MoveTo(r.x, r.y);
      continue;
    }
    delete m_apButtons[r.slot];
    ButtonDef def;
    def.iId = r.slot;
    def.x = r.x;
    def.y = r.y;
    def.pszName = r.picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = r.callback;
    def.iLArg1 = reinterpret_cast<intptr_t>(this);
    m_apButtons[r.slot] = new BCButton;
    m_apButtons[r.slot]->Init(&def, this, nullptr);
  }
}

void BCBeginnerGuildPanel::ResetView() {
  m_iViewTop = 0;
  m_iViewBottom = HELP_STRIP_ROWS - 1;
}

void BCBeginnerGuildPanel::ToEnd(int height) {
  m_iViewTop = height - HELP_STRIP_ROWS;
  m_iViewBottom = height - 1;
}

void BCBeginnerGuildPanel::OpenWith(int topic) {
  int count = 0;
  Topics(&count);
  if (m_bVisible || topic < 0 || topic >= count) return;
  StoreVisible(1);
  LoadImages();
  m_iTopic = topic;
  ResetView();
  m_bDragging = 0;
}

void BCBeginnerGuildPanel::OpenPage(int topic) {
  if (m_bVisible)
    SetPage(topic);
  else
    OpenWith(topic);
}

void BCBeginnerGuildPanel::SetPage(int topic) {
  int count = 0;
  Topics(&count);
  if (topic < 0 || topic >= count) return;
  if (topic != m_iTopic) ResetView();
  m_iTopic = topic;
}

void BCBeginnerGuildPanel::Close() {
  StoreVisible(0);
  ReleaseImages();
}

void BCBeginnerGuildPanel::PageTextUp() {
  const HelpTopic* topic = CurrentTopic();
  if (topic == nullptr || topic->iHeight <= HELP_STRIP_ROWS) return ResetView();
  if (m_iViewTop > HELP_SCROLL_STEP) {
    m_iViewTop -= HELP_SCROLL_STEP;
    m_iViewBottom -= HELP_SCROLL_STEP;
  } else {
    ResetView();
  }
}

void BCBeginnerGuildPanel::PageTextDown() {
  const HelpTopic* topic = CurrentTopic();
  if (topic == nullptr || topic->iHeight <= HELP_STRIP_ROWS) return ResetView();
  if (m_iViewBottom < topic->iHeight - HELP_SCROLL_STEP) {
    m_iViewTop += HELP_SCROLL_STEP;
    m_iViewBottom += HELP_SCROLL_STEP;
  } else {
    ToEnd(topic->iHeight);
  }
}

int BCBeginnerGuildPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  const HelpTopic* topic = CurrentTopic();
  const int span = topic ? topic->iHeight - HELP_STRIP_ROWS : 0;
  const int thumbOffset = span > 0 ? m_iViewTop * kThumbTrack / span : 0;
  if (x >= m_iLeft + kThumbBoxLeft && x <= m_iLeft + kThumbBoxRight && y >= m_iTop + kThumbBoxTop + thumbOffset &&
      y <= m_iTop + kThumbBoxBottom + thumbOffset) {
    m_bDragging = 1;
    return 1;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonDown(x, y);
  return 1;
}

int BCBeginnerGuildPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bDragging = 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  return 1;
}

int BCBeginnerGuildPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  for (BCButton* button : m_apButtons)
    if (button) button->OnMouseMove(x, y);
  const HelpTopic* topic = CurrentTopic();
  if (!m_bDragging || topic == nullptr) return 1;
  const int span = topic->iHeight - HELP_STRIP_ROWS;
  const int top0 = m_iTop + kThumbTop;
  const int clamped = std::clamp(y, top0, top0 + kDragSpan);
  m_iViewTop = int(double(span) * (clamped - top0) / kDragSpan + 0.49);
  m_iViewBottom = m_iViewTop + HELP_STRIP_ROWS - 1;
  if (m_iViewTop > span) ToEnd(topic->iHeight);
  return 1;
}

void BCBeginnerGuildPanel::Draw() {
  if (!m_bVisible) return;
  if (BCImage* background = m_apImages[0])
    background->Draw(float(m_iLeft + m_imageOffset[0].x), float(m_iTop + m_imageOffset[0].y), 0, 1.0f, 1.0f);
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  int count = 0;
  HelpTopic* topics = Topics(&count);
  if (m_iTopic < 0 || m_iTopic >= count) return;
  HelpTopic& topic = topics[m_iTopic];
  if (topic.iHeight > HELP_STRIP_ROWS && m_pThumb)
    m_pThumb->Draw(float(m_iLeft + kThumbX),
                   float(m_iTop + kThumbTop + m_iViewTop * kThumbTrack / (topic.iHeight - HELP_STRIP_ROWS)), 0, 1.0f,
                   1.0f);
  const int strip = m_iViewTop / HELP_STRIP_ROWS, offset = m_iViewTop % HELP_STRIP_ROWS;
  const int x = m_iLeft + kPictureX, y = m_iTop + kPictureY;
  DrawHelpSliceRows(GetHelpSlice(topic, strip), x, y, kPictureWidth, offset, HELP_STRIP_ROWS - offset);
  if (offset != 0)
    DrawHelpSliceRows(GetHelpSlice(topic, strip + 1), x, y + HELP_STRIP_ROWS - offset, kPictureWidth, 0, offset);
  BCImage* title = g_pHelpTitleImages[0];
  if (g_iNationCode == kGlobalEdition && m_iTopic == 1 && m_iViewTop < kTitleRows && title && title->m_iWidth > 0 &&
      title->m_iHeight > 0) {
    const int rows = kTitleRows - m_iViewTop;
    const float u1 = title->m_fUScale * float(kTitleWidth) / float(title->m_iWidth);
    const float v0 = title->m_fVScale * float(m_iViewTop) / float(title->m_iHeight);
    const float v1 = title->m_fVScale * float(kTitleRows) / float(title->m_iHeight);
    title->DrawStretched(float(x), float(y), float(kTitleWidth), float(rows), 0.0f, v0, u1, v1, 0, 1.0f, 0xFFFFFFFFu);
  }
}

int OpenBeginnerGuildPanelMode0(int, int, int) {
  OpenInFront(0);
  return 1;
}

int OpenBeginnerGuildPanelMode1(int, int, int) {
  OpenInFront(1);
  return 1;
}

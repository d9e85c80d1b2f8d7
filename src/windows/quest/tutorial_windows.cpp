/*
 * Runs two help windows: an index whose choices open a chapter, and a contents window that shows
 * the chapter's text, its topics as choices and the topic's pages as pictures. A shared base wraps
 * a script record into rows, builds text buttons from its entries and passes mouse events to the
 * buttons. The button callbacks look the panels up again through g_bcUI and switch between them,
 * so a window is often closed from inside its own button's event. Release therefore waits until
 * that event has left the buttons.
 */
#include "windows/quest/tutorial_windows.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/files/error_log.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "platform/math/math_types.h"
#include "rules/walk_to_target.h"
#include "ui/button.h"
#include "ui/picture_draw.h"
#include "ui/txt_button.h"
#include "uimgr/ui.h"
#include "windows/quest/tagged_text_wrap.h"
#include "world/terrain.h"

namespace {
constexpr int kTextX = 14, kTextY = 47;
constexpr int kPictureX = 16, kPictureY = 55;
constexpr int kPageNumberX = 402, kPageNumberWidth = 17, kPageNumberY = 62;
constexpr int kPageNumberFont = 6;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kChoiceColour = 0xFFFFFF00u, kChoiceHover = 0xFFFF0000u;
constexpr int kGoThereChapter = 2, kGoThereTopic = 2, kGoTherePage = 0;
constexpr int kMultiUnitRace = 2;

// The place of a row in kChapters is the chapter number. Page slots without a name are null, and
// the page count relies on that to find the end of a topic.
struct Chapter {
  int script;
  int topics;
  const char* pages[TUTORIAL_TOPIC_SLOTS][TUTORIAL_PAGE_SLOTS];
};
const Chapter kChapters[TUTORIAL_CHAPTER_COUNT] = {
    {1797, 5, {{"t_move1"}, {"t_move2"}, {"t_move3"}, {"t_move4"}, {"t_move5"}}},
    {0, 1, {{"t_stat1"}}},
    {1798,
     5,
     {{"t_combat1"}, {"t_combat2_1", "t_combat2_2"}, {"t_combat3_1", "t_combat3_2"}, {"t_combat4"}, {"t_combat5"}}},
    {0, 1, {{"t_commu1"}}},
    {1799, 2, {{"t_store1_1", "t_store1_2", "t_store1_3", "t_store1_4"}, {"t_store2"}}},
    {1800, 2, {{"t_friend1_1", "t_friend1_2"}, {"t_friend2"}}},
    {0, 1, {{"t_jewel1_1", "t_jewel1_2"}}},
    {0, 1, {{"t_bullet1"}}},
    {1801, 3, {{"t_sohwan1_1", "t_sohwan1_2"}, {"t_sohwan2_1", "t_sohwan2_2"}, {"t_sohwan3"}}},
};

struct Destination {
  float x, z;
};
// Indexed by the player's GetClass value, so the order matters: class 2 walks to 26944, 29632.
const Destination kDestinations[] = {{25664, 4800}, {7360, 9664}, {26944, 29632}, {7744, 28992}};

bool IsChapter(int chapter) { return chapter >= 0 && chapter < TUTORIAL_CHAPTER_COUNT; }

// Null when the panel is missing or has another type; the callbacks then skip their work.
BCTutorialContentsDialog* Contents() {
  return dynamic_cast<BCTutorialContentsDialog*>(g_bcUI.GetPanel(TUTORIAL_CONTENTS_PANEL_ID));
}

}  // namespace

int GetTutorialChapterScript(int chapter) { return IsChapter(chapter) ? kChapters[chapter].script : -1; }

// An unknown chapter gives 0 topics, which makes the topic checks below fail before kChapters is
// indexed.
int GetTutorialTopicCount(int chapter) { return IsChapter(chapter) ? kChapters[chapter].topics : 0; }

// Counts names up to the first null, at most TUTORIAL_PAGE_SLOTS - 1. Chapter 2, topic 1 holds
// t_combat2_1 and t_combat2_2, so it gives 2.
int GetTutorialPageCount(int chapter, int topic) {
  if (topic < 0 || topic >= GetTutorialTopicCount(chapter)) return 0;
  int n = 0;
  while (n < TUTORIAL_PAGE_SLOTS - 1 && kChapters[chapter].pages[topic][n]) ++n;
  return n;
}

// The page is checked against the slots and not against the page count, so an unused slot gives
// null just as a bad index does.
const char* GetTutorialPictureName(int chapter, int topic, int page) {
  if (topic < 0 || topic >= GetTutorialTopicCount(chapter) || page < 0 || page >= TUTORIAL_PAGE_SLOTS) return nullptr;
  return kChapters[chapter].pages[topic][page];
}

int OpenTutorialIndex() {
  BCPanel* index = g_bcUI.GetPanel(TUTORIAL_ENTRY_PANEL_ID);
  if (index == nullptr) return 0;
  index->Open();
  g_bcUI.BringPanelToFront(TUTORIAL_ENTRY_PANEL_ID);
  return 1;
}

// The chapter is the entry value that LayoutRecord put into the button. The index closes during
// its own button's event, so its choice buttons are deleted only when PassToButtons has finished.
int32_t OnTutorialChapterButton(intptr_t chapter, intptr_t, BCButton*) {
  if (BCPanel* contents = g_bcUI.GetPanel(TUTORIAL_CONTENTS_PANEL_ID)) {
    contents->OpenWith(int(chapter));
    g_bcUI.BringPanelToFront(TUTORIAL_CONTENTS_PANEL_ID);
  }
  if (BCPanel* index = g_bcUI.GetPanel(TUTORIAL_ENTRY_PANEL_ID)) index->Close();
  return 1;
}

int32_t OnTutorialTopicButton(intptr_t topic, intptr_t, BCButton*) {
  if (BCTutorialContentsDialog* contents = Contents()) contents->SelectTopic(int(topic));
  return 1;
}

int32_t OnTutorialIndexCloseButton(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* index = g_bcUI.GetPanel(TUTORIAL_ENTRY_PANEL_ID)) index->Close();
  return 1;
}

int32_t OnTutorialPagesCloseButton(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* contents = g_bcUI.GetPanel(TUTORIAL_CONTENTS_PANEL_ID)) contents->Close();
  return 1;
}

int32_t OnTutorialListButton(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* index = g_bcUI.GetPanel(TUTORIAL_ENTRY_PANEL_ID)) index->Open();
  g_bcUI.BringPanelToFront(TUTORIAL_ENTRY_PANEL_ID);
  if (BCPanel* contents = g_bcUI.GetPanel(TUTORIAL_CONTENTS_PANEL_ID)) contents->Close();
  return 1;
}

int32_t OnTutorialPrevPageButton(intptr_t, intptr_t, BCButton*) {
  if (BCTutorialContentsDialog* contents = Contents()) contents->PrevPage();
  return 1;
}

int32_t OnTutorialNextPageButton(intptr_t, intptr_t, BCButton*) {
  if (BCTutorialContentsDialog* contents = Contents()) contents->NextPage();
  return 1;
}

// Without a player unit, or with a class that has no destination, it returns 0 and leaves the
// window open.
int32_t OnTutorialGoThereButton(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  const int race = me->GetClass();
  if (race < 0 || race >= int(std::size(kDestinations))) return 0;
  const Destination& d = kDestinations[race];
  if (race != kMultiUnitRace)
    AutoWalkToPos(d.x, d.z);
  else
    WalkSelectionTo(me, d.x, d.z);
  if (BCPanel* contents = g_bcUI.GetPanel(TUTORIAL_CONTENTS_PANEL_ID)) contents->Close();
  return 1;
}

// -- What both windows share

BCTutorialDialog::~BCTutorialDialog() {
  for (BCButton*& button : m_apImageButtons) {
    delete button;
    button = nullptr;
  }
  m_bBusy = 0;
  // Called directly and not through Release, which may put the deletion off.
  DestroyChoiceButtons();
}

// Layout asks the virtual ImageButtonRows for its table, so the buttons are made here, once the
// derived object is complete, and not in the constructor.
int BCTutorialDialog::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  m_bVisible = 0;
  m_bBusy = m_bReleaseDeferred = 0;
  ClearRows();
  Layout(0);
  return 1;
}

// Frees the choice buttons only; the picture buttons stay until a full Layout or the destructor.
// While m_bBusy is set, the button being run may be one of those to delete, so PassToButtons
// repeats the call at its end.
void BCTutorialDialog::Release() {
  m_bVisible = 0;
  if (m_bBusy) {
    m_bReleaseDeferred = 1;
    return;
  }
  DestroyChoiceButtons();
}

// Closing drops the choice buttons; opening with a script record builds them again.
void BCTutorialDialog::Close() {
  m_bVisible = 0;
  Release();
}

void BCTutorialDialog::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// With moveOnly the existing buttons follow the window; otherwise each is deleted and made anew. A
// button's place in the row table becomes its index in m_apImageButtons, and rows past
// TUTORIAL_IMAGE_BUTTONS are ignored.
void BCTutorialDialog::Layout(int moveOnly) {
  int count = 0;
  const ImageButtonRow* rows = ImageButtonRows(&count);
  for (int i = 0; i < count && i < TUTORIAL_IMAGE_BUTTONS; ++i) {
    const ImageButtonRow& row = rows[i];
    if (moveOnly) {
      if (m_apImageButtons[i]) m_apImageButtons[i]->MoveTo(m_iLeft + row.x, m_iTop + row.y);
      continue;
    }
    delete m_apImageButtons[i];
    ButtonDef def;
    def.iId = row.id;
    def.x = m_iLeft + row.x;
    def.y = m_iTop + row.y;
    def.pszName = row.picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = row.callback;
    m_apImageButtons[i] = new BCButton;
    m_apImageButtons[i]->Init(&def, this, nullptr);
  }
}

void BCTutorialDialog::ClearRows() { std::memset(m_aszRows, 0, sizeof m_aszRows); }

void BCTutorialDialog::DestroyChoiceButtons() {
  for (BCTxtButton*& button : m_apChoiceButtons) {
    delete button;
    button = nullptr;
  }
}

int BCTutorialDialog::ChoiceCount() const {
  int n = 0;
  for (const BCTxtButton* button : m_apChoiceButtons)
    if (button) ++n;
  return n;
}

// Wraps the record's main text into m_aszRows, then stacks a text button for each entry label
// below it. It deletes the old choice buttons at once, so it must not run from a click on one of
// this window's own choices.
void BCTutorialDialog::LayoutRecord(const BSScriptRecord* record, int buttonBase, UIButtonCallback callback) {
  BCDxFont* font = g_pDxFonts[TUTORIAL_FONT];
  const TaggedTextWrap wrap{TUTORIAL_TEXT_LINES, TUTORIAL_LINE_WIDTH, 0, TUTORIAL_ROW_SIZE};
  // Without the font each width measures 0, so lines break only at a tag or at a full row.
  const int lines = WrapTaggedText(record ? record->pszText1 : nullptr, wrap, MeasureWithDxFont, font, &m_aszRows[0][0],
                                   TUTORIAL_TEXT_ROWS);
  // For a null record the wrap has already cleared the rows; the old buttons stay.
  if (record == nullptr) return;
  DestroyChoiceButtons();
  int choices = 0;
  for (const char* label : record->apszEntryTexts)
    if (label && choices < TUTORIAL_CHOICE_BUTTONS) ++choices;
  // Each choice takes one row from the text: 5 choices leave 20 rows to draw.
  m_iVisibleLines = 25 - choices;
  PlatTextSize size;
  m_iLineHeight = font && font->GetTextExtent("A", &size) ? size.cy : 0;
  int n = 0;
  for (int i = 0; i < SCRIPT_ENTRY_COUNT && n < choices; ++i) {
    const char* label = record->apszEntryTexts[i];
    // Unused entries leave no gap on the screen, because n counts only the buttons made, while iId
    // keeps the entry's own number.
    if (label == nullptr) continue;
    ButtonDef def;
    def.iId = i;
    def.x = m_iLeft + kTextX;
    // With 3 text lines and a line height of 14, the first button lies (3 + 0 + 1) * 14 = 56
    // pixels below buttonBase and the second 70.
    def.y = m_iTop + buttonBase + (lines + n + 1) * m_iLineHeight;
    def.pszName = label;
    def.iLArg1 = record->aiEntryValues[i][0];
    def.pfnLCallback = callback;
    auto* button = new BCTxtButton;
    button->Init(&def, TUTORIAL_FONT, kChoiceColour, kChoiceHover);
    m_apChoiceButtons[n++] = button;
  }
}

// Draws from back to front: background, page picture, text, then the buttons. The index passes a
// null picture.
void BCTutorialDialog::DrawBody(BCImage* picture) {
  DrawBlended(m_apImages[0], m_iLeft, m_iTop);
  DrawBlended(picture, m_iLeft + kPictureX, m_iTop + kPictureY);
  // The first row without text ends the loop. A blank line inside the text does not, because the
  // wrap stores it as one space.
  if (BCDxFont* font = g_pDxFonts[TUTORIAL_FONT])
    for (int i = 0; i < m_iVisibleLines && i < TUTORIAL_TEXT_ROWS && m_aszRows[i][0]; ++i)
      font->DrawText(m_iLeft + kTextX, m_iTop + kTextY + i * m_iLineHeight, kWhite, m_aszRows[i], DX_FONT_STYLE_PLAIN);
  for (BCTxtButton* button : m_apChoiceButtons)
    if (button) button->Draw();
  for (BCButton* button : m_apImageButtons)
    if (button) button->Draw();
}

// Runs f on the choice buttons, then the picture buttons, and adds up their answers. m_bBusy stays
// set meanwhile, so a callback that closes the window cannot delete the button still executing.
template <class F>
int BCTutorialDialog::PassToButtons(F f) {
  if (!m_bVisible) return 0;
  m_bBusy = 1;
  int sum = 0;
  for (int i = 0; i < TUTORIAL_CHOICE_BUTTONS; ++i)
    if (m_apChoiceButtons[i]) sum += f(m_apChoiceButtons[i]);
  for (int i = 0; i < TUTORIAL_IMAGE_BUTTONS; ++i)
    if (m_apImageButtons[i]) sum += f(m_apImageButtons[i]);
  // Must be cleared before the deferred Release, which would otherwise put itself off again.
  m_bBusy = 0;
  if (m_bReleaseDeferred) {
    m_bReleaseDeferred = 0;
    Release();
  }
  return sum;
}

// Answers with the sum from the buttons, unlike the other mouse handlers, which answer 1 whenever
// the window is visible.
int BCTutorialDialog::OnLButtonUp(int x, int y) {
  return PassToButtons([&](BCButton* b) { return b->OnLButtonUp(x, y); });
}
int BCTutorialDialog::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  PassToButtons([&](BCButton* b) { return b->OnLButtonDown(x, y); });
  return 1;
}
int BCTutorialDialog::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  PassToButtons([&](BCButton* b) { return b->OnRButtonUp(x, y); });
  return 1;
}
int BCTutorialDialog::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  PassToButtons([&](BCButton* b) { return b->OnRButtonDown(x, y); });
  return 1;
}
int BCTutorialDialog::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  PassToButtons([&](BCButton* b) { return b->OnMouseMove(x, y); });
  return 1;
}

// -- The index

const BCTutorialDialog::ImageButtonRow* BCTutorialEntryDialog::ImageButtonRows(int* count) const {
  static const ImageButtonRow kRows[] = {
      {0, 432, 27, ".\\img\\inter\\common\\menu_x", OnTutorialIndexCloseButton},
  };
  *count = int(std::size(kRows));
  return kRows;
}

// The rows are cleared first, so a missing script record opens the window without old text.
void BCTutorialEntryDialog::Open() {
  ClearRows();
  if (const BSScriptRecord* record = g_bcScriptTable.Find(TUTORIAL_INDEX_SCRIPT))
    LayoutRecord(record, TUTORIAL_INDEX_BUTTON_BASE, OnTutorialChapterButton);
  m_bVisible = 1;
}

void BCTutorialEntryDialog::Draw() {
  if (m_bVisible) DrawBody(nullptr);
}

// -- The pages

const BCTutorialDialog::ImageButtonRow* BCTutorialContentsDialog::ImageButtonRows(int* count) const {
  // The order must match the TUTORIAL_BUTTON constants: Layout stores the buttons by their place
  // here, and ShowPage finds them by constant.
  static const ImageButtonRow kRows[] = {
      {TUTORIAL_BUTTON_CLOSE, 432, 27, ".\\img\\inter\\common\\menu_x", OnTutorialPagesCloseButton},
      {TUTORIAL_BUTTON_LIST, 356, 389, ".\\img\\inter\\common\\list", OnTutorialListButton},
      {TUTORIAL_BUTTON_PREV, 384, 58, ".\\img\\inter\\common\\sc_left", OnTutorialPrevPageButton},
      {TUTORIAL_BUTTON_NEXT, 420, 58, ".\\img\\inter\\common\\sc_right", OnTutorialNextPageButton},
      {TUTORIAL_BUTTON_GO_THERE, 188, 285, ".\\img\\inter\\common\\move", OnTutorialGoThereButton},
  };
  *count = int(std::size(kRows));
  return kRows;
}

// The page picture outlives Close; it is freed here or when ShowPage replaces it.
BCTutorialContentsDialog::~BCTutorialContentsDialog() {
  delete m_pPagePicture;
  m_pPagePicture = nullptr;
  BCTutorialDialog::Release();
}

// An unknown chapter is logged and leaves the window as it was. A known one starts at topic 0,
// page 0, even if it was already open on another page.
void BCTutorialContentsDialog::OpenWith(int chapter) {
  if (!IsChapter(chapter)) {
    WriteErrorLog("[Tutorial] no chapter %d", chapter);
    return;
  }
  ClearRows();
  m_iTopic = m_iPage = 0;
  m_iChapter = chapter;
  if (const BSScriptRecord* record = g_bcScriptTable.Find(GetTutorialChapterScript(chapter)))
    LayoutRecord(record, TUTORIAL_PAGE_BUTTON_BASE, OnTutorialTopicButton);
  m_bVisible = 1;
  // Set before ShowPage, which decides from it whether the arrows are shown.
  m_iPageCount = GetTutorialPageCount(chapter, 0);
  ShowPage();
}

// Choosing the current topic again keeps its page. The text and the choice buttons are not
// rebuilt, so the topic button that made the call survives it.
void BCTutorialContentsDialog::SelectTopic(int topic) {
  if (topic == m_iTopic) return;
  if (topic < 0 || topic >= GetTutorialTopicCount(m_iChapter)) {
    WriteErrorLog("[Tutorial] chapter %d has no topic %d", m_iChapter, topic);
    return;
  }
  m_iTopic = topic;
  m_iPage = 0;
  m_iPageCount = GetTutorialPageCount(m_iChapter, topic);
  ShowPage();
}

// Wraps round at the end: with 2 pages, index 1 goes back to 0. A topic without pages changes
// nothing.
void BCTutorialContentsDialog::NextPage() {
  if (m_iPageCount < 1) return;
  m_iPage = m_iPage + 1 >= m_iPageCount ? 0 : m_iPage + 1;
  ShowPage();
}

// Wraps the other way: with 2 pages, index 0 goes to 1.
void BCTutorialContentsDialog::PrevPage() {
  if (m_iPageCount < 1) return;
  m_iPage = m_iPage - 1 < 0 ? m_iPageCount - 1 : m_iPage - 1;
  ShowPage();
}

// Brings the picture and the three optional buttons in line with the chapter, topic, page and page
// count, so it has to follow each change of them.
void BCTutorialContentsDialog::ShowPage() {
  if (const char* name = GetTutorialPictureName(m_iChapter, m_iTopic, m_iPage)) {
    delete m_pPagePicture;
    m_pPagePicture = new BCImage;
    char path[256];
    std::snprintf(path, sizeof path, TUTORIAL_PAGE_PATH, name);
    if (!m_pPagePicture->Load(path, GFX_POOL_MANAGED)) {
      // An empty place, not the picture of another page.
      delete m_pPagePicture;
      m_pPagePicture = nullptr;
    }
  }
  const uint8_t arrows = m_iPageCount >= 2 ? 1 : 0;
  if (m_apImageButtons[TUTORIAL_BUTTON_PREV]) m_apImageButtons[TUTORIAL_BUTTON_PREV]->m_bShown = arrows;
  if (m_apImageButtons[TUTORIAL_BUTTON_NEXT]) m_apImageButtons[TUTORIAL_BUTTON_NEXT]->m_bShown = arrows;
  // Indices count from 0, so this is the third chapter's third topic on its first page, the
  // picture t_combat3_1.
  const uint8_t goThere = m_iChapter == kGoThereChapter && m_iTopic == kGoThereTopic && m_iPage == kGoTherePage;
  if (m_apImageButtons[TUTORIAL_BUTTON_GO_THERE]) m_apImageButtons[TUTORIAL_BUTTON_GO_THERE]->m_bShown = goThere;
}

// The page number goes on top of the body, and only for a topic with at least two pages, the same
// limit as for the arrows.
void BCTutorialContentsDialog::Draw() {
  if (!m_bVisible) return;
  DrawBody(m_pPagePicture);
  if (m_iPageCount < 2) return;
  BCTextureFont* font = g_pTextureFonts[kPageNumberFont];
  if (font == nullptr) return;
  char number[16];
  std::snprintf(number, sizeof number, "%d", m_iPage + 1);
  PlatTextSize size;
  const int width = font->GetTextExtent(number, &size) ? size.cx : 0;
  // Centred in a field 17 pixels wide: a number 7 pixels wide starts (17 - 7) / 2 = 5 pixels in,
  // 407 from the window's left edge.
  font->DrawText(float(m_iLeft + kPageNumberX + (kPageNumberWidth - width) / 2), float(m_iTop + kPageNumberY), kWhite,
                 number);
}

// The tutorial: a picture book in two windows. The index (window 82) shows
// script record 1796's text and one button per chapter; the page window
// (window 83) shows a chapter record's text, one button per topic, the
// current page's picture, arrows through the topic's pages, a way back to
// the index and, on one combat page, a button that walks the player to a
// fixed place. A button's click may close its own window, so the buttons
// are released only after the click has been passed on. Main thread only.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/panel.h"

class BCImage;
class BCTxtButton;
struct BSScriptRecord;

inline constexpr int TUTORIAL_ENTRY_PANEL_ID = 82;
inline constexpr int TUTORIAL_CONTENTS_PANEL_ID = 83;
inline constexpr int TUTORIAL_INDEX_SCRIPT = 1796;
inline constexpr int TUTORIAL_CHAPTER_COUNT = 9;
inline constexpr int TUTORIAL_TOPIC_SLOTS = 5;
inline constexpr int TUTORIAL_PAGE_SLOTS = 5;
inline constexpr int TUTORIAL_TEXT_ROWS = 30;
inline constexpr int TUTORIAL_ROW_SIZE = 121;
inline constexpr int TUTORIAL_TEXT_LINES = 10;
inline constexpr int TUTORIAL_LINE_WIDTH = 426;
inline constexpr int TUTORIAL_FONT = 6;
inline constexpr int TUTORIAL_CHOICE_BUTTONS = 10;
inline constexpr int TUTORIAL_IMAGE_BUTTONS = 6;
inline constexpr int TUTORIAL_INDEX_BUTTON_BASE = 36;
inline constexpr int TUTORIAL_PAGE_BUTTON_BASE = 314;
inline constexpr const char* TUTORIAL_PAGE_PATH = ".\\img\\inter\\help\\%s.jpg";

enum TutorialPageButton : int {
  TUTORIAL_BUTTON_CLOSE = 0,
  TUTORIAL_BUTTON_LIST = 1,
  TUTORIAL_BUTTON_PREV = 2,
  TUTORIAL_BUTTON_NEXT = 3,
  TUTORIAL_BUTTON_GO_THERE = 4,
};

// The chapter's script record id (0 for the chapters without one), or -1
// outside the chapters.
int GetTutorialChapterScript(int chapter);
// The number of topics a chapter has (0 outside the chapters).
int GetTutorialTopicCount(int chapter);
// Pages of a topic (1 to 4), 0 outside the table.
int GetTutorialPageCount(int chapter, int topic);
// The picture name of a page, or null past the last page or outside the
// table.
const char* GetTutorialPictureName(int chapter, int topic, int page);

// Opens the index in front: 1, or 0 when it does not exist.
int OpenTutorialIndex();
int32_t OnTutorialChapterButton(intptr_t chapter, intptr_t, class BCButton*);
int32_t OnTutorialTopicButton(intptr_t topic, intptr_t, class BCButton*);
int32_t OnTutorialIndexCloseButton(intptr_t, intptr_t, class BCButton*);
int32_t OnTutorialPagesCloseButton(intptr_t, intptr_t, class BCButton*);
int32_t OnTutorialListButton(intptr_t, intptr_t, class BCButton*);
int32_t OnTutorialPrevPageButton(intptr_t, intptr_t, class BCButton*);
int32_t OnTutorialNextPageButton(intptr_t, intptr_t, class BCButton*);
// Walks the player (or the controlled units) to the race's destination and
// closes the page window: 0 without a player or with an unknown race.
int32_t OnTutorialGoThereButton(intptr_t, intptr_t, class BCButton*);

// What the two windows share: the wrapped text, the choice buttons built
// from a script record and the image buttons, with the busy pass.
class BCTutorialDialog : public BCPanel {
 public:
  explicit BCTutorialDialog(int panelId) : BCPanel(panelId) {}
  ~BCTutorialDialog() override;

  int Init(const PanelDef* def, int arg) override;
  // Hides; the choice buttons go now, or after the click being passed on.
  void Release() override;
  void Close() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  int OnChar(int) override { return 0; }
  int OnImeComposition(HWND, WPARAM, LPARAM) override { return 0; }
  int OnKeyDown(int) override { return 0; }
  void Poll() override {}
  void DrawTooltip() override {}
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Wraps the record's first text and builds one button per choice (the
  // first ten).
  void LayoutRecord(const BSScriptRecord* record, int buttonBase, UIButtonCallback callback);
  void ClearRows();
  int ChoiceCount() const;

  char m_aszRows[TUTORIAL_TEXT_ROWS][TUTORIAL_ROW_SIZE] = {};
  int32_t m_iVisibleLines = TUTORIAL_TEXT_LINES;
  int32_t m_iLineHeight = 0;
  BCTxtButton* m_apChoiceButtons[TUTORIAL_CHOICE_BUTTONS] = {};
  BCButton* m_apImageButtons[TUTORIAL_IMAGE_BUTTONS] = {};
  uint8_t m_bBusy = 0, m_bReleaseDeferred = 0;

 protected:
  struct ImageButtonRow {
    int id, x, y;
    const char* picture;
    UIButtonCallback callback;
  };
  virtual const ImageButtonRow* ImageButtonRows(int* count) const = 0;
  void DestroyChoiceButtons();
  void DrawBody(BCImage* picture);
  template <class F>
  int PassToButtons(F f);
};

class BCTutorialEntryDialog : public BCTutorialDialog {
 public:
  BCTutorialEntryDialog() : BCTutorialDialog(TUTORIAL_ENTRY_PANEL_ID) {}
  ~BCTutorialEntryDialog() override { BCTutorialDialog::Release(); }
  // Lays record 1796 out and shows.
  void Open() override;
  void Draw() override;

 protected:
  const ImageButtonRow* ImageButtonRows(int* count) const override;
};

class BCTutorialContentsDialog : public BCTutorialDialog {
 public:
  BCTutorialContentsDialog() : BCTutorialDialog(TUTORIAL_CONTENTS_PANEL_ID) {}
  ~BCTutorialContentsDialog() override;
  // Opens on the chapter's first page; a chapter outside the table opens
  // nothing (logged).
  void OpenWith(int chapter) override;
  void Draw() override;
  // Another topic starts at its first page; the shown one changes nothing;
  // a topic the chapter does not have is refused (logged).
  void SelectTopic(int topic);
  void ShowPage();
  void NextPage();
  void PrevPage();

  int32_t m_iChapter = 0, m_iTopic = 0, m_iPage = 0, m_iPageCount = 1;
  BCImage* m_pPagePicture = nullptr;

 protected:
  const ImageButtonRow* ImageButtonRows(int* count) const override;
};

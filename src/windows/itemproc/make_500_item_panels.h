// The two grade windows: make-500 (46) raises one grade item, make-500-to-400
// (47) lowers one. Each takes a main item, the grade item into input slot 0
// (slot 1 is shown but never sent) and, for raising only, a process
// material. The change button moves one step; the fast button opens a grade
// chooser whose OK moves straight to the chosen grade. The fee grows with
// the steps and is held in 64 bits. Requests 160 and 163 carry a 32-byte
// body; the answers come as UI events 60 and 63 (the raising window also
// shows answers in g_itemMakeResult).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/list_input_box.h"
#include "windows/itemproc/item_proc_panel.h"

class BCVoObjectDef;

inline constexpr int MAKE_500_ITEM_PANEL_ID = 46;
inline constexpr int MAKE_500_TO_400_ITEM_PANEL_ID = 47;
inline constexpr uint16_t MSG_REQ_MAKE500 = 160;
inline constexpr uint16_t MSG_REQ_MAKE500_TO_400 = 163;
// The answer record of messages 161 and 164: a code byte, a 32-bit value and
// four bytes the windows do not read.
inline constexpr size_t GRADE_ANSWER_SIZE = 9;

// The request body, eight little-endian words.
struct GradeChangeRequest {
  int32_t iMainId = 0, iMainCell = 0, iMainSource = 0;
  int32_t iInputId = 0, iInputCell = 0, iInputSource = 0;
  int32_t iMaterialId = 0;
  int32_t iTargetGrade = 0;  // 0: one step
};
static_assert(sizeof(GradeChangeRequest) == 32, "the body is 32 bytes");

// What sets the raising and the lowering window apart.
struct GradeWindowRules {
  int32_t iPanelId = 0;
  bool bRaises = true;
  int32_t aiMainIds[2] = {};
  int32_t iMarkedText = 0;      // an inventory item whose state byte is 2
  int32_t iEmptyMainText = 0;   // the fast button (and, raising, the change)
  int32_t iEmptyInputText = 0;  //   with an empty slot
  bool bSendNamesEmptySlots = true;
  BCDropDownItem* pGradeList = nullptr;
  int32_t iPreselectedGrade = 0;
  int32_t iBoxKind = 0;
  UIButtonCallback pfnGradeOk = nullptr;
  UIButtonCallback pfnGradeCancel = nullptr;
  DropDownChangeFn pfnGradePick = nullptr;
  // The answer text by code (-1: no text); code 1 of the raising window
  // depends on the value.
  const int32_t* aiAnswerTexts = nullptr;
  int32_t iAnswerCount = 0;
};

extern const ItemProcSpec g_make500ItemSpec;
extern const ItemProcSpec g_make500To400ItemSpec;
extern const GradeWindowRules g_make500Rules;
extern const GradeWindowRules g_make500To400Rules;
// The chooser rows, each table ended by grade -1.
extern BCDropDownItem g_make500GradeList[];
extern BCDropDownItem g_make500To400GradeList[];

// The steps from the item's grade to the target (0: one step); 0 for a
// definition of the wrong kind.
int GradeChangeSteps(BCVoObjectDef* def, int targetGrade, bool raises);
// The fee for that many steps: raising 5,000,000 for one, lowering
// 3,000,000, both steps x 1,000,000,000 from two on; 0 for none.
int64_t GradeChangeFee(int steps, bool raises);
// The chooser's range for an input item: raising from the next grade to
// 1500, lowering from 400 to the next lower grade. false when the item
// gives no neighbour grade.
bool GradeChooserRange(BCVoObjectDef* def, bool raises, int* lowest, int* highest);
// The answer's text id, or -1 for none.
int GradeAnswerText(const GradeWindowRules& rules, int code, int32_t value);

class BCGradeChangePanel : public ItemProcPanel {
 public:
  BCGradeChangePanel(const ItemProcSpec& spec, const GradeWindowRules& rules);

  int Init(const PanelDef* def, int ignored) override;
  // Sets the chooser up as a list change box with the window's callbacks.
  void SetupGradeBox();
  void OpenAt(int x, int y) override;
  void OpenWith(int arg) override { OpenAt(arg, 0); }
  int Toggle() override;
  void ResetSlots() override;
  void* GetInputSlot(int index) override;
  void* GetExtraSlot() override { return &m_materialSlot; }
  int IsInResultSlot(int x, int y) override;

  // While the grade box is open it takes the releases; else the pattern's.
  int OnLButtonUp(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }

  void CloseTopmost() override;
  int IsWaitingResult() override;
  int OnChar(int character) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int virtualKey) override;

  void Draw() override;
  void DrawTooltip() override;
  void Poll() override;

  // The fast button: 1 when the chooser opened.
  int OnFastButton();
  void OpenGradeChooser(int lowest, int highest);
  void CloseGradeChooser();
  int GetChosenGrade();
  bool IsGradeBoxOpen() const { return m_gradeBox.m_bOpen != 0; }
  // The chooser's OK: the chosen grade, when it is still one the current
  // input item may reach, is sent; 1 with or without sending.
  int OnGradeOk();
  // 1 when the request went out.
  int SendRequest(int targetGrade);
  // The answer record (size bytes; fewer than five give the default text):
  // the text, then the slots empty and the chooser closes. 0 while hidden.
  int ShowResult(const uint8_t* record, size_t size);

  const GradeWindowRules& Rules() const { return m_rules; }

  ItemSlotRecord m_materialSlot;
  ItemProcRect m_rcMaterialSlot;
  BCListInputBox m_gradeBox;

 private:
  // Each kind names the slot the held item goes to.
  enum Kind {
    KIND_NONE = HELD_TO_NONE,
    KIND_MAIN = HELD_TO_MAIN,
    KIND_GRADE = HELD_TO_INPUT,
    KIND_MATERIAL = HELD_TO_RESULT
  };
  Kind KindOf(int defId) const;
  // 1 picked or nothing there, 0 refused with a line.
  int PickMainGrid(int x, int y, bool place);
  void PickSecondGrid(int x, int y, bool quick);
  void MoveMaterialRect();
  void ShowAnswer(int code, int32_t value);

  const GradeWindowRules& m_rules;
  // The range the chooser was opened with.
  int m_iChooserLow = 0, m_iChooserHigh = -1;
};

class BCMake500ItemPanel : public BCGradeChangePanel {
 public:
  BCMake500ItemPanel() : BCGradeChangePanel(g_make500ItemSpec, g_make500Rules) {}
};

class BCMake500To400ItemPanel : public BCGradeChangePanel {
 public:
  BCMake500To400ItemPanel() : BCGradeChangePanel(g_make500To400ItemSpec, g_make500To400Rules) {}
  // Answers reach this window only as UI event 63.
  void Poll() override {}
};

// The buttons' and the chooser's callbacks (the window at its panel index).
int32_t OnMake500CloseButton(intptr_t, intptr_t, BCButton*);
int32_t SendMake500Request(intptr_t targetGrade, intptr_t, BCButton*);
int32_t OnMake500FastButton(intptr_t, intptr_t, BCButton*);
int32_t OnMake500GradeOk(intptr_t, intptr_t, BCButton*);
int32_t OnMake500GradeCancel(intptr_t, intptr_t, BCButton*);
void OnMake500GradeListPick(int changed, int reserved, BCDropDownList* list);
int32_t OnMake500To400CloseButton(intptr_t, intptr_t, BCButton*);
int32_t SendMake500To400Request(intptr_t targetGrade, intptr_t, BCButton*);
int32_t OnMake500To400FastButton(intptr_t, intptr_t, BCButton*);
int32_t OnMake500To400GradeOk(intptr_t, intptr_t, BCButton*);
int32_t OnMake500To400GradeCancel(intptr_t, intptr_t, BCButton*);
void OnMake500To400GradeListPick(int changed, int reserved, BCDropDownList* list);

// UI events 60 and 63: the record to the window, when it is one.
void ShowMake500Result(BCPanel* panel, const uint8_t* record, size_t size);
void ShowMake500To400Result(BCPanel* panel, const uint8_t* record, size_t size);

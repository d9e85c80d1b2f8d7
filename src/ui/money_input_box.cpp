/*
 * Runs a modal box from opening to answer. An Open function marks the box open, prepares its
 * inputs and may store arguments for the buttons or the OK action; the mouse handlers then pass
 * events to the buttons, characters go to the focused input, and Enter calls the OK action. Two
 * input flags split the work: the active flag lets keys through, the composition flag marks the
 * focus. The background is either owned, loaded from a path and freed on close, or shared and not
 * deleted here; m_bSharedBackground tells which.
 */
#include "ui/money_input_box.h"

#include <cstdlib>
#include <cstring>

#include "core/files/error_log.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/move_scroll_list.h"
#include "rules/tables/warp_dest_table.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/picture_draw.h"
#include "ui/text_input_mgr.h"

namespace {

inline constexpr int LINE_FONT = 6;
inline constexpr int LINE_X = 22, LINE_Y = 59, LINE_STEP = 14;
inline constexpr uint32_t LINE_COLOR = 0xFFFFFFFFu;
// The zone name line: D3D font 5 at (25, 24); the fixed zone is 31.
inline constexpr int ZONE_NAME_FONT = 5, ZONE_NAME_X = 25, ZONE_NAME_Y = 24, FIXED_ZONE = 31;

struct LevelPrompt {
  int level;
  int textId;
};
// Levels match exactly: 100 picks text 912, while 150 finds no entry and gets no prompt.
constexpr LevelPrompt kLevelPrompts[] = {{50, 1216}, {100, 912}, {200, 913}, {300, 914}, {400, 915}};
inline constexpr int LEVEL_PROMPT_WIDTH = 277;

// strtoll stops at the first character that does not belong to a number, so "12ab" gives 12; empty
// text gives 0 and a number too large is clamped to the 64-bit limit. A result of 0 therefore does
// not tell a typed zero from a missing input.
int64_t NumberOf(TextInputMgr* input) {
  if (!input || !input->GetText()) return 0;
  return std::strtoll(input->GetText(), nullptr, 10);
}

int IsFocused(const TextInputMgr* input) { return input && input->m_bShowComposition; }
int IsActive(const TextInputMgr* input) { return input && input->m_bActive; }

}  // namespace

BCMoneyInputBox::BCMoneyInputBox() = default;

BCMoneyInputBox::~BCMoneyInputBox() {
  // Frees an owned picture and nulls the pointer, so the delete below then gets null; a shared
  // picture is skipped by both and only forgotten.
  ReleaseBackground();
  if (!m_bSharedBackground) delete m_pBackground;
  m_pBackground = nullptr;
  delete m_pInput1;
  delete m_pInput2;
  for (BCButton*& b : m_apButtons) {
    delete b;
    b = nullptr;
  }
  for (BCImage*& p : m_apExtraImages) {
    delete p;
    p = nullptr;
  }
}

// Each existing button gets the event, with no stop at the first that reports something; returns
// of 1, 0 and 1 add up to 2.
int BCMoneyInputBox::SumButtons(int (BCButton::*op)(int, int), int x, int y) {
  int sum = 0;
  for (BCButton* b : m_apButtons)
    if (b) sum += (b->*op)(x, y);
  return sum;
}

int BCMoneyInputBox::OnLButtonUp(int x, int y) {
  if (!m_bOpen) return 0;
  return SumButtons(&BCButton::OnLButtonUp, x, y);
}

int BCMoneyInputBox::OnLButtonDown(int x, int y) {
  if (!m_bOpen) return 0;
  // A click can move the focus only when both inputs exist, and one outside both rectangles leaves
  // it where it was. Both flags are written together so that a hit leaves exactly one input
  // focused.
  if (m_pInput1 && m_pInput2) {
    const int32_t* r1 = m_aiInput1Rect;
    const int32_t* r2 = m_aiInput2Rect;
    if (IsPointInRect(r1[0], r1[1], r1[2], r1[3], x, y)) {
      m_pInput1->m_bShowComposition = 1;
      m_pInput2->m_bShowComposition = 0;
    } else if (IsPointInRect(r2[0], r2[1], r2[2], r2[3], x, y)) {
      m_pInput1->m_bShowComposition = 0;
      m_pInput2->m_bShowComposition = 1;
    }
  }
  SumButtons(&BCButton::OnLButtonDown, x, y);
  // The result is 1 even if no button was hit, unlike the release handlers, which return the
  // buttons' sum.
  return 1;
}

int BCMoneyInputBox::OnRButtonUp(int x, int y) {
  if (!m_bOpen) return 0;
  return SumButtons(&BCButton::OnRButtonUp, x, y);
}

int BCMoneyInputBox::OnRButtonDown(int x, int y) {
  if (!m_bOpen) return 0;
  return SumButtons(&BCButton::OnRButtonDown, x, y);
}

int BCMoneyInputBox::OnMouseMove(int x, int y) {
  if (!m_bOpen) return 0;
  SumButtons(&BCButton::OnMouseMove, x, y);
  return 1;
}

// Does not look at m_bOpen, so a caller that cares only about an open box must test that as well.
int BCMoneyInputBox::HitTest(int x, int y) {
  return IsPointInRect(m_aiBoxRect[0], m_aiBoxRect[1], m_aiBoxRect[2], m_aiBoxRect[3], x, y);
}

void BCMoneyInputBox::Close() {
  m_bOpen = 0;
  // Drops a picture that can be loaded again from its path; ReleaseBackground leaves a shared one
  // alone. The inputs are not touched, so their text can still be read after closing.
  if (m_pszBackgroundPath) ReleaseBackground();
}

void BCMoneyInputBox::MarkOpen() {
  m_bOpen = 1;
  // Cleared so that Space does not confirm because of an earlier opening; a function that wants it
  // set must do so after this call.
  m_bSpaceConfirms = 0;
}

// A negative focus leaves the focus as it is, 0 takes it away and a positive value gives it.
void BCMoneyInputBox::PrepareInput(TextInputMgr* input, int focus, InputMode mode) {
  if (!input) return;
  input->m_bActive = 1;
  input->Clear();
  if (focus >= 0) input->m_bShowComposition = uint8_t(focus ? 1 : 0);
  // The mode flags of an earlier opening survive here; the other modes write all four, so at most
  // one ends up set. MODE_DIGITS, for example, sets the digits flag and clears number, id and
  // password.
  if (mode == MODE_KEEP) return;
  input->m_bNumberField = mode == MODE_NUMBER;
  input->m_bDigitsField = mode == MODE_DIGITS;
  input->m_bIdField = mode == MODE_ID;
  input->m_bPassword = mode == MODE_PASSWORD;
}

void BCMoneyInputBox::Open() {
  MarkOpen();
  if (m_pszBackgroundPath) LoadBackground();
  PrepareInput(m_pInput1, -1, MODE_NUMBER);
}

void BCMoneyInputBox::OpenWithInput() {
  MarkOpen();
  if (m_pszBackgroundPath) LoadBackground();
  PrepareInput(m_pInput1, -1, MODE_KEEP);
}

// Despite the name the focus is passed as -1 and stays unchanged; the input becomes an id field.
void BCMoneyInputBox::OpenFocused() {
  MarkOpen();
  PrepareInput(m_pInput1, -1, MODE_ID);
}

void BCMoneyInputBox::OpenSingle() {
  MarkOpen();
  PrepareInput(m_pInput1, 1, MODE_KEEP);
}

void BCMoneyInputBox::OpenPassword() {
  MarkOpen();
  PrepareInput(m_pInput1, 1, MODE_PASSWORD);
}

void BCMoneyInputBox::OpenPasswordPair() {
  MarkOpen();
  PrepareInput(m_pInput1, 1, MODE_PASSWORD);
  PrepareInput(m_pInput2, 0, MODE_PASSWORD);
}

void BCMoneyInputBox::OpenTextPair() {
  MarkOpen();
  PrepareInput(m_pInput1, 1, MODE_KEEP);
  PrepareInput(m_pInput2, 0, MODE_KEEP);
}

void BCMoneyInputBox::OpenDigitPair() {
  MarkOpen();
  PrepareInput(m_pInput1, 1, MODE_DIGITS);
  PrepareInput(m_pInput2, 0, MODE_DIGITS);
}

// Both inputs become number fields here, whereas OpenDigitPair makes them digits fields and loads
// no background.
void BCMoneyInputBox::OpenDigitPairLazy() {
  MarkOpen();
  if (m_pszBackgroundPath) LoadBackground();
  PrepareInput(m_pInput1, 1, MODE_NUMBER);
  PrepareInput(m_pInput2, 0, MODE_NUMBER);
}

void BCMoneyInputBox::OpenNumberPair(int a, int b, int c) {
  OpenDigitPairLazy();
  m_dwOpenTime = timeGetTime();
  m_iValue1 = a;
  m_iValue2 = b;
  m_iValue3 = c;
}

void BCMoneyInputBox::OpenWithMarketItem(const void* record, const char* name) {
  OpenDigitPairLazy();
  m_dwOpenTime = timeGetTime();
  // The box keeps its own copy, so the caller's record need not outlive this call.
  if (record)
    std::memcpy(m_abyMarketItem, record, sizeof m_abyMarketItem);
  else
    std::memset(m_abyMarketItem, 0, sizeof m_abyMarketItem);
  SafeCopyDbcs(m_szMarketName, name, INPUT_BOX_MARKET_NAME_SIZE - 1);
}

void BCMoneyInputBox::OpenShopCount() {
  MarkOpen();
  if (m_pszBackgroundPath) LoadBackground();
  PrepareInput(m_pInput1, 1, MODE_NUMBER);
}

void BCMoneyInputBox::OpenWithItemId(int id) {
  MarkOpen();
  PrepareInput(m_pInput1, 1, MODE_NUMBER);
  m_iItemId = id;
}

void BCMoneyInputBox::OpenWithButtonArg(int a) {
  MarkOpen();
  PrepareInput(m_pInput1, -1, MODE_ID);
  if (m_apButtons[1]) {
    m_apButtons[1]->m_iLArg1 = a;
    m_apButtons[1]->m_iLArg2 = 636;
  }
  // Shows the lines already held in m_aszLines; this function does not fill them.
  m_bShowTextLines = 1;
}

void BCMoneyInputBox::OpenWithButtonArgs(int index, intptr_t first, intptr_t second, int alsoOkArgs,
                                         int spaceConfirms) {
  Open();
  // Must follow Open, which clears the flag through MarkOpen.
  m_bSpaceConfirms = spaceConfirms;
  if (index >= 0 && index < INPUT_BOX_BUTTON_COUNT && m_apButtons[index]) {
    m_apButtons[index]->m_iLArg1 = first;
    m_apButtons[index]->m_iLArg2 = second;
  }
  // Without an OK action the stored OK arguments keep their old values. They are 32 bits wide, so
  // a pointer passed as first or second reaches only the button intact on a 64-bit build.
  if (alsoOkArgs && m_pfnOnOk) {
    m_iOkArg1 = int32_t(first);
    m_iOkArg2 = int32_t(second);
  }
}

void BCMoneyInputBox::SetActionsAndOpen(UIButtonCallback firstButtonAction, UIButtonCallback secondButtonAction,
                                        InputBoxAction okAction) {
  if (m_apButtons[0]) m_apButtons[0]->m_pfnLCallback = firstButtonAction;
  if (m_apButtons[1]) m_apButtons[1]->m_pfnLCallback = secondButtonAction;
  // Zeroed so that the new OK action does not receive the previous one's arguments; the buttons'
  // own arguments stay as they were.
  m_iOkArg1 = m_iOkArg2 = m_iOkArg3 = 0;
  m_pfnOnOk = okAction;
  Open();
}

void BCMoneyInputBox::OpenWithActions(UIButtonCallback firstAction, intptr_t firstArg1, intptr_t firstArg2,
                                      UIButtonCallback secondAction, intptr_t secondArg1, intptr_t secondArg2,
                                      InputBoxAction okAction, int32_t okArg1, int32_t okArg2, int32_t okArg3) {
  if (BCButton* b = m_apButtons[0]) {
    b->m_pfnLCallback = firstAction;
    b->m_iLArg1 = firstArg1;
    b->m_iLArg2 = firstArg2;
  }
  if (BCButton* b = m_apButtons[1]) {
    b->m_pfnLCallback = secondAction;
    b->m_iLArg1 = secondArg1;
    b->m_iLArg2 = secondArg2;
  }
  m_pfnOnOk = okAction;
  m_iOkArg1 = okArg1;
  m_iOkArg2 = okArg2;
  m_iOkArg3 = okArg3;
  Open();
}

void BCMoneyInputBox::OpenWithLevelPrompt(int level) {
  OpenFocused();
  if (m_apButtons[0]) {
    m_apButtons[0]->m_iLArg1 = level;
    m_apButtons[0]->m_iLArg2 = 0;
  }
  for (const LevelPrompt& p : kLevelPrompts) {
    if (p.level != level) continue;
    WrapPromptLines(this, g_bcTextList.GetText(p.textId), LEVEL_PROMPT_WIDTH);
    m_bShowTextLines = 1;
    return;
  }
  // Reached when no entry matches: with the lines empty, Draw has no earlier prompt to show even
  // if m_bShowTextLines is still set.
  std::memset(m_aszLines, 0, sizeof m_aszLines);
}

int BCMoneyInputBox::OnChar(int ch) {
  for (TextInputMgr* in : {m_pInput1, m_pInput2})
    if (IsFocused(in)) in->OnChar(ch);
  return 0;
}

int BCMoneyInputBox::OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  for (TextInputMgr* in : {m_pInput1, m_pInput2})
    if (IsFocused(in)) in->OnImeComposition(hwnd, wParam, lParam);
  return 0;
}

int BCMoneyInputBox::OnKeyDown(int key) {
  // Keeps the low 16 bits, so 0x1000D is compared as 13, the Enter key.
  key &= 0xFFFF;
  // Tab moves the focus between two inputs; a lone input keeps its focus,
  // since an input that loses it to nothing would stop taking characters.
  if (key == INPUT_BOX_KEY_TAB && m_pInput1 && m_pInput2) {
    // The else matters: after this branch the second input has the focus, and a separate test
    // would hand it straight back.
    if (m_pInput1->m_bShowComposition) {
      m_pInput1->m_bShowComposition = 0;
      m_pInput2->m_bShowComposition = 1;
    } else if (m_pInput2->m_bShowComposition) {
      m_pInput1->m_bShowComposition = 1;
      m_pInput2->m_bShowComposition = 0;
    }
  }
  // With no active input the key is left to others and Enter cannot reach the OK action. Otherwise
  // the result is 1, even for a key that does nothing here.
  if (!IsActive(m_pInput1) && !IsActive(m_pInput2)) return 0;
  if (key == INPUT_BOX_KEY_ENTER || (key == INPUT_BOX_KEY_SPACE && m_bSpaceConfirms)) {
    if (m_pfnOnOk) m_pfnOnOk(m_iOkArg1, m_iOkArg2, nullptr);
  }
  return 1;
}

int64_t BCMoneyInputBox::GetNumber() { return NumberOf(m_pInput1); }

int64_t BCMoneyInputBox::GetNumberOf(int which) {
  if (which == 0) return NumberOf(m_pInput1);
  if (which == 1) return NumberOf(m_pInput2);
  return 0;
}

const char* BCMoneyInputBox::GetText() { return m_pInput1 ? m_pInput1->GetText() : nullptr; }

// Flips the box's own flag; Draw copies it to the focused input.
int BCMoneyInputBox::ToggleCaret() {
  m_bCaretBlink = !m_bCaretBlink;
  return m_bCaretBlink;
}

void BCMoneyInputBox::SetSharedBackground(BCImage* image) {
  // An owned picture is deleted unless the caller passes that same picture, in which case
  // ownership moves to the caller.
  if (m_pBackground && !m_bSharedBackground && m_pBackground != image) delete m_pBackground;
  m_pBackground = image;
  m_bSharedBackground = 1;
}

int BCMoneyInputBox::LoadBackground() {
  // A shared picture is only forgotten. The flag is cleared next because whatever gets loaded
  // below belongs to the box.
  if (!m_bSharedBackground) delete m_pBackground;
  m_pBackground = nullptr;
  m_bSharedBackground = 0;
  // No path also gives 0, but without a log entry.
  if (!m_pszBackgroundPath) return 0;
  auto* picture = new BCImage;
  // On failure m_pBackground stays null and the box still opens, since the Open functions ignore
  // the result.
  if (!picture->Load(m_pszBackgroundPath, GFX_POOL_MANAGED)) {
    WriteErrorLog(IMAGE_LOG_LOAD_ERROR, m_pszBackgroundPath);
    delete picture;
    return 0;
  }
  m_pBackground = picture;
  return 1;
}

void BCMoneyInputBox::ReleaseBackground() {
  if (m_bSharedBackground || !m_pBackground) return;
  m_pBackground->Release();
  delete m_pBackground;
  // Null makes a repeated call harmless, as when the destructor runs after Close.
  m_pBackground = nullptr;
}

void BCMoneyInputBox::SetLine(int index, const char* text) {
  if (index < 0 || index >= INPUT_BOX_LINE_COUNT) return;
  SafeCopyDbcs(m_aszLines[index], text, INPUT_BOX_LINE_SIZE - 1);
}

void BCMoneyInputBox::SetLine2(int index, const char* text) {
  if (index < 0 || index >= INPUT_BOX_LINE_COUNT) return;
  SafeCopyDbcs(m_aszLines2[index], text, INPUT_BOX_LINE_SIZE - 1);
}

void BCMoneyInputBox::Draw() {
  if (!m_bOpen || !g_bcMyUnit.GetUnit()) return;
  const int left = m_aiBoxRect[0], top = m_aiBoxRect[1];
  // Painted first so that buttons, inputs and text land on top of it.
  DrawBlended(m_pBackground, left, top);
  for (BCButton* b : m_apButtons)
    if (b) b->Draw();
  for (TextInputMgr* in : {m_pInput1, m_pInput2}) {
    if (!in) continue;
    // An unfocused input gets 0, so the caret blinks in the focused one only.
    in->m_bCaretBlink = uint8_t(in->m_bShowComposition ? m_bCaretBlink : 0);
    in->Draw(0);
  }
  // The zone table's name of the destination the portal dialog chose, else
  // of the fixed zone.
  const char* zoneName = nullptr;
  // The destination wins if both zone flags are set.
  if (m_bShowDestinationZone)
    zoneName = GetMoveRowZoneName();
  else if (m_bShowFixedZone)
    zoneName = g_warpDestTable[FIXED_ZONE].pszName;
  if (zoneName && g_pDxFonts[ZONE_NAME_FONT])
    g_pDxFonts[ZONE_NAME_FONT]->DrawText(left + ZONE_NAME_X, top + ZONE_NAME_Y, LINE_COLOR, zoneName, 0);
  if (m_bShowTextLines && g_pTextureFonts[LINE_FONT]) {
    // Each line keeps its own row: with top at 100 the rows are at 159, 173 and 187, and an empty
    // line leaves its row blank.
    for (int i = 0; i < INPUT_BOX_LINE_COUNT; ++i)
      if (m_aszLines[i][0])
        g_pTextureFonts[LINE_FONT]->DrawText(float(left + LINE_X), float(top + LINE_Y + LINE_STEP * i), LINE_COLOR,
                                             m_aszLines[i]);
  }
}

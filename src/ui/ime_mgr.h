// The input-method state of the game window: the language the edition's
// text composes in, whether the system's text input is on, the composition
// string with its attributes and cursor, and the candidate list. The client
// draws the composition itself next to the text field that has the focus.
//
// The system gives no keyboard layout id here, so the language follows the
// edition's code page: 949 Korean (composed inside the text), 936 and 950
// Chinese, 932 Japanese (composed in the manager's own box). SDL reports no
// candidate lists: the system input method draws its own, and the candidate
// entries stay empty until a source of them exists. The reading windows of
// old Chinese input methods do not exist here; their state stays 0.
// Main thread only.
#pragma once

#include <cstdint>

class BCTextureFont;
class BCDxFont;
class GfxDevice;

inline constexpr int IME_COMPOSITION_BYTES = 80;
inline constexpr int IME_ATTRIBUTE_BYTES = 256;
inline constexpr int IME_CANDIDATE_ENTRIES = 10;
inline constexpr int IME_CANDIDATE_BYTES = 512;
inline constexpr int IME_READING_BYTES = 64;
inline constexpr uint32_t IME_CURSOR_BLINK_MS = 500;

// Primary languages of a layout's language id (its low 10 bits).
enum : int { IME_LANG_CHINESE = 0x04, IME_LANG_JAPANESE = 0x11, IME_LANG_KOREAN = 0x12 };
// IME states.
enum : int { IME_STATE_OFF = 0, IME_STATE_ON = 1, IME_STATE_ALPHANUMERIC = 2 };

// The layout that stands for the code page: the language id in both halves.
uint32_t ImeLayoutForCodePage(int codePage);

class BCImeMgr {
 public:
  // Start-up, after the main window exists.
  void Init();
  void UpdateLayout();
  void UpdateState();
  int IsImeOn();
  // Starts the system's text input with its input rectangle at the caret
  // (SetCaretRect); a field calls it when it takes the focus.
  void Enable();
  // Clears the composition and the candidates and stops the text input.
  void Disable();
  // Where the caret of the focused field is, in client pixels; the system's
  // input method places its own windows there.
  void SetCaretRect(int x, int y, int width, int height);
  void StartComposition();
  void EndComposition();
  void ClearComposition();
  void SetCompositionText(int length, const char* bytes);
  // Drops the system's composition.
  void CancelComposition();
  int CanUseIme();
  void LoadReadingFunctions();
  void HideReadingWindow();
  int GetImeVersionId(int index);
  void UpdateCandidates();
  void CloseCandidates();
  void UpdateReadingString();
  int GetReadingWindowOrientation(int imeVersionId);
  // 1 when the private notification is to be swallowed.
  int TrapPrivateNotify(intptr_t lParam);
  // The composition box at (x, y) for the languages that do not compose
  // inside the text; out offset: the width of the text before the target
  // clause.
  void DrawComposition(GfxDevice* device, int x, int y, BCTextureFont* textureFont, int* outOffset, BCDxFont* dxFont);
  void DrawCandidates(GfxDevice* device, int x, int y, BCTextureFont* textureFont, int downward, int xOffset,
                      BCDxFont* dxFont);

  uint32_t m_dwKeyboardLayout = 0;
  uint8_t m_bVerticalCandidates = 0;
  int m_iImeState = IME_STATE_OFF;
  uint8_t m_bKorean = 0;
  uint8_t m_bChineseIme = 0;
  uint8_t m_bReadingWindowShown = 0;
  uint8_t m_bHorizontalReading = 0;
  int m_iCompositionCursor = 0;
  void* m_pSavedContext = nullptr;
  char m_aszCandidates[IME_CANDIDATE_ENTRIES][IME_CANDIDATE_BYTES] = {};
  char m_szHorizontalCandidates[IME_CANDIDATE_BYTES] = {};
  int m_iHorizontalSelStart = 0;
  int m_iHorizontalSelLength = 0;
  int m_iCandidateCount = 0;
  int m_iCandidateSelection = 0;
  int m_iCandidatePageSize = 0;
  int m_iReadingErrorIndex = 0;
  uint8_t m_bCandidateWindowShown = 0;
  char m_szComposition[IME_COMPOSITION_BYTES + 1] = {};
  char m_szReading[IME_READING_BYTES] = {};
  int m_bComposing = 0;
  uint32_t m_dwCursorBlinkTime = 0;
  uint8_t m_bCursorBlinkOn = 0;
  int m_bEnabled = 0;
  char m_abCompositionAttributes[IME_ATTRIBUTE_BYTES] = {};
  // The caret rectangle handed to the system's input method.
  int m_iCaretX = 0, m_iCaretY = 0, m_iCaretWidth = 1, m_iCaretHeight = 1;
};

extern BCImeMgr g_bcImeMgr;

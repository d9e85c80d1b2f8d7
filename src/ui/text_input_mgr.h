// The single-line text field: the login and name fields of the front end,
// the input boxes, the talk windows and the chat line. It keeps a byte
// buffer in the edition's code page (a lead and a trail byte form one
// character), a caret and a selection, applies the field's character rules,
// takes characters from the keyboard, the clipboard and the input method,
// keeps up to three item links and draws itself.
//
// The window procedure reaches a field through the input-handler slots
// (ui/input_handlers.h) that its owner sets; the owner handles the arrows,
// Delete and Enter through the operations below. Positions are byte
// indexes, never inside a double-byte character. Main thread only.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"

class BCTextureFont;
class BCDxFont;
class TextInputMgr;

using TextInputEnterFn = int (*)(const char* text, TextInputMgr* field);

// The sound index a password or id field plays per key (-1 none). It stays
// -1: no sound table entry is named as the typing sound.
extern int g_iTypingSound;

inline constexpr int TEXT_INPUT_MAX_LINKS = 3;
// Lists are walked at most this deep.
inline constexpr int TEXT_INPUT_LINK_WALK = 100;
// Password fields draw at most this many stars.
inline constexpr int TEXT_INPUT_PASSWORD_STARS = 19;
// Most bytes read of a composition or result string.
inline constexpr int TEXT_INPUT_IME_READ_BYTES = 80;
// System chat texts of the item links.
inline constexpr int TEXT_ID_TOO_MANY_LINKS = 1497;
inline constexpr int TEXT_ID_NO_ROOM_FOR_LINK = 1498;

struct TextItemLink {
  int iSourceKind = 0;
  int iSlot = 0;
  int iDefId = 0;
  int iFirst = 0;  // first byte of the link's text
  int iLast = 0;   // last byte, inclusive
  TextItemLink* pNext = nullptr;
  TextItemLink* pPrev = nullptr;
};

class TextInputMgr {
 public:
  TextInputMgr(int maxLength, int x, int y, BCTextureFont* textureFont, BCDxFont* dxFont,
               TextInputEnterFn enterCallback);
  virtual ~TextInputMgr();
  TextInputMgr(const TextInputMgr&) = delete;
  TextInputMgr& operator=(const TextInputMgr&) = delete;
  // Draws the field while it is active; compositionCheck non-zero leaves the
  // composition box out when the field does not show it.
  virtual void Draw(int compositionCheck);

  // Replaces the contents; a text longer than the maximum is cut to at most
  // maximum - 1 bytes, ending on a whole character.
  void SetText(const char* text);
  void SetPosition(int x, int y);
  void Clear();
  void Submit();
  int InvokeEnterCallback();
  // The first call makes the buffer five times as long and empties it.
  void ExpandMaxLength();

  int AcceptsChar(int code);
  int OnChar(int code);
  void InsertText(const char* text);
  void DeleteAtCaret();
  void MoveCaretLeft();
  void MoveCaretRight();
  void DeleteSelection();
  int HasSelection() const;

  void BeginMouseSelect(int active, int x, int y);
  int DragSelect(int x, int y);
  int EndMouseSelect(int x, int y);
  // Copies the selection; nothing in a password field.
  void CopySelectionToClipboard();

  int UpdateVisibleRange();
  int CharIndexAt(int x);
  int GetCaretOffsetX();
  void DrawSelection();
  void DrawCaret();
  void DrawImeAt(int x, int y, int lineHeight);

  int OnImeComposition(HWND window, WPARAM wParam, LPARAM flags);
  void InsertImeChars(int count, const char* bytes, uint32_t flags);

  int InsertItemLink(int itemDefId, int sourceKind, int slot);
  // The first three links, four bytes each (source kind, slot, first byte,
  // last byte); links outside the text are dropped first.
  int GetItemLinks(uint8_t* outCount, uint8_t* outBytes);
  int ShiftItemLinks(int delta);
  int GetLinkCount() const;

  const char* GetText() const { return m_pszText; }

  char* m_pszText = nullptr;
  uint8_t m_bActive = 0;
  int m_iCaret = 0;
  int m_iLength = 0;
  int m_iMaxLength = 0;
  int m_iFirstVisible = 0;
  int m_iLastVisible = 0;
  int m_iX = 0;
  int m_iY = 0;
  int m_bPassword = 0;
  int m_bIdField = 0;
  int m_bNumberField = 0;
  int m_bDigitsField = 0;
  int m_bNameField = 0;
  int m_bEnterAllowed = 0;
  int m_bUseDxFont = 0;
  uint32_t m_dwColor = 0xFFFFFFFFu;
  uint8_t m_bCaretBlink = 0;
  uint8_t m_bShowComposition = 1;
  uint8_t m_bComposing = 0;
  int m_iWidth = 100;
  int m_bScroll = 0;
  int m_bExpanded = 0;
  BCTextureFont* m_pTextureFont = nullptr;
  BCDxFont* m_pDxFont = nullptr;
  TextInputEnterFn m_pfnEnter = nullptr;
  int m_bMouseSelecting = 0;
  int m_iSelStart = -1;
  int m_iSelEnd = -1;
  TextItemLink* m_pLinks = nullptr;  // newest first

 private:
  // Bytes of the character at pos (1 or 2; 0 at the end).
  int CharSizeAt(int pos) const;
  // Bytes of the character ending at pos, found from the text's start.
  int CharSizeBefore(int pos) const;
  // Inserts size bytes at the caret, moving the rest (and the end byte).
  void OpenGap(int size);
  void CloseGap(int pos, int size);
  void AdjustItemLinks(int delta);
  void RemoveLink(TextItemLink* link);
  void FreeLinks();
  void DropLinksOutsideText();
  int IsNoSpaceField() const { return m_bPassword || m_bIdField || m_bNameField; }
  void PlayTypingSound();
  // The text as the field draws it (stars, grouped number), caret left out.
  void VisibleText(char* out, int outSize) const;
  int MeasureWidth(const char* text, int count, int* height = nullptr) const;
  int FirstFittingTail(int end) const;
};

// An empty TextInputMgr held by a menu that draws its own field.
class MenuTextInputMgr : public TextInputMgr {
 public:
  using TextInputMgr::TextInputMgr;
  void Draw(int) override {}
};

// The popups that announce a received gift: twenty fixed windows owned by
// the UI manager, stacked diagonally, each dragged by its top strip and
// closed by its yes button, its close button or Enter.
//
// Threads: the network thread only queues a notice (GiftNoticeQueue); the
// UI tick fills the popups on the main thread, so Fill, the mouse walks,
// CloseTopmost and Draw all run on one thread. The gift lock still guards
// filling, closing by index and drawing.
#pragma once

#include <cstdint>
#include <mutex>

#include "ui/panel.h"

class BCImage;

inline constexpr int GIFT_RECORD_SIZE = 69;
// The message text: at most 256 characters and the terminator.
inline constexpr int GIFT_TEXT_SIZE = 257;
inline constexpr int GIFT_POPUP_TEXT_MAX = 256;
inline constexpr int GIFT_LINE_COUNT = 8;
inline constexpr int GIFT_LINE_SIZE = 71;
// A pending line reaching this width starts the next line.
inline constexpr int GIFT_WRAP_WIDTH = 387;
inline constexpr int GIFT_POPUP_COUNT = 20;
inline constexpr int GIFT_KIND_MARKET_BUY = 24;
inline constexpr int GIFT_YES_BUTTON = 0;
inline constexpr int GIFT_CLOSE_BUTTON = 1;

// The two shared backgrounds, loaded once at start-up by the application.
struct GiftPopupPictures {
  BCImage* pGift = nullptr;       // ".\img\inter\pshop\gift.tga"
  BCImage* pMarketBuy = nullptr;  // ".\img\inter\pshop\mshop_buy.tga", kind 24
};
extern GiftPopupPictures g_giftPopupPictures;

// Fills the item definition's values for the item lines; false when the
// definition does not exist.

// Width in pixels of the first count bytes of text, in the popup's font.
using GiftTextWidthFn = int (*)(const char* text, int count);

class BCGiftPanelPanel : public BCPanel {
 public:
  BCGiftPanelPanel();
  ~BCGiftPanelPanel() override = default;

  // The base Init, then the yes and close buttons; lines and text cleared,
  // hidden. Answers 1.
  int Init(const PanelDef* def, int index) override;
  int Toggle() override;
  void Close() override;
  void Open() override;
  // Visible and the point on the background of the gift's kind.
  int HitTest(int x, int y) override;
  void Draw() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Takes the record and text of a free popup, wraps the text into the
  // eight lines and shows the popup. A visible popup is left alone.
  void Fill(const void* record, const char* text);
  // Moves the popup and its buttons by the pointer's movement since the
  // last position.
  void MoveBy(int x, int y);

  int Kind() const { return m_abyRecord[21]; }
  // The background of the gift's kind, or null when it did not load.
  BCImage* Background() const;

  // Measures the wrap; the popup's font by default (tests give their own).
  static GiftTextWidthFn s_pfnTextWidth;

  int m_iIndex = 0;
  int m_dragLeft = 0, m_dragTop = 0, m_dragRight = 376, m_dragBottom = 24;
  int m_bDragging = 0;
  int m_iLastX = 0, m_iLastY = 0;
  uint8_t m_abyRecord[GIFT_RECORD_SIZE] = {};
  char m_szText[GIFT_TEXT_SIZE] = {};
  char m_aszLines[GIFT_LINE_COUNT][GIFT_LINE_SIZE] = {};
};

// Copies of the notices the network thread received, waiting for the UI
// tick: at most twenty; a notice beyond that is dropped (twenty popups are
// the most that can show anyway).
class GiftNoticeQueue {
 public:
  struct Notice {
    uint8_t abyRecord[GIFT_RECORD_SIZE];
    char szText[GIFT_TEXT_SIZE];
  };
  // Any thread. Answers 1 when queued, 0 when the queue is full.
  int Push(const void* record, const char* text);
  // Moves the waiting notices, oldest first, into out (room for twenty)
  // and answers their number.
  int TakeAll(Notice* out);
  int Count();

 private:
  std::mutex m_mutex;
  Notice m_aNotices[GIFT_POPUP_COUNT] = {};
  int m_iCount = 0;
};
extern GiftNoticeQueue g_giftNoticeQueue;

// The left callback of both buttons: closes the popup (arg1 = its index).
int32_t OnGiftPopupButton(intptr_t index, intptr_t, class BCButton*);
// The dispatcher's entry for a gift notice (network thread): queues it.
int ShowGiftNotice(const void* record, const char* text);

// BCNoticeTicker: the one line of system notices that scrolls from right
// to left through a clipped strip of the screen, one notice after another,
// fed from a queue of 100. The UI manager owns it, gives it its strip when
// the screen is laid out and draws it every frame.
//
// Contracts:
// - A notice keeps at most 256 bytes of its text, cut on a character
//   boundary; a full queue refuses a notice.
// - The text moves 2 pixels each time more than 32 ms have passed.
// - Main thread only.
#pragma once

#include <cstdint>

class BCDxFont;

inline constexpr int TICKER_QUEUE_SIZE = 100;
inline constexpr int TICKER_TEXT_MAX = 256;
inline constexpr uint32_t TICKER_STEP_MS = 32;
inline constexpr int TICKER_STEP_PIXELS = 2;

struct TickerNotice {
  uint32_t dwColor = 0;
  char szText[TICKER_TEXT_MAX + 1] = {};
};

class BCNoticeTicker {
 public:
  BCNoticeTicker();
  ~BCNoticeTicker();
  BCNoticeTicker(const BCNoticeTicker&) = delete;
  BCNoticeTicker& operator=(const BCNoticeTicker&) = delete;

  // Empties the queue, drops the current notice and the font.
  void Init();
  // Init, then the strip (screen pixels) and the font. 1.
  int Setup(int left, int top, int right, int bottom, BCDxFont* font);
  // 1 when queued; 0 when 100 notices wait.
  int Push(const char* text, uint32_t color);
  // The oldest waiting notice (the caller owns it), or null.
  TickerNotice* Pop();
  // Moves and draws the current notice, taking the next when idle; 0 when
  // there is nothing to show.
  int Draw();

  TickerNotice* m_pCurrent = nullptr;  // owned
  TickerNotice* m_apQueue[TICKER_QUEUE_SIZE] = {};
  int32_t m_iCount = 0;
  int32_t m_iWrite = 0;
  int32_t m_iRead = 0;
  uint32_t m_dwLastStep = 0;
  int32_t m_iX = 0;
  int32_t m_iClipLeft = 0, m_iClipTop = 0, m_iClipRight = 0, m_iClipBottom = 0;
  BCDxFont* m_pFont = nullptr;

 private:
  void FreeAll();
};

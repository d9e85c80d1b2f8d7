/*
 * Keeps waiting notices in a ring of heap-allocated entries and scrolls one at a time. Push fills
 * the ring, and Draw pops an entry when idle, moves it by the clock and frees it once it has left
 * the strip. Setup must give the strip and font before text can appear.
 */
#include "ui/notice_ticker.h"

#include "core/util/safe_copy_dbcs.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/text/dx_font.h"
#include "engine/text/text_sprite.h"
#include "platform/system/clock.h"

BCNoticeTicker::BCNoticeTicker() { Init(); }

BCNoticeTicker::~BCNoticeTicker() { FreeAll(); }

void BCNoticeTicker::FreeAll() {
  delete m_pCurrent;
  m_pCurrent = nullptr;
  for (TickerNotice*& notice : m_apQueue) {
    // The loop variable is a reference, so the null lands in the array and a second FreeAll
    // deletes nothing twice.
    delete notice;
    notice = nullptr;
  }
}

void BCNoticeTicker::Init() {
  FreeAll();
  m_iCount = m_iWrite = m_iRead = 0;
  m_pFont = nullptr;
  m_iX = 0;
  m_dwLastStep = timeGetTime();
}

int BCNoticeTicker::Setup(int left, int top, int right, int bottom, BCDxFont* font) {
  // Must come first, since Init clears the font; it also discards notices still waiting.
  Init();
  m_iClipLeft = left;
  m_iClipTop = top;
  m_iClipRight = right;
  m_iClipBottom = bottom;
  m_pFont = font;
  return 1;
}

int BCNoticeTicker::Push(const char* text, uint32_t color) {
  if (m_iCount >= TICKER_QUEUE_SIZE) return 0;
  auto* notice = new TickerNotice;
  notice->dwColor = color;
  SafeCopyDbcs(notice->szText, text ? text : "", TICKER_TEXT_MAX);
  m_apQueue[m_iWrite] = notice;
  ++m_iCount;
  // Slot 99 is followed by 0. The two indexes are equal both when empty and when full, so m_iCount
  // tells those apart.
  m_iWrite = (m_iWrite + 1) % TICKER_QUEUE_SIZE;
  return 1;
}

TickerNotice* BCNoticeTicker::Pop() {
  if (m_iCount <= 0) return nullptr;
  TickerNotice* notice = m_apQueue[m_iRead];
  // Ownership leaves with the return value; a pointer left here would be deleted again by FreeAll.
  m_apQueue[m_iRead] = nullptr;
  --m_iCount;
  m_iRead = (m_iRead + 1) % TICKER_QUEUE_SIZE;
  return notice;
}

int BCNoticeTicker::Draw() {
  const uint32_t now = timeGetTime();
  if (!m_pCurrent) {
    m_pCurrent = Pop();
    if (!m_pCurrent) return 0;
    m_iX = m_iClipRight;
    m_dwLastStep = now;
  }
  // Unsigned subtraction stays right when the millisecond clock wraps. One call moves one step at
  // most: after 100 ms the text still moves 2 pixels.
  if (now - m_dwLastStep > TICKER_STEP_MS) {
    m_iX -= TICKER_STEP_PIXELS;
    m_dwLastStep = now;
  }
  if (GfxDevice* device = GfxGetDevice()) {
    GfxRect saved{};
    device->GetScissorRect(&saved);
    const GfxRect clip{m_iClipLeft, m_iClipTop, m_iClipRight, m_iClipBottom};
    device->SetScissorRect(&clip);
    GfxSetRenderState(GFX_RS_SCISSORTESTENABLE, 1);
    if (m_pFont) m_pFont->DrawText(m_iX, m_iClipTop, m_pCurrent->dwColor, m_pCurrent->szText, DX_FONT_STYLE_PLAIN);
    // Text queued in an open sprite batch must go out while the strip clips.
    if (g_bTextSpriteBegun && g_pTextSprite) g_pTextSprite->Flush();
    GfxSetRenderState(GFX_RS_SCISSORTESTENABLE, 0);
    device->SetScissorRect(&saved);
  }
  PlatTextSize size;
  if (m_pFont) m_pFont->GetTextExtent(m_pCurrent->szText, &size);
  // With the left edge at 100 and text 50 wide, x = 50 still keeps the notice and x = 48 frees it.
  if (m_iX + size.cx < m_iClipLeft) {
    delete m_pCurrent;
    m_pCurrent = nullptr;
  }
  return 1;
}

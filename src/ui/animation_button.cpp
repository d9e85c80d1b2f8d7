/*
 * Adds a timed frame counter and a picture of numbered frames to the ordinary button. Both init
 * routes finish in one loader, which resets the counter before loading the picture. Time moves
 * only inside the two draw calls: a shown button takes its step first, then draws the normal look
 * or the current frame, so a hidden button keeps its frame.
 */
#include "ui/animation_button.h"

#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "platform/system/clock.h"
#include "ui/shared_button_images.h"

BCAnimationButton::~BCAnimationButton() { ReleaseAnimation(); }

void BCAnimationButton::ReleaseAnimation() {
  if (m_pAnimImage == nullptr) return;
  m_pAnimImage->Release();
  delete m_pAnimImage;
  m_pAnimImage = nullptr;
}

int BCAnimationButton::LoadAnimation(const ButtonDefEx* defEx) {
  // Lets a button be initialised again without leaking its earlier picture.
  ReleaseAnimation();
  // At least one frame: the loop steps modulo the count.
  m_iFrameCount = defEx->iFrameCount > 0 ? defEx->iFrameCount : 1;
  m_iMode = defEx->iAnimationMode;
  m_iPeriod = defEx->iFramePeriod;
  m_iFrame = 0;
  m_iDirection = 1;
  // A row without a picture name still succeeds: DrawShared needs only the frame state set above.
  if (defEx->pszAnimationName == nullptr) return 1;
  m_pAnimImage = new BCImage;
  if (m_pAnimImage->LoadNumberedFrames(defEx->pszAnimationName, m_iFrameCount, 0)) return 1;
  ReleaseAnimation();
  return 0;
}

int BCAnimationButton::InitEx(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture) {
  if (!BCButton::InitEx(defEx, owner, sizePicture)) return 0;
  return LoadAnimation(defEx);
}

int BCAnimationButton::InitEx2(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture) {
  if (!BCButton::InitEx2(defEx, owner, sizePicture)) return 0;
  return LoadAnimation(defEx);
}

void BCAnimationButton::StepAnimation() {
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms. A
  // long gap still gives one step, since the last-step time becomes now.
  if (now - m_dwLastStep < uint32_t(m_iPeriod)) return;
  m_dwLastStep = now;
  if (m_iMode == BUTTON_ANIMATION_LOOP) {
    m_iFrame = (m_iFrame + 1) % m_iFrameCount;
  } else if (m_iMode == BUTTON_ANIMATION_PING_PONG) {
    if (m_iDirection > 0) {
      // The last frame is held for two steps and the first for one: three frames run 0, 1, 2, 2,
      // 1, 0, 1, 2, 2.
      if (++m_iFrame >= m_iFrameCount) {
        m_iFrame = m_iFrameCount - 1;
        m_iDirection = -1;
      }
    } else if (--m_iFrame < 0) {
      // Turning at the first frame shows frame 1 next (frame 0 of a
      // one-frame animation).
      m_iFrame = m_iFrameCount > 1 ? 1 : 0;
      m_iDirection = 1;
    }
  }
}

void BCAnimationButton::Draw() {
  if (!m_bShown) return;
  StepAnimation();
  if (HitTest(g_wMouseX, g_wMouseY)) {
    DrawButton();
  } else if (m_pAnimImage) {
    m_pAnimImage->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    m_pAnimImage->Draw(float(m_iLeft + m_iParentOffsetX), float(m_iTop + m_iParentOffsetY), m_iFrame, 1.0f, 1.0f);
    m_pAnimImage->m_dwDrawFlags = 0;
  }
}

void BCAnimationButton::DrawShared() {
  if (!m_bShown || m_iSharedImageIndex < 1 || m_iSharedImageIndex >= SHARED_BUTTON_IMAGE_COUNT) return;
  StepAnimation();
  if (HitTest(g_wMouseX, g_wMouseY)) {
    BCButton::DrawShared();
  } else if (g_pSharedButtonImages[m_iSharedImageIndex] && g_uiAtlasHooks.pfnDrawImageFrame) {
    g_uiAtlasHooks.pfnDrawImageFrame(m_iLeft + m_iParentOffsetX, m_iTop + m_iParentOffsetY, m_iSharedImageIndex,
                                     m_iFrame);
  }
}

// A button whose picture cycles its frames: in a loop, or back and forth.
// Under the cursor it shows the normal button look instead.
#pragma once

#include "ui/button.h"

inline constexpr int32_t ANIMATION_BUTTON_DEFAULT_PERIOD = 33;  // milliseconds

class BCAnimationButton : public BCButton {
 public:
  ~BCAnimationButton() override;
  // The base operation, then the animation frames from the row (0 when they
  // fail to load).
  int InitEx(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture) override;
  int InitEx2(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture) override;
  void Draw() override;
  void DrawShared() override;

  // Takes one animation step when a whole period has passed since the last.
  void StepAnimation();

  BCImage* m_pAnimImage = nullptr;  // owned
  uint32_t m_dwLastStep = 0;
  int32_t m_iFrameCount = 1;
  int32_t m_iFrame = 0;
  int32_t m_iPeriod = ANIMATION_BUTTON_DEFAULT_PERIOD;
  int32_t m_iMode = BUTTON_ANIMATION_LOOP;
  int32_t m_iDirection = 1;

 private:
  int LoadAnimation(const ButtonDefEx* defEx);
  void ReleaseAnimation();
};

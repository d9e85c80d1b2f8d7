// BCButton: the clickable control of every window. A rectangle with an
// optional picture of up to three frames (0 normal, 1 pressed, 2 hover), an
// optional icon, a left and a right callback with two arguments each, and
// the mouse logic that turns a down-and-up pair inside it into a click.
// Windows make their buttons from ButtonDef rows in Layout and keep them in
// BCPanel::m_apButtons, which owns them.
//
// Contracts:
// - The rectangle is inclusive (right = left + width - 1) and the parent
//   offset is added to it in hit tests and drawing.
// - A click plays the UI click sound after the callback returns; the
//   callback's result is ignored by the mouse operations.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/ui_image_loader.h"

class BCImage;
class BCTexCache;
class GfxSprite;

// The UI sound a button click plays.
inline constexpr int32_t BUTTON_CLICK_SOUND_ID = 92000;
// Longest joined folder and picture name of InitWithPrefix.
inline constexpr int BUTTON_MAX_IMAGE_PATH = 255;
inline constexpr int BUTTON_ICON_NAME_SIZE = 32;
// How far a shifted icon moves right and down.
inline constexpr int BUTTON_ICON_SHIFT = 3;

// A cached picture drawn as the button's icon.
struct ButtonIconRecord {
  int32_t iBucket = 0;
  int32_t iKind = 0;
  char szName[BUTTON_ICON_NAME_SIZE] = {};
};

// Plays the click sound (92000) through the UI sound path.
void PlayButtonClickSound();

class BCButton {
 public:
  BCButton() = default;
  virtual ~BCButton();
  BCButton(const BCButton&) = delete;
  BCButton& operator=(const BCButton&) = delete;

  // Takes id, position, arguments and callbacks. With a size picture the
  // button takes its size and loads nothing; else it loads the named
  // picture by its kind (0 on a failed load) and takes its size; no name or
  // a kind without a loader leaves a one-pixel rectangle at (x, y).
  virtual int Init(const ButtonDef* def, void* owner, const BCImage* sizePicture);
  // Init, then the blend flag of the row.
  virtual int InitEx(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture);
  // InitEx, and the shared picture index.
  virtual int InitEx2(const ButtonDefEx* defEx, void* owner, const BCImage* sizePicture);
  // Init without a size picture from folder + name (at most 255 bytes, a
  // longer path fails with a line); never the image loader; kinds 2 to 8
  // blend.
  virtual int InitWithPrefix(const ButtonDef* def, const char* folder, void* owner);
  virtual void ReleaseImage();
  virtual void Draw();
  // Draw when the button has no shared picture.
  virtual void DrawIfOwnImage();
  // The frame of the shared picture, from the UI atlas.
  virtual void DrawShared();
  virtual void SetCheck(int on);
  virtual int GetCheck();
  virtual int OnLButtonUp(int x, int y);
  virtual int OnLButtonDown(int x, int y);
  virtual int OnRButtonUp(int x, int y);
  virtual int OnRButtonDown(int x, int y);
  virtual int OnMouseMove(int x, int y);
  virtual void MoveBy(int dx, int dy);
  // Keeps width and height.
  virtual void MoveTo(int x, int y);
  // Draws the cached picture of the record (fetched through source) as the
  // icon; the button takes its size when found. 1.
  virtual int SetIconRecord(const ButtonIconRecord* record, BCTexCache* source);
  // The icon picture (not owned); with one the button takes its size. 1.
  virtual int SetIcon(BCImage* picture);
  virtual void DrawIcon(GfxSprite* sprite);

  // Inclusive, with the parent offset.
  int HitTest(int x, int y) const;
  int IsHovered(int x, int y);
  // Runs the left callback (when shown) and clears both pressed flags; no
  // sound. The message boxes press buttons from the keyboard with it.
  int Click();
  void SetRect(int left, int top, int right, int bottom);
  void SetImageLoader(UIImageLoaderFn loader) { m_pfnImageLoader = loader; }

  int32_t m_iId = 0;
  uint8_t m_bHovered = 0;
  uint8_t m_bShown = 1;
  uint8_t m_bPressed = 0;
  uint8_t m_bRPressed = 0;
  uint8_t m_bActive = 1;       // toggle buttons ignore the mouse while 0
  uint8_t m_bFireOnPress = 0;  // the left callback runs on the down
  uint8_t m_bBlend = 0;
  int32_t m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  intptr_t m_iLArg1 = 0, m_iLArg2 = 0, m_iRArg1 = 0, m_iRArg2 = 0;
  int32_t m_iIconShift = 0;
  int32_t m_iSharedImageIndex = 0;  // 0: own picture; 1 to 99: g_pSharedButtonImages
  UIButtonCallback m_pfnLCallback = nullptr;
  UIButtonCallback m_pfnRCallback = nullptr;
  BCImage* m_pImage = nullptr;      // owned
  BCImage* m_pIconImage = nullptr;  // not owned
  ButtonIconRecord m_iconRecord;
  BCTexCache* m_pIconSource = nullptr;  // not owned
  void* m_pOwner = nullptr;
  UIImageLoaderFn m_pfnImageLoader = nullptr;
  int32_t m_iParentOffsetX = 0, m_iParentOffsetY = 0;

 protected:
  // The shared body of Init and InitWithPrefix: takes the row's fields and
  // loads the picture from path (or the size picture).
  int InitFrom(const ButtonDef* def, void* owner, const BCImage* sizePicture, const char* path, int withPrefix);
  void TakeRowFields(const ButtonDef* def, void* owner);
  void TakeSize(const BCImage* picture);
  // Frame 1 while pressed (with more than one frame), frame 2 under the
  // cursor while not pressed (with three or more), else 0.
  int ChooseFrame(int frameCount) const;
  // The icon picture, else the record's picture through the source.
  BCImage* CurrentIcon();
  // Draws frame of the picture at the point, blending when set; the
  // picture's draw flags are cleared afterwards.
  void DrawPictureFrame(BCImage* picture, int frame, int x, int y);
  // The base drawing: own picture, then the icon.
  void DrawButton();
  // The two check buttons (radio-style and toggle): frame 1 of the own or
  // shared picture while on (with more than one frame), else frame 0; and
  // their ups, where hovered follows the point and both pressed flags clear.
  void DrawByCheck(int on, int withParentOffset);
  void DrawSharedByCheck(int on, int withParentOffset);
  int CheckButtonUp(int x, int y);
};

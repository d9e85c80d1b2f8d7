// BCMessageMenu: the message box. A centred picture with up to three lines
// of wrapped text and the buttons of its type; the count-down types redraw
// their seconds every frame and call their time-out when the time is up.
// A message can wait as pending and replace the box at the next left-button
// release. Every button of a box has the box as its owner value, so a
// callback finds the box through the button it gets; the time-out callback
// gets the box's own caller button, whose owner is the box too.
//
// Main thread only; the UI manager owns its boxes, ticks and draws them.
#pragma once

#include <cstdint>

#include "ui/button.h"
#include "ui/menu.h"

inline constexpr int MESSAGE_MENU_LINES = 3;
inline constexpr int MESSAGE_MENU_LINE_MAX = 80;      // bytes of one wrapped line
inline constexpr int MESSAGE_MENU_PENDING_MAX = 255;  // bytes of the pending text
inline constexpr int MESSAGE_MENU_SHORT_MAX = 16;     // bytes of the short text
inline constexpr int MESSAGE_MENU_EXTRA_MAX = 255;    // bytes of an extra text
inline constexpr int MESSAGE_MENU_EXTRA_COUNT = 2;
inline constexpr uint32_t MESSAGE_MENU_TICK_MS = 33;
inline constexpr uint32_t MESSAGE_MENU_TIMEOUT_7_MS = 5000;
inline constexpr uint32_t MESSAGE_MENU_TIMEOUT_9_MS = 30000;
inline constexpr int MESSAGE_MENU_TEXT_COUNTDOWN = 1595;
inline constexpr int MESSAGE_MENU_TEXT_GW_KIND0 = 590;
inline constexpr int MESSAGE_MENU_TEXT_GW_KIND1 = 591;
inline constexpr int MESSAGE_MENU_TEXT_HOURS = 593;
inline constexpr int MESSAGE_MENU_TEXT_MINUTES = 421;

// Message types of ShowMessage.
enum MessageMenuType : int32_t {
  MESSAGE_TYPE_NOTICE = 0,  // no buttons (also the grade notice)
  MESSAGE_TYPE_OK = 1,
  MESSAGE_TYPE_YES_NO = 2,
  MESSAGE_TYPE_NO = 3,
  MESSAGE_TYPE_CASH_OK = 4,
  MESSAGE_TYPE_JUMP = 5,
  MESSAGE_TYPE_YES_NO_CUT = 6,
  MESSAGE_TYPE_COUNTDOWN_5 = 7,
  MESSAGE_TYPE_YES_CUT_BLOCK = 8,
  MESSAGE_TYPE_COUNTDOWN_30 = 9,
};

enum MessageMenuTag : int32_t {
  MESSAGE_TAG_MESSAGE = 0,
  MESSAGE_TAG_GRADE_NOTICE = 1,
};

// What the box needs of services above it. Start-up may replace the text
// measure (tests install a fixed one); a null guild-war source leaves the
// guild-war terms block undrawn.
struct MessageMenuHooks {
  // Width and height of the text in font `font` of the texture table
  // (textureFont 1) or the D3D table (0); 0 sizes without that font.
  void (*pfnMeasureText)(int textureFont, int font, const char* text, int* width, int* height) = nullptr;
  // The pending guild war's kind (0 or 1) and its duration in minutes; 0
  // when there is none. The request boxes install it
  // (uimgr/boxes/request_boxes.h).
  int (*pfnGetPendingGuildWar)(int* kind, int* minutes) = nullptr;
};
extern MessageMenuHooks g_messageMenuHooks;
// Measures with the UI font tables.
void MeasureMenuTextWithFonts(int textureFont, int font, const char* text, int* width, int* height);

class BCMessageMenu : public BCMenu {
 public:
  BCMessageMenu();
  ~BCMessageMenu() override;

  // Shows the text with the type's buttons; the owner calls ClearControls
  // first. 1.
  int ShowMessage(const char* text, int type, UIButtonCallback ok, UIButtonCallback cancel, intptr_t okArg1,
                  intptr_t okArg2, UIButtonCallback third, int ignored, int enterBlocked, int dx, int dy,
                  int escapeCloses);
  // Keeps a message (cut to 255 bytes) that replaces the box at the next
  // left-button release; the type is set at once. 1.
  int SetPendingMessage(const char* text, int type, UIButtonCallback ok, UIButtonCallback cancel);
  // Enter and Space press the first button, Escape closes when allowed.
  int OnKey(uint16_t virtualKey);
  // Types 1 to 4 while open and not blocked: the first button's result.
  int OnEnterKey();
  // The count-down types' time-outs, at most every 33 ms.
  void Tick();
  // Stores a text under 256 bytes; answers the position after the text's
  // end byte when stored, else the text itself.
  const char* SetExtraText(int index, const char* text);
  const char* GetExtraText(int index);
  int ShowGradeNotice(UIButtonCallback ok);
  int ShowHealthNotice(UIButtonCallback ok);
  int ShowCampaignEntry(const char* text, const char* shortText, int type, UIButtonCallback ok, UIButtonCallback cancel,
                        intptr_t okArg1, intptr_t okArg2);
  int ShowGwBox(const char* text, int type, UIButtonCallback ok, UIButtonCallback cancel, intptr_t okArg1,
                intptr_t okArg2);

  int ClearControls() override;
  void Draw() override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override { return BCMenu::OnLButtonDown(x, y); }
  int OnRButtonUp(int x, int y) override { return BCMenu::OnRButtonUp(x, y); }
  int OnRButtonDown(int x, int y) override { return BCMenu::OnRButtonDown(x, y); }
  int OnMouseMove(int x, int y) override { return BCMenu::OnMouseMove(x, y); }

  // The wrapper of every layout: up to three lines of at most 80 bytes
  // under the width limit, "<BR>" (either case) breaking when brBreaks is
  // set, bytes 1 to 31 and 127 skipped, the rest past the third line
  // dropped.
  void WrapText(const char* text, int widthLimit, int textureFont, int font, int brBreaks);
  // The wrap of ShowMessage: the edition's width with D3D font 3.
  void WrapMessage(const char* text);

  int32_t m_iBoxX = 0, m_iBoxY = 0, m_iBoxWidth = 0, m_iBoxHeight = 0;
  char m_aszLines[MESSAGE_MENU_LINES][MESSAGE_MENU_LINE_MAX + 1] = {};
  int32_t m_bPending = 0;
  char m_szPending[MESSAGE_MENU_PENDING_MAX + 1] = {};
  char m_szShort[MESSAGE_MENU_SHORT_MAX + 1] = {};
  char m_aszExtra[MESSAGE_MENU_EXTRA_COUNT][MESSAGE_MENU_EXTRA_MAX + 1] = {};
  int32_t m_iType = 0;
  int32_t m_bGuildWarTerms = 0;
  int32_t m_bShortText = 0;
  int32_t m_bEnterBlocked = 0;
  int32_t m_bEscapeCloses = 0;
  UIButtonCallback m_pfnPendingOk = nullptr;
  UIButtonCallback m_pfnPendingCancel = nullptr;
  UIButtonCallback m_pfnTimeout = nullptr;
  uint32_t m_dwLastTick = 0;
  uint32_t m_dwStart = 0;
  // Every message shown counts once: whoever showed one tells by the count
  // whether the box still shows it.
  uint32_t m_uShowCount = 0;
  const char* m_pszSuffix = nullptr;  // not owned
  // The third argument of the time-out callback: never drawn or routed; its
  // owner is the box.
  BCButton m_timeoutCaller;

 private:
  // Loads the layout's picture centred on the screen (moved by dx, dy, or at
  // y 30 when topAt30); without it the box has no picture and no size.
  void PlaceBox(const char* path, int dx, int dy, int topAt30);
  void AddButtons(const ButtonDef* rows);
  void RewrapCountdown(uint32_t now);
};

// BCOne2OneTalkList: the open whisper windows, one per partner, kept by the
// UI manager (one instance, a member of BCUI). The list is doubly linked,
// front to back: the head is the front-most window and is drawn last. The
// list owns the two pictures every window shares, draws the windows, routes
// the mouse and the keyboard to them and decides which has the focus.
//
// Contracts:
// - Every walk over the list stops after TALK_WINDOW_WALK_MAX windows; there
//   is no other bound on the number of open windows.
// - Partner names compare case-insensitively.
// - A new window's place comes from the list's own generator (80 + r mod
//   600, 80 + r mod 400): tests seed it, the running client seeds it from
//   the clock.
// - Main thread only.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"
#include "windows/social/one2one_talk_panel.h"

class BCImage;

inline constexpr int TALK_WINDOW_WALK_MAX = 1000;
inline constexpr int TALK_PLACE_X = 80, TALK_PLACE_X_RANGE = 600;
inline constexpr int TALK_PLACE_Y = 80, TALK_PLACE_Y_RANGE = 400;

enum TalkPicture { TALK_PICTURE_BACKGROUND = 0, TALK_PICTURE_THUMB, TALK_PICTURE_COUNT };

class BCOne2OneTalkList {
 public:
  BCOne2OneTalkList() = default;
  ~BCOne2OneTalkList() { Release(); }
  BCOne2OneTalkList(const BCOne2OneTalkList&) = delete;
  BCOne2OneTalkList& operator=(const BCOne2OneTalkList&) = delete;

  // Loads the two shared pictures again at their exact sizes; one that
  // fails is dropped and left null.
  void Init();
  // Frees the pictures, then releases and deletes every window.
  void Release();

  // The first window of that partner (any letter case), or null.
  BCOne2OneTalkPanel* Find(const char* name) const;
  // The open window of the partner, unchanged; else a new one at the front
  // with the focus. Null for a name that is empty or longer than 16 bytes.
  BCOne2OneTalkPanel* FindOrOpen(const char* name);
  // The open event's handler: FindOrOpen; 0.
  int OnOpenEvent(const char* name);
  // Unlinks, releases and deletes the partner's window, when open.
  void Close(const char* name);
  // A talk line for the partner's window; dropped when none is open.
  void AddLine(const char* text, const char* name);
  // Back to front, so the head is on top.
  void DrawAll();
  // 1 when the point lies in any window.
  int HitTest(int x, int y);

  // Presses, right clicks and moves go to every window (0); a left release
  // answers 1 at the first window that takes it, else the focus follows
  // the click (FocusAt) and it answers 0.
  int OnLButtonUp(int x, int y);
  int OnLButtonDown(int x, int y);
  int OnRButtonUp(int x, int y);
  int OnRButtonDown(int x, int y);
  int OnMouseMove(int x, int y);
  // The window under the point comes to the front with the focus; every
  // other loses it, and the chat line gives its focus up. 0.
  int FocusAt(int x, int y);

  // Keys go to the first window whose line has the focus: 1, or 0 when
  // none has it.
  int OnChar(int ch);
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  int OnKeyDown(int virtualKey);
  int HasActiveInput() const;
  void ClearFocus();
  // A close notice for every window; the windows stay open.
  void SendCloseNotices();

  // The place generator.
  void Seed(uint32_t seed) { m_uRandom = seed; }
  int NextRandom();
  // Windows in the list, counted as far as a walk goes.
  int Count() const;

  BCOne2OneTalkPanel* m_pHead = nullptr;
  BCImage* m_apImages[TALK_PICTURE_COUNT] = {};
  uint32_t m_uRandom = 1;

 private:
  void Unlink(BCOne2OneTalkPanel* window);
  void LinkFront(BCOne2OneTalkPanel* window);
};

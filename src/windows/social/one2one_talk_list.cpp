/*
 * Keeps the open whisper windows in one linked list and passes drawing, mouse and key input along
 * it from the front. A window enters through FindOrOpen, which links it at the head, and leaves
 * through Close or Release, where it is unlinked, released and then deleted. The focus follows the
 * left button's release: OnLButtonUp ends in FocusAt, which clears the focus everywhere, brings
 * the window under the point to the front and focuses it. The key handlers then stop at the first
 * focused window they meet. Init has to run before a window opens, because the window borrows the
 * picture pointers at that moment.
 */
#include "windows/social/one2one_talk_list.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/image/image.h"
#include "ui/ime_mgr.h"
#include "ui/text_input_mgr.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

namespace {
const char* const kPictures[TALK_PICTURE_COUNT] = {".\\img\\inter\\guild\\talk_1to1.tga",
                                                   ".\\img\\inter\\common\\sc_bar.dds"};
}  // namespace

void BCOne2OneTalkList::Init() {
  // Loading again must not leak the old pictures. This also closes every open window, which would
  // otherwise keep pointers to deleted pictures.
  Release();
  for (int i = 0; i < TALK_PICTURE_COUNT; ++i) {
    // The exact size: a window's rectangle is its background's.
    auto* image = new BCImage;
    if (image->Load(kPictures[i], GFX_POOL_MANAGED)) {
      m_apImages[i] = image;
    } else {
      delete image;
    }
  }
}

void BCOne2OneTalkList::Release() {
  // The pictures can go before the windows that borrow them, because a window's Release only
  // forgets the pointers and nothing is drawn in between.
  for (BCImage*& image : m_apImages) {
    delete image;
    image = nullptr;
  }
  // Each pass takes one window off, so this ends however many are open.
  while (BCOne2OneTalkPanel* window = m_pHead) {
    Unlink(window);
    window->Release();
    delete window;
  }
}

int BCOne2OneTalkList::NextRandom() {
  // The C library's generator of the original platform: 15 bits a call.
  m_uRandom = m_uRandom * 214013u + 2531011u;
  // The unsigned product wraps at 32 bits, as this generator needs. From the default seed 1 the
  // state becomes 2745024, whose upper half is 41, so the first call returns 41; the second
  // returns 18467.
  return int((m_uRandom >> 16) & 0x7FFFu);
}

int BCOne2OneTalkList::Count() const {
  int n = 0;
  // The count stops at the walk's limit, so 1200 linked windows would be reported as 1000.
  for (BCOne2OneTalkPanel* w = m_pHead; w && n < TALK_WINDOW_WALK_MAX; w = w->m_pNext) ++n;
  return n;
}

BCOne2OneTalkPanel* BCOne2OneTalkList::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (strcasecmp(w->m_szName, name) == 0) return w;
  return nullptr;
}

void BCOne2OneTalkList::Unlink(BCOne2OneTalkPanel* window) {
  // A window with no predecessor is taken for the head only if it really is the head. A window
  // that is in no list therefore leaves m_pHead alone.
  if (window->m_pPrev)
    window->m_pPrev->m_pNext = window->m_pNext;
  else if (m_pHead == window)
    m_pHead = window->m_pNext;
  if (window->m_pNext) window->m_pNext->m_pPrev = window->m_pPrev;
  // Cleared so that the window holds no pointer to old neighbours and a second Unlink changes
  // nothing.
  window->m_pPrev = window->m_pNext = nullptr;
}

// The window must be out of the list already, since both of its links are overwritten here.
void BCOne2OneTalkList::LinkFront(BCOne2OneTalkPanel* window) {
  window->m_pPrev = nullptr;
  window->m_pNext = m_pHead;
  if (m_pHead) m_pHead->m_pPrev = window;
  m_pHead = window;
}

BCOne2OneTalkPanel* BCOne2OneTalkList::FindOrOpen(const char* name) {
  // At most 17 bytes are looked at: 16 pass and a 17th refuses the name. Open makes the same test,
  // so it does not turn down a window that has just been linked.
  if (name == nullptr || name[0] == 0 || strnlen(name, TALK_NAME_MAX + 1) > size_t(TALK_NAME_MAX)) return nullptr;
  if (BCOne2OneTalkPanel* open = Find(name)) return open;
  auto* window = new (std::nothrow) BCOne2OneTalkPanel;
  if (window == nullptr) return nullptr;
  // The horizontal place is drawn first, then the vertical one, and a seeded run depends on that
  // order. With seed 1 the window lands at 80 + 41 = 121 and 80 + 18467 % 400 = 147.
  const int left = TALK_PLACE_X + NextRandom() % TALK_PLACE_X_RANGE;
  const int top = TALK_PLACE_Y + NextRandom() % TALK_PLACE_Y_RANGE;
  LinkFront(window);
  window->Open(name, m_apImages[TALK_PICTURE_BACKGROUND], m_apImages[TALK_PICTURE_THUMB], left, top);
  g_bcImeMgr.Enable();
  std::printf("BCOne2OneTalkList::FindOrOpen [%s] at %d %d\n", window->m_szName, left, top);
  std::fflush(stdout);
  return window;
}

int BCOne2OneTalkList::OnOpenEvent(const char* name) {
  FindOrOpen(name);
  return 0;
}

void BCOne2OneTalkList::Close(const char* name) {
  BCOne2OneTalkPanel* window = Find(name);
  if (window == nullptr) return;
  Unlink(window);
  window->Release();
  delete window;
}

void BCOne2OneTalkList::AddLine(const char* text, const char* name) {
  if (text == nullptr) return;
  if (BCOne2OneTalkPanel* window = Find(name)) window->AddLine(text);
}

void BCOne2OneTalkList::DrawAll() {
  BCOne2OneTalkPanel* last = m_pHead;
  int walked = 1;
  while (last && last->m_pNext && walked < TALK_WINDOW_WALK_MAX) {
    // walked counts the windows from the head to last, both included, and then bounds the way
    // back. With A at the head, then B and C, it ends at 3 and the drawing order is C, B, A.
    last = last->m_pNext;
    ++walked;
  }
  for (BCOne2OneTalkPanel* w = last; w && walked > 0; w = w->m_pPrev, --walked) w->Draw();
}

int BCOne2OneTalkList::HitTest(int x, int y) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (w->HitTest(x, y)) return 1;
  return 0;
}

int BCOne2OneTalkList::OnLButtonDown(int x, int y) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    w->OnLButtonDown(x, y);
  return 0;
}

int BCOne2OneTalkList::OnLButtonUp(int x, int y) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (w->OnLButtonUp(x, y)) return 1;
  // Reached only when no window's button took the release, so a click on a button changes neither
  // the focus nor the order.
  FocusAt(x, y);
  return 0;
}

int BCOne2OneTalkList::OnRButtonUp(int x, int y) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    w->OnRButtonUp(x, y);
  return 0;
}

int BCOne2OneTalkList::OnRButtonDown(int x, int y) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    w->OnRButtonDown(x, y);
  return 0;
}

int BCOne2OneTalkList::OnMouseMove(int x, int y) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    w->OnMouseMove(x, y);
  return 0;
}

int BCOne2OneTalkList::FocusAt(int x, int y) {
  BCOne2OneTalkPanel* hit = nullptr;
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked) {
    // The walk runs from the front, so where windows overlap the topmost one is chosen.
    if (w->HitTest(x, y)) {
      hit = w;
      break;
    }
  }
  // Cleared even when no window was hit, so a click beside the windows takes the keyboard away
  // from them.
  ClearFocus();
  if (hit == nullptr) return 0;
  if (hit != m_pHead) {
    // Relinking waits until the walk is over, because it changes the links the walk follows.
    Unlink(hit);
    LinkFront(hit);
  }
  hit->SetFocus();
  if (g_pChatInput) g_pChatInput->m_bActive = 0;
  if (g_bcUI.IsShopDetailShown()) {
    g_bcUI.ToggleShopDetail();
    g_bcUI.FocusShopInput(0);
  }
  g_bcImeMgr.Enable();
  return 0;
}

int BCOne2OneTalkList::OnChar(int ch) {
  int walked = 0;
  // Opening a window does not clear the focus of the older ones. The newest stands at the head, so
  // it is met first and gets the keys.
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (w->HasFocus()) return w->OnChar(ch);
  return 0;
}

int BCOne2OneTalkList::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (w->HasFocus()) return w->OnImeComposition(window, wParam, lParam);
  return 0;
}

int BCOne2OneTalkList::OnKeyDown(int virtualKey) {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (w->HasFocus()) return w->OnKeyDown(virtualKey);
  return 0;
}

int BCOne2OneTalkList::HasActiveInput() const {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    if (w->HasFocus()) return 1;
  return 0;
}

void BCOne2OneTalkList::ClearFocus() {
  int walked = 0;
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked) w->ClearFocus();
}

void BCOne2OneTalkList::SendCloseNotices() {
  int walked = 0;
  // Sending changes no links, so the walk can go on after each window.
  for (BCOne2OneTalkPanel* w = m_pHead; w && walked < TALK_WINDOW_WALK_MAX; w = w->m_pNext, ++walked)
    w->SendCloseNotice();
}

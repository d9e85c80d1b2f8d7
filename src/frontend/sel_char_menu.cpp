#include "frontend/sel_char_menu.h"

BCSelCharMenu g_bcSelCharMenu;
std::atomic<int32_t> g_iSecondPwState{0};
std::atomic<int32_t> g_iSecondPwFailures{0};
int g_bAskSecondPassword = 1;

void BCSelCharMenu::LoadScene() { m_inbox.Init(20, 20); }

void BCSelCharMenu::UnloadScene() { m_inbox.Release(); }

FrontEndNetEvent* BCSelCharMenu::NewNetEvent() { return static_cast<FrontEndNetEvent*>(m_inbox.NewItem()); }

void BCSelCharMenu::PushNetEvent(FrontEndNetEvent* pEvent) {
  if (pEvent != nullptr) m_inbox.Push(pEvent);
}

FrontEndNetEvent* BCSelCharMenu::TakeNetEvent() { return static_cast<FrontEndNetEvent*>(m_inbox.Pop()); }

void BCSelCharMenu::FreeNetEvent(FrontEndNetEvent* pEvent) {
  if (pEvent != nullptr) m_inbox.FreeItem(pEvent);
}

#include "windows/social/campaign_apply_panels.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/input_box_setups.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/guild_records.h"

namespace {
constexpr int kGlobalEdition = 4;
constexpr int kBoxLine = 1024;
const char* const kCloseButton = ".\\img\\inter\\common\\menu_x.IMX";

int32_t CloseCampaignPanel(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(CAMPAIGN_APPLY_PANEL_ID)) panel->Close();
  return 1;
}

int MovesArePlayers() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  return me && (me->m_iDefId == 10000 || me->m_iDefId == 10010);
}
}  // namespace

int32_t OnCampaignBack(intptr_t a, intptr_t c, BCButton*) {
  CloseCampaignPanel(0, 0, nullptr);
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_RESTART, a, int(c));
  return 1;
}

void FormatCampaignGuildResult(int code, const char* name, int32_t value, char* out, int size) {
  out[0] = 0;
  switch (code) {
    case -1: return;
    case 0: std::snprintf(out, size_t(size), "%s%s%s%s", TextOf(1494), name, TextOf(1495), TextOf(173)); return;
    case 1: std::snprintf(out, size_t(size), "%s", TextOf(174)); return;
    case 2: std::snprintf(out, size_t(size), "%s", TextOf(175)); return;
    case 3: std::snprintf(out, size_t(size), "%s", TextOf(54)); return;
    case 4:
      if (g_iNationCode == kGlobalEdition) {
        FormatNumberBetweenBrLines(out, size_t(size), TextOf(176), int(value));
      } else {
        std::snprintf(out, size_t(size), "%s%d%s%s", TextOf(1496), int(value), TextOf(1493), TextOf(176));
      }
      return;
    default: std::snprintf(out, size_t(size), "%s", TextOf(55)); return;
  }
}

int BCApplyChinguCampaignPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  delete m_apButtons[0];
  ButtonDef button;
  button.iId = 0;
  button.x = m_iLeft + 179;
  button.y = m_iTop + 5;
  button.pszName = kCloseButton;
  button.byKind = BUTTON_PICTURE_SPRITE_FILE;
  button.pfnLCallback = m_bSecond ? CloseCampaignPanel2 : CloseCampaignPanel;
  m_apButtons[0] = new BCButton;
  m_apButtons[0]->Init(&button, this, nullptr);
  if (m_bSecond)
    SetupCampaignLevelBox(&m_box);
  else
    SetupCampaignNameBox(&m_box);
  // The second button: Back to the NPC dialog, or Cancel.
  if (BCButton* second = m_box.m_apButtons[1])
    second->m_pfnLCallback = m_bSecond ? CloseCampaignPanel2 : OnCampaignBack;
  StoreVisible(0);
  return 1;
}

void BCApplyChinguCampaignPanel::Draw() {
  if (m_bVisible && g_bcMyUnit.GetUnit()) m_box.Draw();
}

int BCApplyChinguCampaignPanel::HitTest(int x, int y) {
  return g_bcMyUnit.GetUnit() && m_bVisible ? m_box.HitTest(x, y) : 0;
}

void BCApplyChinguCampaignPanel::OpenWith(int a) {
  if (m_bVisible) return;
  g_bcImeMgr.Enable();
  if (m_bSecond) {
    m_box.OpenWithLevelPrompt(a);
  } else {
    m_box.OpenFocused();
    if (BCButton* back = m_box.m_apButtons[1]) {
      back->m_iLArg1 = a;
      back->m_iLArg2 = CAMPAIGN_BACK_ARG;
    }
  }
  StoreVisible(1);
  ResetGuildResult();
}

void BCApplyChinguCampaignPanel::Close() {
  if (!m_bVisible) return;
  g_bcImeMgr.Disable();
  m_box.Close();
  StoreVisible(0);
  ResetGuildResult();
}

void BCApplyChinguCampaignPanel::Poll() {
  if (!m_bVisible) return;
  std::unique_lock<std::recursive_mutex> lock;
  if (g_csPanelResult) lock = std::unique_lock<std::recursive_mutex>(*g_csPanelResult);
  const BSGuildResult result = CopyGuildResult();
  if (result.chCode == GUILD_RESULT_NONE) return;
  char name[GUILD_NAME_SIZE + 1] = {};
  std::memcpy(name, result.szName, GUILD_NAME_SIZE);
  int32_t value = 0;
  std::memcpy(&value, result.szName, sizeof value);
  char line[kBoxLine];
  FormatCampaignGuildResult(result.chCode, name, value, line, sizeof line);
  AddSystemChatMsg(line);
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  Close();
}

int BCApplyChinguCampaignPanel::OnChar(int ch) {
  if (!m_box.m_bOpen) return 0;
  m_box.OnChar(ch);
  return 1;
}

int BCApplyChinguCampaignPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_box.m_bOpen) return 0;
  m_box.OnImeComposition(window, wParam, lParam);
  return 1;
}

int BCApplyChinguCampaignPanel::OnKeyDown(int key) {
  if (!m_box.m_bOpen) return 0;
  m_box.OnKeyDown(key);
  return 1;
}

const char* BCApplyChinguCampaignPanel::GetCampaignNameInput() { return m_box.GetText(); }

int BCApplyChinguCampaignPanel::LeftButton(int (BCButton::*control)(int, int), int (BCMoneyInputBox::*box)(int, int),
                                           int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  if (!m_box.m_bOpen) return 1;
  for (BCButton* button : m_apButtons)
    if (button) (button->*control)(x, y);
  // The close button may have closed the window.
  if (!m_box.m_bOpen) return 1;
  return (m_box.*box)(x, y);
}

int BCApplyChinguCampaignPanel::RightButton(int (BCMoneyInputBox::*box)(int, int), int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  return m_box.m_bOpen ? (m_box.*box)(x, y) : 1;
}

int BCApplyChinguCampaignPanel::OnLButtonUp(int x, int y) {
  return LeftButton(&BCButton::OnLButtonUp, &BCMoneyInputBox::OnLButtonUp, x, y);
}
int BCApplyChinguCampaignPanel::OnLButtonDown(int x, int y) {
  return LeftButton(&BCButton::OnLButtonDown, &BCMoneyInputBox::OnLButtonDown, x, y);
}
int BCApplyChinguCampaignPanel::OnRButtonUp(int x, int y) { return RightButton(&BCMoneyInputBox::OnRButtonUp, x, y); }
int BCApplyChinguCampaignPanel::OnRButtonDown(int x, int y) {
  return RightButton(&BCMoneyInputBox::OnRButtonDown, x, y);
}

int BCApplyChinguCampaignPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible || !MovesArePlayers()) return 0;
  return m_box.m_bOpen ? m_box.OnMouseMove(x, y) : 1;
}

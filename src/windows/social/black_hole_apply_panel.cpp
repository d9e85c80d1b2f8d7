#include "windows/social/black_hole_apply_panel.h"

#include <strings.h>

#include "Share/unit/vo_unit.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "ui/button.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/ui.h"
#include "uimgr/ui_rules.h"

namespace {
constexpr int kNameFont = 5;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

const char* const kWaiting = ".\\img\\inter\\common\\game_waiting";
const char* const kReady = ".\\img\\inter\\common\\game_ready";
const char* const kStart = ".\\img\\inter\\common\\game_start";
const char* const kCancel = ".\\img\\inter\\common\\cancel";

struct Place {
  int dx, dy;
};

// Where button id sits, from the window's corner.
Place ButtonPlace(const BCMagicBlackHoleApplyInfoPanel& w, int id) {
  if (id < BLACK_HOLE_START_BUTTON) {
    const int slot = id % BLACK_HOLE_SLOTS;
    return {w.m_aiMarkX[slot], w.m_aiMarkY[slot]};
  }
  return id == BLACK_HOLE_START_BUTTON ? Place{58, 311} : Place{172, 311};
}

BCMagicBlackHoleApplyInfoPanel* Window() {
  return dynamic_cast<BCMagicBlackHoleApplyInfoPanel*>(g_bcUI.GetPanel(BLACK_HOLE_APPLY_PANEL_ID));
}

BlackHoleList CopySlots() {
  BlackHoleList list;
  g_blackHoleList.Read(&list);
  for (auto& name : list.aszNames) name[EVENT_NAME_SIZE - 1] = 0;
  return list;
}

int IsLeader(const BCVoUnit* me) { return me && IsFirstPartyMemberName(me->GetNickName()); }
}  // namespace

uint32_t PackBlackHoleStart(int single, int count) { return uint32_t(single ? 1 : 0) | uint32_t(uint8_t(count)) << 8; }

int32_t OnBlackHoleWaitingClicked(intptr_t slot, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || slot < 0 || slot >= BLACK_HOLE_SLOTS) return 0;
  const BlackHoleList list = CopySlots();
  const char* name = list.aszNames[slot];
  if (name[0] == 0 || strncasecmp(name, me->GetNickName(), EVENT_NAME_SIZE - 1) != 0) return 0;
  SendPlayerUnitAction(BLACK_HOLE_READY_ACTION, 1, 1);
  return 1;
}

int32_t OnBlackHoleStart(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCMagicBlackHoleApplyInfoPanel* window = Window();
  if (!me || !window) return 0;
  const int single = window->m_iMode == BLACK_HOLE_FORM_SINGLE;
  if (!single && !IsLeader(me)) return 0;
  SendPlayerUnitAction(BLACK_HOLE_START_ACTION, 1, PackBlackHoleStart(single, window->m_byCount));
  return 1;
}

int32_t OnBlackHoleCancel(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCMagicBlackHoleApplyInfoPanel* window = Window();
  if (!me || !window) return 0;
  if (window->m_iMode == BLACK_HOLE_FORM_SINGLE) {
    window->Close();
    return 1;
  }
  if (!IsLeader(me)) return 0;
  SendPlayerUnitAction(BLACK_HOLE_CANCEL_ACTION, 1, 0);
  return 1;
}

int SendBlackHoleGmStart() {
  if (!g_bcMyUnit.GetUnit() || GetPlayerValue5564() == 0) return 0;
  SendPlayerUnitAction(BLACK_HOLE_START_ACTION, 1, 0);
  return 1;
}

int BCMagicBlackHoleApplyInfoPanel::Init(const PanelDef* def, int arg) {
  const int loaded = BCPanel::Init(def, arg);
  for (int i = 0; i < BLACK_HOLE_SLOTS; ++i) {
    m_aiNameX[i] = 19;
    m_aiNameY[i] = 69 + 30 * i;
    m_aiMarkX[i] = 211;
    m_aiMarkY[i] = 65 + 30 * i;
  }
  m_iFirstAfterMarks = BLACK_HOLE_START_BUTTON;
  Layout(0);
  return loaded;
}

void BCMagicBlackHoleApplyInfoPanel::Relayout(int moveOnly, const PanelDef* table) {
  RelayoutWithButtons(moveOnly, table);
}

void BCMagicBlackHoleApplyInfoPanel::Layout(int moveOnly) {
  for (int id = 0; id < BLACK_HOLE_BUTTON_COUNT; ++id) {
    const Place p = ButtonPlace(*this, id);
    const int x = m_iLeft + p.dx, y = m_iTop + p.dy;
    if (moveOnly) {
      if (m_apButtons[id]) m_apButtons[id]->MoveTo(x, y);
      continue;
    }
    delete m_apButtons[id];
    ButtonDef def;
    def.iId = id;
    def.x = x;
    def.y = y;
    def.byKind = BUTTON_PICTURE_TGA_3;
    if (id < BLACK_HOLE_FIRST_READY_MARK) {
      def.pszName = kWaiting;
      def.iLArg1 = id;
      def.pfnLCallback = OnBlackHoleWaitingClicked;
    } else if (id < BLACK_HOLE_START_BUTTON) {
      def.pszName = kReady;
    } else if (id == BLACK_HOLE_START_BUTTON) {
      def.pszName = kStart;
      def.pfnLCallback = OnBlackHoleStart;
    } else {
      def.pszName = kCancel;
      def.pfnLCallback = OnBlackHoleCancel;
    }
    auto* button = new BCButton;
    button->Init(&def, this, nullptr);
    m_apButtons[id] = button;
  }
}

void BCMagicBlackHoleApplyInfoPanel::OpenWith(int mode) {
  if (m_bVisible || !g_bcMyUnit.GetUnit()) return;
  StoreVisible(1);
  m_iMode = mode;
  m_byCount = BLACK_HOLE_COUNT_MAX;
}

void BCMagicBlackHoleApplyInfoPanel::Close() {
  if (m_bVisible) StoreVisible(0);
}

void BCMagicBlackHoleApplyInfoPanel::IncreaseCount() {
  if (m_byCount < BLACK_HOLE_COUNT_MAX) ++m_byCount;
}

void BCMagicBlackHoleApplyInfoPanel::DecreaseCount() {
  if (m_byCount > BLACK_HOLE_COUNT_MIN) --m_byCount;
}

void BCMagicBlackHoleApplyInfoPanel::Show(int button, int shown) {
  if (m_apButtons[button]) m_apButtons[button]->m_bShown = shown ? 1 : 0;
}

void BCMagicBlackHoleApplyInfoPanel::UpdateButtons() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  if (m_iMode == BLACK_HOLE_FORM_SINGLE) {
    for (int i = 0; i < BLACK_HOLE_SLOTS; ++i) {
      Show(i, 0);
      Show(BLACK_HOLE_FIRST_READY_MARK + i, i == 0);
    }
    Show(BLACK_HOLE_START_BUTTON, 1);
    Show(BLACK_HOLE_CANCEL_BUTTON, 1);
    return;
  }
  const BlackHoleList list = CopySlots();
  bool allReady = true;
  for (int i = 0; i < BLACK_HOLE_SLOTS; ++i) {
    const bool named = list.aszNames[i][0] != 0;
    const bool ready = list.aiValues[i] != 0;
    Show(i, named && !ready);
    Show(BLACK_HOLE_FIRST_READY_MARK + i, named && ready);
    if (named && !ready) allReady = false;
  }
  const int leader = IsLeader(me);
  Show(BLACK_HOLE_START_BUTTON, leader && allReady);
  Show(BLACK_HOLE_CANCEL_BUTTON, leader);
}

void BCMagicBlackHoleApplyInfoPanel::Draw() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!m_bVisible || !me) return;
  DrawBaseBlended();
  UpdateButtons();
  if (BCDxFont* font = g_pDxFonts[kNameFont]) {
    if (m_iMode == BLACK_HOLE_FORM_SINGLE) {
      font->DrawText(m_iLeft + m_aiNameX[0], m_iTop + m_aiNameY[0], kWhite, me->GetNickName(), DX_FONT_STYLE_PLAIN);
    } else {
      const BlackHoleList list = CopySlots();
      for (int i = 0; i < BLACK_HOLE_SLOTS; ++i)
        if (list.aszNames[i][0] != 0)
          font->DrawText(m_iLeft + m_aiNameX[i], m_iTop + m_aiNameY[i], kWhite, list.aszNames[i], DX_FONT_STYLE_PLAIN);
    }
  }
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

int BCMagicBlackHoleApplyInfoPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  ToEveryButton(handler, x, y);
  return 1;
}

int BCMagicBlackHoleApplyInfoPanel::OnLButtonUp(int x, int y) { return ToButtons(&BCButton::OnLButtonUp, x, y); }
int BCMagicBlackHoleApplyInfoPanel::OnLButtonDown(int x, int y) { return ToButtons(&BCButton::OnLButtonDown, x, y); }
int BCMagicBlackHoleApplyInfoPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCMagicBlackHoleApplyInfoPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCMagicBlackHoleApplyInfoPanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }

/*
 * Keeps a local copy of the party record and turns it into a column of member rows. Opening the
 * window takes the copy, decides from it whether the player leads, and builds the buttons and
 * labels; drawing and mouse handling then work from that copy, so the set of rows changes only on
 * a rebuild. Level, position, HP and MP are instead fetched anew for each drawn row. Polling
 * closes and reopens an open window once the shared change flag is set. Mouse events go to the
 * controls, whose callbacks send the party messages. Pictures are loaded at initialisation and
 * outlive such rebuilds.
 */
#include "windows/social/party_panel.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/party_member_status.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "rules/key_bindings.h"
#include "rules/world_click.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "ui/ui_object.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/social/party_leave_request.h"

namespace {
constexpr int kNationGlobal = 4;
constexpr int kLabelFont = 6;
constexpr int kStatusFont = 6;  // the 9-point normal D3D font
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kCellSize = 128;  // world units of a map cell
constexpr int kTextQuoteOpen = 1494;
constexpr int kTextQuoteClose = 1495;
constexpr int kTextAskLeader = 1162;
constexpr int kBoxLine = 1024;

// Indexed by PartyPanelPicture, so the order here must follow that enum; Init stores each picture
// under the same index.
const char* const kPictures[PARTY_PICTURE_COUNT] = {
    ".\\img\\inter\\party\\party_hp.tga", ".\\img\\inter\\party\\party_hp_down.tga",
    ".\\img\\inter\\party\\party_mp.tga", ".\\img\\inter\\party\\party_mp_down.tga",
    ".\\img\\inter\\party\\party_body.tga"};
// Indexed by the record's class byte; GetPartyClassIcon does the range check, so the table must
// not be read directly with a raw byte.
const char* const kClassIcons[PARTY_CLASS_COUNT] = {
    ".\\img\\inter\\party\\party_knight.tga", ".\\img\\inter\\party\\party_magic.tga",
    ".\\img\\inter\\party\\party_sohwan.tga", ".\\img\\inter\\party\\party_makong.tga"};
const char* const kLeavePicture = ".\\img\\inter\\party\\party_leave";
const char* const kExpelPicture = ".\\img\\inter\\party\\party_chubang";
const char* const kSwitchPicture = ".\\img\\inter\\party\\p_exp";

// The player's name as the party record spells members: the unit's, else
// the character name the main loop keeps.
void OwnName(char (&out)[PARTY_NAME_SIZE]) {
  // The whole buffer is zeroed and at most PARTY_NAME_SIZE - 1 bytes are copied, so the result is
  // terminated however long the source is.
  std::memset(out, 0, sizeof out);
  if (const BCVoUnit* me = g_bcMyUnit.GetUnit()) {
    const char* name = me->GetNickName();
    std::memcpy(out, name, strnlen(name, PARTY_NAME_SIZE - 1));
    return;
  }
  char published[PUBLISHED_NAME_SIZE] = {};
  GetPublishedCharacterName(published);
  std::memcpy(out, published, strnlen(published, PARTY_NAME_SIZE - 1));
}

// An empty first name matches nothing. Without that test a player whose name is not known yet
// would equal an empty leader field and be given the leader's controls. Case is ignored.
int SameName(const char* a, const char* b) { return a[0] != 0 && strncasecmp(a, b, PARTY_NAME_SIZE - 1) == 0; }

int IsHiddenZone(int zone) {
  for (int hidden : PARTY_HIDDEN_ZONES)
    if (zone == hidden) return 1;
  return 0;
}

BCButton* MakeButton(BCButton* button, int id, int x, int y, const char* picture, int8_t kind,
                     UIButtonCallback callback, intptr_t arg1) {
  ButtonDef def;
  def.iId = id;
  def.x = x;
  def.y = y;
  def.pszName = picture;
  def.byKind = kind;
  def.iLArg1 = arg1;
  def.pfnLCallback = callback;
  button->Init(&def, nullptr, nullptr);
  return button;
}

// Gives 0 without a font or when measuring fails.
int TextWidth(BCDxFont* font, const char* text) {
  PlatTextSize size;
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// The left part of a bar, as wide as the fraction of its picture, with the
// texture cut at the same place.
void DrawBar(BCImage* picture, int x, int y, float fraction) {
  if (picture == nullptr) return;
  // The width is cut to whole pixels: a picture 150 wide at 0.5 gives 75, at 0.005 gives 0 and
  // nothing is drawn. The U scale takes the same fraction, so the bar is cropped rather than
  // squeezed.
  const int width = int(float(picture->m_iWidth) * fraction);
  if (width <= 0) return;
  picture->DrawStretched(float(x), float(y), float(width), float(picture->m_iHeight), 0.0f, 0.0f,
                         picture->m_fUScale * fraction, picture->m_fVScale, 0, 1.0f, kWhite);
}
}  // namespace

const char* GetPartyClassIcon(int classByte) {
  return classByte >= 0 && classByte < PARTY_CLASS_COUNT ? kClassIcons[classByte] : nullptr;
}

// The early returns keep the division away from a zero maximum and hold a value above its maximum,
// say 120 of 100, at a full bar.
float GetPartyBarFraction(int64_t value, int64_t maximum) {
  if (maximum <= 0 || value <= 0) return 0.0f;
  if (value >= maximum) return 1.0f;
  return float(double(value) / double(maximum));
}

// The member index arrives as the button's first argument, set in Open. The world click is
// swallowed only when the message was really sent.
int32_t SendPartyExpel(intptr_t member, intptr_t, BCButton*) {
  if (member < 0 || member >= PARTY_MEMBER_MAX) return 0;
  if (!SendPartyMemberMessage29(int(member))) return 0;
  g_bSwallowNextClick = 1;
  return 1;
}

int32_t SendPartyShareToggle(intptr_t, intptr_t, BCButton*) {
  SendPartyMessage119();
  g_bSwallowNextClick = 1;
  return 1;
}

int32_t OnPartyLeaveClicked(intptr_t, intptr_t, BCButton*) {
  SendOwnNameMessage28();
  g_bSwallowNextClick = 1;
  return 1;
}

// Shares the answer handler of the expel box; LeaderAction has already put the chosen name where
// that answer finds it.
int32_t OnPartyLeaderChangeYes(intptr_t a, intptr_t b, BCButton* button) { return OnPartyExpelYes(a, b, button); }

BCPartyPanel::~BCPartyPanel() {
  // Release leaves the pictures alone, so they need their own call here.
  BCPartyPanel::Release();
  ReleasePictures();
}

int BCPartyPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // With 0 this only computes the row origins and cannot trigger a rebuild.
  Layout(0);
  // Frees the set of an earlier Init, which the loop would otherwise overwrite and leak.
  ReleasePictures();
  for (int i = 0; i < PARTY_PICTURE_COUNT; ++i) {
    auto* picture = new BCImage;
    if (!picture->LoadFile(kPictures[i], 0, 0)) {
      delete picture;
      // Pictures loaded before the failing one stay in place and the later slots stay null, which
      // the drawing code checks for.
      WriteErrorLog("Cannot Load [%s]", kPictures[i]);
      return 0;
    }
    m_apPictures[i] = picture;
  }
  return 1;
}

void BCPartyPanel::ReleasePictures() {
  for (BCImage*& picture : m_apPictures) {
    delete picture;
    picture = nullptr;
  }
}

// Each slot is nulled after the delete, because Open, Draw and ToControls take a non-null slot for
// a live control.
void BCPartyPanel::Release() {
  // The controls only: every picture stays until the window goes.
  for (BCButton*& control : m_apButtons) {
    delete control;
    control = nullptr;
  }
  for (BCMenuLabel*& label : m_apLabels) {
    delete label;
    label = nullptr;
  }
  for (BCButton*& control : m_apExtra) {
    delete control;
    control = nullptr;
  }
}

int BCPartyPanel::Toggle() {
  OpenOrClose();
  return 1;
}

int BCPartyPanel::GetShownCount() const {
  const int count = m_party.info.byCount;
  return count < PARTY_MEMBER_MAX ? count : PARTY_MEMBER_MAX;
}

void BCPartyPanel::Open() {
  // An open window is rebuilt, never built twice.
  Release();
  StoreVisible(1);
  g_bReopenPartyPanel = 1;
  // The copy must come before GetShownCount and the leader test, as both read m_party.
  m_party = CopyPartyState();
  const int count = GetShownCount();
  char own[PARTY_NAME_SIZE];
  OwnName(own);
  m_bLeader = count != 0 && SameName(own, m_party.info.szLeader) ? 1 : 0;
  // A window without a party stays open with no controls, so Poll can still fill it when a party
  // forms.
  if (count == 0) return;

  auto* share = new BCToggleButton;
  // Everyone sees the switch, but only the leader's has a callback.
  MakeButton(share, 0, g_iScreenWidth - 141, 151, kSwitchPicture, BUTTON_PICTURE_TGA_2,
             m_bLeader ? SendPartyShareToggle : nullptr, 0);
  share->SetCheck(m_party.info.byMode != 0 ? 1 : 0);
  m_apExtra[0] = share;

  for (int i = 0; i < count; ++i) {
    BCButton* icon = MakeButton(new BCButton, i, m_aiRowX[i], m_aiRowY[i], GetPartyClassIcon(m_party.info.abyClass[i]),
                                BUTTON_PICTURE_SINGLE, nullptr, 0);
    icon->m_bBlend = 1;
    m_apButtons[i] = icon;
  }

  // Slots 0 to count - 1 hold the class icons, the leave and expel buttons follow. With three
  // members a leader fills slots 3, 4 and 5, an ordinary member only slot 3. A full party of eight
  // reaches slot 15, so m_apButtons needs at least 16 entries.
  for (int j = 0; j < count; ++j) {
    const int ownRow = SameName(own, m_party.info.aszMembers[j]);
    if (!m_bLeader && !ownRow) continue;
    // A member has only his own leave button, in the slot after the icons
    // (one, even when the record names him twice).
    const int slot = m_bLeader ? count + j : count;
    if (m_apButtons[slot]) continue;
    m_apButtons[slot] =
        MakeButton(new BCButton, slot, m_aiRowX[j] + 6, m_aiRowY[j] + 41, ownRow ? kLeavePicture : kExpelPicture,
                   BUTTON_PICTURE_TGA_3, ownRow ? OnPartyLeaveClicked : SendPartyExpel, j);
  }

  for (int j = 0; j < count; ++j) {
    auto* label = new BCMenuLabel;
    LabelDef def;
    def.iId = j;
    def.x = m_aiRowX[j] + 49;
    def.y = m_aiRowY[j] + 4;
    def.iFont = kLabelFont;
    def.pszText = m_party.info.aszMembers[j];
    label->Set(0, &def);
    m_apLabels[j] = label;
  }
}

void BCPartyPanel::Close() {
  StoreVisible(0);
  g_bReopenPartyPanel = 0;
  Release();
}

void BCPartyPanel::Reopen() {
  Close();
  Open();
}

void BCPartyPanel::Poll() {
  // The flag is taken only while the window is open; one set while it is closed stays until the
  // first poll after opening. It is cleared before the rebuild, so a change arriving during the
  // rebuild is caught by the next poll.
  if (!m_bVisible || !g_bPartyChanged.exchange(0)) return;
  Reopen();
}

void BCPartyPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// On a screen 1024 wide every row starts at x = 853; y runs from 169 for the first row to 575 for
// the eighth.
void BCPartyPanel::Layout(int moveOnly) {
  for (int i = 0; i < PARTY_MEMBER_MAX; ++i) {
    m_aiRowX[i] = g_iScreenWidth - PARTY_ROW_RIGHT_INSET;
    m_aiRowY[i] = PARTY_ROW_TOP + PARTY_ROW_STEP * i;
  }
  if (moveOnly && m_bVisible) Reopen();
}

int BCPartyPanel::RowAt(int x, int y) const {
  const int count = GetShownCount();
  for (int i = 0; i < count; ++i)
    if (IsPointInRect(m_aiRowX[i], m_aiRowY[i], m_aiRowX[i] + PARTY_ROW_WIDTH, m_aiRowY[i] + PARTY_ROW_HEIGHT, x, y))
      return i;
  return -1;
}

int BCPartyPanel::HitTest(int x, int y) { return m_bVisible && RowAt(x, y) >= 0 ? 1 : 0; }

// The status is found by row number, not by name, so entry and member must stand at the same
// index. The caller keeps row below the shown count.
void BCPartyPanel::DrawRowTexts(int row) {
  // The status of the row, never one past the eighth.
  const PartyMemberStatus s = CopyPartyMemberStatus().aEntries[row];
  BCDxFont* font = g_pDxFonts[kStatusFont];
  const int x = m_aiRowX[row], y = m_aiRowY[row];
  char text[64];
  // Level 0 leaves this line out. Position (1300, 640) shows as cell (10,5).
  if (s.wLevel != 0 && font) {
    std::snprintf(text, sizeof text, "Lv:%d (%d,%d)", int(s.wLevel), s.iX / kCellSize, s.iY / kCellSize);
    font->DrawText(x + 48, y + 18, kWhite, text, DX_FONT_STYLE_PLAIN);
  }
  struct Bar {
    int64_t value, maximum;
    BCImage* picture;
    int barY, textY;
  };
  const Bar bars[2] = {{s.iHP, s.iMaxHP, m_apPictures[PARTY_PICTURE_HP], y + 35, y + 32},
                       {s.wMP, s.wMaxMP, m_apPictures[PARTY_PICTURE_MP], y + 48, y + 45}};
  for (const Bar& bar : bars) {
    // A maximum of zero hides both the bar and its numbers.
    if (bar.maximum == 0) continue;
    // Blending is switched on for this draw only, as all rows share the one picture.
    if (bar.picture) bar.picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    DrawBar(bar.picture, x + 47, bar.barY, GetPartyBarFraction(bar.value, bar.maximum));
    if (bar.picture) bar.picture->m_dwDrawFlags = 0;
    if (!font) continue;
    std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(bar.value),
                  static_cast<long long>(bar.maximum));
    // Centres the numbers: a text 60 wide starts at x + 39 + (168 - 60) / 2, which is x + 93.
    font->DrawText(x + 39 + (PARTY_TEXT_FIELD - TextWidth(font, text)) / 2, bar.textY, kWhite, text,
                   DX_FONT_STYLE_PLAIN);
  }
}

void BCPartyPanel::Draw() {
  const int count = GetShownCount();
  if (!m_bVisible || IsHiddenZone(g_iCurrentZone.load()) || count == 0) return;
  BCImage* body = m_apPictures[PARTY_PICTURE_BODY];
  // The bodies go first, since everything drawn afterwards lies on top of them. The first count
  // slots are the class icons, so each body belongs to a built row.
  for (int i = 0; i < count; ++i)
    if (m_apButtons[i] && body) body->Draw(float(m_aiRowX[i]), float(m_aiRowY[i]), 0, 1.0f, 1.0f);
  for (BCButton* control : m_apButtons)
    if (control) control->Draw();
  for (BCMenuLabel* label : m_apLabels)
    if (label) label->Draw();
  // The switch always shows the record's mode, whatever a click flipped.
  if (m_apExtra[0]) m_apExtra[0]->SetCheck(CopyPartyState().info.byMode != 0 ? 1 : 0);
  for (BCButton* control : m_apExtra)
    if (control) control->Draw();
  for (int i = 0; i < count; ++i) DrawRowTexts(i);
}

// Passes the event to every control, even after one has reacted; the sum is non-zero when at least
// one answered so.
int BCPartyPanel::ToControls(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible) return 0;
  int sum = 0;
  // A callback may rebuild the window: the tables are read afresh each time.
  for (int i = 0; i < PANEL_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) sum += (m_apButtons[i]->*handler)(x, y);
  for (int i = 0; i < PARTY_EXTRA_CONTROLS; ++i)
    if (m_apExtra[i]) sum += (m_apExtra[i]->*handler)(x, y);
  return sum;
}

int BCPartyPanel::OnLButtonUp(int x, int y) { return ToControls(&BCButton::OnLButtonUp, x, y); }
int BCPartyPanel::OnLButtonDown(int x, int y) { return ToControls(&BCButton::OnLButtonDown, x, y); }
int BCPartyPanel::OnRButtonDown(int x, int y) { return ToControls(&BCButton::OnRButtonDown, x, y); }

int BCPartyPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  const int sum = ToControls(&BCButton::OnRButtonUp, x, y);
  // Runs after the controls and reads the count and leader flag itself, so it works on the current
  // rows even if a callback rebuilt them.
  LeaderAction(x, y);
  // The extra 1 makes an open window answer non-zero for a right release anywhere, on a row or
  // not.
  return sum + 1;
}

int BCPartyPanel::OnMouseMove(int, int) { return m_bVisible ? 1 : 0; }

void BCPartyPanel::LeaderAction(int x, int y) {
  const int count = GetShownCount();
  if (count == 0 || !m_bLeader || !IsAltDown()) return;
  char own[PARTY_NAME_SIZE];
  OwnName(own);
  for (int i = 0; i < count; ++i) {
    const char* member = m_party.info.aszMembers[i];
    // The leader's own row is passed over, so the lead cannot be offered to himself.
    if (SameName(own, member)) continue;
    if (!IsPointInRect(m_aiRowX[i], m_aiRowY[i], m_aiRowX[i] + PARTY_ROW_WIDTH, m_aiRowY[i] + PARTY_ROW_HEIGHT, x, y))
      continue;
    // The name is stored globally because the box is answered later, when a rebuild may have
    // replaced m_party.
    std::memset(g_szPartyExpelName, 0, sizeof g_szPartyExpelName);
    std::memcpy(g_szPartyExpelName, member, strnlen(member, PARTY_NAME_SIZE - 1));
    char line[kBoxLine];
    // Here the question is split at its break and the quoted name is put between the first two
    // pieces. The zeroed array makes a missing second piece print as empty.
    if (g_iNationCode == kNationGlobal) {
      char parts[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
      SplitBrText(TextOf(kTextAskLeader), parts);
      std::snprintf(line, sizeof line, "%s %s%s%s %s", parts[0], TextOf(kTextQuoteOpen), g_szPartyExpelName,
                    TextOf(kTextQuoteClose), parts[1]);
    } else {
      FormatQuotedNameText(line, sizeof line, g_szPartyExpelName, kTextAskLeader);
    }
    g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_YES_NO, OnPartyLeaderChangeYes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
    return;
  }
}

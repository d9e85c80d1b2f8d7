/*
 * Draws the tracker of quests in progress near the right edge of the screen and opens the quest
 * journal when one of its lines is clicked. Each Draw works out the shift, rebuilds the list from
 * the player's quest records and then paints, in that order. Base positions come from
 * PlaceControls; the shift is kept apart and handed to the buttons and the list, so mouse input is
 * tested against what the last Draw set.
 */
#include "windows/quest/quest_info_panel.h"

#include <algorithm>
#include <cstdio>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_panel.h"
#include "windows/social/party_panel.h"

int g_bHudNoticeShown = 0;

namespace {
constexpr int kFont = 8, kBoldFont = 4;
constexpr uint32_t kHeaderColor = 0xFFBFF4B1u, kTitleColor = 0xFFD1AF0Fu, kLineColor = 0xFFC8C8C8u;
constexpr int kTextHeader = 1413;
constexpr int kListHeight = 215;
constexpr int kPartyShift = 27, kNoNoticeShift = -66;
const char* const kThumbPicture = ".\\img\\inter\\quest\\quest_bar.tga";
const char* const kTrackPicture = ".\\img\\inter\\quest\\quest_scroll.tga";
const char* const kUpPicture = ".\\img\\inter\\quest\\quest_up";
const char* const kDownPicture = ".\\img\\inter\\quest\\quest_down";
// The windows under which a click on the tracker opens nothing.
constexpr int kBlockingPanels[] = {0, 4, 11, 15, 25, 30, 78, 79, 84, 85, 93};

// Adapter given to AddRequirementLines. It tags each requirement line with the quest id, so a
// click there selects the same quest as a click on the title.
void AddQuestInfoLine(BCUIMsgWindow* window, const char* line, uint32_t color, int questId) {
  window->AddLine(line, color, 0, nullptr, questId, nullptr, nullptr);
}

bool NoBlockingPanelVisible() {
  for (int index : kBlockingPanels)
    if (g_bcUI.IsPanelVisible(index)) return false;
  return true;
}

// Returns null after a failed load, and DrawList then leaves that picture out. The message goes
// through "%s" so that nothing in it is read as a format.
BCImage* LoadOrLog(const char* path, const char* line) {
  auto* image = new BCImage;
  if (image->LoadFile(path, 0, 0)) return image;
  WriteErrorLog("%s", line);
  delete image;
  return nullptr;
}

// A quest the tracker lists: in progress, defined and not an exchange.
const BSQuestDef* TrackedDef(const uint8_t* record) {
  if (record[QUEST_RECORD_STATE_OFFSET] != 0) return nullptr;
  const BSQuestDef* def = g_bcQuestManager.GetQuestDef(QuestRecordId(record));
  return def && def->m_bExchange == 0 ? def : nullptr;
}
}  // namespace

// The class is named because virtual dispatch in a destructor does not reach further derived
// classes. Release nulls its image pointers, so running it earlier as well does no harm.
BCQuestInfoPanel::~BCQuestInfoPanel() { BCQuestInfoPanel::Release(); }

// Horizontal positions hang on the screen width: at 1024 the list is at x 832 and the track at
// 838. Vertical ones are fixed. The shift is not included.
void BCQuestInfoPanel::PlaceControls() {
  const int w = g_iScreenWidth;
  m_iHeaderRight = w - 192;
  m_iHeaderY = 96;
  m_iListX = w - 192;
  m_iListY = 111;
  m_iTrackX = w - 186;
  m_iTrackY = 109;
  m_iDownX = w - 186;
  m_iDownY = 308;
  m_iThumbX = w - 186;
  m_iThumbY = 121;
  m_iThumbW = m_iThumbH = 12;
  m_iThumbTrack = QUEST_INFO_THUMB_TRACK;
}

void BCQuestInfoPanel::SetListLayout() {
  m_details.SetLayoutBox(m_iListX, m_iListY, 0, 0, kListHeight, QUEST_INFO_THUMB_TRACK, MSG_LAYOUT_RIGHT_ALIGNED,
                         g_pDxFonts[kFont], g_pDxFonts[kBoldFont]);
}

int BCQuestInfoPanel::Init(const PanelDef*, int) {
  // Frees the pictures of an earlier Init before the pointers are overwritten.
  delete m_pThumbImage;
  delete m_pTrackImage;
  m_pThumbImage = LoadOrLog(kThumbPicture, "[.\\img\\inter\\quest\\quest_bar.tga Load Error");
  m_pTrackImage = LoadOrLog(kTrackPicture, "[.\\img\\inter\\quest\\quest_scroll.tga Load Error");
  // Must come before SetListLayout and Layout, which read the positions it sets.
  PlaceControls();
  SetListLayout();
  m_details.Clear();
  Layout(0);
  m_iDragMode = 0;
  StoreVisible(1);
  return 1;
}

void BCQuestInfoPanel::Release() {
  delete m_pThumbImage;
  m_pThumbImage = nullptr;
  delete m_pTrackImage;
  m_pTrackImage = nullptr;
  BCPanel::Release();
}

// Takes over a new screen size. The buttons are moved and not rebuilt, and the list keeps its
// lines.
void BCQuestInfoPanel::Relayout(int, const PanelDef*) {
  PlaceControls();
  SetListLayout();
  Layout(1);
}

// Creates both scroll buttons anew, or with moveOnly just moves those that exist.
void BCQuestInfoPanel::Layout(int moveOnly) {
  const struct {
    int x, y;
    const char* picture;
    UIButtonCallback onClick;
  } rows[2] = {{m_iTrackX, m_iTrackY, kUpPicture, OnQuestInfoUpButton},
               {m_iDownX, m_iDownY, kDownPicture, OnQuestInfoDownButton}};
  for (int i = 0; i < 2; ++i) {
    if (moveOnly) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(rows[i].x, rows[i].y);
      continue;
    }
    delete m_apButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = rows[i].x;
    def.y = rows[i].y;
    def.pszName = rows[i].picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = rows[i].onClick;
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&def, this, nullptr);
  }
}

// Moves the tracker into room that other elements leave free: 27 pixels right when no party
// members are shown, 66 up when there is no notice. With neither, the header goes from y 96 to 30.
void BCQuestInfoPanel::UpdateShift() {
  auto* party = dynamic_cast<BCPartyPanel*>(g_bcUI.GetPanel(PARTY_PANEL));
  m_iShiftX = party && party->m_bVisible && party->GetShownCount() > 0 ? 0 : kPartyShift;
  m_iShiftY = g_bHudNoticeShown ? 0 : kNoNoticeShift;
  for (int i = 0; i < 2; ++i)
    if (m_apButtons[i]) {
      m_apButtons[i]->m_iParentOffsetX = m_iShiftX;
      m_apButtons[i]->m_iParentOffsetY = m_iShiftY;
    }
  m_details.m_iOffsetX = m_iShiftX;
  m_details.m_iOffsetY = m_iShiftY;
}

int BCQuestInfoPanel::RebuildList(BCVoUnit* unit) {
  // Read before Clear, because the list is emptied on every frame and the player's scroll position
  // must outlast that.
  const int remembered = m_details.m_iFirst;
  m_details.Clear();
  int n = 0;
  const int held = unit && unit->m_pQuests ? unit->m_wQuestCount : 0;
  for (int i = 0; i < held; ++i) {
    const uint8_t* record = unit->m_pQuests + size_t(i) * QUEST_RECORD_BYTES;
    const BSQuestDef* def = TrackedDef(record);
    if (def == nullptr) continue;
    // Counts quests, not lines; the header shows this number.
    ++n;
    const int id = QuestRecordId(record);
    m_details.AddLine(def->m_pszTitle ? def->m_pszTitle : "", kTitleColor, 0, nullptr, id, nullptr, nullptr);
    AddRequirementLines(unit, def, kLineColor, &m_details, AddQuestInfoLine, QUEST_WRAP_WIDTH, QUEST_TEXT_MAX_LINES, 0);
    m_details.AddLine("", kTitleColor, 0, nullptr, 0, nullptr, nullptr);
  }
  m_iQuestCount = n;
  // The scroll position survives the rebuild, clamped to what is left.
  const int last = std::max(0, m_details.m_iCount - m_details.m_iRows);
  // With 40 lines and 10 rows the last start is 30, so a remembered 35 becomes 30. With fewer
  // lines than rows the bound would be negative; raising it to 0 keeps the clamp range valid.
  m_details.ScrollTo(std::clamp(remembered, 0, last));
  return n;
}

void BCQuestInfoPanel::DrawList() {
  if (BCDxFont* font = g_pDxFonts[kFont]) {
    const char* label = g_bcTextList.GetText(kTextHeader);
    char header[256];
    std::snprintf(header, sizeof header, "%s(%d)", label ? label : "", m_iQuestCount);
    PlatTextSize size{};
    if (!font->GetTextExtent(header, &size)) size = PlatTextSize{};
    // Right-aligned: the measured width is taken off the right edge, so the header grows to the
    // left as the count gains digits.
    font->DrawText(m_iHeaderRight + m_iShiftX - size.cx, m_iHeaderY + m_iShiftY, kHeaderColor, header,
                   DX_FONT_STYLE_PLAIN);
  }
  m_details.Draw(0);
  const int offset = m_details.GetThumbOffset();
  // Without a thumb position the track, both buttons and the thumb are all left undrawn.
  if (offset == -1) return;
  if (m_pTrackImage) m_pTrackImage->Draw(float(m_iTrackX + m_iShiftX), float(m_iTrackY + m_iShiftY), 0, 1.0f, 1.0f);
  for (int i = 0; i < 2; ++i)
    if (m_apButtons[i]) m_apButtons[i]->Draw();
  if (m_pThumbImage)
    m_pThumbImage->Draw(float(m_iThumbX + m_iShiftX), float(m_iThumbY + offset + m_iShiftY), 0, 1.0f, 1.0f);
}

void BCQuestInfoPanel::Draw() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!g_bQuestInfoShown || unit == nullptr) return;
  UpdateShift();
  RebuildList(unit);
  DrawList();
}

void BCQuestInfoPanel::QuestListUp() { m_details.ScrollUp(); }

// A step past the end does not last: RebuildList clamps the position on the next Draw.
void BCQuestInfoPanel::QuestListDown() { m_details.ScrollTo(m_details.m_iFirst + 1); }

int BCQuestInfoPanel::Shown() const { return g_bQuestInfoShown && m_bVisible; }

// Sends one event to both buttons through a member pointer, so all mouse handlers share the null
// check and the sum.
int BCQuestInfoPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  int sum = 0;
  for (int i = 0; i < 2; ++i)
    if (m_apButtons[i]) sum += (m_apButtons[i]->*handler)(x, y);
  return sum;
}

int BCQuestInfoPanel::OnLButtonDown(int x, int y) {
  if (!Shown()) return 0;
  // The list carries the frame's shift itself.
  if (m_details.IsOnThumb(x, y, m_iThumbX, m_iThumbY, m_iThumbW, m_iThumbH)) {
    // The drag lasts until OnLButtonUp; meanwhile each mouse move scrolls the list.
    m_iDragMode = 1;
    return 1;
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCQuestInfoPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // The thumb's top is passed with the vertical shift added, unlike in the IsOnThumb call.
  if (m_iDragMode == 1) m_details.DragThumb(x, y, 0, m_iThumbY + m_iShiftY, m_iThumbTrack);
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

int BCQuestInfoPanel::OnLButtonUp(int x, int y) {
  if (!Shown()) return 0;
  int result = 0;
  if (m_iDragMode == 1) {
    m_iDragMode = 0;
    result = 1;
  }
  result += ToButtons(&BCButton::OnLButtonUp, x, y);
  int questId = 0;
  if (NoBlockingPanelVisible() && m_details.GetValueAt(x, y, &questId)) {
    // The cast gives null when the slot is empty or holds another window. The click on the line is
    // still counted in the result.
    if (auto* journal = dynamic_cast<BCQuestPanel*>(g_bcUI.GetPanel(QUEST_PANEL_ID))) {
      journal->Open();
      g_bcUI.BringPanelToFront(QUEST_PANEL_ID);
      // The quest is selected after the journal has been opened and brought to the front.
      journal->SelectQuestById(questId);
    }
    result += 1;
  }
  return result;
}

int BCQuestInfoPanel::OnRButtonDown(int x, int y) { return Shown() ? ToButtons(&BCButton::OnRButtonDown, x, y) : 0; }

int BCQuestInfoPanel::OnRButtonUp(int x, int y) { return Shown() ? ToButtons(&BCButton::OnRButtonUp, x, y) : 0; }

// The button's arguments are not used; the callback reaches the one tracker through g_bcUI.
int32_t OnQuestInfoUpButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.m_questInfoPanel.QuestListUp();
  return 1;
}

int32_t OnQuestInfoDownButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.m_questInfoPanel.QuestListDown();
  return 1;
}

/*
 * Lists, in two windows that share one class, the quests open to the player and offers a walk to a
 * quest's NPC. OpenWith filters the quest table into two vectors of pointers that the window never
 * deletes, and the tabs merely switch which vector Shown answers. Rows, hit test and scroll range
 * go through Shown, so the range has to be set again when the filter changes. Draw compares a key
 * per visible row with the kept one and lays out text just for rows that differ. A release over
 * the NPC column leads through NpcColumnAt to the walk question.
 */
#include "windows/quest/runnable_quest_panel.h"

#include <cstdio>

#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/npc_position_tables.h"
#include "rules/play_control_state.h"
#include "rules/tables/warp_dest_table.h"
#include "ui/text_services.h"
#include "ui/toggle_button.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_panel.h"

namespace {
constexpr int kFont = 6;
constexpr uint32_t kTitleColor = 0xFF05B7FAu, kWhite = 0xFFFFFFFFu;
// Titles wrap at 190 pixels inside a column of 197, so a line within that limit keeps at least 3
// pixels free on either side.
constexpr int kTitleX = 14, kTitleWidth = 197, kTitleWrap = 190, kTitleLines = 3, kTitleStep = 13;
constexpr int kNpcX = 213, kNpcWidth = 167, kNpcRight = 380;
constexpr int kLevelX = 382, kLevelWidth = 45;
constexpr int kRowText = 16, kRowLineStep = 13, kRowBottom = 54;
constexpr int kNearLevels = 100;
constexpr int kTabNearSlot = 1, kTabAllSlot = 2;
const char* const kTabPictures[2] = {".\\img\\inter\\quest\\questsome", ".\\img\\inter\\quest\\questall"};

// Answers 0 without a font or when measuring fails; a text centred with that width starts at the
// middle of its column.
int Width(BCDxFont* font, const char* text) {
  PlatTextSize size{};
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// Null for a zone outside the table; the row layout skips null texts, so that line stays blank.
const char* ZoneName(int zone) {
  if (zone < 0 || zone >= WARP_DEST_COUNT) return nullptr;
  return g_warpDestTable[zone].pszName;
}

const char* NpcName(int id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  return def ? def->GetName() : nullptr;
}

// Nation code 4 has its own position lookup, codes 0 to 3 share another, and with any other code
// no row shows coordinates.
bool NpcTile(int id, int* x, int* z) {
  if (g_iNationCode == 4) return GetQuestNpcTilePos(id, x, z);
  if (g_iNationCode >= 0 && g_iNationCode <= 3) return GetNpcTilePos(id, x, z);
  return false;
}
}  // namespace

BCRunnableQuestPanel::BCRunnableQuestPanel(int panelId)
    : BCDragListPanel(panelId, DragListGeometry{436, 26, 431, 64, 431, 273, 432, 82, 272, ClosePanelByIndex,
                                                PanelListDownByIndex, PanelListUpByIndex}) {}

void BCRunnableQuestPanel::Layout(int moveOnly) {
  BCDragListPanel::Layout(moveOnly);
  const int nearX = g_iNationCode == 1 ? 16 : 127, allX = g_iNationCode == 1 ? 234 : 270;
  const int xs[2] = {m_iLeft + nearX, m_iLeft + allX};
  const int slots[2] = {kTabNearSlot, kTabAllSlot};
  for (int i = 0; i < 2; ++i) {
    BCButton*& slot = m_apButtons[slots[i]];
    // A move keeps the button objects. The full layout deletes and rebuilds them, and must renew
    // m_pTabNear and m_pTabAll in the same pass because both still point at the deleted tabs.
    if (moveOnly) {
      if (slot) slot->MoveTo(xs[i], m_iTop + 297);
      continue;
    }
    delete slot;
    ButtonDef def;
    def.iId = slots[i];
    def.x = xs[i];
    def.y = m_iTop + 297;
    def.pszName = kTabPictures[i];
    def.byKind = BUTTON_PICTURE_TGA_3;
    // The loop index doubles as the filter value, 0 for near and 1 for all, so the order of the
    // tabs must follow RunnableQuestFilter.
    def.iLArg1 = i;
    def.iLArg2 = m_iPanelId;
    def.pfnLCallback = SetPanelFilterByIndex;
    auto* tab = new BCToggleButton;
    tab->Init(&def, this, nullptr);
    slot = tab;
    (i == 0 ? m_pTabNear : m_pTabAll) = tab;
  }
}

bool BCRunnableQuestPanel::Qualifies(const BSQuestDef& def, int mode, int level, int race, BCVoUnit* unit) {
  if (mode == 0) {
    if (!def.m_bRepeatable) return false;
  } else {
    if (def.m_bRepeatable) return false;
    // Only state 1 bars a one-time quest: with no record, no unit or a record in another state it
    // stays listed.
    const uint8_t* record = unit ? unit->FindQuestEntry(def.m_iQuestId) : nullptr;
    if (record && record[QUEST_ENTRY_STATE] == 1) return false;
  }
  if (level < def.m_wMinLevel || level > def.m_wMaxLevel) return false;
  // The class field counts from 1 and race from 0: a value of 3 admits race 2 alone, while 0 or 5
  // lies outside 1 to 4 and admits everyone.
  const int required = def.m_byRequiredClass;
  return required < 1 || required > 4 || required == race + 1;
}

void BCRunnableQuestPanel::OpenWith(int mode) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  // An open window keeps its lists, so a level gained meanwhile shows only after it is closed and
  // opened again.
  if (unit == nullptr || m_bVisible) return;
  m_iMode = mode;
  ResetFlags();
  StoreVisible(1);
  m_iFilter = RUNNABLE_FILTER_NEAR;
  m_allQuests.clear();
  m_nearQuests.clear();
  const int level = unit->GetLevel(), race = unit->GetClass();
  for (int i = 0; i < g_bcQuestManager.GetListedCount(); ++i) {
    BSQuestDef* def = g_bcQuestManager.GetListedQuest(i);
    if (def == nullptr || !Qualifies(*def, mode, level, race, unit)) continue;
    m_allQuests.push_back(def);
    // Qualifies has already ruled out minimum levels above the player's, so near means up to 100
    // levels below: at level 150 a quest from level 50 is near, one from 49 is in the full list
    // alone.
    if (def->m_wMinLevel >= level - kNearLevels) m_nearQuests.push_back(def);
  }
  m_scrollBar.SetRange(int(m_nearQuests.size()), RUNNABLE_QUEST_ROWS);
  SetTabs();
  // Windows 72 and 73 use the same by-index callbacks, so each button, the scroll arrows included,
  // has to carry its own window's id.
  for (BCButton* button : m_apButtons)
    if (button) button->m_iLArg2 = m_iPanelId;
  m_scrollBar.m_upArrow.m_iLArg2 = m_iPanelId;
  m_scrollBar.m_downArrow.m_iLArg2 = m_iPanelId;
}

void BCRunnableQuestPanel::SetTabs() {
  if (m_pTabNear) m_pTabNear->SetCheck(m_iFilter == RUNNABLE_FILTER_NEAR);
  if (m_pTabAll) m_pTabAll->SetCheck(m_iFilter == RUNNABLE_FILTER_ALL);
}

void BCRunnableQuestPanel::SetQuestFilter(int filter) {
  if (filter != m_iFilter) {
    // Stored before the range is set, because Shown picks its list by the filter.
    m_iFilter = filter;
    m_scrollBar.SetRange(int(Shown().size()), RUNNABLE_QUEST_ROWS);
  }
  // Runs even when the filter did not change, so that both check marks agree with it after a click
  // on the tab already shown.
  SetTabs();
}

const std::vector<BSQuestDef*>& BCRunnableQuestPanel::Shown() const {
  return m_iFilter == RUNNABLE_FILTER_NEAR ? m_nearQuests : m_allQuests;
}

int BCRunnableQuestPanel::ListDown() { return LineUp(); }

int BCRunnableQuestPanel::ListUp() { return LineDown(); }

void BCRunnableQuestPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  DrawFrame();
  LayOutRows();
  DrawKeptRows();
  m_scrollBar.Draw();
}

void BCRunnableQuestPanel::LayOutRows() {
  BCDxFont* font = g_pDxFonts[kFont];
  const std::vector<BSQuestDef*>& list = Shown();
  BCLayoutKey key;
  for (int k = 0; k < RUNNABLE_QUEST_ROWS; ++k) {
    KeptRow& row = m_aKeptRows[k];
    const int i = m_scrollBar.m_iFirst + k;
    // Without a font, past the range or past the list's end the row has no quest. Its key then
    // differs from that of a filled row, which clears the old texts once.
    const BSQuestDef* def =
        font && i >= 0 && i <= m_scrollBar.m_iLast && i < int(list.size()) ? list[size_t(i)] : nullptr;
    int tileX = 0, tileZ = 0;
    const bool hasTile = def && NpcTile(def->m_wNpcId, &tileX, &tileZ);
    key.Clear();
    key.Add(static_cast<const void*>(def));
    if (def != nullptr)
      key.AddFont(font)
          .AddWrapFont()
          .Add(def->m_pszTitle)
          .Add(ZoneName(def->m_byNpcZone))
          .Add(NpcName(def->m_wNpcId))
          .Add(int64_t(hasTile))
          .Add(int64_t(tileX))
          .Add(int64_t(tileZ))
          .Add(int64_t(def->m_wMinLevel));
    if (key == row.key) continue;
    row.key = key;
    row.texts.clear();
    if (def == nullptr) continue;
    const int top = RUNNABLE_QUEST_ROW_TOPS[k];
    // Centres by measured width: a title line of 97 pixels starts at 14 + (197 - 97) / 2 = 64.
    // Positions count from the window's corner, so moving the window needs no new layout.
    const auto centred = [&](int left, int width, int y, uint32_t color, const char* text) {
      if (text == nullptr || *text == 0) return;
      row.texts.push_back(RowText{text, left + (width - Width(font, text)) / 2, y, color});
    };
    char lines[kTitleLines][WRAP_LINE_BYTES] = {};
    const int n = WrapTextToLines(def->m_pszTitle ? def->m_pszTitle : "", kTitleWrap, kTitleLines, lines);
    // In row 0 the three possible lines fall at 50 + 16 = 66, 79 and 92.
    for (int j = 0; j < n && lines[j][0]; ++j)
      centred(kTitleX, kTitleWidth, top + kRowText + kTitleStep * j, kTitleColor, lines[j]);
    centred(kNpcX, kNpcWidth, top + kRowText, kWhite, ZoneName(def->m_byNpcZone));
    centred(kNpcX, kNpcWidth, top + kRowText + kRowLineStep, kWhite, NpcName(def->m_wNpcId));
    if (hasTile) {
      char tile[32];
      std::snprintf(tile, sizeof tile, "(%d,%d)", tileX, tileZ);
      centred(kNpcX, kNpcWidth, top + kRowText + 2 * kRowLineStep, kWhite, tile);
    }
    char level[16];
    std::snprintf(level, sizeof level, " %d", def->m_wMinLevel);
    centred(kLevelX, kLevelWidth, top + kRowText, kWhite, level);
  }
}

void BCRunnableQuestPanel::DrawKeptRows() {
  BCDxFont* font = g_pDxFonts[kFont];
  if (font == nullptr) return;
  for (const KeptRow& row : m_aKeptRows)
    for (const RowText& t : row.texts)
      font->DrawText(m_iLeft + t.x, m_iTop + t.y, t.color, t.text.c_str(), DX_FONT_STYLE_PLAIN);
}

int BCRunnableQuestPanel::OnMouseMove(int x, int y) {
  const int result = BCDragListPanel::OnMouseMove(x, y);
  // A release outside the window ends the move at the next pointer move.
  if (!(g_dwMouseButtons & MOUSE_BUTTON_LEFT)) m_bMoving = 0;
  return result;
}

BSQuestDef* BCRunnableQuestPanel::NpcColumnAt(int px, int py) const {
  const std::vector<BSQuestDef*>& list = Shown();
  // The last index is inclusive; the size test also covers an empty list.
  for (int i = m_scrollBar.m_iFirst; i <= m_scrollBar.m_iLast && i < int(list.size()); ++i) {
    const int k = i - m_scrollBar.m_iFirst;
    if (k < 0 || k >= RUNNABLE_QUEST_ROWS) continue;
    const int top = m_iTop + RUNNABLE_QUEST_ROW_TOPS[k];
    // For row 0 this takes x 214 to 379 and y 67 to 103 from the window's corner; row 1 begins at
    // 111, so a point between the two hits neither.
    if (px > m_iLeft + kNpcX && px < m_iLeft + kNpcRight && py > top + kRowText && py < top + kRowBottom)
      return list[size_t(i)];
  }
  return nullptr;
}

void BCRunnableQuestPanel::OnRelease(int x, int y) {
  if (BSQuestDef* def = NpcColumnAt(x, y)) OfferWalkToQuestNpc(def, this);
}

int OpenNpcList() {
  constexpr int kNpcList = 84;
  BCPanel* list = g_bcUI.GetPanel(kNpcList);
  if (list == nullptr) return 0;
  list->OpenWith(0);
  g_bcUI.BringPanelToFront(kNpcList);
  return 1;
}

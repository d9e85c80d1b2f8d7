// The NPC dialog's script pages: the page text wrapped into lines, the
// menu entries as text buttons running the NPC action table, and the
// in-game menu's zone page with its automatic first choice.
#include <cstdio>
#include <cstring>

#include "Share/price_fee_tables.h"
#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "rules/npc_action_table.h"
#include "rules/warp_fees.h"
#include "ui/message_menu.h"
#include "ui/txt_button.h"
#include "ui/wrap_text.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/quest/npc_dialog_line.h"

namespace {
// With this nation code the entry rows and the text start further left and higher, in BuildPage
// and DrawPage alike.
constexpr int kKelEdition = 3;
constexpr int kPageFont = 6;
constexpr int kWideWidth = 580;
constexpr int kNarrowWidth = 332;
// Text lines, one blank line and the entry rows share these 26 line slots.
constexpr int kPageRows = 26;
constexpr uint32_t kRowColour = 0xFFFFFF00u;
constexpr uint32_t kRowHoverColour = 0xFFFF0000u;
constexpr uint32_t kLineColour = 0xFFFFFFFFu;
// The entry whose label carries the level fee on the narrow page.
constexpr int kFeeEntry = 1;
constexpr int kTextFeeUnit = 58;
constexpr int kEntryAction = NPC_ENTRY_ACTION;
constexpr int kEntryArgument = NPC_ENTRY_ARGUMENT;
constexpr int kEntryStep = NPC_ENTRY_QUEST_STEP;
constexpr int kQuestSteps = QUEST_STEP_COUNT;

BCDxFont* PageFont() { return g_pDxFonts[kPageFont]; }

// Measures "A" in the page font. BuildPage spaces the entry rows by this height and DrawPage the
// text lines, so both must use the same value for the slot arithmetic to fit.
int LineHeight() {
  PlatTextSize size;
  if (BCDxFont* font = PageFont()) font->GetTextExtent("A", &size);
  return size.cy;
}

// Entries with these actions hold a quest id as their argument, so BuildPage filters them through
// IsQuestEntryShown.
bool IsQuestLine(int action) { return action == 18 || action == 20 || action == 121; }

// An entry whose action lies outside this range gets no row at all, so GetNpcAction is asked only
// about actions inside it.
bool IsBoundAction(int action) { return action >= NPC_DIALOG_FIRST_ACTION && action <= NPC_DIALOG_LAST_ACTION; }

// Carries the dialog through WrapText's integer user argument. It lives on BuildPage's stack, so
// StoreLine may use it only during that call.
struct LineSink {
  BCNpcDialog* dialog;
};

void StoreLine(intptr_t user, intptr_t, const char* line) {
  BCNpcDialog* dialog = reinterpret_cast<LineSink*>(user)->dialog;
  // An empty line keeps its place as a single space.
  if (!*line) line = " ";
  // A line of narrow characters may fit the width but not the 120 bytes a
  // stored line holds: it breaks there, between two characters, and the
  // rest starts the next line.
  while (*line && dialog->m_iLineCount < NPC_DIALOG_TEXT_LINES) {
    char* out = dialog->m_aszLines[dialog->m_iLineCount++];
    const int copied = SafeCopyDbcs(out, line, NPC_DIALOG_LINE_BYTES - 1);
    // A copy that takes nothing would repeat on the same text and use up the remaining lines.
    if (copied <= 0) break;
    line += copied;
  }
}

// The label of the narrow page's fee entry: the fee for the player's level,
// nothing to pay up to level 60.
void FeeLabel(const char* label, char* out, size_t size) {
  const char* unit = g_bcTextList.GetText(kTextFeeUnit);
  if (!unit) unit = "";
  // The unit is used without a null check here; BuildPage tests it before asking for a fee label.
  const int level = g_bcMyUnit.GetUnit()->GetLevel();
  if (level <= 60) {
    std::snprintf(out, size, "%s(%d%s)", label, 0, unit);
    return;
  }
  char fee[256];
  // The fee grows with the level twice: the rate looked up for the level is multiplied by the
  // level itself, so level 61 pays GetLevelServiceFee(61) * 61. The cast makes the product 64 bits
  // wide.
  FormatNumberWithCommas(fee, GetLevelServiceFee(level) * int64_t(level));
  std::snprintf(out, size, "%s(%s%s)", label, fee, unit);
}
}  // namespace

// Set by Open, and by OpenWithBack once its script is found. Quest pages and the zone page leave
// it as it was.
int g_iLastNpcKind = 0;

// Hides an entry when its quest is finished (state 1) and not repeatable. A quest the player has
// no record of, or one in progress (state 0), stays listed. A bad id, an undefined quest or an
// absent player hides the entry too.
bool BCNpcDialog::IsQuestEntryShown(int questId) {
  if (questId < 0 || questId >= QUEST_ID_COUNT) return false;
  const BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!def || !unit) return false;
  const uint8_t* entry = unit->FindQuestEntry(questId);
  return !(entry && entry[QUEST_ENTRY_STATE] == 1 && def->m_bRepeatable != 1);
}

// Chooses the next page from the player's progress in the entry's quest, then builds it in place
// of the current one. When a check fails or no page applies, the current page stays.
void BCNpcDialog::OpenQuestPage(const BSScriptRecord* script, int entryIndex) {
  if (!script || entryIndex < 0 || entryIndex >= SCRIPT_ENTRY_COUNT) return;
  const int questId = script->aiEntryValues[entryIndex][kEntryArgument];
  const int step = script->aiEntryValues[entryIndex][kEntryStep];
  if (questId < 0 || questId >= QUEST_ID_COUNT) return;
  const BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!def || !unit) return;
  // The page arrays hold one page per step; a step outside them has none.
  if (step < 0 || step >= kQuestSteps) return;
  const int required = def->m_byRequiredClass;
  // The required class is stored plus one: 3 admits class 2 only and refuses others with text
  // NPC_DIALOG_RACE_TEXT + 2. Values outside 1 to 4 restrict nobody.
  if (required >= 1 && required <= 4 && unit->GetClass() != required - 1) {
    const char* text = g_bcTextList.GetText(NPC_DIALOG_RACE_TEXT + required - 1);
    g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1);
    return;
  }
  int page = 0;
  const uint8_t* record = unit->FindQuestEntry(questId);
  if (!record) {
    page = def->m_aiStartPage[step];
  } else if (record[QUEST_ENTRY_STATE] == 0) {
    // In progress: the page depends on whether the condition of this step is met now.
    page = unit->CheckQuestCondition(questId, unsigned(step), 1) ? def->m_aiFulfilledPage[step]
                                                                 : def->m_aiUnfulfilledPage[step];
  } else if (record[QUEST_ENTRY_STATE] == 1) {
    // A finished quest shows its completed page, or its start page again if repeatable. Other flag
    // values leave page at 0, and nothing opens.
    if (def->m_bRepeatable == 0)
      page = def->m_aiCompletedPage[step];
    else if (def->m_bRepeatable == 1)
      page = def->m_aiStartPage[step];
  }
  if (page == 0) return;
  m_iScriptId = page;
  if (const BSScriptRecord* next = g_bcScriptTable.Find(page)) {
    BuildPage(next, 0, 0);
    m_iMode = 0;
    m_bVisible = 1;
  }
}

// Sets the dialog up as the in-game menu. Returns 1 only when the picture loads; without it the
// window is still laid out, with a background size of 0 by 0.
int BCNpcDialog::InitCentered(const char* picture) {
  m_bVisible = 0;
  m_iKind = NPC_DIALOG_KIND_MENU;
  m_iScriptId = 0;
  m_dwOpenedAt = 0;
  m_iVisibleRows = 14;
  m_iThumbWidth = 16;
  m_iThumbHeight = 23;
  m_iLineCount = 0;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  // The picture at its own size, as the menu's backgrounds: the window is
  // centred on what the player sees.
  delete m_apImages[0];
  // Cleared at once, because a failed load leaves the slot as it is and the size and the result
  // below test it for null.
  m_apImages[0] = nullptr;
  auto* back = new BCImage;
  if (back->Load(picture, GFX_POOL_MANAGED)) {
    back->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    m_apImages[0] = back;
  } else {
    back->Release();
    delete back;
  }
  SetBackgroundSize(m_apImages[0] ? m_apImages[0]->m_iWidth : 0, m_apImages[0] ? m_apImages[0]->m_iHeight : 0);
  Layout(0);
  return m_apImages[0] ? 1 : 0;
}

// Opens the page of the current zone in the narrow width. Returns 0 and leaves the dialog
// untouched when the zone has no script.
int BCNpcDialog::OpenZonePage() {
  const int scriptId = GetZoneNpcTextId(g_iCurrentZone);
  const BSScriptRecord* script = g_bcScriptTable.Find(scriptId);
  if (!script) return 0;
  m_iScriptId = scriptId;
  // Starts the delay that Update waits for before it makes the automatic choice.
  m_dwOpenedAt = timeGetTime();
  BuildPage(script, 0, 1);
  m_iMode = 0;
  m_iImageIndex = 0;
  m_bVisible = 1;
  return 1;
}

// Wraps the text first, because the number of lines decides where the entries go, then filters the
// entries and makes a button for each one left. It does not show the dialog; callers set
// m_bVisible themselves.
void BCNpcDialog::BuildPage(const BSScriptRecord* script, int textIndex, int narrow) {
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  m_iLineCount = 0;
  // Index 1 selects the second text; any other value selects the first.
  const char* text = textIndex == 1 ? script->pszText2 : script->pszText1;
  LineSink sink{this};
  WrapText(text ? text : "", PageFont(), narrow ? kNarrowWidth : kWideWidth, StoreLine, NPC_DIALOG_TEXT_LINES,
           reinterpret_cast<intptr_t>(&sink), 0);
  const int lines = m_iLineCount;

  // Holds the script indexes of the entries to show. If only entries 0 and 2 pass, rows 0 and 1
  // are built from them, so k counts rows while i stays the entry's index in the script.
  int shown[SCRIPT_ENTRY_COUNT];
  int n = 0;
  for (int i = 0; i < SCRIPT_ENTRY_COUNT; ++i) {
    if (!script->apszEntryTexts[i]) continue;
    const int action = script->aiEntryValues[i][kEntryAction];
    if (!IsBoundAction(action)) continue;
    if (IsQuestLine(action) && !IsQuestEntryShown(script->aiEntryValues[i][kEntryArgument])) continue;
    shown[n++] = i;
  }

  // Empties every slot before the new rows go in, so slots past the last new row are null and not
  // left over from the previous page.
  DropRows();

  const int x = g_iNationCode == kKelEdition ? 6 : 14;
  const int y = g_iNationCode == kKelEdition ? 24 : 36;
  // One slot is kept blank between text and entries: with 4 entries, 26 - 1 - 4 = 21 text lines
  // are drawn.
  m_iVisibleLines = kPageRows - 1 - n;
  const int h = LineHeight();
  for (int k = 0; k < n; ++k) {
    const int i = shown[k];
    // Entries follow the text after a blank line, or sit at the bottom when the text is long. With
    // 4 entries, 10 lines put them in slots 11 to 14; 30 lines put them in 22 to 25, below the 21
    // lines drawn.
    const int line = n + lines + 1 <= kPageRows ? lines + 1 + k : kPageRows - n + k;
    char label[512];
    if (narrow && i == kFeeEntry && g_bcMyUnit.GetUnit())
      FeeLabel(script->apszEntryTexts[i], label, sizeof label);
    else
      std::snprintf(label, sizeof label, "%s", script->apszEntryTexts[i]);
    ButtonDef def;
    def.iId = i;
    def.x = m_iLeft + x;
    def.y = m_iTop + y + line * h;
    def.pszName = label;
    def.iLArg1 = m_iNpcKind;
    def.iLArg2 = script->aiEntryValues[i][kEntryArgument];
    def.pfnLCallback = GetNpcAction(script->aiEntryValues[i][kEntryAction]);
    auto* row = new BCNpcLineButton;
    // The row keeps its script record and entry index, the same pair that OpenQuestPage takes.
    row->m_pScript = script;
    row->m_iEntry = i;
    // A label the button refuses (too long) leaves the line empty but
    // clickable where its text would be.
    if (!row->Init(&def, kPageFont, kRowColour, kRowHoverColour)) {
      def.pszName = "";
      row->Init(&def, kPageFont, kRowColour, kRowHoverColour);
      PlatTextSize size;
      if (BCDxFont* font = PageFont()) font->GetTextExtent(label, &size);
      // The right and bottom edges are inclusive: a 50 pixel label at x 100 covers 100 to 149.
      row->SetRect(def.x, def.y, def.x + size.cx - 1, def.y + size.cy - 1);
    }
    m_apRows[k] = row;
  }
  // Every build resets the mode, so a caller that needs another one, as OpenWithBack does, must
  // set it after this call.
  m_iMode = 0;
  ShowScrollButtons(0);
}

// Hides the dialog at once, but deletes the rows only outside a pass. During one it leaves a flag,
// and EndPass calls it again.
void BCNpcDialog::ReleaseControls() {
  m_bVisible = 0;
  m_bInputAllowed = 0;
  if (m_bBusy) {
    m_bReleasePending = 1;
    return;
  }
  m_bReleasePending = 0;
  for (BCTxtButton*& row : m_apRows) {
    delete row;
    row = nullptr;
  }
  FreeRetiredRows();
}

void BCNpcDialog::DropRows() {
  // Inside a mouse pass the old rows live on until the pass ends: one of
  // them may be running the callback that replaces them.
  for (BCTxtButton*& row : m_apRows) {
    if (row && m_bBusy)
      m_retiredRows.push_back(row);
    else
      delete row;
    // Cleared in both cases: a retired row is reachable only through m_retiredRows, so it gets no
    // more events and is deleted once.
    row = nullptr;
  }
}

// Call this only when no row's callback is still running, since that row may be in the list.
void BCNpcDialog::FreeRetiredRows() {
  for (BCTxtButton* row : m_retiredRows) delete row;
  m_retiredRows.clear();
}

// The busy flag must fall first, or ReleaseControls would only postpone itself again.
void BCNpcDialog::EndPass() {
  m_bBusy = 0;
  if (m_bReleasePending) ReleaseControls();
  FreeRetiredRows();
}

// Replaces the page text without building entries. It breaks between characters, not words, at a
// pixel limit or when the line's bytes are full, and returns the number of lines stored. Null text
// gives 0.
int BCNpcDialog::SetPlainText(const char* text) {
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  m_iLineCount = 0;
  BCDxFont* font = PageFont();
  const int limit = g_iNationCode == 4 ? 415 : 290;
  char line[NPC_DIALOG_LINE_BYTES] = {};
  int length = 0;
  // Stores the collected line and starts an empty one. A line without characters is kept as a
  // single space.
  auto store = [&] {
    if (m_iLineCount >= NPC_DIALOG_TEXT_LINES) return;
    std::snprintf(m_aszLines[m_iLineCount++], NPC_DIALOG_LINE_BYTES, "%s", length ? line : " ");
    length = 0;
    line[0] = '\0';
  };
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p;) {
    if (m_iLineCount >= NPC_DIALOG_TEXT_LINES) break;
    // A lead byte just before the terminator counts as one byte, so the step cannot jump over the
    // end of the text.
    int n = PlatIsLeadByte(*p) && p[1] ? 2 : 1;
    // Control bytes, line feeds included, are dropped and do not break the line.
    if (n == 1 && (*p < 32 || *p == 127)) {
      ++p;
      continue;
    }
    // The line is full in bytes: it breaks before this character.
    if (length + n > NPC_DIALOG_LINE_BYTES - 1) store();
    // The character is added on trial so that the font measures the line with it; length still
    // marks the end without it.
    std::memcpy(line + length, p, size_t(n));
    line[length + n] = '\0';
    PlatTextSize size;
    if (font) font->GetTextExtent(line, &size);
    // The length test lets a character wider than the limit stand alone on a line. Without it the
    // loop would never advance.
    if (font && size.cx > limit && length > 0) {
      line[length] = '\0';
      store();
      continue;  // the character starts the next line
    }
    length += n;
    p += n;
  }
  if (length && m_iLineCount < NPC_DIALOG_TEXT_LINES) store();
  return m_iLineCount;
}

int BCNpcDialog::GetRowCount() const {
  int n = 0;
  for (const BCTxtButton* row : m_apRows) n += row ? 1 : 0;
  return n;
}

// Runs the first row's callback by itself once the automatic page has been open long enough.
// Nothing here marks the choice as made: the callback must change the page or hide the dialog, or
// the next Update runs it again.
void BCNpcDialog::Update() {
  if (!m_bVisible || m_iScriptId != NPC_DIALOG_AUTO_CHOICE_PAGE) return;
  // The unsigned difference stays right when the millisecond clock wraps around to zero.
  if (timeGetTime() - m_dwOpenedAt < NPC_DIALOG_AUTO_CHOICE_MS) return;
  BCTxtButton* first = m_apRows[0];
  if (!first || !first->m_pfnLCallback) return;
  // The choice may close the dialog: its row stays until the call returns.
  m_bBusy = 1;
  first->m_pfnLCallback(first->m_iLArg1, first->m_iLArg2, first);
  EndPass();
}

void BCNpcDialog::DrawPage() {
  // The destination lists draw only the rows in view, then the thumb.
  if (m_iMode == 1 || m_iMode == 4) {
    for (int i = m_iFirstVisible; i <= m_iLastVisible && i < NPC_DIALOG_ROW_COUNT; ++i)
      if (i >= 0 && m_apRows[i]) m_apRows[i]->Draw();
    const int offset = GetThumbOffset();
    if (offset != -1 && m_pThumbImage)
      m_pThumbImage->Draw(float(m_iThumbX), float(m_iTrackTop + offset), 0, 1.0f, 1.0f);
    return;
  }
  BCDxFont* font = PageFont();
  if (font) {
    const int x = m_iLeft + (g_iNationCode == kKelEdition ? 6 : 14);
    const int y = m_iTop + (g_iNationCode == kKelEdition ? 32 : 47);
    const int h = LineHeight();
    // An empty string ends the text. Blank lines inside it do not, because they are stored as a
    // single space.
    for (int j = 0; j < m_iVisibleLines && j < NPC_DIALOG_TEXT_LINES && m_aszLines[j][0]; ++j)
      font->DrawText(x, y + j * h, kLineColour, m_aszLines[j], DX_FONT_STYLE_PLAIN);
  }
  for (BCTxtButton* row : m_apRows)
    if (row) row->Draw();
}

// Hands one mouse event to the rows and then to the frame buttons, and adds up their results. The
// busy flag keeps replaced rows alive meanwhile. It is a flag and not a counter, so passes must
// not nest.
template <class Fn>
int BCNpcDialog::PassToRows(Fn fn) {
  m_bBusy = 1;
  int sum = 0;
  for (BCTxtButton* row : m_apRows)
    if (row) sum += fn(*row);
  // The frame buttons outlive the pass: a page change keeps them.
  BCButton* frame[4];
  // Asked for after the rows have run, so the set reflects any page change their callbacks made.
  const int count = FrameButtonsForPass(frame);
  for (int i = 0; i < count; ++i) sum += fn(*frame[i]);
  EndPass();
  return sum;
}

// Returns 1 whenever the dialog is visible, even if no button was hit. Only RowsLButtonUp returns
// the buttons' own sum.
int BCNpcDialog::RowsLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  PassToRows([&](BCButton& row) { return row.OnLButtonDown(x, y); });
  return 1;
}
int BCNpcDialog::RowsLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  return PassToRows([&](BCButton& row) { return row.OnLButtonUp(x, y); });
}
int BCNpcDialog::RowsRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  PassToRows([&](BCButton& row) { return row.OnRButtonDown(x, y); });
  return 1;
}
int BCNpcDialog::RowsRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  PassToRows([&](BCButton& row) { return row.OnRButtonUp(x, y); });
  return 1;
}
int BCNpcDialog::RowsMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  PassToRows([&](BCButton& row) { return row.OnMouseMove(x, y); });
  return 1;
}

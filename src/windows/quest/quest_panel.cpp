/*
 * Draws the quest journal window and handles its input: a list of quests, the selected quest's
 * step texts, and a box of details with giver, requirements and rewards. Open copies the player's
 * state 0 records into m_pQuestRows, and selection, scrolling and drawing then work from that copy
 * until the next opening. Selecting a row wraps its texts and refills the details, while Draw only
 * paints the stored lines. Each scroll range is a first and last index that move together. Button
 * callbacks find the journal through the UI manager, and the requirement, wrapping and walk
 * helpers are free functions that other windows can call.
 */
#include "windows/quest/quest_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/text/code_page.h"
#include "rules/npc_position_tables.h"
#include "rules/player_unit_action.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/walk_to_target.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/set_button.h"
#include "ui/wrap_text.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"

namespace {
constexpr int kFont = 5, kBoldFont = 3;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kGreen = 0xFF00FF00u, kSelected = 0xFFF8E85Fu;
constexpr int kMoneyItem = 48000;
constexpr int kTextMoney = 58, kTextCount = 263, kTextExperience = 34;
constexpr int kTextNpc = 1401, kTextRequirement = 1402, kTextReward = 1403, kTextTile = 1404;
constexpr int kTextLower = 1405, kTextUpper = 1406, kTextSingle = 1407, kTextStep1 = 1489;
constexpr int kTextWalkA = 1494, kTextWalkB = 1495, kTextWalkOffer = 1394, kTextOtherZone = 1393;
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kRowPicture = ".\\img\\inter\\quest\\q_line";

// Places from the image origin.
constexpr int kTitleX = 22;
constexpr int kTitleOneLineY[QUEST_LIST_LINES] = {73, 112, 151};
constexpr int kTitleTwoLineY[QUEST_LIST_LINES][2] = {{72, 87}, {130, 145}, {188, 203}};
constexpr int kTextX = 19, kTextY = 218, kTextStep = 16;
constexpr int kDetailsX = 22, kDetailsY = 318, kDetailsHeight = 235;
constexpr int kRowButtonX = 14, kRowButtonY[QUEST_LIST_LINES] = {70, 110, 150};
// Places from the window corner.
constexpr int kThumbX = 371, kListThumbY = 87, kTextThumbY = 236;
constexpr int kDetailThumbX = 371, kDetailThumbY = 334, kDetailThumbW = 16, kDetailThumbH = 17, kDetailTrack = 216;
constexpr int kListTrackTop = 59, kListTrackLength = 103, kTextTrackTop = 240, kTextTrackLength = 147;
constexpr int kListThumbTravel = 67, kTextThumbTravel = 14;
// Window-relative rectangle that OnLButtonUp tests for the walk offer. It is fixed, so it does not
// follow the scroll position of the details box.
constexpr int kNpcAreaLeft = 18, kNpcAreaTop = 338, kNpcAreaRight = 390, kNpcAreaBottom = 393;

struct ButtonRow {
  int x, y;
  const char* picture;
  UIButtonCallback onClick;
};
// The index in this table is also the button's id and its slot in m_apButtons, so rows can be
// moved or added only as long as that array has a slot for each of them.
const ButtonRow kButtons[] = {
    {376, 26, ".\\img\\inter\\common\\menu_x", OnQuestPanelClose},
    {283, 559, ".\\img\\inter\\common\\poki", OnGiveUpQuest},
    {370, 69, ".\\img\\inter\\common\\sc_up", OnQuestListUpButton},
    {370, 171, ".\\img\\inter\\common\\sc_down", OnQuestListDownButton},
    {370, 218, ".\\img\\inter\\common\\sc_up", OnQuestTextUpButton},
    {370, 268, ".\\img\\inter\\common\\sc_down", OnQuestTextDownButton},
    {370, 316, ".\\img\\inter\\common\\sc_up", OnDetailsUpButton},
    {370, 567, ".\\img\\inter\\common\\sc_down", OnDetailsDownButton},
};
constexpr int kButtonCount = int(std::size(kButtons));

// Answers 0 when the font is missing. WrapQuestLines then never finds a line too wide and breaks
// only at its byte limit.
int MeasureFont5(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size{};
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

// Null when the panel slot is empty or holds another type, since dynamic_cast passes null through.
// Every callback that uses it tests for this and then does nothing.
BCQuestPanel* Journal() { return dynamic_cast<BCQuestPanel*>(g_bcUI.GetPanel(QUEST_PANEL_ID)); }

// Null for an id without a definition, so callers with a doubtful id, such as a quest's NPC, must
// test the answer before printing it.
const char* DefName(uint32_t id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(id);
  return def ? def->GetName() : nullptr;
}

// Never answers null: a zone outside the table or without a name gives an empty string, so the
// result can go straight into a %s.
const char* ZoneName(int zone) {
  if (zone < 0 || zone >= WARP_DEST_COUNT) return "";
  return g_warpDestTable[zone].pszName ? g_warpDestTable[zone].pszName : "";
}

// WrapText's line callback into a message window in one colour.
struct WindowLineTarget {
  BCUIMsgWindow* window;
  QuestLineSink sink;
  uint32_t color;
  int questId;
};

// The user value is the address of the WindowLineTarget that AddWrapped passed to WrapText,
// carried as an integer.
void ToTarget(intptr_t user, intptr_t, const char* line) {
  const auto* target = reinterpret_cast<const WindowLineTarget*>(user);
  target->sink(target->window, line, target->color, target->questId);
}

// The plain sink for windows that do not need to know which quest a line belongs to. The unused
// last parameter is there to match QuestLineSink.
void AddToWindow(BCUIMsgWindow* window, const char* line, uint32_t color, int) {
  window->AddLine(line, color, 0, nullptr, 0, nullptr, nullptr);
}

void AddWrapped(BCUIMsgWindow* window, QuestLineSink sink, const char* text, uint32_t color, int questId, int width,
                int maxLines) {
  // The target lives on this stack frame, so its address is good only for callbacks made before
  // WrapText returns. It must not be kept for later use.
  WindowLineTarget target{window, sink, color, questId};
  WrapText(text, g_pDxFonts[kFont], width, ToTarget, maxLines, reinterpret_cast<intptr_t>(&target), 0);
}

void AddLineTo(BCUIMsgWindow& window, const char* text, uint32_t color) {
  window.AddLine(text, color, 0, nullptr, 0, nullptr, nullptr);
}

// The extra items of a requirement kind; the race index is added to each
// unless the list is fixed.
struct ExtraItems {
  // A null list with count 0 is valid and simply adds no extra items.
  const int* ids;
  int count;
  // Set when the definition's own requirement entries are to be listed before the extra items.
  bool listsEntries;
  bool byRace;
};
// In the lists used with byRace, each number is the item for race 0 and the next three numbers
// belong to races 1 to 3. With race 2, 49224 therefore stands for item 49226.
const int kExtra6[] = {49224, 49228, 49232};
const int kExtra7[] = {49236, 49240, 49244};
const int kExtra8[] = {49224, 49228, 49232, 49236, 49240, 49244, 49212, 49248, 49252};
const int kExtra9[] = {49200, 49212, 49224, 49228, 49232, 49236, 49240, 49244, 49248, 49252, 49256, 49260};
const int kExtra15[] = {49212, 49248, 49252};
const int kExtra16[] = {49256, 49260, 49200};
// These two lists hold final item ids. They are used with byRace off, so nothing is added to them.
const int kExtra31[] = {48442, 48444, 48445, 48447, 48449, 48451, 48453, 48455,
                        48459, 48460, 48463, 48464, 48465, 48468, 48470, 48471};
const int kExtra32[] = {48442, 48445, 48449, 48455, 48463, 48464, 48465, 48471};

// Takes the array by reference so that the count comes from its type and cannot drift from the
// list's contents.
template <size_t N>
ExtraItems Extras(const int (&ids)[N], bool entries, bool byRace) {
  return {ids, int(N), entries, byRace};
}

// Kind 1 shows only the definition's entries, kinds 6 to 9 and 15 to 17 show entries plus race
// items, and kinds 31 and 32 show only their fixed list. Any other kind yields no lines at all, so
// a new kind stays invisible in both the journal and other callers until it gets a case here.
ExtraItems ExtrasOfKind(int kind) {
  switch (kind) {
    case 1: return {nullptr, 0, true, false};
    case 6: return Extras(kExtra6, true, true);
    case 7: return Extras(kExtra7, true, true);
    case 8:
    case 17: return Extras(kExtra8, true, true);
    case 9: return Extras(kExtra9, true, true);
    case 15: return Extras(kExtra15, true, true);
    case 16: return Extras(kExtra16, true, true);
    case 31: return Extras(kExtra31, false, false);
    case 32: return Extras(kExtra32, false, false);
    default: return {nullptr, 0, false, false};
  }
}

// Writes one "have/need" line. The money item is counted from the unit's purse instead of its
// inventory. The long form puts the needed amount before the brackets as well; the short form has
// just the name and the two numbers.
void FormatRequirement(BCVoUnit* unit, int itemId, int64_t need, int longForm, char* out, size_t size) {
  const bool money = itemId == kMoneyItem;
  const int64_t have = money ? unit->GetMoney() : unit->CountItemById(itemId);
  if (money && longForm)
    std::snprintf(out, size, "%lld%s (%lld/%lld)", (long long)need, TextOf(kTextMoney), (long long)have,
                  (long long)need);
  else if (money)
    std::snprintf(out, size, "%s (%lld/%lld)", TextOf(kTextMoney), (long long)have, (long long)need);
  else if (longForm)
    std::snprintf(out, size, "%s %lld%s (%d/%d)", DefName(uint32_t(itemId)), (long long)need, TextOf(kTextCount),
                  int(have), int32_t(uint64_t(need) & 0xFFFFFFFFu));
  else
    std::snprintf(out, size, "%s (%d/%d)", DefName(uint32_t(itemId)), int(have), int32_t(uint64_t(need) & 0xFFFFFFFFu));
}

// One reward entry: money or an item with its amount, wrapped.
void AddRewardEntry(BCUIMsgWindow& window, int itemId, int64_t amount) {
  // Unused entries have item id 0 and are skipped, as are ids without a definition, so callers can
  // loop over all entries without checking them.
  if (itemId == 0 || g_bcVoDefMgr.GetDef(uint32_t(itemId)) == nullptr) return;
  char line[512];
  if (itemId == kMoneyItem)
    std::snprintf(line, sizeof line, "%lld%s", (long long)amount, TextOf(kTextMoney));
  else
    std::snprintf(line, sizeof line, "%s %lld%s", DefName(uint32_t(itemId)), (long long)amount, TextOf(kTextCount));
  AddWrapped(&window, AddToWindow, line, kGreen, 0, QUEST_WRAP_WIDTH, QUEST_TEXT_MAX_LINES);
}

// Only the first reward set is shown. The reward kind decides how the same slots are read: as item
// and amount pairs, as plain item ids, as a range of numbers or as an experience value.
void AddRewardLines(BCUIMsgWindow& window, const BSQuestDef& def) {
  const BSQuestRewardSlots& slots = def.m_aRewardSlots[0];
  char line[512];
  switch (def.m_abyRewardKind[0]) {
    case 2:
      for (int e = 0; e < QUEST_REQ_ENTRIES; ++e) AddRewardEntry(window, slots.Entry(e).iItemId, slots.Entry(e).iCount);
      break;
    case 3:
      // Two different values print as a range and two equal ones as a single value. Slots 10 and
      // 20 give both numbers, each with its own text, while 10 and 10 give one number with the
      // third text.
      if (slots.Low(0) != slots.Low(1))
        std::snprintf(line, sizeof line, "%d%s %d%s", slots.Low(0), TextOf(kTextLower), slots.Low(1),
                      TextOf(kTextUpper));
      else
        std::snprintf(line, sizeof line, "%d%s", slots.Low(0), TextOf(kTextSingle));
      AddLineTo(window, line, kGreen);
      break;
    case 4:
      // Here each slot is a bare item id with no amount beside it, so an amount of 1 is shown.
      for (int s = 0; s < QUEST_SLOT_COUNT; ++s) AddRewardEntry(window, slots.Low(s), 1);
      break;
    case 5:
      std::snprintf(line, sizeof line, "%s %lld", TextOf(kTextExperience), (long long)slots.aiSlot[0]);
      AddLineTo(window, line, kGreen);
      break;
    case 10:
      // Slot 0 carries the experience value for this kind, so the items start at entry 1. Starting
      // at 0 would read the experience as an item.
      for (int e = 1; e < QUEST_REQ_ENTRIES; ++e) AddRewardEntry(window, slots.Entry(e).iItemId, slots.Entry(e).iCount);
      std::snprintf(line, sizeof line, "%s %lld", TextOf(kTextExperience), (long long)slots.aiSlot[0]);
      AddLineTo(window, line, kGreen);
      break;
    case 12: AddLineTo(window, TextOf(1408), kGreen); break;
    case 13: AddLineTo(window, TextOf(1410), kGreen); break;
    case 14:
    case 24: AddLineTo(window, TextOf(1411), kGreen); break;
    case 18: AddLineTo(window, TextOf(1412), kGreen); break;
    case 25: AddLineTo(window, TextOf(1409), kGreen); break;
    case 23:
    case 30: AddRewardEntry(window, 49591, 1); break;
    case 28: AddRewardEntry(window, 49652, 1); break;
    case 38: AddRewardEntry(window, 49726, 1); break;
    default: break;
  }
}

// The first-row formula of a thumb dragged to y on its track; a track of
// no length, or rows that all fit, give row 0.
int RowOfThumb(int rowsBeyond, int y, int trackTop, int trackLength) {
  if (trackLength <= 0 || rowsBeyond <= 0) return 0;
  // Keeps a drag that leaves the track at its nearest end, so the answer stays within 0 and
  // rowsBeyond.
  y = std::clamp(y, trackTop, trackTop + trackLength);
  // Adding 0.49 before the cut rounds to the nearest row without passing the last. With 5 rows
  // beyond and a track of 103, 60 pixels down gives 2.91 + 0.49, so row 3, and the very end gives
  // 5.49, so row 5.
  return int(double(rowsBeyond) * double(y - trackTop) / double(trackLength) + 0.49);
}
}  // namespace

// The id is 16 bits, low byte first: bytes 0x2C and 0x01 give 300. Reading it byte by byte works
// at any alignment within the packed records.
int QuestRecordId(const uint8_t* record) {
  return record[QUEST_RECORD_ID_OFFSET] | (record[QUEST_RECORD_ID_OFFSET + 1] << 8);
}

// Lists what the quest's first step asks for, through the caller's sink, so different windows can
// add the lines in their own way. Nothing is added when the unit, definition, window or sink is
// null. The counts are read from the unit at the time of the call and do not follow later changes.
void AddRequirementLines(BCVoUnit* unit, const BSQuestDef* def, uint32_t color, BCUIMsgWindow* window,
                         QuestLineSink sink, int width, int maxLines, int longForm) {
  if (unit == nullptr || def == nullptr || window == nullptr || sink == nullptr) return;
  const int kind = def->m_abyReqKind[0];
  ExtraItems extras = ExtrasOfKind(kind);
  const int race = unit->GetClass();
  // The race is an offset into groups of four item ids, so a value outside 0 to 3 would name an
  // unrelated item. The extras are dropped in that case, but the definition's own entries are
  // still listed.
  if (extras.byRace && (race < 0 || race > 3)) extras.count = 0;
  char line[512];
  if (extras.listsEntries) {
    for (const BSQuestReqEntry& entry : def->m_aReqSlots[0]) {
      if (entry.iItemId == 0 || g_bcVoDefMgr.GetDef(uint32_t(entry.iItemId)) == nullptr) continue;
      FormatRequirement(unit, entry.iItemId, entry.iCount, longForm, line, sizeof line);
      AddWrapped(window, sink, line, color, def->m_iQuestId, width, maxLines);
    }
  }
  for (int i = 0; i < extras.count; ++i) {
    const int id = extras.ids[i] + (extras.byRace ? race : 0);
    if (g_bcVoDefMgr.GetDef(uint32_t(id)) == nullptr) continue;
    // Each extra item is asked for once. For kind 6 and race 2 the lines are for items 49226,
    // 49230 and 49234, each with a need of 1.
    FormatRequirement(unit, id, 1, longForm, line, sizeof line);
    AddWrapped(window, sink, line, color, def->m_iQuestId, width, maxLines);
  }
}

// Breaks text between characters, not at word ends, and answers the number of lines used. Empty or
// null text still takes one blank line, and a maxLines of 0 or less gives 0 without touching the
// buffer. Text beyond maxLines is cut off. A null measure turns the width test off.
int WrapQuestLines(const char* text, char (*lines)[QUEST_LINE_BYTES], int maxLines, int width,
                   int (*measure)(const char*)) {
  if (maxLines <= 0) return 0;
  int line = 0, used = 0;
  lines[0][0] = 0;
  if (text == nullptr || *text == 0) return 1;
  const int length = int(std::strlen(text));
  for (int i = 0; i < length;) {
    const uint8_t c = uint8_t(text[i]);
    // A lead byte and its trail byte are taken as one step, so a line break can never split a
    // two-byte character. A lead byte at the very end of the text is taken alone.
    const int step = PlatIsLeadByte(c) && i + 1 < length ? 2 : 1;
    // Control characters, line feeds included, are dropped and do not start a new line.
    if (step == 1 && (c < 32 || c == 127)) {
      ++i;
      continue;
    }
    // Two bytes longer than a line, because the trial is put together before the length test: a
    // full line of QUEST_LINE_BYTES - 1 bytes, a two-byte character and the terminator just fit.
    char trial[QUEST_LINE_BYTES + 2];
    std::memcpy(trial, lines[line], size_t(used));
    std::memcpy(trial + used, text + i, size_t(step));
    trial[used + step] = 0;
    const bool full = used + step > QUEST_LINE_BYTES - 1;
    const bool wide = measure && measure(trial) > width;
    // The character that does not fit is not consumed: i stays where it is and the next pass puts
    // it on the new line. The test for used > 0 lets a character wider than the whole width stand
    // alone on a line; without it the loop would never advance.
    if ((full || wide) && used > 0) {
      if (line + 1 >= maxLines) return line + 1;
      ++line;
      used = 0;
      lines[line][0] = 0;
      continue;
    }
    std::memcpy(lines[line] + used, text + i, size_t(step));
    used += step;
    lines[line][used] = 0;
    i += step;
  }
  return line + 1;
}

BCQuestPanel::BCQuestPanel() : BCPanel(QUEST_PANEL_ID) {}

// The qualified call makes it plain that this class's Release runs, which is what virtual dispatch
// inside a destructor would pick anyway.
BCQuestPanel::~BCQuestPanel() { BCQuestPanel::Release(); }

// Screen position of the background image, the base for texts and buttons. Thumbs and hit areas
// are measured from the window corner, m_iLeft and m_iTop, instead, so the two bases must not be
// mixed.
int BCQuestPanel::OriginX() const { return m_iLeft + m_imageOffset[0].x; }
int BCQuestPanel::OriginY() const { return m_iTop + m_imageOffset[0].y; }

// The box is given in screen coordinates, so it has to be set again each time the window moves, as
// Relayout does.
void BCQuestPanel::SetDetailsLayout() {
  m_details.SetLayoutBox(OriginX() + kDetailsX, OriginY() + kDetailsY, 0, 0, kDetailsHeight, kDetailTrack,
                         MSG_LAYOUT_BOX, g_pDxFonts[kFont], g_pDxFonts[kBoldFont]);
}

// The base Init comes first because the control places are worked out from the window's position
// and image offset. A thumb picture that fails to load is logged and left null, and Draw then
// leaves out all three thumbs while the window still works.
int BCQuestPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  // No quests are loaded yet, so the row buttons stay hidden until Open shows one for each quest.
  for (BCSetButton* row : m_apRowButtons)
    if (row) row->m_bShown = 0;
  m_iSelected = 0;
  m_wTextLineCount = 0;
  delete m_pThumbImage;
  m_pThumbImage = new BCImage;
  if (!m_pThumbImage->LoadFile(kThumbPicture, 0, 0)) {
    WriteErrorLog("[%s] Load Error", kThumbPicture);
    delete m_pThumbImage;
    m_pThumbImage = nullptr;
  }
  SetDetailsLayout();
  m_iDetailTrack = kDetailTrack;
  m_iDetailThumbX = kDetailThumbX;
  m_iDetailThumbY = kDetailThumbY;
  m_iDetailThumbW = kDetailThumbW;
  m_iDetailThumbH = kDetailThumbH;
  return 1;
}

// Controls are only moved here, whatever moveOnly says, so the buttons keep their state. The base
// call goes first so that the new origin is the one used.
void BCQuestPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  SetDetailsLayout();
  Layout(1);
}

// With moveOnly set, existing buttons are shifted and missing ones skipped. Otherwise each button
// is deleted and built anew, which makes any BCButton pointer kept elsewhere invalid.
void BCQuestPanel::Layout(int moveOnly) {
  const int X = OriginX(), Y = OriginY();
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonRow& row = kButtons[i];
    if (moveOnly) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(X + row.x, Y + row.y);
      continue;
    }
    delete m_apButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = X + row.x;
    def.y = Y + row.y;
    def.pszName = row.picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = row.onClick;
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&def, this, nullptr);
  }
  for (int k = 0; k < QUEST_LIST_LINES; ++k) {
    if (moveOnly) {
      if (m_apRowButtons[k]) m_apRowButtons[k]->MoveTo(X + kRowButtonX, Y + kRowButtonY[k]);
      continue;
    }
    // The flag is carried over to the new button, so rebuilding while the journal is open does not
    // hide or reveal rows.
    const uint8_t shown = m_apRowButtons[k] ? m_apRowButtons[k]->m_bShown : 0;
    delete m_apRowButtons[k];
    ButtonDef def;
    def.iId = k;
    def.x = X + kRowButtonX;
    def.y = Y + kRowButtonY[k];
    def.pszName = kRowPicture;
    def.byKind = BUTTON_PICTURE_TGA_2B;
    // The visible line, not the quest's index. OnQuestRowButton passes it to SelectQuestRow, which
    // adds the scroll position.
    def.iLArg1 = k;
    def.pfnLCallback = OnQuestRowButton;
    m_apRowButtons[k] = new BCSetButton;
    m_apRowButtons[k]->Init(&def, this, nullptr);
    m_apRowButtons[k]->m_bShown = shown;
  }
}

// Pointers are set to null and the count to 0 after the deletes, so GetSelectedRecord answers null
// from here on and a second call finds nothing left to delete.
void BCQuestPanel::Release() {
  m_wQuestCount = 0;
  delete[] m_pQuestRows;
  m_pQuestRows = nullptr;
  delete m_pThumbImage;
  m_pThumbImage = nullptr;
  for (BCSetButton*& row : m_apRowButtons) {
    delete row;
    row = nullptr;
  }
  BCPanel::Release();
}

int BCQuestPanel::Toggle() {
  OpenOrClose();
  return 1;
}

// Does nothing while the window is already visible, so a changed quest list is not picked up by
// calling it again; Reopen is the way to do that.
void BCQuestPanel::Open() {
  if (m_bVisible) return;
  StoreVisible(1);
  m_details.Clear();
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return;
  delete[] m_pQuestRows;
  m_pQuestRows = nullptr;
  // Only the records the unit says it holds are read.
  const int held = unit->m_pQuests ? unit->m_wQuestCount : 0;
  // Counted first so that the copy can be allocated at its exact size. The loop below must use the
  // same state test, or it would write past the end of the array.
  int count = 0;
  for (int i = 0; i < held; ++i)
    if (unit->m_pQuests[size_t(i) * QUEST_RECORD_BYTES + QUEST_RECORD_STATE_OFFSET] == 0) ++count;
  if (count > 0) {
    m_pQuestRows = new uint8_t[size_t(count) * QUEST_RECORD_BYTES];
    int n = 0;
    for (int i = 0; i < held; ++i) {
      const uint8_t* record = unit->m_pQuests + size_t(i) * QUEST_RECORD_BYTES;
      if (record[QUEST_RECORD_STATE_OFFSET] == 0)
        std::memcpy(m_pQuestRows + size_t(n++) * QUEST_RECORD_BYTES, record, QUEST_RECORD_BYTES);
    }
  }
  // The count has to be stored before SelectQuestRow, because GetSelectedRecord refuses any row
  // that is not below it.
  m_wQuestCount = uint16_t(count);
  for (int k = 0; k < QUEST_LIST_LINES; ++k)
    if (m_apRowButtons[k]) m_apRowButtons[k]->m_bShown = uint8_t(k < count);
  m_iListFirst = 0;
  // The last visible index, inclusive: no quests give -1, two give 1, and three or more give 2.
  m_iListLast = count < 4 ? count - 1 : 2;
  m_iDragMode = QUEST_DRAG_NONE;
  // SelectQuestRow adds m_iListFirst to the line, so the scroll position must be back at 0 before
  // this call or a different quest would be chosen.
  SelectQuestRow(0);
  m_iTextFirst = 0;
  // An empty text gives -1 here, which keeps the drawing loop from running. SelectQuest leaves 0
  // when it finds no definition.
  m_iTextLast = std::min<int>(m_wTextLineCount, QUEST_TEXT_VISIBLE) - 1;
  RefreshRowChecks();
}

void BCQuestPanel::Close() { StoreVisible(0); }

// Close must come first, since Open returns at once for a visible window. Selection and scroll
// positions go back to the top.
void BCQuestPanel::Reopen() {
  Close();
  Open();
}

// The pointer leads into m_pQuestRows and is valid only until the next Open or Release. Null
// covers both an empty journal and a selected index out of range.
const uint8_t* BCQuestPanel::GetSelectedRecord() const {
  if (m_pQuestRows == nullptr || m_wQuestCount == 0 || m_iSelected < 0 || m_iSelected >= m_wQuestCount) return nullptr;
  return m_pQuestRows + size_t(m_iSelected) * QUEST_RECORD_BYTES;
}

// Answers 0 when no quest is selected.
int BCQuestPanel::GetSelectedQuest() {
  const uint8_t* record = GetSelectedRecord();
  return record ? QuestRecordId(record) : 0;
}

void BCQuestPanel::RefreshRowChecks() {
  for (int k = 0; k < QUEST_LIST_LINES; ++k)
    if (m_apRowButtons[k]) m_apRowButtons[k]->SetCheck(m_iSelected - m_iListFirst == k);
}

void BCQuestPanel::SelectQuestRow(int line) {
  for (int k = 0; k < QUEST_LIST_LINES; ++k)
    if (m_apRowButtons[k]) m_apRowButtons[k]->SetCheck(k == line);
  SelectQuest(line + m_iListFirst);
}

// Takes an index into the copied rows. The text state is cleared before the lookup, so a row
// without a record or definition shows no step text from the previous quest.
void BCQuestPanel::SelectQuest(int row) {
  m_wTextLineCount = 0;
  m_iSelected = row;
  m_iTextFirst = 0;
  m_iTextLast = 0;
  const uint8_t* record = GetSelectedRecord();
  const BSQuestDef* def = record ? g_bcQuestManager.GetQuestDef(QuestRecordId(record)) : nullptr;
  if (def == nullptr) return;
  std::memset(m_aszTextLines, 0, sizeof m_aszTextLines);
  int line = 0;
  // Steps are joined until the first one with requirement kind 0, which ends the quest. Every step
  // begins on a fresh line, and one with no text takes up a blank line.
  for (int s = 0; s < QUEST_STEP_COUNT && def->m_abyReqKind[s] != 0 && line < QUEST_TEXT_MAX_LINES; ++s)
    line = WrapDescription(def->m_apszStepText[s] ? def->m_apszStepText[s] : "", line);
  m_wTextLineCount = uint16_t(line);
  m_iTextLast = line > QUEST_TEXT_VISIBLE ? QUEST_TEXT_VISIBLE - 1 : line - 1;
  FillDetails(def);
}

// Titles get at most two lines, matching the two buffers per visible row; the rest of a longer
// title is cut.
int BCQuestPanel::WrapTitle(const char* text, char (*lines)[QUEST_LINE_BYTES]) {
  return WrapQuestLines(text, lines, 2, QUEST_WRAP_WIDTH, MeasureFont5);
}

int BCQuestPanel::WrapDescription(const char* text, int first) {
  // Answering first unchanged lets SelectQuest chain the calls, as the running line count then
  // stays put once the buffer is full.
  if (first < 0 || first >= QUEST_TEXT_MAX_LINES) return first;
  return first +
         WrapQuestLines(text, m_aszTextLines + first, QUEST_TEXT_MAX_LINES - first, QUEST_WRAP_WIDTH, MeasureFont5);
}

// Rebuilds the whole box, with headings in white and their contents in green. The owned amounts
// are those at the moment of selection, so they do not change while the same quest stays selected.
void BCQuestPanel::FillDetails(const BSQuestDef* def) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || def == nullptr) return;
  m_details.Clear();
  char line[512];
  std::snprintf(line, sizeof line, "* %s", TextOf(kTextNpc));
  AddLineTo(m_details, line, kWhite);
  if (const char* name = DefName(def->m_wNpcId)) {
    std::snprintf(line, sizeof line, "%s %s", ZoneName(def->m_byNpcZone), name);
    AddLineTo(m_details, line, kGreen);
  }
  int tileX = 0, tileZ = 0;
  // An NPC without a known place is shown at 0,0, so the line is present either way.
  if (!GetNpcTilePos(def->m_wNpcId, &tileX, &tileZ)) tileX = tileZ = 0;
  std::snprintf(line, sizeof line, "%s %d,%d", TextOf(kTextTile), tileX, tileZ);
  AddLineTo(m_details, line, kGreen);
  if (def->m_apszStepText[1]) {
    std::snprintf(line, sizeof line, "* %s", TextOf(kTextStep1));
    AddLineTo(m_details, line, kWhite);
    AddWrapped(&m_details, AddToWindow, def->m_apszStepText[1], kGreen, def->m_iQuestId, QUEST_WRAP_WIDTH,
               QUEST_TEXT_MAX_LINES);
  }
  std::snprintf(line, sizeof line, "* %s", TextOf(kTextRequirement));
  AddLineTo(m_details, line, kWhite);
  AddRequirementLines(unit, def, kGreen, &m_details, AddToWindow, QUEST_WRAP_WIDTH, QUEST_TEXT_MAX_LINES, 1);
  std::snprintf(line, sizeof line, "* %s", TextOf(kTextReward));
  AddLineTo(m_details, line, kWhite);
  AddRewardLines(m_details, *def);
  m_details.ScrollTo(0);
}

// Moves the view only; the selected quest and its text stay. Since the first and last index shift
// together, the checks must be set again to follow the selection.
void BCQuestPanel::QuestListUp() {
  if (m_wQuestCount > QUEST_LIST_LINES) {
    if (m_iListFirst > 0) {
      --m_iListFirst;
      --m_iListLast;
    }
  } else {
    m_iListFirst = 0;
    m_iListLast = m_wQuestCount - 1;
  }
  RefreshRowChecks();
}

void BCQuestPanel::QuestListDown() {
  if (m_wQuestCount > QUEST_LIST_LINES) {
    if (m_iListLast < m_wQuestCount - 1) {
      ++m_iListFirst;
      ++m_iListLast;
    }
  } else {
    m_iListFirst = 0;
    m_iListLast = m_wQuestCount - 1;
  }
  RefreshRowChecks();
}

void BCQuestPanel::QuestTextUp() {
  if (m_wTextLineCount > QUEST_TEXT_VISIBLE) {
    if (m_iTextFirst > 0) {
      --m_iTextFirst;
      --m_iTextLast;
    }
  } else {
    m_iTextFirst = 0;
    m_iTextLast = m_wTextLineCount - 1;
  }
}

void BCQuestPanel::QuestTextDown() {
  if (m_wTextLineCount > QUEST_TEXT_VISIBLE) {
    if (m_iTextLast < m_wTextLineCount - 1) {
      ++m_iTextFirst;
      ++m_iTextLast;
    }
  } else {
    m_iTextFirst = 0;
    m_iTextLast = m_wTextLineCount - 1;
  }
}

// Takes the wanted first row or line and ignores it when a full page would not fit after it. With
// 8 quests and three visible, 5 is accepted and 6 is ignored.
void BCQuestPanel::SetScroll(int first, int which) {
  if (which == QUEST_SCROLL_LIST) {
    if (first < 0 || m_wQuestCount < first + QUEST_LIST_LINES) return;
    m_iListFirst = first;
    m_iListLast = m_wQuestCount <= QUEST_LIST_LINES ? m_wQuestCount - 1 : first + QUEST_LIST_LINES - 1;
    RefreshRowChecks();
  } else if (which == QUEST_SCROLL_TEXT) {
    if (first < 0 || m_wTextLineCount < first + QUEST_TEXT_VISIBLE) return;
    m_iTextFirst = first;
    m_iTextLast = m_wTextLineCount <= QUEST_TEXT_VISIBLE ? m_wTextLineCount - 1 : first + QUEST_TEXT_VISIBLE - 1;
  }
}

// Pixels from the thumb's top position, or -1 when everything fits and there is no thumb. The
// early return also keeps the divisor above 0. With 8 quests and index 4 last in view, this is 2 *
// 67 / 5 = 26.
int BCQuestPanel::ListThumbOffset() const {
  if (m_wQuestCount <= QUEST_LIST_LINES) return -1;
  return (m_iListLast - (QUEST_LIST_LINES - 1)) * kListThumbTravel / (m_wQuestCount - QUEST_LIST_LINES);
}

int BCQuestPanel::TextThumbOffset() const {
  if (m_wTextLineCount <= QUEST_TEXT_VISIBLE) return -1;
  return (m_iTextLast - (QUEST_TEXT_VISIBLE - 1)) * kTextThumbTravel / (m_wTextLineCount - QUEST_TEXT_VISIBLE);
}

// An unknown id leaves selection and scroll as they are. If an id occurs twice the last one wins,
// because the search does not stop at a match.
void BCQuestPanel::SelectQuestById(int questId) {
  if (m_pQuestRows == nullptr || m_wQuestCount == 0) return;
  int row = -1;
  for (int i = 0; i < m_wQuestCount; ++i)
    if (QuestRecordId(m_pQuestRows + size_t(i) * QUEST_RECORD_BYTES) == questId) row = i;
  if (row < 0) return;
  const int count = m_wQuestCount;
  if (count > QUEST_LIST_LINES) {
    // The quest is placed on the top line unless that would run past the end. Of 10 quests, row 4
    // shows 4 to 6, while row 8 shows 7 to 9 with the quest on the middle line.
    m_iListFirst = row;
    m_iListLast = row + 2;
    if (row + 2 >= count - 1) {
      m_iListLast = count - 1;
      m_iListFirst = count - QUEST_LIST_LINES;
    }
  } else {
    m_iListFirst = 0;
    m_iListLast = count - 1;
  }
  // The scroll range must be final here, because the line passed in is relative to m_iListFirst.
  SelectQuestRow(row - m_iListFirst);
  RefreshRowChecks();
}

void BCQuestPanel::Draw() {
  if (!m_bVisible) return;
  BCPanel::Draw();
  for (int i = 0; i < kButtonCount; ++i)
    if (m_apButtons[i]) m_apButtons[i]->Draw();
  for (BCSetButton* row : m_apRowButtons)
    if (row && row->m_bShown) row->Draw();
  const int X = OriginX(), Y = OriginY();
  BCDxFont* font = g_pDxFonts[kFont];
  for (int i = m_iListFirst; font && m_pQuestRows && i <= m_iListLast && i < m_wQuestCount; ++i) {
    const int k = i - m_iListFirst;
    if (k < 0 || k >= QUEST_LIST_LINES) continue;
    const BSQuestDef* def = g_bcQuestManager.GetQuestDef(QuestRecordId(m_pQuestRows + size_t(i) * QUEST_RECORD_BYTES));
    if (def == nullptr || def->m_pszTitle == nullptr) continue;
    const uint32_t color = i == m_iSelected ? kSelected : kWhite;
    // Two buffers belong to each visible line, so line k owns entries 2k and 2k + 1.
    char(*lines)[QUEST_LINE_BYTES] = m_aszTitleLines + 2 * k;
    BCLayoutKey key;
    key.Add(static_cast<const void*>(def)).Add(def->m_pszTitle).AddFont(font);
    // Titles are measured and wrapped again only when the definition, title pointer or font for
    // this line changes, as after scrolling. A title edited in place behind the same pointer would
    // not be noticed.
    if (key != m_aTitleKeys[k]) {
      m_aTitleKeys[k] = key;
      m_aiTitleLineCount[k] = WrapTitle(def->m_pszTitle, lines);
    }
    if (m_aiTitleLineCount[k] == 1) {
      font->DrawText(X + kTitleX, Y + kTitleOneLineY[k], color, lines[0], DX_FONT_STYLE_PLAIN);
    } else {
      font->DrawText(X + kTitleX, Y + kTitleTwoLineY[k][0], color, lines[0], DX_FONT_STYLE_PLAIN);
      font->DrawText(X + kTitleX, Y + kTitleTwoLineY[k][1], color, lines[1], DX_FONT_STYLE_PLAIN);
    }
  }
  const uint8_t* selected = GetSelectedRecord();
  if (font && selected && g_bcQuestManager.GetQuestDef(QuestRecordId(selected))) {
    for (int j = m_iTextFirst; j <= m_iTextLast && j < m_wTextLineCount; ++j)
      if (j >= 0)
        font->DrawText(X + kTextX, Y + kTextY + kTextStep * (j - m_iTextFirst), kWhite, m_aszTextLines[j],
                       DX_FONT_STYLE_PLAIN);
  }
  m_details.Draw(0);
  if (m_pThumbImage) {
    const int list = ListThumbOffset(), text = TextThumbOffset(), details = m_details.GetThumbOffset();
    if (list != -1) m_pThumbImage->Draw(float(m_iLeft + kThumbX), float(m_iTop + kListThumbY + list), 0, 1.0f, 1.0f);
    if (text != -1) m_pThumbImage->Draw(float(m_iLeft + kThumbX), float(m_iTop + kTextThumbY + text), 0, 1.0f, 1.0f);
    if (details != -1)
      m_pThumbImage->Draw(float(m_iLeft + m_iDetailThumbX), float(m_iTop + m_iDetailThumbY + details), 0, 1.0f, 1.0f);
  }
}

// Calls one mouse handler on every control, without stopping at the first that reacts. Hidden row
// buttons are left out, so an empty list line cannot be clicked.
void BCQuestPanel::ForEachControl(int (BCButton::*handler)(int, int), int x, int y) {
  for (BCSetButton* row : m_apRowButtons)
    if (row && row->m_bShown) (row->*handler)(x, y);
  for (int i = 0; i < kButtonCount; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*handler)(x, y);
}

// Thumbs are tested before the buttons, and a press on one starts a drag and does not reach the
// controls. The answer is 1 for any press while the window is visible, whatever was hit.
int BCQuestPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  const int list = ListThumbOffset(), text = TextThumbOffset();
  if (list != -1 && IsPointInRect(m_iLeft + 368, m_iTop + 85 + list, m_iLeft + 385, m_iTop + 103 + list, x, y)) {
    m_iDragMode = QUEST_DRAG_LIST;
  } else if (text != -1 &&
             IsPointInRect(m_iLeft + 368, m_iTop + 234 + text, m_iLeft + 385, m_iTop + 258 + text, x, y)) {
    m_iDragMode = QUEST_DRAG_TEXT;
  } else if (m_details.IsOnThumb(x, y, m_iLeft + m_iDetailThumbX, m_iTop + m_iDetailThumbY, m_iDetailThumbW,
                                 m_iDetailThumbH)) {
    m_iDragMode = QUEST_DRAG_DETAILS;
  } else {
    ForEachControl(&BCButton::OnLButtonDown, x, y);
  }
  return 1;
}

int BCQuestPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  // The drag goes on wherever the mouse is, as only the height counts for the list and text
  // thumbs. It ends in OnLButtonUp or when the journal is opened again.
  switch (m_iDragMode) {
    case QUEST_DRAG_LIST:
      SetScroll(RowOfThumb(m_wQuestCount - QUEST_LIST_LINES, y, m_iTop + kListTrackTop, kListTrackLength),
                QUEST_SCROLL_LIST);
      break;
    case QUEST_DRAG_TEXT:
      SetScroll(RowOfThumb(m_wTextLineCount - QUEST_TEXT_VISIBLE, y, m_iTop + kTextTrackTop, kTextTrackLength),
                QUEST_SCROLL_TEXT);
      break;
    case QUEST_DRAG_DETAILS: m_details.DragThumb(x, y, 0, m_iTop + m_iDetailThumbY, m_iDetailTrack); break;
    default: break;
  }
  ForEachControl(&BCButton::OnMouseMove, x, y);
  return 1;
}

int BCQuestPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_iDragMode = QUEST_DRAG_NONE;
  ForEachControl(&BCButton::OnLButtonUp, x, y);
  // Visibility is tested again because a callback run by ForEachControl, such as the close
  // button's, may have just closed the window.
  if (m_bVisible && IsPointInRect(m_iLeft + kNpcAreaLeft, m_iTop + kNpcAreaTop, m_iLeft + kNpcAreaRight,
                                  m_iTop + kNpcAreaBottom, x, y)) {
    const uint8_t* record = GetSelectedRecord();
    if (record) OfferWalkToQuestNpc(g_bcQuestManager.GetQuestDef(QuestRecordId(record)), this);
  }
  return 1;
}

int BCQuestPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  ForEachControl(&BCButton::OnRButtonDown, x, y);
  return 1;
}

int BCQuestPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ForEachControl(&BCButton::OnRButtonUp, x, y);
  return 1;
}

// Answers 1 when a message box was put up and 0 when there is no definition, NPC name or known
// position. An NPC in another zone only gets a notice, since the walk is offered within the
// current zone alone.
int OfferWalkToQuestNpc(const BSQuestDef* def, BCPanel* window) {
  if (def == nullptr) return 0;
  const char* name = DefName(def->m_wNpcId);
  float wx = 0, wz = 0;
  if (name == nullptr || !GetNpcWorldPos(def->m_wNpcId, &wx, &wz)) return 0;
  if (g_iCurrentZone != def->m_byNpcZone) {
    g_bcUI.ShowMsgBox(TextOf(kTextOtherZone), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return 1;
  }
  char question[1024];
  std::snprintf(question, sizeof question, "%s%s%s%s", TextOf(kTextWalkA), name, TextOf(kTextWalkB),
                TextOf(kTextWalkOffer));
  // The window travels through the box as a plain integer, so the panel must still exist when the
  // player answers. WalkToNpcOk takes a null window to mean there is nothing to close.
  g_bcUI.ShowMsgBox(question, MESSAGE_TYPE_YES_NO, WalkToNpcOk, OnMsgBoxClose, def->m_wNpcId,
                    reinterpret_cast<intptr_t>(window), 0, 0, 0, 0);
  return 1;
}

// Looks the position up again from the id, as the box carries only the id and the window. The box
// and the window are closed here only once the walk has started.
int32_t WalkToNpcOk(intptr_t npcId, intptr_t window, BCButton*) {
  float x = 0, z = 0;
  if (!GetNpcWorldPos(int(npcId), &x, &z)) return 1;
  if (AutoWalkToPos(x, z)) {
    g_bcUI.CloseMsgBox();
    if (window) reinterpret_cast<BCPanel*>(window)->Close();
  }
  return 1;
}

int32_t OnQuestPanelClose(intptr_t, intptr_t, BCButton*) {
  if (Journal()) g_bcUI.CloseQuestPanel();
  return 1;
}

// Sends the request with the quest's id and leaves the copied rows alone, so the quest stays in
// the open journal until the list is read again.
int32_t OnGiveUpQuest(intptr_t, intptr_t, BCButton*) {
  BCQuestPanel* journal = Journal();
  if (g_bcMyUnit.GetUnit() == nullptr || journal == nullptr) return 1;
  const uint8_t* record = journal->GetSelectedRecord();
  if (record) SendPlayerUnitAction(QUEST_GIVE_UP_CMD, uint32_t(QuestRecordId(record)), 0);
  return 1;
}

int32_t OnQuestListUpButton(intptr_t, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->QuestListUp();
  return 1;
}

int32_t OnQuestListDownButton(intptr_t, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->QuestListDown();
  return 1;
}

int32_t OnQuestTextUpButton(intptr_t, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->QuestTextUp();
  return 1;
}

int32_t OnQuestTextDownButton(intptr_t, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->QuestTextDown();
  return 1;
}

int32_t OnQuestRowButton(intptr_t line, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->SelectQuestRow(int(line));
  return 1;
}

int32_t OnDetailsUpButton(intptr_t, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->m_details.ScrollUp();
  return 1;
}

int32_t OnDetailsDownButton(intptr_t, intptr_t, BCButton*) {
  if (BCQuestPanel* journal = Journal()) journal->m_details.ScrollTo(journal->m_details.m_iFirst + 1);
  return 1;
}

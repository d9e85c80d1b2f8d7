/*
 * Runs the chat window, which holds a main pane and a system pane of wrapped lines, a row of
 * channel tabs, control buttons and two draggable scroll thumbs. Incoming text goes through Wrap,
 * which splits it to width and appends the pieces to one pane. Layout creates the buttons, and the
 * mode methods then set their m_bShown flags, which hit testing, mouse input and drawing all obey.
 * The compact, size, balloon and channel settings live in globals shared with other code, so
 * changing one has no full effect on the controls until the matching update method runs.
 */
#include "windows/social/chat_panel.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Share/chat_channel.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_def_mgr.h"
#include "rules/key_bindings.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/set_button.h"
#include "ui/ui_text_draw.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/ui.h"
#include "windows/social/chat_line_wrap.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kMyConsignment = 78;
constexpr int kTradeConsignment = 79;

// One row per size mode, reached through GetChatSizeMode, which does the range check.
const ChatSizeMode kSizeModes[CHAT_SIZE_MODES] = {
    {214, 9, 70, 214, 168, 2, 178},
    {370, 18, 226, 370, 323, 2, 334},
    {525, 27, 381, 533, 485, 2, 489},
};

struct TabRow {
  const char* image;
  int channel;
};
// The order is the order on screen, while other code speaks in channel numbers. The first tab is
// channel 3 and channel 0 stands second, so convert with ChatTabChannel and ChatTabPosition.
const TabRow kTabs[CHAT_TAB_COUNT] = {
    {".\\img\\inter\\chat\\chat_stand", 3},  {".\\img\\inter\\chat\\chat_toget", 0},
    {".\\img\\inter\\chat\\chat_party", 1},  {".\\img\\inter\\chat\\chat_guild", 4},
    {".\\img\\inter\\chat\\chat_yunhab", 5}, {".\\img\\inter\\chat\\chat_wis", 2},
    {".\\img\\inter\\chat\\chat_baw", 6},
};

// Declared early because the control table below takes their addresses.
int32_t OnBalloonsOn(intptr_t, intptr_t, BCButton*);
int32_t OnBalloonsOff(intptr_t, intptr_t, BCButton*);

// Where each control stands after the first layout, from the window's
// left edge and from the screen's bottom (the tabs' row and the lower
// controls keep these places in every size mode; controls 0, 7 and 8 move
// with the top).
struct ControlRow {
  const char* image;
  int8_t kind;
  int dx, bottomRise;
  UIButtonCallback callback;
};
// The row number is also the index in m_apButtons, and UpdateChatModeButtons, HideChatTabs and
// ShowChatTabs use literal indices. Reordering rows means changing those lists too. The zero rises
// of rows 7 and 8 are placeholders that Layout overrides.
const ControlRow kControls[CHAT_CONTROL_COUNT] = {
    {".\\img\\inter\\common\\sc_up", BUTTON_PICTURE_TGA_3, 2, 213, OnChatScrollUp},
    {".\\img\\inter\\common\\sc_down", BUTTON_PICTURE_TGA_3, 2, 62, OnChatScrollDown},
    {".\\img\\inter\\common\\menu_small0.tga", BUTTON_PICTURE_SINGLE, 306, 45, OnChatModeButton},
    {".\\img\\inter\\common\\menu_big0.tga", BUTTON_PICTURE_SINGLE, 306, 45, OnChatModeButton},
    {".\\img\\inter\\chat\\space10.tga", BUTTON_PICTURE_SINGLE, 328, 45, OnChatSizeButton},
    {".\\img\\inter\\chat\\space20.tga", BUTTON_PICTURE_SINGLE, 328, 45, OnChatSizeButton},
    {".\\img\\inter\\chat\\space30.tga", BUTTON_PICTURE_SINGLE, 328, 45, OnChatSizeButton},
    {".\\img\\inter\\common\\sc_up", BUTTON_PICTURE_TGA_3, 2, 0, OnChatScrollChatUp},
    {".\\img\\inter\\common\\sc_down", BUTTON_PICTURE_TGA_3, 2, 0, OnChatScrollChatDown},
    {".\\img\\inter\\chat\\pungsun0.tga", BUTTON_PICTURE_SINGLE, 328, 67, OnBalloonsOn},
    {".\\img\\inter\\chat\\pungsun1.tga", BUTTON_PICTURE_SINGLE, 328, 67, OnBalloonsOff},
    {".\\img\\inter\\chat\\chat_ob.tga", BUTTON_PICTURE_SINGLE, 328, 89, OnChatOptionButton},
};
constexpr int kTabX = 20;
constexpr int kTabRise = 45;

const char* const kCompactStrip = ".\\img\\inter\\chat\\chat_small.tga";
const char* const kMainThumb = ".\\img\\inter\\chat\\chat_bar.tga";
const char* const kSystemThumb = ".\\img\\inter\\chat\\chat_bar2.tga";
const char* const kSystemFrame = ".\\img\\inter\\chat\\chat_sys.tga";
const char* const kIndicators[2] = {".\\img\\inter\\chat\\han.tga", ".\\img\\inter\\chat\\eng.tga"};

// Null if the panel is missing or is of another type, so callers test it.
BCChatPanel* ChatWindow() { return dynamic_cast<BCChatPanel*>(g_bcUI.GetPanel(CHAT_PANEL_ID)); }

// Shared by both balloon callbacks. The flag is set before the buttons are refreshed, because
// UpdateBalloonButtons reads it to choose which of the two, standing at the same place, is shown.
int32_t SetBalloons(int on) {
  g_bBalloonMode = on;
  if (const char* text = g_bcTextList.GetText(on ? CHAT_TEXT_BALLOONS_ON : CHAT_TEXT_BALLOONS_OFF))
    AddSystemChatMsg(text);
  if (BCChatPanel* chat = ChatWindow()) chat->UpdateBalloonButtons();
  return 1;
}
int32_t OnBalloonsOn(intptr_t, intptr_t, BCButton*) { return SetBalloons(1); }
int32_t OnBalloonsOff(intptr_t, intptr_t, BCButton*) { return SetBalloons(0); }

// Hands the caller an image it must delete, or null if the file did not load. The drawing code
// tests for null, so a missing picture only leaves a gap.
BCImage* LoadOptional(const char* path) {
  auto* image = new BCImage;
  if (image->Load(path, GFX_POOL_MANAGED)) return image;
  delete image;
  return nullptr;
}

// Assembles a little-endian value byte by byte, so p needs no alignment. Bytes 2C 01 00 00 give
// 300.
int32_t ReadI32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Has the shape WrapChatText expects of a measuring function; the font travels through it as an
// untyped pointer.
int WidthIn(const char* text, void* font) { return UiTextWidth(static_cast<BCDxFont*>(font), nullptr, text); }

int In(int left, int top, int right, int bottom, int x, int y) {
  return left <= x && x <= right && top <= y && y <= bottom;
}
}  // namespace

// A mode outside the table falls back to row 0, so the reference is always valid.
const ChatSizeMode& GetChatSizeMode(int mode) { return kSizeModes[mode >= 0 && mode < CHAT_SIZE_MODES ? mode : 0]; }

int ChatTabChannel(int position) { return position >= 0 && position < CHAT_TAB_COUNT ? kTabs[position].channel : -1; }

// Channel 4 gives position 3; a channel without a tab gives -1, which callers must test before
// indexing.
int ChatTabPosition(int channel) {
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (kTabs[i].channel == channel) return i;
  return -1;
}

int ChatSizeModeNow() { return g_chatWindowFlags.iChatSize; }
int ChatCompactNow() { return g_chatWindowFlags.bChatMode; }
int SpeechBalloonsNow() { return g_bBalloonMode; }

// Reads three consecutive 32-bit fields at offsets 8, 12 and 16, so the record must hold at least
// 20 bytes.
void ReadChatLinkSpan(const uint8_t record[ITEM_LINK_RECORD_SIZE], int* item, int* first, int* last) {
  *item = ReadI32(record + 8);
  *first = ReadI32(record + 12);
  *last = ReadI32(record + 16);
}

BCChatPanel::~BCChatPanel() { ReleasePictures(); }

// Nulls each pointer after deleting it, which lets Init, Release and the destructor all call this
// in any order.
void BCChatPanel::ReleasePictures() {
  for (BCImage** p :
       {&m_pCompactStrip, &m_pMainThumb, &m_pSystemThumb, &m_pSystemFrame, &m_apIndicator[0], &m_apIndicator[1]}) {
    delete *p;
    *p = nullptr;
  }
}

int BCChatPanel::Init(const PanelDef* def, int arg) {
  const int loaded = BCPanel::Init(def, arg);
  m_mainPane.SetLayoutChat(CHAT_INIT_ROWS);
  m_systemPane.SetLayout1();
  // The buttons must exist before the tab checks and mode updates below, since those skip missing
  // buttons silently.
  Layout(0);
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (Tab(i)) Tab(i)->SetCheck(kTabs[i].channel == g_iChatChannel ? 1 : 0);
  m_bMainThumbDrag = m_bSystemThumbDrag = 0;
  // Drops the pictures of an earlier Init before the loads overwrite the pointers.
  ReleasePictures();
  m_pCompactStrip = LoadOptional(kCompactStrip);
  m_pMainThumb = LoadOptional(kMainThumb);
  m_pSystemThumb = LoadOptional(kSystemThumb);
  m_pSystemFrame = LoadOptional(kSystemFrame);
  for (int i = 0; i < 2; ++i) m_apIndicator[i] = LoadOptional(kIndicators[i]);
  UpdateChatModeButtons();
  ChatSizeChanged();
  UpdateBalloonButtons();
  m_systemPane.SetOrigin(BgX(), BgY() - CHAT_SYSTEM_PANE_RISE);
  ResetSlots();
  return loaded;
}

void BCChatPanel::Release() {
  ReleasePictures();
  BCPanel::Release();
}

int BCChatPanel::Toggle() {
  OpenOrClose();
  return 1;
}

void BCChatPanel::Open() { StoreVisible(1); }
void BCChatPanel::Close() { StoreVisible(0); }

void BCChatPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// Places each control and tab. With moveOnly set the existing buttons are moved and keep their
// state; otherwise they are deleted and created again, which also loses the check marks and shown
// flags set earlier.
void BCChatPanel::Layout(int moveOnly) {
  const int H = g_iScreenHeight;
  for (int i = 0; i < CHAT_CONTROL_COUNT + CHAT_TAB_COUNT; ++i) {
    int x, y;
    if (i < CHAT_CONTROL_COUNT) {
      const ControlRow& row = kControls[i];
      x = m_iLeft + row.dx;
      // Measured up from the screen's bottom: at a height of 768 the down arrow, with rise 62,
      // lands at 706.
      y = H - row.bottomRise;
      // These three follow the window's top instead, which differs by size mode. ChatSizeChanged
      // repeats the same offsets, so keep both places in step.
      if (i == CHAT_CTL_UP) y = m_iTop + 1;
      if (i == CHAT_CTL_SYSTEM_UP) y = m_iTop - 99;
      if (i == CHAT_CTL_SYSTEM_DOWN) y = m_iTop - 20;
    } else {
      x = m_iLeft + kTabX + CHAT_TAB_STEP * (i - CHAT_CONTROL_COUNT);
      y = H - kTabRise;
    }
    if (moveOnly) {
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(x, y);
      continue;
    }
    delete m_apButtons[i];
    ButtonDef def;
    def.iId = i;
    def.x = x;
    def.y = y;
    BCButton* button;
    if (i < CHAT_CONTROL_COUNT) {
      def.pszName = kControls[i].image;
      def.byKind = kControls[i].kind;
      def.pfnLCallback = kControls[i].callback;
      button = new BCButton;
    } else {
      const TabRow& tab = kTabs[i - CHAT_CONTROL_COUNT];
      def.pszName = tab.image;
      def.byKind = BUTTON_PICTURE_TGA_2;
      // The tab's callback receives the channel, not the position, as its first argument.
      def.iLArg1 = tab.channel;
      def.pfnLCallback = OnChatTab;
      button = new BCSetButton;
    }
    button->Init(&def, this, nullptr);
    m_apButtons[i] = button;
  }
}

int BCChatPanel::ControlShown(int i) const { return m_apButtons[i] && m_apButtons[i]->m_bShown ? 1 : 0; }

void BCChatPanel::ShowControl(int i, int shown) {
  if (m_apButtons[i]) m_apButtons[i]->m_bShown = shown ? 1 : 0;
}

// Changes the check marks only; the current channel and the saved option stay as they are.
// SelectChatTab is the one that switches.
void BCChatPanel::CheckTabButton(int code) {
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (Tab(i)) Tab(i)->SetCheck(kTabs[i].channel == code ? 1 : 0);
}

void BCChatPanel::SelectChatTab(int code) {
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (Tab(i) && kTabs[i].channel != code) Tab(i)->SetCheck(0);
  // A code without a tab leaves every tab unchecked, yet it is still stored as the channel and
  // saved below.
  if (const int at = ChatTabPosition(code); at >= 0 && Tab(at)) Tab(at)->SetCheck(1);
  g_iChatChannel = code;
  if (BCPanel* options = g_bcUI.GetPanel(CHAT_OPTION_PANEL_ID)) options->Close();
  // Changes a copy of the whole record so the other options go out unchanged. Publishing comes
  // before saving because SaveClientOptions is not handed the copy.
  ClientOptions options = g_clientOptions;
  options.m_iChatType = code;
  PublishClientOptions(options);
  SaveClientOptions();
}

// -- Lines

void BCChatPanel::Wrap(BCUIMsgWindow& pane, const char* text, uint32_t colour, int bold, const char* sender,
                       const ItemLinkBlock* links, const uint8_t* linkMap) {
  // The wrap is measured in the font the bold flag selects, so the same text can break at
  // different places when bold.
  BCDxFont* font = g_pDxFonts[bold ? CHAT_BOLD_FONT : CHAT_NORMAL_FONT];
  const std::vector<ChatWrapSegment> segments = WrapChatText(text, linkMap, WidthIn, font);
  for (size_t i = 0; i < segments.size(); ++i) {
    const ChatWrapSegment& s = segments[i];
    uint8_t map[MSG_LINE_TEXT_SIZE] = {};
    // Copies at most one byte less than the buffer, so the last entry stays zero even when a
    // segment's map is longer.
    if (linkMap) std::memcpy(map, s.map.data(), std::min(s.map.size(), sizeof map - 1));
    // Only the first segment carries the sender; a text wrapped into three lines names its sender
    // once.
    pane.AddLine(s.text.c_str(), colour, bold, i == 0 ? sender : nullptr, 0, links, linkMap ? map : nullptr);
  }
}

void BCChatPanel::AddChatText(const char* text, uint32_t colour, int bold, const char* sender) {
  Wrap(m_mainPane, text, colour, bold, sender, nullptr, nullptr);
}

// Bold is reserved for the GM kind; the other kinds differ only in the colour they are given.
void BCChatPanel::AddChatLine(int kind, const char* name, const char* text, uint32_t color) {
  AddChatText(text, color, kind == CHAT_KIND_GM ? 1 : 0, name);
}

void BCChatPanel::AddSystemLine(const char* text, uint32_t color) {
  Wrap(m_systemPane, text, color, 0, nullptr, nullptr, nullptr);
  // The system pane jumps to its newest line on every addition. The main pane's add methods make
  // no such call.
  m_systemPane.ScrollToEnd();
}

void BCChatPanel::AddLinkLine(const char* text, uint32_t colour, int bold, const char* sender,
                              const ItemLinkBlock* links) {
  // Passes the links without a map; AddLinkLine3 is the form that works out which characters
  // belong to which link.
  Wrap(m_mainPane, text, colour, bold, sender, links, nullptr);
}

void BCChatPanel::AddLinkLine3(const char* text, uint32_t colour, int bold, const char* sender,
                               const ItemLinkBlock* links) {
  if (!text) text = "";
  const int length = int(std::strlen(text));
  // Zeroed spans stand in when there are no links, so the map is still built and handed on.
  ChatLinkSpan spans[CHAT_LINK_MAP_LINKS] = {};
  if (links)
    for (int k = 0; k < CHAT_LINK_MAP_LINKS; ++k)
      ReadChatLinkSpan(links->abyLinks[k], &spans[k].iItem, &spans[k].iFirst, &spans[k].iLast);
  // One entry more than the text has characters, so there is storage to point at even for an empty
  // text.
  std::vector<uint8_t> map(size_t(length) + 1, 0);
  BuildChatLinkMap(length, spans, map.data());
  Wrap(m_mainPane, text, colour, bold, sender, links, map.data());
}

// Variant 0 adds the line without a link map and any other value adds it with one. A missing
// window or a null line drops the message.
void ChatPanelAddQueuedLinkLine(int variant, const ChatLine* line) {
  BCChatPanel* chat = ChatWindow();
  if (!chat || !line) return;
  ItemLinkBlock links;
  std::memcpy(links.abyLinks, line->abyLinks, sizeof links.abyLinks);
  if (variant == 0)
    chat->AddLinkLine(line->szText, line->dwColour, 0, line->szSender, &links);
  else
    chat->AddLinkLine3(line->szText, line->dwColour, 0, line->szSender, &links);
}

void BCChatPanel::ResetSlots() {
  m_mainPane.Clear();
  m_systemPane.Clear();
}

void BCChatPanel::ScrollUp() { m_mainPane.ScrollUp(); }

void BCChatPanel::ScrollDown() {
  BCUIMsgWindow& p = m_mainPane;
  // Moves one line only while something lies below the view. With 20 lines and last shown index 19
  // it does nothing; with 15 the first line advances by one.
  if (p.m_iLast < p.m_iCount - 1) p.ScrollTo(p.m_iFirst + 1);
}

void BCChatPanel::ScrollChatUp() { m_systemPane.ScrollUp(); }

void BCChatPanel::ScrollChatDown() {
  BCUIMsgWindow& p = m_systemPane;
  if (p.m_iLast < p.m_iCount - 1) p.ScrollTo(p.m_iFirst + 1);
}

// -- Modes

void BCChatPanel::ChatSizeChanged() {
  const int compact = ChatCompactNow();
  const int mode = ChatSizeModeNow();
  const ChatSizeMode& m = GetChatSizeMode(mode);
  if (g_iNationCode != kKelEdition) {
    for (int i = 0; i < CHAT_TAB_COUNT; ++i)
      if (Tab(i)) Tab(i)->m_bShown = 1;
    ShowControl(CHAT_CTL_UP, 1);
    ShowControl(CHAT_CTL_DOWN, 1);
    ShowControl(CHAT_CTL_COMPACT_ON, compact);
    ShowControl(CHAT_CTL_COMPACT_OFF, !compact);
    m_iLeft = 0;
    // The bottom depends on the top, and so do the pane origin and the moved buttons further down,
    // so the top has to be set first.
    m_iTop = g_iScreenHeight - m.iTopRise;
    m_iRight = m_iLeft + CHAT_PANEL_WIDTH;
    m_iBottom = m_iTop + m.iHitHeight;
    m_mainPane.SetRowCount(m.iRows);
    m_mainPane.SetOrigin(m_iLeft, m_iTop);
    // The window keeps this length for dragging in DragTo and gives the pane the same number; the
    // two must stay equal.
    m_iTrackLength = m.iTrackLength;
    m_mainPane.m_iTrackLength = m.iTrackLength;
    m_iIndicatorX = m.iIndicatorX;
    m_iIndicatorY = m.iIndicatorY;
    // These buttons hang from the top edge that has just changed; the others keep their place in
    // every mode.
    if (m_apButtons[CHAT_CTL_UP]) m_apButtons[CHAT_CTL_UP]->MoveTo(m_iLeft + 2, m_iTop + 1);
    ShowControl(CHAT_CTL_SIZE_0, mode == 0);
    ShowControl(CHAT_CTL_SIZE_1, mode == 1);
    ShowControl(CHAT_CTL_SIZE_2, mode == 2);
    if (m_apButtons[CHAT_CTL_SYSTEM_UP]) m_apButtons[CHAT_CTL_SYSTEM_UP]->MoveTo(2, m_iTop - 99);
    if (m_apButtons[CHAT_CTL_SYSTEM_DOWN]) m_apButtons[CHAT_CTL_SYSTEM_DOWN]->MoveTo(2, m_iTop - 20);
    m_systemPane.SetOrigin(BgX(), BgY() - CHAT_SYSTEM_PANE_RISE);
  } else {
    // A fixed place from the right and bottom edges: on a 1024 by 768 screen it is 804, 630.
    m_systemPane.SetOrigin(g_iScreenWidth - 220, g_iScreenHeight - 138);
  }
  // The row count may have changed, so both panes return to their newest lines.
  m_mainPane.ScrollToEnd();
  m_systemPane.ScrollToEnd();
}

// Sets which buttons are shown from the compact flag. Compact mode hides the tabs and controls and
// leaves the button that leads back out; full mode shows them again.
void BCChatPanel::UpdateChatModeButtons() {
  const int kel = g_iNationCode == kKelEdition;
  if (ChatCompactNow()) {
    for (int i : {0, 1, 3, 4, 5, 6, 9, 10, 11}) ShowControl(i, 0);
    if (!kel) {
      ShowControl(CHAT_CTL_SYSTEM_UP, 0);
      ShowControl(CHAT_CTL_SYSTEM_DOWN, 0);
    }
    ShowControl(CHAT_CTL_COMPACT_ON, 1);
    for (int i = 0; i < CHAT_TAB_COUNT; ++i)
      if (Tab(i)) Tab(i)->m_bShown = 0;
    return;
  }
  for (int i : {0, 1, 3, 11}) ShowControl(i, 1);
  if (!kel) {
    ShowControl(CHAT_CTL_SYSTEM_UP, 1);
    ShowControl(CHAT_CTL_SYSTEM_DOWN, 1);
  }
  ShowControl(CHAT_CTL_COMPACT_ON, 0);
  const int mode = ChatSizeModeNow();
  // The three size buttons share one place on screen, so exactly the one for the current mode is
  // shown. This relies on their indices being consecutive.
  for (int k = 0; k < CHAT_SIZE_MODES; ++k) ShowControl(CHAT_CTL_SIZE_0 + k, k == mode);
  UpdateBalloonButtons();
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (Tab(i)) Tab(i)->m_bShown = 1;
}

// Shows the button for the opposite state: while balloons are off, the one that turns them on.
void BCChatPanel::UpdateBalloonButtons() {
  const int on = SpeechBalloonsNow() ? 1 : 0;
  ShowControl(CHAT_CTL_BALLOONS_ON, !on);
  ShowControl(CHAT_CTL_BALLOONS_OFF, on);
}

// Touches the scroll positions and shown flags but not the compact flag, so the next
// UpdateChatModeButtons sets the buttons by that flag again.
void BCChatPanel::HideChatTabs() {
  m_mainPane.ScrollToEnd();
  m_systemPane.ScrollToEnd();
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (Tab(i)) Tab(i)->m_bShown = 0;
  for (int i : {0, 1, 3, 4, 5}) ShowControl(i, 0);
  ShowControl(CHAT_CTL_COMPACT_ON, 1);
  ShowControl(CHAT_CTL_SIZE_2, 1);
}

void BCChatPanel::ShowChatTabs() {
  m_mainPane.ScrollToEnd();
  m_systemPane.ScrollToEnd();
  for (int i = 0; i < CHAT_TAB_COUNT; ++i)
    if (Tab(i)) Tab(i)->m_bShown = 1;
  for (int i : {0, 1, 3, 4, 5}) ShowControl(i, 1);
  ShowControl(CHAT_CTL_COMPACT_ON, 0);
  ShowControl(CHAT_CTL_SIZE_2, 0);
}

// -- Mouse

int BCChatPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  if (g_iNationCode == kKelEdition) {
    if (In(1006, 630, 1023, 721, x, y)) return 1;
  } else if (In(m_iLeft, m_iTop - CHAT_SYSTEM_PANE_RISE, m_iLeft + 21, m_iTop + 546, x, y)) {
    return 1;
  }
  // The buttons over the text's rectangle (the balloon switch, the options)
  // keep their clicks from the world.
  for (int i = 0; i < CHAT_CONTROL_COUNT + CHAT_TAB_COUNT; ++i)
    if (m_apButtons[i] && m_apButtons[i]->m_bShown && m_apButtons[i]->HitTest(x, y)) return 1;
  char sender[MSG_LINE_SENDER_SIZE];
  // With Alt held a sender's name is claimed although it lies in the text, so that OnRButtonUp can
  // open the player menu for it.
  if (IsAltDown() && m_mainPane.GetSenderAt(x, y, sender)) return 1;
  const ChatSizeMode& m = GetChatSizeMode(ChatSizeModeNow());
  if (!In(m_iLeft, m_iTop, m_iLeft + CHAT_PANEL_WIDTH, m_iTop + m.iHitHeight, x, y)) return 0;
  // The message text itself lets clicks through: a point 100 pixels in from the left passes at
  // message height, but is claimed below the messages.
  return In(m_iLeft + 19, m_iTop, m_iLeft + CHAT_PANEL_WIDTH, m_iTop + m.iMessageHeight, x, y) ? 0 : 1;
}

int BCChatPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  // The shown flag is read as the loop reaches each button, so a callback that shows or hides
  // later buttons already affects them in the same pass.
  for (int i = 0; i < CHAT_CONTROL_COUNT + CHAT_TAB_COUNT; ++i)
    if (m_apButtons[i] && m_apButtons[i]->m_bShown) (m_apButtons[i]->*handler)(x, y);
  return 1;
}

// The system pane needs full mode and an option word of 0, which is what the left spot of row
// index 6 in the chat options window stores.
int BCChatPanel::IsSystemPaneShown() const {
  return !ChatCompactNow() && LoadOptionWord(g_clientOptions.m_iChatOption3) == 0;
}

int BCChatPanel::OnLButtonDown(int x, int y) {
  // Thumbs are tested before the buttons; a press that starts a drag is not passed on to them.
  if (!ChatCompactNow() && m_mainPane.IsOnThumb(x, y, m_iLeft + 2, m_iTop + 19, CHAT_MAIN_THUMB_W, CHAT_MAIN_THUMB_H)) {
    m_bMainThumbDrag = 1;
    return 1;
  }
  const int systemTrackTop = g_iNationCode == kKelEdition ? 648 : m_iTop - CHAT_SYSTEM_TRACK_RISE;
  if (IsSystemPaneShown() &&
      m_systemPane.IsOnThumb(x, y, m_iLeft + 2, systemTrackTop + 2, CHAT_SYSTEM_THUMB_W, CHAT_SYSTEM_THUMB_H)) {
    m_bSystemThumbDrag = 1;
    return 1;
  }
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}

int BCChatPanel::OnLButtonUp(int x, int y) {
  // A release ends both drags wherever the mouse is, so a drag cannot outlast the button press.
  m_bMainThumbDrag = m_bSystemThumbDrag = 0;
  return ToButtons(&BCButton::OnLButtonUp, x, y);
}

namespace {
// The first line a thumb at y stands for.
void DragTo(BCUIMsgWindow& pane, int y, int trackTop, int trackLength) {
  // Nothing to scroll when all lines fit, and a track of 1 or less would make the divisor below
  // zero or negative.
  if (pane.m_iCount <= pane.m_iRows || trackLength <= 1) return;
  y = std::clamp(y, trackTop, trackTop + trackLength);
  const double line = double(pane.m_iCount - pane.m_iRows) * double(y - trackTop) / double(trackLength - 1) + 0.49;
  // The distance can equal the full track while the divisor is one less, so the result can
  // overshoot: 200 hidden lines over a track of 70 give 203, cut back to 200.
  pane.ScrollTo(std::min(int(line), pane.m_iCount - pane.m_iRows));
}
}  // namespace

int BCChatPanel::OnMouseMove(int x, int y) {
  // Kept for DrawTooltip, which is given no position of its own.
  m_iMouseX = x;
  m_iMouseY = y;
  if (m_bMainThumbDrag) DragTo(m_mainPane, y, m_iTop + 19, m_iTrackLength);
  if (m_bSystemThumbDrag) {
    const int top = g_iNationCode == kKelEdition ? 648 : m_iTop - CHAT_SYSTEM_TRACK_RISE;
    DragTo(m_systemPane, y, top, CHAT_SYSTEM_TRACK_LENGTH);
  }
  return ToButtons(&BCButton::OnMouseMove, x, y);
}

int BCChatPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }

int BCChatPanel::OnRButtonUp(int x, int y) {
  char sender[MSG_LINE_SENDER_SIZE];
  if (IsAltDown() && m_mainPane.GetSenderAt(x, y, sender)) {
    const int zone = g_iCurrentZone;
    // In these zones, and in the busy states tested below, the click is used up without opening a
    // menu or reaching the buttons.
    if (zone == 26 || zone == 30 || zone == 37 || zone == 38) return 1;
    if (g_bcUI.IsPortalDialogBusy()) return 1;
    if (g_bcUI.IsPanelVisible(kMyConsignment) || g_bcUI.IsPanelVisible(kTradeConsignment)) return 1;
    if (BCPanel* menu = g_bcUI.GetPanel(CHAT_PLAYER_MENU_PANEL_ID)) {
      menu->OpenPlayerMenuByName(x, y, sender);
      g_bcUI.BringPanelToFront(CHAT_PLAYER_MENU_PANEL_ID);
    }
    return 1;
  }
  return ToButtons(&BCButton::OnRButtonUp, x, y);
}

// -- Drawing

void BCChatPanel::DrawTooltip() {
  if (!m_bVisible) return;
  uint8_t record[ITEM_LINK_RECORD_SIZE];
  // Shows a tooltip only when the last mouse position is on an item link. A zero or negative item
  // number, or one without a definition, shows nothing.
  if (!m_mainPane.ClickLinkAt(m_iMouseX, m_iMouseY, record)) return;
  int item = 0, first = 0, last = 0;
  ReadChatLinkSpan(record, &item, &first, &last);
  if (item <= 0) return;
  if (BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item)))
    ShowItemTooltip(m_iMouseX, m_iMouseY, def, 0, 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Paints back to front: background, buttons, main thumb and indicator, main pane, then the system
// pane's frame, thumb and lines. Moving a step changes what covers what.
void BCChatPanel::DrawWindow() {
  if (!m_bVisible) return;
  const int compact = ChatCompactNow();
  if (compact) {
    if (m_pCompactStrip) m_pCompactStrip->Draw(float(m_iLeft), float(g_iScreenHeight - 36), 0, 1.0f, 1.0f);
  } else if (BCImage* bg = m_apImages[std::clamp(ChatSizeModeNow(), 0, CHAT_SIZE_MODES - 1)]) {
    bg->Draw(float(BgX()), float(BgY()), 0, 1.0f, 1.0f);
  }
  const int systemShown = IsSystemPaneShown();
  // Decided afresh on each draw, so a change of the chat option shows at once and overrides what
  // UpdateChatModeButtons set for these two arrows.
  ShowControl(CHAT_CTL_SYSTEM_UP, systemShown);
  ShowControl(CHAT_CTL_SYSTEM_DOWN, systemShown);
  for (int i = 0; i < CHAT_CONTROL_COUNT + CHAT_TAB_COUNT; ++i)
    if (m_apButtons[i] && m_apButtons[i]->m_bShown) m_apButtons[i]->Draw();
  if (!compact) {
    const int offset = m_mainPane.GetThumbOffset();
    // A negative offset means there is no thumb to draw. The 19 matches the track top that
    // OnLButtonDown and OnMouseMove use, so the three must change together.
    if (m_pMainThumb && offset >= 0) m_pMainThumb->Draw(float(m_iLeft + 3), float(m_iTop + offset + 19), 0, 1.0f, 1.0f);
    if (BCImage* indicator = m_apIndicator[g_bcImeMgr.IsImeOn() ? 0 : 1])
      indicator->Draw(float(m_iLeft + m_iIndicatorX), float(m_iTop + m_iIndicatorY), 0, 1.0f, 1.0f);
  }
  // Drawn in compact mode too; only the background, thumb and indicator are left out there.
  m_mainPane.Draw(0);
  if (systemShown) {
    if (m_pSystemFrame) m_pSystemFrame->Draw(float(BgX()), float(BgY() - CHAT_SYSTEM_PANE_RISE), 0, 1.0f, 1.0f);
    const int offset = m_systemPane.GetThumbOffset();
    if (m_pSystemThumb && offset >= 0)
      m_pSystemThumb->Draw(float(m_iLeft + 3), float(m_iTop - CHAT_SYSTEM_TRACK_RISE + offset), 0, 1.0f, 1.0f);
    m_systemPane.Draw(0);
  }
}

void BCChatPanel::Draw() { DrawWindow(); }
// The window's pictures are its own files, not the HUD atlas: the atlas pass
// leaves it to Draw.
void BCChatPanel::DrawAtlasLayer() {}
// Empty like the atlas pass, because DrawWindow already paints the buttons, thumbs and both panes.
void BCChatPanel::DrawHudLayer() {}
void BCChatPanel::DrawIconLayer() {}

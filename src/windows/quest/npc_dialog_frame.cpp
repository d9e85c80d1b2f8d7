// The dialogs' frame: the three UI-manager instances' initialisation, the
// close, scroll and back buttons with their places per mode and edition,
// the hit test, the re-layout after a change of screen size, the rows' hover
// help, the coordinate box and the frame buttons' callbacks.
#include <cstring>
#include <utility>

#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/help_text_entry_mgr.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "platform/system/clock.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/kept_tooltip.h"
#include "ui/text_input_mgr.h"
#include "ui/text_services.h"
#include "ui/tooltip_box.h"
#include "ui/txt_button.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/quest/npc_dialog.h"
#include "windows/quest/npc_dialog_line.h"

namespace {
constexpr int kBossDialog = 2;
constexpr int kKelEdition = 3, kGlobalEdition = 4, kSecondEdition = 2;
// These values must match the modes the list code stores in m_iMode. The boss list's mode 5 has no
// constant here because PlaceFrameButtons takes it in its default branch.
constexpr int kModePage = 0, kModeWarpList = 1, kModeChoiceList = 2, kModeBackPage = 3, kModeTeleportList = 4;
constexpr const char* kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
constexpr uint32_t kHelpColour = 0xFFFFD800u;
constexpr int kHelpWidth = 300, kHelpLines = 20;

struct FramePlace {
  // Offsets from the window's top left corner; LayoutFrame adds m_iLeft and m_iTop.
  int x, y;
};
// The first place of a dialog's four buttons: close, scroll up, scroll
// down, back (x -1: no such button).
struct FrameLayout {
  // The same index names one button in all three arrays and in the slots of LayoutFrame, so the
  // order must stay the same in each. A null name is what makes LayoutFrame skip a button; it does
  // not test the x of -1.
  const char* names[4];
  FramePlace places[4];
  UIButtonCallback callbacks[4];
  FramePlace thumb;
};

// The edition changes both the places and the file names, and through the ".IMX" ending also the
// picture kind that PictureKind picks. An unknown kind gets four null names, so no button is made
// for it.
FrameLayout LayoutOf(int kind) {
  const bool kel = g_iNationCode == kKelEdition;
  const char* close = kel ? ".\\img\\inter\\common\\menu_x.IMX" : ".\\img\\inter\\common\\menu_x";
  const char* up = kel ? ".\\img\\inter\\common\\sc_up.IMX" : ".\\img\\inter\\common\\sc_up";
  const char* down = kel ? ".\\img\\inter\\common\\sc_down.IMX" : ".\\img\\inter\\common\\sc_down";
  const char* back = ".\\img\\inter\\campaign\\back.IMX";
  switch (kind) {
    case NPC_DIALOG_KIND_NPC:
      if (kel)
        return {{close, up, down, back},
                {{278, 5}, {278, 29}, {278, 219}, {216, 193}},
                {OnNpcDialogCloseButton, OnNpcDialogScrollUp, OnNpcDialogScrollDown, OnNpcDialogBack},
                {278, 47}};
      return {{close, up, down, back},
              {{596, 27}, {219, 29}, {219, 219}, {216, 193}},
              {OnNpcDialogCloseButton, OnNpcDialogScrollUp, OnNpcDialogScrollDown, OnNpcDialogBack},
              {278, 47}};
    case NPC_DIALOG_KIND_PORTAL:
      return {{close, up, down, back},
              {{336, 26}, {330, 51}, {330, 229}, {216, 193}},
              {OnPortalDialogClose, OnPortalDialogScrollUp, OnPortalDialogScrollDown, OnNpcDialogBack},
              {331, 69}};
    // The scroll buttons are built without callbacks, and OpenBossList keeps them hidden.
    case NPC_DIALOG_KIND_BOSS:
      return {{close, up, down, nullptr},
              {{336, 26}, {330, 51}, {330, 229}, {-1, -1}},
              {OnBossDialogClose, nullptr, nullptr, nullptr},
              {331, 69}};
    case NPC_DIALOG_KIND_MENU:
      // The in-game menu's page closes through the menu itself: its close
      // button has no callback of its own.
      return {{".\\img\\inter\\common\\menu_x.IMX", ".\\img\\inter\\common\\sc_up.IMX",
               ".\\img\\inter\\common\\sc_down.IMX", back},
              {{220, 5}, {219, 29}, {219, 219}, {215, 192}},
              {nullptr, OnNpcDialogScrollUp, OnNpcDialogScrollDown, OnNpcDialogBack},
              {219, 47}};
    default: return {{nullptr, nullptr, nullptr, nullptr}, {}, {}, {0, 0}};
  }
}

// Judges by the last four characters, in capitals only: "sc_up.IMX" is a sprite file, "sc_up" is
// not. The length test comes first so that a shorter name is not read from before its start.
int8_t PictureKind(const char* name) {
  const size_t n = std::strlen(name);
  return n >= 4 && std::strcmp(name + n - 4, ".IMX") == 0 ? int8_t(BUTTON_PICTURE_SPRITE_FILE)
                                                          : int8_t(BUTTON_PICTURE_TGA_3);
}

void ShowButton(BCButton* button, int shown) {
  if (button) button->m_bShown = uint8_t(shown);
}

// The help text of a script entry, or null.
const char* EntryHelp(const BCButton* row) {
  const auto* line = dynamic_cast<const BCNpcLineButton*>(row);
  // The cast gives null for a plain text button, so the rows of the destination and boss lists end
  // here without help.
  if (!line || !line->m_pScript || line->m_iEntry < 0 || line->m_iEntry >= SCRIPT_ENTRY_COUNT) return nullptr;
  const int id = line->m_pScript->aiEntryValues[line->m_iEntry][NPC_ENTRY_HELP];
  if (id <= 0) return nullptr;
  const BCHelpTextEntry* entry = g_bcScriptHelp.FindEntry(id);
  return entry && entry->pszText && *entry->pszText ? entry->pszText : nullptr;
}
}  // namespace

// Wraps the text into lines of at most 300 pixels and shows them in the
// shared tooltip box at the point. The help shows at every frame the pointer
// rests on its row: the box its last build left is set again while the text,
// the point, the colour and the box stay the same.
void ShowNpcEntryHelp(int x, int y, const char* text, uint32_t colour) {
  static auto* kept = new BCKeptTooltip;
  BCLayoutKey key;
  key.Add(int64_t(x)).Add(int64_t(y)).Add(text).Add(int64_t(colour));
  // Leaves before the text is wrapped, so resting the pointer on one row does not rebuild the box
  // at each frame.
  if (kept->SetIfKept(std::move(key))) return;
  static char lines[kHelpLines][WRAP_LINE_BYTES];
  const int count = WrapTextToLines(text, kHelpWidth, kHelpLines, lines);
  const char* none[TOOLTIP_SET_COUNT] = {};
  g_tooltipBox.Show(x, y, none);
  for (int i = 0; i < count; ++i) g_tooltipBox.AddLine(x, y, lines[i], colour);
  // Must stay after the last AddLine, so that what is kept is the complete box.
  kept->Keep();
}

// Replaces the slots in order. A null or empty name is no error and leaves its slot null. The
// first file that fails to load ends the work with 0: the slots before it keep their new images,
// its own is null and the later ones are untouched.
int BCNpcDialog::LoadInitImages(const char* const* names, int count) {
  for (int i = 0; i < count && i < NPC_DIALOG_IMAGE_COUNT; ++i) {
    delete m_apImages[i];
    m_apImages[i] = nullptr;
    if (!names[i] || !*names[i]) continue;
    auto* image = new BCImage;
    if (!image->LoadFile(names[i], 0, 0)) {
      delete image;
      return 0;
    }
    m_apImages[i] = image;
  }
  return 1;
}

// The order matters: Layout reaches LayoutFrame, which picks its table by m_iKind, and centres by
// the background size, so both must be set before it runs.
int BCNpcDialog::FinishInit(int kind) {
  m_iKind = kind;
  // Loaded once and kept over later initialisations. A failed load does not fail the
  // initialisation; the pointer stays null and the next call tries again.
  if (!m_pThumbImage) {
    auto* thumb = new BCImage;
    if (thumb->LoadFile(kThumbPicture, 0, 0))
      m_pThumbImage = thumb;
    else
      delete thumb;
  }
  m_iLineCount = 0;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  // The window is centred on the first present picture of slots 0 to 2.
  m_iBackWidth = m_iBackHeight = 0;
  for (int i = 0; i < 3; ++i)
    if (m_apImages[i]) {
      SetBackgroundSize(m_apImages[i]->m_iWidth, m_apImages[i]->m_iHeight);
      break;
    }
  Layout(0);
  // A starting value only: StartPortalList lowers it to 13 for the destination and boss lists.
  m_iVisibleRows = 14;
  m_iThumbWidth = 16;
  m_iThumbHeight = 17;
  m_iScriptId = 0;
  m_dwOpenedAt = 0;
  if (kind == NPC_DIALOG_KIND_NPC || kind == NPC_DIALOG_KIND_PORTAL) SetupCashMoveBox(&m_inputBox, 0);
  return 1;
}

int BCNpcDialog::InitNpc(const char* image0, const char* image1, const char* image2, const char* image3) {
  // Cleared before loading, so a dialog whose images fail to load stays hidden.
  m_bVisible = 0;
  const char* names[] = {image0, image1, image2, image3};
  if (!LoadInitImages(names, 4)) return 0;
  return FinishInit(NPC_DIALOG_KIND_NPC);
}

int BCNpcDialog::InitPortal(const char* image0, const char* image1, const char* image2) {
  m_bVisible = 0;
  const char* names[] = {image0, image1, image2};
  if (!LoadInitImages(names, 3)) return 0;
  return FinishInit(NPC_DIALOG_KIND_PORTAL);
}

int BCNpcDialog::InitBoss(const char* image0) {
  m_bVisible = 0;
  const char* names[] = {image0};
  if (!LoadInitImages(names, 1)) return 0;
  return FinishInit(NPC_DIALOG_KIND_BOSS);
}

// Centres the window; right and bottom are inclusive. A 300 by 250 picture on a 1024 by 768 screen
// gives left 362, top 259, right 661 and bottom 508.
void BCNpcDialog::Layout(int moveOnly) {
  m_iLeft = (g_iScreenWidth - m_iBackWidth) / 2;
  m_iTop = (g_iScreenHeight - m_iBackHeight) / 2;
  m_iRight = m_iLeft + m_iBackWidth - 1;
  m_iBottom = m_iTop + m_iBackHeight - 1;
  LayoutFrame(moveOnly);
}

// With moveOnly 0 the buttons are deleted and built anew; otherwise the existing ones only move
// and keep their shown state and callbacks. Both ways use the first places, not those of the
// current mode.
void BCNpcDialog::LayoutFrame(int moveOnly) {
  const FrameLayout layout = LayoutOf(m_iKind);
  BCButton** slots[4] = {&m_pCloseButton, &m_pScrollUpButton, &m_pScrollDownButton, &m_pBackButton};
  for (int i = 0; i < 4; ++i) {
    if (!layout.names[i]) continue;
    const int x = m_iLeft + layout.places[i].x, y = m_iTop + layout.places[i].y;
    // A reference to the member itself, so the new button below lands in the dialog's own pointer.
    BCButton*& button = *slots[i];
    if (moveOnly) {
      if (button) button->MoveTo(x, y);
      continue;
    }
    delete button;
    ButtonDef def;
    def.iId = i;
    def.x = x;
    def.y = y;
    def.pszName = layout.names[i];
    def.byKind = PictureKind(layout.names[i]);
    def.pfnLCallback = layout.callbacks[i];
    button = new BCButton;
    button->Init(&def, this, nullptr);
    // The scroll buttons start hidden; the lists with a thumb show them.
    if (i == 1 || i == 2) button->m_bShown = 0;
  }
  if (layout.names[0]) {
    m_iThumbX = m_iLeft + layout.thumb.x;
    m_iTrackTop = m_iTop + layout.thumb.y;
  }
  // Only for a move: during initialisation FinishInit sets the box up itself, once the layout is
  // done.
  if (moveOnly && (m_iKind == NPC_DIALOG_KIND_NPC || m_iKind == NPC_DIALOG_KIND_PORTAL))
    SetupCashMoveBox(&m_inputBox, 1);
}

// The old corner must be saved before Layout overwrites it, and PlaceFrameButtons must follow
// Layout, which has just put the buttons back to their first places. Going from 1024 by 768 to
// 1280 by 960 shifts the rows of a 300 by 250 window by 128 and 96.
void BCNpcDialog::Relayout() {
  const int oldLeft = m_iLeft, oldTop = m_iTop;
  Layout(1);
  PlaceFrameButtons();
  // The rows move with the window: the same order and pitch.
  const int dx = m_iLeft - oldLeft, dy = m_iTop - oldTop;
  if (dx || dy)
    for (BCTxtButton* row : m_apRows)
      if (row) row->MoveBy(dx, dy);
}

// Reads m_iMode and m_iImageIndex, so whoever opens a page or list sets both before calling. A
// combination without a case of its own keeps the close button at 336, 26, such as a warp list
// with image 1 outside the global edition.
void BCNpcDialog::PlaceFrameButtons() {
  if (!m_pCloseButton) return;
  const int image = m_iImageIndex;
  const bool global = g_iNationCode == kGlobalEdition;
  FramePlace close{336, 26};
  bool globalScrollColumn = false;
  switch (m_iMode) {
    case kModePage:
      if (image == 1 || image == 2)
        close = {278, 5};
      else if (global)
        close = {587, 5};
      else if (g_iNationCode == kKelEdition)
        close = {327, 5};
      else
        close = {596, 27};
      break;
    case kModeWarpList:
      if (image == 1 && global) {
        close = {278, 5};
        globalScrollColumn = true;
      } else if (image == 0 || image == 3) {
        if (global)
          close = {358, 5};
        else if (g_iNationCode == kSecondEdition)
          close = {426, 5};
      }
      break;
    case kModeTeleportList:
      if (image == 1 && global) {
        close = {278, 5};
        globalScrollColumn = true;
      }
      break;
    case kModeChoiceList:
      if (image == 0 || image == 3) close = {596, 27};
      break;
    default: return;  // the back page and the boss list keep their place
  }
  m_pCloseButton->MoveTo(m_iLeft + close.x, m_iTop + close.y);
  if (globalScrollColumn) {
    if (m_pScrollUpButton) m_pScrollUpButton->MoveTo(m_iLeft + 278, m_iTop + 29);
    if (m_pScrollDownButton) m_pScrollDownButton->MoveTo(m_iLeft + 278, m_iTop + 219);
  }
}

void BCNpcDialog::ShowScrollButtons(int shown) {
  ShowButton(m_pScrollUpButton, shown);
  ShowButton(m_pScrollDownButton, shown);
}

// The shown test matters for list rows: PlaceListRows hides the rows scrolled out but still moves
// them. With m_iFirstVisible 3, row 0 lies two line heights above the list's offset and could
// otherwise take hits there.
int BCNpcDialog::HitTest(int x, int y) const {
  if (!m_bVisible) return 0;
  for (const BCTxtButton* row : m_apRows)
    if (row && row->m_bShown && row->HitTest(x, y)) return 1;
  for (const BCButton* button : {m_pCloseButton, m_pScrollUpButton, m_pScrollDownButton})
    if (button && button->m_bShown && button->HitTest(x, y)) return 1;
  return 0;
}

// The row's shown flag is not tested here; for the two destination lists the range from first to
// last visible keeps the scrolled out rows from giving help. Other modes look through all row
// slots.
void BCNpcDialog::UpdateHoverHelp() {
  if (!m_bVisible) return;
  const bool list = m_iMode == kModeWarpList || m_iMode == kModeTeleportList;
  const int first = list ? m_iFirstVisible : 0;
  const int last = list ? m_iLastVisible : NPC_DIALOG_ROW_COUNT - 1;
  for (int i = first; i <= last && i < NPC_DIALOG_ROW_COUNT; ++i) {
    const BCTxtButton* row = i >= 0 ? m_apRows[i] : nullptr;
    if (!row || !row->HitTest(g_wMouseX, g_wMouseY)) continue;
    const char* help = EntryHelp(row);
    // A row without help does not end the search; a later row under the pointer may still have
    // some.
    if (!help) continue;
    ShowNpcEntryHelp(row->m_iRight + row->m_iParentOffsetX - 2, row->m_iTop + row->m_iParentOffsetY, help, kHelpColour);
    return;
  }
}

// Packs the buttons that exist to the front of out and returns their number, at most four; the
// entries after that are not written. Hidden buttons are included, so the shown flag is left to
// the caller.
int BCNpcDialog::FrameButtonsForPass(BCButton* out[4]) const {
  int n = 0;
  for (BCButton* button : {m_pCloseButton, m_pScrollUpButton, m_pScrollDownButton})
    if (button) out[n++] = button;
  if (m_iMode == kModeBackPage && m_pBackButton) out[n++] = m_pBackButton;
  return n;
}

void BCNpcDialog::DrawFrame() {
  for (BCButton* button : {m_pCloseButton, m_pScrollUpButton, m_pScrollDownButton})
    if (button) button->Draw();
  if (m_iMode == kModeBackPage && m_pBackButton) m_pBackButton->Draw();
  // The caret blinks by elapsed time, not by frames, so its pace does not follow the frame rate.
  if (InputBoxOpen() && timeGetTime() - m_dwLastBlink >= INPUT_BOX_CARET_PERIOD_MS) {
    m_inputBox.ToggleCaret();
    // Counts on from now, so a long pause between frames brings one toggle and not several in a
    // row.
    m_dwLastBlink = timeGetTime();
  }
  // Drawn last, so the box lies over the buttons.
  if (m_inputBox.m_bOpen) m_inputBox.Draw();
}

// The text in the live input goes before the stored one. Only a null counts as missing: an emptied
// input gives the empty string, not the older stored text.
const char* BCNpcDialog::GetInputText1() const {
  if (m_inputBox.m_pInput1 && m_inputBox.m_pInput1->GetText()) return m_inputBox.m_pInput1->GetText();
  return m_szInputText1;
}

const char* BCNpcDialog::GetInputText2() const {
  if (m_inputBox.m_pInput2 && m_inputBox.m_pInput2->GetText()) return m_inputBox.m_pInput2->GetText();
  return m_szInputText2;
}

// OpenDestinationList sets the flag for the teleport list and clears it for the warp list, and
// OpenCoordinateBox checks the same flag.
void BCNpcDialog::CloseCoordinateBox() {
  if (!m_bInputAllowed) return;
  CloseInput();
}

int32_t OnNpcDialogCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseNpcDialog();
  return 1;
}
int32_t OnNpcDialogScrollUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.NpcDialogScrollUp();
  return 1;
}
int32_t OnNpcDialogScrollDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.NpcDialogScrollDown();
  return 1;
}
int32_t OnPortalDialogClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ClosePortalDialog();
  return 1;
}
int32_t OnPortalDialogScrollUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.PortalDialogScrollUp();
  return 1;
}
int32_t OnPortalDialogScrollDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.PortalDialogScrollDown();
  return 1;
}
int32_t OnBossDialogClose(intptr_t, intptr_t, BCButton*) {
  if (BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[kBossDialog]) boss->Close();
  return 1;
}
// LayoutFrame sets neither argument when it builds the back button, so both must be put on the
// button before it is used.
int32_t OnNpcDialogBack(intptr_t npcKind, intptr_t scriptId, BCButton*) {
  // Closes the dialog, then opens it for that NPC on the parent page.
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_RESTART, npcKind, int(scriptId));
  return 1;
}

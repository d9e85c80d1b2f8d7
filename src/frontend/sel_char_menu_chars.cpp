// The character screens of the front end: the character view (selection,
// picks, pages, start, delete, cancel delete and slot change), the creation
// screen and the single-character screen.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/dbcs_text.h"
#include "core/util/name_check.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/pick_rays.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/ui_fonts.h"
#include "frontend/char_looks.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_scene.h"
#include "frontend/front_end_screen_parts.h"
#include "frontend/login_state.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/sel_char_menu.h"
#include "frontend/sel_char_pick_boxes.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "platform/input/scan_codes.h"
#include "platform/math/intersect.h"
#include "platform/math/matrix.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"
#include "ui/menu_edit_box.h"
#include "ui/message_menu.h"
#include "ui/sel_char_button.h"
#include "windows/social/word_filters.h"
#include "world/terrain.h"

namespace {
// Values of g_iNationCode that this code tests by name. The editions with codes 0 and 1 are tested
// below by their bare numbers.
constexpr int kKelEdition = 3;
constexpr int kGlobalEdition = 4;

// Texts.
constexpr int kTextWaitDelete = 91;
// These are ids in the text list. More ids stand bare at their call sites: 85 to 88, 92, 93, 757,
// 1754 to 1757, 1761 and 1762. Renumbering the list means searching for those as well.
constexpr int kTextDeleted = 94;
constexpr int kTextNoAnswer = 90;
constexpr int kTextLoginNoAnswer = 96;
constexpr int kTextNoSelection = 498;
constexpr int kTextMarked = 897;
constexpr int kTextRefusedEntry = 1566;
constexpr int kTextDeleteNoSelection = 496;
constexpr int kTextDeleteMarked = 898;
constexpr int kTextDeleteQuestion = 78;
constexpr int kTextCancelQuestion = 1149;
constexpr int kTextWaitCancel = 1150;
constexpr int kTextCancelled = 1151;
constexpr int kTextWaitSlot = 1758;
constexpr int kTextSlotRefused = 1760;
constexpr int kTextSlotChanged = 1759;
constexpr int kTextFifthChar = 497;
constexpr int kTextNoName = 101;
constexpr int kTextCreating = 102;
constexpr int kTextCreated = 89;
constexpr int kTextGmName = 216;
constexpr int kTextBadName = 480;
constexpr int kTextFilteredName = 1415;

constexpr int kActionStand = 35;
constexpr int kActionSelected = 36;
constexpr int kActionCreation = 2;
constexpr float kFogStart = 4500.0f;
constexpr float kFogEnd = 9500.0f;
constexpr uint32_t kClearColour = 0xFF202058u;  // (32, 32, 88)
// Both periods are in milliseconds and are measured against timeGetTime.
constexpr uint32_t kSlotChangePeriod = 1000;
constexpr uint32_t kCreateClickPeriod = 200;
constexpr int kNameFont = 16;

const char* const kSelectPicture = ".\\img\\inter\\sel_char\\character_select.tga";
const char* const kDeletePicture = ".\\img\\inter\\sel_char\\character_del.tga";
const char* const kClassPanel = ".\\img\\inter\\sel_char\\sc_setclass_panel0.dds";
const char* const kClassPictures[FRONT_END_CLASSES] = {
    ".\\img\\inter\\sel_char\\sc_knight0.dds", ".\\img\\inter\\sel_char\\sc_magic0.dds",
    ".\\img\\inter\\sel_char\\sc_sohwan0.dds", ".\\img\\inter\\sel_char\\sc_magongsa0.dds"};

BCSelCharMenu& Menu() { return g_bcSelCharMenu; }

// The button callbacks of the character screens: most run one operation
// of the menu, the stepping ones with the button's first argument.
template <void (BCSelCharMenu::*Operation)()>
int32_t RunMenuOperation(intptr_t, intptr_t, BCButton*) {
  (Menu().*Operation)();
  return 1;
}
// The operation is a template argument, so each instantiation is a plain function that fits a
// ButtonDef callback. The step comes from the button's first argument: the page, class, face and
// hair arrows carry -1 or 1, but the variant arrows carry 0 or 1, which is the variant itself.
template <void (BCSelCharMenu::*Operation)(int)>
int32_t RunMenuStep(intptr_t step, intptr_t, BCButton*) {
  (Menu().*Operation)(int(step));
  return 1;
}
constexpr auto OnChangePage = RunMenuStep<&BCSelCharMenu::ChangePage>;
constexpr auto OnStartGame = RunMenuOperation<&BCSelCharMenu::StartGame>;
constexpr auto OnAskDelete = RunMenuOperation<&BCSelCharMenu::AskDeleteChar>;
constexpr auto OnLeaveSelection = RunMenuOperation<&BCSelCharMenu::LeaveSelection>;
constexpr auto OnAskCancelDelete = RunMenuOperation<&BCSelCharMenu::AskCancelDelete>;
constexpr auto OnNewCharClass = RunMenuStep<&BCSelCharMenu::SetNewCharClass>;
constexpr auto OnNewCharVariant = RunMenuStep<&BCSelCharMenu::SetNewCharVariant>;
constexpr auto OnNewCharEquipment = RunMenuStep<&BCSelCharMenu::StepNewCharEquipment>;
constexpr auto OnNewCharComponent = RunMenuStep<&BCSelCharMenu::StepNewCharComponent>;
constexpr auto OnMakeNickName = RunMenuOperation<&BCSelCharMenu::MakeNickName>;
// The question box is closed before the request goes out. The wait box is not opened here:
// SendDeleteChar sets the BEGIN sub-mode, and UpdateDeleteWaits opens the box when the next update
// finds it.
int32_t OnYesDelete(intptr_t, intptr_t, BCButton*) {
  Menu().CloseMessageBox();
  Menu().SendDeleteChar();
  return 1;
}
int32_t OnYesCancelDelete(intptr_t, intptr_t, BCButton*) {
  Menu().CloseMessageBox();
  Menu().SendCancelDelete();
  return 1;
}
// Passes zeros on in place of the button's own arguments, so slot numbers carried by a question do
// not reach the shared close callback.
int32_t OnNoCloseBox(intptr_t, intptr_t, BCButton* button) { return CloseOwnerMessageBox(0, 0, button); }
// An outcome box of the single-character screen: closing it returns to the view.
int32_t CloseBoxAndGoToView(intptr_t, intptr_t, BCButton* button) {
  CloseOwnerMessageBox(0, 0, button);
  Menu().ChangeMode(SC_MENU_ID_SEL_CHAR);
  return 1;
}

// Finds a button by its ScreenButton id, not by its index in the array. Null is a normal result,
// because the array may hold gaps. The ids are per screen: 0 is "create" on the view, a class
// arrow on the creation screen and "start" on the single-character screen.
BCButton* ButtonById(BCSelCharMenu& menu, int id) {
  for (BCButton* button : menu.m_apButtons)
    if (button && button->m_iId == id) return button;
  return nullptr;
}

// An id without a button is passed over silently, so callers can name ids without testing for them
// first. Any non-zero value is stored as 1.
void Show(BCSelCharMenu& menu, int id, int shown) {
  if (BCButton* button = ButtonById(menu, id)) button->m_bShown = uint8_t(shown ? 1 : 0);
}

// The first element of the delete time doubles as the mark: zero means that no deletion is
// pending.
int IsMarkedForDeletion(const CharSlotInfo& slot) { return slot.aiDeleteTime[0] != 0; }

// A copy of a used slot (under the slot lock), or 0.
int CopySlot(int slot, CharSlotInfo* out) {
  // The lock covers both the lookup and the copy. Callers then work on their own copy and can open
  // boxes or send requests without holding the lock. On 0, *out is left untouched.
  std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
  const CharSlotInfo* found = FindNamedCharSlot(slot);
  if (found == nullptr) return 0;
  *out = *found;
  return 1;
}

// One request on the game connection.
struct Request {
  // The coder writes into this object's own packet array, and Send hands that same array to the
  // connection, so a Request is built, filled and sent in place as a local.
  Request() { out.AttachWriter(packet); }
  int Send(int msgId) {
    // The Put calls are not checked one by one; the overflow flag is tested once here, and a body
    // that did not fit is not sent. The header is set after the body, so finish the Put calls
    // before calling Send.
    if (!out.SetHeader(uint16_t(msgId)) || out.m_bOverflow) return 0;
    return SendGameMsg(packet, SEND_ORIGIN_OTHER) ? 1 : 0;
  }
  // Writes a length byte that counts the terminator, then the characters and the terminator. "Abc"
  // gives n = 4 and the bytes 4, 'A', 'b', 'c', 0; an empty name gives 1, 0. The zeroed field
  // supplies the terminator, and a name without one inside the array is cut at CHAR_NAME_SIZE - 1
  // characters.
  void PutName(const char* name) {
    const size_t n = strnlen(name, CHAR_NAME_SIZE - 1) + 1;
    out.PutU8(uint8_t(n));
    char field[CHAR_NAME_SIZE] = {};
    std::memcpy(field, name, n - 1);
    out.PutBytes(field, int(n));
  }
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
};

// Deleting and cancelling a deletion share this body: the slot number held in the record, then the
// name. Only the message id differs.
int SendSlotNameRequest(int msgId, const CharSlotInfo& slot) {
  Request r;
  r.out.PutU8(slot.bySlot);
  r.PutName(slot.szName);
  return r.Send(msgId);
}

// In the waits below, status 0 means no answer yet, 1 accepted and -1 refused, with the code
// giving the reason for a refusal. Reset before sending, or an old answer would be taken for the
// new one, and again after handling, so that one answer is not acted on twice.
void ResetReply() {
  g_bcMsgThread.m_iReplyStatus.store(0);
  g_bcMsgThread.m_iReplyCode.store(0);
}

// The flush makes the line appear at once even where stdout is buffered.
void Trace(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}
}  // namespace

// The limit here is four characters: with four models present, the message is shown instead of the
// creation screen. If there are fewer but FindFreeCharSlot returns a negative index, the click
// does nothing.
int32_t BeginCreateChar(intptr_t mode, intptr_t, BCButton*) {
  if (Menu().CountCharacters() > 3) {
    Menu().ShowMessageText(kTextFifthChar, 1);
    return 1;
  }
  if (FindFreeCharSlot() >= 0) Menu().ChangeMode(int(mode));
  return 1;
}

// Free function with the same name as the menu's method, so that it can serve as a button
// callback; inside the class it has to be written ::SendChangeSlot. The method's result is
// dropped: when it returns 0 because the last change was too recent, the question box simply stays
// open.
int32_t SendChangeSlot(intptr_t first, intptr_t second, BCButton*) {
  Menu().SendChangeSlot(int(first), int(second));
  return 1;
}

int32_t GoToCharSelectMode(intptr_t, intptr_t, BCButton* button) {
  CloseOwnerMessageBox(0, 0, button);
  Menu().ChangeMode(SC_MENU_ID_SEL_CHAR);
  return 1;
}

// The arguments and the button are ignored here. The single-character screen works on
// m_iSelectedSlot, not on the slot the button stands for.
int32_t GoToLoadCharMode(intptr_t, intptr_t, BCButton*) {
  Menu().ChangeMode(SC_MENU_ID_LOAD_CHAR);
  return 1;
}

// ---- Slots and models ---------------------------------------------------------

void BCSelCharMenu::FreeSlotEffects() {
  // The menu owns both effect arrays. Deleting null is harmless and the pointers are cleared, so
  // this may be called repeatedly or with nothing loaded.
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    delete m_apSelectEffects[i];
    m_apSelectEffects[i] = nullptr;
    delete m_apClassEffects[i];
    m_apClassEffects[i] = nullptr;
  }
}

// Frees the effects along with the models, since they stand on those characters. The slot buttons
// are not touched; RebuildSlots decides whether they are replaced.
void BCSelCharMenu::FreeSlotModels() {
  FreeSlotEffects();
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    delete m_apUnitModels[i];
    m_apUnitModels[i] = nullptr;
    m_aiDrawOrder[i] = 0;
  }
}

// Builds the model, and with withButton the button, for one used slot. An out-of-range, unused or
// unsupported slot returns early and leaves existing pointers as they were, so a caller that wants
// such slots empty has to free the models first, as RebuildSlots does.
void BCSelCharMenu::MakeSlotModel(int slot, int withButton) {
  if (slot < 0 || slot >= CHAR_SLOT_COUNT) return;
  CharSlotInfo copy{};
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    CharSlotInfo& record = g_charSlots[slot];
    if (!record.bUsed) {
      record.iBody = 0;
      return;
    }
    // A class or variant outside the tables would index past every table:
    // such a character stays listed but is not shown.
    if (!IsFrontEndClass(record.byClass, record.byVariant)) {
      WriteErrorLog("BCSelCharMenu::MakeSlotModel Error slot[%d] class[%d] variant[%d]", slot, record.byClass,
                    record.byVariant);
      return;
    }
    // The looks are written into the shared record and the record is copied under the same lock.
    // The button and the model are then built from the copy after the lock is released.
    WriteViewLooks(&record);
    copy = record;
  }
  // The old button is deleted before its replacement is made. Without withButton the existing
  // button stays, which is what the rebuild after a deletion and the single-character screen ask
  // for.
  if (withButton) {
    delete m_apSlotButtons[slot];
    auto* button = new BCSelCharButton;
    ButtonDef row;
    row.iId = slot;
    row.pszName = GetPickModelName(copy.byClass, copy.byVariant);
    row.byKind = BUTTON_PICTURE_TGA_2;
    row.iLArg1 = row.iLArg2 = slot;
    row.pfnLCallback = GoToLoadCharMode;
    button->InitModel(&row);
    button->m_iSlotIndex = slot;
    m_apSlotButtons[slot] = button;
  }
  delete m_apUnitModels[slot];
  m_apUnitModels[slot] = new BCUnitModel;
  m_afModelYaw[slot] = 0.0f;
  // The whole && expression is the condition of the ?:, so the creation action is chosen only when
  // the edition is kKelEdition and no button was asked for. Other cases stand.
  m_aiModelAction[slot] = g_iNationCode == kKelEdition && !withButton ? kActionCreation : kActionStand;
  ApplyCharSlotLooks(m_apUnitModels[slot], copy, 0);
}

// Counts models, not used records. A character that MakeSlotModel refused because of its class or
// variant is therefore not counted, and after FreeSlotModels the result is 0.
int BCSelCharMenu::CountCharacters() const {
  int n = 0;
  for (const BCUnitModel* model : m_apUnitModels)
    if (model) ++n;
  return n;
}

// Fills outSlots, which needs room for FRONT_END_PAGE_PLACES entries, in ascending slot order and
// returns how many were written. With slots 0 to 5 used and page 1, the loop starts at used[4] and
// returns 2 entries, slots 4 and 5. A page past the end gives 0. With four or fewer used slots
// m_iPage is ignored, so a stale page number does no harm.
int BCSelCharMenu::GetPageSlots(int* outSlots) const {
  int used[CHAR_SLOT_COUNT];
  int count = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    for (int i = 0; i < CHAR_SLOT_COUNT; ++i)
      if (g_charSlots[i].bUsed) used[count++] = i;
  }
  // Page p shows the used slots after the 4p-th one, four at most.
  const int page = count <= 4 ? 0 : m_iPage;
  int n = 0;
  for (int i = 4 * page; i < count && n < FRONT_END_PAGE_PLACES; ++i) outSlots[n++] = used[i];
  return n;
}

// Turns a slot into its standing place on the current page, or -1 when it is not on that page.
// While the used slots all lie in the first four, the slot number is the place, so gaps stay
// visible: with 0 and 3 used, slot 3 stands at place 3. Once a higher slot is used, places are
// filled in order: with 0, 3 and 6 used, slot 3 stands at place 1.
int BCSelCharMenu::GetPagePlace(int slot) const {
  int slots[FRONT_END_PAGE_PLACES];
  const int n = GetPageSlots(slots);
  int allLow = 1;
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    for (int i = FRONT_END_PAGE_PLACES; i < CHAR_SLOT_COUNT; ++i)
      if (g_charSlots[i].bUsed) allLow = 0;
  }
  for (int i = 0; i < n; ++i)
    if (slots[i] == slot) return allLow ? slot : i;
  return -1;
}

// Rebuilds the view's characters after the slot table has changed. The selection is dropped first,
// because it indexes models that are about to be deleted. Pass withButtons when characters may
// have moved between slots.
void BCSelCharMenu::RebuildSlots(int withButtons) {
  m_iSelectedSlot = -1;
  FreeSlotModels();
  if (withButtons)
    for (BCSelCharButton*& button : m_apSlotButtons) {
      delete button;
      button = nullptr;
    }
  FillSelCharPickBoxes();
  for (int slot = 0; slot < CHAR_SLOT_COUNT; ++slot) MakeSlotModel(slot, withButtons);
  // This can only hide the page arrows. When there are more than four characters, ApplyViewButtons
  // shows them again on a frame without a glide or a selection.
  if (CountCharacters() <= 4) {
    Show(*this, 2, 0);
    Show(*this, 3, 0);
  }
  SelectSlot(-1);
}

// ---- The view -------------------------------------------------------------------

void BCSelCharMenu::Open_SC_MENU_ID_SEL_CHAR() {
  // Marks the menu as running again; StartGame later replaces this with MENU_RESULT_GO_ON.
  m_iResult = MENU_RESULT_RUNNING;
  InstallInputCallbacks();
  RefreshCameraAnchors();
  SetFrontEndCamera();
  m_iSelectedSlot = -1;
  m_apScreenImages[0] = LoadScreenPicture(kSelectPicture);
  m_apScreenImages[1] = LoadScreenPicture(kDeletePicture);

  // The layout is 1024 wide and centred, with heights measured up from the bottom edge. On a 1280
  // wide screen x0 is (1280 - 1024) / 2 = 128, which puts the create button at x 193.
  const int x0 = (g_iScreenWidth - 1024) / 2, h = g_iScreenHeight;
  const int8_t k = BUTTON_PICTURE_TGA_3;
  if (g_iNationCode == kKelEdition) {
    // Both tables must give the same ids to the same roles, because SelectSlot, LeaveSelection and
    // ApplyViewButtons address buttons by id. Buttons 1 and 6 share one position, as do 5 and 7,
    // and are swapped by showing one and hiding the other. The empty ButtonDef ends the table.
    const ButtonDef rows[] = {
        ScreenButton(0, x0 + 65, h - 43, ".\\img\\inter\\common\\button_cre.IMX", BUTTON_PICTURE_SPRITE_FILE,
                     BeginCreateChar, SC_MENU_ID_MAKE_CHAR),
        ScreenButton(1, x0 + 847, h - 43, ".\\img\\inter\\common\\button_can.IMX", BUTTON_PICTURE_SPRITE_FILE,
                     GoToFrontEndMode, SC_MENU_ID_SEL_SERVER),
        ScreenButton(2, x0 + 380, h - 46, ".\\img\\inter\\common\\left_select", BUTTON_PICTURE_TGA_2, OnChangePage, -1),
        ScreenButton(3, x0 + 604, h - 46, ".\\img\\inter\\common\\right_select", BUTTON_PICTURE_TGA_2, OnChangePage, 1),
        ScreenButton(4, x0 + 455, h - 50, ".\\img\\inter\\main_menu\\button_start.IMX", BUTTON_PICTURE_SPRITE_FILE,
                     OnStartGame),
        ScreenButton(5, x0 + 710, h - 43, ".\\img\\inter\\common\\button_del.IMX", BUTTON_PICTURE_SPRITE_FILE,
                     OnAskDelete),
        ScreenButton(6, x0 + 847, h - 43, ".\\img\\inter\\common\\button_can", k, OnLeaveSelection),
        ScreenButton(7, x0 + 710, h - 43, ".\\img\\inter\\main_menu\\button_delcan", k, OnAskCancelDelete),
        ButtonDef{},
    };
    CreateButtons(rows);
  } else {
    // The layout of the other editions. In the global edition button 1 quits the front end;
    // elsewhere it goes back to the server selection.
    const ButtonDef rows[] = {
        ScreenButton(0, x0 + 65, h - 43, ".\\img\\inter\\common\\button_cre", k, BeginCreateChar, SC_MENU_ID_MAKE_CHAR),
        g_iNationCode == kGlobalEdition
            ? ScreenButton(1, x0 + 847, h - 43, ".\\img\\inter\\common\\button_can", k, QuitFrontEnd)
            : ScreenButton(1, x0 + 847, h - 43, ".\\img\\inter\\common\\button_can", k, GoToFrontEndMode,
                           SC_MENU_ID_SEL_SERVER),
        ScreenButton(2, x0 + 278, h - 48, ".\\img\\inter\\common\\left_select", k, OnChangePage, -1),
        ScreenButton(3, x0 + 698, h - 48, ".\\img\\inter\\common\\right_select", k, OnChangePage, 1),
        ScreenButton(4, x0 + 387, h - 50, ".\\img\\inter\\main_menu\\button_start", k, OnStartGame),
        ScreenButton(5, x0 + 710, h - 43, ".\\img\\inter\\common\\button_del.IMX", BUTTON_PICTURE_SPRITE_FILE,
                     OnAskDelete),
        ScreenButton(6, x0 + 847, h - 43, ".\\img\\inter\\common\\button_can", k, OnLeaveSelection),
        ScreenButton(7, x0 + 710, h - 43, ".\\img\\inter\\main_menu\\button_delcan", k, OnAskCancelDelete),
        ButtonDef{},
    };
    CreateButtons(rows);
  }

  FillSelCharPickBoxes();
  for (int slot = 0; slot < CHAR_SLOT_COUNT; ++slot) MakeSlotModel(slot, 1);
  if (CountCharacters() <= 4) {
    Show(*this, 2, 0);
    Show(*this, 3, 0);
  }
  // No slot is selected on entry, so the delete, leave and cancel-delete buttons start hidden.
  Show(*this, 5, 0);
  Show(*this, 6, 0);
  Show(*this, 7, 0);

  // The Korean edition's second-password dialogs type into the front end.
  if (g_iNationCode == 0) {
    SetCharInputHandler(FrontEndCharInput);
    SetKeyDownInputHandler(FrontEndKeyDownInput);
    SetImeCompositionInputHandler(FrontEndImeCompositionInput);
  } else {
    // The creation screen installs these three handlers. They are cleared here, or typing would
    // still go to them after returning from that screen.
    SetCharInputHandler(nullptr);
    SetKeyDownInputHandler(nullptr);
    SetImeCompositionInputHandler(nullptr);
  }
  // Undoes the Enable of the creation screen, where a name is typed.
  g_bcImeMgr.Disable();
  ActivateMouseCursor();
  // The page and the glide are reset on entry so that the camera starts from the base position,
  // not from where an earlier visit left it.
  m_iPage = 0;
  ResetGlide();
  m_fFogStart = kFogStart;
  m_fFogEnd = kFogEnd;
  m_dwClearColour = kClearColour;
  AskSecondPassword();
}

// Sets the selection and the buttons that follow from it. -1 only drops the selection and leaves
// the buttons to the caller or to ApplyViewButtons. A used slot offers start and delete, with
// delete replaced by cancel delete when the character is marked; a free slot offers create and
// hides start and both delete buttons.
void BCSelCharMenu::SelectSlot(int slot) {
  m_iSelectedSlot = slot;
  if (slot == -1) return;
  CharSlotInfo copy{};
  if (CopySlot(slot, &copy)) {
    for (int id : {0, 1, 4, 5}) Show(*this, id, 1);
    if (ButtonById(*this, 7) && IsMarkedForDeletion(copy)) {
      Show(*this, 5, 0);
      Show(*this, 7, 1);
    }
  } else {
    Show(*this, 0, 1);
    Show(*this, 1, 1);
    for (int id : {4, 5, 7}) Show(*this, id, 0);
  }
}

// Dresses and animates the selected character and starts the camera glide towards it. SelectSlot
// has to run first, since the slot is taken from m_iSelectedSlot. The first two arguments are
// unused; pagePosition is the place that GetPagePlace returned, not the slot.
void BCSelCharMenu::ShowSlotSelected(int, int, int pagePosition) {
  const int slot = m_iSelectedSlot;
  if (slot < 0 || slot >= CHAR_SLOT_COUNT || m_apUnitModels[slot] == nullptr) return;
  CharSlotInfo copy{};
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    WriteViewLooks(&g_charSlots[slot]);
    copy = g_charSlots[slot];
  }
  m_aiModelAction[slot] = kActionSelected;
  m_afModelYaw[slot] = 0.0f;
  // The equipment slots are emptied before the looks are applied again, so that nothing from the
  // earlier set stays on the model.
  m_apUnitModels[slot]->ClearEquipSlots();
  ApplyCharSlotLooks(m_apUnitModels[slot], copy, 1);
  // The selection effect and the class's own, standing on the character.
  FreeSlotEffects();
  // Makes an effect object, or null when the id is 0, the definition is missing or the instance is
  // not an Sfx. An instance of the wrong kind is deleted here, because nothing else would own it.
  // The caller takes ownership of the result.
  auto effect = [](int id) -> BCVoObject* {
    BCVoObjectDef* def = id ? g_bcVoDefMgr.FindDefBase(uint32_t(id)) : nullptr;
    BCVoObject* made = def ? def->NewInstance() : nullptr;
    if (made && made->AsSfx() == nullptr) {
      delete made;
      made = nullptr;
    }
    return made;
  };
  m_apSelectEffects[slot] = effect(SELECTION_EFFECT_ID);
  m_apClassEffects[slot] = effect(GetClassEffectId(copy.byClass, copy.byVariant));
  // Only the start of the glide is set here; UpdateGlide advances the counter and moves the camera
  // frame by frame.
  m_bGliding = 1;
  m_iGlideDirection = 1;
  m_iGlideCounter = 0;
  m_iGlidePlace = pagePosition;
  // A sound id of 0 means that the class has no selection sound.
  const int sound = GetClassSoundId(copy.byClass);
  if (sound) PlayUISound(FindSoundIndex(sound));
}

// Starts the glide back to the whole group. m_iGlidePlace is deliberately not changed: UpdateGlide
// still needs it to know which close-up the camera is leaving.
void BCSelCharMenu::LeaveSelection() {
  m_bGliding = 1;
  m_iGlideDirection = -1;
  m_iGlideCounter = 0;
  // The model is put back to standing before SelectSlot(-1), which forgets which slot it was.
  if (m_iSelectedSlot >= 0) {
    m_aiModelAction[m_iSelectedSlot] = kActionStand;
  }
  FreeSlotEffects();
  SelectSlot(-1);
  Show(*this, 1, 1);
  Show(*this, 6, 0);
}

// Tests the cursor ray against the characters on the page and returns 1 on a hit. While a
// character is selected it does nothing. The boxes are tried in page order and the first one hit
// is taken, without comparing distances. With changeSlot a hit asks about moving the character
// instead of selecting it.
int BCSelCharMenu::PickCharacter(int changeSlot) {
  if (m_iSelectedSlot != -1) return 0;
  // The 2-D pass leaves its own transforms: the ray takes the scene's.
  const Mat4 projection = MatrixPerspectiveFovLH(
      0.7854f, float(g_iScreenWidth) / float(g_iScreenHeight ? g_iScreenHeight : 1), 8.0f, 10000.0f);
  // The projection uses a vertical angle of 0.7854 radians, 45 degrees. A screen height of 0 is
  // replaced by 1 above to avoid a division by zero.
  if (GfxGetDevice()) GfxSetTransform(GFX_TS_PROJECTION, &projection);
  // Builds the view in the same way as the end of UpdateGlide, so the ray belongs to the picture
  // the player is clicking on.
  const float ground = g_bcTerrain.GetHeight(m_fGlideTargetX, m_fGlideTargetZ);
  SetFrontEndView(m_vGlideEye, Vec3{m_fGlideTargetX, ground + m_fCameraHeight, m_fGlideTargetZ});
  Vec3 origin, direction;
  if (!GetPickRayFromCursor(&origin, &direction)) return 0;
  int slots[FRONT_END_PAGE_PLACES];
  const int n = GetPageSlots(slots);
  for (int i = 0; i < n; ++i) {
    const int slot = slots[i];
    const int place = GetPagePlace(slot);
    if (place < 0 || m_apUnitModels[slot] == nullptr) continue;
    int charClass = 0, variant = 0;
    {
      std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
      charClass = g_charSlots[slot].byClass;
      variant = g_charSlots[slot].byVariant;
    }
    const SelCharPickBox* box = GetSelCharPickBox(charClass, variant);
    // A missing box, or one without height, means that there is nothing to pick for this class and
    // variant.
    if (box == nullptr || box->vMax.y <= box->vMin.y) continue;
    const FrontEndPlace& at = g_aPagePlaces[place];
    // The pick box is relative to the character's feet. With a ground height of 20, a lift of 5
    // and a box from y 0 to 40, the world box runs from 25 to 65.
    const float base = g_bcTerrain.GetHeight(at.x, at.z) + g_afPagePickLift[place];
    const Vec3 lo{at.x + box->vMin.x, base + box->vMin.y, at.z + box->vMin.z};
    const Vec3 hi{at.x + box->vMax.x, base + box->vMax.y, at.z + box->vMax.z};
    if (!RayHitsBox(lo, hi, origin, direction)) continue;
    if (changeSlot) {
      // Either Ctrl key counts; it is passed on to StepCharSlotIndex to choose the target slot.
      AskChangeSlot(slot, IsKeyDown(DIK_LCONTROL) || IsKeyDown(DIK_RCONTROL));
    } else if (slot != m_iSelectedSlot) {
      SelectSlot(slot);
      ShowSlotSelected(0, i, place);
    }
    return 1;
  }
  return 0;
}

// The selection is dropped first, since the character may not be on the new page. With fewer than
// nine characters there are at most two pages, so both arrows just toggle. From nine on there are
// three pages with wrap-around: page 2 plus 1 gives 3, which becomes 0, and page 0 minus 1 becomes
// 2.
void BCSelCharMenu::ChangePage(int direction) {
  SelectSlot(-1);
  if (CountCharacters() < 9)
    m_iPage = m_iPage == 0 ? 1 : 0;
  else {
    m_iPage += direction;
    if (m_iPage < 0) m_iPage = 2;
    if (m_iPage > 2) m_iPage = 0;
  }
}

// Each failed check shows its own message and leaves the menu running. The single-character
// screen's start button uses this method too.
void BCSelCharMenu::StartGame() {
  CharSlotInfo copy{};
  if (m_iSelectedSlot < 0 || !CopySlot(m_iSelectedSlot, &copy)) {
    ShowMessageText(kTextNoSelection, 1);
    return;
  }
  if (IsMarkedForDeletion(copy)) {
    ShowMessageText(kTextMarked, 1);
    return;
  }
  if (g_bEnterGameRefused.load()) {
    ShowMessageText(kTextRefusedEntry, 1);
    return;
  }
  // The level test looks at every used slot, not just the selected one: a single character of
  // level 51 or more clears g_bNoCharAboveLevel50, while level 50 does not.
  int highLevel = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    for (int i = 0; i < CHAR_SLOT_COUNT; ++i)
      if (g_charSlots[i].bUsed && g_charSlots[i].iLevel > 50) highLevel = 1;
  }
  g_bNoCharAboveLevel50 = highLevel ? 0 : 1;
  SetResult(MENU_RESULT_GO_ON);
}

// Only asks; the request goes out from OnYesDelete. The method serves both the view and the
// single-character screen, and both then run the wait through UpdateDeleteWaits.
void BCSelCharMenu::AskDeleteChar() {
  CharSlotInfo copy{};
  if (m_iSelectedSlot < 0 || !CopySlot(m_iSelectedSlot, &copy)) {
    ShowMessageText(kTextDeleteNoSelection, 1);
    return;
  }
  if (IsMarkedForDeletion(copy)) {
    ShowMessageText(kTextDeleteMarked, 1);
    return;
  }
  ShowQuestion(g_bcTextList.GetText(kTextDeleteQuestion), OnYesDelete, 0, 0, OnNoCloseBox);
}

// Shared by delete and cancel delete. The reply is cleared before the packet goes out; clearing it
// afterwards could wipe out a quick answer. beginMode makes the next update open the wait box, and
// m_dwRequestTime starts the silence timeout. If sending fails, the sub-mode returns to NONE and
// no wait starts.
void BCSelCharMenu::SendSelectedSlotRequest(int msgId, int beginMode) {
  CharSlotInfo copy{};
  if (!CopySlot(m_iSelectedSlot, &copy)) return;
  ResetReply();
  m_iSubMode = beginMode;
  if (SendSlotNameRequest(msgId, copy))
    m_dwRequestTime = timeGetTime();
  else
    m_iSubMode = SC_MENU_MODE_NONE;
}

void BCSelCharMenu::SendDeleteChar() { SendSelectedSlotRequest(MSG_REQ_DELETE_CHAR, SC_MENU_MODE_DELETE_CHAR_BEGIN); }

// Unlike AskDeleteChar, this returns without a message when nothing is selected or the character
// is not marked.
void BCSelCharMenu::AskCancelDelete() {
  CharSlotInfo copy{};
  if (m_iSelectedSlot < 0 || !CopySlot(m_iSelectedSlot, &copy) || !IsMarkedForDeletion(copy)) return;
  ShowQuestion(g_bcTextList.GetText(kTextCancelQuestion), OnYesCancelDelete, 0, 0, OnNoCloseBox);
}

void BCSelCharMenu::SendCancelDelete() {
  SendSelectedSlotRequest(MSG_REQ_CANCEL_DELETE_CHAR, SC_MENU_MODE_CANCEL_DELETE_BEGIN);
}

// Asks whether to move a character, or to swap it with the one in the target slot. If either of
// them is marked for deletion, a message is shown and no question follows.
void BCSelCharMenu::AskChangeSlot(int slot, int ctrl) {
  CharSlotInfo first{};
  if (!CopySlot(slot, &first)) return;
  if (IsMarkedForDeletion(first)) {
    ShowMessageText(1761, 1);
    return;
  }
  const int target = StepCharSlotIndex(slot, ctrl, m_iPage, 0);
  CharSlotInfo second{};
  char text[512];
  // An occupied target gives a text with both names, such as 'Ana' text 1756 'Bea' text 1757. A
  // free target names only the first character, followed by text 1755 with Ctrl or 1754 without.
  // snprintf cuts the result to fit the buffer.
  if (CopySlot(target, &second)) {
    if (IsMarkedForDeletion(second)) {
      ShowMessageText(1762, 1);
      return;
    }
    std::snprintf(text, sizeof(text), "'%s' %s '%s' %s", first.szName, g_bcTextList.GetText(1756), second.szName,
                  g_bcTextList.GetText(1757));
  } else {
    std::snprintf(text, sizeof(text), "'%s' %s", first.szName, g_bcTextList.GetText(ctrl ? 1755 : 1754));
  }
  // The two slots travel as the question's arguments and come back to the free function
  // ::SendChangeSlot on a yes.
  ShowQuestion(text, ::SendChangeSlot, slot, target, OnNoCloseBox);
}

// Returns 0 only when the last change was less than kSlotChangePeriod ago; the other paths return
// 1, including a first slot that has no character.
int BCSelCharMenu::SendChangeSlot(int first, int second) {
  CharSlotInfo one{};
  if (!CopySlot(first, &one)) return 1;
  const uint32_t now = timeGetTime();
  // The flag covers the first change, when no time has been stored yet. The unsigned subtraction
  // stays right when the clock wraps: 0x00000010 - 0xFFFFFFF0 is 0x20, or 32 ms.
  if (m_bSlotChangeSent && now - m_dwLastSlotChange < kSlotChangePeriod) return 0;
  CharSlotInfo two{};
  const int bothNamed = CopySlot(second, &two);
  Request r;
  // The body is the source slot, the target slot and the name of the character that moves. Then
  // comes 1 with the reverse move of the second character, or 0 when the target is free.
  r.out.PutU8(uint8_t(first));
  r.out.PutU8(uint8_t(second));
  r.PutName(one.szName);
  if (bothNamed) {
    r.out.PutU8(1);
    r.out.PutU8(uint8_t(second));
    r.out.PutU8(uint8_t(first));
    r.PutName(two.szName);
  } else {
    r.out.PutU8(0);
  }
  // The time is stored before sending, so an attempt whose send fails also counts towards the
  // one-second limit.
  m_bSlotChangeSent = 1;
  m_dwLastSlotChange = now;
  // The question box is closed here because the wait box follows on the next update. If Send
  // fails, the sub-mode stays as it was and no wait box appears.
  CloseMessageBox();
  ResetReply();
  if (r.Send(MSG_REQ_CHANGE_SLOT_POS)) {
    m_iSubMode = SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN;
    m_dwRequestTime = now;
  }
  return 1;
}

// The sub-mode and the reply are cleared along with opening the message, so the next update does
// not treat the ended wait as still pending.
void BCSelCharMenu::EndWaitBackToLogin(int textId) {
  m_iSubMode = SC_MENU_MODE_NONE;
  ResetReply();
  ShowMessageBackToLogin(textId);
}

namespace {
// The delete and cancel-delete waits of the view (and of the single
// screen, bSingle): 1 when the sub-mode was one of them.
int UpdateDeleteWaits(BCSelCharMenu& m, int bSingle) {
  // Both values are read once at the top, so the decisions below rest on the same reading.
  const int reply = g_bcMsgThread.m_iReplyStatus.load();
  const int reason = g_bcMsgThread.m_iReplyCode.load();
  // Shows the result and ends the wait. The view keeps its screen, while the single-character
  // screen returns to the view once the box is closed.
  auto outcome = [&](int textId) {
    if (bSingle)
      m.ShowMessageBackToView(textId);
    else
      m.ShowMessageText(textId, 1);
    m.m_iSubMode = SC_MENU_MODE_NONE;
    ResetReply();
  };
  // After a success the view rebuilds its models in place, keeping the slot buttons, and puts the
  // camera back to the base. The single-character screen skips this, because opening the view
  // builds the models again.
  auto rebuilt = [&] {
    if (bSingle) return;
    m.RebuildSlots(0);
    m.ResetGlide();
  };
  switch (m.m_iSubMode) {
    // The BEGIN modes last for one update: it opens the wait box and moves on. An answer is
    // therefore handled on a later update at the earliest, so the outcome box follows the wait
    // box.
    case SC_MENU_MODE_DELETE_CHAR_BEGIN:
      m.m_iSubMode = SC_MENU_MODE_WAITING_DELETE_CHAR;
      m.ShowMessageText(kTextWaitDelete, 0);
      return 1;
    case SC_MENU_MODE_CANCEL_DELETE_BEGIN:
      m.m_iSubMode = SC_MENU_MODE_WAITING_CANCEL_DELETE;
      m.ShowMessageText(kTextWaitCancel, 0);
      return 1;
    case SC_MENU_MODE_WAITING_DELETE_CHAR:
      if (reply == -1) {
        // The later tests overrule the default of 93. Reason 0 gives 85, 1 gives 92 and 3 gives
        // 757. Reason 4 gives 85 on the view but stays 93 on the single-character screen.
        int text = 93;
        if (reason == 0 || (reason == 4 && !bSingle)) text = 85;
        if (reason == 1) text = 92;
        if (reason == 3) text = 757;
        outcome(text);
      } else if (reply == 1) {
        outcome(kTextDeleted);
        rebuilt();
      }
      return 1;
    case SC_MENU_MODE_WAITING_CANCEL_DELETE:
      if (reply == -1) {
        outcome(reason == 1 ? 92 : 93);
      } else if (reply == 1) {
        outcome(kTextCancelled);
        rebuilt();
      }
      return 1;
    // 0 tells the view's update to go on to the slot-change modes.
    default: return 0;
  }
}
}  // namespace

// The box may still hold the controls of the wait message, so they are cleared before the new
// message is laid out.
void BCSelCharMenu::ShowMessageBackToView(int textId) {
  m_pMessageBox->ClearControls();
  m_pMessageBox->ShowMessage(g_bcTextList.GetText(textId), MESSAGE_TYPE_OK, CloseBoxAndGoToView, nullptr, 0, 0, nullptr,
                             0, 0, 0, 0, 0);
}

// A wait with a request pending: a lost connection ends it at once, and
// silence ends it after 60 s while the box is open; both return to the
// login screen when the box closes.
static int IsWaiting(int subMode) {
  // The BEGIN modes count as waiting because the request has already been sent by then. Creating a
  // character has no BEGIN mode, since SendMakeChar opens its wait box itself.
  return subMode == SC_MENU_MODE_WAITING_DELETE_CHAR || subMode == SC_MENU_MODE_WAITING_CANCEL_DELETE ||
         subMode == SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT || subMode == SC_MENU_MODE_WAITING_MAKE_CHAR ||
         subMode == SC_MENU_MODE_DELETE_CHAR_BEGIN || subMode == SC_MENU_MODE_CANCEL_DELETE_BEGIN ||
         subMode == SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN;
}

// Returns 1 when it has ended the wait, and the caller then leaves its update.
static int EndedBySilenceOrLoss(BCSelCharMenu& m) {
  if (!IsWaiting(m.m_iSubMode)) return 0;
  const int reply = g_bcMsgThread.m_iReplyStatus.load();
  // An answer that has arrived is left for the normal handling even if the connection has since
  // been lost.
  if (reply == 1 || reply == -1) return 0;
  if (!g_bcMsgThread.IsConnected()) {
    m.EndWaitBackToLogin(kTextNoAnswer);
    return 1;
  }
  // In a BEGIN mode the wait box is not open yet, so only a lost connection can end it; the
  // silence test starts with the WAITING mode.
  const int begun = m.m_iSubMode == SC_MENU_MODE_DELETE_CHAR_BEGIN ||
                    m.m_iSubMode == SC_MENU_MODE_CANCEL_DELETE_BEGIN ||
                    m.m_iSubMode == SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN;
  if (!begun && timeGetTime() - m.m_dwRequestTime >= FRONT_END_CHANGE_TIMEOUT && m.IsMessageBoxOpen()) {
    m.EndWaitBackToLogin(kTextNoAnswer);
    return 1;
  }
  return 0;
}

// The order matters: loss and silence come first and end the update, then the second-password
// check, then the delete waits. The slot-change modes are reached only when none of these applied.
void BCSelCharMenu::Update_SC_MENU_ID_SEL_CHAR() {
  CommonUpdate(0);
  if (EndedBySilenceOrLoss(*this)) return;
  // A second-password check the server never answers would leave its wait
  // box up for good: it ends as the logins' waits do.
  if (IsSecondPwCheckGivenUp(timeGetTime())) {
    EndSecondPwCheckWait();
    FreeSecondPwDialogs();
    ShowMessageBackToLogin(kTextLoginNoAnswer);
    return;
  }
  if (UpdateDeleteWaits(*this, 0)) return;
  const int reply = g_bcMsgThread.m_iReplyStatus.load();
  switch (m_iSubMode) {
    case SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN:
      Trace("******** UPDATE MODE CHAMGE... SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN 1\n");
      m_iSubMode = SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT;
      ShowMessageText(kTextWaitSlot, 0);
      break;
    case SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT:
      Trace("******** UPDATE MODE CHAMGE... SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT 2 ****\n");
      if (reply == -1) {
        Trace("******** UPDATE MODE CHAMGE... SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT 2-1 ****\n");
        ShowMessageText(kTextSlotRefused, 1);
        m_iSubMode = SC_MENU_MODE_NONE;
        ResetReply();
      } else if (reply == 1) {
        Trace("******** UPDATE MODE CHAMGE... SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT 2-2 ****\n");
        ShowMessageText(kTextSlotChanged, 1);
        m_iSubMode = SC_MENU_MODE_NONE;
        ResetReply();
        // The buttons are rebuilt as well, because each one carries the index of its slot and the
        // characters have changed places.
        RebuildSlots(1);
      }
      break;
    default: break;
  }
}

// ---- The glide and the buttons of a frame ------------------------------------

void BCSelCharMenu::ResetGlide() {
  // Place -1 stands for no close-up, which makes UpdateGlide fall back to the base values. The eye
  // and the target are set directly, so the camera is at rest at once.
  m_bGliding = 0;
  m_iGlideCounter = 0;
  m_iGlideDirection = 0;
  m_iGlidePlace = -1;
  m_fGlideWeight = 1.0f;
  m_vGlideEye = g_vGlideBaseEye;
  m_fGlideTargetX = g_vGlideBaseTarget.x;
  m_fGlideTargetZ = g_vGlideBaseTarget.z;
  m_fCameraHeight = GLIDE_NO_POSITION_HEIGHT;
}

// Runs at the start of every UpdateGlide and so overrides what other methods set for buttons 1 to
// 3 and 5 to 7. Buttons 0 and 4 are not touched here. During a glide the arrows and both delete
// buttons are hidden.
void BCSelCharMenu::ApplyViewButtons() {
  if (m_bGliding) {
    for (int id : {2, 3, 5, 7}) Show(*this, id, 0);
    return;
  }
  CharSlotInfo copy{};
  if (m_iSelectedSlot >= 0 && CopySlot(m_iSelectedSlot, &copy)) {
    Show(*this, 1, 0);
    Show(*this, 6, 1);
    Show(*this, 2, 0);
    Show(*this, 3, 0);
    // Without a cancel-delete button a marked character still shows the plain delete button;
    // AskDeleteChar then answers with a message.
    const int marked = IsMarkedForDeletion(copy) && ButtonById(*this, 7);
    Show(*this, 5, !marked);
    Show(*this, 7, marked);
    return;
  }
  Show(*this, 1, 1);
  Show(*this, 6, 0);
  const int pages = CountCharacters() >= 5;
  Show(*this, 2, pages);
  Show(*this, 3, pages);
  Show(*this, 5, 0);
  Show(*this, 7, 0);
}

// Moves the camera one frame and sets the view. It counts calls, not time, so call it once a
// frame.
void BCSelCharMenu::UpdateGlide() {
  ApplyViewButtons();
  const int place = m_iGlidePlace;
  const int known = place >= 0 && place < FRONT_END_PAGE_PLACES;
  if (m_bGliding) {
    ++m_iGlideCounter;
    // The glide flag drops on the last frame, but that frame still computes its position. From the
    // next one the resting branches below take over.
    if (m_iGlideCounter >= GLIDE_FRAMES) m_bGliding = 0;
    const float w = FrontEndGlideWeight(m_iGlideCounter);
    m_fGlideWeight = w;
    const Vec3 close = known ? g_avCloseUpEyes[place] : g_vGlideBaseEye;
    const Vec3& base = g_vGlideBaseEye;
    // Only the eye is blended; the point looked at changes at once. One weight serves both
    // directions with the roles swapped: w = 0.25 gives 0.75 close + 0.25 base going in, and 0.25
    // close + 0.75 base coming back. As w falls to 0 the eye reaches the close-up in the first
    // case and the base in the second.
    if (m_iGlideDirection > 0) {
      m_vGlideEye =
          Vec3{(1 - w) * close.x + w * base.x, (1 - w) * close.y + w * base.y, (1 - w) * close.z + w * base.z};
      m_fCameraHeight = known ? g_afCloseUpHeights[place] : GLIDE_NO_POSITION_HEIGHT;
      m_fGlideTargetX = known ? g_aCloseUpTargets[place].x : g_vGlideBaseTarget.x;
      m_fGlideTargetZ = known ? g_aCloseUpTargets[place].z : g_vGlideBaseTarget.z;
    } else {
      m_vGlideEye =
          Vec3{w * close.x + (1 - w) * base.x, w * close.y + (1 - w) * base.y, w * close.z + (1 - w) * base.z};
      m_fCameraHeight = GLIDE_NO_POSITION_HEIGHT;
      m_fGlideTargetX = g_vGlideBaseTarget.x;
      m_fGlideTargetZ = g_vGlideBaseTarget.z;
    }
  } else if (m_iSelectedSlot >= 0) {
    // At rest on a character the eye keeps the glide's last value, and only the height and the
    // target are set. If the slot is not on the current page, the earlier values stay.
    const int selected = GetPagePlace(m_iSelectedSlot);
    if (selected >= 0) {
      m_fCameraHeight = g_afCloseUpHeights[selected];
      m_fGlideTargetX = g_aCloseUpTargets[selected].x;
      m_fGlideTargetZ = g_aCloseUpTargets[selected].z;
    }
  } else {
    m_vGlideEye = g_vGlideBaseEye;
  }
  const float ground = g_bcTerrain.GetHeight(m_fGlideTargetX, m_fGlideTargetZ);
  SetFrontEndView(m_vGlideEye, Vec3{m_fGlideTargetX, ground + m_fCameraHeight, m_fGlideTargetZ});
}

// ---- Creation -------------------------------------------------------------------

void BCSelCharMenu::Open_SC_MENU_ID_MAKE_CHAR() {
  m_iResult = MENU_RESULT_RUNNING;
  InstallInputCallbacks();
  RefreshCameraAnchors();
  SetFrontEndCamera();
  int slot = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memset(&g_newCharSlot, 0, sizeof(CharSlotInfo));
    // Candidates run downwards and a later match overwrites an earlier one, so the lowest free
    // number from 0 to 3 wins. With 0 and 2 taken, 3 is stored first and then 1, and 1 is used.
    // The test compares the bySlot of the used records, not their index in the table.
    for (int candidate = 3; candidate >= 0; --candidate) {
      int taken = 0;
      for (int i = 0; i < CHAR_SLOT_COUNT; ++i)
        if (g_charSlots[i].bUsed && g_charSlots[i].bySlot == candidate) taken = 1;
      if (!taken) slot = candidate;
    }
    g_newCharSlot.bySlot = uint8_t(slot);
    // The new record starts as class 0, variant 0, with that pair's default looks.
    WriteCreationLooks(&g_newCharSlot, 0, 0);
  }
  BCImage* panel = LoadScreenPicture(kClassPanel);
  const int px = 24, py = (g_iNationCode == kKelEdition || g_iNationCode == kGlobalEdition) ? 38 : 12;
  SetPicture(0, panel, px, py);
  for (int i = 0; i < FRONT_END_CLASSES; ++i) m_apClassImages[i] = LoadScreenPicture(kClassPictures[i]);
  // Shifts just the left arrows, by 32 pixels in the global edition; the right arrows stay in
  // place.
  const int dx = g_iNationCode == kGlobalEdition ? -32 : 0;
  const int8_t k = BUTTON_PICTURE_TGA_3;
  const char* left = ".\\img\\inter\\common\\sc_left";
  const char* right = ".\\img\\inter\\common\\sc_right";
  // Ids 0 to 7 are left and right pairs for class, variant, face and hair. The variant pair passes
  // 0 and 1 as the variant wanted, while the others pass a step of -1 or 1.
  const ButtonDef rows[] = {
      ScreenButton(0, px + 97 + dx, py + 88, left, k, OnNewCharClass, -1),
      ScreenButton(1, px + 229, py + 88, right, k, OnNewCharClass, 1),
      ScreenButton(2, px + 97 + dx, py + 121, left, k, OnNewCharVariant, 0),
      ScreenButton(3, px + 229, py + 121, right, k, OnNewCharVariant, 1),
      ScreenButton(4, px + 97 + dx, py + 153, left, k, OnNewCharEquipment, -1),
      ScreenButton(5, px + 229, py + 153, right, k, OnNewCharEquipment, 1),
      ScreenButton(6, px + 97 + dx, py + 186, left, k, OnNewCharComponent, -1),
      ScreenButton(7, px + 229, py + 186, right, k, OnNewCharComponent, 1),
      ScreenButton(16, px + 32, py + 399, ".\\img\\inter\\common\\new_make", k, OnMakeNickName),
      ScreenButton(17, px + 147, py + 399, ".\\img\\inter\\common\\new_t_cancel", k, GoToFrontEndMode,
                   SC_MENU_ID_SEL_CHAR),
      ButtonDef{},
  };
  CreateButtons(rows);
  // Fallback height for when the font is not loaded. The name line is centred in a 24-pixel row: a
  // letter height of 16 adds (24 - 16) / 2 = 4 pixels to the top.
  int letter = 12;
  if (BCDxFont* font = g_pDxFonts[kNameFont]) {
    PlatTextSize size{};
    font->GetTextExtent("A", &size);
    letter = int(size.cy);
  }
  EditBoxDef box;
  box.iId = 0;
  // Leaves one byte for the terminator in szName.
  box.iMaxLength = CHAR_NAME_SIZE - 1;
  box.iLeft = px + 79;
  box.iTop = py + 46 + (24 - letter) / 2;
  box.iRight = px + 243;
  box.iBottom = py + 68;
  box.iFont = kNameFont;
  const EditBoxDef boxes[] = {box, EditBoxDef{}};
  CreateEditBoxes(boxes);
  if (BCMenuEditBox* name = m_apEditBoxes[0]) {
    name->SetIdMode();
    name->SetNameMode();
    name->SetUseDxFont(1);
    name->SetEnabled(1);
  }
  g_bcImeMgr.Enable();
  SetCharInputHandler(FrontEndCharInput);
  SetKeyDownInputHandler(FrontEndKeyDownInput);
  SetImeCompositionInputHandler(FrontEndImeCompositionInput);
  // The new character's model stands in the ordinary model table at the chosen slot, so a model
  // already there is deleted first.
  delete m_apUnitModels[slot];
  m_apUnitModels[slot] = new BCUnitModel;
  m_aiModelAction[slot] = kActionCreation;
  ApplyCharSlotLooks(m_apUnitModels[slot], g_newCharSlot, 0);
  m_iFaceIndex = m_iHairIndex = 0;
  // Clears the click guard, so a click time stored during an earlier visit cannot block the first
  // click here.
  m_bCreateClicked = 0;
  ActivateMouseCursor();
}

namespace {
// The creation model, looks reapplied from the new record.
void ReapplyNewLooks(BCSelCharMenu& m) {
  const int slot = g_newCharSlot.bySlot;
  // bySlot is unsigned, so only the upper bound needs a test.
  if (slot >= CHAR_SLOT_COUNT || m.m_apUnitModels[slot] == nullptr) return;
  // All slots are cleared, because a change of class or variant would otherwise leave parts of the
  // former looks on the model.
  m.m_apUnitModels[slot]->ClearAllSlots();
  m.m_aiModelAction[slot] = kActionCreation;
  ApplyCharSlotLooks(m.m_apUnitModels[slot], g_newCharSlot, 0);
}

// The list ends at FRONT_END_LIST_END, which is not counted. A null list has length 0, and
// StepLookChoice then does nothing.
int ListLength(const int32_t* list) {
  int n = 0;
  while (list && list[n] != FRONT_END_LIST_END) ++n;
  return n;
}

// An index past one end goes to the other end: with n = 5, -1 becomes 4 and 5 becomes 0. An empty
// range gives 0.
int Wrap(int index, int n) {
  if (n <= 0) return 0;
  if (index < 0) return n - 1;
  if (index >= n) return 0;
  return index;
}

// One step through a look's choices (the face's or the hair's): the index
// wraps at the list's ends and the new record takes the chosen value;
// nothing without choices.
void StepLookChoice(BCSelCharMenu& m, const int32_t* list, int32_t* index, int32_t* value, int step) {
  const int n = ListLength(list);
  if (n == 0) return;
  *index = Wrap(*index + step, n);
  *value = list[*index];
  ReapplyNewLooks(m);
}
}  // namespace

// Steps through classes 0 to 3 with wrap-around. Class 1 starts with variant 1 and the others with
// variant 0. The face and hair indexes return to 0, because their lists depend on class and
// variant and an old index might lie outside the new list.
void BCSelCharMenu::SetNewCharClass(int step) {
  int c = g_newCharSlot.byClass + step;
  if (c < 0) c = 3;
  if (c > 3) c = 0;
  if (c == g_newCharSlot.byClass) return;
  g_newCharSlot.byClass = uint8_t(c);
  g_newCharSlot.byVariant = uint8_t(c == 1 ? 1 : 0);
  m_iFaceIndex = m_iHairIndex = 0;
  WriteCreationLooks(&g_newCharSlot, c, g_newCharSlot.byVariant);
  ReapplyNewLooks(*this);
}

// Takes the variant itself, not a step. Classes 1 and 2 keep the variant that SetNewCharClass gave
// them, and asking for the current variant changes nothing, so chosen looks are not lost.
void BCSelCharMenu::SetNewCharVariant(int variant) {
  const int c = g_newCharSlot.byClass;
  if (c == 1 || c == 2 || variant == g_newCharSlot.byVariant || variant < 0 || variant > 1) return;
  g_newCharSlot.byVariant = uint8_t(variant);
  m_iFaceIndex = m_iHairIndex = 0;
  WriteCreationLooks(&g_newCharSlot, c, variant);
  ReapplyNewLooks(*this);
}

// The face choice is kept in iEquipment0 and the hair choice in iComponent0; SendMakeChar sends
// both fields.
void BCSelCharMenu::StepNewCharEquipment(int step) {
  StepLookChoice(*this, GetFaceChoices(g_newCharSlot.byClass, g_newCharSlot.byVariant), &m_iFaceIndex,
                 &g_newCharSlot.iEquipment0, step);
}

void BCSelCharMenu::StepNewCharComponent(int step) {
  StepLookChoice(*this, GetHairChoices(g_newCharSlot.byClass, g_newCharSlot.byVariant), &m_iHairIndex,
                 &g_newCharSlot.iComponent0, step);
}

// Reads the typed name, checks it and sends the request only after the last check. The name goes
// into g_newCharSlot before the checks, so a refused name stays there until the next try.
void BCSelCharMenu::MakeNickName() {
  char name[CHAR_NAME_SIZE + 16] = {};
  if (m_apEditBoxes[0]) m_apEditBoxes[0]->GetText(name);
  // The buffer is larger than a name, so the text is cut here to CHAR_NAME_SIZE - 1 bytes before
  // it is copied into the record.
  name[CHAR_NAME_SIZE - 1] = '\0';
  std::memcpy(g_newCharSlot.szName, name, CHAR_NAME_SIZE);
  if (name[0] == '\0') {
    ShowMessageText(kTextNoName, 1);
    return;
  }
  std::printf("**** Make Nick Name[%s] *** BEGIN\n", name);
  const size_t length = std::strlen(name);
  for (size_t i = 0; i < length; ++i) {
    const unsigned char b = uint8_t(name[i]);
    // Steps by character, not by byte: a lead byte takes the byte after it along. A lead byte at
    // the very end has no partner and is printed as a single byte.
    if (PlatIsLeadByte(b) && i + 1 < length) {
      const unsigned char t = uint8_t(name[i + 1]);
      char one[3] = {char(b), char(t), 0};
      std::printf("[[%s,%d,%4x][%d,%4x][%2x,%2x]]\n", one, int(i), unsigned(b << 8 | t), int(i + 1),
                  unsigned(b << 8 | t), unsigned(b), unsigned(t));
      ++i;
    } else {
      char one[2] = {char(b), 0};
      std::printf("[%s,%d,%4x][%2x]\n", one, int(i), unsigned(b), unsigned(b));
    }
  }
  std::printf("**** Make Nick Name[%s] *** END\n", name);
  std::fflush(stdout);
  // The word and list checks work on the lower-case copy, so "[GM]" and "[Gm]" are caught as well.
  // The character check and IsCfilterName get the name as typed.
  char lower[CHAR_NAME_SIZE + 16] = {};
  ToLowerDbcs(name, lower);
  if (std::strncmp(lower, "[gm]", 4) == 0) {
    ShowMessageText(kTextGmName, 1);
    return;
  }
  char text[512];
  // The first two editions search for a forbidden word and show it in the message. The global
  // edition uses its lists and word filter instead, and the remaining editions go straight to the
  // character check.
  if (g_iNationCode == 0 || g_iNationCode == 1) {
    char word[WORD_FILTER_MAX_WORD + 1];
    if (FindForbiddenNameWord(lower, word, sizeof word, g_iNationCode == 0)) {
      std::snprintf(text, sizeof(text), "'%s' %s", word, g_bcTextList.GetText(kTextFilteredName));
      ShowMessage(text, 1);
      return;
    }
  } else if (g_iNationCode == kGlobalEdition &&
             (g_bcNon1TextList.FindByPrefix(lower) || g_bcNon2TextList.FindText(lower) ||
              g_invNickWordFilter.Contains(lower))) {
    // The edition's two name lists: beginnings a name may not have, and
    // whole names it may not take.
    ShowMessageText(kTextBadName, 1);
    return;
  }
  int at = 0, kind = 0;
  if (!CheckNameCharacters(name, &at, &kind, CHAR_NAME_SIZE)) {
    // Room for one character of up to two bytes and a terminator. "at" is a byte offset into the
    // name; if it falls outside, the brackets in the message stay empty.
    char bad[3] = {};
    if (at >= 0 && at < int(length)) {
      bad[0] = name[at];
      if (PlatIsLeadByte(uint8_t(name[at])) && at + 1 < int(length)) bad[1] = name[at + 1];
    }
    std::snprintf(text, sizeof(text), "[%s] --> %s", bad, g_bcTextList.GetText(kTextBadName));
    ShowMessage(text, 1);
    return;
  }
  if (IsCfilterName(name)) {
    ShowMessageText(kTextBadName, 1);
    return;
  }
  // A second click while a request is pending repeats the checks but sends nothing.
  if (m_iSubMode != SC_MENU_MODE_WAITING_MAKE_CHAR) SendMakeChar();
}

void BCSelCharMenu::SendMakeChar() {
  if (g_newCharSlot.szName[0] == '\0') {
    ShowMessageText(kTextNoName, 1);
    return;
  }
  const uint32_t now = timeGetTime();
  // Two guards against repeated requests: none while an answer is awaited, and none within 200 ms
  // of the last accepted click, which also covers a refusal that came back very quickly.
  if (m_iSubMode == SC_MENU_MODE_WAITING_MAKE_CHAR) return;
  if (m_bCreateClicked && now - m_dwLastCreateClick < kCreateClickPeriod) return;
  m_bCreateClicked = 1;
  m_dwLastCreateClick = now;
  m_iSubMode = SC_MENU_MODE_WAITING_MAKE_CHAR;
  // A box that is already open is left as it is.
  if (!IsMessageBoxOpen()) ShowMessageText(kTextCreating, 0);
  m_dwRequestTime = now;
  ResetReply();
  Request r;
  // The order of the fields is part of the message: name, class, variant, slot, then the face and
  // hair values as 32-bit numbers.
  r.PutName(g_newCharSlot.szName);
  r.out.PutU8(g_newCharSlot.byClass);
  r.out.PutU8(g_newCharSlot.byVariant);
  r.out.PutU8(g_newCharSlot.bySlot);
  r.out.PutU32(uint32_t(g_newCharSlot.iEquipment0));
  r.out.PutU32(uint32_t(g_newCharSlot.iComponent0));
  r.Send(MSG_REQ_CREATE_CHAR);
}

void BCSelCharMenu::Update_SC_MENU_ID_MAKE_CHAR() {
  CommonUpdate(1);
  if (m_iSubMode != SC_MENU_MODE_WAITING_MAKE_CHAR) return;
  if (EndedBySilenceOrLoss(*this)) return;
  const int reply = g_bcMsgThread.m_iReplyStatus.load();
  const int reason = g_bcMsgThread.m_iReplyCode.load();
  if (reply == -1) {
    static const int kTexts[4] = {85, 86, 87, 88};
    // Reasons 0 to 3 index the table and give texts 85 to 88. With other reasons the wait box is
    // just closed, without a message.
    if (reason >= 0 && reason <= 3)
      ShowMessageText(kTexts[reason], 1);
    else
      CloseMessageBox();
  } else if (reply == 1) {
    m_pMessageBox->ClearControls();
    m_pMessageBox->ShowMessage(g_bcTextList.GetText(kTextCreated), MESSAGE_TYPE_OK, GoToCharSelectMode, nullptr, 0, 0,
                               nullptr, 0, 0, 0, 0, 0);
  } else {
    // No answer yet: the sub-mode must stay, since the lines below would end the wait.
    return;
  }
  m_iSubMode = SC_MENU_MODE_NONE;
  ResetReply();
}

// ---- The single-character screen ----------------------------------------------

void BCSelCharMenu::Open_SC_MENU_ID_LOAD_CHAR() {
  m_iResult = MENU_RESULT_RUNNING;
  InstallInputCallbacks();
  RefreshCameraAnchors();
  SetFrontEndCamera();
  // This layout hangs from the right and bottom edges, so the buttons keep their distance from
  // that corner at any screen size.
  const int w = g_iScreenWidth, h = g_iScreenHeight;
  const ButtonDef rows[] = {
      ScreenButton(0, w - 150, h - 136, ".\\img\\inter\\load_menu\\button_start.IMX", BUTTON_PICTURE_SPRITE_FILE,
                   OnStartGame),
      ScreenButton(1, w - 150, h - 102, ".\\img\\inter\\load_menu\\button_del.IMX", BUTTON_PICTURE_SPRITE_FILE,
                   OnAskDelete),
      ScreenButton(2, w - 150, h - 68, ".\\img\\inter\\load_menu\\button_can.IMX", BUTTON_PICTURE_SPRITE_FILE,
                   GoToFrontEndMode, SC_MENU_ID_SEL_CHAR),
      ButtonDef{},
  };
  CreateButtons(rows);
  // Builds a fresh model for the selected slot with a yaw of 0, leaving the view's slot button in
  // place. Without a selection no model is made here.
  if (m_iSelectedSlot >= 0) MakeSlotModel(m_iSelectedSlot, 0);
  ActivateMouseCursor();
}

void BCSelCharMenu::Update_SC_MENU_ID_LOAD_CHAR() {
  CommonUpdate(0);
  // A lost connection is tested before the reply here, so it ends the wait even if an answer has
  // just arrived; the view lets the answer go first.
  if (IsWaiting(m_iSubMode) && !g_bcMsgThread.IsConnected()) {
    EndWaitBackToLogin(kTextNoAnswer);
    return;
  }
  // The BEGIN modes are left out, since their wait box opens only in the UpdateDeleteWaits call
  // below.
  if (m_iSubMode == SC_MENU_MODE_WAITING_DELETE_CHAR || m_iSubMode == SC_MENU_MODE_WAITING_CANCEL_DELETE) {
    const int reply = g_bcMsgThread.m_iReplyStatus.load();
    if (reply != 1 && reply != -1 && timeGetTime() - m_dwRequestTime >= FRONT_END_CHANGE_TIMEOUT &&
        IsMessageBoxOpen()) {
      EndWaitBackToLogin(kTextNoAnswer);
      return;
    }
  }
  UpdateDeleteWaits(*this, 1);
}

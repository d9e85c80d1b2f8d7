/*
 * Runs the front end's modal loop and shares out its work by screen mode. While window messages
 * wait, a pass dispatches one of them; otherwise it finishes a closing message box, opens a
 * changed mode, polls the keyboard, handles the worker's answers, updates, and draws when a frame
 * is due. Mouse input goes to an open message box first, then to shown second-password dialogs,
 * then to the screen's own controls. Handlers run with m_bBusy set, so a release they ask for is
 * noted in m_bReleasePending and carried out by the loop after they return.
 */
#include "frontend/sel_char_menu.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "engine/model/btf.h"
#include "engine/model/model_settings.h"
#include "engine/scene/camera.h"
#include "engine/text/ui_fonts.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/front_end_hooks.h"
#include "frontend/front_end_input.h"
#include "frontend/front_end_scene.h"
#include "frontend/option_file.h"
#include "frontend/second_pw_dialog.h"
#include "frontend/second_pw_dialogs.h"
#include "frontend/second_pw_status.h"
#include "net/msg_thread.h"
#include "platform/input/scan_codes.h"
#include "platform/math/matrix.h"
#include "platform/system/clock.h"
#include "platform/system/process.h"
#include "platform/window/message_queue.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"
#include "ui/menu_edit_box.h"
#include "ui/menu_label.h"
#include "ui/menu_list_box.h"
#include "ui/message_menu.h"
#include "ui/sel_char_button.h"
#include "ui/set_button.h"

// As a global it is constructed during static initialisation, and its message box with it, so
// neither constructor can rely on what start-up code prepares later.
BCSelCharMenu g_bcSelCharMenu;
// The loop tests a hook for null before calling it, so one that is not installed is skipped.
FrontEndHooks g_frontEndHooks;

namespace {
constexpr uint32_t kClearColour = 0xFF222F45u;  // (34, 47, 69)
constexpr float kFogStart = 1850.0f;
constexpr float kFogEnd = 8000.0f;
constexpr Vec3 kLightDiffuse{1.0f, 1.0f, 0.4f};
constexpr uint32_t kVersionColour = 0xFF00FF00u;
constexpr int kVersionFont = 14;
// Values of m_bReleasePending, where 0 means nothing is pending. A clear replaces a noted plain
// release, but a plain release does not replace a noted clear.
constexpr int kReleaseOnly = 1;
constexpr int kReleaseAndClear = 2;
const char* const kSceneModel = ".\\img\\inter\\sel_char\\stand";
const char* const kSceneFolder = ".\\img\\inter\\sel_char\\";
// The order fixes the indexes of m_avAnchors; SetFrontEndCamera looks at index 1, the frame
// "stand02".
const char* const kAnchorFrames[3] = {"stand01", "stand02", "stand03"};

// Texts of the inbox records.
constexpr int kTextPwChanged = 1559;
constexpr int kTextPwChangeRefused = 1558;
constexpr int kTextPwReset = 1664;
constexpr int kTextPwResetRefused = 1663;
constexpr int kTextPwRefused = 1556;

// The login screen's fixed view.
constexpr Vec3 kLoginEye{2457.0f, 116.0f, 5695.0f};
constexpr Vec3 kLoginTarget{3434.0f, 162.0f, 4639.0f};
constexpr float kCameraLift = 25.0f;
constexpr float kCameraBackOff = 103.0f;

// Right-aligned, 4 pixels from the edge: on a screen 1024 wide, a text 100 wide starts at x = 920.
// Without the font or a version text nothing is drawn.
void DrawVersionText() {
  BCDxFont* font = g_pDxFonts[kVersionFont];
  if (font == nullptr || g_pszClientVersion == nullptr) return;
  PlatTextSize size{};
  font->GetTextExtent(g_pszClientVersion, &size);
  font->DrawText(g_iScreenWidth - int(size.cx) - 4, g_iScreenHeight - 20, kVersionColour, g_pszClientVersion,
                 DX_FONT_STYLE_PLAIN);
}

}  // namespace

void SetFrontEndView(const Vec3& eye, const Vec3& target) {
  // The orbit sets the target (and the pitch and yaw the world starts
  // from); the eye then replaces the orbit's own. No terrain check: the
  // eye is placed by the scene tables.
  g_bcCamera.SetOrbit(1.0472f, 0.7854f, 64.0f, target.x, target.y, target.z, 0, 1);
  g_bcCamera.SetEye(eye);
  // Before the world's frame is set up nothing hands the camera's view to
  // the device: the front end sets it itself.
  const Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0.0f, 1.0f, 0.0f});
  // With no device only the camera object changes, and the view has to be set again once a device
  // exists.
  if (GfxGetDevice()) GfxSetTransform(GFX_TS_VIEW, &view);
}

// The box lives as long as the menu, which is why the methods use m_pMessageBox without a null
// test.
BCSelCharMenu::BCSelCharMenu() { m_pMessageBox = new BCMessageMenu; }

BCSelCharMenu::~BCSelCharMenu() {
  delete m_pMessageBox;
  m_pMessageBox = nullptr;
  // With the flag still set, ClearControls would merely note a deferred release, and no loop is
  // left to run it.
  m_bBusy = 0;
  ClearControls();
  m_inbox.Release();
}

// ---- The loop -------------------------------------------------------------

int BCSelCharMenu::RunModal() {
  // Zero start times make the first cursor refresh and the first frame due at once in practice.
  m_dwLastDraw = 0;
  m_dwLastCursor = 0;
  for (;;) {
    PlatMsg msg;
    if (PlatPeekMessage(&msg, 1)) {
      // Both messages end the loop before they are dispatched, so no window procedure sees them
      // from here.
      if (msg.message == WM_QUIT || msg.message == WM_CLOSE) return 0;
      g_bFrontEndDispatching = 1;
      PlatTranslateMessage(&msg);
      PlatDispatchMessage(&msg);
      // The handler has returned by now, so the controls it ran on can be freed. This happens
      // before the next message could reach them.
      if (m_bReleasePending) RunDeferredRelease();
      g_bFrontEndDispatching = 0;
      continue;
    }
    // An inactive application still handles window messages, but its updates, drawing and inbox
    // stand still: answers from the worker wait until it is active again.
    if (!g_bAppActive) {
      Sleep(1);
      continue;
    }
    // A result set by a handler is read here, once the message queue is empty, so the handler
    // finishes normally before the loop returns.
    if (m_iResult == MENU_RESULT_QUIT) return 0;
    if (m_iResult == MENU_RESULT_GO_ON) return 1;
    // A closing box is finished by the loop instead of inside its own click handler. The callback
    // is fetched and called before the box's controls are cleared.
    if (m_pMessageBox->m_iState == MENU_STATE_CLOSING) {
      if (MenuResultCallback callback = m_pMessageBox->GetResultCallback()) callback(0, 0, 0);
      m_pMessageBox->ClearControls();
    }
    // A mode change just marks the state; the new screen is built here, outside any handler of the
    // old one.
    if (m_iState == MENU_STATE_MODE_CHANGED) Open();
    uint32_t now = timeGetTime();
    // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x60 it is 112, so the 100 ms period has passed.
    if (g_clientOptions.m_iHardwareCursor && now - m_dwLastCursor >= FRONT_END_CURSOR_PERIOD) {
      if (g_frontEndHooks.pfnApplyCursorRow) g_frontEndHooks.pfnApplyCursorRow(0);
      m_dwLastCursor = now;
    }
    PollKeyboard();
    ProcessNetEvents();
    // Key callbacks and inbox answers may ask for a release too; it has to be done before Update
    // works on the screen.
    if (m_bReleasePending) RunDeferredRelease();
    Update();
    uint32_t countdownStart = 0;
    // The hook answers whether a logout countdown runs and fills in its start. After 30000 ms the
    // process ends from here with code 0, without returning to the caller of RunModal.
    if (g_frontEndHooks.pfnGetLogoutCountdown && g_frontEndHooks.pfnGetLogoutCountdown(&countdownStart) &&
        timeGetTime() - countdownStart >= FRONT_END_LOGOUT_COUNTDOWN)
      PlatExitProcess(0);
    if (m_pMessageBox->m_iState == MENU_STATE_OPEN) m_pMessageBox->Tick();
    // Taken before drawing and stored afterwards, so the period runs from start to start: a frame
    // that takes 10 ms leaves 23 ms to wait, not 33.
    const uint32_t drawStart = timeGetTime();
    // Update may have changed the mode. Such a screen is not drawn until the next pass has run its
    // Open.
    if (m_iState == MENU_STATE_MODE_CHANGED || drawStart - m_dwLastDraw < FRONT_END_DRAW_PERIOD) {
      // Nothing to draw yet: give the core back for a moment.
      Sleep(1);
      continue;
    }
    // Without a device the frame is skipped, yet the draw time still moves on, so the next try
    // comes a full period later.
    if (GfxGetDevice()) {
      // The glide advances by drawn frames, not by loop passes, so its speed follows the draw
      // period.
      if (m_iMode == SC_MENU_ID_SEL_CHAR) UpdateGlide();
      GfxClear(m_dwClearColour);
      GfxBeginScene(0);
      Draw();
      if (m_pMessageBox->m_iState == MENU_STATE_OPEN) m_pMessageBox->Draw();
      DrawVersionText();
      GfxEndScene();
      GfxPresent();
    }
    m_dwLastDraw = drawStart;
  }
}

int BCSelCharMenu::Open() {
  BCMenu::Open();
  // The state, the sub-mode and the scene defaults are set before the mode's own opener runs, so
  // the opener can replace them. Setting the state to open also stops the loop from calling Open
  // again on the next pass.
  m_iState = MENU_STATE_OPEN;
  m_iSubMode = SC_MENU_MODE_NONE;
  m_fFogStart = kFogStart;
  m_fFogEnd = kFogEnd;
  m_dwClearColour = kClearColour;
  m_vLightDiffuse = kLightDiffuse;
  switch (m_iMode) {
    case SC_MENU_ID_SEL_CHAR: Open_SC_MENU_ID_SEL_CHAR(); break;
    case SC_MENU_ID_MAKE_CHAR: Open_SC_MENU_ID_MAKE_CHAR(); break;
    case SC_MENU_ID_LOAD_CHAR: Open_SC_MENU_ID_LOAD_CHAR(); break;
    case SC_MENU_ID_LOGIN: Open_SC_MENU_ID_LOGIN(); break;
    case SC_MENU_ID_SEL_SERVER: Open_SC_MENU_ID_SEL_SERVER(); break;
    case SC_MENU_ID_MAKE_ID: Open_SC_MENU_ID_MAKE_ID(); break;
    case SC_MENU_ID_CREDIT: Open_SC_MENU_ID_CREDIT(); break;
    case SC_MENU_ID_NOTICE_18: Open_SC_MENU_ID_NOTICE_18(); break;
    case SC_MENU_ID_NOTICE_PK: Open_SC_MENU_ID_NOTICE_PK(); break;
    default: break;
  }
  return 1;
}

int BCSelCharMenu::Update() {
  switch (m_iMode) {
    case SC_MENU_ID_SEL_CHAR: Update_SC_MENU_ID_SEL_CHAR(); break;
    case SC_MENU_ID_MAKE_CHAR: Update_SC_MENU_ID_MAKE_CHAR(); break;
    case SC_MENU_ID_LOAD_CHAR: Update_SC_MENU_ID_LOAD_CHAR(); break;
    case SC_MENU_ID_LOGIN: Update_SC_MENU_ID_LOGIN(); break;
    case SC_MENU_ID_SEL_SERVER: Update_SC_MENU_ID_SEL_SERVER(); break;
    case SC_MENU_ID_MAKE_ID: Update_SC_MENU_ID_MAKE_ID(); break;
    case SC_MENU_ID_NOTICE_18: Update_SC_MENU_ID_NOTICE_18(); break;
    case SC_MENU_ID_CREDIT: Update_SC_MENU_ID_CREDIT(); break;
    // The modes without an update of their own, such as SC_MENU_ID_NOTICE_PK, still get the frame
    // counter.
    default: CommonUpdate(0); break;
  }
  return 1;
}

// The credit picture's time: after its period the next index, and the login
// screen once the index reaches the last.
void BCSelCharMenu::Update_SC_MENU_ID_CREDIT() {
  CommonUpdate(0);
  const uint32_t now = timeGetTime();
  if (now - m_dwCreditTime < FRONT_END_CREDIT_PERIOD) return;
  ++m_iCreditIndex;
  m_dwCreditTime = now;
  // The limit is 1, so a single picture is shown: after 20000 ms the index goes from 0 to 1, is
  // set back to 0 for the next visit, and the login screen follows.
  if (m_iCreditIndex >= 1) {
    m_iCreditIndex = 0;
    ChangeMode(SC_MENU_ID_LOGIN);
  }
}

void BCSelCharMenu::CommonUpdate(int bCarets) {
  const uint32_t now = timeGetTime();
  // One step at most per call, and only above 32 ms: a stall of 100 ms moves the counter by one,
  // not by three.
  if (now - m_dwFrameTime > FRONT_END_FRAME_PERIOD) {
    ++m_iFrameCounter;
    m_dwFrameTime = now;
  }
  // Without bCarets the caret time is left alone, so the first call with carets after a long pause
  // toggles them at once.
  if (!bCarets || now - m_dwCaretTime < FRONT_END_CARET_PERIOD) return;
  m_dwCaretTime = now;
  for (BCMenuEditBox* box : m_apEditBoxes)
    if (box) box->ToggleCaret();
}

// ---- Controls ---------------------------------------------------------------

void BCSelCharMenu::ReleaseScreen(int bClear) {
  // Common to the immediate and the deferred release. Freed pointers are set to null here, so a
  // repeated call does not delete the same button, picture or list twice.
  for (BCSelCharButton*& button : m_apSlotButtons) {
    delete button;
    button = nullptr;
  }
  FreeSlotModels();
  for (BCImage** pictures : {m_apScreenImages, m_apClassImages})
    for (int i = 0; i < 4; ++i) {
      if (pictures[i] == nullptr) continue;
      pictures[i]->Release();
      delete pictures[i];
      pictures[i] = nullptr;
    }
  delete m_pServerList;
  m_pServerList = nullptr;
  DeactivateMouseCursor();
  // Clearing the controls frees every second-password dialog.
  if (bClear) FreeSecondPwDialogs();
  // A plain release keeps the credit picture and the second-password dialogs; a clear frees them
  // too.
  if (bClear && m_pCreditImage) {
    m_pCreditImage->Release();
    delete m_pCreditImage;
    m_pCreditImage = nullptr;
  }
  // Otherwise the loop would take the release for still pending and run it again on its next pass.
  m_bReleasePending = 0;
}

int BCSelCharMenu::ClearControls() {
  // While a handler runs the request is only noted. The answer is 1 in both cases, so a caller
  // cannot conclude that the controls are gone already.
  if (m_bBusy) {
    m_bReleasePending = kReleaseAndClear;
    return 1;
  }
  BCMenu::ClearControls();
  ReleaseScreen(1);
  return 1;
}

int BCSelCharMenu::Release() {
  if (m_bBusy) {
    // A clear noted earlier in the same handler must survive, since it frees more than a plain
    // release does.
    if (m_bReleasePending == 0) m_bReleasePending = kReleaseOnly;
    return 1;
  }
  BCMenu::Release();
  ReleaseScreen(0);
  return 1;
}

// The release a handler asked for, run once it returned; the state the
// handler left (a mode change waiting for its Open) stays.
void BCSelCharMenu::RunDeferredRelease() {
  // Read first, because ReleaseScreen sets the pending value back to 0. The base class gets
  // Release even for a clear; the difference reaches ReleaseScreen alone.
  const int bClear = m_bReleasePending == kReleaseAndClear;
  m_bBusy = 0;
  BCMenu::Release();
  ReleaseScreen(bClear);
}

// Drawing changes nothing: the credits' change of picture is the update's.
void BCSelCharMenu::Draw() {
  // The credit screen is its picture and nothing else: controls and dialogs are not drawn over it.
  if (m_iMode == SC_MENU_ID_CREDIT) {
    if (m_pCreditImage)
      m_pCreditImage->DrawStretched(0.0f, 0.0f, float(g_iScreenWidth), float(g_iScreenHeight), 0.0f, 0.0f, 1.0f, 1.0f,
                                    0, 1.0f, 0xFFFFFFFFu);
    return;
  }
  const int charScreen =
      m_iMode == SC_MENU_ID_SEL_CHAR || m_iMode == SC_MENU_ID_MAKE_CHAR || m_iMode == SC_MENU_ID_LOAD_CHAR;
  if (charScreen) DrawCharScene();
  // The pictures, the server list, then the controls on top of both.
  for (int i = 0; i < MENU_MAX_PICTURES; ++i)
    if (m_apImages[i]) m_apImages[i]->Draw(float(m_aiImagePos[i][0]), float(m_aiImagePos[i][1]), 0, 1.0f, 1.0f);
  if (m_iMode == SC_MENU_ID_SEL_SERVER && m_pServerList) {
    m_pServerList->Draw();
    if (g_iNationCode == 3) m_pServerList->DrawServerStates();
  }
  for (BCSetButton* button : m_apSetButtons)
    if (button) button->Draw();
  for (BCMenuEditBox* box : m_apEditBoxes)
    if (box) box->Draw();
  for (BCMenuLabel* label : m_apLabels)
    if (label) label->Draw();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
  // The order of drawing is the order of depth: the overlay covers the buttons, and the dialogs
  // cover the overlay. RunModal draws the message box after this method, so it lies on top of
  // them.
  if (charScreen) DrawCharOverlay();
  for (SecondPwDialog* dialog : m_apSecondPwDialogs)
    if (dialog && dialog->IsShown()) dialog->Draw();
}

// ---- Messages ---------------------------------------------------------------

int BCSelCharMenu::IsMessageBoxOpen() const { return m_pMessageBox->m_iState == MENU_STATE_OPEN; }

void BCSelCharMenu::CloseMessageBox() { m_pMessageBox->ClearControls(); }

void BCSelCharMenu::ShowMessage(const char* text, int withOk) {
  // There is one box, so a new message replaces whatever it showed. A null text is shown as an
  // empty one.
  m_pMessageBox->ClearControls();
  m_pMessageBox->ShowMessage(text ? text : "", withOk ? MESSAGE_TYPE_OK : MESSAGE_TYPE_NOTICE, CloseOwnerMessageBox,
                             nullptr, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

void BCSelCharMenu::ShowMessageText(int textId, int withOk) { ShowMessage(g_bcTextList.GetText(textId), withOk); }

void BCSelCharMenu::ShowQuestion(const char* text, UIButtonCallback onYes, intptr_t yesArg1, intptr_t yesArg2,
                                 UIButtonCallback onNo) {
  // As in ShowMessage the former contents go first; the two yes arguments are handed to the box
  // together with the callbacks.
  m_pMessageBox->ClearControls();
  m_pMessageBox->ShowMessage(text ? text : "", MESSAGE_TYPE_YES_NO, onYes, onNo, yesArg1, yesArg2, nullptr, 0, 0, 0, 0,
                             0);
}

void BCSelCharMenu::ShowMessageBackToLogin(int textId) {
  m_pMessageBox->ClearControls();
  m_pMessageBox->ShowMessage(g_bcTextList.GetText(textId), MESSAGE_TYPE_OK, CloseBoxAndGoToLogin, nullptr, 0, 0,
                             nullptr, 0, 0, 0, 0, 0);
}

// ---- Inbox ------------------------------------------------------------------

FrontEndNetEvent* BCSelCharMenu::NewNetEvent() { return static_cast<FrontEndNetEvent*>(m_inbox.NewItem()); }

void BCSelCharMenu::PushNetEvent(FrontEndNetEvent* pEvent) {
  // Null is ignored here because NewNetEvent can answer null.
  if (pEvent != nullptr) m_inbox.Push(pEvent);
}

FrontEndNetEvent* BCSelCharMenu::TakeNetEvent() { return static_cast<FrontEndNetEvent*>(m_inbox.Pop()); }

void BCSelCharMenu::FreeNetEvent(FrontEndNetEvent* pEvent) {
  if (pEvent != nullptr) m_inbox.FreeItem(pEvent);
}

// A refused change or reset answer is counted: the tenth ends the process,
// the others show their text and open the dialog anew.
void BCSelCharMenu::ProcessNetEvents() {
  // The limit keeps a long run of answers from holding up the update and the frame; what is left
  // over waits for the next pass.
  for (int i = 0; i < FRONT_END_INBOX_PER_PASS; ++i) {
    FrontEndNetEvent* event = TakeNetEvent();
    if (event == nullptr) return;
    // The record is copied and given back to the pool before it is handled. From then on the
    // worker may refill it, so the code below must use the copy and not the pointer.
    const FrontEndNetEvent record = *event;
    FreeNetEvent(event);
    switch (record.iKind) {
      case FRONT_END_NET_PW_CHANGE:
      case FRONT_END_NET_PW_RESET: {
        const int change = record.iKind == FRONT_END_NET_PW_CHANGE;
        if (record.iResult == 0) {
          ShowMessageText(change ? kTextPwChanged : kTextPwReset, 1);
          g_iSecondPwState.store(SECOND_PW_STATE_ACCEPTED);
          break;
        }
        // Refused checks, which the worker counts, go into the same number: after four of them the
        // sixth refused change or reset makes ten and ends the process without a message.
        if (CountSecondPwFailure() >= SECOND_PW_FAILURE_LIMIT) EndOnSecondPwLockout();
        ShowMessageText(change ? kTextPwChangeRefused : kTextPwResetRefused, 1);
        if (change)
          OpenChangeDialog();
        else
          OpenResetDialog();
        break;
      }
      // Needs no break: the function does not return, so control cannot fall into the next case.
      case FRONT_END_NET_PW_TOO_MANY: EndOnSecondPwLockout();
      case FRONT_END_NET_PW_REGISTERED: OnPassword2Registered(record.iResult); break;
      case FRONT_END_NET_PW_CHECKED:
        // The wait ends for either result, before the result is looked at; a refusal must end it
        // as well.
        EndSecondPwCheckWait();
        // The worker counted a refusal already (and queues the lockout).
        if (record.iResult == 0)
          OnPassword2Accepted();
        else
          ShowMessageText(kTextPwRefused, 1);
        break;
      default: break;
    }
  }
}

// ---- Scene and camera ----------------------------------------------------------

void BCSelCharMenu::LoadScene() {
  // The inbox is prepared on each call, even when the scene model is already loaded and kept.
  // UnloadScene releases both.
  m_inbox.Init(20, 20);
  if (m_pSceneModel == nullptr) {
    m_pSceneModel = new CBTF;
    SetEngineTextureFolder(kSceneFolder);
    m_pSceneModel->LoadB3D(kSceneModel);
  }
}

void BCSelCharMenu::UnloadScene() {
  delete m_pSceneModel;
  m_pSceneModel = nullptr;
  m_inbox.Release();
}

void BCSelCharMenu::RefreshCameraAnchors() {
  if (m_pSceneModel == nullptr) return;
  // The combined matrices are valid only after the pose update, so both calls come before any
  // frame is read.
  m_pSceneModel->ResetWorldMatrix();
  m_pSceneModel->UpdatePose();
  for (int i = 0; i < 3; ++i) {
    const BTFFrame* frame = m_pSceneModel->FindFrame(kAnchorFrames[i]);
    // A frame the model lacks keeps its former anchor, which is the origin at first.
    if (frame == nullptr) continue;
    // Row 3 of the combined matrix holds the frame's position.
    m_avAnchors[i] = Vec3{frame->m_matCombined.m[3][0], frame->m_matCombined.m[3][1], frame->m_matCombined.m[3][2]};
  }
}

void BCSelCharMenu::SetLoginCamera() { SetFrontEndView(kLoginEye, kLoginTarget); }

void BCSelCharMenu::SetFrontEndCamera() {
  // Eye and target share one height, so the view is level and looks along +z: for an anchor at the
  // origin the eye is at (0, 25, -103) and the target at (0, 25, 0).
  const Vec3& a = m_avAnchors[1];
  SetFrontEndView(Vec3{a.x, a.y + kCameraLift, a.z - kCameraBackOff}, Vec3{a.x, a.y + kCameraLift, a.z});
}

void BCSelCharMenu::SetCreationCamera() {
  // The class indexes three tables, so a value outside them falls back to class 0.
  const int c = g_newCharSlot.byClass < FRONT_END_CLASSES ? g_newCharSlot.byClass : 0;
  const Vec3& at = g_avCreationPlaces[c];
  SetFrontEndView(g_avCreationEyes[c], Vec3{at.x, at.y + g_afCreationTargetLift[c], at.z});
}

void BCSelCharMenu::SetModeCamera() {
  // More than the camera changes here: the state becomes open and the sub-mode is cleared, so a
  // wait for an answer that was running is no longer followed.
  m_iState = MENU_STATE_OPEN;
  m_iSubMode = SC_MENU_MODE_NONE;
  switch (m_iMode) {
    case SC_MENU_ID_SEL_CHAR:
    case SC_MENU_ID_LOGIN:
    case SC_MENU_ID_SEL_SERVER:
    case SC_MENU_ID_MAKE_ID:
    case SC_MENU_ID_CREDIT:
    case SC_MENU_ID_NOTICE_18:
    case SC_MENU_ID_NOTICE_PK: SetFrontEndCamera(); break;
    case SC_MENU_ID_MAKE_CHAR: SetCreationCamera(); break;
    // SC_MENU_ID_LOAD_CHAR comes here and keeps the camera as it stands.
    default: break;
  }
}

// ---- Input --------------------------------------------------------------------

void BCSelCharMenu::InstallInputCallbacks() {
  // Earlier registrations and waiting key input are dropped before the new callbacks go in, so a
  // key typed for the previous owner does not act on this menu.
  ClearKeyboardCallbacks();
  ClearMouseCallbacks();
  FlushKeyboardInput();
  EnableKeyboardCallbacks();
  RegisterMouseCallback(0, FrontEndOnMouseMove);
  RegisterMouseCallback(1, FrontEndOnLButtonDown);
  RegisterMouseCallback(2, FrontEndOnLButtonUp);
  RegisterMouseCallback(3, FrontEndOnRButtonDown);
  RegisterMouseCallback(4, FrontEndOnRButtonUp);
  RegisterKeyboardCallback(0, DIK_ESCAPE, FrontEndEscapeKey);
  RegisterKeyboardCallback(0, DIK_TAB, FrontEndTabKey);
  RegisterKeyboardCallback(0, DIK_UP, FrontEndUpKey);
  RegisterKeyboardCallback(0, DIK_DOWN, FrontEndDownKey);
}

// A screen's own handling of an event, with the busy flag held so that a
// release it asks for waits until it returned.
template <typename Fn>
int BCSelCharMenu::Route(Fn&& fn) {
  // The flag is not a counter: a Route inside another would clear it when the inner one ends and
  // leave the rest of the outer handler unprotected. The noted release is run by RunModal, not
  // here.
  m_bBusy = 1;
  const int result = fn();
  m_bBusy = 0;
  return result;
}

template <typename Fn>
int BCSelCharMenu::RouteToDialogs(Fn&& fn) {
  // The answer 0 tells the caller to go on to the screen's own controls.
  if (!IsSecondPwDialogShown()) return 0;
  m_bBusy = 1;
  // A dialog whose handler answers 0 passes the event to the next shown one. The keyboard and text
  // callers answer 1, so there the first shown dialog alone receives it.
  for (SecondPwDialog* dialog : m_apSecondPwDialogs)
    if (dialog && dialog->IsShown() && fn(dialog)) break;
  m_bBusy = 0;
  // A dialog replaced by its own handler must outlive that handler; it is freed here, after the
  // loop over the dialogs has ended.
  FreeRetiredDialogs();
  return 1;
}

int BCSelCharMenu::OnLButtonUp(int x, int y) {
  // While the box is open the click stops here, even when it misses the box's buttons. The flag is
  // held because a button's callback may ask for the menu's controls to be cleared.
  if (IsMessageBoxOpen()) {
    m_bBusy = 1;
    m_pMessageBox->OnLButtonUp(x, y);
    m_bBusy = 0;
    return 1;
  }
  if (RouteToDialogs([&](SecondPwDialog* dialog) { return dialog->OnLButtonUp(x, y); })) return 1;
  return Route([&] {
    if (m_iMode == SC_MENU_ID_CREDIT) {
      BCMenu::OnLButtonUp(x, y);
      // A click does what the picture's period would do: the index reaches 1 at once and the login
      // screen follows.
      ++m_iCreditIndex;
      m_dwCreditTime = timeGetTime();
      if (m_iCreditIndex >= 1) {
        m_iCreditIndex = 0;
        ChangeMode(SC_MENU_ID_LOGIN);
      }
      return 1;
    }
    const int taken = BCMenu::OnLButtonUp(x, y);
    for (BCSelCharButton* button : m_apSlotButtons)
      if (button) button->OnLButtonUp(x, y);
    if (m_pServerList) m_pServerList->OnLButtonUp(x, y);
    // A click that a control of the base menu took must not also pick the character behind it. The
    // left button passes 0 and the right button 1, the changeSlot argument.
    if (!taken && m_iMode == SC_MENU_ID_SEL_CHAR) PickCharacter(0);
    return 1;
  });
}

int BCSelCharMenu::OnLButtonDown(int x, int y) {
  if (IsMessageBoxOpen()) {
    m_bBusy = 1;
    m_pMessageBox->OnLButtonDown(x, y);
    m_bBusy = 0;
    return 1;
  }
  if (RouteToDialogs([&](SecondPwDialog* dialog) { return dialog->OnLButtonDown(x, y); })) return 1;
  return Route([&] {
    // Has to be read before the base class handles the click, which can move the focus to the
    // other box.
    const int focusBefore = m_apEditBoxes[0] ? m_apEditBoxes[0]->IsEnabled() : 0;
    BCMenu::OnLButtonDown(x, y);
    for (BCSelCharButton* button : m_apSlotButtons)
      if (button) button->OnLButtonDown(x, y);
    if (m_pServerList) m_pServerList->OnLButtonDown(x, y);
    // The age-check form's first box takes Korean text, the second digits.
    if (m_iMode == SC_MENU_ID_NOTICE_18 && m_apEditBoxes[0] && m_apEditBoxes[1]) {
      const int focusNow = m_apEditBoxes[0]->IsEnabled();
      // The input method is switched on just when the first box gains the focus, so a second click
      // in that box does not enable it again.
      if (focusNow && !focusBefore) g_bcImeMgr.Enable();
      if (!focusNow && m_apEditBoxes[1]->IsEnabled()) g_bcImeMgr.Disable();
    }
    return 1;
  });
}

int BCSelCharMenu::OnRButtonUp(int x, int y) {
  if (IsMessageBoxOpen()) {
    m_bBusy = 1;
    m_pMessageBox->OnRButtonUp(x, y);
    m_bBusy = 0;
    return 1;
  }
  if (RouteToDialogs([&](SecondPwDialog* dialog) { return dialog->OnRButtonUp(x, y); })) return 1;
  return Route([&] {
    const int taken = BCMenu::OnRButtonUp(x, y);
    for (BCSelCharButton* button : m_apSlotButtons)
      if (button) button->OnRButtonUp(x, y);
    if (m_pServerList) m_pServerList->OnRButtonUp(x, y);
    if (!taken && m_iMode == SC_MENU_ID_SEL_CHAR) PickCharacter(1);
    return 1;
  });
}

int BCSelCharMenu::OnRButtonDown(int x, int y) {
  if (IsMessageBoxOpen()) {
    m_bBusy = 1;
    m_pMessageBox->OnRButtonDown(x, y);
    m_bBusy = 0;
    return 1;
  }
  if (RouteToDialogs([&](SecondPwDialog* dialog) { return dialog->OnRButtonDown(x, y); })) return 1;
  return Route([&] {
    BCMenu::OnRButtonDown(x, y);
    for (BCSelCharButton* button : m_apSlotButtons)
      if (button) button->OnRButtonDown(x, y);
    if (m_pServerList) m_pServerList->OnRButtonDown(x, y);
    return 1;
  });
}

int BCSelCharMenu::OnMouseMove(int x, int y) {
  if (IsMessageBoxOpen()) {
    m_bBusy = 1;
    m_pMessageBox->OnMouseMove(x, y);
    m_bBusy = 0;
    return 1;
  }
  // Moves stop at a shown dialog too, so the controls below it do not react to the pointer.
  if (RouteToDialogs([&](SecondPwDialog* dialog) { return dialog->OnMouseMove(x, y); })) return 1;
  return Route([&] {
    BCMenu::OnMouseMove(x, y);
    for (BCSelCharButton* button : m_apSlotButtons)
      if (button) button->OnMouseMove(x, y);
    if (m_pServerList) m_pServerList->OnMouseMove(x, y);
    return 1;
  });
}

void BCSelCharMenu::OnChar(int ch) {
  if (RouteToDialogs([&](SecondPwDialog* dialog) {
        dialog->OnChar(ch);
        return 1;
      }))
    return;
  Route([&] {
    BCMenu::OnChar(ch);
    return 1;
  });
}

void BCSelCharMenu::OnKeyDown(int key) {
  if (IsMessageBoxOpen()) {
    m_bBusy = 1;
    m_pMessageBox->OnKey(uint16_t(key));
    m_bBusy = 0;
    return;
  }
  // The result is not needed, since nothing follows for the screen's own controls.
  RouteToDialogs([&](SecondPwDialog* dialog) {
    dialog->OnKeyDown(key);
    return 1;
  });
  // A key-down no screen control takes is ignored.
}

void BCSelCharMenu::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (RouteToDialogs([&](SecondPwDialog* dialog) {
        dialog->OnImeComposition(window, wParam, lParam);
        return 1;
      }))
    return;
  Route([&] {
    BCMenu::OnImeComposition(window, wParam, lParam);
    return 1;
  });
}

void BCSelCharMenu::OnEscape() {
  PlayButtonClickSound();
  switch (m_iMode) {
    case SC_MENU_ID_SEL_CHAR:
      // In the cases below the clear comes before ChangeMode, so the state left behind is the one
      // that makes the loop open the new screen. When called under the busy flag the clear is
      // deferred and that state is kept.
      ClearControls();
      // With nation code 4 Escape does not step back to server selection or login; it ends the
      // loop with the quit result.
      if (g_iNationCode == 4)
        m_iResult = MENU_RESULT_QUIT;
      else
        ChangeMode(SC_MENU_ID_SEL_SERVER);
      break;
    case SC_MENU_ID_MAKE_CHAR:
    case SC_MENU_ID_LOAD_CHAR:
      ClearControls();
      ChangeMode(SC_MENU_ID_SEL_CHAR);
      break;
    case SC_MENU_ID_LOGIN:
      ClearControls();
      m_iResult = MENU_RESULT_QUIT;
      break;
    case SC_MENU_ID_SEL_SERVER:
      ClearControls();
      if (g_iNationCode == 4)
        m_iResult = MENU_RESULT_QUIT;
      else
        ChangeMode(SC_MENU_ID_LOGIN);
      break;
    case SC_MENU_ID_CREDIT:
      ClearControls();
      ChangeMode(SC_MENU_ID_LOGIN);
      break;
    // On the remaining screens, such as the age check, Escape does no more than play the click
    // sound.
    default: break;
  }
}

void BCSelCharMenu::OnEnter() {
  PlayButtonClickSound();
  // The open box takes the Enter, so the same key press does not also start the game or submit the
  // new name behind it.
  if ((m_iMode == SC_MENU_ID_SEL_CHAR || m_iMode == SC_MENU_ID_MAKE_CHAR) && IsMessageBoxOpen()) {
    m_pMessageBox->OnEnterKey();
    return;
  }
  // A shown dialog is modal: its own Enter comes through OnKeyDown, and
  // nothing below it starts.
  if (IsSecondPwDialogShown()) return;
  switch (m_iMode) {
    case SC_MENU_ID_SEL_CHAR: StartGame(); break;
    case SC_MENU_ID_MAKE_CHAR: MakeNickName(); break;
    case SC_MENU_ID_LOGIN:
      // Enter logs in for nation codes 0 to 3 and does nothing on this screen for others.
      if (g_iNationCode >= 0 && g_iNationCode <= 3) DoLogin();
      break;
    case SC_MENU_ID_SEL_SERVER:
      // With a request still pending the sub-mode is not 0, so a repeated Enter does not ask for
      // the server a second time.
      if (m_iSubMode == SC_MENU_MODE_NONE) EnterSelectedServer();
      break;
    default: break;
  }
}

int BCSelCharMenu::ConnectionLost() const { return !g_bcMsgThread.IsConnected(); }

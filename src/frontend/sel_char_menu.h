// BCSelCharMenu: the front end. One modal, full-screen menu that takes the
// player from the login screen through server selection to character
// selection and hands the chosen character back to the login loop. Each
// screen is a mode with an Open and an Update; a sub-mode names the one
// server request the screen waits for, polled against the game
// connection's reply fields. It runs its own message loop (RunModal) and
// takes answers of the connection's worker through a locked inbox.
//
// Contracts:
// - Main thread only, except NewNetEvent and PushNetEvent (the worker).
// - The screens read server rows and character slots only as copies taken
//   under g_csLoginState and g_csCharSlots.
// - A Release or ClearControls asked for while an input handler runs is
//   deferred until the handler returned, so no handler meets freed controls.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/pool/pooled_queue.h"
#include "frontend/char_slots.h"
#include "frontend/login_state.h"
#include "frontend/second_pw_status.h"
#include "platform/math/math_types.h"
#include "ui/button_def.h"
#include "ui/menu.h"

class BCSelCharButton;
class BCMessageMenu;
class BCMenuListBox;
class BCUnitModel;
class BCVoObject;
class CBTF;
class SecondPwDialog;

// The screens.
enum SelCharMenuMode : int32_t {
  SC_MENU_ID_SEL_CHAR = 0,
  SC_MENU_ID_MAKE_CHAR = 1,
  SC_MENU_ID_LOAD_CHAR = 3,
  SC_MENU_ID_LOGIN = 4,
  SC_MENU_ID_SEL_SERVER = 6,
  SC_MENU_ID_MAKE_ID = 7,
  SC_MENU_ID_CREDIT = 8,
  SC_MENU_ID_NOTICE_18 = 9,
  SC_MENU_ID_NOTICE_PK = 10,
};

// The request a screen waits for (0: none).
enum SelCharMenuSubMode : int32_t {
  SC_MENU_MODE_NONE = 0,
  SC_MENU_MODE_WAITING_MAKE_CHAR = 1,
  SC_MENU_MODE_WAITING_DELETE_CHAR = 2,
  SC_MENU_MODE_WAITING_LOGIN = 3,
  SC_MENU_MODE_WAITING_SERVER_LOGIN = 4,
  SC_MENU_MODE_WAITING_CHAR_LIST = 5,
  SC_MENU_MODE_DELETE_CHAR_BEGIN = 7,
  SC_MENU_MODE_WAITING_GUILD_MARKS = 8,
  SC_MENU_MODE_CANCEL_DELETE_BEGIN = 9,
  SC_MENU_MODE_WAITING_CANCEL_DELETE = 10,
  SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT_BEGIN = 11,
  SC_MENU_MODE_WAITING_CHANGE_CHAR_SLOT = 12,
  SC_MENU_MODE_WAITING_LOGIN_PASSWORD2 = 13,
};

// Kinds of inbox record. 0 to 2 are the second-password answers that only
// the menu acts on; 3 and 4 carry the answers 468 and 470, whose message
// boxes and dialog must be shown by the main thread.
enum FrontEndNetEventKind {
  FRONT_END_NET_PW_CHANGE = 0,      // answer 472
  FRONT_END_NET_PW_TOO_MANY = 1,    // the tenth failed answer 470: the process ends
  FRONT_END_NET_PW_RESET = 2,       // answer 515
  FRONT_END_NET_PW_REGISTERED = 3,  // answer 468: 0 registered (text 1552), else text 1553
  FRONT_END_NET_PW_CHECKED = 4,     // answer 470: 0 close the input dialog, else text 1556
};

struct FrontEndNetEvent {
  int32_t iKind;
  int32_t iResult;  // 0 success, otherwise failure
};
static_assert(sizeof(FrontEndNetEvent) <= POOLED_QUEUE_ITEM_SIZE);

// Times (ms).
inline constexpr uint32_t FRONT_END_DRAW_PERIOD = 33;
inline constexpr uint32_t FRONT_END_FRAME_PERIOD = 32;  // the frame counter steps above this
inline constexpr uint32_t FRONT_END_CURSOR_PERIOD = 100;
inline constexpr uint32_t FRONT_END_CARET_PERIOD = 500;
inline constexpr uint32_t FRONT_END_LOGIN_TIMEOUT = 100000;
inline constexpr uint32_t FRONT_END_CHANGE_TIMEOUT = 60000;
inline constexpr uint32_t FRONT_END_CHAR_LIST_AGAIN_TIMEOUT = 60000;
inline constexpr uint32_t FRONT_END_LOGOUT_COUNTDOWN = 30000;
inline constexpr uint32_t FRONT_END_STATUS_POLL_PERIOD = 15000;
inline constexpr uint32_t FRONT_END_CREDIT_PERIOD = 20000;
inline constexpr int FRONT_END_INBOX_PER_PASS = 50;
inline constexpr int FRONT_END_SECOND_PW_DIALOGS = 5;

// Points the shared camera (g_bcCamera) from eye at target, as the front
// end's screens do: an orbit of the target, then the eye put in place; the
// device's view follows.
void SetFrontEndView(const Vec3& eye, const Vec3& target);

class BCSelCharMenu : public BCMenu {
 public:
  BCSelCharMenu();
  ~BCSelCharMenu() override;

  // The loop; 1 when a character was chosen, 0 on quit or a closed window.
  int RunModal() override;
  int Update() override;
  int Open() override;
  int ClearControls() override;
  int Release() override;
  void Draw() override;
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  void OnChar(int ch) override;
  void OnKeyDown(int key) override;
  void OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  void OnEscape() override;

  void OnEnter();
  // Type 1 (one OK that closes the box) with withOk, else type 0.
  void ShowMessage(const char* text, int withOk);
  void ShowMessageText(int textId, int withOk);
  // Type 2 with the callbacks and the yes button's two arguments.
  void ShowQuestion(const char* text, UIButtonCallback onYes, intptr_t yesArg1, intptr_t yesArg2,
                    UIButtonCallback onNo);
  // A box whose OK closes it, closes the game connection and goes back to
  // the login screen: the end of a wait that met silence or a lost link.
  void ShowMessageBackToLogin(int textId);
  // A box whose OK closes it and returns to the character view.
  void ShowMessageBackToView(int textId);
  void CloseMessageBox();
  int IsMessageBoxOpen() const;
  BCMessageMenu* GetMessageBox() { return m_pMessageBox; }

  // The inbox: the worker takes a free record (null when not ready) and
  // queues it; the main thread handles at most 50 a pass.
  FrontEndNetEvent* NewNetEvent();
  void PushNetEvent(FrontEndNetEvent* pEvent);
  void ProcessNetEvents();
  // Test and handler seam: the oldest record, or null; give it back with
  // FreeNetEvent.
  FrontEndNetEvent* TakeNetEvent();
  void FreeNetEvent(FrontEndNetEvent* pEvent);

  void LoadScene();
  void UnloadScene();
  void InstallInputCallbacks();
  // The camera after a device reset.
  void SetModeCamera();
  void SetFrontEndCamera();
  void SetLoginCamera();
  // The creation screen's camera: the current class's creation eye on its
  // creation place, lifted by the class's target lift.
  void SetCreationCamera();
  void RefreshCameraAnchors();

  // Login and server selection.
  void Open_SC_MENU_ID_LOGIN();
  void Update_SC_MENU_ID_LOGIN();
  void Open_SC_MENU_ID_SEL_SERVER();
  void Update_SC_MENU_ID_SEL_SERVER();
  void Open_SC_MENU_ID_MAKE_ID();
  void Update_SC_MENU_ID_MAKE_ID();
  void Open_SC_MENU_ID_NOTICE_18();
  void Update_SC_MENU_ID_NOTICE_18();
  void Open_SC_MENU_ID_NOTICE_PK();
  void Open_SC_MENU_ID_CREDIT();
  void Update_SC_MENU_ID_CREDIT();
  void DoLogin();
  void EnterSelectedServer();
  int SendLoginWithPassword2();
  int RequestCharList();
  void NextEditBox();
  void ServerListUp();
  void ServerListDown();
  void CheckAge();
  void ClearAgeForm();

  // Character screens.
  void Open_SC_MENU_ID_SEL_CHAR();
  void Update_SC_MENU_ID_SEL_CHAR();
  void Open_SC_MENU_ID_MAKE_CHAR();
  void Update_SC_MENU_ID_MAKE_CHAR();
  void Open_SC_MENU_ID_LOAD_CHAR();
  void Update_SC_MENU_ID_LOAD_CHAR();
  // The character view: selection, picks, pages, start, delete, cancel
  // delete, slot change and the rebuild after an answer.
  void SelectSlot(int slot);
  void ShowSlotSelected(int fromDrawOrder, int drawIndex, int pagePosition);
  void LeaveSelection();
  int PickCharacter(int changeSlot);
  void StartGame();
  void AskDeleteChar();
  void SendDeleteChar();
  void AskCancelDelete();
  void SendCancelDelete();
  void AskChangeSlot(int slot, int ctrl);
  // 1 when the request went out (or nothing is to be sent), 0 when held
  // back by the 1000 ms rule (the question stays open).
  int SendChangeSlot(int first, int second);
  void ChangePage(int direction);
  void RebuildSlots(int withButtons);
  int CountCharacters() const;
  // The slots of the current page in page order (at most four); the count.
  int GetPageSlots(int* outSlots) const;
  // The page place (0 to 3) a slot stands on, -1 when not on this page.
  int GetPagePlace(int slot) const;
  // The button visibility of a drawn frame of the view.
  void ApplyViewButtons();
  // The camera glide of one drawn frame, then the view transform.
  void UpdateGlide();
  void ResetGlide();
  // The front-end lights, fog and clear colour of the screen.
  void SetModeLights();
  // The characters of the view (or the one being created) with their light.
  void DrawCharacters();
  // The animation step after drawing: a run that ended starts again.
  void AdvanceCharacterAnimations();
  // The character screens' scene under the controls and the panels over them.
  void DrawCharScene();
  void DrawCharOverlay();
  // Creation.
  void SetNewCharClass(int step);
  void SetNewCharVariant(int variant);
  void StepNewCharEquipment(int step);
  void StepNewCharComponent(int step);
  void MakeNickName();
  void SendMakeChar();
  // The model of a slot: made, looks applied (the view defaults first).
  void MakeSlotModel(int slot, int withButton);
  void FreeSlotModels();
  void FreeSlotEffects();
  // The pending request's wait met a lost connection or silence.
  void EndWaitBackToLogin(int textId);

  // Second-password dialogs. Each opener frees a dialog of its kind, makes
  // and opens a new one and answers it; the login dialog's label is the
  // last login answer's text.
  SecondPwDialog* OpenSecondPwDialog(int kind);
  SecondPwDialog* OpenRegisterDialog();
  SecondPwDialog* OpenInputDialog();
  SecondPwDialog* OpenChangeDialog();
  SecondPwDialog* OpenResetDialog();
  SecondPwDialog* OpenLoginDialog();
  SecondPwDialog* GetSecondPwDialog(int kind) const;
  void CloseSecondPwDialog(int kind);
  void FreeSecondPwDialog(int kind);
  void FreeSecondPwDialogs();
  int IsSecondPwDialogShown() const;
  // A dialog button's action (SecondPwButtonAction); OK forwards to the
  // dialog's request.
  void OnSecondPwButton(int kind, int action);
  // Answer 468 (0 registered) and a successful answer 470.
  void OnPassword2Registered(int result);
  void OnPassword2Accepted();
  // The character view's question at its Open: the register dialog for an
  // account without a second password, the input dialog for one with it.
  void AskSecondPassword();

  // The common first steps of every Update: the frame counter and, with
  // bCarets, the caret blink of the edit boxes.
  void CommonUpdate(int bCarets);
  // The release a handler asked for, run by the loop once it returned.
  void RunDeferredRelease();

  BCSelCharButton* m_apSlotButtons[CHAR_SLOT_COUNT] = {};
  float m_afModelYaw[CHAR_SLOT_COUNT] = {};
  int32_t m_aiModelAction[CHAR_SLOT_COUNT] = {};
  BCVoObject* m_apSelectEffects[CHAR_SLOT_COUNT] = {};
  BCVoObject* m_apClassEffects[CHAR_SLOT_COUNT] = {};
  BCUnitModel* m_apUnitModels[CHAR_SLOT_COUNT] = {};
  int32_t m_aiDrawOrder[CHAR_SLOT_COUNT] = {};
  BCImage* m_apScreenImages[4] = {};
  BCImage* m_apClassImages[4] = {};
  CBTF* m_pSceneModel = nullptr;
  int32_t m_iFrameCounter = 0;
  uint32_t m_dwFrameTime = 0;
  uint32_t m_dwRequestTime = 0;
  uint32_t m_dwStatusPollTime = 0;
  int32_t m_iSubMode = SC_MENU_MODE_NONE;
  int32_t m_bBusy = 0;
  int32_t m_bReleasePending = 0;
  int32_t m_iSelectedSlot = -1;
  int32_t m_iCreditIndex = 0;
  BCImage* m_pCreditImage = nullptr;
  uint32_t m_dwCreditTime = 0;
  int32_t m_iPage = 0;
  BCMessageMenu* m_pMessageBox = nullptr;
  BCMenuListBox* m_pServerList = nullptr;
  // The second-password dialogs by kind (SecondPwDialogKind), null when
  // not made; dialogs replaced while a handler runs wait in the retired
  // list until it returned.
  SecondPwDialog* m_apSecondPwDialogs[FRONT_END_SECOND_PW_DIALOGS] = {};
  SecondPwDialog* m_apRetiredDialogs[2 * FRONT_END_SECOND_PW_DIALOGS] = {};
  BCPooledQueue m_inbox;

  // The camera glide of the character view.
  int32_t m_bGliding = 0;
  int32_t m_iGlideCounter = 0;
  int32_t m_iGlideDirection = 0;
  int32_t m_iGlidePlace = -1;
  float m_fGlideWeight = 1.0f;
  Vec3 m_vGlideEye;
  float m_fGlideTargetX = 0.0f, m_fGlideTargetZ = 0.0f;
  float m_fCameraHeight = 0.0f;
  // The resend guards of the slot change and the create click.
  uint32_t m_dwLastSlotChange = 0;
  int32_t m_bSlotChangeSent = 0;
  uint32_t m_dwLastCreateClick = 0;
  int32_t m_bCreateClicked = 0;
  // The creation screen's choice indexes.
  int32_t m_iFaceIndex = 0;
  int32_t m_iHairIndex = 0;

  // The scene values every Open sets; the front end's 3-D scene reads them.
  float m_fFogStart = 0.0f, m_fFogEnd = 0.0f;
  uint32_t m_dwClearColour = 0xFF000000u;
  Vec3 m_vLightDiffuse;
  // The camera anchors of the scene model's frames "stand01" to "stand03".
  Vec3 m_avAnchors[3] = {};
  uint32_t m_dwCaretTime = 0;
  uint32_t m_dwLastDraw = 0;
  uint32_t m_dwLastCursor = 0;
  // Copies of the server table, taken at Open under g_csLoginState.
  int32_t m_iServerRows = 0;
  ServerInfo m_aServerRows[MAX_SERVER_ROWS] = {};
  int32_t m_aiServerRowClosed[MAX_SERVER_ROWS] = {};

 private:
  template <typename Fn>
  int Route(Fn&& fn);
  void ReleaseScreen(int bClear);
  // Offers an event to the shown second-password dialogs in their order
  // until one takes it; 1 when any was shown (the event goes no further:
  // the dialogs are modal).
  template <typename Fn>
  int RouteToDialogs(Fn&& fn);
  void FreeRetiredDialogs();
  // The delete and cancel-delete requests: the selected slot's number and
  // name go out as msgId and the wait begins at beginMode (none when
  // nothing went out).
  void SendSelectedSlotRequest(int msgId, int beginMode);
  // The wait of sub-modes 3, 4, 5 and 8 has nobody to answer it.
  int ConnectionLost() const;
};

extern BCSelCharMenu g_bcSelCharMenu;

// Installs the characters' draw as the unit shadow pass of the selection
// screens (start-up).
void InstallFrontEndDrawHooks();

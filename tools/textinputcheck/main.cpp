// Opens the game window with one text field on the input-handler slots, as
// the chat line would have it, so scripts can type into it from outside
// (the system's input method included) and read what it holds.
//   orun-textinputcheck [--max N] [--text UTF8] [--seconds N] [--menu 1|2]
// Keys: the characters and the input method go to the field; Left, Right
// and Delete move and delete; Ctrl+A selects the whole text; Ctrl+C copies
// the selection and Ctrl+V pastes, as the chat line's keys do.
// Prints "client WxH" once the window is up, then on every change
//   "field <hex of the code-page bytes> caret C length L composing K"
// and "caret X Y W H": where the caret stands in client pixels, the width of
// the character at it (0 at the end) and the line height; "key VK" for
// every key that reaches the key-down slot.
// With --menu the window shows a yes/no message box instead of the field
// and prints "shown N" for each message shown and "yes N" for each press of
// yes (the mouse, or Enter); with --menu 2 yes puts a new message on its own
// box from inside its callback.
// With --ui SCENE it starts the UI manager in the program folder it runs in
// (the sample world) and hands the mouse and the keyboard to the manager's
// routers, as the play screen does. It prints "front N" whenever another
// window comes to the front, and per scene:
//   windows  two windows, 27 behind 19, overlapping;
//   msgbox   a yes/no message box over window 27, with window 19 in front
//            elsewhere; "button X Y" (the centre of yes) and "yes N" for
//            each press;
//   digits   the number box (input box 23) over window 11, which prints
//            "window 11 char C" for each character it gets; "box <hex>" on
//            every change of the box's text and "ok N" when Enter confirms
//            it (the box then closes);
//   enter    the number box with an OK button action and a different Enter
//            action: "okbutton A B N" or "enter A B N" (their own two
//            arguments and the number typed) each time one runs;
//   balloon  the UI manager's balloon with two choices: "choice X Y" (the
//            centre of the second), "picked N" when choice N runs (the
//            second closes the balloon), and "world X Y" for a left release
//            that the UI leaves to the world.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "platform/window/clipboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/virtual_keys.h"
#include "ui/ime_mgr.h"
#include "ui/input_box_pictures.h"
#include "ui/input_handlers.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"

namespace {
TextInputMgr* g_pField = nullptr;
// The chat line pastes at most this many bytes.
constexpr int PASTE_LIMIT = 2048;
constexpr int FIELD_X = 20, FIELD_Y = 40;

void Paste() {
  if (g_pField->HasSelection()) g_pField->DeleteSelection();
  char buffer[PASTE_LIMIT + 1] = {};
  if (!PasteTextFromClipboard(buffer, sizeof buffer)) return;
  // Tabs become spaces, stepping over double-byte characters.
  for (char* p = buffer; *p; ++p) {
    if (PlatIsLeadByte((unsigned char)*p) && p[1])
      ++p;
    else if (*p == '\t')
      *p = ' ';
  }
  g_pField->InsertText(buffer);
}

void OnChar(WPARAM ch) {
  switch (ch) {
    case 1:  // Ctrl+A
      g_pField->m_iSelStart = 0;
      g_pField->m_iSelEnd = g_pField->m_iLength;
      break;
    case 3: g_pField->CopySelectionToClipboard(); break;  // Ctrl+C
    case 22: Paste(); break;                              // Ctrl+V
    default: g_pField->OnChar(int(ch)); break;
  }
}

void OnKeyDown(WPARAM vk) {
  std::printf("key %u\n", unsigned(vk));
  std::fflush(stdout);
  if (vk == WPARAM(VK_LEFT))
    g_pField->MoveCaretLeft();
  else if (vk == WPARAM(VK_RIGHT))
    g_pField->MoveCaretRight();
  else if (vk == WPARAM(VK_DELETE))
    g_pField->DeleteAtCaret();
}

void OnComposition(HWND window, WPARAM wParam, LPARAM lParam) { g_pField->OnImeComposition(window, wParam, lParam); }

int g_iMenuMode = 0;
int g_iYesCount = 0;
int g_iShownCount = 0;

int32_t OnYes(intptr_t, intptr_t, BCButton* button);

void ShowBox(BCMessageMenu* box) {
  box->ClearControls();
  box->ShowMessage("Leave the game?", MESSAGE_TYPE_YES_NO, OnYes, nullptr, 0, 0, nullptr, 0, 0, 0, 0, 1);
  std::printf("shown %d\n", ++g_iShownCount);
  std::fflush(stdout);
}

int32_t OnYes(intptr_t, intptr_t, BCButton* button) {
  std::printf("yes %d\n", ++g_iYesCount);
  std::fflush(stdout);
  if (g_iMenuMode == 2) ShowBox(static_cast<BCMessageMenu*>(button->m_pOwner));
  return 1;
}

// The message-box mode: the mouse goes to the box, everything else to the
// window procedure. 0 when the window was closed.
int RunMenu(int seconds) {
  BCMessageMenu box;
  ShowBox(&box);
  const uint32_t start = timeGetTime();
  while (timeGetTime() - start < uint32_t(seconds) * 1000u) {
    PlatMsg msg;
    while (PlatPeekMessage(&msg, PM_REMOVE)) {
      if (msg.message == WM_QUIT || msg.message == WM_CLOSE) return 0;
      const int x = int(msg.lParam & 0xFFFF), y = int((msg.lParam >> 16) & 0xFFFF);
      if (msg.message == WM_LBUTTONDOWN) {
        box.OnLButtonDown(x, y);
      } else if (msg.message == WM_LBUTTONUP) {
        box.OnLButtonUp(x, y);
      } else if (msg.message == WM_KEYDOWN) {
        box.OnKey(uint16_t(msg.wParam));
      } else if (msg.message == WM_MOUSEMOVE) {
        g_wMouseX = uint16_t(x);
        g_wMouseY = uint16_t(y);
        box.OnMouseMove(x, y);
      } else {
        PlatTranslateMessage(&msg);
        PlatDispatchMessage(&msg);
      }
    }
    box.Tick();
    GfxClear(0xFF000000u);
    GfxBeginScene(0);
    box.Draw();
    GfxEndScene();
    GfxPresent();
    Sleep(15);
  }
  return 1;
}

// --- The UI manager scenes.

// A window that says which characters reach it.
class ProbeWindow : public BCPlainPanel {
 public:
  using BCPlainPanel::BCPlainPanel;
  int OnChar(int ch) override {
    std::printf("window %d char %d\n", m_iPanelId, ch);
    std::fflush(stdout);
    return 1;
  }
};

// The scenes' windows stand at fixed places with pictures of the sample world.
PanelDef g_aSceneRows[2];
std::unique_ptr<ProbeWindow> g_pProbe;

void PlaceWindow(int slot, int row, int x, int y, int width, int height, const char* picture) {
  PanelDef& def = g_aSceneRows[row];
  def = PanelDef{};
  def.iPanelId = slot;
  def.x = x;
  def.y = y;
  def.iWidth = width;
  def.iHeight = height;
  def.pszImage[0] = picture;
  BCPanel* panel = g_bcUI.GetPanel(slot);
  if (!panel->Init(&def, 0)) std::printf("no picture %s\n", picture);
  panel->Open();
  g_bcUI.BringPanelToFront(slot);
}

int g_iUiYes = 0;
int32_t OnUiYes(intptr_t, intptr_t, BCButton*) {
  std::printf("yes %d\n", ++g_iUiYes);
  std::fflush(stdout);
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t OnBoxOk(intptr_t, intptr_t, BCButton*) {
  std::printf("ok %lld\n", static_cast<long long>(g_bcUI.GetNumberInputValue()));
  std::fflush(stdout);
  g_bcUI.CloseNumberInputBox();
  return 1;
}

int32_t OnNumberOkButton(intptr_t a, intptr_t b, BCButton*) {
  std::printf("okbutton %d %d %lld\n", int(a), int(b), static_cast<long long>(g_bcUI.GetNumberInputValue()));
  std::fflush(stdout);
  g_bcUI.CloseNumberInputBox();
  return 1;
}

int32_t OnNumberEnter(intptr_t a, intptr_t b, BCButton*) {
  std::printf("enter %d %d %lld\n", int(a), int(b), static_cast<long long>(g_bcUI.GetNumberInputValue()));
  std::fflush(stdout);
  g_bcUI.CloseNumberInputBox();
  return 1;
}

int32_t OnBalloonChoice(intptr_t choice, intptr_t, BCButton*) {
  std::printf("picked %d\n", int(choice));
  std::fflush(stdout);
  if (choice == 2) g_bcUI.CloseBalloonMenu();
  return 1;
}

// Set in the balloon scene: a left release the UI leaves alone is a world
// click, as the play screen's click rules decide it.
bool g_bReportWorldClicks = false;

// The keyboard slots the chat line will fill: everything goes to the UI
// first.
void UiOnChar(WPARAM ch) { g_bcUI.OnChar(int(ch)); }
void UiOnKeyDown(WPARAM vk) { g_bcUI.OnKeyDown(int(vk)); }
void UiOnComposition(HWND window, WPARAM wParam, LPARAM lParam) { g_bcUI.OnImeComposition(window, wParam, lParam); }

// The play screen's mouse handlers: the message boxes take the left button
// first, then the routers.
void RouteUiMouse(const PlatMsg& msg) {
  const int x = int(msg.lParam & 0xFFFF), y = int((msg.lParam >> 16) & 0xFFFF);
  switch (msg.message) {
    case WM_LBUTTONDOWN:
      if (!g_bcUI.MsgBoxOnLButtonDown(x, y)) g_bcUI.OnLButtonDown(x, y);
      break;
    case WM_LBUTTONUP:
      if (g_bcUI.MsgBoxOnLButtonUp(x, y)) break;
      if (g_bcUI.OnLButtonUp(x, y) || g_bcUI.IsPointOverUI(x, y) || !g_bcUI.IsWorldClickFree()) break;
      if (g_bReportWorldClicks) {
        std::printf("world %d %d\n", x, y);
        std::fflush(stdout);
      }
      break;
    case WM_RBUTTONDOWN: g_bcUI.OnRButtonDown(x, y); break;
    case WM_RBUTTONUP: g_bcUI.OnRButtonUp(x, y); break;
    default:
      g_wMouseX = uint16_t(x);
      g_wMouseY = uint16_t(y);
      g_bcUI.OnMouseMove(x, y);
      break;
  }
}

BCImage* LoadBoxPicture(const char* path) {
  auto* image = new BCImage;
  if (image->LoadFile(path, 0, 0)) return image;
  delete image;
  return nullptr;
}

std::string Hex(const char* text);

int RunUi(const std::string& scene, int seconds) {
  g_pMoneyInputImage = LoadBoxPicture(".\\img\\inter\\common\\money_input.dds");
  g_pChangeItemImage = LoadBoxPicture(".\\img\\inter\\npc_dialog\\change_item.tga");
  g_pSelectListPanelImage = LoadBoxPicture(".\\img\\inter\\npc_dialog\\select_list_panel.tga");
  InitVideoModeDependentVariable();
  if (!g_bcUI.Init(0)) {
    std::printf("no UI\n");
    return 1;
  }
  // Window 19 is a plain shown-or-hidden window: the scenes need windows
  // that open without a player, unlike the game windows built on the bags.
  if (scene == "windows") {
    PlaceWindow(27, 0, 100, 100, 256, 280, ".\\img\\inter\\stat\\stat.tga");
    PlaceWindow(19, 1, 250, 200, 350, 214, ".\\img\\inter\\chat\\chat.tga");
  } else if (scene == "msgbox") {
    PlaceWindow(27, 0, 200, 150, 655, 520, ".\\img\\inter\\skill_stat\\skill_stat_body0.tga");
    PlaceWindow(19, 1, 0, 0, 350, 214, ".\\img\\inter\\chat\\chat.tga");
    g_bcUI.ShowMsgBox("Leave the game?", MESSAGE_TYPE_YES_NO, OnUiYes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
    const BCButton* yes = g_bcUI.GetMsgBox(0)->m_apButtons[0];
    if (!yes) {
      std::printf("no button\n");
      return 1;
    }
    std::printf("button %d %d\n", (yes->m_iLeft + yes->m_iRight) / 2 + yes->m_iParentOffsetX,
                (yes->m_iTop + yes->m_iBottom) / 2 + yes->m_iParentOffsetY);
  } else if (scene == "digits") {
    g_pProbe = std::make_unique<ProbeWindow>(11);
    g_bcUI.SetPanel(11, g_pProbe.get());
    PlaceWindow(11, 0, 200, 150, 655, 520, ".\\img\\inter\\skill_stat\\skill_stat_body0.tga");
    g_bcUI.OpenNumberInputBox(OnBoxOk, 0, 0, BCUI::CloseNumberInputBoxCallback, 0, 0, OnBoxOk, 0, 0, 0);
  } else if (scene == "enter") {
    g_bcUI.OpenNumberInputBox(OnNumberOkButton, 11, 12, BCUI::CloseNumberInputBoxCallback, 0, 0, OnNumberEnter, 21, 22,
                              23);
  } else if (scene == "balloon") {
    const char* lines[BALLOON_OPEN_LINES] = {"Take which one?"};
    const char* choices[BALLOON_CHOICE_COUNT] = {"the first", "the second"};
    BalloonAction actions[BALLOON_CHOICE_COUNT];
    actions[0] = {OnBalloonChoice, 1, 0};
    actions[1] = {OnBalloonChoice, 2, 0};
    BCBalloonMsgMenu* balloon = g_bcUI.OpenBalloonMenu(300, 400, lines, choices, actions);
    if (!balloon || !balloon->m_apChoices[1]) {
      std::printf("no balloon\n");
      return 1;
    }
    const BCButton* second = balloon->m_apChoices[1];
    std::printf("choice %d %d\n", (second->m_iLeft + second->m_iRight) / 2, (second->m_iTop + second->m_iBottom) / 2);
    g_bReportWorldClicks = true;
  } else {
    std::fprintf(stderr, "unknown scene: %s\n", scene.c_str());
    return 2;
  }
  SetCharInputHandler(UiOnChar);
  SetKeyDownInputHandler(UiOnKeyDown);
  SetImeCompositionInputHandler(UiOnComposition);
  std::printf("scene %s\n", scene.c_str());
  std::fflush(stdout);

  int lastFront = -1;
  std::string lastBox;
  const uint32_t start = timeGetTime();
  while (timeGetTime() - start < uint32_t(seconds) * 1000u) {
    PlatMsg msg;
    while (PlatPeekMessage(&msg, PM_REMOVE)) {
      if (msg.message == WM_QUIT || msg.message == WM_CLOSE) return 0;
      if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN ||
          msg.message == WM_RBUTTONUP || msg.message == WM_MOUSEMOVE) {
        RouteUiMouse(msg);
      } else {
        PlatTranslateMessage(&msg);
        PlatDispatchMessage(&msg);
      }
    }
    for (int i = 0; i < UI_MSG_BOX_COUNT; ++i)
      if (BCMessageMenu* box = g_bcUI.GetMsgBox(i)) box->Tick();
    if (g_bcUI.m_aiDepthOrder[0] != lastFront) {
      lastFront = g_bcUI.m_aiDepthOrder[0];
      std::printf("front %d\n", lastFront);
      std::fflush(stdout);
    }
    TextInputMgr* input = g_bcUI.GetInputBox(23)->GetInput();
    const std::string box = input ? Hex(input->GetText()) : "-";
    if (box != lastBox) {
      lastBox = box;
      std::printf("box %s\n", box.c_str());
      std::fflush(stdout);
    }
    GfxClear(0xFF000000u);
    GfxBeginScene(0);
    for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
      if (BCPanel* panel = g_bcUI.GetPanel(g_bcUI.m_aiDepthOrder[i])) panel->Draw();
    g_bcUI.GetInputBox(23)->Draw();
    if (g_bcUI.m_pBalloonMenu) g_bcUI.m_pBalloonMenu->Draw();
    for (int i = 0; i < UI_MSG_BOX_COUNT; ++i)
      if (BCMessageMenu* box = g_bcUI.GetMsgBox(i)) box->Draw();
    GfxEndScene();
    GfxPresent();
    Sleep(15);
  }
  return 0;
}

std::string Hex(const char* text) {
  std::string out;
  char b[4];
  for (const char* p = text; *p; ++p) {
    std::snprintf(b, sizeof b, "%02X", (unsigned char)*p);
    out += b;
  }
  return out.empty() ? "-" : out;
}
}  // namespace

int main(int argc, char** argv) {
  int maxLength = 20, seconds = 30;
  std::string initial, uiScene;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--max" && hasValue)
      maxLength = std::atoi(argv[++i]);
    else if (a == "--text" && hasValue)
      initial = argv[++i];
    else if (a == "--seconds" && hasValue)
      seconds = std::atoi(argv[++i]);
    else if (a == "--menu" && hasValue)
      g_iMenuMode = std::atoi(argv[++i]);
    else if (a == "--ui" && hasValue)
      uiScene = argv[++i];
    else {
      std::fprintf(stderr, "unknown argument: %s\n", a.c_str());
      return 2;
    }
  }
  // The device wants a size the display lists as a mode.
  const int width = 1024, height = 768;
  g_bWindowed = 1;
  int clientWidth = 0, clientHeight = 0;
  if (!GfxCreateDirect3D() ||
      !CreateMSWindow(width, height, 1, MainWndProc, nullptr, nullptr, nullptr, nullptr, nullptr, "orun text input",
                      "orun text input", &clientWidth, &clientHeight)) {
    std::fprintf(stderr, "CreateMSWindow ERROR\n");
    return 1;
  }
  if (!InitializeGraphics(width, height, clientWidth, clientHeight, 1)) {
    std::fprintf(stderr, "InitializeGraphics ERROR\n");
    return 1;
  }
  GfxCreateSharedQuadBuffers();
  CreateSolidQuadImages();
  InitUIFonts();
  g_bcImeMgr.Init();
  if (!uiScene.empty()) {
    g_iScreenWidth = width;
    g_iScreenHeight = height;
    std::printf("client %dx%d\n", clientWidth, clientHeight);
    std::fflush(stdout);
    const int rc = RunUi(uiScene, seconds);
    g_bcUI.SetPanel(11, nullptr);
    g_bcUI.Release();
    return rc;
  }
  if (g_iMenuMode) {
    std::printf("client %dx%d\n", clientWidth, clientHeight);
    std::fflush(stdout);
    if (!RunMenu(seconds)) std::printf("quit\n");
    return 0;
  }

  TextInputMgr field(maxLength, FIELD_X, FIELD_Y, g_pTextureFonts[0], g_pDxFonts[5], nullptr);
  field.m_bUseDxFont = 1;
  field.m_bActive = 1;
  field.SetText(PlatUtf8ToCodePage(initial.c_str(), PlatGetActiveCodePage()).c_str());
  g_pField = &field;
  SetCharInputHandler(OnChar);
  SetKeyDownInputHandler(OnKeyDown);
  SetImeCompositionInputHandler(OnComposition);
  g_bcImeMgr.Enable();

  std::printf("client %dx%d\n", clientWidth, clientHeight);
  std::fflush(stdout);
  std::string lastState, lastCaret;
  uint32_t start = timeGetTime();
  while (timeGetTime() - start < uint32_t(seconds) * 1000u) {
    for (int i = 0; i < 64; ++i) {
      PlatMsg peek;
      if (!PlatPeekMessage(&peek, PM_NOREMOVE)) break;
      if (!PumpOneMessage()) {
        std::printf("quit\n");
        return 0;
      }
    }
    GfxClear(0xFF000000u);
    GfxBeginScene(0);
    field.Draw(0);
    field.DrawSelection();
    field.DrawCaret();
    GfxEndScene();
    GfxPresent();

    char state[512];
    std::snprintf(state, sizeof state, "field %s caret %d length %d composing %d", Hex(field.GetText()).c_str(),
                  field.m_iCaret, field.m_iLength, g_bcImeMgr.m_bComposing);
    if (state != lastState) {
      lastState = state;
      int lineHeight = 0;
      PlatTextSize size;
      if (g_pDxFonts[5]) g_pDxFonts[5]->GetTextExtent("A", &size);
      lineHeight = size.cy;
      // The character at the caret (the composing syllable) and its width.
      std::string atCaret(field.GetText() + field.m_iCaret,
                          std::min<size_t>(2, std::strlen(field.GetText() + field.m_iCaret)));
      PlatTextSize charSize;
      if (g_pDxFonts[5] && !atCaret.empty()) g_pDxFonts[5]->GetTextExtent(atCaret.c_str(), &charSize);
      std::snprintf(state + std::strlen(state), sizeof state - std::strlen(state), "\ncaret %d %d %d %d",
                    FIELD_X + field.GetCaretOffsetX(), FIELD_Y, charSize.cx, lineHeight);
      std::printf("%s\n", state);
      std::fflush(stdout);
    }
    Sleep(15);
  }
  return 0;
}

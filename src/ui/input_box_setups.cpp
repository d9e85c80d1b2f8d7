/*
 * Builds input boxes from small layout tables: a background picture, up to a few buttons and at
 * most two text inputs, all placed relative to a box centred on the screen. Each Setup function
 * chooses a picture source, a layout and a list of button actions, and SetupInputBox turns them
 * into objects. The order of the actions must match the order of the buttons in the layout.
 * SetupUIManagerBoxes walks a fixed list of box indices, while the game windows call their own
 * set-ups, some of which can run again with relayout to move a finished box. Several layouts
 * depend on the edition in g_iNationCode.
 */
#include "ui/input_box_setups.h"

#include <cstdio>
#include <cstring>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"
#include "ui/button.h"
#include "ui/casino_lotto_boxes.h"
#include "ui/input_box_actions.h"
#include "ui/input_box_pictures.h"
#include "ui/list_input_box.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "windows/box_actions/window_box_actions.h"

// Leaves out indices 2 and 6, for which SetupUIManagerBox has no case. The largest index is 24, so
// the array of boxes needs at least 25 elements.
const int kUIManagerBoxSetupOrder[UI_MANAGER_BOX_SETUP_COUNT] = {0,  1,  3,  4,  5,  7,  8,  10, 13, 9,  11, 12,
                                                                 14, 15, 16, 22, 17, 19, 18, 20, 21, 24, 23};

namespace {

inline constexpr const char* BUTTON_FOLDER = ".\\img\\inter\\common\\";
inline constexpr int KEL_EDITION = 3;
inline constexpr int CINDER_VALE_EDITION = 2;
inline constexpr int PROMPT_FONT = 6;
// One byte of each prompt line is kept back for the terminating zero.
inline constexpr int PROMPT_BYTES = INPUT_BOX_LINE_SIZE - 1;

inline constexpr const char* CASH_MOVE_PICTURE = ".\\img\\inter\\npc_dialog\\cash_move_xy.tga";
inline constexpr const char* SHOP_REGISTER_PICTURE = ".\\img\\inter\\pshop\\pshop_reg.tga";
inline constexpr const char* CAMPAIGN_PICTURE = ".\\img\\inter\\campaign\\msg_menu_fc2.tga";
inline constexpr int CAMPAIGN_BOX_W = 225, CAMPAIGN_BOX_H = 167;
inline constexpr int CAMPAIGN_NAME_TEXT = 613;
inline constexpr int CAMPAIGN_NAME_WIDTH = 231;

int IsKel() { return g_iNationCode == KEL_EDITION; }

// Keeps the address of the global pointer rather than its value, so the picture is looked up when
// the background is taken. A null there makes the set-up fail.
InputBoxPicture Shared(BCImage* const* slot) {
  InputBoxPicture p;
  p.iSource = INPUT_BOX_PICTURE_SHARED;
  p.ppShared = slot;
  return p;
}

// The box gets an image of its own and deletes it later. Without a loadError text, the log line is
// built from the path.
InputBoxPicture Own(const char* path, const char* loadError = nullptr) {
  InputBoxPicture p;
  p.iSource = INPUT_BOX_PICTURE_OWN;
  p.pszPath = path;
  p.pszLoadError = loadError;
  return p;
}

// The picture is loaded just to measure it during set-up and released again at the end of
// SetupInputBox. The box keeps the path.
InputBoxPicture Lazy(const char* path) {
  InputBoxPicture p;
  p.iSource = INPUT_BOX_PICTURE_LAZY;
  p.pszPath = path;
  return p;
}

void SetRect(int32_t* r, int left, int top, int right, int bottom) {
  r[0] = left;
  r[1] = top;
  r[2] = right;
  r[3] = bottom;
}

// Two buttons, then the inputs.
InputBoxLayout TwoButtons(const char* first, int x1, int y1, const char* second, int x2, int y2) {
  InputBoxLayout l;
  l.buttons[0] = {first, x1, y1};
  l.buttons[1] = {second, x2, y2};
  l.iButtonCount = 2;
  return l;
}

void AddInput(InputBoxLayout& l, const InputBoxInputRow& row) {
  // Ignores a third input. The loop in SetupInputBox has two slots and relies on this limit.
  if (l.iInputCount < 2) l.inputs[l.iInputCount++] = row;
}

// Loads the box's background; 0 (logged) when it failed.
int TakeBackground(BCMoneyInputBox* box, const InputBoxPicture& picture) {
  switch (picture.iSource) {
    case INPUT_BOX_PICTURE_SHARED:
      if (!picture.ppShared || !*picture.ppShared) {
        WriteErrorLog("[BCMoneyInputBox::Setup] shared box picture missing");
        return 0;
      }
      // The box only borrows this image, so it must not be deleted through the box.
      box->SetSharedBackground(*picture.ppShared);
      return 1;
    case INPUT_BOX_PICTURE_OWN: {
      auto* image = new BCImage;
      if (!image->Load(picture.pszPath, GFX_POOL_MANAGED)) {
        delete image;
        if (picture.pszLoadError)
          WriteErrorLog("%s", picture.pszLoadError);
        else
          WriteErrorLog("%s Load Error", picture.pszPath);
        return 0;
      }
      // The old background goes only after the new image has loaded, so a failed load leaves the
      // box as it was. A borrowed picture is not deleted, because other boxes still use it.
      if (!box->m_bSharedBackground) delete box->m_pBackground;
      box->m_pBackground = image;
      box->m_bSharedBackground = 0;
      return 1;
    }
    default: box->SetBackgroundPath(picture.pszPath); return box->LoadBackground();
  }
}

void ButtonPath(const char* name, char* out, size_t size) {
  // A name with a backslash is taken as a full path; a bare name is looked up in the common
  // folder. So "buy" becomes ".\img\inter\common\buy", while the campaign back button keeps its
  // own folder.
  if (std::strchr(name, '\\'))
    std::snprintf(out, size, "%s", name);
  else
    std::snprintf(out, size, "%s%s", BUTTON_FOLDER, name);
}

int8_t ButtonKind(const char* name) {
  const size_t n = std::strlen(name);
  // Decides by the last four characters, and the comparison is case-sensitive: "ok.IMX" is a
  // sprite file, "ok" is not. The length test keeps names shorter than four characters from being
  // read before their start.
  return n >= 4 && std::strcmp(name + n - 4, ".IMX") == 0 ? int8_t(BUTTON_PICTURE_SPRITE_FILE)
                                                          : int8_t(BUTTON_PICTURE_TGA_3);
}

}  // namespace

InputBoxLayout MoneyLayout(int length, int useDxFont) {
  InputBoxLayout l = TwoButtons("mark_ok", 131, 49, "mark_cancel", 157, 49);
  // An input row gives the text length, the position inside the box, two font indices and the flag
  // that selects the DX font.
  AddInput(l, {length, 20, 23, 8, 6, useDxFont});
  return l;
}

InputBoxLayout KelMoneyLayout(int length) {
  InputBoxLayout l = TwoButtons("mark_ok.IMX", 75, 37, "mark_cancel.IMX", 98, 37);
  AddInput(l, {length, 18, 17, 8, 8, 0});
  return l;
}

InputBoxLayout MoneyMaxLayout(int length, int useDxFont) {
  InputBoxLayout money = MoneyLayout(length, useDxFont);
  InputBoxLayout l = money;
  // Max takes index 0 and pushes OK and cancel to 1 and 2, so action lists for this layout must
  // start with the Max action. The input stays as MoneyLayout placed it.
  l.buttons[0] = {"max", 105, 49};
  l.buttons[1] = money.buttons[0];
  l.buttons[2] = money.buttons[1];
  l.iButtonCount = 3;
  return l;
}

InputBoxLayout ChangeLayout(const InputBoxInputRow& input) {
  InputBoxLayout l = TwoButtons("change", 34, 87, "cancel", 141, 87);
  AddInput(l, input);
  return l;
}

InputBoxLayout ChangeFrameSetLayout() {
  InputBoxLayout l = TwoButtons("change.IMX", 47, 82, "cancel.IMX", 123, 82);
  AddInput(l, {4, 58, 51, 8, 8, 0});
  return l;
}

InputBoxLayout MoveLayout() {
  InputBoxLayout l = TwoButtons("move", 22, 79, "cancel", 118, 79);
  // Two inputs of three characters side by side, enough for cell numbers such as 255. The
  // rectangles surround them and are measured from the corner of the box, like every position in a
  // layout.
  AddInput(l, {3, 45, 52, 6, 6, 1});
  AddInput(l, {3, 146, 52, 6, 6, 1});
  SetRect(l.aiRect1, 42, 49, 90, 68);
  SetRect(l.aiRect2, 144, 49, 192, 68);
  return l;
}

// Creates the box on the first call; with relayout set it only moves what exists, after a change
// of screen size for example. Relayout keeps the background, the buttons, the inputs and the OK
// action. Returns 0 for a null box or a missing background, and the box is marked closed in every
// other case, including those failures. The buttonActions list needs an entry for each button of
// the layout, unless it is null.
int SetupInputBox(BCMoneyInputBox* box, const InputBoxPicture& picture, const InputBoxLayout& layout,
                  const UIButtonCallback* buttonActions, InputBoxAction okAction, int relayout) {
  if (!box) return 0;
  box->m_bOpen = 0;
  if (!relayout) {
    if (!TakeBackground(box, picture)) return 0;
  } else if (!box->m_pBackground && !box->m_pszBackgroundPath) {
    return 0;  // the first set-up failed: there is nothing to move
  }
  int width = picture.iFixedWidth, height = picture.iFixedHeight;
  // A fixed size counts only when both numbers are set; otherwise the picture's own size decides.
  if (!width || !height) {
    width = box->m_pBackground ? box->m_pBackground->m_iWidth : 0;
    height = box->m_pBackground ? box->m_pBackground->m_iHeight : 0;
  }
  const int left = (g_iScreenWidth - width) / 2;
  const int top = (g_iScreenHeight - height) / 2;
  // The right and bottom edges are inclusive. A 225 by 167 box on a 1024 by 768 screen starts at
  // 399, 300 and ends at 623, 466.
  SetRect(box->m_aiBoxRect, left, top, left + width - 1, top + height - 1);

  for (int i = 0; i < layout.iButtonCount && i < INPUT_BOX_BUTTON_COUNT; ++i) {
    const InputBoxButtonRow& row = layout.buttons[i];
    if (relayout) {
      if (box->m_apButtons[i]) box->m_apButtons[i]->MoveTo(left + row.x, top + row.y);
      continue;
    }
    // An existing button is kept, so running the first set-up twice does not create it again or
    // lose the old pointer.
    if (box->m_apButtons[i]) continue;
    char path[BUTTON_MAX_IMAGE_PATH + 1];
    ButtonPath(row.pszName, path, sizeof path);
    // The definition points into the local path buffer, so both must live until Init has run.
    ButtonDef def;
    def.iId = i;
    def.x = left + row.x;
    def.y = top + row.y;
    def.pszName = path;
    def.byKind = ButtonKind(row.pszName);
    def.pfnLCallback = buttonActions ? buttonActions[i] : nullptr;
    auto* button = new BCButton;
    button->Init(&def, box, nullptr);
    box->m_apButtons[i] = button;
  }

  // Pointers to the two member pointers let one loop create or move either input and store a new
  // one directly in the box.
  TextInputMgr** slots[2] = {&box->m_pInput1, &box->m_pInput2};
  for (int i = 0; i < layout.iInputCount; ++i) {
    const InputBoxInputRow& row = layout.inputs[i];
    TextInputMgr*& input = *slots[i];
    // An existing input is moved on both kinds of call, which keeps the text object and whatever
    // it holds.
    if (input) {
      input->SetPosition(left + row.x, top + row.y);
      continue;
    }
    if (relayout) continue;
    input = new TextInputMgr(row.iLength, left + row.x, top + row.y, g_pTextureFonts[row.iTextureFont],
                             g_pDxFonts[row.iDxFont], nullptr);
    input->m_bUseDxFont = row.bUseDxFont;
  }
  const int32_t* r1 = layout.aiRect1;
  const int32_t* r2 = layout.aiRect2;
  // The layout's rectangles become screen coordinates here, so they have to be set again on each
  // relayout, after the new corner is known.
  SetRect(box->m_aiInput1Rect, left + r1[0], top + r1[1], left + r1[2], top + r1[3]);
  SetRect(box->m_aiInput2Rect, left + r2[0], top + r2[1], left + r2[2], top + r2[3]);

  if (!relayout) {
    // This action is separate from the button callbacks. Most set-ups pass the same function as
    // for the OK button, some pass null or a different one.
    box->m_pfnOnOk = okAction;
    box->m_iOkArg1 = box->m_iOkArg2 = box->m_iOkArg3 = 0;
  }
  // Must come last: the size of the box was read from this picture above.
  if (picture.iSource == INPUT_BOX_PICTURE_LAZY) box->ReleaseBackground();
  return 1;
}

// Breaks text into the box's prompt lines character by character, not at spaces. A line ends when
// it reaches maxWidth or its byte limit, and text beyond the last line is dropped. A null text
// just clears the lines.
void WrapPromptLines(BCMoneyInputBox* box, const char* text, int maxWidth) {
  if (!box) return;
  std::memset(box->m_aszLines, 0, sizeof box->m_aszLines);
  if (!text) return;
  BCTextureFont* font = g_pTextureFonts[PROMPT_FONT];
  char line[INPUT_BOX_LINE_SIZE] = {};
  int length = 0, stored = 0;
  // Moves the collected bytes into the next free line and starts an empty one. Callers must make
  // sure that stored is still below INPUT_BOX_LINE_COUNT.
  auto store = [&]() {
    std::memcpy(box->m_aszLines[stored], line, size_t(length));
    box->m_aszLines[stored][length] = 0;
    ++stored;
    length = 0;
    line[0] = 0;
  };
  auto tooWide = [&]() {
    // Without the prompt font nothing can be measured, so only the byte limit breaks lines.
    if (!font) return false;
    PlatTextSize size;
    font->GetTextExtent(line, &size);
    // Reaching maxWidth already counts as too wide: with a limit of 231, a stored line of several
    // characters measures at most 230.
    return size.cx >= maxWidth;
  };
  for (const char* p = text; *p && stored < INPUT_BOX_LINE_COUNT;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    int n = 1;
    // A double-byte character is handled as one unit of two bytes so that no line break splits it.
    // A lead byte at the very end of the text counts as a single byte.
    if (PlatIsLeadByte(c) && p[1]) {
      n = 2;
    } else if (c < 32 || c == 127) {
      // Control characters, line feeds included, are skipped and do not start a new line.
      ++p;
      continue;
    }
    // A full buffer ends the line like a full width does.
    if (length + n > PROMPT_BYTES) store();
    // The store just before may have filled the last line, and another one would write past the
    // array.
    if (stored >= INPUT_BOX_LINE_COUNT) break;
    std::memcpy(line + length, p, size_t(n));
    length += n;
    line[length] = 0;
    // The character that made the line too wide is taken back and opens the next line. If it
    // stands alone it stays, because taking it back would store an empty line and the next line
    // would be too wide again.
    if (tooWide() && length > n) {
      length -= n;
      line[length] = 0;
      store();
      if (stored >= INPUT_BOX_LINE_COUNT) break;
      std::memcpy(line, p, size_t(n));
      length = n;
      line[length] = 0;
    }
    p += n;
  }
  // The remaining text has not met a limit, so the loop has not stored it yet.
  if (stored < INPUT_BOX_LINE_COUNT && length > 0) store();
}

// --- The UI manager's boxes.

namespace {

// Gives the same ok function to the first button and to the box's OK action, so both ways of
// confirming do the same.
int MoneyBox(BCMoneyInputBox* box, int length, int useDx, UIButtonCallback ok, UIButtonCallback cancel) {
  const UIButtonCallback actions[] = {ok, cancel};
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), MoneyLayout(length, useDx), actions, ok, 0);
}

// Like MoneyBox but on the change picture, with the layout left to the caller because the input
// position and button pictures differ.
int ChangeBox(BCMoneyInputBox* box, const InputBoxLayout& layout, UIButtonCallback ok, UIButtonCallback cancel) {
  const UIButtonCallback actions[] = {ok, cancel};
  return SetupInputBox(box, Shared(&g_pChangeItemImage), layout, actions, ok, 0);
}

}  // namespace

int SetupAmountBox(BCMoneyInputBox* box) { return MoneyBox(box, 4, 1, ConfirmAmount, CloseAmountBox); }

int SetupChangeAmountBox(BCMoneyInputBox* box) {
  return ChangeBox(box, ChangeLayout({4, 65, 58, 8, 6, 1}), ConfirmChangeAmount, CloseChangeAmountBox);
}

int SetupRainbowDalCountBox(BCMoneyInputBox* box) {
  return MoneyBox(box, 4, 1, ConfirmRainbowDalCount, CloseRainbowDalCountBox);
}

int SetupSplitDalCountBox(BCMoneyInputBox* box) {
  return MoneyBox(box, 4, 1, ConfirmSplitDalCount, CloseSplitDalCountBox);
}

int SetupSplitMagicStoneCountBox(BCMoneyInputBox* box) {
  return MoneyBox(box, 4, 1, ConfirmSplitMagicStoneCount, CloseSplitMagicStoneCountBox);
}

int SetupMaterialExchangeCountBox(BCMoneyInputBox* box) {
  const UIButtonCallback actions[] = {ConfirmMaterialExchange, CloseMaterialExchangeCountBox};
  // Uses the Kel layout in every edition, unlike the game windows' boxes, which ask IsKel first.
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), KelMoneyLayout(4), actions, ConfirmMaterialExchange, 0);
}

int SetupWarehousePasswordPairBox(BCMoneyInputBox* box) {
  InputBoxLayout l;
  // The Kel edition has different button pictures, input positions and click areas. Both branches
  // keep two inputs of eight characters, so the confirm action needs no distinction.
  if (IsKel()) {
    l = TwoButtons("ok.IMX", 148, 97, "cancel.IMX", 223, 97);
    AddInput(l, {8, 40, 67, 6, 6, 0});
    AddInput(l, {8, 191, 67, 6, 6, 0});
    SetRect(l.aiRect1, 38, 63, 135, 79);
    SetRect(l.aiRect2, 189, 63, 285, 79);
  } else {
    l = TwoButtons("ok", 64, 87, "cancel", 171, 87);
    AddInput(l, {8, 42, 59, 6, 6, 1});
    AddInput(l, {8, 201, 59, 6, 6, 1});
    SetRect(l.aiRect1, 39, 55, 143, 75);
    SetRect(l.aiRect2, 197, 55, 301, 75);
  }
  const UIButtonCallback actions[] = {ConfirmWarehousePasswordChange, CloseWarehousePasswordPairBox};
  if (!SetupInputBox(
          box, Own(".\\img\\inter\\npc_dialog\\chango_fpwd.tga", ".\\img\\npc_dialog\\chango_fpwd.tga Load Error"), l,
          actions, ConfirmWarehousePasswordChange, 0))
    return 0;
  // The kind is written only after a successful set-up, so a failed box keeps its previous value.
  box->m_iKind = 20;
  return 1;
}

int SetupJupCountBox(BCMoneyInputBox* box) { return MoneyBox(box, 4, 0, ConfirmJupCount, CloseJupCountBox); }

int SetupPartExchangeCountBox(BCMoneyInputBox* box) {
  return MoneyBox(box, 4, 0, ConfirmPartExchange, ClosePartExchangeCountBox);
}

// Identical to the 60 box below apart from the actions, which decide how many stones one exchange
// costs.
int SetupStoneExchangeCountBox(BCMoneyInputBox* box) {
  return ChangeBox(box, ChangeLayout({4, 68, 60, 8, 8, 0}), ConfirmStoneExchange30, CloseStoneExchangeCountBox);
}

int SetupStoneExchange60CountBox(BCMoneyInputBox* box) {
  return ChangeBox(box, ChangeLayout({4, 68, 60, 8, 8, 0}), ConfirmStoneExchange60, CloseStoneExchange60CountBox);
}

int SetupTripleExchangeCountBox(BCMoneyInputBox* box) {
  return MoneyBox(box, 4, 0, ConfirmTripleExchange, CloseTripleExchangeCountBox);
}

int SetupTenMaterialCountBox(BCMoneyInputBox* box) {
  return ChangeBox(box, ChangeFrameSetLayout(), ConfirmTenMaterialCount, CloseTenMaterialCountBox);
}

int SetupFourMaterialCountBox(BCMoneyInputBox* box) {
  return ChangeBox(box, ChangeFrameSetLayout(), ConfirmFourMaterialCount, CloseFourMaterialCountBox);
}

int SetupCardIdBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("ok.IMX", 48, 82, "cancel.IMX", 123, 82);
  // The upper input is the id and the lower one the password. ConfirmCardId reads them in this
  // order as m_pInput1 and m_pInput2.
  AddInput(l, {16, 70, 36, 6, 6, 0});
  AddInput(l, {16, 70, 60, 6, 6, 0});
  SetRect(l.aiRect1, 67, 32, 208, 49);
  SetRect(l.aiRect2, 67, 56, 208, 73);
  const UIButtonCallback actions[] = {ConfirmCardId, CloseCardIdBox};
  if (!SetupInputBox(box, Own(".\\img\\inter\\npc_dialog\\cardid.tga"), l, actions, ConfirmCardId, 0)) return 0;
  box->m_iKind = 22;
  return 1;
}

int SetupBuyCountBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("buy", 34, 87, "cancel", 141, 87);
  AddInput(l, {3, 67, 60, 8, 8, 0});
  const UIButtonCallback actions[] = {ConfirmBuyCount, CloseBuyCountBox};
  return SetupInputBox(
      box, Own(".\\img\\inter\\npc_dialog\\buy_item.tga", ".\\img\\inter\\inter\\npc_dialog\\buy_item.tga Load Error"),
      l, actions, ConfirmBuyCount, 0);
}

int SetupZoneMoveBox(BCMoneyInputBox* box) {
  const UIButtonCallback actions[] = {ConfirmZoneMove, CloseZoneMoveBox};
  if (!SetupInputBox(box, Own(CASH_MOVE_PICTURE, CASH_MOVE_PICTURE), MoveLayout(), actions, ConfirmZoneMove, 0))
    return 0;
  // Marks the difference from SetupCashMoveBox, which uses the same picture and layout but sets
  // m_bShowDestinationZone.
  box->m_bShowFixedZone = 1;
  return 1;
}

namespace {

// Shared by the market and shop registration boxes. The first input takes 14 characters and the
// second 4, each with its own click area.
InputBoxLayout ShopRegisterLayout(const char* first) {
  InputBoxLayout l = TwoButtons(first, 361, 100, "cancel", 462, 100);
  AddInput(l, {14, 376, 76, 6, 6, 1});
  AddInput(l, {4, 225, 106, 6, 6, 1});
  SetRect(l.aiRect1, 374, 73, 512, 92);
  SetRect(l.aiRect2, 223, 103, 304, 121);
  return l;
}

}  // namespace

int SetupMarketRegisterBox(BCMoneyInputBox* box) {
  // The register button runs AskMarketRegister, while the box's OK action is
  // ConfirmMarketRegister. The two functions must not be swapped or merged without checking both
  // ways of confirming.
  const UIButtonCallback actions[] = {AskMarketRegister, CloseMarketRegisterBox};
  return SetupInputBox(box, Lazy(SHOP_REGISTER_PICTURE), ShopRegisterLayout("register"), actions, ConfirmMarketRegister,
                       0);
}

int SetupSerialBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("ok", 66, 70, "exit", 169, 70);
  // Twenty characters match the serial request, whose 21-byte body takes at most 20 bytes of text.
  AddInput(l, {20, 29, 43, 6, 6, 0});
  const UIButtonCallback actions[] = {ConfirmSerial, CloseSerialBox};
  if (!SetupInputBox(
          box, Own(".\\img\\inter\\msg_menu\\msg_serial.tga", ".\\img\\inter\\npc_dialog\\msg_serial.tga Load Error"),
          l, actions, ConfirmSerial, 0))
    return 0;
  box->m_iKind = 24;
  return 1;
}

// Sets no actions at all: both buttons and the OK action start as null.
int SetupNumberBox(BCMoneyInputBox* box) { return MoneyBox(box, 4, 1, nullptr, nullptr); }

int SetupSmallCountBox(BCMoneyInputBox* box) { return MoneyBox(box, 3, 1, ConfirmSmallCount, CloseSmallCountBox); }

// Maps a box index to its set-up. The confirm actions address the same indices, such as 16 for the
// card and 20 for the zone move, so a case must not be renumbered alone.
int SetupUIManagerBox(int index, BCMoneyInputBox* box) {
  switch (index) {
    case 0: return SetupAmountBox(box);
    case 1: return SetupChangeAmountBox(box);
    case 3: return SetupRainbowDalCountBox(box);
    case 4: return SetupSplitDalCountBox(box);
    case 5: return SetupSplitMagicStoneCountBox(box);
    case 7: return SetupMaterialExchangeCountBox(box);
    case 8: return SetupWarehousePasswordPairBox(box);
    case 9: return SetupJupCountBox(box);
    case 10: return SetupPartExchangeCountBox(box);
    case 11: return SetupStoneExchangeCountBox(box);
    case 12: return SetupStoneExchange60CountBox(box);
    case 13: return SetupTripleExchangeCountBox(box);
    case 14: return SetupTenMaterialCountBox(box);
    case 15: return SetupFourMaterialCountBox(box);
    case 16: return SetupCardIdBox(box);
    case 17: return SetupCasinoBox(box);
    case 18: return SetupBuyCountBox(box);
    case 19: return SetupLottoBox(box);
    case 20: return SetupZoneMoveBox(box);
    case 21: return SetupMarketRegisterBox(box);
    case 22: return SetupSerialBox(box);
    case 23: return SetupNumberBox(box);
    case 24: return SetupSmallCountBox(box);
    default: return 0;  // reserved
  }
}

int SetupUIManagerBoxes(BCMoneyInputBox* boxes) {
  if (!boxes) return 0;
  int done = 0;
  // A failed box adds 0 and does not stop the rest, so a sum below UI_MANAGER_BOX_SETUP_COUNT
  // shows that something failed.
  for (int index : kUIManagerBoxSetupOrder) done += SetupUIManagerBox(index, &boxes[index]);
  return done;
}

// --- The game windows' boxes.

namespace {

// The money rows that take the Kel layout in the Kel edition.
int KelAwareMoneyBox(BCMoneyInputBox* box, int length, int kelLength, UIButtonCallback ok, UIButtonCallback cancel,
                     int relayout) {
  const UIButtonCallback actions[] = {ok, cancel};
  // The two lengths are separate because the Kel layout can allow fewer characters than the normal
  // one.
  const InputBoxLayout l = IsKel() ? KelMoneyLayout(kelLength) : MoneyLayout(length, 1);
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), l, actions, ok, relayout);
}

// The money rows with a Max button (none in the Kel edition).
int MaxMoneyBox(BCMoneyInputBox* box, int length, int kelLength, UIButtonCallback max, UIButtonCallback ok,
                UIButtonCallback cancel, int relayout) {
  // The Kel layout has two buttons, so the action list must lose its Max entry as well. Otherwise
  // the OK button would run max and the cancel button would run ok.
  if (IsKel()) return KelAwareMoneyBox(box, length, kelLength, ok, cancel, relayout);
  const UIButtonCallback actions[] = {max, ok, cancel};
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), MoneyMaxLayout(length, 1), actions, ok, relayout);
}

}  // namespace

int SetupWarehouseMoneyBox(BCMoneyInputBox* box, int relayout) {
  return KelAwareMoneyBox(box, 14, 14, ConfirmWarehouseMoney, CloseWarehouseMoneyBox, relayout);
}

int SetupWarehouseCountBox(BCMoneyInputBox* box, int relayout) {
  // Five characters hold the Max button's limit of 99999. The Kel edition has no such button and
  // takes four characters, at most 9999.
  return MaxMoneyBox(box, 5, 4, FillWarehouseCountMax, ConfirmWarehouseCount, CloseWarehouseCountBox, relayout);
}

int SetupWarehousePasswordBox(BCMoneyInputBox* box, int relayout) {
  InputBoxLayout l;
  if (IsKel()) {
    l = TwoButtons("ok.IMX", 48, 82, "cancel.IMX", 123, 82);
    AddInput(l, {8, 101, 52, 6, 6, 0});
    SetRect(l.aiRect1, 98, 48, 195, 64);
  } else {
    l = TwoButtons("ok", 34, 87, "cancel", 142, 87);
    AddInput(l, {8, 86, 58, 6, 6, 1});
    SetRect(l.aiRect1, 82, 54, 218, 74);
  }
  // Cancel runs CloseWarehouseWindow, not a close action for this box alone.
  const UIButtonCallback actions[] = {ConfirmWarehousePassword, CloseWarehouseWindow};
  return SetupInputBox(box, Own(".\\img\\inter\\npc_dialog\\chango_pwd.tga"), l, actions, ConfirmWarehousePassword,
                       relayout);
}

int SetupShopCountBox(BCMoneyInputBox* box, int relayout) {
  const UIButtonCallback actions[] = {FillShopCountMax, ConfirmShopCount, CloseShopCountBox};
  // Shows the Max button in every edition, because it does not go through MaxMoneyBox.
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), MoneyMaxLayout(5, 1), actions, ConfirmShopCount, relayout);
}

int SetupShopConfirmBox(BCMoneyInputBox* box, int relayout) {
  const UIButtonCallback actions[] = {ConfirmShopSellCount, CloseShopConfirmBox};
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), MoneyLayout(5, 1), actions, ConfirmShopSellCount, relayout);
}

int SetupCashCountBox(BCMoneyInputBox* box) {
  const UIButtonCallback actions[] = {ConfirmCashCount, CloseCashCountBox};
  return SetupInputBox(box, Shared(&g_pMoneyInputImage), KelMoneyLayout(4), actions, ConfirmCashCount, 0);
}

int SetupTradeCountBox(BCMoneyInputBox* box) {
  return MaxMoneyBox(box, 5, 4, FillTradeCountMax, ConfirmTradeCount, CloseTradeCountBox, 0);
}

int SetupTradeMoneyBox(BCMoneyInputBox* box) {
  return KelAwareMoneyBox(box, 13, 13, ConfirmTradeMoney, CloseTradeMoneyBox, 0);
}

// Twelve digits allow up to 999999999999, which ConfirmTaxWithdraw splits into 249 and 3999999999.
// Both parts fit its 32-bit parameters.
int SetupTaxWithdrawBox(BCMoneyInputBox* box) { return MoneyBox(box, 12, 1, ConfirmTaxWithdraw, CloseTaxWithdrawBox); }

int SetupAmmoCountBox(BCMoneyInputBox* box) { return MoneyBox(box, 4, 0, ConfirmAmmoCount, CloseAmmoCountBox); }

// Lets the caller supply the actions and one argument for each button. The arguments are stored
// afterwards, because SetupInputBox passes only the callbacks to the buttons.
int SetupCountBox(BCMoneyInputBox* box, int kind, UIButtonCallback okAction, intptr_t okArg,
                  UIButtonCallback cancelAction, intptr_t cancelArg) {
  if (!MoneyBox(box, 4, 1, okAction, cancelAction)) return 0;
  box->m_iKind = kind;
  if (box->m_apButtons[0]) box->m_apButtons[0]->m_iLArg1 = okArg;
  if (box->m_apButtons[1]) box->m_apButtons[1]->m_iLArg1 = cancelArg;
  return 1;
}

int SetupListChangeBox(BCListInputBox* box, int kind, UIButtonCallback okAction, intptr_t okArg,
                       UIButtonCallback cancelAction, intptr_t cancelArg) {
  const UIButtonCallback actions[] = {okAction, cancelAction};
  // The layout has no text input; the player chooses from the list instead.
  InputBoxLayout l = TwoButtons("change", 34, 86, "cancel", 141, 86);
  if (!SetupInputBox(box, Shared(&g_pSelectListPanelImage), l, actions, okAction, 0)) return 0;
  box->m_iKind = kind;
  if (box->m_apButtons[0]) box->m_apButtons[0]->m_iLArg1 = okArg;
  if (box->m_apButtons[1]) box->m_apButtons[1]->m_iLArg1 = cancelArg;
  // The list takes screen coordinates, so it can be placed only after SetupInputBox has computed
  // the box rectangle.
  const int left = box->m_aiBoxRect[0], top = box->m_aiBoxRect[1];
  box->m_list.Setup(left + 67, top + 58, left + 65, top + 56, 129, 18, g_pTextureFonts[6], 0xFFFFFFFFu, 0xFFFFFFFFu,
                    0xFFFF0000u);
  return 1;
}

int SetupCashMoveBox(BCMoneyInputBox* box, int relayout) {
  const UIButtonCallback actions[] = {ConfirmCashMove, CloseCashMoveBox};
  // A relayout does not reload the picture. Setting the zone flag again afterwards changes
  // nothing.
  if (!SetupInputBox(box, Own(CASH_MOVE_PICTURE), MoveLayout(), actions, ConfirmCashMove, relayout)) return 0;
  box->m_bShowDestinationZone = 1;
  return 1;
}

int SetupGuildNameBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("make", 40, 112, "cancel", 131, 112);
  AddInput(l, {16, 77, 44, 6, 5, 1});
  const UIButtonCallback actions[] = {SendGuildCreation, CloseGuildNameBox};
  // The OK action is null, so the name is sent only through the make button. The alliance and
  // campaign boxes do the same.
  return SetupInputBox(box, Own(".\\img\\inter\\guild\\guild_make.dds"), l, actions, nullptr, 0);
}

int SetupAllianceNameBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("make", 21, 78, "cancel", 116, 78);
  AddInput(l, {16, 53, 52, 6, 5, 1});
  const UIButtonCallback actions[] = {ConfirmAllianceName, CloseAllianceNameBox};
  return SetupInputBox(box, Own(".\\img\\inter\\guild\\guild_make2.tga"), l, actions, nullptr, 0);
}

namespace {

InputBoxPicture CampaignPicture() {
  InputBoxPicture p = Own(CAMPAIGN_PICTURE);
  // The fixed size replaces the picture's own size when the box is centred and its rectangle is
  // computed.
  p.iFixedWidth = CAMPAIGN_BOX_W;
  p.iFixedHeight = CAMPAIGN_BOX_H;
  return p;
}

}  // namespace

int SetupCampaignNameBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("ok.IMX", 143, 122, ".\\img\\inter\\campaign\\back.IMX", 219, 122);
  // Only the x position of the input depends on the edition: 152 in the Cinder Vale edition, 92 in
  // the others.
  AddInput(l, {16, g_iNationCode == CINDER_VALE_EDITION ? 152 : 92, 92, 6, 6, 0});
  const UIButtonCallback actions[] = {CheckCampaignName, CampaignBack};
  if (!SetupInputBox(box, CampaignPicture(), l, actions, nullptr, 0)) return 0;
  // Fills the prompt lines once the box is set up. The campaign level box shares the picture but
  // starts with an empty first line.
  WrapPromptLines(box, g_bcTextList.GetText(CAMPAIGN_NAME_TEXT), CAMPAIGN_NAME_WIDTH);
  return 1;
}

int SetupCampaignLevelBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("ok.IMX", 143, 122, "cancel.IMX", 219, 122);
  AddInput(l, {16, 92, 96, 6, 6, 0});
  const UIButtonCallback actions[] = {CheckCampaignLevelName, CloseCampaignLevelBox};
  if (!SetupInputBox(box, CampaignPicture(), l, actions, nullptr, 0)) return 0;
  box->m_aszLines[0][0] = 0;
  return 1;
}

int SetupShopRegisterBox(BCMoneyInputBox* box) {
  const UIButtonCallback actions[] = {ConfirmShopRegister, CloseShopRegister};
  // Here the button and the OK action are the same function, unlike the market registration box
  // with its separate question.
  return SetupInputBox(box, Lazy(SHOP_REGISTER_PICTURE), ShopRegisterLayout("register"), actions, ConfirmShopRegister,
                       0);
}

int SetupShopBuyBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons("buy", 408, 100, "cancel", 509, 100);
  AddInput(l, {4, 502, 77, 6, 6, 1});
  SetRect(l.aiRect1, 500, 74, 579, 92);
  const UIButtonCallback actions[] = {ConfirmShopBuy, CloseShopBuy};
  return SetupInputBox(box, Lazy(".\\img\\inter\\pshop\\pshop_buy.tga"), l, actions, ConfirmShopBuy, 0);
}

int SetupShopNameBox(BCMoneyInputBox* box) {
  InputBoxLayout l;
  if (IsKel()) {
    l = TwoButtons("mark_ok.IMX", 270, 65, "mark_cancel.IMX", 300, 65);
    // The title may have 40 characters in both editions; only the positions, button pictures and
    // fonts differ.
    AddInput(l, {40, 85, 39, 6, 6, 0});
  } else {
    l = TwoButtons("mark_ok", 439, 74, "mark_cancel", 463, 74);
    AddInput(l, {40, 93, 46, 6, 6, 1});
  }
  const UIButtonCallback actions[] = {ConfirmShopTitle, CloseShopSetup};
  return SetupInputBox(box, Lazy(".\\img\\inter\\pshop\\pshop_name.tga"), l, actions, ConfirmShopTitle, 0);
}

int SetupMarketBuyBox(BCMoneyInputBox* box) {
  InputBoxLayout l = TwoButtons(".\\img\\inter\\pshop\\mshop_buy", 361, 100, "cancel", 462, 100);
  // Reuses the registration picture, with the buttons and the single input where
  // ShopRegisterLayout has its buttons and second input. The input is therefore m_pInput1 here but
  // m_pInput2 in the registration boxes.
  AddInput(l, {4, 225, 106, 6, 6, 1});
  SetRect(l.aiRect1, 223, 103, 304, 121);
  const UIButtonCallback actions[] = {ConfirmMarketBuy, CloseMarketBuyBox};
  return SetupInputBox(box, Lazy(SHOP_REGISTER_PICTURE), l, actions, ConfirmMarketBuy, 0);
}

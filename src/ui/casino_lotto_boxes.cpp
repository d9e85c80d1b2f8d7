/*
 * Runs the casino and lotto result boxes, two entries of the UI's input box array that share one
 * set of helpers. Setup loads the pictures and binds four buttons, opening a result fills the
 * texts and picks which buttons show, and drawing animates the open box. The button callbacks
 * close the box and then send the player's choice or use another chance item. Setup has to come
 * first, since opening and drawing rely on the buttons and pictures it stores in the box.
 */
#include "ui/casino_lotto_boxes.h"

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/sound/sound_mgr.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_setups.h"
#include "ui/money_input_box.h"
#include "ui/picture_draw.h"
#include "ui/ui_requests.h"
#include "ui/ui_text_draw.h"
#include "uimgr/ui.h"
#include "windows/inventory/item_use_requests.h"

namespace {
// In both pairs the second choice has the lower number, so the values cannot be derived from the
// choice's position.
constexpr uint32_t kActionCasinoChoice2 = 3014;
constexpr uint32_t kActionCasinoChoice1 = 3015;
constexpr uint32_t kActionLottoChoice2 = 3017;
constexpr uint32_t kActionLottoChoice1 = 3018;
constexpr int kSoundPrize = 92012;
constexpr int kSoundNoPrize = 92013;
constexpr int kSoundChoice = 92014;
constexpr int kSoundBigPrize = 92015;
constexpr int kWrapWidth = 331;
constexpr int kTopPrize = 5;
constexpr uint32_t kStepMs = 1000;
constexpr int kBallCount = 3;
constexpr int kBannerBase = 3;
constexpr int kLosingBanner = 8;
constexpr int kTypeFont = 6;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr const char* kDir = ".\\img\\inter\\msg_menu\\";
// The order is an index contract with DrawFrame: 0 to 2 are the balls, 3 to 7 the banners of types
// 1 to 5, and 8 the losing banner.
const char* const kCasinoExtras[] = {"casino_ball1.tga",   "casino_ball2.tga",   "casino_ball3.tga",
                                     "casino_banner1.tga", "casino_banner2.tga", "casino_banner3.tga",
                                     "casino_banner4.tga", "casino_banner5.tga", "casino_banner_lose.tga"};

BCMoneyInputBox& Box(int index) { return g_bcUI.m_inputBox[index]; }

void Play(int soundId) { PlayUISound(FindSoundIndex(soundId)); }

// The flags follow the button slots: 0 and 1 send choice 1 and choice 2, 2 closes the box, and 3
// uses the next chance item.
void ShowButtons(BCMoneyInputBox& box, bool b0, bool b1, bool b2, bool b3) {
  const bool shown[CASINO_BUTTON_COUNT] = {b0, b1, b2, b3};
  for (int i = 0; i < CASINO_BUTTON_COUNT; ++i)
    if (box.m_apButtons[i]) box.m_apButtons[i]->m_bShown = shown[i] ? 1 : 0;
}

// The cell of the item in a bag, or -1.
int CellOf(BCInvBag* bag, int itemId) {
  // A missing bag counts as empty, so the result of PlayerBag can be passed in unchecked.
  if (bag == nullptr) return -1;
  for (int cell = 0, n = bag->GetCellCount(); cell < n; ++cell)
    if (bag->GetItemIdAt(cell) == itemId) return cell;
  return -1;
}

// Gives null while there is no player unit or its data is absent.
BCInvBag* PlayerBag(bool second) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr) return nullptr;
  return second ? &unit->m_unitPD->m_bag2 : &unit->m_unitPD->m_mainBag;
}

bool HoldsChanceItem(int itemId) {
  return CellOf(PlayerBag(false), itemId) >= 0 || CellOf(PlayerBag(true), itemId) >= 0;
}

// The result sentence in the edition's word order.
void ResultText(int itemId, int count, char* out, size_t size) {
  // Leaves an empty string when the item has no definition.
  out[0] = '\0';
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  if (def == nullptr) return;
  const char* name = def->GetName() ? def->GetName() : "";
  const char *t1038 = TextOf(1038), *t1496 = TextOf(1496), *t1493 = TextOf(1493), *t245 = TextOf(245),
             *t263 = TextOf(263);
  // Each branch has a form without the number for a count of 1 or less. This one puts text 245
  // near the front and the number before the name.
  if (g_iNationCode == 4) {
    if (count > 1)
      std::snprintf(out, size, "%s %s %d %s%s%s", t1038, t245, count, t1496, name, t1493);
    else
      std::snprintf(out, size, "%s %s %s%s%s", t1038, t245, t1496, name, t1493);
  } else if (g_iNationCode == 3) {
    // Here the name can span several lines, and only the first goes into the sentence.
    char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE];
    SplitBrText(name, lines);
    if (count > 1)
      std::snprintf(out, size, "%s %s%s %d%s%s", t1038, t1496, lines[0], count, t263, t1493);
    else
      std::snprintf(out, size, "%s %s%s%s", t1038, t1496, lines[0], t1493);
  } else {
    if (count > 1)
      std::snprintf(out, size, "%s %s%s %d%s%s%s", t1038, t1496, name, count, t263, t1493, t245);
    else
      std::snprintf(out, size, "%s %s%s%s%s", t1038, t1496, name, t1493, t245);
  }
}

void OpenResult(int index, int chanceItem, bool casino, int type, int itemId, int count) {
  BCMoneyInputBox& box = Box(index);
  // A result that arrives while the box is still open is dropped, and the shown one stays
  // unchanged.
  if (box.m_bOpen) return;
  box.m_bOpen = 1;
  box.m_bSpaceConfirms = 0;
  box.m_iResultType = type;
  box.m_iItemId = itemId;
  box.m_iItemCount = count;
  std::memset(box.m_aszLines, 0, sizeof box.m_aszLines);
  std::memset(box.m_aszLines2, 0, sizeof box.m_aszLines2);
  char text[512] = {};
  // Item 0 stands for no prize; DrawFrame picks the losing banner by the same test on the stored
  // id.
  if (itemId != 0) {
    ResultText(itemId, count, text, sizeof text);
    Play(type == 4 || type == 5 ? kSoundBigPrize : kSoundPrize);
    // The top prize offers only choice 1. Lower prizes offer both choices.
    if (type == kTopPrize)
      ShowButtons(box, true, false, false, false);
    else
      ShowButtons(box, true, true, false, false);
  } else {
    std::snprintf(text, sizeof text, "%s", TextOf(1039));
    // After a loss the player can close the box, and the button for another try appears only if a
    // chance item is still held.
    ShowButtons(box, false, false, true, HoldsChanceItem(chanceItem));
    Play(kSoundNoPrize);
  }
  WrapPromptLines(&box, text, kWrapWidth);
  if (casino) {
    // WrapPromptLines writes its result to m_aszLines, but the casino box needs two wrapped texts.
    // The result sentence is set aside, the second text is wrapped and moved to m_aszLines2, and
    // the sentence is put back. Both arrays must have the same size for these copies.
    char saved[INPUT_BOX_LINE_COUNT][INPUT_BOX_LINE_SIZE];
    std::memcpy(saved, box.m_aszLines, sizeof saved);
    WrapPromptLines(&box, TextOf(1077), kWrapWidth);
    std::memcpy(box.m_aszLines2, box.m_aszLines, sizeof saved);
    std::memcpy(box.m_aszLines, saved, sizeof saved);
  }
}

// The background, the two once-a-second counters and the buttons; 0 when
// the box is closed.
int DrawFrame(BCMoneyInputBox& box, bool casino) {
  if (!box.m_bOpen) return 0;
  const int left = box.m_aiBoxRect[0], top = box.m_aiBoxRect[1];
  if (box.m_pBackground) {
    const uint32_t now = timeGetTime();
    DrawBlended(box.m_pBackground, left, top);
    // The ball pictures take turns: counter values 0, 1, 2, 3 draw pictures 0, 1, 2, 0.
    if (casino) DrawBlended(box.m_apExtraImages[box.m_iFrameCounter % kBallCount], left, top);
    // m_dwOpenTime serves as the time of the last step. The unsigned difference stays right when
    // the millisecond clock wraps: from 0xFFFFFF00 to 0x2E8 is 1000. After a long pause the
    // counter still advances by one only.
    if (now - box.m_dwOpenTime >= kStepMs) {
      ++box.m_iFrameCounter;
      box.m_dwOpenTime = now;
    }
    if (casino) {
      int banner = kLosingBanner;
      if (box.m_iItemId != 0) {
        const int type = box.m_iResultType;
        // Type 4 gives 3 + 3 = 6, the fourth banner. Type 1 and values outside 1 to 5 fall back to
        // the first banner at index 3.
        banner = kBannerBase + (type >= 2 && type <= 5 ? type - 1 : 0);
      }
      DrawBlended(box.m_apExtraImages[banner], left + 36, top + 36);
    }
    if (now - box.m_dwSecondTime >= kStepMs) ++box.m_iSecondCounter;
  }
  // Buttons are drawn last, on top of the pictures, and also when the background is missing.
  for (BCButton* b : box.m_apButtons)
    if (b && b->m_bShown) b->Draw();
  return 1;
}

void DrawText(BCDxFont* dx, BCTextureFont* tex, int x, int y, uint32_t colour, const char* text) {
  // Callers pass one font kind and null for the other; if that font is absent too, the text is
  // skipped.
  if (dx || tex) UiDrawText(dx, tex, x, y, colour, text);
}

// rows and actions are matched by index, so entry i of both describes the same button slot.
int Setup(BCMoneyInputBox* box, const char* background, const char* loadError, const InputBoxButtonRow (&rows)[4],
          const UIButtonCallback (&actions)[4]) {
  InputBoxPicture picture;
  picture.iSource = INPUT_BOX_PICTURE_OWN;
  picture.pszPath = background;
  picture.pszLoadError = loadError;
  InputBoxLayout layout;
  for (int i = 0; i < CASINO_BUTTON_COUNT; ++i) layout.buttons[i] = rows[i];
  layout.iButtonCount = CASINO_BUTTON_COUNT;
  if (!SetupInputBox(box, picture, layout, actions, nullptr, 0)) return 0;
  // Slot 3 starts hidden; OpenResult decides for each result whether it appears.
  if (box->m_apButtons[3]) box->m_apButtons[3]->m_bShown = 0;
  box->m_iFrameCounter = box->m_iSecondCounter = 0;
  box->m_dwOpenTime = box->m_dwSecondTime = timeGetTime();
  box->m_pfnOnOk = nullptr;
  box->m_iKind = CASINO_BOX_KIND;
  return 1;
}

// Returns 1 once a use request has been issued and 0 if there is no unit or no item. The main bag
// is tried first; the second bag is searched only when allowed, and has its own request function.
int32_t UseFrom(int chanceItem, bool alsoSecond) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  int cell = CellOf(PlayerBag(false), chanceItem);
  if (cell >= 0) {
    RequestUseItem(chanceItem, cell, nullptr);
    return 1;
  }
  if (!alsoSecond) return 0;
  cell = CellOf(PlayerBag(true), chanceItem);
  if (cell < 0) return 0;
  RequestUseItem2(chanceItem, cell, nullptr);
  return 1;
}
}  // namespace

int SetupCasinoBox(BCMoneyInputBox* box) {
  // Slots 0 and 2 share one position, and so do 1 and 3. They are alternatives, so OpenResult must
  // never show both of a pair.
  const InputBoxButtonRow rows[4] = {
      {"casino_ok", 36, 363}, {"casino_one", 387, 306}, {"casino_yes", 36, 363}, {"casino_next", 387, 306}};
  const UIButtonCallback actions[4] = {SendCasinoChoice1, SendCasinoChoice2, CloseCasinoResult, UseNextCasinoItem};
  if (!Setup(box, ".\\img\\inter\\msg_menu\\casino_menu.tga", nullptr, rows, actions)) return 0;
  for (size_t i = 0; i < std::size(kCasinoExtras); ++i) {
    char path[128];
    std::snprintf(path, sizeof path, "%s%s", kDir, kCasinoExtras[i]);
    auto* image = new BCImage;
    if (!image->Load(path, GFX_POOL_MANAGED)) {
      // The picture is not yet in the box, so it has to be freed here. Pictures stored by earlier
      // rounds stay with the box.
      delete image;
      WriteErrorLog("%s Load Error", path);
      return 0;
    }
    // The old picture goes only after its replacement has loaded, so running the setup again does
    // not leak, and a failed load leaves the old one in place.
    delete box->m_apExtraImages[i];
    box->m_apExtraImages[i] = image;
  }
  return 1;
}

int SetupLottoBox(BCMoneyInputBox* box) {
  // The same pairing as in the casino box: slots 0 and 2, and slots 1 and 3, lie on top of each
  // other.
  const InputBoxButtonRow rows[4] = {
      {"lotto_ok", 36, 189}, {"lotto_next", 226, 189}, {"lotto_end", 36, 189}, {"lotto_again", 226, 189}};
  const UIButtonCallback actions[4] = {SendLottoChoice1, SendLottoChoice2, CloseLottoResult, UseNextLottoItem};
  return Setup(box, ".\\img\\inter\\msg_menu\\lotto_menu.tga", ".\\img\\inter\\msg_menu\\casino_menu.tga Load Error",
               rows, actions);
}

void OpenCasinoResult(int resultType, int itemDefId, int count) {
  OpenResult(CASINO_BOX, CASINO_CHANCE_ITEM, true, resultType, itemDefId, count);
}
void OpenLottoResult(int resultType, int itemDefId, int count) {
  OpenResult(LOTTO_BOX, LOTTO_CHANCE_ITEM, false, resultType, itemDefId, count);
}

void DrawCasinoBox(BCMoneyInputBox* pBox) {
  if (pBox == nullptr || !DrawFrame(*pBox, true)) return;
  BCMoneyInputBox& box = *pBox;
  const int left = box.m_aiBoxRect[0], top = box.m_aiBoxRect[1];
  BCTextureFont* font = g_pTextureFonts[kTypeFont];
  // Types 1 to 5 map to texts 1040 to 1044, so type 3 shows 1042. For other types the frame and
  // buttons are already drawn, but no text follows.
  if (box.m_iResultType < 1 || box.m_iResultType > 5) return;
  DrawText(nullptr, font, left + 45, top + 259, kWhite, TextOf(1040 + box.m_iResultType - 1));
  for (int i = 0; i < INPUT_BOX_LINE_COUNT; ++i) {
    // Lines are 14 pixels apart: the first two start at 285 and 299, above the red block that
    // begins at 316.
    if (box.m_aszLines[i][0]) DrawText(nullptr, font, left + 45, top + 285 + 14 * i, kWhite, box.m_aszLines[i]);
  }
  for (int i = 0; i < INPUT_BOX_LINE_COUNT; ++i) {
    if (box.m_aszLines2[i][0]) DrawText(nullptr, font, left + 45, top + 316 + 14 * i, kRed, box.m_aszLines2[i]);
  }
}

void DrawLottoBox(BCMoneyInputBox* pBox) {
  if (pBox == nullptr || !DrawFrame(*pBox, false)) return;
  BCMoneyInputBox& box = *pBox;
  const int left = box.m_aiBoxRect[0], top = box.m_aiBoxRect[1];
  // This box draws with the other font kind, so the font goes in the first argument of DrawText
  // and the second is null.
  BCDxFont* font = g_pDxFonts[kTypeFont];
  if (box.m_iResultType < 1 || box.m_iResultType > 5) return;
  DrawText(font, nullptr, left + 17, top + 38, kWhite, TextOf(1040 + box.m_iResultType - 1));
  for (int i = 0; i < INPUT_BOX_LINE_COUNT; ++i) {
    if (box.m_aszLines[i][0]) DrawText(font, nullptr, left + 17, top + 91 + 14 * i, kWhite, box.m_aszLines[i]);
  }
}

int32_t SendCasinoChoice1(intptr_t, intptr_t, BCButton*) {
  // Without a player unit the choice is refused and the box stays open.
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  // The box is closed before the request goes out, because OpenResult ignores a result while the
  // box is open.
  g_bcUI.CloseCasinoBox();
  SendPlayerUnitAction(kActionCasinoChoice1);
  return 1;
}
int32_t SendCasinoChoice2(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  g_bcUI.CloseCasinoBox();
  // The choice sound plays only if the action was really sent; the callback reports 1 either way.
  if (SendPlayerUnitAction(kActionCasinoChoice2)) Play(kSoundChoice);
  return 1;
}
// Needs no player unit, so the result can be dismissed even when the unit is gone.
int32_t CloseCasinoResult(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseCasinoBox();
  return 1;
}
int32_t UseNextCasinoItem(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  g_bcUI.CloseCasinoBox();
  // The box is closed by now, so a 0 from here means that no chance item was found, not that the
  // box remains.
  return UseFrom(CASINO_CHANCE_ITEM, true);
}
int32_t SendLottoChoice1(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  g_bcUI.CloseLottoBox();
  SendPlayerUnitAction(kActionLottoChoice1);
  return 1;
}
int32_t SendLottoChoice2(intptr_t, intptr_t, BCButton*) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  g_bcUI.CloseLottoBox();
  // As in the casino box, a request that was not sent stays silent.
  if (SendPlayerUnitAction(kActionLottoChoice2)) Play(kSoundChoice);
  return 1;
}
int32_t CloseLottoResult(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseLottoBox();
  return 1;
}
int32_t UseNextLottoItem(intptr_t, intptr_t, BCButton*) {
  // Checked before closing, so that a refusal leaves the result on screen.
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  g_bcUI.CloseLottoBox();
  return UseFrom(LOTTO_CHANCE_ITEM, false);
}

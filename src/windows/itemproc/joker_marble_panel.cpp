/*
 * Takes an item from the bag grid or an equipment page into the held slot, drops it into the main
 * or an input slot by what it is, and shows the answer found in g_itemConvertResult. The spec
 * built at start-up gives the shared base its rectangles, buttons and mailbox, while the overrides
 * decide which ids are taken and where they land. The action button hands over to g_bcUI. Poll
 * later takes the answer, writes it to the chat and the box and empties the slots.
 */
#include "windows/itemproc/joker_marble_panel.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "platform/text/code_page.h"
#include "rules/item_rule_functions.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"

namespace {
// The nation code for which ComposeJokerMessage puts text 632 in front, followed by a space.
constexpr int kGlobalNation = 4;

const ItemProcButtonRow kButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnJokerLuckyMarbleClose},
    {2, 101, 51, ".\\img\\inter\\al\\bosuk_in_button", OnJokerLuckyMarbleAction},
    {2, 101, 79, ".\\img\\inter\\common\\cancel", OnJokerLuckyMarbleClose},
};
const ItemProcButtonRow kKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnJokerLuckyMarbleClose, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 93, 46, ".\\img\\inter\\al\\bosuk_in_button.IMX", OnJokerLuckyMarbleAction, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 93, 68, ".\\img\\inter\\common\\cancel.IMX", OnJokerLuckyMarbleClose, 0, BUTTON_PICTURE_SPRITE_FILE},
};

ItemProcSpec MakeJokerSpec() {
  ItemProcSpec spec;
  spec.iPanelId = JOKER_MARBLE_PANEL_ID;
  spec.pszName = "BCJokerLuckyMarbleItemPanel";
  spec.iInputCount = 2;
  spec.rcMain[0] = {140, 21, 166, 46};
  spec.rcMain[1] = {116, 13, 140, 36};
  spec.rcInputs[0][0] = {18, 21, 95, 98};
  spec.rcInputs[0][1] = {9, 9, 85, 84};
  spec.rcInputs[1][0] = {9, 9, 85, 84};
  spec.rcInputs[1][1] = {9, 9, 85, 84};
  spec.pagePolicy = ITEM_PROC_PAGE_PICK;
  spec.pButtons = kButtons;
  spec.iButtonCount = 3;
  spec.pKelButtons = kKelButtons;
  spec.iKelButtonCount = 3;
  // The second grid is drawn; its items have no tooltip here, nor the slots.
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  // Must name the same result and lock that Poll passes to TakePanelResult.
  spec.mailbox.pResult = &g_itemConvertResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  return spec;
}

// Id 0 is an empty slot and gives null without a lookup, so callers test just the pointer.
BCVoObjectDef* DefOf(int id) { return id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

// The length of text cut to at most limit bytes without splitting a
// double-byte character.
size_t CutOnCharacter(const char* text, size_t length, size_t limit) {
  // Walks whole characters from the start, because a byte in the middle cannot tell whether it is
  // a second half. With limit 255 and only double-byte characters it stops at 254, since the next
  // step would reach 256.
  if (length <= limit) return length;
  size_t end = 0;
  while (end < limit) {
    // A lead byte that ends the text counts as one byte, so the walk does not step past length.
    const size_t step = PlatIsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < length ? 2 : 1;
    if (end + step > limit) break;
    end += step;
  }
  return end;
}
}  // namespace

const ItemProcSpec g_jokerMarbleSpec = MakeJokerSpec();

// Builds the message in a larger buffer first: snprintf straight into out would cut at a byte and
// could leave half a character. The cut uses size - 1 to keep room for the terminator, so a size
// of 1 gives an empty string.
void ComposeJokerMessage(char* out, size_t size, const char* name) {
  if (out == nullptr || size == 0) return;
  char whole[4 * JOKER_MESSAGE_SIZE + 8];
  const char* item = name ? name : "";
  if (g_iNationCode == kGlobalNation)
    std::snprintf(whole, sizeof whole, "%s %s%s%s", TextOf(632), TextOf(1496), item, TextOf(1493));
  else
    std::snprintf(whole, sizeof whole, "%s%s%s%s", TextOf(1496), item, TextOf(1493), TextOf(632));
  const size_t length = CutOnCharacter(whole, std::strlen(whole), size - 1);
  std::memcpy(out, whole, length);
  out[length] = '\0';
}

bool BCJokerLuckyMarbleItemPanel::IsMarble(int defId) {
  return IsLuckyMarbleItemId(defId) || IsLuckyMarbleItemIdB(defId);
}

bool BCJokerLuckyMarbleItemPanel::IsInputItem(int defId) {
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr) return false;
  const int cls = def->GetItemClass();
  return (cls == 2 || cls == 3) && ProcessFlagOf(def) == 1;
}

// An id without a definition is refused even when it lies in a marble family.
bool BCJokerLuckyMarbleItemPanel::MainGridTakes(int defId) const {
  return DefOf(defId) && (IsMarble(defId) || IsInputItem(defId));
}

int BCJokerLuckyMarbleItemPanel::OnRButtonUp(int x, int y) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  return ConversionPanel::OnRButtonUp(x, y);
}

// Decides by the id alone; an unsuitable item is ignored without a text.
int BCJokerLuckyMarbleItemPanel::JudgeGridPick(BCInvBag*, int, int, int defId) {
  return MainGridTakes(defId) ? ITEM_PROC_PICK_TAKE : ITEM_PROC_PICK_IGNORE;
}

// Returns 1 on each path so that the page walk continues. An id that passes IsBodyCompoDefId is
// taken in class 3 from either page, but in class 2 only from source 1 while the player is a meca
// driver kind. Other ids are taken in both classes. The item must not be null.
int BCJokerLuckyMarbleItemPanel::OnPageItem(BCVoObject* item, int slot, uint8_t source) {
  const int cls = item->GetItemClass();
  if (ProcessFlagOfObject(item) != 1) return 1;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  const bool driverPage = source == 1 && player && IsMecaDriverKind(player->m_iDefId);
  bool takes = false;
  if (IsBodyCompoDefId(item->m_iDefId))
    takes = cls == 3 || (driverPage && cls == 2);
  else
    takes = cls == 2 || cls == 3;
  // A later row under the point wins: the walk goes on.
  if (takes) m_heldSlot = {item->m_iDefId, 0, slot, source};
  return 1;
}

// A marble can land only in the main slot. For an input item the first rectangle under the point
// wins, so where the two rectangles coincide input slot 0 is filled.
void BCJokerLuckyMarbleItemPanel::DropHeld(int x, int y) {
  const int id = m_heldSlot.iItemId;
  if (IsMarble(id)) {
    if (IsInMarbleSlot(x, y)) Place(m_mainSlot);
    return;
  }
  if (!IsInputItem(id)) return;
  for (int i = 0; i < 2; ++i) {
    if (!IsInInputSlot(x, y, i)) continue;
    Place(m_inputSlots[i]);
    return;
  }
}

// A hidden window leaves the mailbox untouched.
void BCJokerLuckyMarbleItemPanel::Poll() {
  if (!m_bVisible) return;
  PanelResult taken;
  if (!TakePanelResult(g_itemConvertResult, *g_csPanelResult, &taken)) return;
  const int code = taken.byCode;
  m_iLastShownCode = code;
  char message[JOKER_MESSAGE_SIZE];
  bool show = true;
  if (code == 0) {
    // An item the definitions do not know shows nothing.
    BCVoObjectDef* def = taken.iValue > 0 ? DefOf(taken.iValue) : nullptr;
    if (def == nullptr)
      show = false;
    else
      ComposeJokerMessage(message, sizeof message, def->GetName());
  } else {
    // Code 1 gives text 64, 2 gives 54, 3 gives 12 and the rest give 55. The "%s" keeps a percent
    // sign in the text from being read as a format.
    std::snprintf(message, sizeof message, "%s", TextOf(code == 1 ? 64 : code == 2 ? 54 : code == 3 ? 12 : 55));
  }
  if (show) {
    AddSystemChatMsg(message);
    ReportBoxText(message);
  }
  // Runs outside the show test, so a success with an unknown item id also leaves no old cells for
  // the next request.
  m_mainSlot = {};
  m_inputSlots[0] = {};
  m_inputSlots[1] = {};
}

int32_t OnJokerLuckyMarbleAction(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestJokerLuckyMarble();
  return 1;
}

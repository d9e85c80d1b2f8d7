// The NPC dialog's operations that the UI manager's front drives: the
// pages (Open, OpenWithBack, the quest entry), the portal dialog's item
// pages (the warp and teleport lists), the boss page, the coordinate box
// and closing.
#include <cstring>

#include "core/defs/script_table.h"
#include "rules/move_scroll_list.h"
#include "ui/button.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kModePage = 0;
constexpr int kModeBackPage = 3;
}  // namespace

void BCNpcDialog::Open(int npcKind, int scriptId, int textIndex, int imageIndex) {
  if (scriptId == 0) return;
  m_iNpcKind = npcKind;
  g_iLastNpcKind = npcKind;
  m_iScriptId = scriptId;
  m_iTextIndex = textIndex;
  m_iImageIndex = imageIndex & 3;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  m_iLineCount = 0;
  m_iMode = kModePage;
  if (const BSScriptRecord* script = g_bcScriptTable.Find(scriptId)) {
    BuildPage(script, textIndex, 0);
    m_bVisible = 1;
  }
  ShowScrollButtons(0);
  PlaceFrameButtons();
}

void BCNpcDialog::OpenWithBack(int npcKind, int scriptId, int textIndex, int imageIndex) {
  const BSScriptRecord* script = g_bcScriptTable.Find(scriptId);
  m_iNpcKind = npcKind;
  m_iScriptId = scriptId;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  m_iLineCount = 0;
  if (!script) return;
  g_iLastNpcKind = npcKind;
  m_iTextIndex = textIndex;
  m_iImageIndex = imageIndex & 3;
  BuildPage(script, textIndex, 0);
  m_iMode = kModeBackPage;
  // The back button returns to the page's parent.
  if (m_pBackButton) {
    m_pBackButton->m_iLArg1 = npcKind;
    m_pBackButton->m_iLArg2 = script->iValue2;
  }
  m_bVisible = 1;
  PlaceFrameButtons();
}

void BCNpcDialog::OpenInState3(int npcKind, int scriptId, int textIndex, int imageIndex) {
  OpenWithBack(npcKind, scriptId, textIndex, imageIndex);
}

void BCNpcDialog::OpenQuestEntry(intptr_t pageRecord, int entry) {
  OpenQuestPage(reinterpret_cast<const BSScriptRecord*>(pageRecord), entry);
}

void BCNpcDialog::Close() {
  m_bVisible = 0;
  m_bInputAllowed = 0;
  CloseInput();
  ReleaseControls();
}

void BCNpcDialog::OpenScrollPage(int itemId) { OpenWarpList(itemId); }

void BCNpcDialog::OpenScrollPage2(int itemId) { OpenTeleportList(itemId); }

void BCNpcDialog::OpenBossPage() { OpenBossList(); }

void BCNpcDialog::StartInput(int a, int value) {
  m_iInputRow = a;
  m_iInputValue = value;
  // The move box names this row's zone and its OK sends to it.
  g_iMoveRow = a;
  g_iMoveItem = value;
  m_bInputOpen = 1;
  m_szInputText1[0] = m_szInputText2[0] = '\0';
  // Both fields, the first focused; the number keys type into them
  // instead of using the quick slots.
  m_inputBox.OpenDigitPair();
  m_bTextInputState = 1;
}

void BCNpcDialog::CloseInput() {
  m_bInputOpen = 0;
  m_bTextInputState = 0;
  m_inputBox.Close();
}

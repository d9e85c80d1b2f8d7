/*
 * Builds and takes down the process-wide world in which NPC actions run, and records what they do
 * to the window table. SetUp runs on top of the base fixture's, moves the process into a fresh
 * folder and points UI globals at objects this test owns; TearDown detaches those objects before
 * they die and leaves the base for last. The recording panels share one journal, so its lines keep
 * the order of calls across different windows.
 */
#include "support/npc_action_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Share/quest_manager.h"
#include "core/text/text_list.h"
#include "frontend/in_game_menu_actions.h"
#include "platform/file/file_system.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
const int kTextIds[] = {11, 12, 172, 175, 217, 218, 219, 223, 262, 316, 401, 495, 555, 690, 857, 858, 891, 1096, 1100,
                        1104, 1286, 1293, 1625, 1637, 1658, 1676, 1678, 1681, 1682, 1683, 1700, 1725, 1727, 1805, 1845,
                        // The UI manager's lines and windows.
                        232, 309, 425, 503, 504, 505, 508, 546, 674, 675, 709, 711, 791, 815, 829, 830, 838, 839, 847,
                        848, 852, 854, 947, 948, 949, 950, 960, 962, 967, 1068, 1154, 1188, 1191, 1198, 1199, 1200,
                        1302, 1314, 1319, 1482, 1561, 1562, 1684, 1688, 1696,
                        // The guild, companion and card-collection lines.
                        136, 137, 177, 190, 191, 194, 374, 449, 615, 672, 837, 1148};
// The table keeps pointers: the texts live for the whole process.
std::map<int, std::string> g_texts;
}  // namespace

// Slot 12 asked to open at 3, 4 leaves the line "12 OpenAt 3 4".
void NpcRecordingPanel::Note(const std::string& line) { m_pJournal->push_back(std::to_string(m_iSlot) + " " + line); }
void NpcRecordingPanel::Open() {
  m_bVisible = 1;
  Note("Open");
}
void NpcRecordingPanel::OpenAt(int x, int y) {
  m_bVisible = 1;
  Note("OpenAt " + std::to_string(x) + " " + std::to_string(y));
}
void NpcRecordingPanel::OpenWith(int id) {
  m_bVisible = 1;
  Note("OpenWith " + std::to_string(id));
}
void NpcRecordingPanel::Close() {
  m_bVisible = 0;
  Note("Close");
}
int NpcRecordingPanel::Deactivate() {
  m_bVisible = 0;
  Note("Deactivate");
  return 1;
}
// Only recorded: unlike the opening and closing calls, it leaves m_bVisible alone.
void NpcRecordingPanel::SetBreakResult(int result) { Note("SetBreakResult " + std::to_string(result)); }

void NpcActionTest::SetUp() {
  ItemUseWorldTest::SetUp();
  char buf[4096];
  m_oldDir = getcwd(buf, sizeof buf) ? buf : "/";
  std::string pattern = (std::filesystem::temp_directory_path() / "orun-npc-XXXXXX").string();
  // mkdtemp replaces the X's in place, so m_dir can take the name only after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_dir = pattern;
  ASSERT_EQ(chdir(m_dir.c_str()), 0);
  PlatFlushPathCache();

  for (int id : kTextIds) {
    // Each text is built once and map nodes do not move, so the pointer given to the table stays
    // valid for later tests too.
    if (!g_texts.count(id)) g_texts[id] = T(id);
    g_bcTextList.Insert(id, g_texts[id].c_str());
  }
  m_me.m_wLevel = 60;
  // Above 2147483647, so an amount narrowed to a signed 32-bit number would come out wrong.
  m_me.m_i64Money = 3000000000LL;
  g_iNationCode = 0;
  PlatSetFakeClock(kStartClock);
  g_npcActionState = NpcActionState{};
  for (uint32_t& stamp : g_adwChoiceSendTime) stamp = 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    m_panels.push_back(std::make_unique<NpcRecordingPanel>(i, &m_journal));
    g_bcUI.SetPanel(i, m_panels.back().get());
  }
  for (int i = 0; i < 3; ++i) {
    m_apDialogs[i] = new BCNpcDialog;
    m_apDialogs[i]->m_bVisible = 1;
    g_bcUI.m_apNpcDialogs[i] = m_apDialogs[i];
  }
  // Row 3 is the one m_line selects, and its 100 matches the quest definition registered below.
  m_entry.aiEntryValues[3][1] = 100, m_entry.aiEntryValues[3][2] = 5;
  m_line.m_pScript = &m_entry;
  m_line.m_iEntry = 3;
  BSQuestDef* def = new BSQuestDef;
  def->m_iQuestId = 100;
  g_bcQuestManager.SetQuestDef(100, def);
}

void NpcActionTest::TearDown() {
  g_bcQuestManager.Clear();
  // Drain what the actions queued, without the windows.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) g_bcUI.SetPanel(i, nullptr);
  // Runs while the three dialogs still exist, so a queued event that reaches one finds a live
  // object.
  g_bcUI.ProcessEvents();
  for (int i = 0; i < 3; ++i) {
    // The UI's pointer is cleared before the delete, so it does not dangle.
    g_bcUI.m_apNpcDialogs[i] = nullptr;
    delete m_apDialogs[i];
  }
  g_bcUI.CloseNumberInputBox();
  g_npcActionHooks = NpcActionHooks{};
  g_iNationCode = 0;
  PlatClearFakeClock();
  // Goes back first, so that the working folder is not the one removed below.
  if (chdir(m_oldDir.c_str()) != 0) {
  }
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
  PlatFlushPathCache();
  ItemUseWorldTest::TearDown();
}

std::vector<std::string> NpcActionTest::TakeJournal() {
  std::vector<std::string> lines;
  // The swap empties m_journal but keeps the vector itself, whose address the panels hold.
  lines.swap(m_journal);
  return lines;
}

void NpcActionTest::WriteProgramFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(m_dir) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closed before the flush, so the bytes have left the stream's buffer when the file is next
  // looked up.
  out.close();
  PlatFlushPathCache();
}

void NpcActionTest::RemoveProgramFile(const std::string& name) {
  // With an error code, remove does not throw, and a file that is already gone is no error.
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(m_dir) / name, ec);
  PlatFlushPathCache();
}

int32_t NpcActionTest::PressYes() {
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  // Without an open box and a first button the answer is -1, and nothing is pressed.
  if (!box || box->m_iState != MENU_STATE_OPEN || !box->m_apButtons[0]) return -1;
  // Enter presses the first button the way a click does: inside the box's
  // routing, so a yes that shows a new box on it frees the old buttons only
  // afterwards.
  return box->OnEnterKey();
}

int NpcActionTest::DialogShown(int index) const { return m_apDialogs[index]->m_bVisible; }

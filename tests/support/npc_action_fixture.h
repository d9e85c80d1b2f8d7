// The NPC actions' world: the item-use world (the player's unit on a
// loopback connection, its bags, message box 0, the number box, the system
// chat), a recording window in every slot of the window table, the three
// NPC dialogs shown, every text the actions show as "text <id>", a fake clock and a temporary program folder.
#pragma once

#include <string>
#include <vector>

#include "core/defs/script_table.h"
#include "support/item_use_fixture.h"
#include "ui/panel.h"
#include "windows/quest/npc_dialog_line.h"

class BCNpcDialog;

// A window that writes "<slot> <operation> <values>" for every opening,
// closing and mode call it gets.
class NpcRecordingPanel : public BCPanel {
 public:
  NpcRecordingPanel(int slot, std::vector<std::string>* journal) : BCPanel(slot), m_iSlot(slot), m_pJournal(journal) {}
  void Open() override;
  void OpenAt(int x, int y) override;
  void OpenWith(int id) override;
  void Close() override;
  int Deactivate() override;
  void SetBreakResult(int result) override;
  int IsShopSetupOpen() override { return m_bShopSetupOpen; }
  int m_bShopSetupOpen = 0;

 private:
  void Note(const std::string& line);
  int m_iSlot;
  std::vector<std::string>* m_pJournal;
};

class NpcActionTest : public ItemUseWorldTest {
 protected:
  static constexpr int kNpcId = 18005;
  static constexpr int kParameter = 7;
  static constexpr uint32_t kStartClock = 100000;

  void SetUp() override;
  void TearDown() override;

  // The journal's lines, then emptied.
  std::vector<std::string> TakeJournal();
  // Writes a file into the program folder.
  void WriteProgramFile(const std::string& name, const std::string& bytes);
  void RemoveProgramFile(const std::string& name);
  // Presses the first button of message box 0 (the yes of a question) with
  // the Enter key.
  static int32_t PressYes();
  // 1 while NPC dialog 0 (1: the portal dialog) is shown.
  int DialogShown(int index = 0) const;
  static std::string T(int id) { return "text " + std::to_string(id); }

  std::vector<std::string> m_journal;
  std::vector<std::unique_ptr<NpcRecordingPanel>> m_panels;
  BCNpcDialog* m_apDialogs[3] = {};
  BSScriptRecord m_entry = {};
  BCNpcLineButton m_line;
  std::string m_dir, m_oldDir;
};

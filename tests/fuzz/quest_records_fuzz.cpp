// The quest journal and the quest tracker over the player's quest records
// as a server sends them: the input is the records (40 bytes each, the last
// partial one dropped as the unit's list would), held by the player; the
// journal opens on them, selects every row and fills its details, scrolls
// and drags its thumbs, and the tracker rebuilds and draws its list. The
// quest table holds definitions of many requirement and reward kinds; ids
// the table lacks (above 999 among them) must show nothing.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "objects/my_unit_holder.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_info_panel.h"
#include "windows/quest/quest_panel.h"

namespace {
constexpr int kRecord = QUEST_RECORD_BYTES;
const uint8_t kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 23, 25, 28, 31, 32, 38};

std::string Records(const std::vector<std::pair<int, int>>& held) {
  std::string out(held.size() * kRecord, '\0');
  for (size_t i = 0; i < held.size(); ++i) {
    out[i * kRecord + 1] = char(held[i].first & 0xFF);
    out[i * kRecord + 2] = char(held[i].first >> 8);
    out[i * kRecord + 3] = char(held[i].second);
  }
  return out;
}

std::vector<std::string> Seeds() {
  return {Records({{1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 0}}), Records({{1200, 0}, {999, 0}}),
          Records({{7, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}}), std::string(17, '\x01')};
}

// Definitions 0 to 24 with one requirement and reward kind each, long
// texts and entries of money, items and nothing.
void FillQuestTable() {
  static std::vector<std::string> texts;
  texts.assign(1, std::string(900, 'w') + "\xB0\xA1 end");
  for (int id = 0; id < int(sizeof kKinds); ++id) {
    auto* def = new BSQuestDef;
    def->m_iQuestId = id;
    def->m_pszTitle = id % 3 ? texts[0].c_str() : nullptr;
    def->m_bExchange = uint8_t(id % 5 == 0);
    def->m_wNpcId = uint16_t(18000 + id);
    def->m_byNpcZone = uint8_t(id * 7);
    for (int s = 0; s < QUEST_STEP_COUNT; ++s) {
      def->m_abyReqKind[s] = kKinds[(id + s) % sizeof kKinds];
      def->m_abyRewardKind[s] = kKinds[(id + 2 * s) % sizeof kKinds];
      def->m_apszStepText[s] = (id + s) % 2 ? texts[0].c_str() : nullptr;
      def->m_aReqSlots[s][0] = BSQuestReqEntry{48000, 0, int64_t(1) << 40};
      def->m_aReqSlots[s][1] = BSQuestReqEntry{40001 + id, 0, -5};
      for (int k = 0; k < QUEST_SLOT_COUNT; ++k)
        def->m_aRewardSlots[s].aiSlot[k] = int64_t(48000 + k) << (k % 2 ? 32 : 0);
    }
    g_bcQuestManager.SetQuestDef(id, def);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::QuietErrorLog();
  fuzz::StartNullDevice(1024, 768);
  FillQuestTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BCVoUnit me;
  me.InitFromDef(nullptr);
  const int count = int(size / kRecord);
  if (count > 0 && me.SetQuestList(count, data) != 1) return 0;
  g_bcMyUnit.Set(&me);
  {
    BCQuestPanel journal;
    journal.Init(nullptr, 0);
    g_bcUI.SetPanel(QUEST_PANEL_ID, &journal);
    journal.Open();
    // Every row chosen and its text scrolled; the journal and the tracker
    // are drawn once each, over what the input left (a draw per row held
    // the target under five hundred inputs a second).
    // A quest's details come from its definition alone: a row of a quest
    // already chosen wraps the same texts again and is passed over.
    std::vector<int> chosen;
    for (int row = 0; row < journal.m_wQuestCount; ++row) {
      const int id = QuestRecordId(journal.m_pQuestRows + size_t(row) * kRecord);
      if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) continue;
      chosen.push_back(id);
      journal.SelectQuest(row);
      journal.QuestTextDown();
    }
    for (int i = 0; i < 4; ++i) journal.QuestListDown();
    journal.SelectQuestById(count > 0 ? QuestRecordId(data + (count - 1) * kRecord) : 0);
    journal.m_iDragMode = QUEST_DRAG_LIST;
    journal.OnMouseMove(journal.m_iLeft + 370, journal.m_iTop + 100);
    journal.m_iDragMode = QUEST_DRAG_TEXT;
    journal.OnMouseMove(journal.m_iLeft + 370, journal.m_iTop + 300);
    journal.Draw();
    OnGiveUpQuest(0, 0, nullptr);

    BCQuestInfoPanel tracker;
    tracker.Init(nullptr, 0);
    g_bQuestInfoShown = 1;
    tracker.QuestListDown();
    tracker.Draw();
    tracker.OnLButtonUp(tracker.m_iListX + tracker.m_iShiftX, tracker.m_iListY + tracker.m_iShiftY + 1);
    g_bcUI.SetPanel(QUEST_PANEL_ID, nullptr);
  }
  g_bcMyUnit.ClearUnit();
  return 0;
}

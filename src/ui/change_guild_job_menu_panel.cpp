/*
 * Chooses a job list by the player's own guild rank and turns it into parallel arrays of texts and
 * actions, where index i of both is one choice. Without a unit, or with a rank other than 1 or 3,
 * no balloon opens.
 */
#include "ui/change_guild_job_menu_panel.h"

#include <iterator>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "uimgr/callbacks/ui_button_callbacks.h"

namespace {

struct JobChoice {
  int textId;
  int job;
};

// What each job may hand out, in menu order.
constexpr JobChoice kMasterChoices[] = {{622, 1}, {376, 3}, {624, 4}, {626, 5}, {377, 6}, {628, 2}};
// The master's list without jobs 1 and 3, so job 3 can offer neither its own rank nor the
// master's.
constexpr JobChoice kJob3Choices[] = {{624, 4}, {626, 5}, {377, 6}, {628, 2}};

}  // namespace

void BCChangeGuildJobMenuPanel::OpenPopupAt(int x, int y) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (!unit) return;
  const JobChoice* list = nullptr;
  int count = 0;
  if (unit->m_byGuildRank == 1) {
    list = kMasterChoices;
    count = int(std::size(kMasterChoices));
  } else if (unit->m_byGuildRank == 3) {
    list = kJob3Choices;
    count = int(std::size(kJob3Choices));
  } else {
    return;
  }
  // Slots past count stay null: rank 1 fills six, rank 3 four. A longer list must still fit
  // BALLOON_CHOICE_COUNT.
  const char* choices[BALLOON_CHOICE_COUNT] = {};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  for (int i = 0; i < count; ++i) {
    choices[i] = g_bcTextList.GetText(list[i].textId);
    actions[i].pfnCallback = &OnGuildJobChoice;
    actions[i].iArg1 = list[i].job;
  }
  OpenBalloon(x, y, choices, actions);
}

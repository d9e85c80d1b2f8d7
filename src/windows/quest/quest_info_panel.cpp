#include "windows/quest/quest_info_panel.h"

void BCQuestInfoPanel::Relayout(int, const PanelDef*) {
  ++m_iRelayouts;
  Layout(1);
}

#include "windows/quest/quest_info_panel.h"

#include "core/util/placeholder_hooks.h"

void BCQuestInfoPanel::Relayout(int, const PanelDef*) {
  ++m_iRelayouts;
  Layout(1);
}

int BCQuestInfoPanel::OnLButtonUp(int, int) {
  NotePlaceholderCall("BCQuestInfoPanel::OnLButtonUp");
  return 0;
}

int BCQuestInfoPanel::OnLButtonDown(int, int) {
  NotePlaceholderCall("BCQuestInfoPanel::OnLButtonDown");
  return 0;
}

int BCQuestInfoPanel::OnRButtonUp(int, int) {
  NotePlaceholderCall("BCQuestInfoPanel::OnRButtonUp");
  return 0;
}

int BCQuestInfoPanel::OnRButtonDown(int, int) {
  NotePlaceholderCall("BCQuestInfoPanel::OnRButtonDown");
  return 0;
}

int BCQuestInfoPanel::OnMouseMove(int, int) {
  NotePlaceholderCall("BCQuestInfoPanel::OnMouseMove");
  return 0;
}

/*
 * The input handlers pass through Note, which appends one line to a journal the test owns and
 * returns the preset m_iAnswer. A test can so script the result of a call and afterwards read
 * which window got it. The mouse handlers also save the option flag, and JournalOf picks one
 * slot's lines out of the shared journal.
 */
#include "support/ui_recording_window.h"

#include <cstdio>

#include "uimgr/input/ui_input_routing.h"

// Keeps the journal's address, not a copy, so the vector must outlive the calls made on this
// window.
UIRecordingWindow::UIRecordingWindow(int slot, int left, int top, int right, int bottom,
                                     std::vector<std::string>* journal)
    : BCPanel(slot), m_pJournal(journal) {
  m_iLeft = left;
  m_iTop = top;
  m_iRight = right;
  m_iBottom = bottom;
}

int UIRecordingWindow::Note(const char* operation, int value) {
  char line[96];
  std::snprintf(line, sizeof line, "%d %s %d", m_iPanelId, operation, value);
  m_pJournal->push_back(line);
  return m_iAnswer;
}

int UIRecordingWindow::HitTest(int x, int y) {
  if (!m_bVisible && !m_bHitWhenHidden) return 0;
  return IsPointInRect(m_iLeft, m_iTop, m_iRight, m_iBottom, x, y);
}

int UIRecordingWindow::OnLButtonUp(int x, int) {
  // Mouse calls alone add an entry here, so the indexes drift from the journal's once a key call
  // comes between.
  m_seenOptionFlag.push_back(g_bOptionPanelOpen);
  const int answer = Note("LUp", x);
  // Hides only after the call is noted; the answer goes back as usual.
  if (m_bCloseOnLButtonUp) m_bVisible = 0;
  return answer;
}
int UIRecordingWindow::OnLButtonDown(int x, int) {
  m_seenOptionFlag.push_back(g_bOptionPanelOpen);
  return Note("LDown", x);
}
int UIRecordingWindow::OnRButtonUp(int x, int) {
  m_seenOptionFlag.push_back(g_bOptionPanelOpen);
  return Note("RUp", x);
}
int UIRecordingWindow::OnRButtonDown(int x, int) {
  m_seenOptionFlag.push_back(g_bOptionPanelOpen);
  return Note("RDown", x);
}
int UIRecordingWindow::OnMouseMove(int x, int) {
  m_seenOptionFlag.push_back(g_bOptionPanelOpen);
  return Note("Move", x);
}
int UIRecordingWindow::OnChar(int character) { return Note("Char", character); }
int UIRecordingWindow::OnImeComposition(HWND, WPARAM, LPARAM) { return Note("Ime", 0); }
int UIRecordingWindow::OnKeyDown(int virtualKey) { return Note("Key", virtualKey); }
void UIRecordingWindow::UseHotSlot(int slot) { Note("HotSlot", slot); }
void UIRecordingWindow::UseCreatureAction(int action) { Note("Creature", action); }

std::vector<std::string> JournalOf(const std::vector<std::string>& journal, int slot) {
  // The trailing space keeps slot 1 from also taking the lines of slot 12.
  const std::string prefix = std::to_string(slot) + " ";
  std::vector<std::string> out;
  for (const std::string& line : journal)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}

#include "ui/ime_mgr.h"

BCImeMgr g_bcImeMgr;

void BCImeMgr::Init() { UpdateState(); }
void BCImeMgr::Disable() {
  m_bComposing = 0;
  m_bCandidatesOpen = 0;
}
void BCImeMgr::UpdateState() { ++m_iStateUpdates; }
void BCImeMgr::LoadReadingFunctions() { ++m_iReadingLoads; }
void BCImeMgr::HideReadingWindow() { ++m_iReadingHides; }
void BCImeMgr::StartComposition() { m_bComposing = 1; }
void BCImeMgr::EndComposition() { m_bComposing = 0; }
void BCImeMgr::UpdateCandidates() { m_bCandidatesOpen = 1; }
void BCImeMgr::CloseCandidates() { m_bCandidatesOpen = 0; }
int BCImeMgr::TrapPrivateNotify(intptr_t) { return 0; }

/*
 * Writes the thirteen definition files for a test, opens them under a nation code, and afterwards
 * clears the manager and resets the code to 0.
 */
#include "support/def_files_fixture.h"

#include "core/state/app_globals.h"
#include "objects/vo_def_mgr.h"

void DefFilesTest::TearDown() {
  g_bcVoDefMgr.Clear();
  g_iNationCode = 0;
  TempDirTest::TearDown();
}

void DefFilesTest::WriteDefFiles(int nationCode) {
  for (int i = 0; i < 13; ++i) WriteFile(DefFilePath(i, nationCode), m_files[i].Build());
}

int DefFilesTest::WriteAndOpen(int nationCode) {
  WriteDefFiles(nationCode);
  g_iNationCode = nationCode;
  return g_bcVoDefMgr.ResFileOpen();
}

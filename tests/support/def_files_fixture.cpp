#include "support/def_files_fixture.h"

#include <cstdio>
#include <filesystem>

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

std::vector<std::string> DefFilesTest::Logs() {
  std::vector<std::string> out;
  for (int n = 0; n < 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ORUN_ERR%03d.TXT", n);
    if (!Exists(name)) break;
    out.push_back(ReadFile(name));
  }
  return out;
}

void DefFilesTest::ClearLogs() {
  for (const auto& e : std::filesystem::directory_iterator(m_dir))
    if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) std::filesystem::remove(e.path());
}

bool DefFilesTest::Logged(const std::string& text) {
  for (const std::string& log : Logs())
    if (log.find(text) != std::string::npos) return true;
  return false;
}

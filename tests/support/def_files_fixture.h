// A test folder holding the thirteen definition files, the records of
// each given by the test, and the error-log files the code under test
// writes there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/def_writer.h"
#include "support/error_logs.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"

class DefFilesTest : public TempDirTest {
 protected:
  void TearDown() override;

  // The writer of one definition file; files never asked for are written
  // empty (no records).
  ResFileWriter& File(int index) { return m_files[index]; }
  // Writes all thirteen files with the names of the nation code.
  void WriteDefFiles(int nationCode = 0);
  // Writes the files and opens them in g_bcVoDefMgr; answers its result.
  int WriteAndOpen(int nationCode = 0);

 private:
  std::map<int, ResFileWriter> m_files;
};

// The fixture of the UI manager's tests: a temporary program folder holding
// the pictures the manager loads at start (the same bytes the sample world
// ships), the recording null device at 1024 x 768, and the edition restored
// afterwards. InitAs runs the manager's Init for an edition.
#pragma once

#include "support/temp_dir.h"

class BCUI;

class UIManagerTest : public TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the start pictures; required ones only when `all` is false.
  void WriteStartPictures(bool all = true);
  int InitAs(BCUI& ui, int nation);

  int m_savedNation = 0;
};

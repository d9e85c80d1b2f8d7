// Runs a test in a fresh temporary folder as its working directory, the way
// the client runs in its program folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes bytes to a file below the temporary folder (a real, slash path),
  // creating its folders.
  void WriteFile(const std::string& relPath, const std::string& bytes);
  std::string ReadFile(const std::string& relPath);
  bool Exists(const std::string& relPath);

  std::string m_dir;
  std::string m_oldCwd;
};

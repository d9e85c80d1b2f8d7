#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file/file_system.h"
#include "support/error_logs.h"

namespace {
// The folder of the running test, for its death tests' children.
constexpr const char* kTestDirVariable = "ORUN_TEST_CASE_DIR";
}  // namespace

void TempDirTest::SetUp() {
  char buf[4096];
  m_oldCwd = getcwd(buf, sizeof buf) ? buf : "/";
  // A death test's child process runs the test again up to the death test:
  // it works in its parent's folder, as a fork would, so the parent finds
  // what the child wrote.
  const char* parentDir = std::getenv(kTestDirVariable);
  if (!GTEST_FLAG_GET(internal_run_death_test).empty() && parentDir != nullptr) {
    m_dir = parentDir;
  } else {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orun-test-XXXXXX").string();
    char* dir = mkdtemp(tmpl.data());
    ASSERT_NE(dir, nullptr);
    m_dir = dir;
    setenv(kTestDirVariable, m_dir.c_str(), 1);
  }
  ASSERT_EQ(chdir(m_dir.c_str()), 0);
  PlatFlushPathCache();
  ResetErrorLogs();
}

void TempDirTest::TearDown() {
  if (chdir(m_oldCwd.c_str()) != 0) {
  }
  std::error_code ec;
  if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
  PlatFlushPathCache();
}

void TempDirTest::WriteFile(const std::string& relPath, const std::string& bytes) {
  std::filesystem::path p = std::filesystem::path(m_dir) / relPath;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TempDirTest::ReadFile(const std::string& relPath) {
  std::ifstream in(std::filesystem::path(m_dir) / relPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDirTest::Exists(const std::string& relPath) {
  return std::filesystem::exists(std::filesystem::path(m_dir) / relPath);
}

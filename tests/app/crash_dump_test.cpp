/*
 * Crashes are provoked for real: a test forks a child that installs the handler and faults or
 * aborts, while the parent reads the wait status and then the dump file the child left in the
 * temporary folder. Files are the only evidence that outlives the child, so the hook leaves one as
 * well. The last two tests call the handler's functions in the test process itself and must
 * therefore put the default signal actions back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/crash_dump.h"
#include "core/state/client_version.h"
#include "support/temp_dir.h"

namespace {
// Kept out of the sanitizers' reach so the fault reaches the handler.
__attribute__((noinline, no_sanitize("address", "undefined"))) void DereferenceNull() {
  // The outer volatile forces the pointer to be read at run time, so the compiler can't see that
  // it is null and drop the store.
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

void MarkHook() {
  // A file rather than a flag: the hook runs in the child, whose memory is gone when the parent
  // checks.
  int fd = open("hook_ran", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

// Runs the body in a child process; answers its wait status.
template <typename Body>
int RunChild(Body body) {
  pid_t pid = fork();
  if (pid == 0) {
    body();
    // A body that returns ends here as a normal exit, which the WIFSIGNALED checks reject. _exit
    // also skips the exit handlers and stdio buffers copied from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

class CrashDumpTest : public TempDirTest {};

TEST_F(CrashDumpTest, NullDereferenceWritesTheDumpAndEndsTheProcess) {
  WriteFile("ORUN_TEST.dmp", "an old dump that must be replaced");
  int status = RunChild([] {
    InstallCrashDumpHandler("ORUN_TEST");
    // Set after the installation, because installing clears the hook.
    g_pfnPreDumpHook = MarkHook;
    DereferenceNull();
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  std::string dump = ReadFile("ORUN_TEST.dmp");
  EXPECT_EQ(dump.find("an old dump"), std::string::npos);
  EXPECT_NE(dump.find("crash dump of ORUN_TEST"), std::string::npos) << dump;
  EXPECT_NE(dump.find("signal 11 (SIGSEGV)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("address 0x0000000000000000"), std::string::npos) << dump;
  EXPECT_NE(dump.find("backtrace:\n"), std::string::npos) << dump;
  // "backtrace:\n" is 11 characters long, so at least one more must follow it.
  EXPECT_GT(dump.size(), dump.find("backtrace:\n") + 11) << "the backtrace has frames";
  EXPECT_TRUE(Exists("hook_ran")) << "the pre-dump hook runs first";
}

TEST_F(CrashDumpTest, AbortIsDumpedToo) {
  int status = RunChild([] {
    InstallCrashDumpHandler(GetClientVersionTag(0));
    abort();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  std::string dump = ReadFile(std::string(ORUN_VERSION_TAG) + ".dmp");
  EXPECT_NE(dump.find("(SIGABRT)"), std::string::npos) << dump;
}

TEST_F(CrashDumpTest, UnwritableDumpStillEndsTheProcessBySignal) {
  // A directory of that name can't be opened for writing even by root, whom permission bits would
  // not stop.
  WriteFile("Blocked.dmp/keep", "a folder where the dump would go");
  int status = RunChild([] {
    InstallCrashDumpHandler("Blocked");
    DereferenceNull();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

TEST_F(CrashDumpTest, NameDefaultsAndInstallationClearsTheHook) {
  g_pfnPreDumpHook = MarkHook;
  InstallCrashDumpHandler(nullptr);
  EXPECT_EQ(g_pfnPreDumpHook, nullptr);
  EXPECT_STREQ(GetCrashDumpPath(), "./Application.dmp");
  InstallCrashDumpHandler(std::string(400, 'n').c_str());
  EXPECT_EQ(std::string(GetCrashDumpPath()), "./" + std::string(CRASH_DUMP_NAME_LEN - 1, 'n') + ".dmp");
  // The editions' tags: 0, 2 and 3 share one.
  EXPECT_STREQ(GetClientVersionTag(2), GetClientVersionTag(0));
  EXPECT_STREQ(GetClientVersionTag(3), GetClientVersionTag(0));
  EXPECT_STRNE(GetClientVersionTag(1), GetClientVersionTag(0));
  EXPECT_STRNE(GetClientVersionTag(4), GetClientVersionTag(0));
  EXPECT_STRNE(GetClientVersionTag(4), GetClientVersionTag(1));
  signal(SIGSEGV, SIG_DFL);
  signal(SIGABRT, SIG_DFL);
}

TEST_F(CrashDumpTest, WriteCrashDumpAnswersWhetherTheDumpWasWritten) {
  InstallCrashDumpHandler("Direct");
  EXPECT_EQ(WriteCrashDump(SIGFPE, nullptr), 1);
  EXPECT_NE(ReadFile("Direct.dmp").find("signal 8 (SIGFPE)"), std::string::npos);
  WriteFile("Gone.dmp/x", "");
  InstallCrashDumpHandler("Gone");
  EXPECT_EQ(WriteCrashDump(SIGFPE, nullptr), 0);
  // Signal actions belong to the whole process; left in place, the handler would catch faults of
  // later tests.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, SIG_DFL);
}
}  // namespace

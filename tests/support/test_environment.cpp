// Every test binary starts headless: SDL's dummy video and audio drivers and
// no modal message box that could wait for a click. A test that needs a real
// display or sound device sets its own values before it starts SDL.
//
// As start-up does, it registers the game's message handlers into the
// dispatcher's table, so a test that feeds server packets finds them, and
// installs the screens' answers to the unit code.
//
// Every test process also starts in a fresh temporary working folder of its
// own, so that what the client writes beside itself (error-log files,
// screenshots, dumps) never lands in the source or build tree. The folder
// is removed at exit unless a test failed; then it stays for a look and its
// path is printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/login_msg_handlers.h"
#include "net/msg_dispatcher.h"
#include "rules/name_list.h"
#include "rules/server_event_banners.h"
#include "ui/msg312_state.h"
#include "uimgr/result_notice_msgs.h"
#include "uimgr/unit_screen_hooks_install.h"
#include "windows/social/chat_msg_handlers.h"

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    // Tests find their data files through the source tree, not the working
    // folder: a binary started by hand gets the tree it was built from.
    setenv("ORUN_SOURCE_DIR", ORUN_TEST_SOURCE_DIR, 0);
    // Constructed before this object, so it is still there in the destructor.
    ::testing::UnitTest::GetInstance();

    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "orun-tests-XXXXXX").string();
    if (ec) tmpl = "/tmp/orun-tests-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr || chdir(tmpl.c_str()) != 0) {
      std::perror("orun tests: no temporary working folder");
      std::abort();
    }
    m_dir = tmpl;

    RegisterLoginMsgHandlers(GetMsgHandlerTable());
    RegisterTimedEventMsgHandler(GetMsgHandlerTable());
    RegisterServerEventMsgHandlers(GetMsgHandlerTable());
    RegisterNameListMsgHandlers(GetMsgHandlerTable());
    RegisterChatMsgHandlers(GetMsgHandlerTable());
    RegisterNoticeMsgHandlers(GetMsgHandlerTable());
    InstallUnitScreenHooks();
  }

  ~TestEnvironment() {
    if (::testing::UnitTest::GetInstance()->Failed()) {
      std::fprintf(stderr, "orun tests: the working folder stays: %s\n", m_dir.c_str());
      return;
    }
    if (chdir("/") != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  std::string m_dir;
};
const TestEnvironment g_testEnvironment;
}  // namespace

// Under LeakSanitizer: what the desktop bus, X, Mesa and fontconfig
// libraries keep until exit is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libLLVM\n"
         "leak:libgallium\nleak:libglapi\nleak:libSDL2\nleak:libEGL\nleak:libasound\nleak:libfontconfig\n";
}

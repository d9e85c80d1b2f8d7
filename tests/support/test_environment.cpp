// Every test binary starts headless: SDL's dummy video and audio drivers and
// no modal message box that could wait for a click. A test that needs a real
// display or sound device sets its own values before it starts SDL.
//
// As start-up does, it registers the game's message handlers into the
// dispatcher's table, so a test that feeds server packets finds them.
#include <cstdlib>

#include "frontend/login_msg_handlers.h"
#include "net/msg_dispatcher.h"

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ORUN_NO_MESSAGE_BOX", "1", 1);
    RegisterLoginMsgHandlers(GetMsgHandlerTable());
  }
};
const TestEnvironment g_testEnvironment;
}  // namespace

// Under LeakSanitizer: what the desktop bus, X, Mesa and fontconfig
// libraries keep until exit is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libLLVM\n"
         "leak:libgallium\nleak:libglapi\nleak:libSDL2\nleak:libEGL\nleak:libasound\nleak:libfontconfig\n";
}

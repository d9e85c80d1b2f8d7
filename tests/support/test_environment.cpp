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
//
// Every test then leaves the process as it found it: a listener clears the
// error-log files and puts the drawing state back before each test and, after it, closes the window a test
// left open, forgets the window classes it registered and puts back the
// environment values tests change, so a binary also passes run whole, in any
// order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/cache/cache_picture.h"
#include "engine/cache/cache_picture_image.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/model_buffer_target.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "frontend/login_msg_handlers.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "platform/file/file_system.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "platform/window/window.h"
#include "rules/name_list.h"
#include "rules/server_event_banners.h"
#include "ui/msg312_state.h"
#include "uimgr/messages/event_msg_handlers.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/messages/result_notice_msgs.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
// Beside this file: the environment object is built with the source tree
// alone on its include path.
#include "error_logs.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "windows/social/chat_ban_store.h"
#include "windows/social/chat_msg_handlers.h"
#include "windows/social/guild_msg_handlers.h"
#include "windows/social/party_msg_handlers.h"
#include "windows/social/social_requests.h"
#include "windows/trade/trade_msg_handlers.h"
#include "world/screen_fade.h"
#include "world/view_frustums.h"

namespace {
// The environment values tests set for themselves (drivers, the time zone,
// the CI switch), as they were when the process started.
constexpr const char* kRestoredVariables[] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "TZ", "CI"};

class ProcessStateReset : public ::testing::EmptyTestEventListener {
 public:
  explicit ProcessStateReset(std::string dir) : m_dir(std::move(dir)) {
    for (const char* name : kRestoredVariables) {
      const char* value = std::getenv(name);
      m_variables.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }

  // The options and drawing settings as the process started with them
  // (taken here, when every global has been made).
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    // Into the working folder only now: the test framework keeps the folder
    // the binary started in (it takes it when the first test registers) to
    // start a death test's process from there.
    if (chdir(m_dir.c_str()) != 0) {
      std::perror("orun tests: no temporary working folder");
      std::abort();
    }
    // Death tests in a new process (see the environment), should the flag
    // have been read before the environment value was set.
    if (GTEST_FLAG_GET(death_test_style) == "fast") GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_options = g_clientOptions;
    m_editedOptions = g_editedOptions;
    m_drawing = DrawingSettings{GetGlobalAlpha(),           GetAlphaTestRef(),         GetModelTextureFactor(),
                                GetModelTextureGroup(),     GetModelTextureSource(),   GetModelOverrideTexture(),
                                GetModelProjectedTexture(), GetModelProjectorMatrix(), GetModelOverlayTexture(),
                                GetModelOverlayTexMatrix(), GetStaticShadowCallback(), GetModelBufferTarget()};
    std::memcpy(m_viewFrustums, g_viewFrustums, sizeof m_viewFrustums);
    m_fovY = g_fFovY;
    m_viewFar = g_fViewFar;
    m_viewMid = g_fViewMid;
    m_uiLayout = g_uiLayout;
    m_appActive = g_bAppActive;
    m_appValues = AppValues{g_iNationCode, g_bPackedMode,    g_iClientTick,     g_iServerTick,   g_iNextAction,
                            g_bZoneActive, g_bTickUnbounded, g_bFrontEndActive, g_bLoadAssetsNow};
    m_mouseX = g_wMouseX;
    m_mouseY = g_wMouseY;
    m_mouseWheelTotal = g_sMouseWheelTotal;
    m_modelReading = ModelReadingSettings{GetModelTextureLoader(), GetModelTextureLoaderContext(),
                                          GetEngineTextureFolder(), GetModelComputeBounds(), GetForceDdsTextures()};
    m_handlers = GetMsgHandlerTable();
    m_codePage = PlatGetActiveCodePage();
    m_sendSeq = g_iSendSeq;
    m_dispatchEnabled = g_bcMsgThread.m_bDispatchEnabled.load();
    m_replyResult = g_bcMsgThread.m_iReplyResult.load();
    m_replyStatus = g_bcMsgThread.m_iReplyStatus.load();
    m_replyCode = g_bcMsgThread.m_iReplyCode.load();
    m_lastCmdSendTime = g_iLastCmdSendTime;
    m_cmdSendInterval = g_iCmdSendInterval;
    for (BCTextList* list : {&g_bcTextList, &g_bcGameTipList, &g_bcNon1TextList, &g_bcNon2TextList, &g_bcSpareTextList})
      if (list->GetMaxId() < 0) m_emptyTextLists.push_back(list);
  }

  // Every test starts with no error log and with the game connection's
  // fault log empty, as a new connection has it.
  void OnTestStart(const ::testing::TestInfo&) override {
    g_clientOptions = m_options;
    g_editedOptions = m_editedOptions;
    ResetErrorLogs();
    g_bcMsgThread.ClearServerFaults();
    // The request series as a new process starts it: a test server checks
    // the sequence numbers from 1.
    // The view frustums and distances as at start: a test that drew a frame
    // leaves its camera's planes, which a later pick would cull against.
    std::memcpy(g_viewFrustums, m_viewFrustums, sizeof g_viewFrustums);
    g_fFovY = m_fovY;
    g_fViewFar = m_viewFar;
    g_fViewMid = m_viewMid;
    // No UI event an earlier test posted and left in the queue.
    g_bcUI.TakePendingEvents(nullptr, 0);
    // The chat-ban list not loaded and no list received, as at zone entry.
    ResetChatBanState();
    g_receivedChatBanList.Clear();
    g_uiLayout = m_uiLayout;  // the screen's layout block as built at start
    // The message handlers as start-up registered them: a test that put its
    // own in for an id takes it out with it.
    GetMsgHandlerTable() = m_handlers;
    g_bAppActive = m_appActive;
    // The process-wide values start-up sets, as at start: a test that set
    // the zone playing would have a later test's texture misses queued for
    // a loader that never runs.
    g_iNationCode = m_appValues.nationCode;
    g_bPackedMode = m_appValues.packedMode;
    g_iClientTick = m_appValues.clientTick;
    g_iServerTick = m_appValues.serverTick;
    g_iNextAction = m_appValues.nextAction;
    g_bZoneActive = m_appValues.zoneActive;
    g_bTickUnbounded = m_appValues.tickUnbounded;
    g_bFrontEndActive = m_appValues.frontEndActive;
    g_bLoadAssetsNow = m_appValues.loadAssetsNow;
    // No zone fade-in an earlier zone load started: it would darken a later
    // test's frames by a little less each frame.
    g_iScreenFadeLevel = 0;
    // The caches make the engine's own pictures: an earlier test's fake
    // picture module would answer a later draw with what is no picture.
    SetCachePictureHooks(GetImageCachePictureHooks());
    // No asset request an earlier test queued and left in the loader's ring.
    AssetRequest request;
    while (g_bcTexMgr.PopRequest(&request)) g_bcTexMgr.RemoveFront();
    // The last mouse position and wheel total as a new window has them.
    g_wMouseX = m_mouseX;
    g_wMouseY = m_mouseY;
    g_sMouseWheelTotal = m_mouseWheelTotal;
    // What model reading consults as at start: the definition and cache
    // loads leave their texture loader installed, which would bind a later
    // test's subsets by that loader's rule instead of by file.
    SetModelTextureLoader(m_modelReading.textureLoader, m_modelReading.textureLoaderContext);
    SetEngineTextureFolder(m_modelReading.textureFolder.c_str());
    SetModelComputeBounds(m_modelReading.computeBounds);
    SetForceDdsTextures(m_modelReading.forceDds);
    SetModelPictureFunctions(&LoadModelSubsetPicture, &ReleaseModelSubsetPicture);
    // The real clock: a fake one left set would end a later test's waits
    // at once.
    if (PlatIsFakeClock()) PlatClearFakeClock();
    // The code page the process started with: names compare and split by it.
    if (PlatGetActiveCodePage() != m_codePage)
      PlatSetActiveCodePage(m_codePage);  // the window's focus, as a new process has it
    g_iSendSeq = m_sendSeq;
    // The game connection's answer fields and dispatch switch as at start
    // (a test that left the zone for character select leaves it off).
    g_bcMsgThread.m_bDispatchEnabled.store(m_dispatchEnabled);
    g_bcMsgThread.m_iReplyResult.store(m_replyResult);
    g_bcMsgThread.m_iReplyStatus.store(m_replyStatus);
    g_bcMsgThread.m_iReplyCode.store(m_replyCode);
    g_iLastCmdSendTime = m_lastCmdSendTime;
    g_iCmdSendInterval = m_cmdSendInterval;
    // No player unit and no selection: the units a test made are gone with
    // its fixture, and a later Select would reach them.
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    // The text tables empty, as a new process has them (a table keeps the
    // first text inserted for an id, so an earlier test's text would win).
    for (BCTextList* list : m_emptyTextLists)
      if (list->GetMaxId() >= 0) list->Release();
    // The drawing state the process started with: the device states the
    // cache believes sent, the engine's drawing settings and where models
    // draw into.
    GfxResetStateCache();
    SetGlobalAlpha(m_drawing.globalAlpha);
    SetAlphaTestRef(m_drawing.alphaTestRef);
    SetModelTextureFactor(m_drawing.textureFactor);
    SetModelTextureGroup(m_drawing.textureGroup);
    SetModelTextureSource(m_drawing.textureSource);
    SetModelOverrideTexture(m_drawing.overrideTexture);
    SetModelProjectedTexture(m_drawing.projectedTexture);
    SetModelProjectorMatrix(m_drawing.projectorMatrix);
    SetModelOverlayTexture(m_drawing.overlayTexture);
    SetModelOverlayTexMatrix(m_drawing.overlayTexMatrix);
    SetStaticShadowCallback(m_drawing.staticShadow);
    SetModelBufferTarget(m_drawing.bufferTarget);
    // How a model reaches its pictures' textures, as the texture manager
    // installs it: a fixture that cleared it would leave a later test's sky
    // and props drawn without their textures.
    SetModelPictureFrameFunctions(CachePictureFrameCount, CachePictureFrameTexture);
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    // The asset loader thread start-up starts: a later test's queued loads
    // would be carried out behind its back.
    g_bcTexMgr.StopLoaderThread();
    if (HWND window = PlatGetWindow()) PlatDestroyWindow(window);
    PlatUnregisterAllClasses();
    bool timeZone = false;
    for (const auto& [name, value] : m_variables) {
      const char* now = std::getenv(name.c_str());
      if (value ? now && *value == now : !now) continue;
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
      timeZone |= name == "TZ";
    }
    if (timeZone) tzset();
    PlatFlushPathCache();
  }

 private:
  std::string m_dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_variables;
  std::vector<BCTextList*> m_emptyTextLists;
  Plane m_viewFrustums[VIEW_FRUSTUM_COUNT][FRUSTUM_PLANE_COUNT]{};
  float m_fovY = 0, m_viewFar = 0, m_viewMid = 0;
  UILayoutBlock m_uiLayout{};
  int m_appActive = 0;
  struct AppValues {
    int nationCode = 0;
    int packedMode = 0;
    uint32_t clientTick = 0;
    uint32_t serverTick = 0;
    int nextAction = 0;
    int zoneActive = 0;
    int tickUnbounded = 0;
    int frontEndActive = 0;
    int loadAssetsNow = 0;
  } m_appValues;
  uint16_t m_mouseX = 0, m_mouseY = 0;
  int16_t m_mouseWheelTotal = 0;
  struct ModelReadingSettings {
    ModelTextureLoaderFn textureLoader = nullptr;
    int textureLoaderContext = 0;
    std::string textureFolder;
    int computeBounds = 0;
    int forceDds = 0;
  } m_modelReading;
  MsgHandlerTable m_handlers;
  int m_codePage = 0;
  uint32_t m_sendSeq = 0;
  int m_dispatchEnabled = 1, m_replyResult = -1, m_replyStatus = 0, m_replyCode = 0;
  uint32_t m_lastCmdSendTime = 0;
  uint32_t m_cmdSendInterval = 0;
  ClientOptions m_options{};
  ClientOptions m_editedOptions{};
  struct DrawingSettings {
    int globalAlpha = 127;
    int alphaTestRef = 1;
    uint32_t textureFactor = 0xFFFFFFFFu;
    int textureGroup = -1;
    ModelTextureSourceFn textureSource = nullptr;
    GfxTexture* overrideTexture = nullptr;
    GfxTexture* projectedTexture = nullptr;
    const Mat4* projectorMatrix = nullptr;
    GfxTexture* overlayTexture = nullptr;
    const Mat4* overlayTexMatrix = nullptr;
    StaticShadowFn staticShadow = nullptr;
    ModelBufferTarget* bufferTarget = nullptr;
  } m_drawing;
};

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

    // A death test runs in a new process of this binary, not in a fork: an
    // earlier test's worker thread (the guild-mark writer, a connection)
    // would be missing in a fork while its locks and waits stay, and the
    // child could hang in them at exit. The value reaches the framework
    // through the environment, in this process and in every child.
    setenv("GTEST_DEATH_TEST_STYLE", "threadsafe", 0);
    // The child process of a death test runs one test in its parent's
    // folder, as a fork would (the parent reads what it wrote), and gets no
    // listener calls: it goes there at once and leaves the folder to the
    // parent.
    const char* parentDir = std::getenv(kParentDirVariable);
    if (IsDeathTestChild() && parentDir != nullptr) {
      m_dir = parentDir;
      m_bOwnsDir = false;
      if (chdir(m_dir.c_str()) != 0) {
        std::perror("orun tests: no working folder");
        std::abort();
      }
    } else {
      std::error_code ec;
      std::string tmpl = (std::filesystem::temp_directory_path(ec) / "orun-tests-XXXXXX").string();
      if (ec) tmpl = "/tmp/orun-tests-XXXXXX";
      if (mkdtemp(tmpl.data()) == nullptr) {
        std::perror("orun tests: no temporary working folder");
        std::abort();
      }
      m_dir = tmpl;
      setenv(kParentDirVariable, m_dir.c_str(), 1);
    }

    RegisterLoginMsgHandlers(GetMsgHandlerTable());
    RegisterTimedEventMsgHandler(GetMsgHandlerTable());
    RegisterServerEventMsgHandlers(GetMsgHandlerTable());
    RegisterNameListMsgHandlers(GetMsgHandlerTable());
    RegisterChatMsgHandlers(GetMsgHandlerTable());
    RegisterSocialPartyMsgHandlers(GetMsgHandlerTable());
    RegisterSocialGuildMsgHandlers(GetMsgHandlerTable());
    RegisterItemProcessingMsgHandlers(GetMsgHandlerTable());
    RegisterTradeAnswerMsgHandlers(GetMsgHandlerTable());
    RegisterNoticeMsgHandlers(GetMsgHandlerTable());
    RegisterEventMsgHandlers(GetMsgHandlerTable());
    InstallUnitScreenHooks();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset(m_dir));
  }

  static bool IsDeathTestChild() {
    std::FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (f == nullptr) return false;
    std::string args;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) args.append(buf, n);
    std::fclose(f);
    return args.find(std::string("--gtest_internal_run_death_test=")) != std::string::npos;
  }

  ~TestEnvironment() {
    if (!m_bOwnsDir) return;
    if (::testing::UnitTest::GetInstance()->Failed()) {
      std::fprintf(stderr, "orun tests: the working folder stays: %s\n", m_dir.c_str());
      return;
    }
    if (chdir("/") != 0) return;
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // The working folder of the test process, for its death tests' children.
  static constexpr const char* kParentDirVariable = "ORUN_TEST_WORKING_DIR";
  std::string m_dir;
  bool m_bOwnsDir = true;
};
const TestEnvironment g_testEnvironment;
}  // namespace

// Under LeakSanitizer: what the desktop bus, X, Mesa and fontconfig
// libraries keep until exit is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\nleak:libX11\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\nleak:libLLVM\n"
         "leak:libgallium\nleak:libglapi\nleak:libSDL2\nleak:libEGL\nleak:libasound\nleak:libfontconfig\n";
}

// Under AddressSanitizer: the runtime of this compiler takes some dynamic
// thread-local blocks of the GL and X libraries for an old C library's
// header and reads past them, so the leak check's tracer can crash at exit
// after every test passed. Not intercepting __tls_get_addr avoids that (a
// pointer kept only in such a block is then not scanned; none of ours is).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

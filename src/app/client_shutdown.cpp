/*
 * Stops the client's threads in one fixed order, reached through the process exit hook, with the
 * asset loader going last.
 */
#include "app/client_shutdown.h"

#include "engine/cache/tex_mgr.h"
#include "net/guild_mark_thread.h"
#include "net/msg_thread.h"
#include "platform/system/process.h"

void ShutdownClient() {
  g_bcMsgThread.Close();
  g_bcStatusMsgThread.Close();
  g_bcGuildMarkThread.Close();
  g_bcGuildMarkThread.StopMarkFileWriter();
  g_bcTexMgr.StopLoaderThread();
}

void InstallClientShutdown() { g_processExitHooks.pfnShutdown = ShutdownClient; }

// The end of the client's threads. Start-up starts the asset loader's
// thread; the front end and the zones open the connections, whose workers
// receive and dispatch, and the first guild-mark picture starts the mark
// file writer. Every way out of the process (the window closed, a quit from
// the menu or the front end, a fatal start-up error, the lockout and
// version exits) ends through PlatExitProcess, which runs ShutdownClient
// before the process-wide objects are destroyed: the threads stop in the
// reverse order of their start, so none of them pushes into a queue or
// writes through a cache that the exit is tearing down.
#pragma once

// Closes the game, server-status and guild-mark connections (joining their
// workers), stops the mark file writer, then the loader. Main thread.
void ShutdownClient();

// Installs ShutdownClient as the process's end (g_processExitHooks);
// start-up calls it first of all.
void InstallClientShutdown();

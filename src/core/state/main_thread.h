// Which thread is the main thread: the one that ran the process's start-up.
// Main-thread functions assert it in debug builds, so a call from the
// connection's worker shows at once instead of as a rare race.
#pragma once

// 1 on the thread that ran the static initialisers (the main thread).
int IsMainThread();

// PLACEHOLDER until the login and zone loops land: after start-up the
// client waits here, handling window messages and presenting frames, until
// the player closes the window.
#pragma once

// Answers the process exit code.
int RunLoginLoop();

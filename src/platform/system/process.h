// Ending the process. Every end of the client goes through here: standard
// output is flushed and the process-wide objects are destroyed in reverse
// order of construction before the exit code is returned to the system.
#pragma once

[[noreturn]] void PlatExitProcess(int exitCode);

#include "app/startup.h"
#include "platform/system/process.h"

// The return from WinMain ends the process like every other way out, so the
// client's threads stop before the process-wide objects go.
int main(int argc, char** argv) { PlatExitProcess(WinMain(argc, argv)); }

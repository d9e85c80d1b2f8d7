#include "app/main_window.h"

void* g_hMainWnd = nullptr;

void* GetMainWindow() { return g_hMainWnd; }

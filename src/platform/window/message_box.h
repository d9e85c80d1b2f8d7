// Message boxes for fatal start-up failures and confirmations. The texts are
// code-page bytes (the active code page); they are converted for display.
// Without a usable display the box goes to standard error. Every box shown
// is also remembered, so tests can see what a failing step reported.
#pragma once

#include <string>
#include <vector>

enum : unsigned {
  PLAT_MB_OK = 0x0,
  PLAT_MB_ICONERROR = 0x10,
  PLAT_MB_ICONWARNING = 0x30,
};

int PlatMessageBox(const char* title, const char* text, unsigned flags = PLAT_MB_OK);

struct PlatShownMessageBox {
  std::string title;
  std::string text;
};
// The boxes shown so far by this process, oldest first.
std::vector<PlatShownMessageBox> PlatGetShownMessageBoxes();
void PlatClearShownMessageBoxes();

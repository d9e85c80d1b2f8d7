// The OpenGL back end: an OpenGL 2.1 compatibility context (loaded through
// libepoxy) on the SDL window handed to CreateDevice (the focus window or
// the present parameters' window, an SDL_Window* created with
// SDL_WINDOW_OPENGL). The fixed-function state maps onto GL's own: stages
// onto texture-environment combiners, lights onto glLight, fog, alpha test,
// texture generation and texture matrices.
//
// Every target, the back buffer included, is a framebuffer object kept with
// its rows top first, as the engine addresses pixels and texels; present
// copies the back buffer to the window upside down. Matrices are uploaded
// unchanged (row vectors read as GL's column-major columns), followed by a
// fix-up that maps depth 0..1 onto GL's range and moves the picture by half
// a pixel, so that corners placed at -0.5 cover exactly the pixels they
// name. GL has no lost device: Present and TestCooperativeLevel never fail
// for that reason.
#pragma once

#include "platform/gfx/gfx_device.h"

// The OpenGL api; answers adapter queries from SDL's display modes.
GfxApi* GfxCreateGLApi();

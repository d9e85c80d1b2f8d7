// The cursor rows' picture reader: a frame file ("...\TALK3.tga") read
// through the file layer and decoded by the image readers into the ARGB
// pixels the cursor rows take, whatever the file's pixel format.
#pragma once

#include <cstdint>
#include <vector>

// 1 with the picture's size and pixels (rows top first); 0 for a file that
// is missing, unreadable or not a picture.
int ReadCursorPicture(const char* path, int* width, int* height, std::vector<uint32_t>* argb);

// Makes ReadCursorPicture the cursor rows' reader; start-up calls it before
// the cursors are loaded.
void InstallCursorPictureReader();

// A small line reader over one file, used by the developer log tools.
#pragma once

#include "platform/file/file_system.h"

class BCLogFile {
 public:
  BCLogFile() = default;
  ~BCLogFile();
  BCLogFile(const BCLogFile&) = delete;
  BCLogFile& operator=(const BCLogFile&) = delete;

  HANDLE FileReadHandle(const char* name, const char* extension);
  int Close();
  // Status: 0 line ended by LF, 2 not open, 3 read failed, 4 line longer
  // than the buffer, 5 buffer size 1 or less, 6 end of file.
  int ReadLine(char* buffer, int size, int* outLength);

 private:
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};

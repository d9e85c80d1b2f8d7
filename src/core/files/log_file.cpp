/*
 * Reads a file line by line, one byte at a time, through a single handle that a new open, Close or
 * the destructor releases.
 */
#include "core/files/log_file.h"

#include "core/files/file_access.h"

BCLogFile::~BCLogFile() { Close(); }

HANDLE BCLogFile::FileReadHandle(const char* name, const char* extension) {
  Close();
  m_hFile = FileOpenRead(name, extension);
  return m_hFile;
}

int BCLogFile::Close() {
  if (m_hFile == INVALID_HANDLE_VALUE) return 0;
  int ok = FileClose(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  return ok ? 1 : 0;
}

int BCLogFile::ReadLine(char* buffer, int size, int* outLength) {
  if (outLength) *outLength = 0;
  if (m_hFile == INVALID_HANDLE_VALUE) return 2;
  if (size <= 1) return 5;
  int count = 0;
  for (;;) {
    char c = 0;
    uint32_t moved = 0;
    if (!PlatReadFile(m_hFile, &c, 1, &moved)) return 3;
    ++count;
    // The count includes the place of the terminator, so "ab" and LF need a size of 3 and report a
    // length of 3.
    if (count > size) return 4;
    if (moved == 0) {
      buffer[count - 1] = 0;
      if (outLength) *outLength = count;
      return 6;
    }
    if (c == '\n') {
      buffer[count - 1] = 0;
      if (outLength) *outLength = count;
      return 0;
    }
    buffer[count - 1] = c;
  }
}

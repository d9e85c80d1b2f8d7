/*
 * Moves or resets the read cursor unchecked; ReadBytes does the bounds test.
 */
#include "core/util/mem_reader.h"

void CMemReader::Clear() {
  m_pBase = nullptr;
  m_iSize = 0;
  m_iPosition = 0;
}

int CMemReader::Seek(int offset) {
  m_iPosition = offset;
  return 1;
}

int CMemReader::Skip(int n) {
  m_iPosition += n;
  return 1;
}

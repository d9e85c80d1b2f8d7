/*
 * Stores the labels, option bytes and reset values that wearable items share. None of these writes
 * calls NoteWornPartWrite, unlike a change of value 1, value 2 or the grade.
 */
#include "objects/vo_item.h"

#include <cstring>

namespace {

void CopyLabel(char* label, const char* text) {
  // strncpy writes no zero when the text fills the space, so the last byte is set separately.
  std::strncpy(label, text ? text : "", ITEM_LABEL_SIZE - 1);
  label[ITEM_LABEL_SIZE - 1] = 0;
}

}  // namespace

void BCVoItem::SetLabelA(const char* text) { CopyLabel(m_szLabelA, text); }
void BCVoItem::SetLabelB(const char* text) { CopyLabel(m_szLabelB, text); }

void BCVoItem::ResetItemValues() {
  m_iValueG = m_iValueI = m_iValueH = m_iValueJ = m_iValueK = 0;
  m_iValueL = -1;
  m_iValueLSet = 0;
  m_szLabelA[0] = m_szLabelB[0] = 0;
  m_uItemFlags = 0;
}

int BCVoItem::GetOption(int index) { return index >= 0 && index < ITEM_OPTION_COUNT ? m_abyOptions[index] : 0; }

void BCVoItem::SetOption(int index, int value) {
  if (index >= 0 && index < ITEM_OPTION_COUNT) m_abyOptions[index] = uint8_t(value);
}

void BCVoItem::SetOptions(const uint8_t* options) {
  if (options) std::memcpy(m_abyOptions, options, sizeof m_abyOptions);
}

int BCVoItem::HasOptions() {
  for (uint8_t b : m_abyOptions)
    if (b) return 1;
  return 0;
}

void BCVoItem::ClearOptions() { std::memset(m_abyOptions, 0, sizeof m_abyOptions); }

int BCVoItem::SumOptions() {
  int sum = 0;
  for (uint8_t b : m_abyOptions) sum += b;
  return sum;
}

void BCVoItem::HalveOptions() {
  // The sum is an int, so 255 gives 128 without overflow, and 1 stays 1: halving never empties an
  // option.
  for (uint8_t& b : m_abyOptions) b = uint8_t((b + 1) / 2);
}

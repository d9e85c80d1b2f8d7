/*
 * Keeps two fixed-size name slots behind one mutex. Publish builds the new value in a local buffer
 * before it takes the lock, and Get and Is hold that lock for their whole read, so a reader sees
 * either the old name or the new one.
 */
#include "core/state/player_names.h"

#include <cstring>
#include <mutex>

#include "core/util/safe_copy_dbcs.h"

namespace {
std::mutex g_csPlayerNames;
char g_szUnitName[PUBLISHED_NAME_SIZE] = {};
char g_szCharacterNameCopy[PUBLISHED_NAME_SIZE] = {};

void Publish(char* slot, const char* name) {
  char copy[PUBLISHED_NAME_SIZE] = {};  // zeros behind the name, never stack bytes
  SafeCopyDbcs(copy, name ? name : "", PUBLISHED_NAME_SIZE - 1);
  std::lock_guard<std::mutex> lock(g_csPlayerNames);
  std::memcpy(slot, copy, sizeof copy);
}

void Get(const char* slot, char* out) {
  if (out == nullptr) return;
  std::lock_guard<std::mutex> lock(g_csPlayerNames);
  std::memcpy(out, slot, PUBLISHED_NAME_SIZE);
}

int Is(const char* slot, const char* name) {
  // An empty query is refused here, since strncmp would find it equal to an empty slot and answer
  // 1 while no name is published.
  if (name == nullptr || name[0] == '\0') return 0;
  std::lock_guard<std::mutex> lock(g_csPlayerNames);
  return std::strncmp(slot, name, PUBLISHED_NAME_SIZE) == 0 ? 1 : 0;
}
}  // namespace

void PublishPlayerUnitName(const char* name) { Publish(g_szUnitName, name); }
void PublishCharacterName(const char* name) { Publish(g_szCharacterNameCopy, name); }
void GetPublishedUnitName(char* out) { Get(g_szUnitName, out); }
void GetPublishedCharacterName(char* out) { Get(g_szCharacterNameCopy, out); }
int IsPublishedUnitName(const char* name) { return Is(g_szUnitName, name); }
int IsPublishedCharacterName(const char* name) { return Is(g_szCharacterNameCopy, name); }

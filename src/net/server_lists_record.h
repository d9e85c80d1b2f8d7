// Lists the server sends about the world (up to 1000 entries each); the
// zone load empties the first record. No message of the wire format fills
// them, so the records hold only their entry counts.
#pragma once

inline constexpr int SERVER_LIST_MAX_ENTRIES = 1000;

class ServerListsRecord {
 public:
  int Clear() { return m_iCount = 0, 1; }
  int m_iCount = 0;
};

extern ServerListsRecord g_serverListsRecords[2];

// The guild-mark files of a world: the mark pictures ".\GMARK\<n>\<name>.BMP"
// that game servers send, and the version file ".\gmark\<n>\agmthids.b3a"
// (u32 first version, u32 second version) that the logins send back. <n> is
// the guild-mark folder of the chosen server row.
#pragma once

#include <cstdint>

inline constexpr int GUILD_MARK_VERSION_FILE_SIZE = 8;
// Longest mark name the client writes a file for.
inline constexpr int GUILD_MARK_NAME_MAX = 64;
// Most mark pictures one answer writes: one for each row the server list
// can hold. A server naming more is faulty; the rest are read past unwritten.
inline constexpr int GUILD_MARKS_PER_ANSWER_MAX = 255;

// The guild-mark folder of the chosen server row, or -1 when no row is chosen.
int GetSelectedMarkDir();

// The two versions of the chosen row's version file; 0 and 0 when no row is
// chosen or the file cannot be read. With bCreateFolder the folder is made
// first (an existing one is no error).
void ReadGuildMarkVersions(int bCreateFolder, uint32_t* pFirst, uint32_t* pSecond);
// Writes (creating or replacing) the chosen row's version file; 1 or 0.
int WriteGuildMarkVersions(uint32_t first, uint32_t second);

// 1 when the server's mark name can name a file in the mark folder: not
// empty, at most GUILD_MARK_NAME_MAX bytes, no path separator, no "..", no
// colon and no control character.
int IsPlainGuildMarkName(const char* pszName);
// Hands one mark picture for the chosen row's folder to the guild-mark
// writer (BCGuildMarkThread::QueueMarkFile); 1, or 0 (logged) when the name
// is refused or the writer's queue is full, which ends the connection the
// marks came on: the server is faulty.
int WriteGuildMarkImage(const char* pszName, const uint8_t* pImage, uint32_t size);

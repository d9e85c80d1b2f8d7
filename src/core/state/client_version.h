// The build's version text and the crash-dump tags of the editions.
#pragma once

inline constexpr const char* ORUN_CLIENT_VERSION = "1.0.0.1";

// The crash dump is named after the edition's version tag: editions 0, 2
// and 3 share one, editions 1 and 4 have their own.
inline constexpr const char* ORUN_VERSION_TAG = "ORUN_1.0.0.1";
inline constexpr const char* ORUN_VERSION_TAG_CH = "ORUN_CH_1.0.0.1";
inline constexpr const char* ORUN_VERSION_TAG_GL = "ORUN_GL_1.0.0.1";

inline const char* GetClientVersionTag(int nationCode) {
  return nationCode == 1 ? ORUN_VERSION_TAG_CH : nationCode == 4 ? ORUN_VERSION_TAG_GL : ORUN_VERSION_TAG;
}

// The build's version text and the crash-dump tags of the editions.
#pragma once

inline constexpr const char* ORUN_CLIENT_VERSION = "1.0.0.1";

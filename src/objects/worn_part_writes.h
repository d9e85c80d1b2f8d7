// Counts the changes of what a worn part shows: its definition, level
// values and grade, and a part leaving the registry or the living (a
// unit's handle to it then answers no object). A unit's kept appearance
// build that was checked under the same count, with the same handles and
// its own inputs unchanged, still holds without reading every part again
// (Share/unit_worn/unit_look_cache.h). The setters count only a real change. Main
// thread only.
#pragma once

#include <cstdint>

extern uint32_t g_uWornPartWrites;

inline void NoteWornPartWrite() { ++g_uWornPartWrites; }

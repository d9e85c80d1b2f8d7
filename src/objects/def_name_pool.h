// How definitions keep the file names of their records: the name's hash
// for the caches' buckets and a zero-terminated copy in the definitions'
// string pool.
#pragma once

#include <cstdint>

#include "core/text/string_pool.h"

struct DefText;

// The texts of the definitions (names, model and icon file names): they
// live as long as the definition database and go with it when
// FreeDefinitions empties it, so that a reload does not pile up copies.
extern BCStringPool g_bcDefStringPool;

// A name kept as the caches look it up: its hash and the pooled text;
// {0, null} for none.
struct DefNameRef {
  int32_t iHash = 0;
  const char* pszName = nullptr;
};

// The pooled copy of at most room characters of a text, with its hash
// (StringHash modulo 7919); {0, null} for "NULL" in any case, an empty or
// unread text, or when the pool cannot take it.
DefNameRef PoolDefName(const DefText& text, uint32_t room);
// The same for a zero-terminated text made by the loader.
DefNameRef PoolDefNameText(const char* text, uint32_t room);

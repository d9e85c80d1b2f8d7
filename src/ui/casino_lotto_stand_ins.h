// The casino (input box 17) and lottery (input box 19) result openings.
//
// PLACEHOLDER until the casino and lottery boxes land: each reports its
// call and values (core/util/placeholder_hooks.h).
#pragma once

void OpenCasinoResult(int resultType, int itemDefId, int count);
void OpenLottoResult(int resultType, int itemDefId, int count);

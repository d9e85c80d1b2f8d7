// The graphics adapter and device report the server may ask for.
//
// PLACEHOLDER until the report lands: it reports its call and value
// (core/util/placeholder_hooks.h) and sends nothing.
#pragma once

void SendAdapterReport(int value);

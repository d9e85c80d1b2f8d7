/*
 * Passes the function's name and value to NotePlaceholderCall, nothing more.
 */
#include "net/adapter_report_stand_in.h"

#include "core/util/placeholder_hooks.h"

void SendAdapterReport(int value) { NotePlaceholderCall("SendAdapterReport", value); }

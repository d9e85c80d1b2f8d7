/*
 * Defines the input binding registration call with an empty body.
 */
#include "rules/rules_start_up.h"

void RegisterGameInputBindings() {}

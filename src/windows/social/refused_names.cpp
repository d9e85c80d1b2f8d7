/*
 * Does nothing yet: the only function has an empty body.
 */
#include "windows/social/refused_names.h"

void ClearRefusedNames() {}

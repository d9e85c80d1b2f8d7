#include "world/marked_names.h"

int ClearMarkedNames() { return 1; }

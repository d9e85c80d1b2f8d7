#include "Share/unit_pool.h"

void InitUnitPool(int, int) {}
int FreeUnitPool() { return 1; }

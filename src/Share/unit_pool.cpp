#include "Share/unit_pool.h"

void InitUnitPool(int, int) {}

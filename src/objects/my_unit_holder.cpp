#include "objects/my_unit_holder.h"

BCMyUnitHolder g_bcMyUnit;

#include "app/zone_setup_steps.h"

#include "core/util/sin_cos_tables.h"

void InitMathTables() { InitSinCosTables(); }

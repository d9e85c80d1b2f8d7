#include "rules/rules_start_up.h"

void InitSohwansuEvolveCosts() {}
void InitNationWarpTables() {}
void RegisterGameInputBindings() {}
void InitNationRuleTables() {}

// The class coefficient tables of the attack values (A: per point of the
// first statistic, B: of the fifth, C: of the second). A class outside the
// rows reads 0.0.
#pragma once

// table 0, 1 or 2 (A, B, C); 0.0 for another table or class.
double UnitAttackCoefficient(int table, int cls);
double AttackCoefficientA(int cls);
double AttackCoefficientB(int cls);
double AttackCoefficientC(int cls);

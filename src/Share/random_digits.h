// The small random-number functions of the shared rules. Each draws from
// RuleRandom (Share/rule_random.h) in a fixed order, so a scripted sequence
// gives a known result: a number of n digits takes n draws modulo 10, the
// first draw being the units digit and each later one a place higher.
#pragma once

// 0 .. 99 (the percent rolls of the unit rules).
int RandomDigits2();
// 0 .. 999.
int RandomDigits3();
// 0 .. 9,999.
int RandomDigits4();
// 0 .. 99,999.
int RandomDigits5();
// 0 .. 999,999.
int RandomDigits6();
// Five digits, then a sixth draw modulo 5 added to the ten-thousands digit:
// 0 .. 139,999.
int RandomDigits5Plus();
// 0 .. 999,999,999.
int RandomDigits9();
// From two draws a then b: (b mod 1000) x 0.001 + (a mod 1001) x 0.000001,
// 0.0 to 1.0 inclusive.
float RandomFraction();
// The same value in double precision.
double RandomFractionD();

// The twelve option value rollers. Each takes one uniform entry of a
// triangular table (g_randomOptTbl), v = (entry - 1) / 10, draws one
// RandomFraction that it drops, then walks its ladder of bases: at each
// rung a draw modulo 10 (I to L: modulo 5) that is not 0 answers v + that
// rung's base; when every draw up to the last rung was 0 the last base is
// the answer.
//
//   roller  table  bases
//   A       50     1, 5, 10, ..., 45
//   B       100    1, 10, 20, ..., 90
//   C       50     10, 15, ..., 45
//   D       100    10, 20, ..., 90
//   E       50     20, 25, ..., 45
//   F       100    20, 30, ..., 90
//   G       50     30, 35, 40, 45
//   H       100    30, 40, ..., 90
//   I       50     as A, continuing 1 in 5
//   J       100    as B, continuing 1 in 5
//   K       50     15, 20, ..., 45, continuing 1 in 5
//   L       100    30, 40, ..., 90, continuing 1 in 5
//
// The 50-table rollers answer at most 49 (the small kinds' cap is 50), the
// 100-table ones at most 99.
#pragma once

int RollRareOptionValueA();
int RollRareOptionValueB();
int RollRareOptionValueC();
int RollRareOptionValueD();
int RollRareOptionValueE();
int RollRareOptionValueF();
int RollRareOptionValueG();
int RollRareOptionValueH();
int RollRareOptionValueI();
int RollRareOptionValueJ();
int RollRareOptionValueK();
int RollRareOptionValueL();

/*
 * Computes each table set with the same loop, storing angle, cosine and sine under one shared step
 * index. The tables read as zero until InitSinCosTables has run.
 */
#include "core/util/sin_cos_tables.h"

#include <cmath>

float g_fAngleTable8[8], g_fCosTable8[8], g_fSinTable8[8];
float g_fAngleTable16[16], g_fCosTable16[16], g_fSinTable16[16];
float g_fAngleTable32[32], g_fCosTable32[32], g_fSinTable32[32];
float g_fAngleTable64[64], g_fCosTable64[64], g_fSinTable64[64];
float g_fAngleTable128[128], g_fCosTable128[128], g_fSinTable128[128];
float g_fAngleTable256[256], g_fCosTable256[256], g_fSinTable256[256];

namespace {
void Fill(int steps, float* angles, float* cosines, float* sines) {
  for (int i = 0; i < steps; ++i) {
    // Step 16 of 64 gives about 1.5708, a quarter turn. The full turn is not stored, as it equals
    // step 0.
    float a = float(i) * 6.2831855f / float(steps);
    angles[i] = a;
    cosines[i] = std::cos(a);
    sines[i] = std::sin(a);
  }
}
}  // namespace

void InitSinCosTables() {
  // Fill gets bare pointers, so each count must match the length of its three arrays.
  Fill(8, g_fAngleTable8, g_fCosTable8, g_fSinTable8);
  Fill(16, g_fAngleTable16, g_fCosTable16, g_fSinTable16);
  Fill(32, g_fAngleTable32, g_fCosTable32, g_fSinTable32);
  Fill(64, g_fAngleTable64, g_fCosTable64, g_fSinTable64);
  Fill(128, g_fAngleTable128, g_fCosTable128, g_fSinTable128);
  Fill(256, g_fAngleTable256, g_fCosTable256, g_fSinTable256);
}

// Lookup tables of angles, cosines and sines for circles of 8 to 256 steps
// (angle i = i * 2 pi / steps), filled once at start-up before any reader
// runs. The terrain reads the 64-step tables.
#pragma once

inline constexpr int SIN_COS_TABLE_COUNT = 6;  // 8, 16, 32, 64, 128, 256 steps

extern float g_fAngleTable8[8], g_fCosTable8[8], g_fSinTable8[8];
extern float g_fAngleTable16[16], g_fCosTable16[16], g_fSinTable16[16];
extern float g_fAngleTable32[32], g_fCosTable32[32], g_fSinTable32[32];
extern float g_fAngleTable64[64], g_fCosTable64[64], g_fSinTable64[64];
extern float g_fAngleTable128[128], g_fCosTable128[128], g_fSinTable128[128];
extern float g_fAngleTable256[256], g_fCosTable256[256], g_fSinTable256[256];

void InitSinCosTables();

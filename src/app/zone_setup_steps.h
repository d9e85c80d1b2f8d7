// Small steps that start-up and the zone loop run: the math tables and the
// per-zone resets and preloads.
#pragma once

// Builds the angle, sine and cosine tables; start-up runs it first of all.
void InitMathTables();

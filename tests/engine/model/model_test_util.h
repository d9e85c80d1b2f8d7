// Helpers shared by the model tests: error-log collection and loading a
// written model image.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/btf.h"
#include "platform/file/file_system.h"
#include "support/error_logs.h"
#include "support/model_writer.h"

// Loads a .B3D image from memory into model; the image is copied into a
// buffer of exactly its size, so a read past it is caught by the sanitizers.
inline int LoadB3DImage(CBTF& model, const std::string& image) {
  std::vector<uint8_t> exact(image.begin(), image.end());
  return model.LoadB3DFromMemory(exact.empty() ? nullptr : exact.data(), uint32_t(exact.size()));
}

inline Mat4 ToMat4(const model_writer::Matrix& m) {
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = m[i];
  return r;
}

inline void ExpectMatrixNear(const Mat4& got, const Mat4& want, const char* what) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(got.m[i][j], want.m[i][j], 1e-5f) << what << " [" << i << "][" << j << "]";
}

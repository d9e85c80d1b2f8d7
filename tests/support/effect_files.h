// Effect files for tests. Their contents are data of the installation that
// the client passes to the device without reading them; these stand-ins only
// need to exist and be non-empty.
#pragma once

#include <string>

inline constexpr const char* kEffectFilePaths[3] = {"fx/shadowmap.fxo", "fx/drawByShadowMap.fxo", "fx/gblur.fxo"};

// The bytes of a stand-in effect file for name.
std::string MakeEffectFileImage(const std::string& name);

/*
 * Makes a short text that carries the name, so it is never empty.
 */
#include "support/effect_files.h"

std::string MakeEffectFileImage(const std::string& name) { return "effect stand-in for tests: " + name + "\n"; }

// The effect files the engine draws with: the shadow-map depth pass
// ("shadowmap"), the shadowed model and terrain passes ("drawbyshadowmap")
// and the glow blur ("gblur"), each with its parameters and techniques and
// the device program that draws every technique.
#pragma once

// Registers the three with the device layer. The effect manager calls it
// before it opens its first effect file, so start-up needs nothing more.
// Answers 1 (again on a later call).
int RegisterEngineEffects();

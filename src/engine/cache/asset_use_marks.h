// The use marks of the asset caches, cleared at every zone load so that the
// assets the new zone does not ask for can age out.
//
// PLACEHOLDER until the asset caches land: they keep no marks yet.
#pragma once

void MarkAllAssetsUnused();

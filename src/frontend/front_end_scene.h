// PLACEHOLDER until the front end lands: the global edition replaces its
// scene positions at start-up.
#pragma once

void SetFrontEndScenePositions();

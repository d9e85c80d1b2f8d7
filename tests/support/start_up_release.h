// For tests that run the client's start-up resource steps (the system
// resources, the loading steps): frees what those steps keep for the life of
// the process, so a later test of the binary starts without them. Called
// before the test's device goes: the effects, targets, fonts and cursors
// were made on it.
#pragma once

// The asset loader thread, the shadow-map switch and effects, the shadow,
// unit-shadow and glow targets, the UI fonts and text sprite, the balloon
// frames, the HUD atlas, the mouse cursors, the sound system, the loading
// screen's pictures and the inventory tabs; the quest and NPC information
// tables are emptied.
void ReleaseStartUpResources();

// The loading screen's pictures, each slot emptied. A window skin that
// shows an inventory tab holds the shared table's picture: that slot is
// only emptied, the table keeps its picture.
void FreeLoadingScreenPictures();

// PLACEHOLDER until the world lands: its start-up steps (the static
// buffers of the navigation mesh and the click-marker model).
#pragma once

int CreateNavMeshBuffers();
int LoadClickMarker();

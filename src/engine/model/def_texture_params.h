// Texture binding callbacks for models that definitions and caches load:
// instead of loading a subset's texture while the model is read, they bind
// it by name (bucket, group, type) for the texture source at draw time.
// Installed with SetModelTextureLoader; each answers per its rule below.
#pragma once

class BTFSubset;

// Group := context; type 1, or 0 when force-DDS is on or the context is 2.
// Answers 0.
int FillDefTextureParams(const char* fileName, BTFSubset* subset, int context);
// As FillDefTextureParams with group 3 whatever the context. Answers 0.
int FillSfxTextureParams(const char* fileName, BTFSubset* subset, int context);
// Group := context; type 2. Answers 1 for a non-empty name, 0 for an empty one.
int FillEquipmentTextureParams(const char* fileName, BTFSubset* subset, int context);

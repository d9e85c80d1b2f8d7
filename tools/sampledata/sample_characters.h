// The characters of the front end in the sample world: the seven class
// bodies share one small animation-key set (the sample figure, with keys
// for the creation, standing and selected actions and the zone's walk and
// attack),
// the default face and hair, the pick models, the class effects and the
// four class sounds. Everything is tiny; the colours are fixed so that the
// OpenGL tests can find the characters on screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"
#include "support/sound_def_writer.h"

// The animation-key set every front-end body names.
inline constexpr int32_t SAMPLE_CHAR_ANI_KEY = 20100;
// The figure: half its width (to the arms' outer side) and its height, in
// world units, and its colour (the texture it names).
inline constexpr float SAMPLE_CHAR_HALF_WIDTH = 12.0f;
inline constexpr float SAMPLE_CHAR_HEIGHT = 60.0f;
inline constexpr uint32_t SAMPLE_CHAR_COLOUR = 0xFFE03030u;
// The player bodies' standing name-tag height. The client reads it at the
// unit draw scale (0.5) and doubles that at the draw scale again, so the
// tag's point stands at half of it, 34 units: a little over the head of
// the figure the zone draws (SAMPLE_CHAR_HEIGHT at the draw scale, 30), so
// the name's line hangs just above the head.
inline constexpr int32_t SAMPLE_CHAR_TAG_HEIGHT = 68;

// Adds the animation keys, face, hair and effect records to the definition
// files (indexed by definition file) and the class sounds to the sound
// list; the bodies themselves are the caller's unit records, which name
// SAMPLE_CHAR_ANI_KEY. The bodies are also listed in the actor file, the
// list start-up loads, so that the front end finds them.
void AddSampleCharacterDefs(std::vector<ResFileWriter>& files, std::vector<SoundDefRecord>& sounds,
                            const std::vector<uint32_t>& bodies);

// The model files under anikey/, equipment/, bodycompo/ and img/menu/, and
// the body texture.
void WriteSampleCharacterModels(const std::filesystem::path& root);

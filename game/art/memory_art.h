// The memory game's pictures and sounds, painted and synthesised here in the
// slot machine's style: a ruby card back with a gold star, ivory card faces
// that show the slot machine's own symbols, the board, the keyboard cursor,
// the title, buttons and the end panel. Sprites are "art/memory/<name>",
// textures "textures/art/memory/<name>"; a face is "face_<symbol>".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/art_library.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

// Paints the fixed pictures (back, cursor, title, buttons, panels).
void InstallMemoryArt(ArtLibrary& art, ResourceRegistry& registry);
// Paints the face of slot symbol `symbol` (a file of art/slots in
// `dataDir`) once; a missing file paints the name on the card instead.
void EnsureMemoryFace(ArtLibrary& art, ResourceRegistry& registry, const std::filesystem::path& dataDir,
                      const std::string& symbol);
// Paints the board under `rows` rows of cards once.
void EnsureMemoryBoard(ArtLibrary& art, ResourceRegistry& registry, int rows);

namespace art {

// "art/memory/<name>"; a flat tile stands in (logged once) when it is not loaded.
SpritePtr MemorySprite(std::string_view name);
TexturePtr MemoryTexture(std::string_view name);

AudioClipPtr CardFlipClip();  // a card flicked over: a papery swish and a soft tap
AudioClipPtr MemoryWinClip(); // a bright rising win chord with sparkle

}  // namespace art
}  // namespace zen

// The card game's pictures and sounds. The cards' atlas is one texture
// painted by code: the face paper, the back, the four suits, the thirteen
// rank indices (white, tinted by the cards' vertex colours) and the twelve
// court pictures (the upper half of each; the card mirrors it), so every
// card is one sub-mesh with one material. Besides: the felt table, the card
// frame, the buttons and the sounds of dealing, winning and losing.
#pragma once

#include <string>
#include <vector>

#include "engine/art/art_library.h"
#include "engine/audio/audio.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

struct CardShape;

namespace art {

inline constexpr const char* kCardAtlasPath = "art/cards/atlas";
inline constexpr const char* kCardPaper = "Paper";
inline constexpr const char* kCardBack = "Back";

// Paints everything above into the library ("art/cards/...").
void InstallCardArt(ArtLibrary& art, ResourceRegistry& registry);

// The atlas texture and its shapes, in normalised texture coordinates.
TexturePtr CardAtlasTexture();
std::vector<CardShape> CardAtlasShapes(const TexturePtr& texture);

// "art/cards/<name>", or a flat tile of `worldSize` when not loaded.
SpritePtr CardSprite(const std::string& name, Vec2 worldSize);

AudioClipPtr CardDealClip();   // a card flicked off the deck
AudioClipPtr CardWinClip();    // a bright rising chime
AudioClipPtr CardCoinsClip();  // coins poured on the table
AudioClipPtr CardLoseClip();   // a falling, muted two-tone

}  // namespace art
}  // namespace zen

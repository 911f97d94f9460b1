// Pictures and sounds of the house ads, in the slot machine's dress: a
// violet plate in a gold rim lit by marquee bulbs, glossy pill buttons, a
// ribbon for the title, a "video screen" with each offer's illustration, the
// countdown groove and its gold fill. Painted with Cairo at the size they
// are shown on the 480-wide reference screen; sprites "art/ads/<name>",
// their textures "textures/art/ads/<name>".
#pragma once

#include <string_view>

#include "engine/art/art_library.h"
#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace zen {

// Sizes in reference pixels (the 480 x 800 screen).
inline constexpr Vec2 kAdBannerSize{472, 34};
inline constexpr Vec2 kAdPanelSize{440, 600};
inline constexpr Vec2 kAdRibbonSize{330, 62};
inline constexpr Vec2 kAdScreenSize{360, 210};
inline constexpr Vec2 kAdButtonSize{240, 70};
inline constexpr Vec2 kAdSkipSize{112, 44};
inline constexpr Vec2 kAdCloseSize{54, 54};
inline constexpr Vec2 kAdGrooveSize{340, 34};
inline constexpr Vec2 kAdFillSize{326, 20};
inline constexpr Vec2 kAdTagSize{320, 24};
inline constexpr Vec2 kAdIconSize{30, 30};
// The consent question's strip across the top of the screen and its buttons.
inline constexpr Vec2 kConsentPlateSize{440, 270};
inline constexpr Vec2 kConsentButtonSize{184, 60};

// The consent question uses the same plate ("consent_plate"), a ribbon
// ("ribbon_privacy") and "button_agree" / "button_decline".
//
// The offers the house ads show, by index; each has "offer_<i>" (its
// illustration on the video screen) and "icon_<i>" (the banner's small one).
inline constexpr int kAdOffers = 4;

void InstallAdArt(ArtLibrary& art, ResourceRegistry& registry);

namespace art {

// The picture "art/ads/<name>"; a flat tile stands in when the art is not
// loaded (logged once), so the layout stays.
TexturePtr AdTexture(std::string_view name);

AudioClipPtr AdTickClip();    // a soft wooden tick for the countdown's last seconds
AudioClipPtr AdRewardClip();  // coins and a bright chord: the reward is yours

}  // namespace art
}  // namespace zen

#pragma once

#include <string>

namespace engine {
class Node;
}

namespace view {

class Tube;

// Names of a tube's pieces; the tube finds them under its node.
namespace tube_nodes {
inline constexpr const char* kPedestal = "Pedestal";
inline constexpr const char* kGlow = "Glow";
inline constexpr const char* kStream = "Stream";
inline constexpr const char* kStreamFade = "StreamFade";
inline constexpr const char* kLiquid = "Liquid";
inline constexpr const char* kLayerPrefix = "Liquid";  // Liquid/Liquid0, Liquid/Liquid1, ...
inline constexpr const char* kSecondWater = "Liquid/SecondWater";
inline constexpr const char* kMask = "Mask";
inline constexpr const char* kBubbleMask = "Mask/BubbleMask";
inline constexpr const char* kBubbleRaw = "Mask/BubbleMask/BubbleRaw";
inline constexpr const char* kPourEffect = "Mask/PourEffect";
inline constexpr const char* kSplash = "Mask/PourEffect/Splash";
inline constexpr const char* kSplashEnd = "Mask/PourEffect/SplashEnd";
inline constexpr const char* kSurfaceBubble = "Mask/PourEffect/SurfaceBubble";
inline constexpr const char* kGlass = "Glass";
inline constexpr const char* kSeal = "Seal";
inline constexpr const char* kTubeTop = "TubeTop";
inline constexpr const char* kTubeTopLeft = "TubeTopLeft";
inline constexpr const char* kTubeTopRight = "TubeTopRight";
inline constexpr const char* kTubeBot = "TubeBot";
inline constexpr const char* kTopTubePos = "TopTubePos";
inline constexpr const char* kTubeBtn = "TubeBtn";
inline constexpr float kStreamWidth = 16;
inline constexpr float kStreamSymbolSize = 40;
}  // namespace tube_nodes

// A play-field tube under `parent`, its pieces in drawing order: pedestal,
// glow, streams, liquid, the masked bubbles and pour particles, glass,
// seal, the markers, and the tap target over everything. Sprites come from
// the game resources when they are registered.
Tube& CreateTube(engine::Node& parent, const std::string& name = "Tube");

}  // namespace view

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace view {

// The game's sound set: one clip per use, each a path under assets/
// ("sounds/click.wav").
struct SoundData {
    std::string pourWater;
    std::string waterInSound;
    std::string pourWaterV2;
    std::string completeTube;
    std::string audioClick;
    std::string audioSelect;
    std::string audioSkill;
    std::string audioClickSkill;
    std::string audioBuy;
    std::string audioLose;
    std::string audioWin;
    std::string audioCorrect;
    std::string audioShake;

    using Field = std::pair<std::string_view, std::string SoundData::*>;
    // Every clip field with its name in the file, in declaration order.
    static const std::array<Field, 13>& Fields();
};

// {"pourWater": "sounds/pour_water.wav", ...}: every field present, each a
// non-empty relative path. Throws puzzle::io::ConfigError naming the file
// and the field.
SoundData ParseSoundData(const std::string& text, const std::string& source);
// configDir/fileName; fileName is GameConfig::soundData.
SoundData LoadSoundData(const std::string& configDir, const std::string& fileName);

}  // namespace view

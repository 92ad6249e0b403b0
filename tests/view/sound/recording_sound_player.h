#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "view/sound/sound_player.h"

namespace fizzwell::testing {

// Notes every play and stop as "once <clip>", "loop <clip>", "stop <clip>";
// clips play until stopped or Finish()ed.
class RecordingSoundPlayer : public view::ISoundPlayer {
public:
    std::vector<std::string> calls;
    std::map<std::string, float> lengths;

    view::SoundHandle PlayOnce(const std::string& clip) override { return Start("once ", clip); }
    view::SoundHandle PlayLooped(const std::string& clip) override { return Start("loop ", clip); }
    // Noted as "once <clip>" too; the glides in `pitches`, in order.
    view::SoundHandle PlayPitched(const std::string& clip, const view::PourPitchGlide& glide) override {
        pitches.push_back(glide);
        return Start("once ", clip);
    }
    std::vector<view::PourPitchGlide> pitches;
    void Stop(view::SoundHandle handle) override {
        const auto it = m_Playing.find(handle);
        if (it == m_Playing.end()) return;
        calls.push_back("stop " + it->second);
        m_Playing.erase(it);
    }
    bool IsPlaying(view::SoundHandle handle) const override { return m_Playing.contains(handle); }
    float Length(const std::string& clip) override {
        const auto it = lengths.find(clip);
        return it == lengths.end() ? 0.0f : it->second;
    }

    // The clips sounding now, sorted.
    std::vector<std::string> Playing() const {
        std::vector<std::string> clips;
        for (const auto& [handle, clip] : m_Playing) clips.push_back(clip);
        std::sort(clips.begin(), clips.end());
        return clips;
    }
    // The plays started since the last Clear, in order ("once x", "loop y").
    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const auto& call : calls)
            if (call.rfind("stop ", 0) != 0) started.push_back(call);
        return started;
    }
    // A one-shot that ran to its end by itself.
    void Finish(const std::string& clip) {
        std::erase_if(m_Playing, [&clip](const auto& entry) { return entry.second == clip; });
    }
    void Clear() {
        calls.clear();
        pitches.clear();
        m_Playing.clear();
    }

private:
    view::SoundHandle Start(const char* how, const std::string& clip) {
        calls.push_back(how + clip);
        const view::SoundHandle handle = m_Next++;
        m_Playing[handle] = clip;
        return handle;
    }

    view::SoundHandle m_Next = 1;
    std::map<view::SoundHandle, std::string> m_Playing;
};

}  // namespace fizzwell::testing

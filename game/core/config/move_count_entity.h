#pragma once

#include <map>
#include <string>
#include <vector>

namespace game::core {

// Move statistics per level number; the game reads only avgMove.
struct MoveCountEntity {
    struct Param {
        int level = 0;
        int minMove = 0;
        int maxMove = 0;
        float avgMove = 0;
        int threshold3Star = 0;
        int threshold2Star = 0;
    };

    std::vector<Param> listParams;
    std::string localUrl;

    // Rows by level, built on first use and kept: later edits of listParams
    // are not seen.
    const std::map<int, Param>& DictionaryMoveCount() const;

private:
    mutable std::map<int, Param> m_DictionaryMoveCount;
    mutable bool m_Built = false;
};

}  // namespace game::core

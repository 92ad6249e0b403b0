#include "puzzle/par_count.h"

namespace puzzle {

int CountParMoves(const std::vector<Pour>& log) {
    int moves = 0;
    const Pour* previous = nullptr;
    for (const Pour& pour : log) {
        if (!previous || previous->from != pour.from || previous->to != pour.to) ++moves;
        previous = &pour;
    }
    return moves;
}

}  // namespace puzzle

#include "game/play/level_par.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "puzzle/board.h"
#include "puzzle/level_generator.h"
#include "puzzle/solver/optimal_solve.h"
#include "tests/game/play/play_fixture.h"

namespace game::play::testing {
namespace {

class LevelParTest : public PlayFixture {
protected:
    void SetUp() override {
        Start();
        // A search that runs on to the cap: 30 colours of 6 layers.
        Config().parMaxNodes = 100'000;
        large = puzzle::Board::FromLevel(puzzle::LevelGenerator::SimpleGenerateLevel(11, 30, 6), 6);
        small = puzzle::Board::FromLevel(puzzle::LevelGenerator::SimpleGenerateValidLevel(11, 5, 4), 4);
    }
    void UntilSearchEnds() {
        for (int i = 0; i < 20000 && controller->Par().IsSearching(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(controller->Par().IsSearching());
    }
    int OptimalPar(const puzzle::Board& board) {
        return puzzle::Solve::FindOptimalSolution(
                   puzzle::Solve::SolverState::FromLevel(board.ToLevelData(), board.Capacity()))
            .par;
    }

    puzzle::Board large, small;
};

// A new start while the last search runs hands that one to the retiring
// thread: the par read is the new level's, never the old search's.
TEST_F(LevelParTest, ANewStartDuringASearchReadsOnlyTheNewLevelsPar) {
    LevelPar& par = controller->Par();
    par.Start(large);
    ASSERT_TRUE(par.IsSearching());
    EXPECT_FALSE(par.Par()) << "none while it searches";
    par.Start(small);
    UntilSearchEnds();
    EXPECT_EQ(par.Par(), OptimalPar(small));
    // Again the other way round: the cap comes first, and there is no par.
    par.Start(small);
    par.Start(large);
    UntilSearchEnds();
    EXPECT_FALSE(par.Par());
}

// A resumed position has no par, even with a search of the level running.
TEST_F(LevelParTest, ClearingDuringASearchLeavesNoPar) {
    LevelPar& par = controller->Par();
    par.Start(large);
    par.Clear();
    EXPECT_FALSE(par.IsSearching());
    EXPECT_FALSE(par.Par());
}

}  // namespace
}  // namespace game::play::testing

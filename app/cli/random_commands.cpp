// random, shuffle: the seeded generator and the seeded shuffle.
#include <iostream>
#include <optional>
#include <vector>

#include "app/cli/cli_context.h"
#include "puzzle/random_utils.h"
#include "puzzle/seeded_random.h"

namespace fizzwell::cli {

namespace {

// The separator goes before each value except the first, so no trailing space is printed; an empty
// list gives a bare newline.
void PrintSpaced(const std::vector<int>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::cout << (i ? " " : "") << values[i];
    }
    std::cout << '\n';
}

struct RandomOptions {
    int seed = 0;
    // Whether this is set selects the NextInt overload. A plain int could not tell an absent --min
    // from --min 0.
    std::optional<int> min;
    int max = 0;
    int count = 1;
};

struct ShuffleOptions {
    int seed = 0;
    std::vector<int> values;
};

}  // namespace

void AddRandomCommands(CLI::App& app) {
    auto random = std::make_shared<RandomOptions>();
    CLI::App* randomCommand = app.add_subcommand("random",
                                                 "Values of the seeded generator: NextInt(max) or NextInt(min, max)");
    randomCommand->add_option("--seed", random->seed, "Generator seed")->required();
    randomCommand->add_option("--min", random->min, "Lower bound (inclusive); without it NextInt(max) is drawn");
    randomCommand->add_option("--max", random->max, "Upper bound (exclusive)")->required();
    randomCommand->add_option("--count", random->count, "How many values")->check(CLI::Range(0, 10'000'000));
    randomCommand->callback([random] {
        // One generator serves the whole run, so each draw continues the sequence; building it
        // inside the loop would restart from the seed and repeat the first value.
        puzzle::SeededRandom generator(random->seed);
        std::vector<int> values;
        // The range check on --count rules out negative values, which this cast would turn into an
        // enormous reservation.
        values.reserve(static_cast<std::size_t>(random->count));
        for (int i = 0; i < random->count; ++i) {
            values.push_back(random->min ? generator.NextInt(*random->min, random->max)
                                         : generator.NextInt(random->max));
        }
        PrintSpaced(values);
    });

    auto shuffle = std::make_shared<ShuffleOptions>();
    CLI::App* shuffleCommand = app.add_subcommand("shuffle", "The seeded shuffle of the given integers");
    shuffleCommand->add_option("--seed", shuffle->seed, "Shuffle seed")->required();
    // The name has no dashes, which makes this a positional argument taking a list; with no
    // integers the list stays empty.
    shuffleCommand->add_option("values", shuffle->values, "Integers to shuffle");
    shuffleCommand->callback([shuffle] {
        // The shuffle reorders its argument in place, so it works on a copy and leaves the parsed
        // options as given.
        std::vector<int> values = shuffle->values;
        puzzle::ListUtils::ShuffleWithSeed(values, shuffle->seed);
        PrintSpaced(values);
    });
}

}  // namespace fizzwell::cli

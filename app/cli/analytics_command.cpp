// `analytics`: what a session of the game recorded, for a person to read.
#include <iostream>

#include "app/cli/cli_context.h"
#include "services/analytics/analytics_summary.h"

namespace fizzwell::cli {

// The parsed values sit in shared pointers that the callback copies, because this function has
// returned by the time parsing fills them in and the callback reads them.
void AddAnalyticsCommand(CLI::App& app) {
    auto* command = app.add_subcommand("analytics", "Summarise the analytics a game session recorded");
    auto dataDir = std::make_shared<std::string>();
    auto last = std::make_shared<int>(15);
    auto json = std::make_shared<bool>(false);
    command->add_option("--data-dir", *dataDir, "The game's data directory (its --data-dir)")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("--last", *last, "How many of the last events to list")->check(CLI::Range(0, 10000));
    command->add_flag("--json", *json, "One JSON object instead of text");
    command->callback([dataDir, last, json] {
        // The range check on --last keeps the number within 0 to 10000, so the cast to an unsigned
        // size cannot wrap a negative value into a huge one.
        const services::AnalyticsSummary summary = services::SummariseAnalytics(*dataDir,
                                                                                static_cast<std::size_t>(*last));
        // Text output returns here, so a run prints either the text or the JSON object and a
        // script reading --json gets no stray lines.
        if (!*json) {
            std::cout << services::FormatAnalyticsSummary(summary);
            return;
        }
        PrintJson({{"events", summary.eventCounts},
                   {"userProperties", summary.userProperties},
                   {"lastEvents", summary.lastEvents},
                   {"sessions", summary.sessions},
                   {"skipped", summary.skipped}});
    });
}

}  // namespace fizzwell::cli

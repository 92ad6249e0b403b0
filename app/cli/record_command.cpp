// fizzwell-cli record: the stored player record, for support and tests.
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/cli/cli_context.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/preference_store.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/data/json_service.h"
#include "game/core/data/secure_player_prefs_module.h"
#include "game/core/data/security_settings.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/record_edit.h"
#include "game/core/record/record_json.h"
#include "game/core/registry/pool.h"

namespace fizzwell::cli {

namespace {

// An empty edits list means print only; that one test decides the access mode, the handling of a
// running game and whether anything is saved.
struct RecordOptions {
    std::string dataDir;
    std::vector<std::string> edits;
};

void RunRecord(const CliContext& context, const RecordOptions& options) {
    using namespace game::core;
    auto config = std::make_shared<GameConfig>(LoadGameConfig(context.assetsDir));
    Pool::Set(config);
    const SecuritySettings settings = LoadSecuritySettings(std::filesystem::path(context.assetsDir) / "config" /
                                                           config->securitySettings);

    const std::filesystem::path file = engine::PreferenceFile(options.dataDir);
    const bool exists = std::filesystem::exists(file);
    // With no file and nothing to change, the default record is printed without opening a store.
    // When there are edits, the run goes on with the missing file and opens it for writing.
    if (!exists && options.edits.empty()) {
        std::cerr << "fizzwell-cli: no stored record in " << options.dataDir << "; showing the default record\n";
        PlayerSecret fresh;
        fresh.AfterInit();
        PrintJson(fresh);
        return;
    }
    // Printing changes nothing on disk; a change needs the store to itself,
    // or the running game would overwrite it at quit.
    const bool editing = !options.edits.empty();
    const std::optional<long> game = engine::PreferenceStore::Holder(file);
    // The process number is added to the messages when it is positive; otherwise they mention the
    // game without one.
    const std::string holder = game && *game > 0 ? " (process " + std::to_string(*game) + ")" : "";
    // This refusal comes before the store is opened for writing. A plain print goes on and just
    // warns that the data may be old.
    if (game && editing)
        throw UsageError("the game" + holder + " is running with " + options.dataDir +
                         " and would overwrite the change when it quits; close it first");
    if (game)
        std::cerr << "fizzwell-cli: the game" << holder << " is running with " << options.dataDir
                  << "; it writes its record when it pauses or quits, so this may be older than what it shows\n";
    auto opened = engine::PreferenceStore::Open(file, editing ? engine::PreferenceStore::Access::ReadWrite
                                                              : engine::PreferenceStore::Access::ReadOnly);
    if (!opened.store) throw UsageError("cannot open " + file.string() + ": " + opened.error);
    // Recovery is reported on stderr and the run continues, so stdout still holds nothing but the
    // record.
    if (!opened.recovered.empty()) std::cerr << "fizzwell-cli: " << opened.recovered << '\n';

    JsonService json;
    SecurePlayerPrefsModule store(json, *opened.store, settings);
    const std::string key = DataController::PLAYER_DATA_KEY;
    std::optional<PlayerSecret> stored;
    // The record stays empty in two cases, a missing key or text that does not decode. Both fall
    // back to the default record, and the key is checked again below so that the message can tell
    // them apart.
    if (store.HasKey(key)) stored = json.FromJson<PlayerSecret>(store.GetString(key, ""));
    if (!stored) {
        std::cerr << "fizzwell-cli: " << (store.HasKey(key) ? "the stored record is damaged" : "no stored record")
                  << "; " << (options.edits.empty() ? "showing" : "editing") << " the default record\n";
        stored.emplace();
        stored->AfterInit();
    }
    // Edits change the copy in memory first. If one is refused, the exception leaves before
    // SetObject, so a list with one bad edit stores none of its changes.
    if (!options.edits.empty()) {
        try {
            ApplyRecordEdits(*stored, options.edits);
        } catch (const RecordEditError& error) {
            throw UsageError(error.what());
        }
        // Save is skipped when SetObject fails, and either failure ends the run with an error.
        if (!store.SetObject(key, *stored) || !store.Save())
            throw UsageError("the record could not be saved: " + opened.store->SaveError());
    }
    // Printing comes after the save, so after an edit the output shows a record that has been
    // stored.
    PrintJson(*stored);
}

}  // namespace

// The options are shared with the callback, which runs after this function returns; the context is
// held by reference and must still exist then.
void AddRecordCommand(CLI::App& app, const CliContext& context) {
    auto options = std::make_shared<RecordOptions>();
    CLI::App* record = app.add_subcommand("record", "Print (and with --set change) the stored player record");
    record->add_option("--data-dir", options->dataDir, "The game's data directory")->required();
    record->add_option("--set", options->edits, "FIELD=VALUE to change, e.g. money=500 or liveData.liveAmount=3");
    record->callback([&context, options] { RunRecord(context, *options); });
}

}  // namespace fizzwell::cli

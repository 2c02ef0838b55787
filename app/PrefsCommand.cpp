#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/math/FloatChars.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/ProgressKeys.h"

namespace {

std::optional<int32_t> parseInt(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc() || res.ptr != end)
        return std::nullopt;
    return value;
}

std::optional<float> parseFloat(const std::string& text)
{
    float value = 0;
    const char* end = text.data() + text.size();
    const auto res = eng::fromChars(text.data(), end, value);
    if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// For a key the game does not know: "12" is an int, "0.5" a float, anything else a string.
eng::PrefType inferType(const std::string& text)
{
    if (parseInt(text))
        return eng::PrefType::Int;
    if (parseFloat(text))
        return eng::PrefType::Float;
    return eng::PrefType::String;
}

int list(const eng::PrefStore& store, std::ostream& out)
{
    for (const eng::PrefEntry& e : store.Keys())
        out << e.key << '\t' << eng::prefTypeName(e.type) << '\t' << e.text << '\n';
    return 0;
}

int get(const eng::PrefStore& store, const PrefsRequest& request, const std::string& path, std::ostream& out,
        std::ostream& err)
{
    if (const auto entry = store.Find(request.key)) {
        out << entry->text << '\n';
        return 0;
    }
    if (const auto known = Keys::find(request.key)) {
        out << known->defaultText << '\n';
        err << "prefs: " << request.key << " is not set; the game reads its default ("
            << eng::prefTypeName(known->type) << ")\n";
        return 0;
    }
    err << "prefs: no key '" << request.key << "' in '" << path << "'\n";
    return 1;
}

int set(eng::PrefStore& store, const PrefsRequest& request, std::ostream& out, std::ostream& err)
{
    const auto known = Keys::find(request.key);
    eng::PrefType type;
    if (!request.type.empty()) {
        const auto asked = eng::prefTypeFromName(request.type);
        if (!asked) {
            err << "prefs: unknown type '" << request.type << "' (use int, float or string)\n";
            return 1;
        }
        if (known && known->type != *asked) {
            // The game would read such a value as the key's default, which is never what is meant.
            err << "prefs: the game keeps " << request.key << " as " << eng::prefTypeName(known->type)
                << "; it cannot be stored as " << request.type << '\n';
            return 1;
        }
        type = *asked;
    } else if (known) {
        type = known->type;
    } else if (const auto stored = store.TypeOf(request.key)) {
        type = *stored;
    } else {
        type = inferType(request.value);
    }

    switch (type) {
    case eng::PrefType::Int: {
        const auto v = parseInt(request.value);
        if (!v) {
            err << "prefs: '" << request.value << "' is not a 32-bit integer (" << request.key << " is an int key)\n";
            return 1;
        }
        store.SetInt(request.key, *v);
        break;
    }
    case eng::PrefType::Float: {
        const auto v = parseFloat(request.value);
        if (!v) {
            err << "prefs: '" << request.value << "' is not a finite number (" << request.key << " is a float key)\n";
            return 1;
        }
        store.SetFloat(request.key, *v);
        break;
    }
    case eng::PrefType::String:
        store.SetString(request.key, request.value);
        break;
    }
    if (!store.Flush()) {
        err << "prefs: " << store.LastError() << '\n';
        return 1;
    }
    out << request.key << " = " << store.Find(request.key)->text << " (" << eng::prefTypeName(type) << ")\n";
    return 0;
}

int reset(eng::PrefStore& store, const PrefsRequest& request, std::ostream& out, std::ostream& err)
{
    std::string done;
    if (request.key.empty()) {
        const size_t count = store.Keys().size();
        store.DeleteAll();
        done = "cleared " + std::to_string(count) + (count == 1 ? " key" : " keys") + " from '" + store.Path() + "'";
    } else if (store.HasKey(request.key)) {
        store.DeleteKey(request.key);
        done = "deleted " + request.key;
    } else {
        out << request.key << " was not set\n";
        return 0;
    }
    if (!store.Flush()) {
        err << "prefs: " << store.LastError() << '\n';
        return 1;
    }
    out << done << '\n';
    return 0;
}

}  // namespace

int runPrefsCommand(const PrefsRequest& request, std::ostream& out, std::ostream& err)
{
    const bool edits = request.action == "set" || request.action == "reset";
    if (!edits && request.action != "list" && request.action != "get") {
        err << "prefs: unknown action '" << request.action << "' (use list, get, set or reset)\n";
        return 1;
    }
    if (request.key.empty() && (request.action == "get" || request.action == "set")) {
        err << "prefs: " << request.action << " needs a key name\n";
        return 1;
    }

    std::string path = request.path;
    if (path.empty()) {
        std::string error;
        path = eng::DataFolder::prefsFile(&error).string();
        if (!error.empty() && edits) {
            err << "prefs: " << error << '\n';
            return 1;
        }
    }

    eng::PrefStore store;
    std::error_code ec;
    const bool exists = path == ":memory:" || std::filesystem::exists(path, ec);
    if (!exists && request.action == "reset") {
        out << "no save data at '" << path << "'; nothing to reset\n";
        return 0;
    }
    // Reading a store that does not exist yet must not create one.
    if (exists || edits) {
        if (!store.Open(path)) {
            // The store has already said why on stderr.
            err << "prefs: cannot use '" << path << "'; nothing was changed\n";
            return 1;
        }
    } else {
        err << "prefs: no save data at '" << path << "' yet\n";
    }

    if (request.action == "list")
        return list(store, out);
    if (request.action == "get")
        return get(store, request, path, out, err);
    if (request.action == "set")
        return set(store, request, out, err);
    return reset(store, request, out, err);
}

void addPrefsCommand(CLI::App& app)
{
    auto request = std::make_shared<PrefsRequest>();
    CLI::App* prefs = app.add_subcommand("prefs", "Show or edit the saved progress");
    prefs->add_option("--prefs", request->path,
                      "Save data file (default: prefs.sqlite in the data folder; :memory: for a throwaway store)");
    prefs->require_subcommand(1);

    CLI::App* list = prefs->add_subcommand("list", "List every stored key with its type and value");
    CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY (its default when not set)");
    get->add_option("KEY", request->key, "Key name")->required();
    CLI::App* set = prefs->add_subcommand("set", "Store VALUE under KEY");
    set->add_option("KEY", request->key, "Key name")->required();
    set->add_option("VALUE", request->value, "Value")->required();
    set->add_option("--type", request->type, "int, float or string (default: the key's type in the game)")
        ->check(CLI::IsMember({"int", "float", "string"}));
    CLI::App* reset = prefs->add_subcommand("reset", "Delete KEY, or every key when none is given");
    reset->add_option("KEY", request->key, "Key name");

    for (CLI::App* action : {list, get, set, reset})
        action->fallthrough();  // so --prefs may follow the action

    prefs->callback([request, prefs, root = &app] {
        for (const CLI::App* action : prefs->get_subcommands()) {
            if (action->parsed())
                request->action = action->get_name();
        }
        // The app may take --prefs as a common option before the subcommand.
        if (request->path.empty()) {
            if (const CLI::Option* common = root->get_option_no_throw("--prefs"); common && common->count() > 0)
                request->path = common->as<std::string>();
        }
        const int code = runPrefsCommand(*request, std::cout, std::cerr);
        if (code != 0)
            throw CLI::RuntimeError(code);
    });
}

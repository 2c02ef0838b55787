#include "app/PrefsCommand.h"

#include "app/ContentOption.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/math/NumberText.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/ProgressKeys.h"

namespace {

std::optional<int32_t> parseInt(const std::string& text)
{
    int value = 0;
    if (!eng::parseInt(text, value).empty()) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(const std::string& text)
{
    float value = 0;
    if (!eng::parseFloat(text, value).empty()) return std::nullopt;
    return value;
}

// For a key the game does not know: "12" is an int, "0.5" a float, anything else a string.
eng::PrefType inferType(const std::string& text)
{
    // Int goes first, since whole numbers parse as floats too. "3000000000" does not fit an int
    // and so becomes a float.
    if (parseInt(text))
        return eng::PrefType::Int;
    if (parseFloat(text))
        return eng::PrefType::Float;
    return eng::PrefType::String;
}

// The game reads a value outside its key's range as the nearest end of it: say so, since the
// value shown is then not the one the game plays with.
void noteRange(const eng::PrefEntry& stored, std::ostream& err)
{
    const auto known = Keys::find(stored.key);
    if (!known || known->rangeText.empty()) return;
    const std::string reads = known->readsAs(stored);
    if (reads != stored.text)
        err << "prefs: the game reads " << stored.key << " from " << known->rangeText << ", so " << stored.text
            << " plays as " << reads << '\n';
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
        noteRange(*entry, err);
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
    const eng::PrefEntry stored = *store.Find(request.key);
    out << request.key << " = " << stored.text << " (" << eng::prefTypeName(type) << ")\n";
    noteRange(stored, err);
    return 0;
}

int reset(eng::PrefStore& store, const PrefsRequest& request, std::ostream& out, std::ostream& err)
{
    std::string done;
    if (request.key.empty()) {
        // Counted before DeleteAll, which leaves nothing to count. The message waits in done until
        // Flush succeeds.
        const size_t count = store.Keys().size();
        store.DeleteAll();
        done = "cleared " + std::to_string(count) + (count == 1 ? " key" : " keys") + " from '" + store.Path() + "'";
    } else if (store.HasKey(request.key)) {
        store.DeleteKey(request.key);
        done = "deleted " + request.key;
    } else {
        // A key that is not set is no error: nothing changes and the code is 0.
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
        // Looking must not create the data folder either.
        std::string error;
        path = eng::DataFolder::prefsFile(&error, edits).string();
        if (!error.empty()) {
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
    // Reading a store that does not exist yet must not create one, and no action of this tool
    // ever moves a file aside: a file that is not a store is refused as it is.
    if (exists || edits) {
        if (!store.Open(path, edits ? eng::PrefAccess::Edit : eng::PrefAccess::Read)) {
            // The store has already said why on stderr.
            if (store.Problem() == eng::PrefOpenProblem::InUse)
                err << "prefs: '" << path << "' is in use by a running game; quit it first. Nothing was changed\n";
            else if (store.Problem() == eng::PrefOpenProblem::NotAStore)
                err << "prefs: '" << path << "' is not a save file; nothing was changed\n";
            else
                err << "prefs: cannot use '" << path << "'; nothing was changed\n";
            return 1;
        }
        if (edits && store.IsReadOnly()) {
            // The store says why (a folder or file that cannot be written); nothing can be stored.
            err << "prefs: '" << path << "' cannot be written; nothing was changed\n";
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
    const char* prefsHelp = "Save data file (default: prefs.sqlite in the data folder; :memory: for a throwaway store)";
    prefs->add_option("--prefs", request->path, prefsHelp);
    addContentOption(*prefs);
    prefs->require_subcommand(1);

    CLI::App* list = prefs->add_subcommand("list", "List every stored key with its type and value");
    CLI::App* get = prefs->add_subcommand("get", "Print the value of KEY (its default when not set)");
    get->add_option("KEY", request->key, "Key name")->required();
    CLI::App* set = prefs->add_subcommand("set", "Store VALUE under KEY");
    set->add_option("KEY", request->key, "Key name")->required();
    CLI::Option* value = set->add_option("VALUE", request->value, "Value (one that starts with - is taken as it is)");
    set->add_option("--type", request->type, "int, float or string (default: the key's type in the game)")
        ->check(CLI::IsMember({"int", "float", "string"}));
    // A value such as "-abc" looks like a flag: the action keeps what it does not know,
    // and the callback takes it as the value.
    set->allow_extras();
    CLI::App* reset = prefs->add_subcommand("reset", "Delete KEY, or every key when none is given");
    reset->add_option("KEY", request->key, "Key name");

    // --prefs and --content may follow the action; each action has them, as fallthrough would
    // hand "-abc" on.
    for (CLI::App* action : {list, get, set, reset}) {
        action->add_option("--prefs", request->path, prefsHelp);
        addContentOption(*action);
    }

    prefs->callback([request, prefs, set, value, root = &app] {
        const CLI::App* action = nullptr;
        for (const CLI::App* a : prefs->get_subcommands())
            if (a->parsed()) action = a;
        // The save data holds no content; a folder given anyway is checked, so a mistake is not passed over.
        if (const std::string content = requestedContent(action ? *action : *prefs);
            !content.empty() && findContentFolder(content, std::cerr).empty())
            throw CLI::RuntimeError(2);
        if (action) request->action = action->get_name();
        if (request->action == "set") {
            std::vector<std::string> extra;
            for (const std::string& arg : set->remaining())
                if (arg != "--") extra.push_back(arg);
            if (value->count() == 0 && extra.size() == 1) {
                request->value = extra.front();
                extra.clear();
            }
            if (value->count() == 0 && request->value.empty() && extra.empty())
                throw CLI::RequiredError("VALUE");
            if (!extra.empty()) throw CLI::ExtrasError(extra);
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

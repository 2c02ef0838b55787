/*
 * Checks content files from the command line and reports what is wrong. The subcommand's callback
 * fills a type registry and hands it, with the parsed request, to runValidateCommand, which
 * gathers the files, passes each through one validator and prints the errors and then a summary.
 * Its exit code is 0 for no errors, 1 for content errors and 2 when no content folder is found.
 */
#include "app/ValidateCommand.h"

#include "app/ContentOption.h"
#include "app/GameSetup.h"

#include "engine/content/ContentValidator.h"
#include "engine/content/FieldSchema.h"
#include "engine/core/TypeRegistry.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

static void printSchema(const eng::TypeRegistry& types, std::ostream& out)
{
    for (const std::string& name : types.typeNames()) {
        // The name comes from this same registry, so the result is used without a null check.
        const eng::ComponentType* t = types.find(name);
        out << name;
        if (t->base) out << " : " << t->base->name;
        if (!t->create) out << " (abstract)";
        out << "\n" << eng::FieldSchema::describe(eng::FieldSchema::of(*t), 1);
        if (!t->methods.empty()) {
            out << "  methods:";
            for (auto& [m, _] : t->methods) out << " " << m;
            out << "\n";
        }
    }
}

int runValidateCommand(const ValidateRequest& request, const eng::TypeRegistry& types, std::ostream& out)
{
    // Answered before the content folder is looked for, so the schema prints even where there is
    // none.
    if (request.schema) {
        printSchema(types, out);
        return 0;
    }
    const fs::path root = findContentFolder(request.contentDir, out);
    if (root.empty()) return 2;
    std::error_code ec;
    eng::ContentValidator validator(types, root);
    eng::ContentErrors errors;

    std::vector<fs::path> files;
    // Required scenes and files are checked only when no path is given; naming paths limits the
    // run to those.
    if (request.paths.empty()) {
        files = validator.contentFiles();
        validator.validateBuildList(request.buildList, errors);
        for (const auto& [file, role] : request.requiredFiles)
            validator.validateRequiredFile(file, role, errors);
    }
    for (const std::string& p : request.paths) {
        // With the error code, a path that cannot be examined does not throw: it counts as no
        // folder and goes to the validator as a file.
        if (fs::is_directory(p, ec)) {
            // This second validator only lists the folder. The files are checked by the main one,
            // so a single summary covers them all. Nothing removes duplicates: a file given beside
            // its own folder is listed twice.
            eng::ContentValidator sub(types, p);
            auto more = sub.contentFiles();
            files.insert(files.end(), more.begin(), more.end());
        } else {
            files.emplace_back(p);
        }
    }

    for (const fs::path& f : files) {
        if (request.dump) {
            // Problems met while building land in the same error list, so a dump also ends with
            // the errors and their exit code.
            nlohmann::json built = validator.dump(f, errors);
            if (!built.is_null()) out << built.dump(2) << "\n";
        } else {
            validator.validate(f, errors);
        }
    }

    for (const eng::ContentError& e : errors.list()) out << e.text() << "\n";
    if (errors.dropped() > 0) out << "... and " << errors.dropped() << " more\n";
    const auto& s = validator.summary();
    out << "validate: " << s.files << (s.files == 1 ? " file" : " files") << " (" << s.scenes << " scenes, "
        << s.prefabs << " prefabs, ";
    // Kinds with a count of zero are left out: one clip and two images print as "1 clip, 2 images,
    // " ahead of the other files.
    const struct {
        int n;
        const char* one;
        const char* many;
    } kinds[] = {{s.clips, "clip", "clips"},          {s.animators, "animator", "animators"},
                 {s.materials, "material", "materials"}, {s.inputMaps, "input map", "input maps"},
                 {s.sounds, "sound", "sounds"},          {s.images, "image", "images"}};
    for (const auto& k : kinds)
        if (k.n > 0) out << k.n << " " << (k.n == 1 ? k.one : k.many) << ", ";
    out << s.other << " other), " << s.objects << " objects: ";
    if (errors.empty()) out << "no errors\n";
    else out << errors.count() << (errors.count() == 1 ? " error\n" : " errors\n");
    return errors.empty() ? 0 : 1;
}

int validateContent(const std::vector<std::string>& paths, const eng::TypeRegistry& types, std::ostream& out,
                    const std::string& contentDir)
{
    // The build list and required files stay empty here, so even a run over all content demands no
    // file by name.
    ValidateRequest request;
    request.paths = paths;
    request.contentDir = contentDir;
    return runValidateCommand(request, types, out);
}

void addValidateCommand(CLI::App& app, std::function<void(eng::TypeRegistry&)> registerTypes)
{
    // Parsing writes into these fields after this function has returned, so the request lives on
    // the heap, kept alive by the callback's copy of the pointer.
    auto request = std::make_shared<ValidateRequest>();
    CLI::App* cmd = app.add_subcommand("validate", "Check scenes, prefabs and other content files");
    cmd->add_option("PATH", request->paths, "Files or folders to check (default: everything under the content folder)");
    addContentOption(*cmd);
    cmd->add_flag("--dump", request->dump, "Print each scene or prefab as built, prefab instances expanded");
    cmd->add_flag("--schema", request->schema, "Print the fields and methods of every component type");
    request->buildList = kBuildList;
    request->requiredFiles = {{kInputMapFile, "the input map"}};
    cmd->callback([request, registerTypes, cmd] {
        // Read inside the callback because the option has its value only once the command line is
        // parsed.
        request->contentDir = requestedContent(*cmd);
        eng::TypeRegistry types;
        if (registerTypes) registerTypes(types);
        const int code = runValidateCommand(*request, types, std::cout);
        // The callback returns nothing, so the exception carries the exit code out of the parse.
        if (code != 0) throw CLI::RuntimeError(code);
    });
}

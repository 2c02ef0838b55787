#include "app/Commands.h"

#include "app/PrefsCommand.h"

#include <CLI/CLI.hpp>

int tessmoorMain(int argc, char** argv)
{
    CLI::App app{"Tessmoor Sniper: a first-person sniper mission game.\n"
                 "Without a subcommand the game opens in a window."};
    app.require_subcommand(0, 1);
    addPrefsCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return 0;
}

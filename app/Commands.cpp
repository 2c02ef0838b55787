#include "app/Commands.h"

#include <CLI/CLI.hpp>

int tessmoorMain(int argc, char** argv)
{
    CLI::App app{"Tessmoor Sniper"};
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return 0;
}

#pragma once
// The tessmoor command line: one subcommand per tool, the windowed game by default.
int tessmoorMain(int argc, char** argv);

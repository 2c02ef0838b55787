/*
 * Program entry point, passing the arguments and exit code straight through.
 */
#include "app/Commands.h"

int main(int argc, char** argv)
{
    return tessmoorMain(argc, argv);
}

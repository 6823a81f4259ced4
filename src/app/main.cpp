/*
 * Parses the command line and runs the game; an exit code from the parser ends the process before
 * a GameRunner exists, and a std::exception escaping Run becomes a message on stderr and
 * EXIT_FAILURE.
 */
#include "app/CommandLine.h"
#include "app/GameRunner.h"

#include <cstdlib>
#include <iostream>

#ifndef HOLDFAST_ASSETS_DIR
#define HOLDFAST_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
    hf::RunOptions options;
    options.assetsDir = HOLDFAST_ASSETS_DIR;
    if (const std::optional<int> exitCode = hf::ParseCommandLine(argc, argv, options, std::cout, std::cerr))
        return *exitCode;
    try {
        return hf::GameRunner(std::move(options)).Run();
    } catch (const std::exception& error) {
        std::cerr << "holdfast: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}

#pragma once

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "engine/core/log.h"

// The end of a tool's main: reads the command line and does the work. Any failure is one message and exit code 1.
int RunTool(CLI::App& app, int argc, char** argv, auto work) {
    try {
        app.parse(argc, argv);
        work();
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& usage) {
        return app.exit(usage) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return EXIT_FAILURE;
    }
}

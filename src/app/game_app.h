#pragma once
// The whole program behind main(): store, device, engine, scenes and backend, and the frame
// loop with its stop conditions. Returns the process exit code.
#include <filesystem>

#include "app/command_line.h"

// Where the art, font and sounds are: $FOODSTALL_ASSETS, else an assets folder beside the
// binary, else the source tree's.
std::filesystem::path findAssetRoot(const char* argv0);

int runGame(const CommandLine& options, const std::filesystem::path& assetRoot);

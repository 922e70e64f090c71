#pragma once
// The game's data folder and its files belong to the player's account alone, as a phone keeps
// an app's files: folders the game creates are 0700, files it creates 0600. Folders and files
// that already exist keep the modes the user gave them.
#include <filesystem>
#include <system_error>

namespace private_files {

// Creates `folder` and any missing parents, each private. True when the folder exists afterwards.
bool createFolder(const std::filesystem::path& folder, std::error_code& error);

// Creates `file` empty and private when it is absent, so that whoever writes it next (SQLite,
// a stream) keeps that mode. True when the file exists afterwards.
bool createFile(const std::filesystem::path& file);

}  // namespace private_files

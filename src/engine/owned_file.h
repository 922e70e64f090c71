#pragma once
// Writing the files the game owns in its data folder (kept rasters, learned lists, the ad
// network's answers, the analytics log) so that nothing planted there is followed out of it:
// a link in a file's place, or in the place of a folder the game made, is never written
// through. The data folder itself may be a link; what the game makes inside it may not.
// Files the game creates are for the player's account alone (0600), its folders 0700.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace owned_file {

// Makes `folder` (and its missing parents) when absent. False with `error` set when it cannot,
// or when `folder` is a link or not a folder.
bool makeFolder(const std::filesystem::path& folder, std::error_code& error);

// Replaces `file` with `bytes` at once: they go to `file` + ".partial", created afresh
// (whatever stands at that name is removed first, never opened), then renamed over `file`, so
// a stopped run never leaves a short file under the real name.
bool replace(const std::filesystem::path& file, std::string_view bytes, std::error_code& error);

// Appends `bytes` to `file`, creating it when absent; refused when `file` is a link or not a
// regular file.
bool append(const std::filesystem::path& file, std::string_view bytes, std::error_code& error);

}  // namespace owned_file

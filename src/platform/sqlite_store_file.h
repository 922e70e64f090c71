#pragma once
// The store file as files on the device, apart from what SQLite reads in it: moving a damaged
// store aside with its journal, whether its header lets it grow ahead, its name as a URI.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace sqlite_store_file {

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// Renames the store and its journal companions to a free name; returns that name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point when,
                                std::error_code& error);

// Whether the file's header holds its length in pages, as every writer since 2010 leaves it (its
// change counter matches the number the length is valid for); an empty file will get one. A file
// without it is as long as its pages: room grown ahead would read as pages that belong to
// nothing, and the next start would take the store for damaged. WAL mode never mends the header.
bool headerKnowsItsLength(const std::filesystem::path& file);

// The store file as a URI, for options after a "?".
std::string fileUri(const std::filesystem::path& file);

}  // namespace sqlite_store_file

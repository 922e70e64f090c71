/*
 * Keeps finished rasters as sealed QOI files and reads them back by name, size and fingerprint. A
 * lookup passes through read(), which checks the length, the seal and then the picture, and drops
 * a file that fails any of them. keep() encodes, seals and replaces the file, then trims the
 * folder by last write time, which each successful read renews. The first failed write stops
 * keeping for this object's life, while lookups go on.
 */
#include "engine/sdl/raster_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/sdl/qoi_reader.h"
#include "engine/sdl/qoi_writer.h"
#include "engine/text_file.h"

namespace eng::sdl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExtension = ".qoi";
// Every kept file ends in this mark and a checksum of the bytes before it, so a file cut short
// or overwritten with a header that still reads is caught.
constexpr std::array<std::uint8_t, 4> kSealMark{'s', 'u', 'm', '1'};
constexpr std::size_t kSealBytes = kSealMark.size() + 8;

// The length is mixed into the start value, and the last up to seven bytes go in one by one. This
// catches damage; it is no proof of who wrote the file.
std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
  // Eight bytes at a time: a whole-screen raster is a few megabytes read at every start.
  std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // Copied because the bytes need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 0xff51afd7ed558ccdull;
    // Multiplying carries changes only towards the high bits; this folds them back into the low
    // half.
    hash ^= hash >> 32;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash ^ (hash >> 29);
}

void seal(std::vector<std::uint8_t>& bytes) {
  // The sum is taken before the mark is appended, so it covers the content alone, just as
  // unsealed() computes it.
  const std::uint64_t sum = checksum(bytes);
  bytes.insert(bytes.end(), kSealMark.begin(), kSealMark.end());
  for (int shift = 0; shift < 64; shift += 8) bytes.push_back(static_cast<std::uint8_t>(sum >> shift));
}

// The file's content without its seal, when the seal is there and matches.
std::optional<std::span<const std::uint8_t>> unsealed(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSealBytes) return std::nullopt;
  const std::size_t content = bytes.size() - kSealBytes;
  if (std::memcmp(bytes.data() + content, kSealMark.data(), kSealMark.size()) != 0) return std::nullopt;
  std::uint64_t stored = 0;
  // The sum was written lowest byte first, so it is rebuilt from the last byte down.
  for (int i = 7; i >= 0; --i) stored = stored << 8 | bytes[content + kSealMark.size() + static_cast<std::size_t>(i)];
  const std::span<const std::uint8_t> data(bytes.data(), content);
  if (checksum(data) != stored) return std::nullopt;
  return data;
}

std::uint64_t fingerprint(std::string_view source) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  const auto mix = [&hash](std::string_view bytes) {
    for (const char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  };
  // Another rasteriser may draw the same text a little differently; files kept before they
  // were sealed are not looked at again (the budget trims them away).
  const SDL_version* image = IMG_Linked_Version();
  const std::string version = std::to_string(image->major) + "." + std::to_string(image->minor) + "." + std::to_string(image->patch);
  // The version and the "sealed" tag go in ahead of the text, so a change to either gives every
  // file a new name, and files under the old names are no longer found.
  mix(version);
  mix("sealed");
  mix(source);
  return hash;
}

// Art names come from the game's own scenes; anything else is not made into a file name.
bool plainName(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

RasterStore::RasterStore(fs::path folder, std::uintmax_t budgetBytes, long worthKeeping)
    : folder_(std::move(folder)), budgetBytes_(budgetBytes), worthKeeping_(worthKeeping) {}

bool RasterStore::keeps(int width, int height) const {
  // The default limit is 256 * 256 = 65536 pixels: 256 x 256 is kept, 256 x 255 is not. An empty
  // folder turns the store off.
  return !folder_.empty() && static_cast<long>(width) * height >= worthKeeping_;
}

fs::path RasterStore::fileFor(std::string_view name, std::string_view source, int width, int height) const {
  // Sixteen hex digits and the closing zero.
  char stamp[17];
  std::snprintf(stamp, sizeof stamp, "%016llx", static_cast<unsigned long long>(fingerprint(source)));
  return folder_ / (std::string(name) + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" + stamp + kExtension);
}

// A missing file is ordinary and returns quietly. A file that cannot be read, unsealed or decoded
// is logged and removed, and the caller gets an empty result either way. `Decoded` must be empty
// by default and testable as a bool.
template <class Decoded, class Decode>
Decoded RasterStore::read(std::string_view name, std::string_view source, int width, int height, Decode decode) {
  if (!keeps(width, height) || !plainName(name)) return Decoded();
  const fs::path file = fileFor(name, source, width, height);
  // The limit is the longest QOI for this size plus the seal's 12 bytes, so an overgrown file is
  // not taken in whole.
  const TextFile read =
      readTextFile(file, static_cast<std::size_t>(maxQoiBytes(width, height) + kSealBytes), Links::Refuse);
  if (read.status == TextFile::Status::Missing) return Decoded();
  std::string why = "it cannot be read: " + read.reason;
  Decoded raster;
  if (read.status == TextFile::Status::Read) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(read.text.data()), read.text.size());
    if (const auto content = unsealed(bytes)) raster = decode(*content, why);
    else why = "it does not match its checksum";
  }
  std::error_code ec;
  if (!raster) {
    log::warning("art: the kept raster " + file.string() + " is damaged (" + why + "); rasterising '" + std::string(name) + "' again");
    fs::remove(file, ec);
    return Decoded();
  }
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used: trimmed last
  return raster;
}

// The size is that of the full raster even when `halved` is set: it names the file and decides
// whether it is looked for, and only the decoding differs.
SurfacePtr RasterStore::find(std::string_view name, std::string_view source, int width, int height, bool halved) {
  return read<SurfacePtr>(name, source, width, height, [&](std::span<const std::uint8_t> qoi, std::string& why) {
    return halved ? decodeQoiHalved(qoi, width, height, why) : decodeQoi(qoi, width, height, why);
  });
}

std::unique_ptr<SpanArt> RasterStore::findRuns(std::string_view name, std::string_view source, int width, int height) {
  return read<std::unique_ptr<SpanArt>>(name, source, width, height, [&](std::span<const std::uint8_t> qoi, std::string& why) {
    std::optional<ArtRuns> runs = decodeQoiRuns(qoi, width, height, why);
    // A null result here counts as a damaged file in read(), just as a failed decode does.
    return runs ? SpanArt::from(std::move(*runs)) : nullptr;
  });
}

void RasterStore::keep(std::string_view name, std::string_view source, SDL_Surface* raster) {
  // The same tests as in read(), so nothing is written that a lookup would refuse to look for.
  if (!writable_ || !raster || !keeps(raster->w, raster->h) || !plainName(name)) return;
  std::vector<std::uint8_t> bytes = encodeQoi(raster);
  if (bytes.empty()) return;
  seal(bytes);
  std::error_code ec;
  const fs::path file = fileFor(name, source, raster->w, raster->h);
  if (!owned_file::makeFolder(folder_, ec)) {
    stopKeeping("cannot use " + folder_.string() + " (" + ec.message() + ")");
    return;
  }
  if (!owned_file::replace(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, ec)) {
    stopKeeping("cannot write " + file.string() + " (" + ec.message() + ")");
    return;
  }
  // Trimmed after the write, so the new file counts towards the budget; the folder can exceed it
  // for a moment.
  trimToBudget();
}

void RasterStore::trimToBudget() {
  struct Kept {
    fs::path path;
    std::uintmax_t bytes;
    fs::file_time_type used;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    std::error_code fileEc;
    // Only regular files are counted or removed; the status is the entry's own, so a link is
    // skipped rather than followed.
    if (entry.symlink_status(fileEc).type() != fs::file_type::regular) continue;
    const std::uintmax_t bytes = entry.file_size(fileEc);
    if (fileEc) continue;
    kept.push_back({entry.path(), bytes, entry.last_write_time(fileEc)});
    total += bytes;
  }
  if (total <= budgetBytes_) return;
  // Oldest first. With a budget of 32 MB and files of 20, 10 and 8, the total of 38 falls to 18
  // once the oldest, of 20, is gone, and the other two stay.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& old : kept) {
    if (total <= budgetBytes_) break;
    // The total drops only when a file was really removed; after a failure the loop goes on to the
    // next oldest.
    if (fs::remove(old.path, ec)) total -= old.bytes;
  }
}

void RasterStore::stopKeeping(const std::string& reason) {
  // keep() returns at once from now on, so the warning is not repeated for every raster.
  writable_ = false;
  log::warning("art: " + reason + "; rasters are not kept for the next start");
}

}  // namespace eng::sdl

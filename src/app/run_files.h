#pragma once
// What a run reads and writes beside its store: the log file it mirrors the log into, the
// folders made for output files, the ad settings of the data folder and the voice's lines.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "platform/ad_settings.h"
#include "toolkit/voice.h"

// Mirrors the debug log into a file (and still to stderr for errors), flushed line by line so
// a killed run keeps what it wrote.
class LogFile {
 public:
  explicit LogFile(const std::string& path) : out_(path, std::ios::app) {}
  bool ok() const { return out_.good(); }
  void write(eng::log::Level level, std::string_view line);

 private:
  std::ofstream out_;
};

// Output files may name folders that do not exist yet; like the data folder, what the game
// makes for them is the player's alone.
void makeParentFolder(const std::string& path);

// DATA_DIR/ads.json, when there is one; a damaged file is named in one line and the defaults apply.
AdSettings loadAdSettings(const std::filesystem::path& dataDir);

// The voice's clips by text; without the list the game is only silent, never stopped.
Larkspur::VoiceLines loadVoiceLines(const std::filesystem::path& assetRoot);

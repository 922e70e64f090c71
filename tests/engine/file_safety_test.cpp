// Reading and writing the game's files whatever stands in their place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/owned_file.h"
#include "engine/text_file.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The browser's file system holds only what the page put there, and its mkfifo makes no pipe.
#ifdef __EMSCRIPTEN__
constexpr bool kPipes = false;
#else
constexpr bool kPipes = true;
#endif

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Follows links, so for a link this is the mode of its target. The mask drops nothing that chmod
// can set, which makes the comparisons below exact.
fs::perms modeOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; }

class FileSafetyTest : public ::testing::Test {
 protected:
  TempDir dir{"foodstall-files"};
  fs::path at(const char* name) const { return dir.path() / name; }
};

// Puts one kind of obstacle under each name and reads them all with a limit of 100 bytes. The same
// link appears twice, to show that only the Links argument decides whether it is followed.
TEST_F(FileSafetyTest, OnlyARegularFileWithinItsLimitIsRead) {
  std::ofstream(at("settings")) << "{\"a\":1}";
  // One byte over the limit that the loop passes.
  std::ofstream(at("large")) << std::string(101, 'x');
  fs::create_directory(at("folder"));
  if (kPipes) {
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  }
  // A device that delivers zeros without end: reading up to its end would not return.
  fs::create_symlink("/dev/zero", at("endless"));
  fs::create_symlink(at("settings"), at("link"));
  struct Case {
    const char* name;
    Links links;
    TextFile::Status status;
    const char* reason;
  };
  const Case cases[] = {
      {"settings", Links::Refuse, TextFile::Status::Read, ""},
      {"absent", Links::Follow, TextFile::Status::Missing, ""},
      {"folder", Links::Follow, TextFile::Status::Unreadable, "directory"},
      {"pipe", Links::Follow, TextFile::Status::Unreadable, "pipe"},  // would wait for a writer for ever
      {"endless", Links::Follow, TextFile::Status::Unreadable, "device"},
      {"large", Links::Follow, TextFile::Status::Unreadable, "larger than 100 bytes"},
      {"link", Links::Follow, TextFile::Status::Read, ""},
      {"link", Links::Refuse, TextFile::Status::Unreadable, "link"},
  };
  for (const Case& c : cases) {
    if (!kPipes && std::string_view(c.name) == "pipe") continue;
    const TextFile read = readTextFile(at(c.name), 100, c.links);
    EXPECT_EQ(read.status, c.status) << c.name;
    // An empty reason is found at position 0 of any string, so those rows ask nothing of the
    // message.
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.name << ": " << read.reason;
    if (c.status == TextFile::Status::Read) {
      EXPECT_EQ(read.text, "{\"a\":1}") << c.name;
    }
  }
}

TEST_F(FileSafetyTest, AReplacedFileIsNeverWrittenThroughALinkLeftInItsWay) {
  std::ofstream(at("outside")) << "not the game's";
  // Mode 0640 differs from the 0600 expected of the new file, so a change of mode made through the
  // link would show up below, just as changed contents would.
  fs::permissions(at("outside"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(at("outside"), at("state.json.partial"));
  std::error_code error;
  ASSERT_TRUE(owned_file::replace(at("state.json"), "{}", error)) << error.message();
  EXPECT_EQ(contents(at("state.json")), "{}");
  EXPECT_EQ(modeOf(at("state.json")), fs::perms::owner_read | fs::perms::owner_write);
  // symlink_status looks at the name itself, so a leftover link would be noticed whatever it
  // points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(at("state.json.partial"))));
  EXPECT_EQ(contents(at("outside")), "not the game's");
  EXPECT_EQ(modeOf(at("outside")), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link at the file's own name is replaced, not followed.
  fs::create_symlink(at("outside"), at("list.txt"));
  ASSERT_TRUE(owned_file::replace(at("list.txt"), "new", error)) << error.message();
  EXPECT_FALSE(fs::is_symlink(at("list.txt")));
  EXPECT_EQ(contents(at("outside")), "not the game's");
}

// The first append has to create the file and the second has to keep what is there. Behind a link,
// a refusal isn't enough: the target is read again to show that nothing got through.
TEST_F(FileSafetyTest, AnAppendedFileIsPrivateAndNeverALinkOrAPipe) {
  std::error_code error;
  ASSERT_TRUE(owned_file::append(at("events"), "one\n", error));
  ASSERT_TRUE(owned_file::append(at("events"), "two\n", error));
  EXPECT_EQ(contents(at("events")), "one\ntwo\n");
  EXPECT_EQ(modeOf(at("events")), fs::perms::owner_read | fs::perms::owner_write);

  std::ofstream(at("outside")) << "kept";
  fs::create_symlink(at("outside"), at("linked"));
  EXPECT_FALSE(owned_file::append(at("linked"), "lost\n", error));
  EXPECT_EQ(contents(at("outside")), "kept");
  if (!kPipes) return;
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(owned_file::append(at("pipe"), "lost\n", error));  // no reader: would block
}

// A link may stand higher up in the path, as data does here, but the last name must be neither a
// link to a folder nor a plain file.
TEST_F(FileSafetyTest, AFolderTheGameMakesIsItsOwnButMayStandInALinkedOne) {
  fs::create_directory(at("real"));
  fs::create_directory_symlink(at("real"), at("data"));
  std::error_code error;
  ASSERT_TRUE(owned_file::makeFolder(at("data") / "rasters" / "deeper", error)) << error.message();
  EXPECT_TRUE(fs::is_directory(at("real") / "rasters" / "deeper"));
  // rasters is only a step on the way to deeper, yet it has to be closed to others too.
  EXPECT_EQ(modeOf(at("real") / "rasters"), fs::perms::owner_all);

  fs::create_directory(at("elsewhere"));
  fs::create_directory_symlink(at("elsewhere"), at("real") / "linked");
  EXPECT_FALSE(owned_file::makeFolder(at("data") / "linked", error));
  // The temporary stream creates an empty file and closes it at once.
  std::ofstream(at("real") / "file");
  EXPECT_FALSE(owned_file::makeFolder(at("data") / "file", error));
}

}  // namespace

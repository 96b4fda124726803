#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store_files {

// Where a progress file's companions live; they must travel with it, or a
// stale log left beside a new file would be replayed into it.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
std::filesystem::path writeAheadLogOf(const std::filesystem::path& file);

// Anything but a clear "not there" counts as taken, so nothing is overwritten.
bool occupied(const std::filesystem::path& path);

// The whole file, or nothing when it can't be read.
std::optional<std::string> readWhole(const std::filesystem::path& file);

// Why a non-empty file at the progress path can't be a database at all (too
// short for a header, or a header of something else); empty when it may be one.
std::string notADatabaseReason(const std::filesystem::path& file);

struct AsideOutcome {
  std::filesystem::path target;  // set once the file itself has moved
  std::string error;             // set when something could not move
};

// Renames the file (and the log files beside it) to "<file>.<tag>-<time>".
AsideOutcome moveAside(const std::filesystem::path& file, std::string_view tag);
// True when the file's header says it keeps its changes in a write-ahead
// log; such a file never leaves a rollback journal of its own.
bool usesWriteAheadLog(const std::filesystem::path& file);

// Renames one companion ("-journal") to "<file>-journal.<tag>-<time>".
AsideOutcome moveCompanionAside(const std::filesystem::path& file, std::string_view suffix, std::string_view tag);

// Renames only the log files beside the file to "<file>-wal.<tag>-<time>" and
// the like, leaving the file where it is.
AsideOutcome moveLogsAside(const std::filesystem::path& file, std::string_view tag);

// A database library's message as one short line a player can read: the
// first line that says something, cut to a readable length.
std::string oneLine(std::string_view diagnostic);

// In plain words why a file in this place can't be written, best guess first:
// a read-only folder, a read-only file, a full disk; else the library's reason.
std::string whyNotWritable(const std::filesystem::path& file, std::string_view libraryReason);

}  // namespace engine::store_files

/*
 * Checks, reads and renames a SQLite database file and the log files SQLite keeps beside it, and
 * turns failures into sentences for a player. Renames first look for a name that is not taken,
 * then report through an outcome holding the new path, an error, or both. Calls share no state; a
 * group of renames that fails halfway stays halfway, with no step undone.
 */
#include "engine/store/StoreFiles.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine::store_files {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Every SQLite file starts with these 16 bytes, and its header is 100 bytes long.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};
constexpr std::uintmax_t kDatabaseHeaderBytes = 100;

constexpr std::size_t kMaxReasonChars = 100;
constexpr int kMaxAsideAttempts = 1000;

std::string localTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return std::string(text.data(), length);
}

// The first free name "<base>", "<base>-2", ... with no companions taken either.
fs::path freeName(const std::string& base) {
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    fs::path candidate(attempt == 1 ? base : base + "-" + std::to_string(attempt));
    bool free = !occupied(candidate);
    // The companions' names count too, because moveAside() renames them to the target's name plus
    // suffix, and a rename replaces a file already there.
    for (std::string_view suffix : kCompanionSuffixes) free = free && !occupied(withSuffix(candidate, suffix));
    if (free) return candidate;
  }
  return {};
}

bool folderRefusesWrites(const fs::path& folder) {
  if (access(folder.c_str(), W_OK) == 0) return false;
  return errno == EACCES || errno == EROFS || errno == EPERM;
}

bool diskIsFull(const fs::path& folder) {
  struct statvfs stats {};
  // f_bavail counts the blocks open to ordinary users, so a disk with just root's reserve left
  // counts as full. A failed query counts as not full.
  return statvfs(folder.c_str(), &stats) == 0 && stats.f_bavail == 0;
}

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.native() + std::string(suffix));
}

fs::path writeAheadLogOf(const fs::path& file) { return withSuffix(file, "-wal"); }

bool occupied(const fs::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as taken; so does a path
  // that can't be examined, whose type is none.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::optional<std::string> readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string notADatabaseReason(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {};
  const std::uintmax_t size = fs::file_size(file, ec);
  // An empty file passes, since SQLite treats it as a new database.
  if (ec || size == 0) return {};
  std::ifstream in(file, std::ios::binary);
  std::array<char, kDatabaseMagic.size()> head{};
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const bool magic = in.gcount() == static_cast<std::streamsize>(head.size()) &&
                     std::string_view(head.data(), head.size()) == kDatabaseMagic;
  // For example, 60 bytes that start with the magic give "it is not a database (60 bytes, cut off
  // inside the header)", while a single byte ends in "(1 byte of something else)".
  if (size < kDatabaseHeaderBytes || !magic) {
    return "it is not a database (" + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
           (magic ? ", cut off inside the header)" : " of something else)");
  }
  return {};
}

AsideOutcome moveAside(const fs::path& file, std::string_view tag) {
  AsideOutcome outcome;
  const fs::path target = freeName(file.native() + "." + std::string(tag) + "-" + localTimestamp());
  if (target.empty()) {
    outcome.error = "no free name next to it";
    return outcome;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    outcome.error = "could not rename it to " + target.string() + ": " + ec.message();
    return outcome;
  }
  // From here on a failure leaves both target and error set, so an error does not mean that the
  // file is still in its old place.
  outcome.target = target;
  for (std::string_view suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(file, suffix);
    if (!occupied(companion)) continue;
    // The companion takes the moved file's new name plus its own suffix, so SQLite still pairs
    // them: with the tag "bad", p.db-wal becomes p.db.bad-TIME-wal.
    fs::rename(companion, withSuffix(target, suffix), ec);
    if (ec) {
      outcome.error = "could not move " + companion.string() + " along with it: " + ec.message();
      return outcome;
    }
  }
  return outcome;
}

bool usesWriteAheadLog(const fs::path& file) {
  // Bytes 18 and 19 of the header: the write and read format, 2 for a log.
  constexpr std::size_t kFormatBytesEnd = 20;
  constexpr char kWriteAheadLog = 2;
  std::ifstream in(file, std::ios::binary);
  std::array<char, kFormatBytesEnd> head{};
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than 20 bytes, or one that can't be opened, counts as not using a log.
  return in.gcount() == static_cast<std::streamsize>(head.size()) && head[18] == kWriteAheadLog &&
         head[19] == kWriteAheadLog;
}

AsideOutcome moveCompanionAside(const fs::path& file, std::string_view suffix, std::string_view tag) {
  AsideOutcome outcome;
  const fs::path companion = withSuffix(file, suffix);
  const fs::path target = freeName(companion.native() + "." + std::string(tag) + "-" + localTimestamp());
  std::error_code ec;
  // Whether the companion exists is not checked first: a missing one fails in the rename and comes
  // back as an error.
  if (!target.empty()) fs::rename(companion, target, ec);
  if (target.empty() || ec) {
    outcome.error = "could not move " + companion.string() + " aside" + (ec ? ": " + ec.message() : "");
  } else {
    outcome.target = target;
  }
  return outcome;
}

AsideOutcome moveLogsAside(const fs::path& file, std::string_view tag) {
  AsideOutcome outcome;
  // Taken once, so logs moved together carry the same time.
  const std::string stamp = "." + std::string(tag) + "-" + localTimestamp();
  for (std::string_view suffix : kCompanionSuffixes) {
    const fs::path companion = withSuffix(file, suffix);
    if (!occupied(companion)) continue;
    const fs::path target = freeName(companion.native() + stamp);
    std::error_code ec;
    if (!target.empty()) fs::rename(companion, target, ec);
    if (target.empty() || ec) {
      outcome.error = "could not move " + companion.string() + " aside" + (ec ? ": " + ec.message() : "");
      return outcome;
    }
    // Just the write-ahead log's new path is reported; target stays empty on success when there
    // was no such log.
    if (suffix == "-wal") outcome.target = target;
  }
  return outcome;
}

std::string oneLine(std::string_view diagnostic) {
  std::string line;
  std::size_t start = 0;
  while (start <= diagnostic.size()) {
    const std::size_t end = std::min(diagnostic.find('\n', start), diagnostic.size());
    std::string_view candidate = diagnostic.substr(start, end - start);
    // Integrity reports open with a banner that names no fault.
    if (!candidate.empty() && candidate.find("***") == std::string_view::npos) {
      line = std::string(candidate);
      break;
    }
    start = end + 1;
  }
  for (char& c : line) {
    // Compared as unsigned, or the bytes of UTF-8 letters could count as negative and be blanked.
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  // A line of 140 bytes becomes its first 97 plus three dots, 100 in all.
  if (line.size() > kMaxReasonChars) line = line.substr(0, kMaxReasonChars - 3) + "...";
  return line.empty() ? std::string("no reason given") : line;
}

std::string whyNotWritable(const fs::path& file, std::string_view libraryReason) {
  // A bare name such as p.db has an empty parent path, which access() and statvfs() would reject.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // The folder is asked first: SQLite creates its journal there, so a writable file alone is not
  // enough.
  if (folderRefusesWrites(folder)) return "the folder " + folder.string() + " is read-only";
  if (diskIsFull(folder)) return "the disk holding " + folder.string() + " is full";
  std::error_code ec;
  if (fs::is_regular_file(file, ec) && access(file.c_str(), W_OK) != 0) return "the file " + file.string() + " is read-only";
  return file.string() + " could not be opened for writing (" + oneLine(libraryReason) + ")";
}

}  // namespace engine::store_files

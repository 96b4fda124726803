/*
 * Copies a log into a file through a sink. The constructor rolls over a big file, opens it and
 * only then registers the sink, so write never meets a null file. The destructor body removes the
 * sink before the file member closes.
 */
#include "engine/core/LogFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

std::string startLine() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S UTC", &utc);
  return "--- rickshaw started " + std::string(text.data(), length) + ", process " + std::to_string(getpid()) + " ---";
}

}  // namespace

LogFile::LogFile(Log& log, const std::filesystem::path& file) : log_(log), path_(file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // On failure file_size returns the largest uintmax_t, which passes the size test, so ec is
  // checked again after it; a missing file is thus not renamed.
  if (!ec && std::filesystem::file_size(file, ec) > kRolloverBytes && !ec) {
    std::filesystem::rename(file, std::filesystem::path(file.native() + ".old"), ec);
  }
  file_.reset(std::fopen(file.c_str(), "a"));
  if (!file_) {
    log_.warning("The log file " + file.string() + " can't be written (" + std::strerror(errno) +
                 "); the log goes to the terminal only.");
    return;
  }
  std::fprintf(file_.get(), "%s\n", startLine().c_str());
  std::fflush(file_.get());
  sink_ = log_.addSink([this](const LogLine& line) { write(line); });
}

LogFile::~LogFile() {
  // Ids from addSink start at 1, so 0 means that no sink was registered.
  if (sink_ != 0) log_.removeSink(sink_);
}

void LogFile::write(const LogLine& line) {
  std::fprintf(file_.get(), "%s: %s\n", toString(line.level), line.text.c_str());
  std::fflush(file_.get());
}

}  // namespace engine

#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Writes every line of a log, debug lines too, to a file, each line flushed
// so a killed run still leaves what it said. Appends; a file grown past
// kRolloverBytes is first renamed to "<name>.old" (replacing the one before).
class LogFile {
 public:
  static constexpr std::uintmax_t kRolloverBytes = 1024 * 1024;

  // When the file can't be opened, the log says so and nothing is written.
  LogFile(Log& log, const std::filesystem::path& file);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return static_cast<bool>(file_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
  };

  void write(const LogLine& line);

  Log& log_;
  std::filesystem::path path_;
  std::unique_ptr<std::FILE, Closer> file_;
  int sink_ = 0;
};

}  // namespace engine

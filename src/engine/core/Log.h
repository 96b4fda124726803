#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Debug: the game's own progress notes (a slider's value, a counter), kept for
// whoever reads the log file, not for the player's terminal.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's log: every line is kept with its level, so tests can read what a
// player or a maintainer would have seen, and echoed to the terminal.
class Log {
 public:
  void debug(std::string text) { write(LogLevel::Debug, std::move(text)); }
  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some kept line contains the fragment (at the given level, if any).
  bool contains(std::string_view fragment, std::optional<LogLevel> level = std::nullopt) const;
  std::size_t count(std::string_view fragment, std::optional<LogLevel> level = std::nullopt) const;
  void clear() { lines_.clear(); }

  // Info lines go to stdout, warnings and errors to stderr; debug lines only
  // when verbose, to stdout. Off by default so tests stay quiet; the
  // executable switches it on.
  void setEcho(bool echo) { echo_ = echo; }
  void setVerbose(bool verbose) { verbose_ = verbose; }

  // Every line, debug ones too, is also handed to each sink (a log file).
  // Returns an id for removeSink; a sink must be removed before it dies.
  using Sink = std::function<void(const LogLine&)>;
  int addSink(Sink sink);
  void removeSink(int id);
  // Keeps at most this many lines (oldest dropped first) so long runs stay small.
  void setCapacity(std::size_t capacity) { capacity_ = capacity; }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
  bool verbose_ = false;
  std::vector<std::pair<int, Sink>> sinks_;
  int nextSinkId_ = 1;
  std::size_t capacity_ = 100000;
};

const char* toString(LogLevel level);

}  // namespace engine

/*
 * Hands each written line to the sinks, then to the terminal when echo is on, and last to the kept
 * list that contains and count search. The verbose and echo settings touch only the terminal, so
 * sinks and the list get debug lines too. With a capacity of 0 nothing is kept, but sinks and
 * terminal still get the line.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

int Log::addSink(Sink sink) {
  sinks_.emplace_back(nextSinkId_, std::move(sink));
  return nextSinkId_++;
}

void Log::removeSink(int id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

void Log::write(LogLevel level, std::string text) {
  if (!sinks_.empty()) {
    // Sinks run while sinks_ is being walked, so a sink must not add or remove sinks.
    const LogLine line{level, text};
    for (const auto& [id, sink] : sinks_) sink(line);
  }
  if (echo_ && (level != LogLevel::Debug || verbose_)) {
    if (level == LogLevel::Info || level == LogLevel::Debug) {
      std::fprintf(stdout, "%s\n", text.c_str());
      std::fflush(stdout);
    } else {
      std::fprintf(stderr, "%s: %s\n", toString(level), text.c_str());
      std::fflush(stderr);
    }
  }
  if (capacity_ == 0) return;
  // At the default 100000 lines the oldest 50000 go in one erase, so moving the rest down is paid
  // once per 50000 writes, not on each.
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
  lines_.push_back({level, std::move(text)});
}

bool Log::contains(std::string_view fragment, std::optional<LogLevel> level) const {
  for (const auto& line : lines_) {
    if (level && line.level != *level) continue;
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::size_t Log::count(std::string_view fragment, std::optional<LogLevel> level) const {
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (level && line.level != *level) continue;
    if (line.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine

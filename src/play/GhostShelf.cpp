/*
 * Keeps one ghost file per level in a folder and replaces it only with a quicker run. Loading
 * checks the content against the level asked for, and keepIfQuicker uses that same load to find
 * the time to beat. Writing goes through a temporary file, so a failed write leaves the earlier
 * ghost in place.
 */
#include "play/GhostShelf.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace play {

namespace fs = std::filesystem;

fs::path GhostShelf::fileFor(int level) const {
  char name[32];
  std::snprintf(name, sizeof name, "level_%02d.ghost", level);
  return folder_ / name;
}

std::optional<GhostTrack> GhostShelf::load(int level, engine::Log& log) const {
  const fs::path file = fileFor(level);
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<GhostTrack> track = GhostTrack::fromText(text.str(), error);
  // The level is also stored inside the track, so a file renamed or copied from another level is
  // refused.
  if (track && track->level() == level) return track;
  if (track) error = "the ghost of level " + std::to_string(track->level());
  log.warning("Ghost not used: " + file.string() + " is " + error);
  return std::nullopt;
}

bool GhostShelf::keepIfQuicker(const GhostTrack& track, engine::Log& log) const {
  if (track.empty()) return false;
  engine::Log quiet;  // a damaged kept ghost was named when the race began
  const std::optional<GhostTrack> kept = load(track.level(), quiet);
  // An equal time keeps the older ghost. A missing or unreadable one loads as nothing, so the new
  // track replaces it.
  if (kept && kept->finishSeconds() <= track.finishSeconds()) return false;
  return write(track, log);
}

bool GhostShelf::write(const GhostTrack& track, engine::Log& log) const {
  const fs::path file = fileFor(track.level());
  // The temporary sits beside its target, which keeps the rename within one file system, and the
  // process id keeps two running games from sharing it.
  const fs::path temporary = fs::path(file).concat(".tmp-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string text = track.toText();
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                 ::fsync(::fileno(out)) == 0;
  // Closing can still report a write error, so it counts before the rename.
  if (out && std::fclose(out) != 0) written = false;
  if (written) fs::rename(temporary, file, ec);
  if (!written || ec) {
    fs::remove(temporary, ec);
    log.warning("Ghost not kept: could not write " + file.string());
    return false;
  }
  return true;
}

}  // namespace play

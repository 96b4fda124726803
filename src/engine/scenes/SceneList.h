#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// The scenes of the build, in build-index order. One scene may answer to
// several names.
class SceneList {
 public:
  struct Entry {
    int buildIndex;
    std::vector<std::string> names;
    SceneBuilder build;
  };

  // Appends a scene; returns its build index. The first name is the scene's own.
  int add(std::vector<std::string> names, SceneBuilder build);
  std::optional<int> indexOf(std::string_view name) const;
  const Entry* entry(int buildIndex) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine

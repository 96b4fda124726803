#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Log;
}

namespace packages {

// Reads optional fields of one JSON object into values that already hold
// their defaults. A field of the wrong kind or out of range is logged as
// "<file>: field '<path>' ..." and leaves the default in place.
class JsonFieldReader {
 public:
  JsonFieldReader(const nlohmann::json& object, std::string file, std::string path, engine::Log& log)
      : object_(object), file_(std::move(file)), path_(std::move(path)), log_(log) {}

  void read(const char* field, bool& value);
  void read(const char* field, int& value, int minimum, int maximum);
  void read(const char* field, float& value, float minimum, float maximum);
  void read(const char* field, std::string& value);
  void read(const char* field, std::vector<std::string>& value);
  // An enumeration stored as its number.
  template <class E>
  void readEnum(const char* field, E& value, int count) {
    int raw = static_cast<int>(value);
    read(field, raw, 0, count - 1);
    value = static_cast<E>(raw);
  }

  bool has(const char* field) const { return object_.is_object() && object_.contains(field); }
  // The reader of a nested object; a missing or non-object field reads as empty.
  JsonFieldReader child(const char* field) const;
  const std::string& file() const { return file_; }
  std::string fieldPath(const char* field) const { return path_.empty() ? field : path_ + "." + field; }
  engine::Log& log() const { return log_; }
  // Logs a complaint about a field, naming the file.
  void complain(const char* field, const std::string& what) const;

 private:
  const nlohmann::json* find(const char* field) const;

  const nlohmann::json& object_;
  std::string file_;
  std::string path_;
  engine::Log& log_;
};

// Parses a whole file; on failure logs the reason naming the file and returns null.
nlohmann::json readJsonFile(const std::string& file, engine::Log& log);

}  // namespace packages

/*
 * Fills the caller's variables from one JSON object, changing each only after the stored value has
 * passed its checks. The read overloads look a field up with find, return silently when it is
 * absent, and pass a bad value to complain, which logs its path. child opens a reader on a nested
 * object with the same log and a longer path. Readers keep a reference to their JSON, so the
 * document returned by readJsonFile must outlive them.
 */
#include "packages/vehicle/JsonFieldReader.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace packages {

namespace {
// Static because a reader stores a reference to its object; a temporary here would leave child's
// result dangling.
const nlohmann::json& emptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}
}  // namespace

const nlohmann::json* JsonFieldReader::find(const char* field) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(field);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFieldReader::complain(const char* field, const std::string& what) const {
  log_.error(file_ + ": field '" + fieldPath(field) + "' " + what + "; keeping the default");
}

void JsonFieldReader::read(const char* field, bool& value) {
  const nlohmann::json* v = find(field);
  if (!v) return;
  if (!v->is_boolean()) return complain(field, "must be true or false");
  value = v->get<bool>();
}

void JsonFieldReader::read(const char* field, int& value, int minimum, int maximum) {
  const nlohmann::json* v = find(field);
  if (!v) return;
  if (!v->is_number_integer()) return complain(field, "must be a whole number");
  // Read wide first, so that a number such as 3000000000 reaches the range check intact instead of
  // being narrowed to int beforehand.
  const auto raw = v->get<long long>();
  if (raw < minimum || raw > maximum) {
    return complain(field, "is " + std::to_string(raw) + ", outside " + std::to_string(minimum) + ".." +
                               std::to_string(maximum));
  }
  value = static_cast<int>(raw);
}

void JsonFieldReader::read(const char* field, float& value, float minimum, float maximum) {
  const nlohmann::json* v = find(field);
  if (!v) return;
  if (!v->is_number()) return complain(field, "must be a number");
  const double raw = v->get<double>();
  // Asking for "inside the range" and negating it also rejects NaN, for which both comparisons are
  // false.
  if (!(raw >= static_cast<double>(minimum) && raw <= static_cast<double>(maximum))) {
    std::ostringstream range;
    range << "is " << raw << ", outside " << minimum << ".." << maximum;
    return complain(field, range.str());
  }
  value = static_cast<float>(raw);
}

void JsonFieldReader::read(const char* field, std::string& value) {
  const nlohmann::json* v = find(field);
  if (!v) return;
  if (!v->is_string() || v->get<std::string>().empty()) return complain(field, "must be a non-empty text");
  value = v->get<std::string>();
}

void JsonFieldReader::read(const char* field, std::vector<std::string>& value) {
  const nlohmann::json* v = find(field);
  if (!v) return;
  if (!v->is_array()) return complain(field, "must be a list of texts");
  // Collected aside, so a non-text item halfway through leaves the caller's list untouched. An
  // empty array passes and replaces the default with an empty list.
  std::vector<std::string> out;
  for (const auto& item : *v) {
    if (!item.is_string()) return complain(field, "must be a list of texts");
    out.push_back(item.get<std::string>());
  }
  value = std::move(out);
}

JsonFieldReader JsonFieldReader::child(const char* field) const {
  const nlohmann::json* v = find(field);
  if (v && !v->is_object()) complain(field, "must be an object");
  // Absent and wrong-kind fields both end up on the empty object, so later reads through the child
  // find nothing and keep their defaults.
  return JsonFieldReader(v && v->is_object() ? *v : emptyObject(), file_, fieldPath(field), log_);
}

nlohmann::json readJsonFile(const std::string& file, engine::Log& log) {
  std::ifstream in(file);
  if (!in) {
    log.error(file + ": cannot be opened; using the built-in defaults");
    return nullptr;
  }
  // The last argument turns exceptions off; a syntax error then comes back as a discarded value,
  // tested next.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded()) {
    log.error(file + ": is not valid JSON; using the built-in defaults");
    return nullptr;
  }
  if (!parsed.is_object()) {
    log.error(file + ": must hold one JSON object; using the built-in defaults");
    return nullptr;
  }
  return parsed;
}

}  // namespace packages

// How the data loaders name a value they did not expect, in their
// "file: field: reason" errors ("expected a list, got the number 4").
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zen {

inline std::string DescribeJsonValue(const nlohmann::json& v) {
  using json = nlohmann::json;
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case json::value_t::string: return "the text " + v.dump();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "the number " + v.dump();
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    default: return "an unusable value";
  }
}

}  // namespace zen

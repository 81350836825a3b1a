#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// Parses the text of a content or settings file (comments allowed) into `document`. Any failure of the parser, a
// number out of range included, and a NUL byte anywhere in the text (the parser would stop reading there and ignore
// the rest) gives false with a reason that starts with "malformed JSON: ".
bool ParseJsonText(std::string_view text, nlohmann::json& document, std::string& reason);

}  // namespace Engine

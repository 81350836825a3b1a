/*
 * Turns text into a JSON document for callers that want a false return and a reason instead of an
 * exception.
 */
#include "engine/reflect/JsonText.h"

namespace Engine {

bool ParseJsonText(std::string_view text, nlohmann::json& document, std::string& reason) {
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        reason = "malformed JSON: a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    try {
        // The third argument keeps exceptions on; the handler below turns them into the reason.
        document = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::exception& failure) {
        reason = std::string("malformed JSON: ") + failure.what();
        return false;
    }
}

}  // namespace Engine

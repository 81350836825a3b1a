#pragma once

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

// The failure boundary around one engine callback: an exception escaping it is logged with the callback and the
// object's name, and the caller goes on with the next callback.
// The same boundary around work that belongs to no object: the message names what failed ("a frame hook").
template <class Call>
void SafeRun(const char* what, Call&& call) noexcept {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception in ") + what + ": " + error.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + ": unknown exception");
    }
}

template <class Call>
void SafeCall(const Object& target, const char* callback, Call&& call) noexcept {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception in ") + callback + " of '" + target.name() + "': " + error.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + callback + " of '" + target.name() + "': unknown exception");
    }
}

}  // namespace Engine

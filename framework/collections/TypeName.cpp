/*
 * Demangles a type name through the C++ ABI and joins its scopes with dots, so `A::B::C` becomes
 * `A.B.C`.
 */
#include "framework/collections/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kelvane::Collections {

std::string DottedName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    // Keeps the mangled text when demangling fails, so a name always comes back.
    std::string name = status == 0 && demangled ? demangled.get() : mangledName;
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

}  // namespace Kelvane::Collections

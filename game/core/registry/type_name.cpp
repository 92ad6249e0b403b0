/*
 * Turns a type_info into text for people, demangling through the C++ ABI where its header exists.
 */
#include "game/core/registry/type_name.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define FIZZWELL_HAS_CXXABI 1
#endif

namespace game::core {

std::string TypeName(const std::type_info& type) {
#ifdef FIZZWELL_HAS_CXXABI
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace game::core

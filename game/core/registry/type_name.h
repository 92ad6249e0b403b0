#pragma once

#include <string>
#include <typeinfo>

namespace game::core {

// A type's readable name ("game::core::PlayerSecret") for log lines; the
// compiler's mangled name where it cannot be read back.
std::string TypeName(const std::type_info& type);

}  // namespace game::core

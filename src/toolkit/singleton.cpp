/*
 * Turns a mangled type name into the bare class name that Singleton uses in its messages and for
 * its fallback object.
 */
#include "toolkit/singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Larkspur {

std::string PlainClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so free must release the result.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Larkspur

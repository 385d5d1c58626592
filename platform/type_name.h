#pragma once
// The plain name of a C++ type, as messages show it ("SoundManager_Gas").

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace rs {

template <class T>
std::string TypeName() {
    const char* mangled = typeid(T).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (name.starts_with("rs::"))
        name.erase(0, 4);
    return name;
}

}  // namespace rs

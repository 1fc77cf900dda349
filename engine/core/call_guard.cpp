// SPDX-License-Identifier: MIT
#include "engine/core/call_guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace paw {

namespace {
// Reports an exception that is being handled as one warning. reportCallFailure first reads its
// class, asks the current world whether the same call and class were reported before, and only for
// a new pair rethrows it to read its message and log it.
std::string currentExceptionClass() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "an unknown exception";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type->name();
}

std::string currentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "";
    }
}
}  // namespace

void reportCallFailure(const std::string& what) {
    const std::string cls = currentExceptionClass();
    World* w = World::current();
    // With no current world nothing remembers earlier reports, so each failure is logged.
    if (w && !w->firstTime("threw:" + what + ":" + cls)) return;
    std::string message = currentExceptionMessage();
    // A 500-character message becomes its first 197 characters plus three dots, 200 in all.
    if (message.size() > 200) message = message.substr(0, 197) + "...";
    Log::warning(what + " threw " + cls + (message.empty() ? "" : " (" + message + ")") + "; dropped, the game goes on");
}

}  // namespace paw

// SPDX-License-Identifier: MIT
#pragma once
// Checks of content the engine does not know itself (a game's own data files),
// registered by the code that reads that content and run by --validate beside the
// scenes and templates. Each returns one line per fault.
#include <functional>
#include <string>
#include <vector>

namespace paw {

using ContentCheck = std::function<std::vector<std::string>(const std::string& contentDir)>;

/// Registers a check; call from a static initialiser. Returns true.
bool addContentCheck(ContentCheck check);
/// Runs every registered check over the folder, in registration order.
std::vector<std::string> runContentChecks(const std::string& contentDir);

}  // namespace paw

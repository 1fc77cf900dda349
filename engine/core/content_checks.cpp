// SPDX-License-Identifier: MIT
#include "engine/core/content_checks.h"

#include <utility>

namespace paw {
namespace {
std::vector<ContentCheck>& checks() {
    static std::vector<ContentCheck> all;  // built before the first static registration uses it
    return all;
}
}  // namespace

bool addContentCheck(ContentCheck check) {
    checks().push_back(std::move(check));
    return true;
}

std::vector<std::string> runContentChecks(const std::string& contentDir) {
    std::vector<std::string> errors;
    for (const ContentCheck& check : checks()) {
        for (std::string& e : check(contentDir)) errors.push_back(std::move(e));
    }
    return errors;
}

}  // namespace paw

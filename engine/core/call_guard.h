// SPDX-License-Identifier: MIT
#pragma once
// The one rule for a fault in game code that the engine calls: a scheduled step, a
// hook, a tween completion or a routine that throws. The exception stops at the
// engine's boundary around that single call: it is logged as one warning naming
// what was called (class and method) and the exception's class, said once per
// world for the same call and class; the call is dropped (a repeating step is not
// repeated, a routine ends) and the frame goes on with the next entry. A child's
// game keeps running and its saved progress, written as it changes, stays intact;
// the trace and stderr still show the fault.
//
// Broken content is not a fault of the code that happened to load it: a
// ContentError (a scene or template that fails to load during play) passes
// through and ends the run with its one line and a non-zero exit, as at start-up.
#include <string>

namespace paw {

/// Logs the exception being handled (call only inside a catch block) for `what`,
/// e.g. "CatView.ratTrapComesInn" (MethodInfo::call, Routine).
void reportCallFailure(const std::string& what);

}  // namespace paw

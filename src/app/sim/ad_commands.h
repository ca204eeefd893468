// The scenario commands that script the simulated ad networks (`ads ...`, `net2 ...`; see
// docs/scenario-ads.md).
#pragma once

#include <string>

#include "app/sim/scenario.h"
#include "platform/backend.h"

namespace cs {

// Runs one `ads` or `net2` command; a command that is malformed or cannot run raises
// ScenarioError ("WHERE: what is wrong").
void RunAdCommand(const std::string& where, const ScenarioCommand& command, Backend& backend);

}  // namespace cs

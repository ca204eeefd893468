// Names that become file names: scenes (DIR/NAME.json), audio clips (ASSETS/NAME.wav) and
// pictures (assets/NAME.svg).
#pragma once

#include <string_view>

namespace cs {

// True for a non-empty name of ASCII letters, digits, '_' and '-'. Nothing else can name a
// file, so no name from a scene, a component or a user can reach outside its folder.
bool IsPlainName(std::string_view name);

}  // namespace cs

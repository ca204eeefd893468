#include "engine/guarded_work.h"

#include <string>

#include "base/trace.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/registry.h"

namespace cs {

void ReportWorkError(Trace& trace, const Component& component, std::string_view work,
                     std::string_view what) {
  std::string line = component.type().name;
  line += " on '";
  line += component.gameObject().Path();
  line += "' (";
  line += work;
  line += "): ";
  line += what;
  trace.Error(line);
}

}  // namespace cs

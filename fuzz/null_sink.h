// A trace sink that drops every entry: the fuzz targets look for crashes, not for lines.
#pragma once

#include "base/trace.h"

namespace cs::fuzz {

class NullSink : public TraceSink {
 public:
  void Write(const TraceEntry&) override {}
};

}  // namespace cs::fuzz

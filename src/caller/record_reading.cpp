/*
 * Turns stored text into a JSON object with a checked version, throwing RecordFault with a reason
 * at the first check that fails.
 */
#include "caller/record_reading.h"

#include <cstdint>
#include <string>

#include "platform/storage_service.h"

namespace cs {

nlohmann::json ParseRecord(std::string_view record, int newest) {
  if (record.size() > kMaxRecordBytes) throw RecordFault{"the record is too large"};
  // With exceptions off, bad JSON comes back as a discarded value, which the next check turns into
  // a RecordFault.
  nlohmann::json document = nlohmann::json::parse(record, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    throw RecordFault{"the record is not a JSON object"};
  }
  const nlohmann::json& version = Member(document, "version");
  if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
    throw RecordFault{"'version' is not a version number"};
  }
  // Compared as 64 bits, so a very large version is not cut down to an int that would pass.
  if (version.get<std::int64_t>() > newest) {
    throw RecordFault{"it was written by a newer version of the app"};
  }
  return document;
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) throw RecordFault{std::string("'") + name + "' is missing"};
  return *it;
}

}  // namespace cs

/*
 * Keeps the list of callers consistent while it changes, and turns it into a JSON record and back.
 * Add and Remove keep three rules, which reading a record checks as well: at least one caller,
 * `last` the id of one of them, and nextNumber above each id's number. LastUsed dereferences what
 * Find gives without a test, so code that edits the fields directly must keep these rules too. A
 * fault in a record travels as a thrown RecordFault until CallerListFromRecord turns it into a
 * reason.
 */
#include "caller/caller_list.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "caller/record_reading.h"

namespace cs {

namespace {

using nlohmann::json;

constexpr int kMaxNumber = 1000000000;

// The number of an id ("c" and a number from 1, no leading zero); 0 when `id` is not one.
int IdNumber(std::string_view id) {
  // At most ten characters follow the "c", as many as kMaxNumber has digits, so the 64-bit number
  // cannot overflow before it is compared.
  if (id.size() < 2 || id.size() > 11 || id[0] != 'c' || id[1] == '0') return 0;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(id.data() + 1, id.data() + id.size(), number);
  // from_chars stops at the first character it cannot use; the test of `end` is what refuses
  // "c12x".
  if (error != std::errc{} || end != id.data() + id.size() || number > kMaxNumber) return 0;
  return static_cast<int>(number);
}

CallerList FromVersion2(const json& document) {
  const json& callers = Member(document, "callers");
  if (!callers.is_array() || callers.empty() || callers.size() > CallerList::kMaxCallers) {
    throw RecordFault{"'callers' is not a list of 1 to 20 callers"};
  }
  // kMaxNumber + 1 is allowed: it is what Add leaves behind after giving the last possible id.
  const json& next = Member(document, "nextNumber");
  if (!next.is_number_integer() || next.get<std::int64_t>() < 2 ||
      next.get<std::int64_t>() > kMaxNumber + 1) {
    throw RecordFault{"'nextNumber' is not a number of an id"};
  }
  CallerList list;
  list.nextNumber = next.get<int>();
  // A new CallerList already holds "c1", which would clash with a stored caller of that id.
  list.callers.clear();
  for (const json& entry : callers) {
    if (!entry.is_object()) throw RecordFault{"a caller is not a JSON object"};
    const json& id = Member(entry, "id");
    const int number = id.is_string() ? IdNumber(id.get<std::string>()) : 0;
    if (number == 0) throw RecordFault{"a caller has no valid 'id'"};
    // Add will give nextNumber next, so an id at or above it could later be given twice.
    if (number >= list.nextNumber) throw RecordFault{"a caller's id is not one given yet"};
    if (list.Find(id.get<std::string>())) throw RecordFault{"two callers have the same id"};
    try {
      list.callers.push_back({id.get<std::string>(), ProfileFromJson(entry)});
    } catch (const RecordFault& fault) {
      throw RecordFault{"caller " + id.get<std::string>() + ": " + fault.what};
    }
  }
  const json& last = Member(document, "last");
  if (!last.is_string() || !list.Find(last.get<std::string>())) {
    throw RecordFault{"'last' names no caller of the list"};
  }
  list.last = last.get<std::string>();
  return list;
}

}  // namespace

const Caller* CallerList::Find(std::string_view id) const {
  auto it =
      std::find_if(callers.begin(), callers.end(), [&](const Caller& c) { return c.id == id; });
  return it == callers.end() ? nullptr : &*it;
}

Caller* CallerList::Find(std::string_view id) {
  return const_cast<Caller*>(std::as_const(*this).Find(id));
}

bool CallerList::Add(CallerProfile profile) {
  // Numbers are not reused after a removal, so they can run out even while the list has room.
  if (callers.size() >= kMaxCallers || nextNumber > kMaxNumber) return false;
  last = "c" + std::to_string(nextNumber++);
  callers.push_back({last, std::move(profile)});
  return true;
}

bool CallerList::Remove(std::string_view id) {
  auto it =
      std::find_if(callers.begin(), callers.end(), [&](const Caller& c) { return c.id == id; });
  if (it == callers.end() || callers.size() == 1) return false;
  // Compared before the erase, which invalidates `it` and destroys the id it points to.
  const bool wasLast = it->id == last;
  it = callers.erase(it);
  // With c1, c2 and c3, removing c2 passes `last` to c3, and removing c3 passes it to c2.
  if (wasLast) last = (it == callers.end() ? callers.back() : *it).id;
  return true;
}

std::vector<std::string> CallerList::media() const {
  std::vector<std::string> keys;
  for (const Caller& caller : callers) {
    for (std::string& key : caller.profile.media()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
  }
  return keys;
}

std::string CallerListToRecord(const CallerList& list) {
  json callers = json::array();
  for (const Caller& caller : list.callers) {
    json entry = {{"id", caller.id}};
    ProfileToJson(caller.profile, entry);
    callers.push_back(std::move(entry));
  }
  const json record = {{"version", CallerList::kVersion},
                       {"last", list.last},
                       {"nextNumber", list.nextNumber},
                       {"callers", std::move(callers)}};
  // The texts are valid UTF-8 where the setup screen took them; a byte that is not still
  // becomes U+FFFD rather than failing the write.
  return record.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<CallerList> CallerListFromRecord(std::string_view record, std::string& problem) {
  try {
    const json document = ParseRecord(record, CallerList::kVersion);
    if (document["version"] == 2) return FromVersion2(document);
    // Version 1: the record is the one caller.
    CallerList list;
    // The default list supplies the rest: id "c1", also the one used last, and 2 as the next
    // number.
    list.callers.front().profile = ProfileFromJson(document);
    return list;
  } catch (const RecordFault& fault) {
    problem = fault.what;
    return std::nullopt;
  }
}

}  // namespace cs

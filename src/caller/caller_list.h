// The callers the user keeps: up to 20, each with an id of its own, and the one used last.
//
// Kept as one versioned JSON record. Version 2 holds the list; a record of version 1 (one
// caller, as the app kept it before there was a list) reads as a list of that caller, so
// nothing set up then is lost. A record is read whole or not at all: any fault (not JSON, a
// wrong or future version, a caller that cannot be read, ids that repeat, a last used id that
// names no caller) gives no list and a reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caller/caller_profile.h"

namespace cs {

struct Caller {
  std::string id;  // "c" and a number; never given to another caller of the list
  CallerProfile profile;
  friend bool operator==(const Caller&, const Caller&) = default;
};

struct CallerList {
  static constexpr int kVersion = 2;
  static constexpr std::size_t kMaxCallers = 20;

  std::vector<Caller> callers{{"c1", {}}};  // never empty
  std::string last = "c1";                  // the id of the caller used last
  int nextNumber = 2;                       // the number of the next id given

  // The caller whose id is `id`; nullptr when there is none.
  const Caller* Find(std::string_view id) const;
  Caller* Find(std::string_view id);
  // The caller used last.
  const Caller& LastUsed() const { return *Find(last); }
  Caller& LastUsed() { return *Find(last); }
  // Adds `profile` as a new caller at the end and makes it the one used last; false when the
  // list is full.
  bool Add(CallerProfile profile);
  // Removes the caller `id`; the one after it (or before it, at the end) becomes the one used
  // last when it was. False when `id` is the only caller, which is kept.
  bool Remove(std::string_view id);
  // The storage keys of the media the callers name, each once.
  std::vector<std::string> media() const;

  friend bool operator==(const CallerList&, const CallerList&) = default;
};

std::string CallerListToRecord(const CallerList& list);
// The list of a record, of this version or version 1; on any fault, nothing and the reason in
// `problem`.
std::optional<CallerList> CallerListFromRecord(std::string_view record, std::string& problem);

}  // namespace cs

/*
 * Compares two texts on each update with the copies last used, and joins them into a third only
 * when one differs.
 */
#include "caller/incoming_announcement.h"

namespace cs {

void IncomingAnnouncement::Register(TypeBuilder<IncomingAnnouncement>& type) {
  type.Field("status", &IncomingAnnouncement::status)
      .Field("name", &IncomingAnnouncement::name)
      .Field("announcement", &IncomingAnnouncement::announcement);
}

void IncomingAnnouncement::Update() {
  const std::string& nowStatus = status->text;
  const std::string& nowName = name->text;
  // `made_` lets the first update write even when both texts are empty.
  if (made_ && nowStatus == status_ && nowName == name_) return;
  made_ = true;
  status_ = nowStatus;
  name_ = nowName;
  announcement->text = status_ + " from " + name_;
}

}  // namespace cs

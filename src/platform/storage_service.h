// Kept data: small text records (the caller profile) and the media the user picked, on the
// device. Keys are names ([A-Za-z0-9_-]+).
//
// A record is written all or nothing: the new text goes beside the old one and then takes its
// place, so a write that fails or is interrupted leaves the previous record whole. Media the
// user picks is checked by the backend before it is delivered (see media_limits.h) and waits
// in the backend until a record that names it is written; from then on it is kept with that
// record, and dropped once no record names it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

// A record is at most this large; a longer one is not read. Room for a full list of callers
// whose every text is as long as it may be.
inline constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

class StorageService : public Service {
 public:
  using Interface = StorageService;                     // what it is offered as
  static constexpr std::string_view kName = "storage";  // in messages

  // The record under `key`, or nothing when there is none (or nothing is kept here).
  std::optional<std::string> Read(std::string_view key) {
    trace().Call("storage.read", {key});
    return DoRead(key);
  }
  // Whether the media `key` is here: picked and waiting, or kept with a record. A record can
  // name media that has since gone (a file removed by hand, a store cleared by the browser).
  // A query, not written to the trace.
  bool HasMedia(std::string_view key) { return DoHasMedia(key); }
  // Stores `record` under `key`, with the media it names (storage keys). A refusal (storage
  // full or unavailable) raises `failed`, at once or later on a backend that stores in the
  // background, and leaves the previous record and its media as they were.
  void Write(std::string_view key, std::string_view record, const std::vector<std::string>& media) {
    trace().Call("storage.write", {key, media});
    DoWrite(key, record, media);
  }

  // Makes the photo `key` small enough to travel in a link: a JPEG of at most
  // media::kMaxLinkPictureSide pixels a side and `maxBytes` bytes (at most
  // media::kMaxLinkPictureBytes), answered by `pictureShrunk`, at once or later on a backend
  // that decodes in the background.
  void ShrinkPicture(std::string_view key, std::size_t maxBytes) {
    trace().Call("storage.shrinkPicture", {key, maxBytes});
    DoShrinkPicture(key, maxBytes);
  }
  // The answer to ShrinkPicture: the photo's key and the JPEG's bytes, empty when the photo
  // cannot be made that small or is gone.
  Event<std::string, std::string> pictureShrunk;
  // Holds `jpeg`, a picture that came in a link and passed the link's checks, as media picked
  // and waiting for a record to name it: its key, or empty when it cannot be decoded.
  std::string HoldPicture(std::string_view jpeg) {
    trace().Call("storage.holdPicture", {jpeg.size()});
    std::string key = DoHoldPicture(jpeg);
    if (key.empty()) trace().Warn("storage: a picture from a link cannot be decoded");
    return key;
  }

  // A write that was refused: the record's key and what went wrong, for the user.
  Event<std::string, std::string> failed;
  // A stored video that this device could not play, found only once it played: its key. What
  // shows it puts the caller's picture in its place.
  Event<std::string> unplayable;

 protected:
  virtual std::optional<std::string> DoRead(std::string_view key) = 0;
  virtual bool DoHasMedia(std::string_view key) = 0;
  virtual void DoWrite(std::string_view key, std::string_view record,
                       const std::vector<std::string>& media) = 0;
  virtual void DoShrinkPicture(std::string_view key, std::size_t maxBytes) = 0;
  virtual std::string DoHoldPicture(std::string_view jpeg) = 0;
  // For the backends: answers ShrinkPicture.
  void ReportShrunk(const std::string& key, const std::string& jpeg) {
    trace().Event("storage.pictureShrunk", {key, jpeg.size()});
    pictureShrunk.Raise(key, jpeg);
  }
  // For the backends: reports a refused write in the trace and to the subscribers.
  void Refuse(const std::string& key, const std::string& message) {
    trace().Event("storage.failed", {key, message});
    failed.Raise(key, message);
  }
  // For the backends: reports a stored video that failed while playing.
  void ReportUnplayable(const std::string& key) {
    trace().Event("storage.unplayable", {key});
    unplayable.Raise(key);
  }
};

}  // namespace cs

namespace cs {

// Stored media shown by a raw image: a photo, or a video that plays muted and looping. Its
// size is the one recorded when it was picked (0 x 0 when unknown).
class MediaTexture : public Texture {
 public:
  MediaTexture(std::string key, bool video, int width, int height)
      : key_(std::move(key)), video_(video), width_(width), height_(height) {}
  const std::string& key() const { return key_; }
  bool video() const { return video_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  const MediaTexture* media() const override { return this; }

 private:
  std::string key_;
  bool video_;
  int width_, height_;
};

}  // namespace cs

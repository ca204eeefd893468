/*
 * Brings an element's inputs and stored media up to date by comparing the object's controls with
 * the copy kept for that element id, and calls the page only where they differ. Input takes the
 * other way round: Typed and Chosen put the user's value into that copy, so the next Draw finds
 * nothing to send. A picker also carries the media limits, signatures and refusal texts to the
 * page as JSON.
 */
#include "platform/web/web_inputs.h"

#include <nlohmann/json.hpp>

#include "base/trace.h"
#include "engine/game_object.h"
#include "platform/media_limits.h"
#include "platform/storage_service.h"
#include "platform/web/page_calls.h"

namespace cs {

namespace {

// The signatures as [kind, offset, [bytes...]] lists.
template <std::size_t N>
nlohmann::json SignaturesJson(const std::array<media::Signature, N>& signatures) {
  nlohmann::json list = nlohmann::json::array();
  for (const media::Signature& s : signatures) {
    nlohmann::json bytes = nlohmann::json::array();
    // Where char is signed, a byte from 0x80 up would go out negative: 0xFF as -1 instead of 255.
    for (char c : s.magic) bytes.push_back(static_cast<unsigned char>(c));
    list.push_back({s.kind, s.offset, bytes});
  }
  return list;
}

// The media rules and texts, for the page's checks of a picked file.
std::string Rules() {
  return nlohmann::json{{"maxPhotoBytes", media::kMaxPhotoBytes},
                        {"maxPhotoPixels", media::kMaxPhotoPixels},
                        {"maxPhotoSide", media::kMaxPhotoSide},
                        {"maxVideoBytes", media::kMaxVideoBytes},
                        {"photoSignatures", SignaturesJson(media::kPhotoSignatures)},
                        {"videoSignatures", SignaturesJson(media::kVideoSignatures)},
                        {"photoTooLarge", media::kPhotoTooLarge},
                        {"notAPicture", media::kNotAPicture},
                        {"pictureTooManyPixels", media::kPictureTooManyPixels},
                        {"pictureUnreadable", media::kPictureUnreadable},
                        {"videoTooLarge", media::kVideoTooLarge},
                        {"notAVideo", media::kNotAVideo},
                        {"videoCannotPlay", media::kVideoCannotPlay}}
      .dump();
}

}  // namespace

bool WebInputs::Draw(const GameObject& object, int id) {
  if (const TextField* field = object.Get<TextField>()) {
    Shown& shown = shown_[id];
    // After typing, the copy holds the typed text: if it is "abc" and the field ends up with "ab",
    // they differ and "ab" is written back.
    if (field->label != shown.label || field->value != shown.value ||
        field->maxLength != shown.maxLength) {
      shown.label = field->label;
      shown.value = field->value;
      shown.maxLength = field->maxLength;
      js_input_text(id, shown.label.c_str(), shown.value.c_str(), shown.maxLength);
    }
  }
  if (const Choice* choice = object.Get<Choice>()) {
    Shown& shown = shown_[id];
    // One string stands for the whole list, so a changed, added or reordered option shows up in a
    // single comparison.
    std::string options = nlohmann::json(choice->options).dump();
    if (choice->label != shown.label || options != shown.options ||
        choice->selected != shown.selected) {
      shown.label = choice->label;
      shown.options = std::move(options);
      shown.selected = choice->selected;
      js_input_choice(id, shown.label.c_str(), shown.options.c_str(), shown.selected);
    }
  }
  if (const FilePicker* picker = object.Get<FilePicker>()) {
    Shown& shown = shown_[id];
    // The flag gets a picker with an empty label drawn, since a fresh copy's label is empty too.
    if (!shown.picker || picker->label != shown.label) {
      shown.picker = true;
      shown.label = picker->label;
      js_input_picker(id, shown.label.c_str(), picker->accept == FilePicker::Accept::Video,
                      Rules().c_str());
    }
  }
  const RawImage* raw = object.Get<RawImage>();
  const MediaTexture* media = raw && raw->texture ? raw->texture->media() : nullptr;
  if (media == nullptr) {
    // Forgetting the key makes the same media draw again when it returns; find avoids adding an
    // entry for an element that has none.
    if (auto it = shown_.find(id); it != shown_.end()) it->second.media.clear();
    return false;
  }
  Shown& shown = shown_[id];
  if (media->key() != shown.media) {
    shown.media = media->key();
    js_media_raw(id, shown.media.c_str(), media->video() ? 1 : 0, raw->placeholder.c_str());
  }
  // True even when nothing was written: the element still shows the stored media.
  return true;
}

}  // namespace cs

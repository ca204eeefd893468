/*
 * Draws the controls' state into their page elements, calling the page only when something differs
 * from what was last sent. Each control has a Shown record with those last values: Draw compares,
 * stores the new values, then sends them. A field left out of the record would change without the
 * page hearing of it. DrawFields does the same for controls described as JSON, comparing the whole
 * text.
 */
#include "platform/web/web_controls.h"

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "platform/media_limits.h"
#include "platform/storage_service.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_camera.h"

namespace cs {

namespace {

// The signatures as [kind, offset, [bytes...]] lists.
template <std::size_t N>
nlohmann::json SignaturesJson(const std::array<media::Signature, N>& signatures) {
  // Made an array explicitly, so that no signatures give [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const media::Signature& s : signatures) {
    nlohmann::json bytes = nlohmann::json::array();
    // Plain char may be signed: without the cast a byte 0xFF would go out as -1 instead of 255.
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
                        {"maxSoundBytes", media::kMaxSoundBytes},
                        {"maxSoundSeconds", media::kMaxRingtoneSeconds},
                        {"photoSignatures", SignaturesJson(media::kPhotoSignatures)},
                        {"videoSignatures", SignaturesJson(media::kVideoSignatures)},
                        {"soundSignatures", SignaturesJson(media::kSoundSignatures)},
                        {"photoTooLarge", media::kPhotoTooLarge},
                        {"notAPicture", media::kNotAPicture},
                        {"pictureTooManyPixels", media::kPictureTooManyPixels},
                        {"pictureUnreadable", media::kPictureUnreadable},
                        {"videoTooLarge", media::kVideoTooLarge},
                        {"notAVideo", media::kNotAVideo},
                        {"videoCannotPlay", media::kVideoCannotPlay},
                        {"soundTooLarge", media::kSoundTooLarge},
                        {"notASound", media::kNotASound},
                        {"soundCannotPlay", media::kSoundCannotPlay},
                        {"soundTooLong", media::kRingtoneTooLong}}
      .dump();
}

}  // namespace

void WebControl<Text>::Draw(const Text& text, Shown& shown, const WebElement& element) {
  if (text.text == shown.text && text.fontSize == shown.fontSize &&
      text.minFontSize == shown.minFontSize) {
    return;
  }
  shown.text = text.text;
  shown.fontSize = text.fontSize;
  shown.minFontSize = text.minFontSize;
  js_dom_text(element.id, shown.text.c_str(), shown.fontSize, shown.minFontSize);
}

void WebControl<Button>::Draw(const Button& button, Shown& shown, const WebElement& element) {
  if (button.label == shown.label) return;
  shown.label = button.label;
  js_dom_label(element.id, shown.label.c_str());
}

void WebControl<Image>::Draw(const Image& image, Shown& shown, const WebElement& element) {
  // The drawn flag forces the first draw even if the sprite equals the record's initial value. A
  // new sprite is always followed by its tint, also when the colour stayed the same.
  const bool newSprite = image.sprite != shown.sprite || !shown.drawn;
  if (newSprite) {
    shown.sprite = image.sprite;
    js_dom_sprite(element.id, shown.sprite.c_str());
  }
  if (newSprite || image.color != shown.color) {
    shown.color = image.color;
    shown.drawn = true;
    const Rgba& c = shown.color;
    js_dom_tint(element.id, c.r, c.g, c.b, c.a);
  }
}

void WebControl<RawImage>::Draw(const RawImage& raw, Shown& shown, const WebElement& element) {
  // Media wins over the camera, and the camera over the placeholder. While media shows, only a
  // change of its key reaches the page.
  if (const MediaTexture* media = raw.texture ? raw.texture->media() : nullptr) {
    if (media->key() != shown.media) {
      shown.media = media->key();
      shown.texture = -1;  // the camera or placeholder is drawn again once the media is gone
      js_media_raw(element.id, shown.media.c_str(), media->video() ? 1 : 0,
                   raw.placeholder.c_str());
    }
    return;
  }
  // Forgotten here, so the same media is sent again if it comes back after a camera or
  // placeholder.
  shown.media.clear();
  // Every camera texture of the web backend is a WebCameraTexture.
  const auto* camera =
      static_cast<const WebCameraTexture*>(raw.texture ? raw.texture->camera() : nullptr);
  // The camera's picture while its stream plays, else the placeholder.
  const int texture = camera != nullptr && camera->live() ? camera->id() : 0;
  // Texture 0 stands for no camera. When camera 3 stops, texture goes from 3 to 0 and the
  // placeholder is drawn; after media the record holds -1, which matches neither, so the draw
  // always happens.
  if (texture == shown.texture && raw.placeholder == shown.placeholder) return;
  shown.texture = texture;
  shown.placeholder = raw.placeholder;
  js_dom_raw(element.id, texture, shown.placeholder.c_str());
}

void WebControl<TextField>::Draw(const TextField& field, Shown& shown, const WebElement& element) {
  // The page call takes all five values together, so a change in one resends the others too.
  if (field.label == shown.label && field.value == shown.value &&
      field.maxLength == shown.maxLength && field.lines == shown.lines &&
      field.error == shown.error) {
    return;
  }
  shown.label = field.label;
  shown.value = field.value;
  shown.maxLength = field.maxLength;
  shown.lines = field.lines;
  shown.error = field.error;
  js_input_text(element.id, shown.label.c_str(), shown.value.c_str(), shown.maxLength, shown.lines,
                shown.error.c_str());
}

void WebControl<Choice>::Draw(const Choice& choice, Shown& shown, const WebElement& element) {
  // Serialised on every draw, since the list is compared as its JSON text: options A and B become
  // ["A","B"], and a reordered list counts as a change.
  std::string options = nlohmann::json(choice.options).dump();
  if (choice.label == shown.label && options == shown.options &&
      choice.selected == shown.selected) {
    return;
  }
  shown.label = choice.label;
  shown.options = std::move(options);
  shown.selected = choice.selected;
  js_input_choice(element.id, shown.label.c_str(), shown.options.c_str(), shown.selected);
}

// The caller keeps `shown` between calls, one string per control. A dump is never empty, so
// starting from an empty string makes the first call draw. JSON objects keep their keys sorted, so
// the order in which fields were added causes no redraw. The key is not compared: it must stay the
// same for a given record.
void DrawFields(int id, std::string_view key, const nlohmann::json& fields, std::string& shown) {
  std::string text = fields.dump();
  if (text == shown) return;
  shown = std::move(text);
  js_control_draw(id, std::string(key).c_str(), shown.c_str());
}

void WebControl<FilePicker>::Draw(const FilePicker& picker, Shown& shown,
                                  const WebElement& element) {
  if (shown.drawn && picker.label == shown.label) return;
  shown.drawn = true;
  shown.label = picker.label;
  // Indexed by the numeric value of picker.accept, so the order here must follow that enum, and a
  // new enumerator needs an entry.
  constexpr const char* kAccepts[] = {"image", "video", "sound"};
  // The rules are built only when the picker is really drawn; the temporary string lives until the
  // call returns.
  js_input_picker(element.id, shown.label.c_str(), kAccepts[static_cast<int>(picker.accept)],
                  Rules().c_str());
}

}  // namespace cs

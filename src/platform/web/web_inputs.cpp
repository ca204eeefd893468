#include "platform/web/web_inputs.h"

#include <emscripten/emscripten.h>

#include "engine/game_object.h"
#include "engine/trace.h"
#include "platform/media_limits.h"
#include "platform/storage_service.h"

namespace cs {

namespace {

EM_JS(void, js_input_text, (int id, const char* label, const char* value, int maxLength),
      { CallStageWeb.inputs.text(id, UTF8ToString(label), UTF8ToString(value), maxLength); });
EM_JS(void, js_input_choice, (int id, const char* label, const char* options, int selected), {
  CallStageWeb.inputs.choice(id, UTF8ToString(label), JSON.parse(UTF8ToString(options)), selected);
});
EM_JS(void, js_input_picker, (int id, const char* label, int video, const char* rules), {
  CallStageWeb.inputs.picker(id, UTF8ToString(label), video != 0, JSON.parse(UTF8ToString(rules)));
});
EM_JS(void, js_media_raw, (int id, const char* key, int video, const char* placeholder),
      { CallStageWeb.inputs.media(id, UTF8ToString(key), video != 0, UTF8ToString(placeholder)); });

// The media rules and texts, for the page's checks of a picked file.
std::string Rules() {
  std::string json = "{\"maxPhotoBytes\":" + std::to_string(media::kMaxPhotoBytes) +
                     ",\"maxPhotoSide\":" + std::to_string(media::kMaxPhotoSide) +
                     ",\"maxVideoBytes\":" + std::to_string(media::kMaxVideoBytes);
  for (auto [name, text] : {std::pair{"photoTooLarge", media::kPhotoTooLarge},
                            std::pair{"notAPicture", media::kNotAPicture},
                            std::pair{"pictureUnreadable", media::kPictureUnreadable},
                            std::pair{"videoTooLarge", media::kVideoTooLarge},
                            std::pair{"videoUnplayable", media::kVideoUnplayable}}) {
    json += ",\"";
    json += name;
    json += "\":";
    AppendJsonString(json, text);
  }
  return json + "}";
}

}  // namespace

bool WebInputs::Draw(const GameObject& object, int id) {
  if (const TextField* field = object.Get<TextField>()) {
    Shown& shown = shown_[id];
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
    std::string options;
    TraceArg(choice->options).AppendTo(options);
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
    if (auto it = shown_.find(id); it != shown_.end()) it->second.media.clear();
    return false;
  }
  Shown& shown = shown_[id];
  if (media->key() != shown.media) {
    shown.media = media->key();
    js_media_raw(id, shown.media.c_str(), media->video() ? 1 : 0, raw->placeholder.c_str());
  }
  return true;
}

}  // namespace cs

// The web side of the controls in engine/controls.h: how the web screen draws each one on its
// object's element, through the page's drawing of it in web/controls.js.
//
// WebControl<C> holds what the element shows of a control C (`Shown`, so a frame writes only
// what changed) and `Draw`, which brings it up to date. The screen draws an object's controls
// when the object has changed (GameObject::changed), and on every frame while `Watched`, where
// a control has it, says the control shows what changes without the object (a camera's
// picture). A control the user enters also has `Entered`, which records the value the user's
// input has left in the element, so the element is not written again with the value it has
// just sent. The web screen finds them through the list of controls. A control with no
// WebControl of its own that lists the fields it shows (ControlTraits::shown) is drawn from them:
// the page's drawing of the control's key in web/controls.js is given them, as a JSON object,
// whenever one changes. A control with neither is not drawn: the screen says so in the log, once.
//
// Implements: a text with its font size; a button's label (the element is a <button>, whose
// taps run the bindings); an image's picture and its tint (all four channels); a raw image as
// the camera's <video> while its stream plays, a stored photo as an <img>, a stored video as a
// muted, looping <video> (the placeholder picture when it cannot play), else the placeholder
// picture; a text field as a labelled <input> with its maximum length; a choice as a labelled
// <select>; from the fields it shows, a list view as a list of entries, each with its buttons;
// a file picker as a button over <input type="file"> accepting images, videos or sounds, whose
// file the page checks (media_limits.h) and stores before the engine hears of it. An
// aspect-ratio fitter shapes the element's rectangle (engine/layout.h) and an audio source is
// played by WebAudio: neither draws anything of its own.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/controls.h"

namespace cs {

class GameObject;

// The element a control is drawn on: its id on the page and its object.
struct WebElement {
  int id;
  const GameObject& object;
};

template <class C>
struct WebControl;

template <class C>
concept DrawnOnWeb = requires {
  typename WebControl<C>::Shown;
};

// What an element shows of a control C: nothing for a control the web does not draw.
template <class C>
struct WebShownOf {
  struct type {};
};
template <DrawnOnWeb C>
struct WebShownOf<C> {
  using type = typename WebControl<C>::Shown;
};
template <class C>
using WebShown = typename WebShownOf<C>::type;

template <>
struct WebControl<Text> {
  struct Shown {
    std::string text;
    float fontSize = -1;
    float minFontSize = -1;
  };
  static void Draw(const Text& text, Shown& shown, const WebElement& element);
};

template <>
struct WebControl<Button> {
  struct Shown {
    std::string label;
  };
  static void Draw(const Button& button, Shown& shown, const WebElement& element);
};

template <>
struct WebControl<Image> {
  struct Shown {
    bool drawn = false;
    std::string sprite;
    Rgba color;
  };
  static void Draw(const Image& image, Shown& shown, const WebElement& element);
};

template <>
struct WebControl<RawImage> {
  struct Shown {
    std::string media;  // the stored media's key, while it shows one
    int texture = -1;   // else the camera texture's id, 0 for the placeholder
    std::string placeholder;
  };
  static void Draw(const RawImage& raw, Shown& shown, const WebElement& element);
  // A camera's stream starts and stops without a change to the object: it is looked at again
  // on every frame.
  static bool Watched(const RawImage& raw) { return raw.texture && raw.texture->camera(); }
};

template <>
struct WebControl<TextField> {
  struct Shown {
    std::string label, value, error;
    int maxLength = -1, lines = 0;
  };
  static void Draw(const TextField& field, Shown& shown, const WebElement& element);
  static void Entered(const TextField& field, Shown& shown) { shown.value = field.value; }
};

template <>
struct WebControl<Choice> {
  struct Shown {
    std::string label, options;
    int selected = -1;
  };
  static void Draw(const Choice& choice, Shown& shown, const WebElement& element);
  static void Entered(const Choice& choice, Shown& shown) { shown.selected = choice.selected; }
};

template <>
struct WebControl<FilePicker> {
  struct Shown {
    bool drawn = false;
    std::string label;
  };
  static void Draw(const FilePicker& picker, Shown& shown, const WebElement& element);
};

// A list entry as the page reads it: [text, detail].
inline void to_json(nlohmann::json& out, const ListEntry& entry) {
  out = {entry.text, entry.detail};
}

// Draws `fields` (a JSON object) on element `id` with the page's drawing of `key`, unless they
// are what `shown` holds, the fields it drew last.
void DrawFields(int id, std::string_view key, const nlohmann::json& fields, std::string& shown);

template <ShowsFields C>
struct WebControl<C> {
  struct Shown {
    std::string fields;
  };
  static void Draw(const C& control, Shown& shown, const WebElement& element) {
    nlohmann::json fields = nlohmann::json::object();
    std::apply(
        [&](const auto&... field) {
          ((fields[std::string(field.name)] = control.*field.member), ...);
        },
        ControlTraits<C>::shown);
    DrawFields(element.id, ControlTraits<C>::key, fields, shown.fields);
  }
};

// A control that shows nothing of its own on the element.
struct WebDrawsNothing {
  struct Shown {};
  template <class C>
  static void Draw(const C&, Shown&, const WebElement&) {}
};
template <>
struct WebControl<AspectRatioFitter> : WebDrawsNothing {};  // it shapes the rectangle
template <>
struct WebControl<AudioSource> : WebDrawsNothing {};  // WebAudio plays it

}  // namespace cs

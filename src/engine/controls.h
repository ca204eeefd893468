// UI controls: plain data held by scene objects and drawn by the backends.
//
// Components change these values; each backend reads them when it renders. An object holds
// at most one control of each kind (see GameObject::Get).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/audio_source.h"
#include "base/texture.h"
#include "engine/math_types.h"

namespace cs {

class Component;
class GameObject;
struct OperationInfo;

// A text label.
struct Text {
  std::string text;
  float fontSize = 24;  // pixels
};

// Shows a texture: the live camera picture, or the scene's placeholder picture until a
// component gives it one.
struct RawImage {
  std::string placeholder;  // asset name of the picture shown while no texture is set
  std::shared_ptr<Texture> texture;
};

// A tinted image: a solid colour, or a picture (asset name) tinted by the colour.
struct Image {
  Rgba color{1, 1, 1, 1};
  std::string sprite;
};

// Sizes its object's rectangle to a width/height ratio inside the parent.
struct AspectRatioFitter {
  enum class Mode { FitInParent, EnvelopeParent };
  Mode mode = Mode::EnvelopeParent;
  float aspectRatio = 1;
};

// One action of a button, run in order on a press.
struct ButtonBinding {
  enum class Kind { Call, Activate, Deactivate };
  Kind kind = Kind::Call;
  std::string target;     // object path: the object that carries the component, or to (de)activate
  std::string component;  // Kind::Call: component type name
  std::string operation;  // Kind::Call: public operation name
  bool hasArgument = false;
  std::string argument;  // Kind::Call: the text argument, when hasArgument
  // Resolved by the scene loader, which checks that they exist: the target object and, for
  // Kind::Call, its component and that component's operation.
  GameObject* object = nullptr;
  Component* receiver = nullptr;
  const OperationInfo* call = nullptr;
};

struct Button {
  std::string label;
  std::vector<ButtonBinding> bindings;
};

// A one-line text the user types, with its label. `maxLength` counts characters (0: no
// limit); typed text beyond it is cut there.
struct TextField {
  std::string label;
  std::string value;
  int maxLength = 0;
};

// One of a few options, each with its label; `selected` is an index into `options`.
struct Choice {
  std::string label;
  std::vector<std::string> options;
  int selected = 0;
};

// A file the user picked, after the backend has checked and stored it: either a media item
// (its storage key, kind and size in pixels) or the reason it was refused.
struct PickedFile {
  std::string fileName;
  std::string media;  // storage key; empty when refused
  int width = 0, height = 0;
  std::string error;  // what is wrong with the file, for the user; empty when accepted
};

// A button that picks a file from the device: a picture or a video.
struct FilePicker {
  enum class Accept { Image, Video };
  std::string label;
  Accept accept = Accept::Image;
  PickedFile picked;  // the latest pick
  int picks = 0;      // how many files were picked so far; a component compares it
};

}  // namespace cs

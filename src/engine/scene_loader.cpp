#include "engine/scene_loader.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/excerpt.h"
#include "base/json_position.h"
#include "base/json_read.h"
#include "base/names.h"
#include "base/text_file.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/path_index.h"
#include "engine/registry.h"
#include "platform/services.h"

namespace cs {

namespace {

using nlohmann::json;

// Whether the text's arrays and objects nest deeper than `limit`: one pass over the bytes,
// brackets inside strings aside. The JSON library's own depth hook makes parsing quadratic.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

class SceneBuilder : public SceneResolver {
 public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}

  BuiltScene Build(std::string_view text) {
    if (NestsDeeperThan(text, kMaxDepth)) {
      throw ReadError("the JSON nests deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    json document;
    try {
      document = json::parse(text);
    } catch (const json::exception& error) {
      throw ReadError(JsonParseProblem(text, error));
    }
    Expect(document.is_object(), "", "a scene must be a JSON object");
    CheckKeys(document, "", {"objects"});
    Expect(document.contains("objects") && document["objects"].is_array(), "",
           "'objects' must be a list of objects");
    const json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const std::string where = "/objects/" + std::to_string(i);
      auto root = std::make_unique<GameObject>(engine_, ReadName(objects[i], where), nullptr);
      ReadObject(*root, objects[i], where);
      scene_.roots.push_back(std::move(root));
    }
    // References resolve once every object exists.
    for (auto& step : deferred_) step();
    return std::move(scene_);
  }

  // Real scenes nest a few levels deep. Deeper text is refused before it is parsed: copying
  // JSON values and walking the object tree both recurse, and would run out of stack.
  static constexpr int kMaxDepth = 128;

  // Called only once every object exists: the index is built on the first call.
  GameObject* FindObject(std::string_view path) override {
    if (!paths_) paths_.emplace(scene_.roots);
    return paths_->Find(path);
  }

  std::shared_ptr<AudioClip> LoadClip(std::string_view name) override {
    AudioService* audio = engine_.services().Find<AudioService>();
    if (audio == nullptr) throw ReadError("no audio service is provided here to load clips");
    return audio->LoadClip(name);
  }

 private:
  // A problem at a JSON location ("" is the document itself, written "/").
  static void Expect(bool condition, const std::string& where, const std::string& what) {
    if (!condition) throw ReadError(where.empty() ? "/" : where, what);
  }
  void CheckKeys(const json& node, const std::string& where,
                 std::initializer_list<std::string_view> allowed) const {
    if (const std::string* key = FirstUnknownKey(node, allowed)) {
      throw ReadError(where + "/" + *key, "unknown key " + QuoteExcerpt(*key));
    }
  }
  // Reads a value with one of the shared field checks, whose errors get the value's location.
  template <class Read>
  static auto Checked(const std::string& where, Read&& read) {
    try {
      return read();
    } catch (ReadError& error) {
      error.Within(where);
      throw;
    }
  }

  std::string ReadName(const json& node, const std::string& where) const {
    Expect(node.is_object(), where, "an object must be a JSON object");
    Expect(node.contains("name") && node["name"].is_string(), where,
           "an object needs a 'name' text");
    const auto name = node["name"].get<std::string>();
    Expect(!name.empty() && name.find('/') == std::string::npos, where + "/name",
           "an object name must be non-empty and hold no '/'");
    return name;
  }

  template <std::size_t N>
  void ReadFloats(const json& node, const std::string& where, float (&out)[N],
                  float (*read)(const json&, std::string_view) = ReadJsonFloat) const {
    Expect(node.is_array() && node.size() == N, where,
           "expected a list of " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < N; ++i) {
      out[i] = Checked(where + "/" + std::to_string(i), [&] { return read(node[i], "a number"); });
    }
  }
  float ReadFloat(const json& node, const std::string& where) const {
    return Checked(where, [&] { return ReadJsonFloat(node, "a number"); });
  }
  // A picture's name, which names a file in the assets folder.
  std::string ReadPictureName(const json& node, const std::string& where) const {
    std::string name = ReadText(node, where);
    Expect(IsPlainName(name), where, "no picture named " + QuoteExcerpt(name));
    return name;
  }
  std::string ReadText(const json& node, const std::string& where) const {
    Expect(node.is_string(), where, "expected a text");
    return node.get<std::string>();
  }
  bool ReadFlag(const json& node, const std::string& where) const {
    Expect(node.is_boolean(), where, "expected true or false");
    return node.get<bool>();
  }

  void ReadObject(GameObject& object, const json& node, const std::string& where) {
    CheckKeys(node, where,
              {"name", "active", "rect", "style", "scale", "rotation", "text", "rawImage", "image",
               "aspectRatioFitter", "button", "audioSource", "textField", "choice", "filePicker",
               "components", "children"});
    if (node.contains("active")) {
      object.SetActiveInitially(ReadFlag(node["active"], where + "/active"));
    }
    if (node.contains("style")) object.style = ReadText(node["style"], where + "/style");
    if (node.contains("rect")) ReadRect(object, node["rect"], where + "/rect");
    if (node.contains("scale")) {
      float v[3];
      ReadFloats(node["scale"], where + "/scale", v);
      object.rect().localScale = Vec3{v[0], v[1], v[2]};
    }
    if (node.contains("rotation")) {
      float v[3];
      ReadFloats(node["rotation"], where + "/rotation", v);
      object.rect().localRotation = Vec3{v[0], v[1], v[2]};
    }
    ReadControls(object, node, where);
    if (node.contains("children")) {
      const json& children = node["children"];
      Expect(children.is_array(), where + "/children", "'children' must be a list");
      for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string at = where + "/children/" + std::to_string(i);
        GameObject& child = object.AddChild(ReadName(children[i], at));
        ReadObject(child, children[i], at);
      }
    }
    if (node.contains("components")) ReadComponents(object, node["components"], where);
  }

  void ReadRect(GameObject& object, const json& node, const std::string& where) {
    Expect(node.is_object(), where, "'rect' must be a JSON object");
    CheckKeys(node, where, {"anchorMin", "anchorMax", "offsetMin", "offsetMax", "landscape"});
    RectTransform& rect = object.rect();
    ReadLayout(node, where, rect.layout);
    if (node.contains("landscape")) {
      const std::string at = where + "/landscape";
      const json& variant = node["landscape"];
      Expect(variant.is_object(), at, "'landscape' must be a JSON object");
      CheckKeys(variant, at, {"anchorMin", "anchorMax", "offsetMin", "offsetMax"});
      // Keys it leaves out are the portrait ones.
      ReadLayout(variant, at, rect.landscape.emplace(rect.layout));
    }
    object.hasRect = true;
  }

  void ReadLayout(const json& node, const std::string& where, RectLayout& layout) {
    if (node.contains("anchorMin"))
      ReadFloats(node["anchorMin"], where + "/anchorMin", layout.anchorMin);
    if (node.contains("anchorMax"))
      ReadFloats(node["anchorMax"], where + "/anchorMax", layout.anchorMax);
    if (node.contains("offsetMin"))
      ReadFloats(node["offsetMin"], where + "/offsetMin", layout.offsetMin);
    if (node.contains("offsetMax"))
      ReadFloats(node["offsetMax"], where + "/offsetMax", layout.offsetMax);
  }

  void ReadControls(GameObject& object, const json& node, const std::string& where) {
    if (node.contains("text")) {
      const std::string at = where + "/text";
      const json& t = node["text"];
      Expect(t.is_object(), at, "'text' must be a JSON object");
      CheckKeys(t, at, {"text", "fontSize"});
      Text& text = object.Add<Text>();
      if (t.contains("text")) text.text = ReadText(t["text"], at + "/text");
      if (t.contains("fontSize")) text.fontSize = ReadFloat(t["fontSize"], at + "/fontSize");
    }
    if (node.contains("rawImage")) {
      const std::string at = where + "/rawImage";
      const json& r = node["rawImage"];
      Expect(r.is_object(), at, "'rawImage' must be a JSON object");
      CheckKeys(r, at, {"placeholder"});
      RawImage& raw = object.Add<RawImage>();
      if (r.contains("placeholder"))
        raw.placeholder = ReadPictureName(r["placeholder"], at + "/placeholder");
    }
    if (node.contains("image")) {
      const std::string at = where + "/image";
      const json& i = node["image"];
      Expect(i.is_object(), at, "'image' must be a JSON object");
      CheckKeys(i, at, {"color", "sprite"});
      Image& image = object.Add<Image>();
      if (i.contains("color")) {
        float c[4];
        ReadFloats(i["color"], at + "/color", c, ReadJsonColourChannel);
        image.color = Rgba{c[0], c[1], c[2], c[3]};
      }
      if (i.contains("sprite")) image.sprite = ReadPictureName(i["sprite"], at + "/sprite");
    }
    if (node.contains("aspectRatioFitter")) {
      const std::string at = where + "/aspectRatioFitter";
      const json& f = node["aspectRatioFitter"];
      Expect(f.is_object(), at, "'aspectRatioFitter' must be a JSON object");
      CheckKeys(f, at, {"mode", "aspectRatio"});
      AspectRatioFitter& fitter = object.Add<AspectRatioFitter>();
      if (f.contains("aspectRatio"))
        fitter.aspectRatio = ReadFloat(f["aspectRatio"], at + "/aspectRatio");
      if (f.contains("mode")) {
        const std::string mode = ReadText(f["mode"], at + "/mode");
        Expect(mode == "fitInParent" || mode == "envelopeParent", at + "/mode",
               "mode must be 'fitInParent' or 'envelopeParent'");
        fitter.mode = mode == "fitInParent" ? AspectRatioFitter::Mode::FitInParent
                                            : AspectRatioFitter::Mode::EnvelopeParent;
      }
    }
    if (node.contains("button")) ReadButton(object, node["button"], where + "/button");
    ReadInputs(object, node, where);
    if (node.contains("audioSource")) {
      const std::string at = where + "/audioSource";
      const json& a = node["audioSource"];
      Expect(a.is_object(), at, "'audioSource' must be a JSON object");
      CheckKeys(a, at, {"clip", "volume", "loop", "playOnAwake"});
      AudioSource& source = object.Add<AudioSource>();
      if (a.contains("volume")) source.volume = ReadFloat(a["volume"], at + "/volume");
      if (a.contains("loop")) source.loop = ReadFlag(a["loop"], at + "/loop");
      if (a.contains("playOnAwake"))
        source.playOnAwake = ReadFlag(a["playOnAwake"], at + "/playOnAwake");
      if (a.contains("clip")) {
        const std::string name = ReadText(a["clip"], at + "/clip");
        source.clip = Checked(at + "/clip", [&] { return LoadClip(name); });
        Expect(source.clip != nullptr, at + "/clip", "no audio clip named " + QuoteExcerpt(name));
      }
    }
  }

  void ReadInputs(GameObject& object, const json& node, const std::string& where) {
    if (node.contains("textField")) {
      const std::string at = where + "/textField";
      const json& t = node["textField"];
      Expect(t.is_object(), at, "'textField' must be a JSON object");
      CheckKeys(t, at, {"label", "text", "maxLength"});
      TextField& field = object.Add<TextField>();
      if (t.contains("label")) field.label = ReadText(t["label"], at + "/label");
      if (t.contains("text")) field.value = ReadText(t["text"], at + "/text");
      if (t.contains("maxLength")) {
        Expect(t["maxLength"].is_number_integer() && t["maxLength"].get<std::int64_t>() >= 0 &&
                   t["maxLength"].get<std::int64_t>() <= 100000,
               at + "/maxLength", "expected a whole number from 0 to 100000");
        field.maxLength = t["maxLength"].get<int>();
      }
    }
    if (node.contains("choice")) {
      const std::string at = where + "/choice";
      const json& c = node["choice"];
      Expect(c.is_object(), at, "'choice' must be a JSON object");
      CheckKeys(c, at, {"label", "options", "selected"});
      Choice& choice = object.Add<Choice>();
      if (c.contains("label")) choice.label = ReadText(c["label"], at + "/label");
      Expect(c.contains("options") && c["options"].is_array() && !c["options"].empty(),
             at + "/options", "a choice needs a non-empty list of option labels");
      for (std::size_t i = 0; i < c["options"].size(); ++i) {
        choice.options.push_back(ReadText(c["options"][i], at + "/options/" + std::to_string(i)));
      }
      if (c.contains("selected")) {
        const json& s = c["selected"];
        Expect(s.is_number_integer() && s.get<std::int64_t>() >= 0 &&
                   s.get<std::int64_t>() < static_cast<std::int64_t>(choice.options.size()),
               at + "/selected", "expected the index of one of the options");
        choice.selected = s.get<int>();
      }
    }
    if (node.contains("filePicker")) {
      const std::string at = where + "/filePicker";
      const json& f = node["filePicker"];
      Expect(f.is_object(), at, "'filePicker' must be a JSON object");
      CheckKeys(f, at, {"label", "accept"});
      FilePicker& picker = object.Add<FilePicker>();
      if (f.contains("label")) picker.label = ReadText(f["label"], at + "/label");
      if (f.contains("accept")) {
        const std::string accept = ReadText(f["accept"], at + "/accept");
        Expect(accept == "image" || accept == "video", at + "/accept",
               "accept must be 'image' or 'video'");
        picker.accept = accept == "image" ? FilePicker::Accept::Image : FilePicker::Accept::Video;
      }
    }
  }

  void ReadButton(GameObject& object, const json& node, const std::string& where) {
    Expect(node.is_object(), where, "'button' must be a JSON object");
    CheckKeys(node, where, {"label", "onClick"});
    Button& button = object.Add<Button>();
    if (node.contains("label")) button.label = ReadText(node["label"], where + "/label");
    if (!node.contains("onClick")) return;
    const json& list = node["onClick"];
    Expect(list.is_array(), where + "/onClick", "'onClick' must be a list of bindings");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "/onClick/" + std::to_string(i);
      const json& b = list[i];
      Expect(b.is_object(), at, "a binding must be a JSON object");
      CheckKeys(b, at, {"call", "target", "arg", "activate", "deactivate"});
      ButtonBinding binding;
      if (b.contains("call")) {
        const std::string call = ReadText(b["call"], at + "/call");
        const auto dot = call.find('.');
        Expect(dot != std::string::npos && dot > 0 && dot + 1 < call.size(), at + "/call",
               "'call' must read 'Component.operation'");
        binding.kind = ButtonBinding::Kind::Call;
        binding.component = call.substr(0, dot);
        binding.operation = call.substr(dot + 1);
        Expect(b.contains("target"), at, "a call binding needs a 'target' object path");
        binding.target = ReadText(b["target"], at + "/target");
        if (b.contains("arg")) {
          binding.hasArgument = true;
          binding.argument = ReadText(b["arg"], at + "/arg");
        }
      } else if (b.contains("activate") || b.contains("deactivate")) {
        const bool activate = b.contains("activate");
        Expect(
            !(activate && b.contains("deactivate")) && !b.contains("arg") && !b.contains("target"),
            at, "an (de)activate binding takes only the object path");
        binding.kind = activate ? ButtonBinding::Kind::Activate : ButtonBinding::Kind::Deactivate;
        binding.target = ReadText(b[activate ? "activate" : "deactivate"],
                                  at + (activate ? "/activate" : "/deactivate"));
      } else {
        throw ReadError(at, "a binding needs 'call', 'activate' or 'deactivate'");
      }
      button.bindings.push_back(std::move(binding));
      deferred_.push_back([this, &button, i, at] { ResolveBinding(button.bindings[i], at); });
    }
  }

  void ResolveBinding(ButtonBinding& binding, const std::string& where) {
    GameObject* target = FindObject(binding.target);
    Expect(target != nullptr, where, "no object at path " + QuoteExcerpt(binding.target));
    binding.object = target;
    if (binding.kind != ButtonBinding::Kind::Call) return;
    const TypeInfo* type = engine_.registry().Find(binding.component);
    Expect(type != nullptr, where + "/call",
           "unknown component type " + QuoteExcerpt(binding.component));
    binding.receiver = target->FindComponent(binding.component);
    Expect(binding.receiver != nullptr, where + "/target",
           "object " + QuoteExcerpt(binding.target) + " carries no " + binding.component);
    const OperationInfo* op = type->FindOperation(binding.operation);
    Expect(op != nullptr, where + "/call",
           binding.component + " has no public operation " + QuoteExcerpt(binding.operation));
    Expect(op->takesArgument == binding.hasArgument, where,
           binding.component + "." + binding.operation +
               (op->takesArgument ? " needs a text 'arg'" : " takes no 'arg'"));
    binding.call = op;
  }

  void ReadComponents(GameObject& object, const json& list, const std::string& where) {
    Expect(list.is_array(), where + "/components", "'components' must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + "/components/" + std::to_string(i);
      const json& c = list[i];
      Expect(c.is_object(), at, "a component must be a JSON object");
      CheckKeys(c, at, {"type", "fields"});
      Expect(c.contains("type") && c["type"].is_string(), at, "a component needs a 'type' text");
      const auto typeName = c["type"].get<std::string>();
      const TypeInfo* type = engine_.registry().Find(typeName);
      Expect(type != nullptr, at + "/type", "unknown component type " + QuoteExcerpt(typeName));
      std::shared_ptr<Component> component = engine_.NewComponent(*type, object, arena_);
      if (c.contains("fields")) {
        const json& fields = c["fields"];
        Expect(fields.is_object(), at + "/fields", "'fields' must be a JSON object");
        for (const auto& [name, value] : fields.items()) {
          const FieldInfo* field = type->FindField(name);
          const std::string fieldAt = at + "/fields/" + name;
          Expect(field != nullptr, fieldAt,
                 typeName + " has no public field " + QuoteExcerpt(name));
          // An init-capture: clang 14 (fuzzing, Emscripten) cannot capture a structured binding.
          deferred_.push_back([this, component, field, value = value, fieldAt] {
            try {
              field->assign(*component, value, *this);
            } catch (ReadError& error) {
              error.Within(fieldAt);
              throw;
            }
          });
        }
      }
      object.AddComponent(std::move(component));
    }
  }

  Engine& engine_;
  BuiltScene scene_;
  // The scene's components lie together in memory (component_arena.h).
  std::shared_ptr<ComponentArena> arena_ = std::make_shared<ComponentArena>();
  std::vector<std::function<void()>> deferred_;
  std::optional<PathIndex> paths_;
};

}  // namespace

BuiltScene BuildScene(Engine& engine, std::string_view file, std::string_view text) {
  try {
    return SceneBuilder(engine).Build(text);
  } catch (ReadError& error) {
    error.Within(std::string(file));
    throw;
  }
}

BuiltScene LoadSceneFile(Engine& engine, const std::string& directory, std::string_view name) {
  constexpr std::string_view kMissing = "no such scene file";
  // Only a plain name can name a file; anything else is no scene of this folder.
  if (!IsPlainName(name)) {
    throw ReadError(directory + "/" + QuoteExcerpt(name), std::string(kMissing));
  }
  const std::string path = directory + "/" + std::string(name) + ".json";
  return BuildScene(engine, path, ReadTextFile(path, kMissing));
}

}  // namespace cs

/*
 * Turns a scene's JSON text into a tree of game objects, in two passes. The first walks the
 * document from the roots down, checking keys and values, and creates objects, controls and
 * components; the values of component fields are queued as steps. The second runs that queue once
 * the whole tree stands, with the builder itself answering lookups of objects, clips and types.
 * Problems leave as ReadError, which gathers its location on the way out and gets the file name
 * last.
 */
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
#include "engine/control_reader.h"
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
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it still count as text.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Both kinds of bracket share one counter, as pairing them up is left to the parser. With a
      // limit of 128, the 129th bracket open at once ends the scan.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Builds one scene and is then spent: the tree is moved out at the end, while the queue and the
// path index are not reset. Queued steps hold `this`, so the builder must stay in place until
// Build has run them.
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
    // The contains test must come first: `document` is not const, so indexing a missing key would
    // insert it as null.
    Expect(document.contains("objects") && document["objects"].is_array(), "",
           "'objects' must be a list of objects");
    const json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const std::string where = "/objects/" + std::to_string(i);
      // ReadName runs before the object is made and is also where the node is shown to be a JSON
      // object; ReadObject relies on that and does not test it again.
      auto root =
          std::make_unique<GameObject>(engine_.scene(), ReadName(objects[i], where), nullptr);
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

  const Registry& Types() const override { return engine_.registry(); }

 private:
  // A problem at a JSON location ("" is the document itself, written "/").
  static void Expect(bool condition, const std::string& where, const std::string& what) {
    // Callers build the message even when the check passes, so its text must not depend on what
    // the condition is there to prove, such as a pointer not being null.
    if (!condition) throw ReadError(where.empty() ? "/" : where, what);
  }
  void CheckKeys(const json& node, const std::string& where,
                 std::span<const std::string_view> allowed) const {
    if (const std::string* key = FirstUnknownKey(node, allowed)) {
      throw ReadError(where + "/" + *key, "unknown key " + QuoteExcerpt(*key));
    }
  }
  void CheckKeys(const json& node, const std::string& where,
                 std::initializer_list<std::string_view> allowed) const {
    CheckKeys(node, where, std::span(allowed.begin(), allowed.size()));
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

  // The array's size sets the length the list must have: for float v[3], [1, 1] is refused because
  // it holds 2 numbers. A bad second number in the first root's scale is reported at
  // /objects/0/scale/1. By then `out` is partly written, so a caller must not go on with it after
  // an error.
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
  std::string ReadText(const json& node, const std::string& where) const {
    Expect(node.is_string(), where, "expected a text");
    return node.get<std::string>();
  }
  bool ReadFlag(const json& node, const std::string& where) const {
    Expect(node.is_boolean(), where, "expected true or false");
    return node.get<bool>();
  }

  // Fills an object, then does the same for its children. The depth check on the text bounds this
  // recursion: a root's brace is the third level and each generation adds two, so an object k
  // generations down sits at level 3 + 2k. With 128 levels allowed, k can reach 62 (level 127); 63
  // would need 129.
  void ReadObject(GameObject& object, const json& node, const std::string& where) {
    // Built on the first call and kept, so the views need key text that lives as long. The control
    // keys come from the same list that ReadControls walks, so a control added there is accepted
    // here too.
    static const std::vector<std::string_view> kKeys = [] {
      std::vector<std::string_view> keys{"name",  "active",   "rect",       "style",
                                         "scale", "rotation", "components", "children"};
      Controls::ForEach([&]<class C>() { keys.push_back(ControlTraits<C>::key); });
      return keys;
    }();
    CheckKeys(node, where, kKeys);
    if (node.contains("active")) {
      object.SetActiveInitially(ReadFlag(node["active"], where + "/active"));
    }
    if (node.contains("style")) object.SetStyle(ReadText(node["style"], where + "/style"));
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
    // Components come after the children, so the queued fields of a child are assigned before
    // those of its parent.
    if (node.contains("components")) ReadComponents(object, node["components"], where);
  }

  void ReadRect(GameObject& object, const json& node, const std::string& where) {
    Expect(node.is_object(), where, "'rect' must be a JSON object");
    CheckKeys(node, where, {"anchorMin", "anchorMax", "offsetMin", "offsetMax", "landscape"});
    RectTransform& rect = object.rect();
    // The portrait layout has to be complete before 'landscape' is read, because the variant
    // starts as a copy of it. If the rect sets offsetMin and the variant gives only anchorMin,
    // landscape keeps the portrait offsetMin.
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

  // Each control the object has, in the order of the list.
  void ReadControls(GameObject& object, const json& node, const std::string& where) {
    Controls::ForEach([&]<class C>() {
      using Traits = ControlTraits<C>;
      const std::string key(Traits::key);
      if (!node.contains(key)) return;
      const ControlReader in(node[key], where + "/" + key, *this, deferred_);
      in.Expect(in.IsObject(), "'" + key + "' must be a JSON object");
      in.CheckKeys(Traits::keys);
      Traits::Read(object.Add<C>(), in);
    });
  }

  // Here `where` is the location of the object that owns the list, not of the list itself, so
  // '/components' is added below.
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
        // Field names are checked now, values only when their step runs. An unknown field
        // therefore stops the build before any component field is assigned, wherever it stands in
        // the scene.
        for (const auto& [name, value] : fields.items()) {
          const FieldInfo* field = type->FindField(name);
          const std::string fieldAt = at + "/fields/" + name;
          Expect(field != nullptr, fieldAt,
                 typeName + " has no public field " + QuoteExcerpt(name));
          // An init-capture: clang 14 (fuzzing, Emscripten) cannot capture a structured binding.
          deferred_.push_back([this, component, field, value = value, fieldAt] {
            // Runs from Build's last loop, so a field may refer to an object that stands later in
            // the file. The step owns a copy of the value, a share of the component and its
            // location, since the walk that knew them is over by then.
            try {
              field->assign(*component, value, *this);
            } catch (ReadError& error) {
              error.Within(fieldAt);
              throw;
            }
          });
        }
      }
      // Moved only after the loop, whose steps each copy the pointer; moving it earlier would
      // leave them an empty one.
      object.AddComponent(std::move(component));
    }
  }

  Engine& engine_;
  BuiltScene scene_;
  // The scene's components lie together in memory (component_arena.h).
  std::shared_ptr<ComponentArena> arena_ = std::make_shared<ComponentArena>();
  // Run once, in the order queued. A step must not queue another: growing the vector would break
  // the loop that is running it.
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

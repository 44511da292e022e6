/*
 * Builds dormant scene objects from parsed JSON for one load. build enters buildObject, which
 * recurses through children and hands template instances to buildInstance; that fetches the shared
 * template tree and runs it through buildObject again. The current file, object, component and
 * field sit in members that where() joins into error texts, so they are put back on success but
 * keep their values when something throws. Ids gather in ids_ under scoped names, and work that
 * needs the whole tree waits in deferred_. finish must follow the last build call, and discard
 * clears up after a failed one.
 */
#include "platform/content/ObjectBuilder.h"

#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentRules.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContentJson.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
const std::set<std::string> kObjectKeys = {
    "id",    "name",     "tag",        "layer",    "active",    "position",   "rotation",
    "scale", "children", "components", "template", "overrides", "persistent", "comment"};

// A file can nest objects (children and template instances) this deep; deeper trees are refused
// rather than walked recursively.
constexpr int kMaxObjectNesting = kMaxContentDepth;
// Objects one load may create. Template instances multiply (a template of ten instances of a
// template of ten...), so this bounds the work a small file can ask for.
constexpr int kMaxObjects = 200000;
// Templates inside templates (a template that includes itself stops here).
constexpr int kMaxTemplateNesting = 16;

// The string at key, or nullptr when it is missing or not a string.
const std::string* stringAt(const Json& d, const char* key) {
  const auto it = d.find(key);
  return it != d.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}
}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, const ContentLibrary& library, Scene& scene,
                             std::string file)
    : engine_(engine), library_(library), scene_(scene), topFile_(std::move(file)) {}

std::filesystem::path ObjectBuilder::contentRoot() const {
  return library_.root();
}

std::string ObjectBuilder::where() const {
  // Every reference read keeps one of these for its error message: built in one piece.
  const std::string nested = field_.empty() ? std::string() : nestedPath();
  std::string s;
  // The fixed pieces of text add up to 35 characters, so 48 covers them and the appends need no
  // second allocation.
  s.reserve(file_->size() + object_.size() + component_.size() + field_.size() + nested.size() +
            48);
  s += *file_;
  if (!object_.empty()) s.append(": object '").append(object_).append("'");
  if (!component_.empty()) s.append(": component '").append(component_).append("'");
  if (!field_.empty()) s.append(": field '").append(field_).append(nested).append("'");
  return s;
}

void ObjectBuilder::failHere(const std::string& what) const {
  throw ContentError(where() + ": " + what);
}

SceneObject* ObjectBuilder::objectById(const std::string& id) {
  // Expects the full scoped id, such as "door/hinge". Before finish, null may only mean that the
  // object comes later in the file.
  auto it = ids_.find(std::string_view(id));
  return it == ids_.end() ? nullptr : it->second;
}

void ObjectBuilder::registerId(const std::string& id, SceneObject& object) {
  // The map's keys are views, and callers pass strings that die soon after, so the text is first
  // copied into the arena. On a duplicate the first object keeps the id and the load fails.
  const auto [it, added] = ids_.try_emplace(idArena_.keep(id), &object);
  if (!added) failHere("the id '" + id + "' is used twice");
}

SceneObject& ObjectBuilder::build(const Json& description, Transform* parent) {
  // Remembers the parent that came from outside, so that parentIsOurs can tell it from objects
  // made during this build.
  outerParent_ = parent;
  return buildObject(description, parent, "");
}

// A ContentError passes through unchanged because it already says where it arose. Any other
// standard exception becomes one, with the location read from the members that the throw left set.
void ObjectBuilder::guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& e) {
    // Whatever else a reader let through still names where it happened.
    std::string what = e.what();
    // Long texts end up exactly 200 characters: 197 kept plus the three dots.
    if (what.size() > 200) what = what.substr(0, 197) + "...";
    failHere(what);
  }
}

template <class V>
bool ObjectBuilder::readKey(const Json& d, const char* key, V& value) {
  const auto it = d.find(key);
  if (it == d.end()) return false;
  // Set before the read so that an error names this key, and cleared only on success. A missing
  // key returns false earlier and leaves value as it was, which lets callers keep their defaults.
  field_ = key;
  FieldTraits<V>::read(*it, value, *this);
  field_.clear();
  return true;
}

void ObjectBuilder::readCommonKeys(const Json& d, SceneObject& o) {
  std::string tag;
  if (readKey(d, "tag", tag)) o.setTag(tag);
  int layer = 0;
  if (readKey(d, "layer", layer)) {
    if (layer < 0 || layer > 31) failHere("layer must be from 0 to 31");
    o.setLayer(layer);
  }
  // Needs no starting value and can be shared by the three keys, since each setter runs only after
  // its own key has been read.
  glm::vec3 v;
  if (readKey(d, "position", v)) o.transform().setLocalPosition(v);
  if (readKey(d, "rotation", v)) o.transform().setLocalEulerAngles(v);
  if (readKey(d, "scale", v)) o.transform().setLocalScale(v);
  bool flag = true;
  if (readKey(d, "active", flag)) o.setActive(flag);
}

SceneObject& ObjectBuilder::createObject(const std::string& name, Transform* parent) {
  // Counts across the whole load, nested templates included, and stops before the object over the
  // limit is created.
  if (++objectCount_ > kMaxObjects) {
    // A property of the whole load, so named by the file that was asked for.
    throw ContentError(topFile_ + ": builds more than " + std::to_string(kMaxObjects) +
                       " objects (reached in " + where() + ")");
  }
  SceneObject& o = engine_.createObjectIn(scene_, name, parent, /*dormant=*/true);
  if (depth_ == 0 && !parentIsOurs(parent)) created_.push_back(Ref<SceneObject>(o));
  return o;
}

SceneObject& ObjectBuilder::buildObject(const Json& d, Transform* parent,
                                        const std::string& prefix) {
  const std::string savedObject = object_;
  if (!d.is_object()) failHere("an object description must be a JSON object");
  // Counts descriptions, not just objects: an instance takes one level for itself and another for
  // its template's root, because buildInstance comes back through buildObject.
  if (++nesting_ > kMaxObjectNesting) {
    failHere("objects nest deeper than " + std::to_string(kMaxObjectNesting) + " levels");
  }
  // Branches off before the key check below, because an instance accepts a different set of keys.
  if (d.contains("template")) {
    SceneObject& instance = buildInstance(d, parent, prefix);
    --nesting_;
    return instance;
  }

  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!kObjectKeys.count(it.key())) {
      const std::string* name = stringAt(d, "name");
      // The name has not been validated yet, so the message uses it if it is a string and "?"
      // otherwise.
      object_ = name ? *name : "?";
      failHere("unknown key '" + it.key() + "'");
    }
  }
  const std::string* nameText = stringAt(d, "name");
  if (!nameText) failHere("an object needs a \"name\" string");
  const std::string name = *nameText;
  object_ = name;

  SceneObject& o = createObject(name, parent);
  if (const auto id = d.find("id"); id != d.end()) {
    if (!id->is_string()) failHere("\"id\" must be a string");
    std::string scoped;
    scoped.reserve(prefix.size() + id->get_ref<const std::string&>().size());
    // With the prefix "door/" the id "hinge" becomes "door/hinge"; outside any instance the prefix
    // is empty and the id stays as written.
    scoped.append(prefix).append(id->get_ref<const std::string&>());
    registerId(scoped, o);
  }
  readCommonKeys(d, o);
  bool persistent = false;
  if (readKey(d, "persistent", persistent) && persistent) {
    if (parent) failHere("only root objects can be persistent");
    o.dontDestroyOnLoad();
  }

  if (d.contains("components")) {
    if (!d["components"].is_array()) failHere("\"components\" must be a list");
    for (const Json& c : d["components"]) buildComponent(o, c);
  }
  if (d.contains("children")) {
    if (!d["children"].is_array()) failHere("\"children\" must be a list");
    for (const Json& c : d["children"]) buildObject(c, &o.transform(), prefix);
  }
  object_ = savedObject;
  --nesting_;
  return o;
}

void ObjectBuilder::buildComponent(SceneObject& o, const Json& c) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    failHere("a component needs a \"type\" string");
  const std::string type = c["type"].get<std::string>();
  // Stays set until every key is read, so errors name the component; it must be cleared afterwards
  // or errors in later children would name it too.
  component_ = type;
  const TypeInfo* info = ComponentRegistry::instance().find(type);
  if (!info) failHere("unknown component type '" + type + "'");
  if (!info->create) failHere("component type '" + type + "' cannot be created from content");
  Component& comp = o.attach(info->create());
  for (auto it = c.begin(); it != c.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "comment") continue;
    // Handled here rather than through the registry, so every component type accepts it without
    // declaring a field.
    if (key == "enabled") {
      if (!it->is_boolean()) failHere("\"enabled\" must be true or false");
      comp.setEnabled(it->get<bool>());
      continue;
    }
    setField(comp, *info, type, key, *it);
  }
  component_.clear();
}

// Serves both component descriptions and overrides, so the two accept the same fields. field_ is
// set ahead of the checks so that even an unknown field is named in the error.
void ObjectBuilder::setField(Component& comp, const TypeInfo& info, const std::string& type,
                             const std::string& name, const Json& value) {
  const FieldInfo* f = info.field(name);
  field_ = name;
  if (!f) failHere("unknown field of " + type);
  if (!f->settable || !f->read) failHere("this is run state and cannot be set by content");
  f->read(comp, value, *this);
  field_.clear();
}

// The order matters: check the keys, settle the id scope, build the template's tree, then lay the
// instance's own keys over it and apply the overrides last, so the outer file wins over the
// template's values.
SceneObject& ObjectBuilder::buildInstance(const Json& d, Transform* parent,
                                          const std::string& prefix) {
  const std::string* pathText = stringAt(d, "template");
  if (!pathText) failHere("\"template\" must be a resource path string");
  const std::string path = *pathText;
  // Messages about the instance name it by its own name, or by its template.
  const std::string* ownName = stringAt(d, "name");
  const std::string instanceName = ownName ? *ownName : path;
  for (auto it = d.begin(); it != d.end(); ++it) {
    // Components and children are valid for plain objects but come from the template here; an
    // instance changes component fields through its overrides.
    if (!kObjectKeys.count(it.key()) || it.key() == "components" || it.key() == "children") {
      object_ = instanceName;
      failHere(
          "a template instance takes id, name, tag, layer, active, position, rotation, scale "
          "and overrides (found '" +
          it.key() + "')");
    }
  }
  if (d.contains("name") && !ownName) {
    object_ = instanceName;
    failHere("\"name\" must be a string");
  }
  if (++depth_ > kMaxTemplateNesting)
    failHere("templates nest too deeply (a template that includes itself?)");

  // Ids inside the instance are scoped under the instance's own id.
  std::string instanceId;
  if (d.contains("id")) {
    if (!d["id"].is_string()) failHere("\"id\" must be a string");
    instanceId = prefix + d["id"].get<std::string>();
  } else {
    // Instances without an id get a running number, so two copies of one template keep their inner
    // ids apart, as in "#1/hinge" and "#2/hinge".
    instanceId = prefix + "#" + std::to_string(++anonymous_);
  }
  const std::string innerPrefix = instanceId + "/";

  // A bad path or template file is reported where the instance is written, then the template's
  // own message.
  const ContentLibrary::Template* loaded = nullptr;
  {
    const std::string outerObject = object_;
    object_ = instanceName;
    field_ = "template";
    try {
      loaded = &library_.loadedTemplate(path);
    } catch (const ContentError& e) {
      failHere(e.what());
    }
    field_.clear();
    object_ = outerObject;
  }
  const std::string* savedFile = file_;
  const std::string savedPrefix = idPrefix_, savedObject = object_;
  // Errors inside the tree now name the template's file, and its fields are read under the inner
  // scope. Both members go back before the instance's own keys are read, since those belong to the
  // outer file.
  file_ = &loaded->file;
  idPrefix_ = innerPrefix;
  SceneObject& root = buildObject(loaded->tree, parent, innerPrefix);
  file_ = savedFile;
  idPrefix_ = savedPrefix;
  object_ = savedObject;
  // The root is registered under the bare instance id, "door". If the template gives its root the
  // id "base", the same object also answers to "door/base".
  if (d.contains("id")) registerId(instanceId, root);

  // The instance's own keys, read straight from its description (never copied: it may be big).
  if (ownName) root.setName(*ownName);
  object_ = root.name();
  // Only keys present in the instance replace template values: a template on layer 3 stays there
  // when the instance has no "layer".
  readCommonKeys(d, root);
  if (d.contains("overrides")) applyOverrides(root, d["overrides"]);
  --depth_;
  object_ = savedObject;
  return root;
}

void ObjectBuilder::applyOverrides(SceneObject& root, const Json& overrides) {
  // [{"path": "Body", "type": "CrashFull", "field": "index", "value": 2}, ...]; "path" is
  // relative to the instance root ("" or missing for the root itself).
  if (!overrides.is_array()) failHere("\"overrides\" must be a list");
  const std::string savedPrefix = idPrefix_;
  for (const Json& o : overrides) {
    const std::string* type = o.is_object() ? stringAt(o, "type") : nullptr;
    const std::string* field = o.is_object() ? stringAt(o, "field") : nullptr;
    if (!type || !field || !o.contains("value"))
      failHere(
          "an override needs \"type\" and \"field\" strings and a \"value\" (and an optional "
          "\"path\" string)");
    std::string path;
    if (o.contains("path")) {
      const std::string* p = stringAt(o, "path");
      if (!p) failHere("an override's \"path\" must be a string");
      path = *p;
    }
    Transform* t = path.empty() ? &root.transform() : root.transform().find(path);
    if (!t) failHere("override path '" + path + "' is not in the template");
    const TypeInfo* info = ComponentRegistry::instance().find(*type);
    if (!info) failHere("unknown component type '" + *type + "' in an override");
    Component* target = nullptr;
    for (const auto& c : t->object().components()) {
      const Component& component = *c;
      // Compares the exact runtime type, so a component of a derived class does not match its
      // base's name. If the object has several of this type, the first one takes the override.
      if (std::type_index(typeid(component)) == info->type) {
        target = c.get();
        break;
      }
    }
    if (!target) failHere("override target '" + path + "' has no " + *type);
    // Override values name ids of the outer file, unless written "./id" for the instance's own.
    idPrefix_ = savedPrefix;
    const std::string saved = object_;
    // A bad value is then reported against the object it was aimed at, not the instance root.
    object_ = t->object().name();
    component_ = *type;
    setField(*target, *info, *type, *field, o["value"]);
    component_.clear();
    object_ = saved;
  }
  idPrefix_ = savedPrefix;
}

// False for null and for the parent given to build. A child of an object made here therefore stays
// out of created_, as its listed ancestor already covers it.
bool ObjectBuilder::parentIsOurs(Transform* parent) const {
  return parent && parent != outerParent_;
}

void ObjectBuilder::discard() {
  for (auto& r : created_) {
    // The reference is tested first because the object may already be gone; clearing the list
    // makes a second call do nothing.
    if (SceneObject* o = r.get()) o->destroy();
  }
  created_.clear();
}

// Deferred work runs first, when every id is registered, and the content rules follow, so they see
// the fields it filled in. The location members are cleared beforehand so that an error here does
// not point at the last object read.
void ObjectBuilder::finish() {
  object_.clear();
  component_.clear();
  field_.clear();
  for (auto& fn : deferred_) fn();
  deferred_.clear();
  for (const Ref<SceneObject>& root : created_)
    if (root) checkContentRules(*root, *file_);
}

}  // namespace platform

#include "platform/content/ObjectBuilder.h"

#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/content/ContentRules.h"

namespace platform {

namespace {
const std::set<std::string> kObjectKeys = {
    "id",    "name",     "tag",        "layer",    "active",    "position",   "rotation",
    "scale", "children", "components", "template", "overrides", "persistent", "comment"};
}

ObjectBuilder::ObjectBuilder(Engine& engine, const ContentLibrary& library, Scene& scene,
                             std::string file)
    : engine_(engine), library_(library), scene_(scene), file_(std::move(file)) {}

std::filesystem::path ObjectBuilder::contentRoot() const {
  return library_.root();
}

std::string ObjectBuilder::where() const {
  std::string s = file_;
  if (!object_.empty()) s += ": object '" + object_ + "'";
  if (!component_.empty()) s += ": component '" + component_ + "'";
  if (!field_.empty()) s += ": field '" + field_ + nestedPath() + "'";
  return s;
}

void ObjectBuilder::failHere(const std::string& what) const {
  throw ContentError(where() + ": " + what);
}

SceneObject* ObjectBuilder::objectById(const std::string& id) {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

void ObjectBuilder::registerId(const std::string& id, SceneObject& object) {
  if (!ids_.emplace(id, &object).second) failHere("the id '" + id + "' is used twice");
}

SceneObject& ObjectBuilder::build(const Json& description, Transform* parent) {
  return buildObject(description, parent, "");
}

SceneObject& ObjectBuilder::buildObject(const Json& d, Transform* parent,
                                        const std::string& prefix) {
  const std::string savedObject = object_;
  if (!d.is_object()) failHere("an object description must be a JSON object");
  if (d.contains("template")) return buildInstance(d, parent, prefix);

  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!kObjectKeys.count(it.key())) {
      object_ = d.value("name", std::string("?"));
      failHere("unknown key '" + it.key() + "'");
    }
  }
  if (!d.contains("name") || !d["name"].is_string()) failHere("an object needs a \"name\" string");
  const std::string name = d["name"].get<std::string>();
  object_ = name;

  SceneObject& o = engine_.createObjectIn(scene_, name, parent, /*dormant=*/true);
  if (depth_ == 0 && !parentIsOurs(parent)) created_.push_back(Ref<SceneObject>(o));
  if (d.contains("id")) {
    if (!d["id"].is_string()) failHere("\"id\" must be a string");
    registerId(prefix + d["id"].get<std::string>(), o);
  }
  auto readKey = [&](const char* key, auto& value) {
    if (!d.contains(key)) return false;
    field_ = key;
    using V = std::decay_t<decltype(value)>;
    FieldTraits<V>::read(d[key], value, *this);
    field_.clear();
    return true;
  };
  std::string tag;
  if (readKey("tag", tag)) o.setTag(tag);
  int layer = 0;
  if (readKey("layer", layer)) {
    if (layer < 0 || layer > 31) failHere("layer must be from 0 to 31");
    o.setLayer(layer);
  }
  glm::vec3 v;
  if (readKey("position", v)) o.transform().setLocalPosition(v);
  if (readKey("rotation", v)) o.transform().setLocalEulerAngles(v);
  if (readKey("scale", v)) o.transform().setLocalScale(v);
  bool flag = true;
  if (readKey("active", flag)) o.setActive(flag);
  bool persistent = false;
  if (readKey("persistent", persistent) && persistent) {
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
  return o;
}

void ObjectBuilder::buildComponent(SceneObject& o, const Json& c) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    failHere("a component needs a \"type\" string");
  const std::string type = c["type"].get<std::string>();
  component_ = type;
  const TypeInfo* info = ComponentRegistry::instance().find(type);
  if (!info) failHere("unknown component type '" + type + "'");
  if (!info->create) failHere("component type '" + type + "' cannot be created from content");
  Component& comp = o.attach(info->create());
  for (auto it = c.begin(); it != c.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == "comment") continue;
    if (key == "enabled") {
      if (!it->is_boolean()) failHere("\"enabled\" must be true or false");
      comp.setEnabled(it->get<bool>());
      continue;
    }
    setField(comp, type, key, *it);
  }
  component_.clear();
}

void ObjectBuilder::setField(Component& comp, const std::string& type, const std::string& name,
                             const Json& value) {
  const TypeInfo* info = ComponentRegistry::instance().find(type);
  const FieldInfo* f = info ? info->field(name) : nullptr;
  field_ = name;
  if (!f) failHere("unknown field of " + type);
  if (!f->settable || !f->read) failHere("this is run state and cannot be set by content");
  f->read(comp, value, *this);
  field_.clear();
}

SceneObject& ObjectBuilder::buildInstance(const Json& d, Transform* parent,
                                          const std::string& prefix) {
  if (!d["template"].is_string()) failHere("\"template\" must be a resource path string");
  const std::string path = d["template"].get<std::string>();
  // Messages about the instance name it by its own name, or by its template.
  const std::string instanceName =
      d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : path;
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!kObjectKeys.count(it.key()) || it.key() == "components" || it.key() == "children") {
      object_ = instanceName;
      failHere(
          "a template instance takes id, name, tag, layer, active, position, rotation, scale "
          "and overrides (found '" +
          it.key() + "')");
    }
  }
  if (++depth_ > 16) failHere("templates nest too deeply (a template that includes itself?)");

  // Ids inside the instance are scoped under the instance's own id.
  std::string instanceId;
  if (d.contains("id")) {
    if (!d["id"].is_string()) failHere("\"id\" must be a string");
    instanceId = prefix + d["id"].get<std::string>();
  } else {
    instanceId = prefix + "#" + std::to_string(++anonymous_);
  }
  const std::string innerPrefix = instanceId + "/";

  // A bad path or template file is reported where the instance is written, then the template's
  // own message.
  std::filesystem::path tfile;
  Json tree;
  {
    const std::string outerObject = object_;
    object_ = instanceName;
    field_ = "template";
    try {
      tfile = library_.templateFile(path);
      tree = ContentLibrary::readJson(tfile);
    } catch (const ContentError& e) {
      failHere(e.what());
    }
    field_.clear();
    object_ = outerObject;
  }
  const std::string savedFile = file_, savedPrefix = idPrefix_, savedObject = object_;
  file_ = tfile.string();
  idPrefix_ = innerPrefix;
  SceneObject& root = buildObject(tree, parent, innerPrefix);
  file_ = savedFile;
  idPrefix_ = savedPrefix;
  object_ = savedObject;
  if (d.contains("id")) registerId(instanceId, root);

  Json own = d;
  own.erase("template");
  own.erase("id");
  own.erase("overrides");
  object_ = root.name();
  if (own.contains("name")) {
    if (!own["name"].is_string()) failHere("\"name\" must be a string");
    root.setName(own["name"].get<std::string>());
    object_ = root.name();
  }
  glm::vec3 v;
  std::string tag;
  int layer;
  bool flag;
  auto readKey = [&](const char* key, auto& value) {
    if (!own.contains(key)) return false;
    field_ = key;
    using V = std::decay_t<decltype(value)>;
    FieldTraits<V>::read(own[key], value, *this);
    field_.clear();
    return true;
  };
  if (readKey("tag", tag)) root.setTag(tag);
  if (readKey("layer", layer)) root.setLayer(layer);
  if (readKey("position", v)) root.transform().setLocalPosition(v);
  if (readKey("rotation", v)) root.transform().setLocalEulerAngles(v);
  if (readKey("scale", v)) root.transform().setLocalScale(v);
  if (readKey("active", flag)) root.setActive(flag);
  if (d.contains("overrides")) applyOverrides(root, d["overrides"], innerPrefix);
  --depth_;
  object_ = savedObject;
  return root;
}

void ObjectBuilder::applyOverrides(SceneObject& root, const Json& overrides,
                                   const std::string& prefix) {
  // [{"path": "Body", "type": "CrashFull", "field": "index", "value": 2}, ...]; "path" is
  // relative to the instance root ("" or missing for the root itself).
  if (!overrides.is_array()) failHere("\"overrides\" must be a list");
  const std::string savedPrefix = idPrefix_;
  for (const Json& o : overrides) {
    if (!o.is_object() || !o.contains("type") || !o.contains("field") || !o.contains("value"))
      failHere("an override needs \"type\", \"field\" and \"value\" (and an optional \"path\")");
    const std::string path = o.value("path", std::string());
    Transform* t = path.empty() ? &root.transform() : root.transform().find(path);
    if (!t) failHere("override path '" + path + "' is not in the template");
    const std::string type = o["type"].get<std::string>();
    const TypeInfo* info = ComponentRegistry::instance().find(type);
    if (!info) failHere("unknown component type '" + type + "' in an override");
    Component* target = nullptr;
    for (const auto& c : t->object().components()) {
      if (std::type_index(typeid(*c)) == info->type) {
        target = c.get();
        break;
      }
    }
    if (!target) failHere("override target '" + path + "' has no " + type);
    // Override values name ids of the outer file, unless written "./id" for the instance's own.
    idPrefix_ = savedPrefix;
    const std::string saved = object_;
    object_ = t->object().name();
    component_ = type;
    setField(*target, type, o["field"].get<std::string>(), o["value"]);
    component_.clear();
    object_ = saved;
  }
  idPrefix_ = savedPrefix;
  (void)prefix;
}

bool ObjectBuilder::parentIsOurs(Transform* parent) const {
  if (!parent) return false;
  for (const auto& r : created_) {
    if (SceneObject* o = r.get(); o && parent->isChildOf(o->transform())) return true;
  }
  return false;
}

void ObjectBuilder::discard() {
  for (auto& r : created_) {
    if (SceneObject* o = r.get()) o->destroy();
  }
  created_.clear();
}

void ObjectBuilder::finish() {
  object_.clear();
  component_.clear();
  field_.clear();
  for (auto& fn : deferred_) fn();
  deferred_.clear();
  for (const Ref<SceneObject>& root : created_)
    if (root) checkContentRules(*root, file_);
}

}  // namespace platform

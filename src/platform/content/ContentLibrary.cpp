/*
 * Maps scene and template names to JSON files below the content root and turns their contents into
 * objects. install registers two callbacks with the engine, one filling a scene and one building a
 * template, and both pass the parsed tree to an ObjectBuilder made for that one load. Scene files
 * are parsed on each load, while template trees stay in templates_ for reuse, also by
 * ObjectBuilder when one template includes another.
 */
#include "platform/content/ContentLibrary.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/ContentError.h"
#include "platform/core/ContentJson.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

void ContentLibrary::install(Engine& engine) {
  // Both callbacks capture this, so the library must stay alive and in place for as long as the
  // engine may call them.
  engine.setSceneSource([this](Engine& e, Scene& s) { loadScene(e, s); });
  engine.setTemplateSource([this](Engine& e, const std::string& path, Transform* parent) {
    return loadTemplate(e, path, parent);
  });
}

void ContentLibrary::mapScene(const std::string& name, std::filesystem::path file) {
  sceneFiles_[name] = std::move(file);
}

std::filesystem::path ContentLibrary::sceneFile(const std::string& name) const {
  auto it = sceneFiles_.find(name);
  if (it != sceneFiles_.end()) return it->second;
  return root_ / "scenes" / (name + ".json");
}

std::filesystem::path ContentLibrary::templateFile(const std::string& resourcePath) const {
  // Resource paths are content-relative names: no absolute paths, no way out of the folder.
  const std::filesystem::path rel(resourcePath);
  bool safe = !resourcePath.empty() && rel.is_relative();
  for (const auto& part : rel) {
    // Refuses even a ".." that would stay inside the folder, as in "a/../b".
    if (part == "..") safe = false;
  }
  if (!safe) throw ContentError("bad template path '" + resourcePath + "'");
  return root_ / "templates" / (resourcePath + ".json");
}

Json ContentLibrary::readJson(const std::filesystem::path& file) {
  return readContentJson(file);
}

void ContentLibrary::loadSceneList(Engine& engine) const {
  const std::filesystem::path file = root_ / "scenes" / "scenes.json";
  const Json j = readJson(file);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    throw ContentError(file.string() + ": expected {\"scenes\": [names...]}");
  // Names are gathered first, so a bad entry throws before the engine's list is touched.
  std::vector<std::string> names;
  for (const auto& n : j["scenes"]) {
    if (!n.is_string()) throw ContentError(file.string() + ": scene names are strings");
    names.push_back(n.get<std::string>());
  }
  engine.setSceneList(std::move(names));
}

void ContentLibrary::loadScene(Engine& engine, Scene& scene) const {
  const std::filesystem::path file = sceneFile(scene.name());
  const Json j = readJson(file);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
    throw ContentError(file.string() + ": a scene file is {\"objects\": [...]}");
  // Runs before anything is built, so a misspelled key leaves the scene untouched.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "objects" && it.key() != "comment" && it.key() != "scene")
      throw ContentError(file.string() + ": unknown key '" + it.key() + "'");
  }
  ObjectBuilder builder(engine, *this, scene, file.string());
  builder.guarded([&] {
    // The whole list is built before finish runs, so an object can refer to one that comes later
    // in the file.
    for (const Json& o : j["objects"]) builder.build(o, nullptr);
    builder.finish();
  });
}

SceneObject* ContentLibrary::loadTemplate(Engine& engine, const std::string& resourcePath,
                                          Transform* parent) const {
  Scene* scene = parent ? parent->object().scene() : engine.sceneForNewObjects();
  if (!scene) scene = &engine.createScene("Untitled");
  // This reference stays valid while nested templates add entries to templates_: each Template has
  // its own allocation, and nothing here removes one.
  const Template& t = loadedTemplate(resourcePath);
  const Json& tree = t.tree;
  ObjectBuilder builder(engine, *this, *scene, t.file);
  try {
    SceneObject* root = nullptr;
    builder.guarded([&] {
      root = &builder.build(tree, parent);
      builder.finish();
    });
    return root;
  } catch (...) {
    builder.discard();
    throw;
  }
}

const ContentLibrary::Template& ContentLibrary::loadedTemplate(
    const std::string& resourcePath) const {
  auto it = templates_.find(resourcePath);
  if (it != templates_.end()) return *it->second;
  const std::filesystem::path file = templateFile(resourcePath);
  // A failed read throws before the emplace, so nothing is cached and the next call tries the file
  // again.
  auto t = std::make_unique<Template>(Template{file.string(), readJson(file)});
  return *templates_.emplace(resourcePath, std::move(t)).first->second;
}

}  // namespace platform

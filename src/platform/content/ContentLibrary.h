#pragma once
// Finds and loads the game's content: scene files by name (content/scenes/NAME.json, or a file
// given by path), the scene list (content/scenes/scenes.json) and object templates by resource
// path ("Prefabs/rate app panel" -> content/templates/Prefabs/rate app panel.json). Installs
// itself as the engine's scene and template source.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace platform {

class Engine;
class Scene;
class SceneObject;
class Transform;

class ContentLibrary {
 public:
  explicit ContentLibrary(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // Makes the engine load scenes and templates through this library.
  void install(Engine& engine);
  // Loads the scene list file into the engine (throws ContentError).
  void loadSceneList(Engine& engine) const;
  // A scene name that is loaded from this file instead of content/scenes/NAME.json.
  void mapScene(const std::string& name, std::filesystem::path file);
  std::filesystem::path sceneFile(const std::string& name) const;
  std::filesystem::path templateFile(const std::string& resourcePath) const;

  // Fills a scene from its file: every object is created dormant, then references resolve.
  void loadScene(Engine& engine, Scene& scene) const;
  // Builds a template's tree under parent (dormant; the engine brings it to life).
  SceneObject* loadTemplate(Engine& engine, const std::string& resourcePath,
                            Transform* parent) const;

  // Reads and parses a JSON file; syntax errors name the file, line and column (ContentJson.h
  // says what else is refused).
  static Json readJson(const std::filesystem::path& file);
  // A template's file and its parsed tree, read once per library however often it is
  // instantiated.
  struct Template {
    std::string file;
    Json tree;
  };
  const Template& loadedTemplate(const std::string& resourcePath) const;
  const Json& templateJson(const std::string& resourcePath) const {
    return loadedTemplate(resourcePath).tree;
  }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path> sceneFiles_;
  mutable std::map<std::string, std::unique_ptr<Template>> templates_;
};

}  // namespace platform

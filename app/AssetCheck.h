#pragma once
#include <map>
#include <string>
#include <vector>

namespace revline {

// Reads every picture and OBJ mesh a scene file names (texture references, material textures and
// `mesh` fields, with a mesh's ".coarse.obj" stand-in) as the game would draw them, so a content
// check finds what only drawing would. Each file is read once per checker.
class AssetCheck {
public:
    explicit AssetCheck(std::string contentDir) : contentDir_(std::move(contentDir)) {}

    // One line per file with a problem, at its first use: "SCENEFILE: OBJECT PATH: FIELD: what is
    // wrong with the file".
    std::vector<std::string> scene(const std::string& sceneFile);

private:
    void walk(const std::string& sceneFile, std::vector<std::string>& found);
    // Empty when the file reads as a picture (a mesh); the reason otherwise.
    const std::string& texture(const std::string& source);
    const std::string& mesh(const std::string& name);

    std::string contentDir_;
    std::map<std::string, std::string> problems_;
};

}  // namespace revline

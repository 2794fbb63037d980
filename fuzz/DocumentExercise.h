#pragma once

#include "documents/SceneDocument.h"
#include "ui/DocumentClasses.h"

#include <pond/base/AutoreleasePool.h>
#include <pond/scene/Component.h>
#include <pond/scene/Director.h>
#include <pond/scene/Node.h>
#include <pond/scene/Scene.h>

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

// What the scene-document fuzz target does with one input, shared with the test that replays the
// kept documents. The caller owns the engine: the exercise resets the director around each build.
namespace fuzzing {

// The built tree as text: per node its class, name, tag, child and component counts, walked
// without recursion and cut off after a few thousand nodes.
inline std::string DescribeTree(const pond::Node* root) {
    constexpr std::size_t kMaxDescribed = 4096;
    std::string shape;
    std::vector<const pond::Node*> pending{root};
    for (std::size_t described = 0; !pending.empty() && described < kMaxDescribed; ++described) {
        const pond::Node* node = pending.back();
        pending.pop_back();
        shape += typeid(*node).name();
        shape += ' ' + node->getName() + ' ' + std::to_string(node->getTag()) + ' ' +
                 std::to_string(node->getChildrenCount()) + ' ' +
                 std::to_string(node->getComponents().size()) + '\n';
        for (const auto& component : node->getComponents()) {
            const pond::Component& attached = *component;
            shape += "  ";
            shape += typeid(attached).name();
            shape += '\n';
        }
        for (const pond::Node* child : node->getChildren())
            pending.push_back(child);
    }
    return shape;
}

// Builds the document into a running scene, lets one frame pass (enter callbacks, layouts,
// actions), describes the tree and tears everything down again.
inline std::string BuildAndDescribe(const std::string& text) {
    pond::Director& director = pond::Director::getInstance();
    director.reset();
    ui::RegisterDocumentClasses();
    pond::Ref* built = serialization::deserializeDocument<pond::Ref>(text.c_str());
    std::string shape = built == nullptr ? "null" : typeid(*built).name();
    if (auto* node = dynamic_cast<pond::Node*>(built)) {
        if (auto* scene = dynamic_cast<pond::Scene*>(node)) {
            director.runWithScene(scene);
        } else {
            director.runWithScene(pond::Scene::create());
            director.getRunningScene()->addChild(node);
        }
        director.mainLoop(1.f / 60.f);
        shape += '\n' + DescribeTree(node);
    }
    director.reset();
    pond::AutoreleasePool::current().drain();
    return shape;
}

// No crash, no leak (the sanitizers watch), and the same text always builds the same tree.
inline bool ExerciseSceneDocument(const std::string& text) {
    return BuildAndDescribe(text) == BuildAndDescribe(text);
}

} // namespace fuzzing

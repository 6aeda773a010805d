#pragma once
// SceneDump: the running scene as one JSON tree (--dump-scene FILE), for
// tests and tools that check what is on screen without looking at pixels.
// Each node is an object:
//
//   {"type": "Sprite", "name": "player", "tag": -1, "x": 621, "y": 1170,
//    "visible": true, "opacity": 255, "image": "player/idle.png",
//    "children": [...]}
//
// "x" and "y" are the node's position in world coordinates (design points);
// "image" appears when the node shows a picture, "text" when it is a label;
// children are listed in drawing order.

#include <string>

namespace eng {

class Node;

class SceneDump {
public:
    static std::string toJson(const Node& root);
    // Writes toJson(root) to a file; false (and a message on stderr) on failure.
    static bool writeToFile(const Node& root, const std::string& path);
};

}  // namespace eng

#pragma once
// The pictures under a node that did not load: a sprite asked for a file the
// asset tree does not hold (a wrong name, a missing "_prs" variant). The
// generated asset tree of the tests holds every picture the game names.

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

inline void collectMissingPictures(const eng::Node* node, std::vector<std::string>& missing) {
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node)) {
        if (sprite->getTexture() == nullptr && !sprite->getImageName().empty()) {
            missing.push_back(sprite->getImageName());
        }
    }
    for (const eng::Node* child : node->getChildren()) collectMissingPictures(child, missing);
}

inline std::vector<std::string> missingPictures(const eng::Node* root) {
    std::vector<std::string> missing;
    collectMissingPictures(root, missing);
    return missing;
}

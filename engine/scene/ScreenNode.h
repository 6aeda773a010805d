#pragma once
// ScreenNode: the opening Layer and Scene share. Its content size is the
// design size (the director's window size) and, unless told otherwise
// (setIgnoreAnchorPointForPosition(false)), it is positioned by its
// bottom-left corner while it scales and turns around its centre.

#include "engine/scene/Node.h"

namespace eng {

class ScreenNode : public Node {
protected:
    ScreenNode() = default;
    bool init() override;
};

}  // namespace eng

/*
 * Builds a Layer through the shared allocate, init and autorelease helper.
 */
#include "engine/scene/Layer.h"

namespace eng {

Layer* Layer::create() {
    return eng::initAndAutorelease(new Layer(), &Layer::init);
}

}  // namespace eng

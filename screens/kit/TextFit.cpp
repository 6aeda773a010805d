/*
 * Scales a node down to a given width, never above its natural size.
 */
#include "screens/kit/TextFit.h"

#include <algorithm>

#include "engine/scene/Node.h"

void TextFit::shrinkToWidth(eng::Node* text, float width) {
    if (text == nullptr || width <= 0.0f) return;
    const float natural = text->getContentSize().width;
    // Content size leaves out the scale, so repeated fits do not compound: 400 into 300 gives 0.75
    // each time.
    text->setScale(natural > width ? width / natural : 1.0f);
}

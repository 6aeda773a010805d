/*
 * Turns a controller button into the label printed on the pad, for a given kind of pad. The kind
 * is one process-wide value that setPadKind() stores and padKind() returns; the one-argument
 * buttonName() passes it on, while the lookups here depend only on their arguments. Generic pads
 * share the Xbox labels but have no kind name.
 */
#include "engine/input/ControllerNames.h"

namespace eng {

namespace {

// Plain unsynchronised state: set and read it from the same thread.
ControllerNames::PadKind currentKind = ControllerNames::PadKind::Generic;

// The button must be A, B, X or Y, since its distance from A indexes tables of four entries. For X
// the place is 2, which gives "Square" on PlayStation and "Y" on Nintendo.
std::string faceButton(ControllerButton button, ControllerNames::PadKind kind) {
    using Kind = ControllerNames::PadKind;
    // Bottom, right, left, top.
    static const char* const kXbox[] = {"A", "B", "X", "Y"};
    static const char* const kPlayStation[] = {"Cross", "Circle", "Square", "Triangle"};
    static const char* const kNintendo[] = {"B", "A", "Y", "X"};
    const int place = static_cast<int>(button) - static_cast<int>(ControllerButton::A);
    switch (kind) {
        case Kind::PlayStation:
            return kPlayStation[place];
        case Kind::Nintendo:
            return kNintendo[place];
        case Kind::Xbox:
        case Kind::Generic:
            break;
    }
    return kXbox[place];
}

}  // namespace

ControllerNames::PadKind ControllerNames::padKind() {
    return currentKind;
}

void ControllerNames::setPadKind(PadKind kind) {
    currentKind = kind;
}

std::string ControllerNames::kindName(PadKind kind) {
    switch (kind) {
        case PadKind::Xbox:
            return "Xbox";
        case PadKind::PlayStation:
            return "PlayStation";
        case PadKind::Nintendo:
            return "Nintendo";
        case PadKind::Generic:
            break;
    }
    return "";
}

std::string ControllerNames::buttonName(ControllerButton button, PadKind kind) {
    switch (button) {
        case ControllerButton::A:
        case ControllerButton::B:
        case ControllerButton::X:
        case ControllerButton::Y:
            return faceButton(button, kind);
        // Xbox and generic pads take the last branch of these choices. The directional pad further
        // down has the same names on every kind.
        case ControllerButton::START:
            return kind == PadKind::PlayStation ? "Options"
                   : kind == PadKind::Nintendo  ? "+"
                                                : "Start";
        case ControllerButton::BACK:
            return kind == PadKind::PlayStation ? "Share"
                   : kind == PadKind::Nintendo  ? "-"
                                                : "Back";
        case ControllerButton::LEFT_SHOULDER:
            return kind == PadKind::PlayStation ? "L1" : kind == PadKind::Nintendo ? "L" : "LB";
        case ControllerButton::RIGHT_SHOULDER:
            return kind == PadKind::PlayStation ? "R1" : kind == PadKind::Nintendo ? "R" : "RB";
        case ControllerButton::DPAD_UP:
            return "Up";
        case ControllerButton::DPAD_DOWN:
            return "Down";
        case ControllerButton::DPAD_LEFT:
            return "Left";
        case ControllerButton::DPAD_RIGHT:
            return "Right";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

}  // namespace eng

#pragma once
// IpadImage: the backdrop shown around the design area on tablets. This
// platform letterboxes without one, so every operation does nothing; the game
// scene still calls showBG once when it is built. Operations only.

class IpadImage {
public:
    IpadImage() = delete;

    static void showBG() {}
    static void hideBG() {}
    static void fadeBG(float /*seconds*/) {}
};

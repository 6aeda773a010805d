#pragma once
// BaseManager: the base of the game director's four managers (enemy
// manager, enemy data manager, data manager, sound manager). The director creates each manager
// once per process, calls initManager() for every new game scene and never
// frees them.

class BaseManager {
public:
    virtual ~BaseManager() = default;
    virtual bool initManager() = 0;
    virtual void endManager() = 0;
};

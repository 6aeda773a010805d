#pragma once
// Base of the game director's managers. The director creates each manager
// once per process, calls initManager() for every new game scene and never
// frees them.

class BaseManager {
public:
    virtual ~BaseManager() = default;
    virtual bool initManager() = 0;
    virtual void endManager() = 0;
};

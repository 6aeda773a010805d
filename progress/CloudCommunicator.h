#pragma once
// CloudCommunicator: the cloud key-value store that mirrors the player's
// progress. This platform has no backing service: the set operations do
// nothing and the get operations hand back the default they are given, so a
// restore from it leaves every value as it was. Stateless; static only.

#include <string>

class CloudCommunicator {
public:
    CloudCommunicator() = delete;

    static void setCloudIntData(int value, const std::string& key);
    static int getCloudIntData(const std::string& key, int defaultValue);
    static void setCloudStringData(const std::string& key, const std::string& value);
    static std::string getCloudStringData(const std::string& key, const std::string& defaultValue);
};

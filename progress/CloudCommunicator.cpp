/*
 * Drops each value it is given and answers each read with the caller's default, so
 * DataManager::restoreFromCloud rewrites the rows it just read and adds no sword.
 */
#include "progress/CloudCommunicator.h"

void CloudCommunicator::setCloudIntData(int /*value*/, const std::string& /*key*/) {}

int CloudCommunicator::getCloudIntData(const std::string& /*key*/, int defaultValue) {
    return defaultValue;
}

void CloudCommunicator::setCloudStringData(const std::string& /*key*/,
                                           const std::string& /*value*/) {}

std::string CloudCommunicator::getCloudStringData(const std::string& /*key*/,
                                                  const std::string& defaultValue) {
    return defaultValue;
}

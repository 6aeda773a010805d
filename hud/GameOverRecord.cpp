#include "hud/GameOverRecord.h"

#include "bridge/GSCommunicator.h"
#include "progress/DataManager.h"

bool GameOverRecord::record(DataManager* store, int distance) {
    // The score first, then achievements over 99, 299, 499, 999 and 2999 m.
    GSCommunicator::submitRunScore(distance);
    return storeBest(store, distance);
}

bool GameOverRecord::storeBest(DataManager* store, int distance) {
    if (store == nullptr) return false;
    // An equal distance writes nothing.
    if (store->selectDataTable(DataManager::kBestDistanceKey) >= distance) return false;
    store->updateDataTable(DataManager::kBestDistanceKey, distance);
    return true;
}

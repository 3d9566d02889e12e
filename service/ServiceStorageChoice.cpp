/*
 * Hands the caller ownership of a storage on which Open() has not yet been called here.
 */
#include "service/ServiceStorageChoice.h"

#include "service/PostgresStorage.h"
#include "service/SqliteStorage.h"

std::unique_ptr<ServiceStorage> StorageFor(const GameServiceOptions& options) {
  if (!options.postgres.empty()) return std::make_unique<PostgresStorage>(options.postgres);
  return std::make_unique<SqliteStorage>(GameService::SqlitePathOf(options));
}

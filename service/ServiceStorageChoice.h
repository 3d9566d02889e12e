// Picks the web service's storage from its options: PostgreSQL when a connection is given,
// else the SQLite file. Lives beside PostgresStorage so only what may share a database links it.
#pragma once
#include <memory>

#include "service/GameService.h"
#include "service/ServiceStorage.h"

std::unique_ptr<ServiceStorage> StorageFor(const GameServiceOptions& options);

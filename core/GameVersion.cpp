#include "core/GameVersion.h"

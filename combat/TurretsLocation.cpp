#include "combat/TurretsLocation.h"

// A pure data component: everything lives in its header.

#include "hub/AdManager.h"

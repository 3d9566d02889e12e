#include "hub/TalentOrganiser.h"

// Until the catalogue exists there is no skin entry to count.
int TalentOrganiser::NumberOfShipUnlocked() { return 0; }

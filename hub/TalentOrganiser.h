// The armory's catalogue operations. For now it holds only the count the talent statistics'
// collection bonus reads; the catalogue's issue completes this class.
#pragma once

class TalentOrganiser {
public:
  TalentOrganiser() = delete;

  // The number of catalogue entries whose code contains "SHSK" and whose level is above 0.
  static int NumberOfShipUnlocked();
};

/*
 * Writes one player's result into the widgets of a leaderboard line, skipping those not set.
 */
#include "hub_ui/LeaderBoardObjectScript.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LeaderBoardObjectScript::AdaptLeaderBoardObject(int rankNumber, const std::string& shipSprite,
                                                     const std::vector<int>& weaponNumbers,
                                                     const std::vector<Color>& colours, const std::string& nameString,
                                                     int scoreNumber, int distanceNumber) {
  if (Text* t = rankText.get()) t->SetText(std::to_string(rankNumber));
  if (Image* icon = shipIcon.get()) icon->SetSprite(shipSprite);
  // The shorter list ends the loop: with numbers {2, 0} and three icons, the first takes
  // colours[2], the second colours[0], and the third keeps its colour. Lines that are reused
  // therefore need a full set of numbers to lose their old colours.
  for (size_t i = 0; i < weaponsIcons.size() && i < weaponNumbers.size(); ++i) {
    Image* icon = weaponsIcons[i].get();
    const int number = weaponNumbers[i];
    if (icon && number >= 0 && static_cast<size_t>(number) < colours.size()) icon->SetColor(colours[number]);
  }
  if (Text* t = nameTect.get()) {
    t->SetSupportRichText(false);  // another player's name is never read as tags
    t->SetText(nameString);
  }
  if (Text* t = scoreText.get()) t->SetText(std::to_string(scoreNumber));
  if (Text* t = distanceText.get()) t->SetText(std::to_string(distanceNumber) + "km");
}

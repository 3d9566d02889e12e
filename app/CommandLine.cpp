/*
 * Walks the argument list once, left to right, into one CommandLine, and holds the help text. An
 * option either sets a flag or takes the argument after it through the `value` helper. The first
 * problem fills `error` and ends the walk with the earlier fields still set, so a caller must look
 * at `error` before it uses the rest. The autoplay session length is worked out after the walk,
 * because it depends on options that may come in any order.
 */
#include "app/CommandLine.h"

#include "platform/Numerics.h"

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument by moving the loop's own index, so the value isn't read again as an
    // option. It is taken as it stands even when it starts with a dash: `--seed -1` gets as far as
    // the range check and is refused there. On false `error` is already set, and the caller's
    // `break` leaves the loop.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        cl.error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      // An empty value would quietly stand for the default (the user's own save folder...).
      if (out.empty()) {
        cl.error = arg + ": an empty value is refused";
        return false;
      }
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // The walk goes on, so a later bad argument can still set `error`; main looks at `help`
      // first and exits with 0. A bad argument before --help ends the walk before this is reached.
      cl.help = true;
    } else if (arg == "--data-dir") {
      if (!value(cl.dataDir)) break;
    } else if (arg == "--game-data") {
      if (!value(cl.gameDataDir)) break;
    } else if (arg == "--seed") {
      if (!value(v)) break;
      int64_t seed = 0;
      // Parsed as 64 bits so that a number too large for the seed can be seen and refused:
      // 4294967296 would become 0 in the cast below.
      if (!Numerics::TryParseInt64(v, seed) || seed < 0 || seed > 0xffffffffLL) {
        cl.error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        break;
      }
      cl.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--seconds") {
      if (!value(v)) break;
      float s = 0;
      // Zero passes: a headless session then plays no frame, and a window session ends after its
      // first.
      if (!Numerics::TryParseFloatLenient(v, s) || s < 0) {
        cl.error = "--seconds takes a number of seconds, not '" + v + "'";
        break;
      }
      cl.seconds = s;
      // The value alone can't tell a given 10 from the default 10, and an autoplayed session must
      // keep the given one.
      cl.secondsGiven = true;
    } else if (arg == "--scene") {
      if (!value(cl.startScene)) break;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--screenshot") {
      if (!value(cl.screenshot)) break;
    } else if (arg == "--mission") {
      if (!value(cl.mission)) break;
    } else if (arg == "--ads") {
      if (!value(v)) break;
      std::string problem;
      const std::optional<AdvertSettings> ads = AdvertSettings::Parse(v, problem);
      if (!ads) {
        cl.error = "--ads: " + problem;
        break;
      }
      cl.ads = *ads;
    } else if (arg == "--autoplay") {
      cl.autoplay = true;
    } else if (arg == "--runs") {
      if (!value(v)) break;
      int runs = 0;
      if (!Numerics::TryParseInt(v, runs) || runs < 1 || runs > 1000) {
        cl.error = "--runs takes a number of runs from 1 to 1000, not '" + v + "'";
        break;
      }
      cl.runs = runs;
    } else if (arg == "--shopper") {
      if (!value(cl.shopper)) break;
      // The word is already in the field when it is checked. Without this check a misspelt word
      // would play as "best", which is what LoadFirstScene falls back to.
      if (cl.shopper != "best" && cl.shopper != "cheapest" && cl.shopper != "none") {
        cl.error = "--shopper takes best, cheapest or none, not '" + cl.shopper + "'";
        break;
      }
    } else if (arg == "--service") {
      if (!value(cl.service)) break;
      if (cl.service.rfind("http://", 0) != 0 || cl.service.size() <= 7) {
        cl.error = "--service takes an address such as http://127.0.0.1:8765, not '" + cl.service + "'";
        break;
      }
    } else if (arg == "--offline") {
      cl.offline = true;
    } else {
      // Options are compared whole, so `--seed=5` ends here, as does a stray word.
      cl.error = "unknown option '" + arg + "'";
      break;
    }
  }
  // One run gives 60 + 900 = 960 s and 23 runs give 20760 s; from 24 runs on (21660 s) the bound
  // of 21600 s holds. `secondsGiven` stays false, so a window session is not cut off by this
  // length.
  if (cl.autoplay && !cl.secondsGiven) {
    const float wanted = 60 + kSecondsPerRun * static_cast<float>(cl.runs);
    cl.seconds = wanted < kLongestSession ? wanted : kLongestSession;
  }
  return cl;
}

// The defaults and the 60 + 900 x N formula are written out in the text, so a change to those
// values has to be made here too.
const char* CommandLine::Usage() {
  return "usage: spacegame [--data-dir DIR] [--game-data DIR] [--seed N] [--seconds N] [--scene NAME]\n"
         "                 [--mission NAME] [--autoplay] [--runs N] [--shopper KIND] [--ads MODE] [--headless]\n"
         "                 [--screenshot FILE] [--service URL | --offline]\n"
         "  --data-dir DIR  where saves and preferences are kept (default: the user's data directory)\n"
         "  --game-data DIR the game's tables (default: data/ beside the executable, else\n"
         "                  ../share/spacegame/data from it)\n"
         "  --seed N        random seed\n"
         "  --seconds N     seconds a session plays before quitting (headless default 10; a window\n"
         "                  stays open until it is closed)\n"
         "  --scene NAME    first scene (default StartScene); ArcadeScene starts a run directly\n"
         "  --mission NAME  with --scene ArcadeScene, the mission the run plays (default: the first Run mission);\n"
         "                  from the hub with --autoplay, the mission picked on the map whenever it is open\n"
         "  --autoplay      a scripted finger plays through the touch input: from the hub it shops in\n"
         "                  the armory, opens the star map, picks a mission as a player would and plays it\n"
         "  --runs N        with --autoplay, the runs played before the session ends (default 1);\n"
         "                  a headless session without --seconds then lasts up to 60 + 900 x N s;\n"
         "                  with more than one run the session ends with a table of the campaign\n"
         "  --shopper KIND  with --autoplay, how it shops: best (default: most strength per unit of\n"
         "                  currency), cheapest (the cheapest item once a visit), none (buys nothing)\n"
         "  --ads MODE      how the simulated rewarded videos answer (default fill: loaded 2 s after\n"
         "                  the request, 5 s long): fill, fill:N (loaded after N s), no-fill,\n"
         "                  load-error, no-answer, expired, close-reward, close-only, left-app,\n"
         "                  show-fails, duplicated, inside-show\n"
         "  --headless      no window, even when a display is present\n"
         "  --screenshot FILE  write a PNG of the last frame when the session ends\n"
         "  --service URL   the game's web service (default: $SPACEGAME_SERVICE, else a service\n"
         "                  started inside the game on a free loopback port, storing in DIR)\n"
         "  --offline       every web request fails and no advert video is filled, as with no network\n";
}

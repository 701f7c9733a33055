/*
 * Turns the command line's words into an Options value, or into a one-line error for the first
 * problem met. ParseOptions walks the arguments once from left to right, each option that needs a
 * value taking the argument after it, and the two number parsers accept a text only when all of it
 * is a number. Rules between options are checked after that walk. Whatever depends on the data
 * folder, such as whether a level or scene exists, is left to RunApp, which also prints the help
 * text.
 */
#include "Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Cropfire {

namespace {

using Engine::Failure;

// True only when the number uses up the whole text: "12" passes, while "12x", "", " 12" and "+12"
// fail. A value too large for T fails too instead of wrapping, and a minus sign is refused when T
// is unsigned. On failure from_chars leaves out as it was or this returns false after a partial
// read, so callers must test the result before using it.
template <typename T> bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [at, error] = std::from_chars(begin, end, out);
  return error == std::errc() && at == end;
}

// Both limits are themselves allowed. The --seconds error message in ParseOptions spells the same
// two numbers out by hand, so change them together.
constexpr double kMinSeconds = 0.001;
constexpr double kMaxSeconds = 1000000;

// Plain decimals only ("90", "2.5"): no sign, exponent, hexadecimal, "inf" or "nan", so that what
// is typed is what runs.
bool ParseSeconds(const std::string& text, double& out) {
  const std::size_t point = text.find('.');
  // Without a point, find gives npos and this takes the whole text: "90" becomes "90" and an empty
  // fraction, "2.5" becomes "2" and "5".
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  // True for an empty part as well, which is why the condition below tests for emptiness
  // separately. The unsigned char parameter matters because isdigit is undefined for negative char
  // values.
  auto digits = [](const std::string& part) {
    return std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  };
  // Refuses ".5" and "5.", and also "1.2.3", whose fraction "2.3" still holds a point.
  if (whole.empty() || !digits(whole) || !digits(fraction) || (point != std::string::npos && fraction.empty()))
    return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars ignores the locale, so the decimal mark is a point on every machine.
  auto [at, error] = std::from_chars(begin, end, out);
  return error == std::errc() && at == end && out >= kMinSeconds && out <= kMaxSeconds;
}

} // namespace

// The returned text is a string literal that lives as long as the program; callers must not free
// it. The defaults it mentions, such as 600 frames and the 90th frame, are typed in by hand and do
// not follow their constants.
const char* UsageText() {
  return "usage: cropfire [--headless] [--data DIR] [--save-dir DIR] [--seed N] [--level N] [--scene NAME]\n"
         "                [--safe-area TOP,BOTTOM] [--frames N | --seconds S] [--levels N] [--input FILE]\n"
         "                [--screenshot FILE] [--autoplay [--record-input FILE] [--autoplay-log]]\n"
         "                [--debug-tools] [--open-console] [--window-screenshot FILE]\n"
         "       cropfire --analytics [--save-dir DIR]\n"
         "  --headless         run without a window or sound device, on a fixed frame time\n"
         "  --data DIR         the data folder (default: ./data, or the one next to the build)\n"
         "  --save-dir DIR     where saved progress lives (default: $CROPFIRE_SAVE_DIR, else the user's data folder)\n"
         "  --seed N           seed of the random generator (instead of the one drawn from the saved start count)\n"
         "  --level N          play level N of GameplaySettings.levels (1 to their count); the saved level order "
         "stays\n"
         "  --scene NAME       load data/scenes/NAME.json instead of the first scene of the build\n"
         "  --safe-area T,B    pretend T pixels at the top and B at the bottom are covered (a phone's notch)\n"
         "  --frames N         stop after N frames (headless default 600); a window steps the fixed frame time\n"
         "  --seconds S        stop after S simulated seconds; a window steps the fixed frame time\n"
         "  --levels N         stop once N levels have ended (the game scene: once the finish window left the level)\n"
         "  --input FILE       replay scripted input from FILE (a window plays it through its own event queue)\n"
         "  --autoplay         a bot plays every level through the joystick and taps (a touch or key takes over)\n"
         "  --record-input FILE  with --autoplay: write the bot's input as a scripted input file (for --input)\n"
         "  --autoplay-log     with --autoplay: log the bot's decisions as they change\n"
         "  --screenshot FILE  headless: render the last frame offscreen into a PNG\n"
         "  --kill-at-frame N  headless: end the process with SIGKILL after frame N (save tests)\n"
         "  --debug-tools      developer cheats in a release build: space wins, R reloads, console buttons\n"
         "  --open-console     window: open the debug console (backquote opens and closes it)\n"
         "  --window-screenshot FILE  window: save the 90th frame (on a fixed frame time), console included, into a "
         "PNG and quit\n"

         "  --analytics        print the analytics events of the save as CSV and exit\n";
}

Engine::Result<Options> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool headlessOnly = false;
  std::string headlessOnlyName;
  std::string windowOnlyName;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // An argument starting with "--" counts as a missing value, so "--data --headless" is an error
    // rather than a folder called "--headless". A single dash gets through, which lets "--level
    // -1" reach the number parser.
    auto value = [&]() -> Engine::Result<std::string> {
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0)
        return Failure{"option " + name + " needs a value"};
      // Moves the loop's own index, so the value is not read again as an option. name refers to
      // the vector's element and still holds the option afterwards.
      return arguments[++i];
    };
    auto markHeadlessOnly = [&] {
      headlessOnly = true;
      // Keeps the first such option, the one the error after the loop names.
      if (headlessOnlyName.empty()) headlessOnlyName = name;
    };

    if (name == "--headless") {
      options.headless = true;
    } else if (name == "--help" || name == "-h") {
      // Parsing goes on, so a bad argument after --help still gives its error instead of the help
      // text.
      options.help = true;
    } else if (name == "--analytics") {
      options.analytics = true;
    } else if (name == "--debug-tools") {
      options.debugTools = true;
    } else if (name == "--open-console") {
      options.openConsole = true;
      if (windowOnlyName.empty()) windowOnlyName = name;
    } else if (name == "--window-screenshot") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      // value() lets an empty argument through, as a shell passes for "", so it is refused here.
      if (text.Value().empty()) return Failure{"option " + name + " needs a non-empty value"};
      options.windowScreenshot = text.Value();
      if (windowOnlyName.empty()) windowOnlyName = name;
    } else if (name == "--autoplay") {
      options.autoplay = true;
    } else if (name == "--autoplay-log") {
      options.autoplayLog = true;
    } else if (name == "--data" || name == "--save-dir" || name == "--scene" || name == "--input" ||
               name == "--screenshot" || name == "--record-input") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      if (text.Value().empty()) return Failure{"option " + name + " needs a non-empty value"};
      if (name == "--data") options.dataDir = text.Value();
      if (name == "--save-dir") options.saveDir = text.Value();
      if (name == "--scene") {
        // A scene is a file name under data/scenes, not a path.
        if (text.Value().find_first_of("/\\") != std::string::npos || text.Value().find("..") != std::string::npos)
          return Failure{"option --scene expects a scene name, found \"" + text.Value() + "\""};
        options.scene = text.Value();
      }
      if (name == "--input") options.inputFile = text.Value();
      if (name == "--record-input") options.recordInput = text.Value();
      if (name == "--screenshot") {
        options.screenshot = text.Value();
        markHeadlessOnly();
      }
    } else if (name == "--seed") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      // Read as 64 bits, but RunApp hands only the low 32 to the generator: 4294967297 seeds it
      // with 1.
      std::uint64_t seed = 0;
      if (!ParseNumber(text.Value(), seed))
        return Failure{"option --seed expects a whole number, found \"" + text.Value() + "\""};
      options.seed = seed;
    } else if (name == "--level") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      // The range (1 to the number of levels) is checked once the data folder is known.
      int level = 0;
      if (!ParseNumber(text.Value(), level))
        return Failure{"option --level expects a whole level number, found \"" + text.Value() + "\""};
      // Zero and negative numbers are stored too; CheckStartLevel refuses them.
      options.level = level;
    } else if (name == "--safe-area") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      const std::string& pair = text.Value();
      const std::size_t comma = pair.find(',');
      Options::SafeAreaInsets insets;
      // "44,34" splits into "44" and "34". "44,34,1" fails because the second piece, "34,1", is
      // not wholly a number.
      if (comma == std::string::npos || !ParseNumber(pair.substr(0, comma), insets.top) ||
          !ParseNumber(pair.substr(comma + 1), insets.bottom) || insets.top < 0 || insets.bottom < 0)
        return Failure{"option --safe-area expects TOP,BOTTOM in whole pixels 0 or more, found \"" + pair + "\""};
      options.safeArea = insets;
    } else if (name == "--frames" || name == "--kill-at-frame") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      // Zero is refused because RunWindowed reads a frame count of 0 as no limit.
      long frames = 0;
      if (!ParseNumber(text.Value(), frames) || frames <= 0)
        return Failure{"option " + name + " expects a whole number above 0, found \"" + text.Value() + "\""};
      (name == "--frames" ? options.frames : options.killAtFrame) = frames;
      if (name == "--kill-at-frame") markHeadlessOnly();
    } else if (name == "--levels") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      // With 0, LevelsDone would be true after the first frame.
      int levels = 0;
      if (!ParseNumber(text.Value(), levels) || levels <= 0)
        return Failure{"option --levels expects a whole number of levels above 0, found \"" + text.Value() + "\""};
      options.levels = levels;
    } else if (name == "--seconds") {
      auto text = value();
      if (!text.Ok()) return Failure{text.Error()};
      double seconds = 0;
      if (!ParseSeconds(text.Value(), seconds))
        return Failure{"option --seconds expects plain decimal seconds from 0.001 to 1000000, found \"" + text.Value() +
                       "\""};
      options.seconds = seconds;
    } else {
      // Names are compared whole, so "--data=DIR" and stray words end up here.
      return Failure{"unknown option \"" + name + "\" (see --help)"};
    }
  }
  if (options.analytics &&
      (options.headless || options.seed || options.level || options.scene || options.autoplay || headlessOnly ||
       !windowOnlyName.empty()))
    return Failure{"option --analytics takes only --save-dir and --data"};
  // Checked after the loop so that --record-input may come before --autoplay.
  if (options.recordInput && !options.autoplay) return Failure{"option --record-input needs --autoplay"};
  if (options.autoplayLog && !options.autoplay) return Failure{"option --autoplay-log needs --autoplay"};
  // FramesToRun would otherwise let --seconds silently replace --frames.
  if (options.frames && options.seconds) return Failure{"options --frames and --seconds cannot be used together"};
  if (headlessOnly && !options.headless) return Failure{"option " + headlessOnlyName + " needs --headless"};
  if (!windowOnlyName.empty() && options.headless)
    return Failure{"option " + windowOnlyName + " needs a window (it cannot be used with --headless)"};
  return options;
}

} // namespace Cropfire

#pragma once
// QLog: information lines in colour, as the console's rich-text markup
// "<color=#1982c4>message</color>". Colours are six-digit hexadecimal RGB, with or without '#'.

#include <string>
#include <string_view>

namespace Quarn::Core {

class QLog {
public:
  static constexpr const char* BlueColor = "1982c4";
  static constexpr const char* GrayColor = "666666";
  static constexpr const char* YellowColor = "ffca3a";
  static constexpr const char* OrangeColor = "ffb300";
  static constexpr const char* GreenColor = "8ac926";
  static constexpr const char* Red = "E22121";

  // Logs "<color=" + color + ">" + message + "</color>" at information level; a colour without
  // '#' gets one in front.
  static void PrintColored(std::string_view message, std::string color);
  static void PrintRed(std::string_view message) { PrintColored(message, Red); }
  static void PrintGray(std::string_view message) { PrintColored(message, GrayColor); }
  static void PrintOrange(std::string_view message) { PrintColored(message, OrangeColor); }
  static void PrintBlue(std::string_view message) { PrintColored(message, BlueColor); }

  // The markup line PrintColored writes.
  static std::string Colored(std::string_view message, std::string color);
};

} // namespace Quarn::Core

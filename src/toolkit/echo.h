#pragma once
// Debug-log lines wrapped in the engine console's colour tags, written literally.
#include <string_view>

namespace Larkspur {

class Echo {
 public:
  static void EchoWhite(std::string_view Message);
  static void EchoRed(std::string_view Message);
  static void EchoYellow(std::string_view Message);
  static void EchoGreen(std::string_view Message);
  static void EchoBlue(std::string_view Message);
  static void EchoBlack(std::string_view Message);
};

}  // namespace Larkspur

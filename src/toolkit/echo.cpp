/*
 * Sends messages to the info log, wrapping them in a colour tag except for white, which goes out
 * as it is.
 */
#include "toolkit/echo.h"

#include <string>

#include "engine/log.h"

namespace Larkspur {
namespace {

// For "red" and "hi" the line is <color=red>hi</color>. The message is not escaped, so tags inside
// it reach the log too.
void coloured(std::string_view colour, std::string_view message) {
  std::string line = "<color=";
  line += colour;
  line += '>';
  line += message;
  line += "</color>";
  eng::log::info(line);
}

}  // namespace

void Echo::EchoWhite(std::string_view Message) { eng::log::info(Message); }
void Echo::EchoRed(std::string_view Message) { coloured("red", Message); }
void Echo::EchoYellow(std::string_view Message) { coloured("yellow", Message); }
void Echo::EchoGreen(std::string_view Message) { coloured("green", Message); }
void Echo::EchoBlue(std::string_view Message) { coloured("blue", Message); }
void Echo::EchoBlack(std::string_view Message) { coloured("black", Message); }

}  // namespace Larkspur

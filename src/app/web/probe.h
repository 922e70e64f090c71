#pragma once
// What the browser tests may ask the running game, through Module.ccall('foodstall_probe'):
//   "scene"        the active scene's name
//   "point NAME"   where a player would touch the first active object of that name, as "x y"
//                  fractions of the canvas; empty when there is none
//   "int KEY"      an integer of the store
//   "ended"        the exit code once the run is over, else empty
// Answers are texts; they stay valid until the next question.
class GameRun;

void setProbedRun(GameRun* run);
void setProbedExitCode(int exitCode);

extern "C" const char* foodstall_probe(const char* question);

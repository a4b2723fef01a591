/*
 * Carries out parsed commands on a HeadlessSession. playScript takes the lines in order and gives
 * each command to runCommand, which picks the handler for its type and turns it into calls on the
 * session, or on Shots for a screenshot. A handler returns true when the command was carried out,
 * or false with a text in error; playScript adds the line number to that text and stops. It also
 * stops once the session reports the game closed. What earlier commands did lives on in the
 * session, so their order matters.
 */
#include "app/headless/ScriptPlayer.h"

#include "app/headless/HeadlessSession.h"
#include "app/headless/Shots.h"

namespace headless {
namespace {

// Joins several lambdas into one object whose call operator is overloaded by command type, as
// std::visit needs. The using line brings the operators of all bases into one scope; without it a
// call would be ambiguous. An alternative of ScriptCommand that no lambda accepts fails to
// compile, so a new command cannot be forgotten here.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

// error is written only on failure. shots may be null, in which case only screenshot commands
// fail. refused may be null too; it is set to true for a refused exit answer and never set back to
// false, so the caller must start it as false.
bool runCommand(const ScriptCommand& command, HeadlessSession& session, Shots* shots, std::string& error,
                bool* refused) {
    return std::visit(Overloaded{
                          [&](const WaitCommand& c) {
                              session.wait(c.seconds);
                              return true;
                          },
                          [&](const TouchCommand& c) {
                              session.touch(c.phase, c.point);
                              return true;
                          },
                          [&](const TapCommand& c) {
                              session.tap(c.point);
                              return true;
                          },
                          [&](const DragCommand& c) {
                              session.drag(c.points, c.step);
                              return true;
                          },
                          [&](const KeyCommand&) {
                              session.backKey();
                              return true;
                          },
                          [&](const FrameCommand& c) {
                              // All events are queued first and a single frame follows, so the
                              // game gets them together and in order. Running a frame inside the
                              // loop would spread them over several.
                              for (const FrameEvent& event : c.events) {
                                  if (const auto* touch = std::get_if<TouchCommand>(&event)) {
                                      session.queueTouch(touch->phase, touch->point);
                                  } else {
                                      session.queueBackKey();
                                  }
                              }
                              session.frame();
                              return true;
                          },
                          [&](const ShotCommand& c) {
                              if (!shots) {
                                  error = "no directory for screenshots";
                                  return false;
                              }
                              if (!shots->take(c.name)) {
                                  error = "screenshot \"" + c.name + "\" could not be written";
                                  return false;
                              }
                              return true;
                          },
                          [&](const NativeCommand& c) {
                              // Names read from a script were already checked by the parser, so
                              // this failure concerns commands built in some other way, or a
                              // session that does not know a listed name.
                              if (session.native(c.name, c.args)) return true;
                              error = "unknown native \"" + c.name + "\"";
                              return false;
                          },
                          [&](const NetworkCommand& c) {
                              session.setNetwork(c.connected);
                              return true;
                          },
                          [&](const PluginCommand& c) {
                              if (session.pluginEvent(c.event, c.name, c.state)) return true;
                              error = "unknown plugin event \"" + c.event + "\"";
                              return false;
                          },
                          [&](const ExitAnswerCommand& c) {
                              // A yes that quits nothing would let the run pass as if the
                              // player had left the game.
                              if (c.quit && !session.exitDialogOpen()) {
                                  error = "\"exit\": \"yes\" but no exit dialog is open";
                                  if (refused) *refused = true;
                                  return false;
                              }
                              // Reached by a "no" even when no dialog is open; only a "yes"
                              // depends on one.
                              session.answerExitDialog(c.quit);
                              return true;
                          },
                          [&](const AppCommand& c) {
                              if (c.background) {
                                  session.enterBackground();
                              } else {
                                  session.enterForeground();
                              }
                              return true;
                          },
                      },
                      command);
}

PlayResult playScript(const Script& script, HeadlessSession& session, Shots* shots) {
    PlayResult result;
    for (const ScriptLine& line : script.lines) {
        std::string error;
        // A failed command ends the run at once and is not counted in commandsRun. refusedLine
        // lets the caller tell a refused exit answer from other failures.
        if (!runCommand(line.command, session, shots, error, &result.refusedLine)) {
            result.ok = false;
            result.error = "script line " + std::to_string(line.number) + ": " + error;
            return result;
        }
        ++result.commandsRun;
        // The player quit: the game is gone, as on the desktop.
        if (session.gameClosed()) {
            // Lines after the quit are skipped without an error. The command that closed the game
            // is already counted: if it is the third command, commandsRun is 3.
            result.quitAtLine = line.number;
            break;
        }
    }
    return result;
}

}  // namespace headless

/*
 * Turns script text into timed steps and back, feeds those steps to a running engine, and writes a
 * live run's input in the same text form. ParseScript hands a time-ordered list to ScriptPlayer,
 * which pushes the due steps as input events before a frame reads its input and takes screenshots
 * once the frame is drawn. SessionRecorder goes the other way: an input observer and the pause and
 * quit callbacks build steps that FormatStep turns into lines. Both sides scale between the screen
 * and the reference frame, so a script does not depend on the window's size.
 */
#include "engine/run/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace zen {

std::string ScriptParseError::ToString(const std::string& file) const {
  return Str(file, ":", line, ": ", message);
}

namespace {

// Carriage returns count as blanks so that files with CRLF line ends parse. The result is a view
// into the caller's characters, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Cuts the first word off `s` and leaves the separator at the front of what remains: " tap 10 20"
// gives "tap" and leaves " 10 20". The `type` step relies on that kept separator. Blanks at the
// end of `s` are lost here, which is why typed text needs \s for them.
std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  size_t end = s.find_first_of(" \t");
  std::string_view w = s.substr(0, end);
  s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
  return w;
}

// The whole word must be a number, so "1.5s" fails, and the finite check refuses the "inf" and
// "nan" that from_chars accepts. `out` may have been changed even when the result is false.
bool ParseNumber(std::string_view w, double& out) {
  if (w.empty()) return false;
  auto r = std::from_chars(w.data(), w.data() + w.size(), out);
  return r.ec == std::errc() && r.ptr == w.data() + w.size() && std::isfinite(out);
}

// Shortest text that reads back to the same number, so that a recorded
// step replays at exactly its time and place.
template <class T>
std::string FormatNumber(T v) {
  // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
  // to_chars writes no terminator, hence the explicit end below.
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Typed text is written with escapes for what a line cannot carry as it
// is: a backslash, line breaks, tabs, and spaces at either end (which the
// reader would take for separators).
std::string EscapeTyped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The backslash itself is doubled so that a typed backslash followed by n reads back as those
    // two characters and not as a line break.
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == ' ' && (i == 0 || i + 1 == text.size())) out += "\\s";
    else out += c;
  }
  return out;
}

std::string UnescapeTyped(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash that ends the text has nothing to escape and stays as it is.
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    switch (s[i + 1]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      // `continue` belongs to the loop, so it skips the extra step below and the character after
      // the backslash is handled on its own: \q stays \q.
      default: out += s[i]; continue;  // not an escape: kept as written
    }
    ++i;
  }
  return out;
}

}  // namespace

std::variant<std::vector<ScriptStep>, ScriptParseError> ParseScript(const std::string& text) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  double lastAt = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so that messages give the line an editor
    // shows.
    ++lineNo;
    std::string_view line = raw;
    // '#' starts a comment, except inside the text of a `type` step.
    std::string_view probe = Trim(line);
    if (probe.empty() || probe.front() == '#') continue;
    auto fail = [&](std::string msg) { return ScriptParseError{lineNo, std::move(msg)}; };
    std::string_view rest = line;
    if (NextWord(rest) != "at") return fail("a step starts with \"at SECONDS\"");
    ScriptStep step;
    step.line = lineNo;
    std::string_view t = NextWord(rest);
    if (!ParseNumber(t, step.at) || step.at < 0) return fail(Str("\"", t, "\" is not a time in seconds"));
    // Equal times are allowed and keep their order in the file. ScriptPlayer walks the list with
    // one index and stops at the first step not yet due, so an earlier time further down would run
    // late.
    if (step.at < lastAt) return fail("steps must be in time order");
    lastAt = step.at;
    std::string_view action = NextWord(rest);
    // Cuts at the first '#' wherever it stands, even inside a word, so a screenshot's file name
    // cannot contain one.
    auto stripComment = [](std::string_view s) {
      size_t hash = s.find('#');
      return Trim(hash == std::string_view::npos ? s : s.substr(0, hash));
    };
    // Reads X and Y into the step and returns the error text, or nothing on success. With
    // `optional` set, missing arguments leave hasPosition false, which the player takes as the
    // pointer's last place; a lone X is still an error.
    auto position = [&](bool optional) -> std::optional<std::string> {
      std::string_view args = stripComment(rest);
      if (args.empty() && optional) return std::nullopt;
      std::string_view xs = NextWord(args), ys = NextWord(args);
      double x, y;
      // Positions are floats: one beyond their range would become infinite.
      if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !Trim(args).empty() ||
          !std::isfinite(static_cast<float>(x)) || !std::isfinite(static_cast<float>(y)))
        return std::string("needs a position X Y");
      step.position = {static_cast<float>(x), static_cast<float>(y)};
      step.hasPosition = true;
      return std::nullopt;
    };
    auto noArgs = [&]() -> std::optional<std::string> {
      if (!stripComment(rest).empty()) return std::string("takes no arguments");
      return std::nullopt;
    };
    std::optional<std::string> err;
    if (action == "press") {
      step.action = ScriptStep::Action::Press;
      err = position(false);
    } else if (action == "release") {
      step.action = ScriptStep::Action::Release;
      err = position(true);
    } else if (action == "move") {
      step.action = ScriptStep::Action::Move;
      err = position(false);
    } else if (action == "tap") {
      step.action = ScriptStep::Action::Tap;
      err = position(false);
    } else if (action == "key") {
      step.action = ScriptStep::Action::Key;
      std::string_view args = stripComment(rest);
      std::string_view name = NextWord(args);
      auto k = KeyFromName(name);
      if (!k || !Trim(args).empty()) err = Str("unknown key \"", name, "\"");
      else step.key = *k;
    } else if (action == "type") {
      step.action = ScriptStep::Action::Type;
      // Starts from the unstripped rest of the line, so a '#' is typed like any other character.
      std::string_view s = rest;
      // Just one separator goes; further blanks belong to the text, so two spaces before "a" type
      // " a".
      if (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
      while (!s.empty() && s.back() == '\r') s.remove_suffix(1);
      if (s.empty()) err = std::string("needs the text to type");
      step.text = UnescapeTyped(s);
    } else if (action == "screenshot") {
      step.action = ScriptStep::Action::Screenshot;
      std::string_view args = stripComment(rest);
      if (args.empty()) err = std::string("needs a file name");
      // The name is the whole trimmed remainder, so it may contain spaces.
      step.text = std::string(args);
    } else if (action == "pause") {
      step.action = ScriptStep::Action::Pause;
      err = noArgs();
    } else if (action == "resume") {
      step.action = ScriptStep::Action::Resume;
      err = noArgs();
    } else if (action == "quit") {
      step.action = ScriptStep::Action::Quit;
      err = noArgs();
    } else if (action.empty()) {
      err = std::string("a step needs an action after the time");
    } else {
      err = Str("unknown action \"", action, "\"");
    }
    // The action's name leads the message, as in "tap: needs a position X Y"; without an action
    // there is nothing to put in front.
    if (err) return fail(Str(action.empty() ? "" : std::string(action) + ": ", *err));
    steps.push_back(std::move(step));
  }
  return steps;
}

// Writes a step as a line that ParseScript accepts: a tap at 1.5 seconds in the middle of the
// frame becomes "at 1.5 tap 240 400". The step's line number is not kept.
std::string FormatStep(const ScriptStep& s) {
  std::string head = "at " + FormatNumber(s.at) + " ";
  auto pos = [&] { return FormatNumber(s.position.x) + " " + FormatNumber(s.position.y); };
  switch (s.action) {
    case ScriptStep::Action::Press: return head + "press " + pos();
    case ScriptStep::Action::Release: return head + "release" + (s.hasPosition ? " " + pos() : "");
    case ScriptStep::Action::Move: return head + "move " + pos();
    case ScriptStep::Action::Tap: return head + "tap " + pos();
    case ScriptStep::Action::Key: return head + "key " + KeyName(s.key);
    case ScriptStep::Action::Type: return head + "type " + EscapeTyped(s.text);
    case ScriptStep::Action::Screenshot: return head + "screenshot " + s.text;
    case ScriptStep::Action::Pause: return head + "pause";
    case ScriptStep::Action::Resume: return head + "resume";
    case ScriptStep::Action::Quit: return head + "quit";
  }
  return head;
}

// --- player -----------------------------------------------------------------

namespace {
// Scales each axis by itself: on a 960 x 1600 screen, 240, 400 becomes 480, 800. The recorder
// applies the inverse.
Vec2 ToScreen(Engine& e, Vec2 ref) {
  Vec2 s = e.ScreenSize();
  return {ref.x * s.x / kReferenceSize.x, ref.y * s.y / kReferenceSize.y};
}
}  // namespace

void ScriptPlayer::PreInput() {
  InputState& in = engine_.input();
  // Releases left from the previous call go first, before new steps, so the game sees a tap's
  // press and its release in different frames.
  if (releasePending_) {
    in.Push({InputEvent::Type::PointerUp, releaseAt_});
    releasePending_ = false;
  }
  if (keyUpPending_) {
    for (KeyCode k : keysToRelease_) in.Push({InputEvent::Type::KeyUp, {}, 0, k});
    keysToRelease_.clear();
    keyUpPending_ = false;
  }
  const double now = engine_.time().runTime;
  // Runs every step that is due, in order, even after a pause or quit step in the same batch. The
  // small margin absorbs rounding in the summed run time: a step at 0.5 still runs when the clock
  // reads 0.4999999.
  while (next_ < steps_.size() && steps_[next_].at <= now + 1e-6) {
    const ScriptStep& s = steps_[next_++];
    // lastPointer_ is already in screen units, so it must not be scaled again.
    Vec2 p = s.hasPosition ? ToScreen(engine_, s.position) : lastPointer_;
    switch (s.action) {
      case ScriptStep::Action::Press:
        in.Push({InputEvent::Type::PointerDown, p});
        lastPointer_ = p;
        break;
      case ScriptStep::Action::Release:
        in.Push({InputEvent::Type::PointerUp, p});
        lastPointer_ = p;
        break;
      case ScriptStep::Action::Move:
        in.Push({InputEvent::Type::PointerMove, p});
        lastPointer_ = p;
        break;
      case ScriptStep::Action::Tap:
        in.Push({InputEvent::Type::PointerDown, p});
        releasePending_ = true;
        releaseAt_ = p;
        lastPointer_ = p;
        break;
      case ScriptStep::Action::Key:
        in.Push({InputEvent::Type::KeyDown, {}, 0, s.key});
        // Several keys may go down in one call, so they are collected and all released at the
        // next.
        keysToRelease_.push_back(s.key);
        keyUpPending_ = true;
        break;
      case ScriptStep::Action::Type: in.Push({InputEvent::Type::Text, {}, 0, KeyCode::None, s.text}); break;
      // Only noted here, because this frame has not been drawn yet; EndFrame takes it.
      case ScriptStep::Action::Screenshot: shotsDue_.push_back(s.text); break;
      case ScriptStep::Action::Pause: engine_.Pause(true); break;
      case ScriptStep::Action::Resume: engine_.Pause(false); break;
      case ScriptStep::Action::Quit: engine_.RequestQuit(); break;
    }
  }
}

// A paused run still follows its script (a later step resumes it); a
// screenshot shows the game as it stands.
void ScriptPlayer::WhilePaused() {
  PreInput();
  EndFrame();
}

// A failed screenshot does not stop the others or the run. It sets failed_, which is not reset, so
// Failed() still tells of it at the end.
void ScriptPlayer::EndFrame() {
  // Screenshots show the frame that has just been drawn.
  for (auto& file : shotsDue_) {
    if (!shot_) {
      Log::Error(Str("Cannot take screenshot ", file.string(), ": this run draws nothing."));
      failed_ = true;
    } else if (!shot_(file)) {
      Log::Error(Str("Cannot write screenshot ", file.string(), "."));
      failed_ = true;
    }
  }
  shotsDue_.clear();
}

// --- recorder ---------------------------------------------------------------

SessionRecorder::SessionRecorder(Engine& engine, const std::filesystem::path& file)
    : engine_(engine), out_(file) {
  // Without a file no observer is installed, and Ok() reports the failure.
  if (!out_) return;
  // The '#' makes this a comment for ParseScript, so the seed is for the reader and must be given
  // to the replay separately.
  out_ << "# " << engine.options().appName << " session, seed " << engine.seed() << "\n";
  // The observer holds `this`, so the destructor has to remove it before the recorder goes away.
  engine_.input().SetObserver([this](const InputEvent& e) {
    ScriptStep s;
    s.at = engine_.time().runTime;
    Vec2 sz = engine_.ScreenSize();
    s.position = {e.position.x * kReferenceSize.x / sz.x, e.position.y * kReferenceSize.y / sz.y};
    s.hasPosition = true;
    switch (e.type) {
      case InputEvent::Type::PointerDown: s.action = ScriptStep::Action::Press; break;
      case InputEvent::Type::PointerUp: s.action = ScriptStep::Action::Release; break;
      case InputEvent::Type::PointerMove: s.action = ScriptStep::Action::Move; break;
      case InputEvent::Type::TouchDown:
        // A script has a single pointer, so only finger 0 is written, as a press or release.
        if (e.fingerId != 0) return;
        s.action = ScriptStep::Action::Press;
        break;
      case InputEvent::Type::TouchUp:
        if (e.fingerId != 0) return;
        s.action = ScriptStep::Action::Release;
        break;
      case InputEvent::Type::TouchMove: return;
      case InputEvent::Type::KeyDown:
        s.action = ScriptStep::Action::Key;
        s.key = e.key;
        break;
      case InputEvent::Type::KeyUp: return;
      case InputEvent::Type::Text:
        s.action = ScriptStep::Action::Type;
        s.text = e.text;
        break;
    }
    Write(FormatStep(s));
  });
}

SessionRecorder::~SessionRecorder() {
  // The engine may have gone first; the reference is used only while it is still the current one.
  if (Engine::Current() == &engine_) engine_.input().SetObserver(nullptr);
}

void SessionRecorder::Write(const std::string& line) {
  out_ << line << "\n";
  // Flushed line by line so that a run that crashes still leaves the steps that led up to it.
  out_.flush();
}

void SessionRecorder::OnPause(bool paused) {
  ScriptStep s;
  // A pause between frames lands before the next frame on replay.
  s.at = engine_.time().runTime + (engine_.InFrame() ? 0.0 : engine_.time().fixedDeltaTime);
  s.action = paused ? ScriptStep::Action::Pause : ScriptStep::Action::Resume;
  Write(FormatStep(s));
}

void SessionRecorder::OnQuit() {
  ScriptStep s;
  s.at = engine_.time().runTime;
  // Ends the replay at the same run time as the recorded session.
  s.action = ScriptStep::Action::Quit;
  Write(FormatStep(s));
}

}  // namespace zen

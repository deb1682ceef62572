/*
 * Compiles script text into a flat list of actions, each stamped with the frame it happens in. The
 * parser cuts the text into trimmed lines and hands them in order to one Builder, which picks a
 * method by the first word and appends what that line stands for. The Builder carries the current
 * frame and the fingers that are down from line to line, so a line's meaning depends on those
 * before it. The first line that fails ends the parse, and no partial script is returned.
 */
#include "engine/host/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Kind = InputScript::Action::Kind;

// Carriage returns count as blanks, so scripts with CRLF line ends parse the same. The result is a
// view into the caller's text.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; the rest keeps its inner spacing.
std::string_view firstWord(std::string_view& rest)
{
    // The rest must not begin with a blank, or the word comes out empty; trimming after each split
    // keeps that true for the next call. Once the rest is used up, further calls give empty words.
    const size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
    return word;
}

std::optional<float> number(std::string_view word)
{
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses trailing characters, as in "12px", and isfinite refuses "inf" and
    // "nan", which from_chars accepts. An empty word fails too, which is how callers notice a
    // missing argument.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A whole number of 0 or more, the whole word.
std::optional<int> count(std::string_view word)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || value < 0)
        return std::nullopt;
    return value;
}

// "X Y" as exactly two numbers.
std::optional<Vector2> point(std::string_view args)
{
    const std::string_view x = firstWord(args);
    const std::string_view y = firstWord(args);
    // Anything left after two words is an error; a missing Y arrives as an empty word and fails in
    // number().
    if (!args.empty())
        return std::nullopt;
    const auto px = number(x);
    const auto py = number(y);
    if (!px || !py)
        return std::nullopt;
    return Vector2{*px, *py};
}

// A word that reads as a number of any size, "nan" and "inf" included: a tap given one wants a point.
bool numeric(std::string_view word)
{
    double value = 0.0;
    // The error code is left out on purpose: for "1e999" from_chars reports out of range but still
    // moves ptr past the digits, so the word counts as numeric. The empty word needs its own test,
    // as its ptr also equals its end.
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && result.ptr == word.data() + word.size();
}

// Strips one pair of enclosing quotes. The opening quote is what keeps a name such as "12" from
// reading as a number in tap().
std::string_view unquoted(std::string_view name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        return name.substr(1, name.size() - 2);
    return name;
}

// Writes into a vector it does not own, which must outlive it. One instance has to see all lines
// of a script in order.
class Builder {
public:
    explicit Builder(std::vector<InputScript::Action>& out) : _out(out) {}

    // False with error set when the line is not an action.
    bool line(int number, std::string_view text, std::string& error)
    {
        _line = number;
        std::string_view args = text;
        const std::string_view verb = firstWord(args);
        if (verb == "wait")
            return wait(args, error);
        if (verb == "tap")
            return tap(args, error);
        if (verb == "press")
            return pointed(Kind::Press, args, error);
        if (verb == "move")
            return pointed(Kind::Move, args, error);
        if (verb == "release")
            return release(args, error);
        if (verb == "drag")
            return drag(args, error);
        if (verb == "wheel")
            return wheel(args, error);
        if (verb == "key")
            return key(args, error);
        if (verb == "type")
            return type(args, error);
        if (verb == "touch")
            return touch(args, error);
        if (verb == "app")
            return app(args, error);
        error = "unknown action '" + std::string(verb) +
                "' (expected wait, tap, press, release, move, drag, wheel, key, type, touch or app)";
        return false;
    }

private:
    // The reference is good only until the next add(), since growing the vector can move its
    // elements.
    InputScript::Action& add(Kind kind, int frame)
    {
        InputScript::Action& a = _out.emplace_back();
        a.kind = kind;
        a.frame = frame;
        a.line = _line;
        return a;
    }

    bool app(std::string_view args, std::string& error)
    {
        // The whole argument is compared, so "pause now" is refused.
        if (args != "pause" && args != "resume") {
            error = "app needs pause or resume";
            return false;
        }
        add(args == "pause" ? Kind::AppPause : Kind::AppResume, _frame);
        return true;
    }

    bool wait(std::string_view args, std::string& error)
    {
        const std::optional<int> frames = count(args);
        if (!frames) {
            error = "wait needs a whole number of frames, 0 or more";
            return false;
        }
        // Subtracting from the limit avoids the overflow that adding a huge count to _frame could
        // cause. Starting at frame 1, the longest wait is 999,999,999. Taps and keys can carry
        // _frame past the limit; the difference is then negative and even "wait 0" is refused.
        if (*frames > InputScript::LastFrame - _frame) {
            error = "wait takes the script past frame " + std::to_string(InputScript::LastFrame);
            return false;
        }
        _frame += *frames;
        return true;
    }

    bool tap(std::string_view args, std::string& error)
    {
        if (args.empty()) {
            error = "tap needs X Y or the name of an object";
            return false;
        }
        // firstWord() eats what it reads, so the test works on a copy and args stays whole for
        // point() or the name. Only the first word decides: "12 apples" is taken as a bad point,
        // not as a name.
        std::string_view rest = args;
        if (numeric(firstWord(rest))) {
            const std::optional<Vector2> at = point(args);
            if (!at) {
                error =
                    "tap needs X Y as two finite numbers, or the name of an object, not '" + std::string(args) + "'";
                return false;
            }
            add(Kind::Press, _frame).point = at;
            add(Kind::Release, _frame + 1).point = at;
        } else {
            add(Kind::PressObject, _frame).text = unquoted(args);
            // No point is given, because the object's position is not known while parsing.
            add(Kind::Release, _frame + 1);
        }
        // The next action shares the release's frame but is listed after it: two taps from frame 1
        // give press 1, release 1 + 1 = 2, press 2, release 3.
        ++_frame;
        return true;
    }

    // Serves Press and Move alone, as the error text assumes. The frame does not advance, so a
    // press and a move on successive lines fall in the same frame unless a wait separates them.
    bool pointed(Kind kind, std::string_view args, std::string& error)
    {
        const std::optional<Vector2> at = point(args);
        if (!at) {
            error = std::string(kind == Kind::Press ? "press" : "move") + " needs two numbers, X Y";
            return false;
        }
        add(kind, _frame).point = at;
        return true;
    }

    bool release(std::string_view args, std::string& error)
    {
        if (args.empty()) {
            add(Kind::Release, _frame);
            return true;
        }
        const std::optional<Vector2> at = point(args);
        if (!at) {
            error = "release takes nothing or two numbers, X Y";
            return false;
        }
        add(Kind::Release, _frame).point = at;
        return true;
    }

    // "X1 Y1 X2 Y2 FRAMES": the press, then one move per frame, evenly along the way, the last one
    // at the end together with the release. The release takes the last frame, as a tap's does.
    bool drag(std::string_view args, std::string& error)
    {
        std::optional<float> values[4];
        // Missing words become empty optionals here, so the single test below covers too few
        // arguments, too many and malformed ones.
        for (std::optional<float>& value : values)
            value = number(firstWord(args));
        const std::optional<int> frames = count(firstWord(args));
        if (!args.empty() || !values[0] || !values[1] || !values[2] || !values[3] || !frames || *frames == 0 ||
            *frames > InputScript::MaxDragFrames) {
            error = "drag needs four numbers, X1 Y1 X2 Y2, and a whole number of frames, 1 to " +
                    std::to_string(InputScript::MaxDragFrames);
            return false;
        }
        if (*frames > InputScript::LastFrame - _frame) {
            error = "drag takes the script past frame " + std::to_string(InputScript::LastFrame);
            return false;
        }
        const Vector2 from{*values[0], *values[1]};
        const Vector2 to{*values[2], *values[3]};
        add(Kind::Press, _frame).point = from;
        // Starts at 1 because the press already covers the start point. "drag 0 0 100 0 4" from
        // frame 1 presses in frame 1, moves to x 25, 50, 75 and 100 in frames 2 to 5 and releases
        // in frame 5. The cast matters: integer division would give 0 for every step but the last.
        for (int step = 1; step <= *frames; ++step)
            add(Kind::Move, _frame + step).point = Vector2::lerp(from, to, static_cast<float>(step) / *frames);
        add(Kind::Release, _frame + *frames).point = to;
        _frame += *frames;
        return true;
    }

    // "X Y N": where the pointer is and how far the wheel turns; it takes no frame of its own.
    bool wheel(std::string_view args, std::string& error)
    {
        // Separate statements fix the order in which the words are taken off args.
        const std::optional<float> x = number(firstWord(args));
        const std::optional<float> y = number(firstWord(args));
        const std::optional<float> notches = number(firstWord(args));
        if (!args.empty() || !x || !y || !notches) {
            error = "wheel needs three numbers, X Y and the notches it turns";
            return false;
        }
        InputScript::Action& action = add(Kind::Wheel, _frame);
        action.point = Vector2{*x, *y};
        action.notches = *notches;
        return true;
    }

    bool key(std::string_view args, std::string& error)
    {
        // The whole rest of the line is looked up as one name. None is refused as well, being the
        // value of an action that has no key.
        const std::optional<Input::KeyCode> code = Input::keyFromName(args);
        if (!code || *code == Input::KeyCode::None) {
            error = "unknown key '" + std::string(args) + "' (key names are like LeftControl, Escape, Return, A, Alpha1)";
            return false;
        }
        add(Kind::KeyPress, _frame).key = *code;
        add(Kind::KeyRelease, _frame + 1).key = *code;
        ++_frame;
        return true;
    }

    bool type(std::string_view args, std::string& error)
    {
        if (args.empty()) {
            error = "type needs some text";
            return false;
        }
        // Inner spaces and quotes are kept as written, but blanks around the text are already
        // trimmed away. No frame passes.
        add(Kind::Type, _frame).text = args;
        return true;
    }

    // "ID down X Y", "ID move X Y" or "ID up". Fingers must go down before they move or lift, and no
    // more may be down at once than a device tracks.
    bool touch(std::string_view args, std::string& error)
    {
        const std::optional<int> finger = count(firstWord(args));
        const std::string_view verb = firstWord(args);
        if (!finger || (verb != "down" && verb != "move" && verb != "up")) {
            error = "touch needs a finger number (0 or more), then down X Y, move X Y or up";
            return false;
        }
        const auto down = std::find(_fingersDown.begin(), _fingersDown.end(), *finger);
        const std::string name = "touch " + std::to_string(*finger);
        // True for both mistakes: "down" for a finger that is down already, and "move" or "up" for
        // one that is not. Past this test, "move" and "up" have a valid iterator in down.
        if ((verb == "down") == (down != _fingersDown.end())) {
            error = name + (verb == "down" ? " is already down" : " is not down");
            return false;
        }
        if (verb == "up") {
            if (!args.empty()) {
                error = name + " up takes nothing more: the finger lifts where it is";
                return false;
            }
            _fingersDown.erase(down);
            add(Kind::TouchUp, _frame).finger = *finger;
            return true;
        }
        const std::optional<Vector2> at = point(args);
        if (!at) {
            error = name + " " + std::string(verb) + " needs two numbers, X Y";
            return false;
        }
        if (verb == "down") {
            // The limit is on fingers down together, not on the ID, so a large ID is fine and
            // lifting a finger makes room for another.
            if (_fingersDown.size() == static_cast<size_t>(Input::MaxTouches)) {
                error = "at most " + std::to_string(Input::MaxTouches) + " touches can be down at once";
                return false;
            }
            _fingersDown.push_back(*finger);
        }
        InputScript::Action& action = add(verb == "down" ? Kind::TouchDown : Kind::TouchMove, _frame);
        action.finger = *finger;
        action.point = at;
        return true;
    }

    std::vector<InputScript::Action>& _out;
    // IDs of the fingers now down, without duplicates.
    std::vector<int> _fingersDown;
    // The frame the next action gets. It never decreases, and this is what keeps the list in frame
    // order without sorting.
    int _frame = 1;
    int _line = 0;
};

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error)
{
    InputScript script;
    Builder builder(script._actions);
    int lineNumber = 0;
    // The inclusive bound visits the empty piece after a final newline, which is skipped as blank.
    // Empty text likewise gives a valid script with no actions.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before the skip, so blank and comment lines keep the numbers in messages in step
        // with the text.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        std::string problem;
        if (!builder.line(lineNumber, line, problem)) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        // Checked after each line, so the list can overshoot by one line's actions, at most a
        // drag's 3600 moves plus press and release, before the script is refused.
        if (script._actions.size() > MaxActions) {
            error = "line " + std::to_string(lineNumber) + ": the script has more than " + std::to_string(MaxActions) +
                    " actions (a drag makes one a frame)";
            return std::nullopt;
        }
    }
    return script;
}

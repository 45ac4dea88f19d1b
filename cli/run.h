#pragma once
// What one run of the command line carries from its arguments to its
// answer, and the steps every command shares.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_formats.h"
#include "engine/engine.h"
#include "words/hebrew_script.h"
#include "words/messages.h"
#include "words/readers.h"

namespace tavorin::cli {

inline constexpr std::string_view ProgramName = "tavorin";
// The argument that reads the dates from standard input, one a line.
inline constexpr std::string_view ReadFromInput = "-";

// What a usage fault says; the run ends with CommandMisused.
struct Misuse {
    std::string what;
};

// The options every command takes (command_line.cpp adds them to each).
struct RunOptions {
    OutputFormat format = OutputFormat::Text;
    Script script = Script::Latin;   // of the Hebrew dates and the names
};

struct Run {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    RunOptions options;
    bool failed = false;
    int writeCause = 0;   // errno of a failed write past out's buffer
    CommonDate today;
    // Where the status is the answer (is-holy-day): the status, and a
    // fault of any kind is CommandMisused rather than CommandFailed.
    std::optional<int> answerStatus;
};

// An argument as it may be shown: control bytes become '?', so that a typed
// or piped escape never reaches the terminal through an error message.
std::string shown(std::string_view text);

// A line on standard error after the program's name: "tavorin: ...".
void say(const Run& run, std::string_view message);
// The same, and the run fails.
void fail(Run& run, std::string_view message);

// The message on standard error, after where it came from; the run fails.
void complain(Run& run, std::string_view where, Message message);

// "line 12", where a message about standard input's line 12 comes from.
std::string lineName(long number);

std::string_view trimmed(std::string_view text);

// A date or a year as typed; for any other text, its message (the run
// fails) and nothing.
std::optional<CommonDate> typedDate(Run& run, std::string_view text);
std::optional<GivenYear> typedYear(Run& run, std::string_view text);

// A common date's conversion as an answer's record; the same written into
// a record kept for the next.
DateRecord conversionRecord(const CommonDate& date, Script script = Script::Latin);
void fillConversion(DateRecord& record, const CommonDate& date, Script script = Script::Latin);

// The listing on standard output in the run's format.
void answer(Run& run, const Listing& listing);

// Answers go out in pieces of this size at least, past the stream's buffer.
inline constexpr std::size_t OutputPiece = 1 << 16;

// The text on out's descriptor itself, past the stream's buffer (emptied
// first), which would only copy it; the first failure is kept for the
// run's end.
void writeDirect(Run& run, std::string_view text);

// An answer that goes out a record at a time: the records, in the run's
// format, go into one buffer written whenever it holds a piece, so that a
// long list is never held whole.
class RecordStream {
public:
    // head goes before the records' start (a text answer's heading).
    RecordStream(Run& run, RecordFields fields, std::string_view head = {})
        : run_(run), format_(run.options.format), fields_(fields) {
        text_.reserve(OutputPiece + OutputPiece / 4);
        text_.append(head);
        appendStart(text_, format_, fields_);
    }

    void add(const DateRecord& record) {
        appendRecord(text_, record, format_, fields_, first_);
        first_ = false;
        if (text_.size() >= OutputPiece) {
            writeDirect(run_, text_);
            text_.clear();
        }
    }

    // The answer's end, and the rest of the buffer.
    void end() {
        appendEnd(text_, format_);
        writeDirect(run_, text_);
    }

private:
    Run& run_;
    OutputFormat format_;
    RecordFields fields_;
    std::string text_;
    bool first_ = true;
};

}  // namespace tavorin::cli

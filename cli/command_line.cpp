#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "words/locale_charset.h"
#include "words/today.h"
#include "engine/engine.h"
#include "words/version.h"

namespace tavorin::cli {

namespace {

constexpr std::string_view TryHelp = "Try 'tavorin --help'.";
constexpr std::size_t OutputBuffer = 1 << 16;

// The formats a command answers in: every command has text, CSV and JSON;
// lists of events have iCalendar as well; a command whose status is its
// answer has none.
enum class Formats { Dates, Events, Status };

// The commands, one row each, in the order the help lists them.
//
// To add a command: write its file beside these (a function that adds the
// command's arguments to its subcommand and returns the runner, declared in
// commands.h), add it to CMakeLists.txt, and add its row here. The options
// every command shares (--format, ...) are added by addRunOptions below,
// into RunOptions (run.h): a new shared option goes there, once.
struct Command {
    std::string_view name;
    std::string_view description;
    Formats formats;
    CommandArguments arguments;
};

constexpr std::array Commands{
    Command{"convert", "The Hebrew date of each common date", Formats::Dates, convertArguments},
    Command{"hebrew", "The common date of a Hebrew date", Formats::Dates, hebrewArguments},
    Command{"calendar", "A common month and its Hebrew month side by side, today marked",
            Formats::Dates, calendarArguments},
    Command{"yahrzeit", "The yahrzeit dates of a death, or of everyone in a register",
            Formats::Events, yahrzeitArguments},
    Command{"birthday", "Hebrew birthdays and wedding anniversaries", Formats::Events,
            birthdayArguments},
    Command{"observances", "The observances and holidays of a year", Formats::Events,
            observancesArguments},
    Command{"months", "The month relationships of a year", Formats::Dates, monthsArguments},
    Command{"holidays", "Every holiday of a year as kept today, abroad or in Israel",
            Formats::Events, holidaysArguments},
    Command{"omer", "The count of the Omer on an evening", Formats::Events, omerArguments},
    Command{"parsha", "The weekly Torah portion of a Shabbat, or of every Shabbat of a year",
            Formats::Events, parshaArguments},
    Command{"times", "The day's times at a place, dawn to nightfall", Formats::Events,
            timesArguments},
    Command{"shabbat", "Candle lighting and havdalah at a place, week by week", Formats::Events,
            shabbatArguments},
    Command{"is-holy-day",
            "Status 0 on Shabbat or a festival (now at the place, or on the date), else 1",
            Formats::Status, isHolyDayArguments},
};

// The words --format and --script take, and what each chooses. Constant
// tables: nothing is built at start-up, which every process, the full
// screen's too, would pay for.
template <typename Choice>
struct Named {
    std::string_view name;
    Choice choice;
    std::string_view gloss = {};   // said after the name in the help
};

constexpr std::array FormatNames{Named<OutputFormat>{"text", OutputFormat::Text},
                                 Named<OutputFormat>{"csv", OutputFormat::Csv},
                                 Named<OutputFormat>{"json", OutputFormat::Json},
                                 Named<OutputFormat>{"ics", OutputFormat::Ics, "iCalendar"}};

constexpr std::array ScriptNames{Named<Script>{"latin", Script::Latin},
                                 Named<Script>{"hebrew", Script::Hebrew}};

// The option's check has taken only the table's words.
template <typename Choice, std::size_t Count>
Choice chosen(const std::array<Named<Choice>, Count>& names, std::string_view word) {
    for (const Named<Choice>& n : names) {
        if (n.name == word) return n.choice;
    }
    return names.front().choice;
}

// The shared options as typed, until they are read into the run's options.
struct OptionTexts {
    std::string format = "text";
    std::string script = "latin";
};

// An option's words as its help and its usage show them, from its table:
// "text (default), csv or json" and "text|csv|json"; the first is the default.
struct ChoiceWords {
    std::vector<std::string> words;
    std::string help;
    std::string usage;
};

template <typename Choice, std::size_t Count, typename Taken>
ChoiceWords choiceWords(const std::array<Named<Choice>, Count>& names, Taken taken) {
    ChoiceWords c;
    for (const Named<Choice>& n : names) {
        if (!taken(n.choice)) continue;
        std::string said(n.name);
        if (c.words.empty()) said += " (default)";
        if (!n.gloss.empty()) said += " (" + std::string(n.gloss) + ")";
        if (!c.words.empty()) {
            c.usage += '|';
            c.help += ", ";
        }
        c.usage += n.name;
        c.help += said;
        c.words.emplace_back(n.name);
    }
    if (const std::size_t last = c.help.rfind(", "); last != std::string::npos) {
        c.help.replace(last, 2, " or ");
    }
    return c;
}

void addRunOptions(CLI::App& command, OptionTexts& texts, Formats formats) {
    if (formats == Formats::Status) return;
    const bool events = formats == Formats::Events;
    const ChoiceWords format = choiceWords(
        FormatNames, [events](OutputFormat f) { return events || f != OutputFormat::Ics; });
    const ChoiceWords script = choiceWords(ScriptNames, [](Script) { return true; });
    command.add_option("--format", texts.format, format.help)
        ->check(CLI::IsMember(format.words))
        ->option_text(format.usage);
    command
        .add_option("--script", texts.script,
                    script.help + ": Hebrew dates in Hebrew letters, names in Hebrew")
        ->check(CLI::IsMember(script.words))
        ->option_text(script.usage);
}

RunOptions readRunOptions(const OptionTexts& texts) {
    RunOptions options;
    options.format = chosen(FormatNames, texts.format);
    options.script = chosen(ScriptNames, texts.script);
    return options;
}

// Hebrew letters go out as UTF-8, which only a UTF-8 locale shows.
void refuseScript(const Run& run) {
    say(run, "--script hebrew writes UTF-8, which the locale " +
                 shown(environmentLocaleName()) +
                 " does not use; set LC_ALL or LANG to a UTF-8 locale such as C.UTF-8");
}

// The first argument names a command or an option the program has.
std::optional<std::string> unknownFirst(const CLI::App& app, int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string first = argv[1];
    if (first == "-h" || first == "--help" || first == "--version") return std::nullopt;
    if (first.starts_with("-")) return "unknown option " + shown(first);
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == first) return std::nullopt;
    }
    return "unknown command " + shown(first);
}

// Standard output's fate: every byte written, or the message and a failure.
int finish(Run& run) {
    const bool flushed =
        std::fflush(run.out) == 0 && !std::ferror(run.out) && run.writeCause == 0;
    const int cause = run.writeCause != 0 ? run.writeCause : errno;
    if (!flushed || std::fclose(run.out) != 0) {
        const int reason = flushed ? errno : cause;   // fclose's, when the flush went well
        say(run, std::string("write error: ") + std::strerror(reason));
        return run.answerStatus ? CommandMisused : CommandFailed;
    }
    if (run.answerStatus) return run.failed ? CommandMisused : *run.answerStatus;
    return run.failed ? CommandFailed : CommandSucceeded;
}

// The parser's messages echo what was typed: its control bytes shown as
// '?', as the program's own messages show them (line breaks kept).
void misused(const Run& run, std::string_view message) {
    std::string what(message);
    for (char& c : what) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 32 && c != '\n') || code == 127) c = '?';
    }
    say(run, what + "\n" + std::string(TryHelp));
}

}  // namespace

CLI::Option* addCountOption(CLI::App& command, const std::string& name, int& count,
                            const std::string& help, const std::string& units, int most) {
    return command.add_option(name, count, help)
        ->check(CLI::Validator(
            [units](const std::string& text) {
                return readDigits(text) ? std::string()
                                        : text + " is not a whole number of " + units;
            },
            ""))
        ->check(CLI::Range(1, most))
        ->option_text("N");
}

int runCommandLine(int argc, char** argv) {
    Run run;
    std::setvbuf(run.out, nullptr, _IOFBF, OutputBuffer);
    run.today = localToday();

    CLI::App app{"TAVORIN, the Jewish calendar. Without arguments the full-screen program "
                 "starts; with a command it answers on standard output.",
                 std::string(ProgramName)};
    const std::string version = std::string(ProgramName) + " " + std::string(VersionText);
    app.set_version_flag("--version", version, "Show the version and end");
    app.require_subcommand(1, 1);
    app.footer("Dates: month, day and year with - / . , \\ or a blank between "
               "(12-25-1990, \"12 25 1990\"), or ISO 1990-12-25.\n"
               "Years: common 1900-2200 or Hebrew 5660-5960.");

    // Only the command named is set up, the parser's costliest work; every
    // one of them when none is named, for the help and the complaint.
    const std::string_view named = argc > 1 ? argv[1] : "";
    bool everyCommand = true;
    for (const Command& row : Commands) everyCommand = everyCommand && row.name != named;
    OptionTexts optionTexts;
    struct SetUp {
        CLI::App* command;
        Runner runner;
    };
    std::vector<SetUp> setUp;
    for (const Command& row : Commands) {
        if (!everyCommand && row.name != named) continue;
        CLI::App* command =
            app.add_subcommand(std::string(row.name), std::string(row.description));
        Runner runner = row.arguments(*command);
        addRunOptions(*command, optionTexts, row.formats);
        setUp.push_back({command, std::move(runner)});
    }

    try {
        if (const auto fault = unknownFirst(app, argc, argv)) throw Misuse{*fault};
        app.parse(argc, argv);
        run.options = readRunOptions(optionTexts);
        if (run.options.script == Script::Hebrew && !environmentLocaleIsUtf8()) {
            refuseScript(run);
            return CommandFailed;
        }
        for (const SetUp& s : setUp) {
            if (s.command->parsed()) s.runner(run);
        }
    } catch (const CLI::CallForHelp&) {
        std::string help = app.help();
        if (!help.ends_with('\n')) help += '\n';
        std::fputs(help.c_str(), run.out);
        return finish(run);
    } catch (const CLI::CallForVersion&) {
        std::fprintf(run.out, "%s\n", version.c_str());
        return finish(run);
    } catch (const CLI::ParseError& e) {
        misused(run, e.what());
        return CommandMisused;
    } catch (const Misuse& e) {
        misused(run, e.what);
        return CommandMisused;
    }
    return finish(run);
}

}  // namespace tavorin::cli

// The command line: what each argv asks for, what is refused and how, and
// --check and --print run through the program's entry with their output
// caught in files, so that the same text is expected on every platform.
#include "support/command_run.h"

#include "app/cell_text.h"
#include "app/command_line.h"
#include "dataset/reader/read_report.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {


// ---- Parsing ----

struct ParseCase {
    // The words that follow the program name: {"a.dat"} alone must give one file.
    Args args;
    // Expected both as what Parse_command_line returns and as what it leaves in line.mode.
    int mode;
    // READ_ bits or-ed together. The comparison is for the whole number, so an extra bit fails as
    // a lacking one does.
    int options;
    Args files;
    // The window system's words in the order given, each value as a word of its own after its
    // option, so "-platform offscreen" is two entries.
    Args windowArgs;
    std::string refusal; // the whole line, for COMMAND_REFUSED
};

// Builds the refusal as the parser stores it, with no line end: "unknown option -x" becomes
// "colvantrix: unknown option -x (colvantrix --help lists the options)". The test that goes
// through the program's entry adds the "\n" itself.
std::string refused(const std::string &what)
{
    return "colvantrix: " + what + " (colvantrix --help lists the options)";
}

// One table serves two tests: the first parses every row, and
// MistakesAreOneLineAndStatusTwoWithNothingElse runs the refused rows through the program. A new
// COMMAND_REFUSED row is therefore checked both ways, and must be a command line that can really
// be run.
const std::vector<ParseCase> &parseCases()
{
    // What the six reading flags given together in the third row must add up to.
    const int all =
        READ_NAMES | READ_COMMENTS | READ_DECIMAL_COMMA | READ_CSV | READ_RELATIVE | READ_NEWEST;
    // Built at the first call and kept, so the reference handed back stays good for both tests. A
    // row reads: arguments, mode, options, files, window arguments, refusal. Where two mistakes
    // could be told, the row also fixes which one is: for "a.dat --size 800x600" it is that --size
    // goes with --save.
    static const std::vector<ParseCase> cases = {
        {{}, COMMAND_WINDOW, 0, {}, {}, ""},
        {{"a.dat"}, COMMAND_WINDOW, 0, {"a.dat"}, {}, ""},
        {{"--names", "--comments", "--decimal-comma", "--csv", "--relative", "--newest", "a.dat"},
         COMMAND_WINDOW, all, {"a.dat"}, {}, ""},
        {{"a.dat", "--csv", "--csv"}, COMMAND_WINDOW, READ_CSV, {"a.dat"}, {}, ""},
        // Qt's options go to Qt, values and all, in their order.
        {{"-platform", "offscreen", "a.dat", "-display", ":3", "-reverse", "-style=fusion",
          "-qwindowtitle", "a title", "-stylesheet", "s.qss"},
         COMMAND_WINDOW, 0, {"a.dat"},
         {"-platform", "offscreen", "-display", ":3", "-reverse", "-style=fusion", "-qwindowtitle",
          "a title", "-stylesheet", "s.qss"},
         ""},
        // A Qt option's value is taken whatever it looks like, as Qt takes it.
        {{"-qwindowtitle", "--names"}, COMMAND_WINDOW, 0, {}, {"-qwindowtitle", "--names"}, ""},
        {{"--", "-x"}, COMMAND_WINDOW, 0, {"-x"}, {}, ""},
        {{"--names", "--", "--csv"}, COMMAND_WINDOW, READ_NAMES, {"--csv"}, {}, ""},
        {{"--check", "a.dat", "--names", "b.dat", "-platform", "xcb"}, COMMAND_CHECK, READ_NAMES,
         {"a.dat", "b.dat"}, {"-platform", "xcb"}, ""},
        {{"--relative", "--print", "a.dat"}, COMMAND_PRINT, READ_RELATIVE, {"a.dat"}, {}, ""},
        {{"a.dat", "--save", "p.png"}, COMMAND_SAVE, 0, {"a.dat"}, {}, ""},
        {{"--help"}, COMMAND_HELP, 0, {}, {}, ""},
        {{"-h"}, COMMAND_HELP, 0, {}, {}, ""},
        {{"--version"}, COMMAND_VERSION, 0, {}, {}, ""},
        {{"-v"}, COMMAND_VERSION, 0, {}, {}, ""},
        // Asked for help, help is what the user gets, whatever else is wrong.
        {{"--foo", "a.dat", "b.dat", "--help"}, COMMAND_HELP, 0, {"a.dat", "b.dat"}, {}, ""},
        {{"--check", "--version"}, COMMAND_VERSION, 0, {}, {}, ""},
        {{"--", "--help"}, COMMAND_WINDOW, 0, {"--help"}, {}, ""},
        // Mistakes: one line that says what, and where help is.
        {{"--foo"}, COMMAND_REFUSED, 0, {}, {}, refused("unknown option --foo")},
        {{"-x"}, COMMAND_REFUSED, 0, {}, {}, refused("unknown option -x")},
        {{"--name", "a.dat"}, COMMAND_REFUSED, 0, {"a.dat"}, {}, refused("unknown option --name")},
        {{"--platform", "xcb"}, COMMAND_REFUSED, 0, {"xcb"}, {},
         refused("unknown option --platform")},
        {{"--Names"}, COMMAND_REFUSED, 0, {}, {}, refused("unknown option --Names")},
        {{"--names=1"}, COMMAND_REFUSED, 0, {}, {}, refused("unknown option --names=1")},
        // Qt takes "=" only for the style options; another would be read as
        // a name of its own, not the value meant.
        {{"-display=:0", "a.dat"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("unknown option -display=:0")},
        {{"-platform=offscreen"}, COMMAND_REFUSED, 0, {}, {},
         refused("unknown option -platform=offscreen")},
        {{"-"}, COMMAND_REFUSED, 0, {}, {},
         refused("reading standard input (-) is not supported: name a FILE (./- for a file "
                 "named -)")},
        {{"a.dat", "-platform"}, COMMAND_REFUSED, 0, {"a.dat"}, {"-platform"},
         refused("-platform needs a value, NAME[:OPTIONS]")},
        {{"a.dat", "b.dat"}, COMMAND_REFUSED, 0, {"a.dat", "b.dat"}, {},
         refused("the window opens one FILE, and 2 were given (--check takes several)")},
        {{"--check"}, COMMAND_REFUSED, 0, {}, {}, refused("--check needs at least one FILE")},
        {{"--print"}, COMMAND_REFUSED, 0, {}, {}, refused("--print needs the FILE to read")},
        {{"--print", "a.dat", "b.dat"}, COMMAND_REFUSED, 0, {"a.dat", "b.dat"}, {},
         refused("--print reads one FILE, and 2 were given (--check takes several)")},
        {{"--check", "--print", "a.dat"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--check and --print cannot go together")},
        {{"a.dat", "--print", "--save", "p.png"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--print and --save cannot go together")},
        {{"--save", "p.png"}, COMMAND_REFUSED, 0, {}, {}, refused("--save needs the FILE to read")},
        {{"a.dat", "--save"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--save needs the PICTURE to write, a file name ending in .png, .svg or .pdf")},
        {{"a.dat", "--save", "--stacked"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--save needs the PICTURE to write, a file name ending in .png, .svg or .pdf")},
        {{"a.dat", "--save", "p.png", "--save", "q.png"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--save takes one PICTURE, and was given twice")},
        {{"a.dat", "--size", "800x600"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--size goes with --save PICTURE")},
        {{"--no-markers", "--check", "a.dat"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--no-markers goes with --save PICTURE")},
        {{"--follow", "a.dat", "--names"}, COMMAND_WINDOW, READ_NAMES, {"a.dat"}, {}, ""},
        {{"--follow"}, COMMAND_REFUSED, 0, {}, {}, refused("--follow needs the FILE to follow")},
        {{"--follow", "--print", "a.dat"}, COMMAND_REFUSED, 0, {"a.dat"}, {},
         refused("--follow is for the window, and cannot go with --print")},
    };
    return cases;
}

// Parses each row afresh and compares what the mode gives a meaning to. The checks are EXPECT, so
// one bad row does not hide those after it, and Free_command_line is still reached.
TEST(CommandLine, EachArgumentListMeansOneThing)
{
    for (const ParseCase &k : parseCases()) {
        // The parser works on a copy, so the shared table stays as written for the other test.
        Args args = k.args;
        // The pointers are used by the parser and perhaps by its result, so args and argv both
        // live until the end of the pass.
        std::vector<char *> argv = Argv(args);
        COMMAND_LINE line;
        // The count is one less than the vector's length, so its last entry is not taken as an
        // argument, just as argc leaves out the null pointer that ends a C argv.
        const int mode = Parse_command_line(int(argv.size()) - 1, argv.data(), &line);
        std::string shown;
        // Brackets show in a failure message where one argument ends and the next begins:
        // [-qwindowtitle] [a title] is two arguments, not three.
        for (const std::string &a : k.args)
            shown += "[" + a + "] ";
        EXPECT_EQ(mode, k.mode) << shown << line.refusal;
        EXPECT_EQ(line.mode, k.mode) << shown;
        // A refused row is held to its mode and text, a help or version row to its mode alone. The
        // files and options written in those rows are there for the reader and are not compared,
        // so changing them changes no result.
        if (k.mode == COMMAND_REFUSED) {
            EXPECT_EQ(line.refusal, k.refusal) << shown;
        } else if (k.mode != COMMAND_HELP && k.mode != COMMAND_VERSION) {
            EXPECT_EQ(line.read.options, k.options) << shown;
            // The parser gives an array and a count. Copying the range into Args compares the
            // strings themselves and their number, not the pointers, and a count of 0 gives an
            // empty list.
            EXPECT_EQ(Args(line.files, line.files + line.numFiles), k.files) << shown;
            EXPECT_EQ(Args(line.windowArgs, line.windowArgs + line.numWindowArgs), k.windowArgs)
                << shown;
        }
        // Called after every mode, refusals included, because each pass parses into a new
        // COMMAND_LINE.
        Free_command_line(&line);
    }
}

// Parses the same file with the flag and without it. The pass without it expects 0, so follow has
// to hold a definite value even when nothing on the command line speaks of it.
TEST(CommandLine, FollowIsNotedOnlyWhenGiven)
{
    for (const bool given : {false, true}) {
        Args args = given ? Args{"--follow", "a.dat"} : Args{"a.dat"};
        std::vector<char *> argv = Argv(args);
        COMMAND_LINE line;
        Parse_command_line(int(argv.size()) - 1, argv.data(), &line);
        EXPECT_EQ(line.follow, given ? 1 : 0);
        Free_command_line(&line);
    }
}

// One set of picture options and the view they must give. A row with a refusal is checked by that
// text alone, so its numbers are just the defaults repeated.
struct PictureCase {
    Args options; // after "a.dat --save p.svg"
    // 0 and 0 when --size is not given.
    int width, height;
    // 1 when --scale is not given.
    double scale;
    // Flags of 0 or 1. markers is the one that starts at 1, since its option, --no-markers, takes
    // something away; the other three start at 0.
    int xData, logY, stacked, markers;
    // Just the middle of the line, which refused() completes below; in ParseCase the same field
    // holds the whole line.
    std::string refusal; // "" when taken
};

// Tries both sides of each bound. For the size, 1X10000 is taken, capital X and all, while 0 and
// 10001 are refused, as is a number too long for an int. For the scale, .25 and 10 are taken,
// while 0 and 10.01 are refused. Signs, spaces and trailing characters are refused too, and a
// value may follow as the next word or after "=".
TEST(CommandLine, PictureOptionsFillTheViewOrAreRefused)
{
    // One text answers for every bad size, the missing one included, so the rows share it; the
    // scale has its own in the same way.
    const std::string size = "--size needs WIDTHxHEIGHT in pixels, each from 1 to 10000, as 800x600";
    const std::string scale = "--scale needs a number above 0 and up to 10, as 2 or 1.5";
    const PictureCase cases[] = {
        {{}, 0, 0, 1.0, 0, 0, 0, 1, ""},
        {{"--size", "800x600", "--scale", "1.5", "--x-data", "--log-y", "--stacked",
          "--no-markers"},
         800, 600, 1.5, 1, 1, 1, 0, ""},
        {{"--size=1X10000", "--scale=10"}, 1, 10000, 10.0, 0, 0, 0, 1, ""},
        {{"--scale", ".25"}, 0, 0, 0.25, 0, 0, 0, 1, ""},
        {{"--size", "0x600"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "10001x600"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "99999999999999999999x1"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "800x"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "x600"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "800x600x2"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "800 x 600"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "-800x600"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size=+800x600"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size="}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size"}, 0, 0, 1, 0, 0, 0, 1, size},
        {{"--size", "800x600", "--size", "800x600"}, 0, 0, 1, 0, 0, 0, 1,
         "--size was given twice"},
        {{"--scale", "0"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", "10.01"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", "-1"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", "nan"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", "inf"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", "2x"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", " 2"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale"}, 0, 0, 1, 0, 0, 0, 1, scale},
        {{"--scale", "2", "--scale", "2"}, 0, 0, 1, 0, 0, 0, 1, "--scale was given twice"},
    };
    for (const PictureCase &k : cases) {
        Args args = {"a.dat", "--save", "p.svg"};
        // The options come last, so in the row with a bare "--size" nothing follows it that could
        // be taken for its value.
        args.insert(args.end(), k.options.begin(), k.options.end());
        std::vector<char *> argv = Argv(args);
        COMMAND_LINE line;
        Parse_command_line(int(argv.size()) - 1, argv.data(), &line);
        // Names the row in a failure by its first and last words, as "--size --no-markers". The
        // test for empty must come first, because the row without options has no element 0 to
        // read.
        const std::string shown = k.options.empty() ? "" : k.options[0] + " " + k.options.back();
        if (!k.refusal.empty()) {
            EXPECT_EQ(line.mode, COMMAND_REFUSED) << shown;
            EXPECT_EQ(line.refusal, refused(k.refusal)) << shown;
        } else {
            // The picture and the view have a meaning in this mode alone, so the test goes no
            // further without it.
            ASSERT_EQ(line.mode, COMMAND_SAVE) << shown << line.refusal;
            EXPECT_STREQ(line.picture, "p.svg");
            EXPECT_EQ(line.view.width, k.width) << shown;
            EXPECT_EQ(line.view.height, k.height) << shown;
            // Exact comparison of doubles is right here: 1, 1.5, 0.25 and 10 have exact binary
            // values, so reading them leaves no rounding. A new row with 0.1 would compare the
            // parser's rounding with the compiler's.
            EXPECT_EQ(line.view.scale, k.scale) << shown;
            EXPECT_EQ(line.view.xData, k.xData) << shown;
            EXPECT_EQ(line.view.logY, k.logY) << shown;
            EXPECT_EQ(line.view.stacked, k.stacked) << shown;
            EXPECT_EQ(line.view.markers, k.markers) << shown;
        }
        Free_command_line(&line);
    }
}

// Print_usage writes to a FILE, so its text is caught in a temporary file and read back. Both ends
// are binary, so line ends are not translated and lengths are the same on every platform. If the
// file cannot be opened the text is empty, which the callers' checks then report.
std::string usageText()
{
    TempFile file("");
    FILE *out = std::fopen(file.path(), "wb");
    if (!out)
        return "";
    Print_usage(out);
    // Closing writes out what is still in the stream's buffer; reading before this could miss the
    // end of the text.
    std::fclose(out);
    std::ifstream in(file.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every option of the window system is passed on whole, and the usage
// lists it with every other option.
TEST(CommandLine, UsageListsEveryOptionTheParserTakes)
{
    const std::string usage = usageText();
    // rfind from position 0 can match only there, so this asks whether the text begins with the
    // line.
    EXPECT_EQ(usage.rfind("Usage: colvantrix [OPTIONS] [FILE]\n", 0), 0u);
    // The commas matter: "-h" and "-v" alone would also be found inside "--help" and "--version".
    // "--  " is the bare separator, told from the long options by the blanks after it.
    for (const char *o : {"--follow", "--check", "--print", "--save", "--size", "--scale", "--x-data",
                          "--log-y", "--stacked", "--no-markers", "--help", "--version", "-h,",
                          "-v,", "--  ", "xvfb-run -a"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
    // The blanks on both sides make it the whole flag, so a longer flag that begins with the same
    // letters does not count.
    for (const READ_OPTION &o : readOptionTable)
        EXPECT_NE(usage.find(std::string("  ") + o.flag + " "), std::string::npos) << o.flag;
    // Goes through the parser's own table, so an option added there has to appear in the usage as
    // well and has to be taken by the parser.
    for (int i = 0; i < windowOptionCount; i++) {
        const WINDOW_OPTION &o = windowOptions[i];
        // A null value marks an option that stands alone; otherwise it is the word the usage shows
        // after the name.
        const std::string listed = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        EXPECT_NE(usage.find("  " + listed), std::string::npos) << listed;
        Args args = {"a.dat", o.name};
        // Given only where the option takes one. After an option that stands alone, "value" would
        // be a second file beside a.dat, and the window refuses two.
        if (o.value)
            args.push_back("value");
        std::vector<char *> argv = Argv(args);
        COMMAND_LINE line;
        EXPECT_EQ(Parse_command_line(int(argv.size()) - 1, argv.data(), &line), COMMAND_WINDOW)
            << o.name;
        // Everything after a.dat must come through, in the same order, and the file itself must
        // not be among it.
        EXPECT_EQ(Args(line.windowArgs, line.windowArgs + line.numWindowArgs),
                  Args(args.begin() + 1, args.end()));
        Free_command_line(&line);
    }
    // No line of it wider than a terminal.
    std::istringstream lines(usage);
    for (std::string l; std::getline(lines, l);)
        EXPECT_LE(l.size(), 79u) << l;
}

// From the reading options to the window system's, what each option does
// starts in one column, on its first line and on every line after.
TEST(CommandLine, UsageDescribesTheOptionsInOneColumn)
{
    const std::string usage = usageText();
    const size_t from = usage.find("Reading options"), to = usage.find("Window-system options");
    // find gives npos, the largest size_t, for a heading that is not there. A missing first
    // heading thus stops the test here, before substr would throw on it.
    ASSERT_LT(from, to);
    std::istringstream lines(usage.substr(from, to - from));
    int described = 0;
    for (std::string l; std::getline(lines, l);) {
        // Option lines and their continuations are indented by two blanks; headings and empty
        // lines are passed over.
        if (l.rfind("  ", 0) != 0)
            continue;
        described++;
        // The text starts at index 19, after blanks at 17 and 18. That leaves 15 characters for
        // the option after the indent, just what "--decimal-comma" needs: it fills 2 to 16. The
        // length is tested first because compare throws past the end of a shorter line.
        EXPECT_TRUE(l.size() > 19 && l.compare(17, 2, "  ") == 0 && l[19] != ' ') << l;
    }
    // Without this the test would pass if the loop had found no option line at all.
    EXPECT_GT(described, 20);
}

// ---- Through the entry, output caught in files ----

TEST(CommandLineRun, MistakesAreOneLineAndStatusTwoWithNothingElse)
{
    // Takes the refused rows of the parser's table through the program itself. Comparing the whole
    // error output shows that it is one line with nothing before or after it, and the empty record
    // of calls shows that the run ended before it used any of the faked functions.
    for (const ParseCase &k : parseCases()) {
        if (k.mode != COMMAND_REFUSED)
            continue;
        const Outcome o = run(k.args);
        EXPECT_EQ(o.status, 2) << k.refusal;
        EXPECT_EQ(o.err, k.refusal + "\n");
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(fake::calls().empty()) << k.refusal;
    }
}

// Files to check in one run, the options before them, and the exit status: the worst result among
// the files decides it.
struct CheckCase {
    const char *name;
    // "<folder>" is a marker too, and stands for the system's directory for temporary files.
    std::vector<std::string> contents; // one file each; "<missing>" for none
    Args options;
    int status;
};

// The row "told, then missing" ends with a clean file on purpose: the 2 from the middle file must
// outlast it, and must also win over the 1 before it.
TEST(CommandLineRun, CheckEndsZeroWhenCleanOneWhenToldTwoWhenNotOpened)
{
    const CheckCase cases[] = {
        {"clean", {"1 2\n3 4\n"}, {}, 0},
        {"several clean", {"1 2\n3 4\n", "5\n6\n7\n"}, {}, 0},
        {"a header", {"time volts\n0 1.5\n1 2.5\n"}, {}, 1},
        {"a blank line, then more", {"1 2\n\n3 4\n"}, {}, 1},
        {"clean and told", {"1 2\n", "1 x\n"}, {}, 1},
        {"missing", {"<missing>"}, {}, 2},
        {"told, then missing: 2 wins", {"1 x\n", "<missing>", "1 2\n"}, {}, 2},
        {"a folder", {"<folder>"}, {}, 2},
        // The options reach the reader: these read clean with them.
        {"names", {"time volts\n0 1.5\n1 2.5\n"}, {"--names"}, 0},
        {"comments", {"# run 7\n1 2\n# pause\n3 4\n"}, {"--comments"}, 0},
        {"decimal commas and semicolons", {"1,5;2,5\n3,5;4,5\n"}, {"--csv", "--decimal-comma"}, 0},
    };
    for (const CheckCase &k : cases) {
        // Holds the files until the run is over. The vector holds pointers, so when it grows the
        // TempFile objects stay where they are.
        std::vector<std::unique_ptr<TempFile>> files;
        Args args = k.options;
        args.push_back("--check");
        for (const std::string &content : k.contents) {
            files.push_back(std::make_unique<TempFile>(content));
            std::string path = files.back()->path();
            // A file is made even for the marker, holding the marker as its text; the path then
            // gets a suffix under which nothing was made.
            if (content == "<missing>")
                path += ".missing";
            if (content == "<folder>")
                path = std::filesystem::temp_directory_path().generic_string();
            args.push_back(path);
        }
        const Outcome o = run(args);
        EXPECT_EQ(o.status, k.status) << k.name << "\n" << o.out << o.err;
        // What --check has to say goes to standard output, even of a file that could not be
        // opened, whereas --print puts such a failure on the error output.
        EXPECT_EQ(o.err, "") << k.name;
        EXPECT_TRUE(fake::calls().empty()) << k.name;
    }
}

// Each file: its name and the status line's sentence, then the tooltip's
// details indented; a file that cannot be opened says why, in the status
// line's words.
TEST(CommandLineRun, CheckTellsEachFileInTheStatusLinesWords)
{
    // One file with nothing to mend, one with a header that --names would take, and one with two
    // comment lines above its numbers, which has more to tell than fits in one sentence.
    TempFile clean("1 2 3\n4 5 6\n"), header("time volts\n0 1.5\n1 2.5\n"),
        comments("# run 7\n# t v\n0 1.5\n1 2.5\n");
    const std::string missing = std::string(clean.path()) + ".missing";
    // The missing file stands second, so the two after it show that the run goes on past a
    // failure.
    const Outcome o = run({"--check", clean.path(), missing, header.path(), comments.path()});
    EXPECT_EQ(o.status, 2);

    // What the report says of each, offering the options by their flags.
    std::string expected;
    // Reads the files again in the order of the command line and puts the same text together from
    // the report functions. The reader keeps its result in shared data, so each file needs its own
    // Initialize_DATA before the read and Finish after it, also when the read fails.
    for (const std::string &path : {std::string(clean.path()), missing, std::string(header.path()),
                                    std::string(comments.path())}) {
        Initialize_DATA();
        if (!Read_data_file(path.c_str())) {
            expected += path + ": could not be opened: no such file\n";
            Finish();
            continue;
        }
        // The flags every option has, as --check offers them.
        const REPORT_HINTS hints = Flag_hints();
        char sentence[1024], details[8192];
        Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, sentence,
                        sizeof sentence);
        Report_details(Read_report(), data.numRows, data.numColumns, &hints, details,
                       sizeof details);
        expected += path + ": " + sentence + "\n";
        std::istringstream lines(details);
        // Empty lines among the details are left out and the others get two blanks, so each file's
        // name stands out at the margin.
        for (std::string l; std::getline(lines, l);)
            if (!l.empty())
                expected += "  " + l + "\n";
        Finish();
    }
    EXPECT_EQ(o.out, expected);
    // The expected text comes from the same functions the program uses, so a change in them would
    // move both sides together. This beginning is written out by hand to hold the wording itself.
    EXPECT_EQ(o.out.rfind(std::string(clean.path()) + ": 2 rows x 3 columns\n  Read to the end", 0),
              0u);
    // The header's finding offers the flag that mends it.
    EXPECT_NE(o.out.find("--names"), std::string::npos) << o.out;
    // More to tell than the sentence holds: the details are below it, and
    // there is no status line to point at.
    EXPECT_NE(o.out.find("--comments skips them; more below\n"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("point here"), std::string::npos) << o.out;
}

// A file's text, the reading options, and the exact output: tabs between cells and a line end
// after each row.
struct PrintCase {
    const char *name;
    std::string content;
    Args options;
    std::string printed;
};

TEST(CommandLineRun, PrintWritesEachCellAsTheShortestTextThatReadsBack)
{
    // Cells are floats. 16777217 is 2^24 + 1, one more than a float's 24 bits can tell apart, so
    // it comes back as 16777216. In the relative row, floats near 1.7e9 lie 128 apart; the .9 and
    // .4 survive because the cell holds a small difference and the offset is a double.
    const PrintCase cases[] = {
        {"plain", "1 2.5\n-3 1e10\n", {}, "1\t2.5\n-3\t10000000000\n"},
        {"float rounding shows", "0.1 16777217 3.14159265358979\n", {},
         "0.1\t16777216\t3.1415927\n"},
        {"extremes", "1.17549435e-38 3.4028235e38 1e-45 -0\n", {},
         "1.1754944e-38\t3.4028235e+38\t1e-45\t-0\n"},
        {"specials", "nan -nan inf -inf\n", {}, "nan\tnan\tinf\t-inf\n"},
        {"narrow rows read 0", "1 2 3\n4\n", {}, "1\t2\t3\n4\t0\t0\n"},
        {"not numbers read 0", "a 2\n", {}, "0\t2\n"},
        {"empty", "", {}, ""},
        {"names are no row", "t v\n1 2\n", {"--names"}, "1\t2\n"},
        {"decimal commas", "1,5 2,25\n", {"--decimal-comma"}, "1.5\t2.25\n"},
        // The true values, the offset written exactly.
        {"relative", "1700000835.9 5 0\n1700000836.4 6 0.5\n", {"--relative"},
         "1700000835.9\t5\t0\n1700000836.4\t6\t0.5\n"},
    };
    for (const PrintCase &k : cases) {
        TempFile file(k.content);
        Args args = k.options;
        args.insert(args.end(), {"--print", file.path()});
        const Outcome o = run(args);
        // Status 0 even for files that --check has remarks on, such as the one with a word where a
        // number should be: --print tells of nothing but a file it could not open.
        EXPECT_EQ(o.status, 0) << k.name;
        EXPECT_EQ(o.out, k.printed) << k.name;
        EXPECT_EQ(o.err, "") << k.name;
        EXPECT_TRUE(fake::calls().empty()) << k.name;
    }
}

TEST(CommandLineRun, PrintOfWhatCannotBeOpenedIsOneLineAndStatusTwo)
{
    // Made for the sake of its name, from which a name with no file behind it is derived.
    TempFile file("1\n");
    const std::string missing = std::string(file.path()) + ".missing";
    const std::string folder = std::filesystem::temp_directory_path().generic_string();
    struct Case {
        std::string path, shown, why;
    };
    // A name too long for the system does not exist either, but that is
    // not why it cannot be opened; a name that would not show is quoted.
    const std::string tooLong = folder + "/" + std::string(300, 'n') + ".dat";
    const Case cases[] = {
        {missing, missing, "no such file"},
        {folder, folder, "not a regular file"},
        {tooLong, tooLong, "the name is longer than the system allows"},
        {"", "\"\"", "no such file"},
        {" a.dat", "\" a.dat\"", "no such file"},
    };
    for (const Case &k : cases) {
        // The "--" makes the next word a file whatever it looks like, so the empty name and the
        // one with a leading blank reach the reader.
        const Outcome o = run({"--print", "--", k.path});
        EXPECT_EQ(o.status, 2) << k.shown;
        EXPECT_EQ(o.out, "") << k.shown;
        EXPECT_EQ(o.err, "colvantrix: " + k.shown + " could not be opened: " + k.why + "\n");
    }
}

// A whole file's worth goes out through the buffer without a cell lost.
TEST(CommandLineRun, PrintWritesEveryRowOfALargeFile)
{
    // Each row is already in the form --print writes, so input and expected output are the same
    // text. The middle column ends in .25, which a float holds exactly, and the exponents run from
    // 10 to 39, which need two digits as printed. 30000 rows stay below the limit of 100000, so
    // none are dropped.
    std::string content, expected;
    for (int r = 0; r < 30000; r++) {
        const std::string row = std::to_string(r) + "\t-" + std::to_string(r % 977) + ".25\t1e-" +
                                std::to_string(r % 30 + 10) + "\n";
        content += row;
        expected += row;
    }
    TempFile file(content);
    const Outcome o = run({"--print", file.path()});
    EXPECT_EQ(o.status, 0);
    // The lengths are compared first and the texts as a plain true or false, so a failure does not
    // print megabytes.
    ASSERT_EQ(o.out.size(), expected.size());
    EXPECT_TRUE(o.out == expected);
}

// Past the row limit, --newest keeps the last rows, and --check says which
// they are; without it, --check offers the flag.
TEST(CommandLineRun, NewestPrintsAndChecksTheLastRows)
{
    std::string content, expected;
    // Five rows over the limit of 100000. Rows count from 0, so the newest are 5 to 100004, which
    // is what r >= 5 keeps. The largest number, 2 * 100004 + 1 = 200009, is far below 2^24, so a
    // float holds each one exactly.
    for (int r = 0; r < 100005; r++) {
        // Odd numbers, whose shortest text has every digit.
        const std::string row = std::to_string(2 * r + 1) + "\t" + std::to_string(r % 7) + "\n";
        content += row;
        if (r >= 5)
            expected += row;
    }
    TempFile file(content);
    const Outcome printed = run({"--newest", "--print", file.path()});
    EXPECT_EQ(printed.status, 0);
    ASSERT_EQ(printed.out.size(), expected.size());
    EXPECT_TRUE(printed.out == expected);

    const std::string path = file.path();
    const Outcome newest = run({"--newest", "--check", path});
    // Takes the first line alone, the file's sentence; the details below it are searched
    // separately.
    EXPECT_EQ(newest.out.substr(0, newest.out.find('\n')),
              path + ": 100000 rows x 2 columns, rows 5 to 100004 of the file (read with newest "
                     "rows)");
    EXPECT_NE(newest.out.find("Rows 5 to 100004 of the file are shown"), std::string::npos);
    // The same file without the flag: the row count is still 100000, but now the sentence says
    // that the file has more, and that alone makes the status 1.
    const Outcome first = run({"--check", path});
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.out.substr(0, first.out.find('\n')),
              path + ": 100000 rows x 2 columns, the file has more: --all reads them all, --newest "
                     "shows the newest 100000");
}

TEST(CommandLineRun, SaveWithADataFileThatCannotBeOpenedWritesNothing)
{
    // The picture is named after the temporary file, so no earlier picture should stand there and
    // its absence afterwards means something.
    TempFile file("1\n");
    const std::string missing = std::string(file.path()) + ".missing";
    const std::string picture = std::string(file.path()) + ".png";
    const Outcome o = run({missing, "--save", picture});
    EXPECT_EQ(o.status, 2);
    EXPECT_FALSE(std::filesystem::exists(picture));
    // No file on the disk would not be enough, since the functions that draw may be fakes that
    // write none; so the record must show that neither was called.
    EXPECT_TRUE(fake::callsNamed({"SaveGraphPicture", "SaveGraphToFile"}).empty());
}

// ---- Cells as text ----

struct CellCase {
    // What the table stores. The number shown is offset + cell, worked out in double.
    float cell;
    // 0 gives the float's own shortest text. That is also why -0 keeps its sign there, while -1
    // with an offset of 1 shows a plain 0.
    double offset;
    const char *text;
};

TEST(CellText, TheShortestTextOrTheTrueValueToTheDigitsItHas)
{
    // Why 0.099999905 belongs to 1700000836.0: doubles near 1.7e9 lie about 2.4e-7 apart, so the
    // stored offset is not quite 1700000835.9, and the difference comes out a little below 0.1. At
    // 1e16 they lie 2 apart, so adding 0.125 changes nothing.
    const CellCase cases[] = {
        {0.1f, 0, "0.1"},
        // Plain notation from 1e-4 up to 1e16, as people write numbers; the
        // shortest digits all the same, padded with zeros.
        {1e10f, 0, "10000000000"},
        {100000.0f, 0, "100000"},
        {0.0001f, 0, "0.0001"},
        {-0.00012345f, 0, "-0.00012345"},
        {1e15f, 0, "1000000000000000"},
        {9.999999e15f, 0, "9999999000000000"},
        {123.456f, 0, "123.456"},
        {1e16f, 0, "1e+16"},
        {1e-5f, 0, "1e-05"},
        {-1.5e-5f, 0, "-1.5e-05"},
        {3.4028235e38f, 0, "3.4028235e+38"},
        {-2.5f, 0, "-2.5"},
        {16777216.0f, 0, "16777216"},
        {-0.0f, 0, "-0"},
        {std::nanf(""), 0, "nan"},
        {-std::nanf(""), 0, "nan"},
        {std::numeric_limits<float>::infinity(), 0, "inf"},
        {-std::numeric_limits<float>::infinity(), 0, "-inf"},
        // With an offset: as many decimals as the finer text needs ...
        {0.1f, 1700000835.9, "1700000836.0"},
        {0.0f, 1700000835.9, "1700000835.9"},
        {2.0f, 5.0, "7"},
        {0.25f, 5.0, "5.25"},
        {1e-10f, 0.5, "0.5000000001"},
        {-1.0f, 1.0, "0"},
        {0.5f, -2.0, "-1.5"},
        // ... and no more than the reader needs to get the very cell back:
        // what reading "1700000836.0" against that offset stores.
        {0.099999905f, 1700000835.9, "1700000836"},
        // Never more than the 17 digits a double holds.
        {0.125f, 1e16, "10000000000000000"},
        {std::nanf(""), 1e9, "nan"},
        {-std::numeric_limits<float>::infinity(), 1e9, "-inf"},
    };
    for (const CellCase &k : cases) {
        char text[CELL_TEXT_SIZE];
        // Returns the length without the closing zero, as strlen counts it, so a caller can write
        // the text out without measuring it again.
        const size_t n = Cell_text(k.cell, k.offset, text, sizeof text);
        EXPECT_STREQ(text, k.text) << k.cell << " + " << k.offset;
        EXPECT_EQ(n, std::strlen(k.text));
    }
}

} // namespace

// Pictures without a window, against the recording run-time: what the graph
// is told before the file is read, and the one line and status 2 of each
// way a picture is not written, which judges what it can before reading.
#include "app/app.h"
#include "app/command_line.h"
#include "app/picture.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "graph/graph.h"
#include "support/dataset_fixture.h"
#include "uiruntime.h"
#include "uiruntime_fake.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The view most cases start from. A width and height of 0 leave the size to Save_picture, which
// then asks for a graph of 1000 x 700; after the scale of 1.0 come the switches, of which just the
// last, the markers, is on.
const PICTURE_VIEW plain = {0, 0, 1.0, 0, 0, 0, 1};

// Runs Save_picture against the recording run-time and keeps what it wrote to standard error. The
// recording, its answers and the program's globals outlive a test, so SetUp clears the first two,
// and a test that saves more than once resets the recording again before a save.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake::reset();
        status = 0;
    }

    // Save_picture with its standard error kept in `err`.
    int save(const char *dataFile, const char *picture, const PICTURE_VIEW &view)
    {
        ::testing::internal::CaptureStderr();
        // Empty braces zero the whole struct, so no way of reading the file is asked for.
        const READ_ASKED asked = {};
        const int result = Save_picture(dataFile, &asked, picture, &view);
        // The capture has to end on the way out of save whatever the result, so that the next call
        // can start its own and err holds this call's text alone.
        err = ::testing::internal::GetCapturedStderr();
        // Whatever happened, the data memory is given back.
        EXPECT_EQ(data.column[0], nullptr);
        return result;
    }

    // The place of the first call named `name` in the recording, or -1.
    static int at(const char *name)
    {
        const std::vector<std::string> names = fake::callNames();
        for (size_t i = 0; i < names.size(); i++)
            if (names[i] == name)
                return int(i);
        // With -1 for a call not made, the same helper proves absence. In an EXPECT_LT of two
        // places a missing second call fails, since no place is below -1.
        return -1;
    }

    // What the latest save wrote to standard error; the next one overwrites it.
    std::string err;
};

// One picture that must be written: the view asked for and what the run-time should then have been
// told.
struct Written {
    const char *what;
    PICTURE_VIEW view;
    int markersResult;  // what the graph answers to the markers attribute
    int width, height;  // the graph asked for
    // The run-time call that draws a curve: PlotXY when column 1 gives the x values, PlotY when it
    // does not.
    const char *plotCall;
};

TEST_F(PictureTest, TheGraphIsSetUpAsTheWindowsThenTheFileIsDrawnOnItAndWritten)
{
    // Three columns, so the number of curves tells the two ways of plotting apart.
    TempFile file("1 2 3\n4 5 6\n");
    const Written cases[] = {
        {"the window's first view", plain, 0, 1000, 700, "PlotY"},
        {"every view option", {300, 200, 2.0, 1, 1, 1, 0}, 0, 300, 200, "PlotXY"},
        {"markers asked of a graph that draws them anyway", plain, UIR_ERR_BAD_ARGUMENT, 1000,
         700, "PlotY"},
    };
    for (const Written &c : cases) {
        SCOPED_TRACE(c.what);
        // The reset also puts the run-time's answers back, so a case's own answer is set after it;
        // set before, it would be lost.
        fake::reset();
        fake::answers().markersResult = c.markersResult;
        EXPECT_EQ(save(file.path(), "out.png", c.view), 0);
        EXPECT_EQ(err, "");
        const std::vector<fake::Call> graph = fake::callsNamed({"NewPictureGraph"});
        ASSERT_EQ(graph.size(), 1u);
        EXPECT_EQ(graph[0].ints, (std::vector<long long>{PANEL_GRAPH, c.width, c.height}));
        // The handle the recording run-time gives for the picture's panel. Save_picture must leave
        // it in panelHandle, and the calls below must carry it.
        const int picturePanel = fake::answers().pictureGraphResult;
        EXPECT_EQ(panelHandle, picturePanel);
        std::vector<std::vector<long long>> attributes;
        for (const fake::Call &a : fake::callsNamed({"SetGraphAttribute"}))
            attributes.push_back(a.ints);
        // Comparing the whole list fixes the order and rules out further attributes. The markers
        // are set even when they are wanted, and an error in answer to that is no failure: the
        // third case still returns 0.
        EXPECT_EQ(attributes, (std::vector<std::vector<long long>>{
                                  {picturePanel, PANEL_GRAPH, UIR_GRAPH_LOG_Y, c.view.logY},
                                  {picturePanel, PANEL_GRAPH, UIR_GRAPH_STACKED, c.view.stacked},
                                  {picturePanel, PANEL_GRAPH, UIR_GRAPH_MARKERS, c.view.markers}}));
        // Against column 1, the two other columns are curves; else all three.
        EXPECT_EQ(fake::callsNamed({c.plotCall}).size(), c.view.xData ? 2u : 3u);
        const std::vector<fake::Call> saved = fake::callsNamed({"SaveGraphPicture"});
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].ints, (std::vector<long long>{picturePanel, PANEL_GRAPH}));
        EXPECT_EQ(saved[0].strings[0], "out.png");
        // The scale goes to the writing, not to the graph: the second case asks for a graph of 300
        // x 200 and passes 2.0 here.
        EXPECT_EQ(saved[0].doubles[0], c.view.scale);
        // Up without a display, the view set before the file is drawn, the
        // picture written once it is, and the graph gone at the end.
        EXPECT_LT(at("InitUIRuntimeForPictures"), at("NewPictureGraph"));
        // DeleteGraphPlot stands for the start of drawing. Both places are of the first such call.
        EXPECT_LT(at("SetGraphAttribute"), at("DeleteGraphPlot"));
        EXPECT_LT(at(c.plotCall), at("SaveGraphPicture"));
        EXPECT_LT(at("SaveGraphPicture"), at("DiscardPanel"));
        EXPECT_EQ(at("InitUIRuntime"), -1);
        EXPECT_EQ(at("LoadPanel"), -1);
        EXPECT_EQ(at("MessagePopup"), -1);
    }
}

// One picture that must not be written, with the line that says why and how far the run-time was
// taken before giving up.
struct NotWritten {
    const char *what;
    const char *picture;
    // When false, the save gets a path where no file is.
    bool dataThere;
    PICTURE_VIEW view;
    std::function<void()> answer; // how the run-time answers
    const char *line;             // %s: the data file's path
    // An empty string means the refusal came before any recorded call. DiscardPanel means a graph
    // had been made and was given back despite the failure.
    const char *lastCall;         // the last run-time call made, "" for none
};

TEST_F(PictureTest, APictureNotWrittenIsOneLineAndStatusTwo)
{
    TempFile file("1 2 3\n");
    // Built on the temporary file's own path, so the folder exists and just the file is missing.
    const std::string missing = std::string(file.path()) + "_not_there";
    const auto none = [] {};
    // The first case has both a bad name and no data file, and must complain of the name: that is
    // judged first. Sizes are judged after scaling, a side at a time: 10000 x 2 = 20000 is over
    // 16384 although 700 x 2 = 1400 fits, and 1 x 0.00001 comes to 0 pixels, below the least side
    // of 1.
    const NotWritten cases[] = {
        {"another extension", "out.gif", false, plain, none,
         "colvantrix: out.gif: the name must end in .png, .svg or .pdf\n", ""},
        {"no extension", "png", true, plain, none,
         "colvantrix: png: the name must end in .png, .svg or .pdf\n", ""},
        {"too large once scaled", "out.svg", true, {10000, 700, 2.0, 0, 0, 0, 1}, none,
         "colvantrix: out.svg: at --scale 2 the picture would be 20000 x 1400 pixels; it can be 1 "
         "to 16384 a side\n", ""},
        {"no scale", "out.png", true, {0, 0, 0.0, 0, 0, 0, 1}, none,
         "colvantrix: out.png: the scale must be a number above 0\n", ""},
        // The scale shrinks it to nothing: the scale is what to change.
        {"too small once scaled", "out.png", true, {1, 1, 1e-5, 0, 0, 0, 1}, none,
         "colvantrix: out.png: at --scale 1e-05 the picture would be 0 x 0 pixels; it can be 1 to "
         "16384 a side\n", ""},
        {"the run-time cannot come up", "out.png", true, plain,
         [] { fake::answers().initResult = 0; fake::answers().errorText = "no offscreen here"; },
         "colvantrix: out.png: no offscreen here\n", "GetUIRuntimeErrorText"},
        {"the data file is not there", "out.pdf", false, plain, none,
         "colvantrix: %s could not be opened: no such file\n", "DiscardPanel"},
        {"markers off, on a graph that cannot leave them out", "out.png", true,
         {0, 0, 1.0, 0, 0, 0, 0}, [] { fake::answers().markersResult = UIR_ERR_BAD_ARGUMENT; },
         "colvantrix: out.png: this build cannot draw the lines without markers\n", "DiscardPanel"},
        {"no such folder", "gone/out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_NO_FOLDER; },
         "colvantrix: gone/out.png: that folder does not exist\n", "DiscardPanel"},
        {"no permission", "out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_NO_PERMISSION; },
         "colvantrix: out.png: no permission to write there\n", "DiscardPanel"},
        {"a full disk", "out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_NO_ROOM; },
         "colvantrix: out.png: the disk is full\n", "DiscardPanel"},
        {"a name too long", "out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_NAME_TOO_LONG; },
         "colvantrix: out.png: the name is longer than the system allows\n", "DiscardPanel"},
        {"a folder by that name", "out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_IS_FOLDER; },
         "colvantrix: out.png: that is a folder\n", "DiscardPanel"},
        {"a path through a file", "data.dat/out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_NOT_A_FOLDER; },
         "colvantrix: data.dat/out.png: a part of that path is a file, not a folder\n",
         "DiscardPanel"},
        {"a name that would not show", "", true, plain, none,
         "colvantrix: \"\": the name must end in .png, .svg or .pdf\n", ""},
        {"any other failure", "out.png", true, plain,
         [] { fake::answers().saveGraphResult = UIR_ERR_WRITE; },
         "colvantrix: out.png: it could not be written\n", "DiscardPanel"},
    };
    for (const NotWritten &c : cases) {
        SCOPED_TRACE(c.what);
        fake::reset();
        // Comes after the reset, which would undo it, and before the save, which meets it.
        c.answer();
        const std::string dataFile = c.dataThere ? file.path() : missing;
        EXPECT_EQ(save(dataFile.c_str(), c.picture, c.view), 2);
        char line[512];
        // Just the line about the missing data file holds a %s; for the others printf's rules let
        // the extra argument be ignored.
        snprintf(line, sizeof line, c.line, dataFile.c_str());
        EXPECT_EQ(err, line);
        const std::vector<std::string> names = fake::callNames();
        // back() on an empty vector is undefined, so no calls at all is turned into "" first.
        EXPECT_EQ(names.empty() ? "" : names.back(), c.lastCall);
        // A graph that was made is drawn only once the view is as asked.
        if (at("SetGraphAttribute") >= 0 && at("DeleteGraphPlot") >= 0) {
            // Checked just where both calls were made, as several cases stop before the view is
            // set or before anything is drawn.
            EXPECT_LT(at("SetGraphAttribute"), at("DeleteGraphPlot"));
        }
        EXPECT_EQ(at("MessagePopup"), -1);
    }
}

// The picture formats are the run-time's: a name is judged, and every text
// that lists them is worded, by whatever list it gives.
TEST_F(PictureTest, TheFormatsAreTheRunTimesWhereverTheyAreNamed)
{
    TempFile file("1 2 3\n");
    const struct {
        const char *what;
        // Without the dot, as the run-time gives them; the words and the name check add it.
        std::vector<std::string> extensions;
        std::string listed; // as the words name them
        // Names to accept and to refuse. Letter case does not matter, and nothing need stand
        // before the dot, as in ".png". The dot itself must be there, so "out_png" is refused; the
        // last extension counts, so "out.png.txt" is too; and the whole extension must match, so
        // "out.peg" does not pass for jpeg.
        std::vector<const char *> taken, refused;
    } cases[] = {
        {"the real run-time's", {"png", "svg", "pdf"}, ".png, .svg or .pdf",
         {"out.png", "out.SVG", "out.Pdf", ".png"}, {"out.gif", "png", "out_png", "out.png.txt"}},
        {"one format", {"png"}, ".png", {"OUT.PNG"}, {"out.svg"}},
        {"a fourth, with a longer extension", {"png", "svg", "pdf", "jpeg"},
         ".png, .svg, .pdf or .jpeg", {"out.jpeg", "out.JPEG"}, {"out.jpg", "jpeg", "out.peg"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Run before each step that depends on the list: it clears the recording, so that one
        // SaveGraphPicture can be counted for a single name, and then gives the case's list again.
        const auto formats = [&c] {
            fake::reset();
            fake::answers().pictureExtensions = c.extensions;
        };
        const std::string badName = "the name must end in " + c.listed;
        formats();
        EXPECT_EQ(Save_failure_words(UIR_ERR_BAD_ARGUMENT), badName);
        for (const char *name : c.taken) {
            formats();
            EXPECT_EQ(save(file.path(), name, plain), 0) << name;
            EXPECT_EQ(fake::callsNamed({"SaveGraphPicture"}).size(), 1u) << name;
        }
        for (const char *name : c.refused) {
            formats();
            EXPECT_EQ(save(file.path(), name, plain), 2) << name;
            EXPECT_EQ(err, "colvantrix: " + std::string(name) + ": " + badName + "\n");
        }

        formats();
        // Strings of the test's own, because argv needs writable characters. The command line ends
        // at --save, so its value is missing and the refusal has to list the formats.
        std::vector<std::string> args = {"colvantrix", "a.dat", "--save"};
        char *argv[] = {&args[0][0], &args[1][0], &args[2][0], nullptr};
        COMMAND_LINE line;
        EXPECT_EQ(Parse_command_line(3, argv, &line), COMMAND_REFUSED);
        EXPECT_EQ(std::string(line.refusal),
                  "colvantrix: --save needs the PICTURE to write, a file name ending in " +
                      c.listed + " (colvantrix --help lists the options)");
        // Comes after the refusal has been read out of line.
        Free_command_line(&line);

        // Print_usage writes to a FILE, so a temporary file takes the text. It is closed before
        // being read back, as buffered text might not be on disk until then.
        TempFile help("");
        FILE *out = std::fopen(help.path(), "wb");
        ASSERT_NE(out, nullptr);
        Print_usage(out);
        std::fclose(out);
        std::ifstream in(help.path(), std::ios::binary);
        // The parentheses around the second iterator keep this from being parsed as the
        // declaration of a function.
        const std::string usage(std::istreambuf_iterator<char>(in),
                                (std::istreambuf_iterator<char>()));
        // Matching on into the -h line shows that nothing follows the list of formats in the
        // --save entry.
        EXPECT_NE(usage.find("\n  --save PICTURE   draws FILE into PICTURE, a " + c.listed +
                             " file\n  -h, --help"),
                  std::string::npos)
            << usage;
    }
}

} // namespace

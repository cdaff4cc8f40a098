// The Help menu and File > Print against the recording run-time: each item
// reaches the main panel's window, and a print that fails is told.
#include "support/dataset_fixture.h"

#include "app/help_menu.h"
#include "graph/print.h"

#include <string>

namespace {

TEST_F(DatasetTest, HelpItemsAskTheRunTimeForTheMainPanel)
{
    mnuKeys(1, MENUBAR_HELP_KEYS, nullptr, 7);
    const auto keys = fake::callsNamed({"ShowKeysAndMouse"});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].ints[0], 7);

    mnuAbout(1, MENUBAR_HELP_ABOUT, nullptr, 7);
    const auto about = fake::callsNamed({"AboutPopup"});
    ASSERT_EQ(about.size(), 1u);
    EXPECT_EQ(about[0].ints[0], 7);
    EXPECT_EQ(about[0].strings[0], "Colvantrix");
    // The version the build was given, the licence and what it means.
    const std::string &text = about[0].strings[1];
    for (const char *part : {"Colvantrix " COLVANTRIX_VERSION "\n", "GPL-3.0-or-later",
                             "version 3 or any later", "no warranty"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " missing from: " << text;
}

TEST_F(DatasetTest, PrintTellsOnlyAFailure)
{
    const struct {
        const char *what;
        int result;
        bool told;
    } cases[] = {
        {"printed", 1, false},
        {"cancelled", 0, false},
        {"printer refused the page", UIR_ERR_WRITE, true},
        {"no such graph", UIR_ERR_BAD_CONTROL, true},
    };
    for (const auto &c : cases) {
        fake::reset();
        fake::answers().printGraphResult = c.result;
        mnuPrint(1, MENUBAR_FILE_PRINT, nullptr, 7);
        const auto prints = fake::callsNamed({"PrintGraph"});
        ASSERT_EQ(prints.size(), 1u) << c.what;
        EXPECT_EQ(prints[0].ints, (std::vector<long long>{7, PANEL_GRAPH})) << c.what;
        const auto messages = fake::callsNamed({"MessagePopup"});
        ASSERT_EQ(messages.size(), c.told ? 1u : 0u) << c.what;
        if (c.told) {
            EXPECT_EQ(messages[0].strings[1].rfind("The graph was not printed", 0), 0u) << c.what;
        }
    }
}

} // namespace

/*
 * Checks the main window's state right after the fixture creates it: which named children are
 * shown and take input, what texts they carry, which displays and result stores are empty, and
 * which mode, choices and ranges are set. Each test finds children through the fixture's helpers
 * (shown, takesInput, child, opaque, bold) by object name, so every name in the tables must match
 * a widget's object name exactly. The tables are plain data, so checking another control means
 * adding one row.
 */
#include "MainWindowFixture.h"

#include "application/ColorNumber.h"

#include <QVariant>

namespace {

// One row of the start table: a child's object name, whether it is expected to be visible, and
// whether it is expected to take input.
struct StartState {
    const char* name;
    bool shown;
    bool takesInput;
};

// What the window shows and takes input on at its first showing.
const StartState startStates[] = {
    {"ToolsPanel", true, true},
    {"bt_About", true, true},
    {"bt_Minimize", true, true},
    {"bt_Exit", true, true},
    {"InfoPanel", true, true},
    {"Label4", true, true},
    {"DirectoryEdit", true, true},
    {"bt_Directory", true, true},
    {"bt_FindInFiles", true, true},
    {"bt_FindDuplicate", true, true},
    {"FindInFilesPanel", true, true},
    {"FindDuplicatePanel", false, true},
    {"rg_FindFiles", true, true},
    {"byNamePanel", true, true},
    {"byExtensionPanel", false, true},
    {"byDatePanel", false, true},
    {"bySizePanel", false, true},
    {"ExImagePanel", false, true},
    {"bt_Find", true, true},
    {"bt_Break", true, false},
    {"rg_SearchDuplicate", false, true},
    {"NameDuplicatePanel", false, true},
    {"ImagesDuplicatePanel", false, true},
    {"bt_SearchDuplicate", false, true},
    {"bt_BreakDuplicate", false, false},
    {"Label7", false, true},
    {"ListView1", true, true},
    {"ImageEnView2", true, true},
    {"bt_CopyImage", true, true},
    {"bt_CopyFile", true, true},
    {"bt_MoveFile", true, true},
    {"bt_DeleteFile", true, true},
    {"ProgressBar1", false, true},
};

// Reads the text a child displays. Widgets that carry a "Caption" property report that property,
// and the others fall back to Qt's "text" property. A widget with neither gives an empty string,
// because an invalid QVariant converts to an empty QString.
QString textOf(QWidget* widget)
{
    const QVariant caption = widget->property("Caption");
    return caption.isValid() ? caption.toString() : widget->property("text").toString();
}

} // namespace

// Both facts are checked separately for every row. FindDuplicatePanel is hidden yet takes input,
// and bt_Break is shown yet takes none, so neither fact can be derived from the other.
TEST_F(MainWindowTest, StartsShowingAndEnablingExactlyTheFindByNameControls)
{
    for (const StartState& state : startStates) {
        // Tags each failure with the child's name, since both checks in the loop body would
        // otherwise fail without saying which row broke.
        SCOPED_TRACE(state.name);
        EXPECT_EQ(shown(state.name), state.shown);
        EXPECT_EQ(takesInput(state.name), state.takesInput);
    }
    // Within the hidden duplicate panel, the option panel of "by Name" is the one set visible.
    EXPECT_TRUE(child("NameDuplicatePanel")->isVisibleTo(child("FindDuplicatePanel")));
}

TEST_F(MainWindowTest, StartsWithItsTextsAndEmptyDisplays)
{
    // Empty expected texts mark edits and labels that start blank. SizeEdit is the exception: it
    // starts with a formatted zero rather than an empty string.
    const std::pair<const char*, const char*> texts[] = {
        {"ToolsPanel", "Tarvo Pixquest Demo"},
        {"bt_About", "&Info"},
        {"bt_Minimize", "&Minimize"},
        {"bt_Exit", "&Quit"},
        {"Label15", "Fast search of the images according to various criteria!"},
        {"Label4", "New search"},
        {"Label5", "Select a directory to search:"},
        {"DirectoryEdit", ""},
        {"bt_Directory", "Directory"},
        {"bt_FindInFiles", "Find in files"},
        {"bt_FindDuplicate", "Find duplicate"},
        {"bt_Find", "Search"},
        {"bt_Break", "Break"},
        {"bt_SearchDuplicate", "Search"},
        {"bt_BreakDuplicate", "Break"},
        {"Label2", "Enter the file name:"},
        {"FileNameEdit", ""},
        {"cb_ExactMatch", "Exact match"},
        {"cb_CaseSensitive", "Case sensitive"},
        {"Label3", "Select an extension to file:"},
        {"Label9", "Select a date:"},
        {"Label11", "Enter the file size in megabytes:"},
        {"SizeEdit", "0.00"},
        {"Label16", "+/- 1%"},
        {"Label12", "Select a range :"},
        {"Label13", "+/-"},
        {"Label14", "%"},
        {"Label10", ""},
        {"bt_OpenImage", "Open Image"},
        {"cb_WithExtension", "With extension"},
        {"cb_CaseSensitiveDuplicate", "Case sensitive"},
        {"Label1", ""},
        {"Label8", ""},
        {"Label7", "Comparison with:"},
        {"Label6", ""},
        {"bt_CopyImage", "Copy Image"},
        {"bt_CopyFile", "Copy File(s)..."},
        {"bt_MoveFile", "Move File(s)..."},
        {"bt_DeleteFile", "Delete File(s)"},
    };
    for (const auto& [name, text] : texts) {
        // The literal is read as UTF-8 before the comparison, and the streamed name labels the
        // failing row.
        EXPECT_EQ(textOf(child(name)), QString::fromUtf8(text)) << name;
    }
    // Both picture views and all three result stores must start empty.
    EXPECT_TRUE(child<TImageEnView>("ImageEnView1")->HasNoImage());
    EXPECT_TRUE(child<TImageEnView>("ImageEnView2")->HasNoImage());
    EXPECT_EQ(MainUnit::FoundPaths->size(), 0U);
    EXPECT_EQ(MainUnit::FoundSizes->size(), 0U);
    EXPECT_EQ(MainUnit::FoundLastWrites->size(), 0U);
    // The idle state of the search flags is stopped and not aborted.
    EXPECT_TRUE(MainUnit::SearchStopped);
    EXPECT_FALSE(MainUnit::SearchAborted);
}

TEST_F(MainWindowTest, StartsInFindInFilesModeWithEveryChoiceAtItsFirstItem)
{
    // Find-in-files mode shows as an opaque button panel with a bold caption. The duplicate mode's
    // panel stays transparent, and its caption is not bold and is drawn in the colour given by
    // that number.
    EXPECT_TRUE(opaque("FindinFilesButtonPanel"));
    EXPECT_TRUE(bold("bt_FindInFiles"));
    EXPECT_FALSE(opaque("FindDuplicateButtonPanel"));
    EXPECT_FALSE(bold("bt_FindDuplicate"));
    EXPECT_EQ(child<TLMDSpeedButton>("bt_FindDuplicate")->FontColor(), ColorFromNumber(7039851));
    // Every radio group starts at its item 0, and every check box below starts unchecked.
    for (const char* group :
         {"rg_FindFiles", "rg_SearchDuplicate", "rg_FindImages", "rg_ImagesDuplicate"}) {
        EXPECT_EQ(child<TLMDRadioGroup>(group)->ItemIndex(), 0) << group;
    }
    for (const char* box :
         {"cb_ExactMatch", "cb_CaseSensitive", "cb_WithExtension", "cb_CaseSensitiveDuplicate"}) {
        EXPECT_FALSE(child<TLMDCheckBox>(box)->isChecked()) << box;
    }
    // The extension box holds a single bitmap entry, and that entry is selected.
    EXPECT_EQ(child<TsComboBox>("cb_Extensions")->Items(), QStringList{"Windows Bitmap (*.bmp)"});
    EXPECT_EQ(child<TsComboBox>("cb_Extensions")->ItemIndex(), 0);
    // The date picker starts on a fixed date rather than on today's.
    EXPECT_EQ(child<TDateTimePicker>("DateTimePicker1")->Date(), QDate(2011, 11, 1));
    // The size range starts at 0 and spans 0 to 100 in steps of 10. SizeEdit is limited to 6
    // characters.
    auto* range = child<TLMDSpinEdit>("se_SizeRange");
    EXPECT_EQ(range->Value(), 0);
    EXPECT_EQ(range->minimum(), 0);
    EXPECT_EQ(range->maximum(), 100);
    EXPECT_EQ(range->singleStep(), 10);
    EXPECT_EQ(child<TLMDMaskEdit>("SizeEdit")->maxLength(), 6);
    // The result list starts with no rows but with its five columns, compared as the strings
    // Columns() reports.
    EXPECT_EQ(child<TListView>("ListView1")->ListItemCount(), 0);
    EXPECT_EQ(child<TListView>("ListView1")->Columns(),
              (QStringList{"Directories:|260", "Size:|60|fixed", "Date:|70", "Similarity:|65",
                           "Block #:|60"}));
    // None of the action button panels starts opaque.
    for (const char* panel : {"FindButtonPanel", "BreakButtonPanel", "SearchDuplicateButtonPanel",
                              "BreakDuplicateButtonPanel", "DirectoryPanel", "OpenImageButtonPanel",
                              "CopyFilesButtonPanel", "MoveFilesButtonPanel",
                              "DeleteFilesButtonPanel", "CopyImageButtonPanel"}) {
        EXPECT_FALSE(opaque(panel)) << panel;
    }
}

#include "SampleOpening.h"

#include "MainUnit.h"
#include "SaveDialogUnit.h"

#include "rtl/PathText.h"

#include <QTest>

#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The user's steps in the dialog, run once its modal loop runs: showing it hands pending
// events to the platform while it lists the selected folder, before that loop starts.
void InModalLoop(TSaveDialogForm& dialog, int outerLevel, const std::function<void()>& steps)
{
    QTimer::singleShot(0, &dialog, [&dialog, outerLevel, steps] {
        if (QThread::currentThread()->loopLevel() <= outerLevel) {
            InModalLoop(dialog, outerLevel, steps);
            return;
        }
        steps();
    });
}

} // namespace

void OpenSample(TMainForm& form, const std::string& path, bool pressOpen)
{
    TSaveDialogForm& dialog = *SaveDialogUnit::SaveDialogForm;
    const std::string folder = path.substr(0, path.rfind('/'));
    // Showing the dialog lists the folder its tree has selected; when an earlier test's folder
    // is gone by then, the selection falls on a neighbour in the temporary folder, which may be
    // another test process's sandbox holding files Qt warns about. Select ours before it shows.
    EXPECT_TRUE(dialog.ExplorerTree1->BrowseToPath(folder)) << folder;
    InModalLoop(dialog, QThread::currentThread()->loopLevel(), [&dialog, path, pressOpen] {
        TListBox* list = dialog.ListBox1;
        for (int row = 0; row < list->Count(); ++row) {
            if (list->Item(row) == FileNameOfPath(path)) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
            }
        }
        QTest::mouseClick(pressOpen ? dialog.bt_OpenImage : dialog.bt_CancelOpen, Qt::LeftButton);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the image file dialog stayed open";
            dialog.done(2);
        }
    });
    QTest::mouseClick(form.bt_OpenImage, Qt::LeftButton);
}

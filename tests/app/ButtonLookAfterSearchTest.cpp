#include "FindInFilesFixture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QTest>

// While a search runs its buttons take no input and the window system's reports of the
// pointer can go astray (a drag of the title bar across the end of the search left the
// clicked "Search" lit); once the search is over each hover button looks as the pointer stands.
TEST_F(FindInFilesTest, AfterASearchEachHoverButtonLooksAsThePointerStands)
{
    tree.add("a.bmp");
    tree.add("b.bmp");
    chooseType(ByExtension);
    QWidget* title = child("ToolsPanel");
    const struct {
        const char* pointerAt;
        QPoint place;
        bool dragging;
    } cases[] = {
        {"ToolsPanel", QPoint(100, 10), true},
        {"bt_CopyFile", QPoint(10, 10), false},
    };
    for (const auto& [pointerAt, place, dragging] : cases) {
        QCursor::setPos(form().bt_Find->mapToGlobal(QPoint(5, 5)));
        QTest::mouseMove(form().bt_Find);
        ASSERT_TRUE(opaque("FindButtonPanel") && bold("bt_Find"));
        bool moved = false;
        search([&, pointerAt = pointerAt, place = place, dragging = dragging](int) {
            if (!moved) {
                moved = true;
                QCursor::setPos(child(pointerAt)->mapToGlobal(place));
                if (dragging) {
                    QTest::mousePress(title, Qt::LeftButton, {}, place);
                }
            }
        });
        QCoreApplication::processEvents();
        EXPECT_FALSE(opaque("FindButtonPanel") || bold("bt_Find")) << pointerAt;
        EXPECT_FALSE(form().bt_Find->underMouse()) << pointerAt;
        const bool overCopy = std::string(pointerAt) == "bt_CopyFile";
        EXPECT_EQ(opaque("CopyFilesButtonPanel"), overCopy) << pointerAt;
        EXPECT_EQ(bold("bt_CopyFile"), overCopy) << pointerAt;
        if (dragging) {
            QTest::mouseRelease(title, Qt::LeftButton, {}, place);
        }
    }
}

/*
 * Tests the application layer over Qt widgets. It covers forms made by CreateAppForm, the run loop
 * that ends when the main form closes, hooks that replace the event pump and message boxes, list
 * messages, modal results, minimising and error delivery. RecordingForm logs its building, its
 * Create and Close events and its destruction into the shared events vector, and the first test
 * checks that order. HooksCleared resets both hooks in its destructor, so an early failure leaves
 * no hook behind. Several tests post a zero-delay QTimer callback, which runs inside the event
 * loop or modal box the next call starts, inspects it and closes it.
 */
#include "application/Application.h"
#include "application/TApplication.h"
#include "controls/TForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shared by every RecordingForm; only the first test clears it and checks it.
std::vector<std::string> events;

// A form that records when it is built and when its Create event comes.
class RecordingForm : public TForm {
  public:
    explicit RecordingForm(const char* name) : name_(name)
    {
        events.push_back(name_ + " built");
        // Passing the form as the context ties each connection, and the lambda capturing this, to
        // the form's lifetime.
        connect(this, &TForm::Create, this, [this] { events.push_back(name_ + " created"); });
        connect(this, &TForm::Close, this, [this] { events.push_back(name_ + " closed"); });
    }
    // Logged here so that the first test can check the order of destruction.
    ~RecordingForm() override { events.push_back(name_ + " destroyed"); }

  private:
    std::string name_;
};

struct FirstForm : RecordingForm {
    FirstForm() : RecordingForm("first") {}
};
struct SecondForm : RecordingForm {
    SecondForm() : RecordingForm("second") {}
};

// Removes a hook when the test ends, also when it fails.
struct HooksCleared {
    ~HooksCleared()
    {
        SetPumpHook({});
        SetMessageBoxHook({});
    }
};

} // namespace

TEST(Application, BuildsFormsInOrderRunsUntilTheMainWindowClosesThenDestroysThem)
{
    events.clear();
    FirstForm* first = nullptr;
    SecondForm* second = nullptr;
    // CreateAppForm fills the pointer it is given. The first form created becomes the main form,
    // and no form is shown yet.
    CreateAppForm(first);
    CreateAppForm(second);
    EXPECT_EQ(MainAppForm(), first);
    EXPECT_FALSE(first->isVisible());

    // Fires once RunApplication's loop runs, when only the main form has been shown; closing that
    // form ends the loop.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(second->isVisible());
        CloseForm(first);
    });
    EXPECT_EQ(RunApplication(), 0);

    // After the loop the forms are destroyed and both pointers are set back to null.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    // Each form's Create comes before the next form is built. Only the closed main form logs a
    // close, and the forms are destroyed in reverse order of creation.
    const std::vector<std::string> expected = {
        "first built",  "first created",    "second built",   "second created",
        "first closed", "second destroyed", "first destroyed"};
    EXPECT_EQ(events, expected);
}

TEST(Application, ClosingAFormOtherThanTheMainWindowOnlyHidesIt)
{
    FirstForm* first = nullptr;
    SecondForm* second = nullptr;
    CreateAppForm(first);
    CreateAppForm(second);
    ShowForm(second);
    // Closing a form other than the main one hides it but keeps it, so the pointer stays set.
    // DestroyAppForms then removes both forms for later tests.
    CloseForm(second);
    EXPECT_FALSE(second->isVisible());
    EXPECT_NE(second, nullptr);
    DestroyAppForms();
}

TEST(Application, CallsThePumpHookBeforeHandlingThePendingEvents)
{
    const HooksCleared cleared;
    TForm form;
    form.show();
    int pumps = 0;
    // The hook runs at the start of each ProcessPendingMessages. On the third pump it queues a
    // close that the same pump delivers, so the form stays visible only after pumps 1 and 2.
    SetPumpHook([&] {
        ++pumps;
        if (pumps == 3) {
            QMetaObject::invokeMethod(&form, &QWidget::close, Qt::QueuedConnection);
        }
    });
    for (int pump = 1; pump <= 4; ++pump) {
        ProcessPendingMessages();
        EXPECT_EQ(form.isVisible(), pump < 3) << "pump " << pump;
    }
    EXPECT_EQ(pumps, 4);
    // Once the hook is cleared, a further pump calls nothing, so the count stays at 4.
    SetPumpHook({});
    ProcessPendingMessages();
    EXPECT_EQ(pumps, 4);
}

TEST(Application, LetsAHookAnswerMessageBoxes)
{
    const HooksCleared cleared;
    std::vector<QString> shown;
    // While a hook is set, the text goes to the hook and no modal box opens.
    SetMessageBoxHook([&](const QString& text) { shown.push_back(text); });
    ShowMessageBox(QStringLiteral("You must choose a directory for search!"));
    EXPECT_EQ(shown,
              std::vector<QString>{QStringLiteral("You must choose a directory for search!")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Application, ShowsAMessageBoxTitledWithTheApplicationTitle)
{
    SetApplicationTitle(QStringLiteral("Tarvo Pixquest Demo"));
    QString title;
    QString text;
    // With no hook set, a real modal box runs. The timer fires inside its loop, reads the title
    // and the label QMessageBox names qt_msgbox_label, and presses Return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowMessageBox(QStringLiteral("Choose image for comparison!"));
    EXPECT_EQ(title, QStringLiteral("Tarvo Pixquest Demo"));
    EXPECT_EQ(text, QStringLiteral("Choose image for comparison!"));
}

namespace {

QStringList NumberedLines(int count, const QString& stem)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines.append(stem + QString::number(i));
    }
    return lines;
}

} // namespace

TEST(Application, AListMessageShowsItsFirstLinesAndCountsTheRest)
{
    const HooksCleared cleared;
    std::vector<QString> shown;
    SetMessageBoxHook([&](const QString& text) { shown.push_back(text); });
    const QString heading = QStringLiteral("These file(s) stayed:");
    // Up to twenty lines are shown in full under the heading; past twenty the rest are counted, as
    // in "and 5 more".
    ShowListMessage(heading, NumberedLines(3, QStringLiteral("/a/")));
    ShowListMessage(heading, NumberedLines(20, QStringLiteral("/a/")));
    ShowListMessage(heading, NumberedLines(25, QStringLiteral("/a/")));

    const QString twenty = heading + "\n" + NumberedLines(20, QStringLiteral("/a/")).join('\n');
    EXPECT_EQ(shown, (std::vector<QString>{heading + "\n/a/0\n/a/1\n/a/2", twenty,
                                           twenty + "\nand 5 more"}));
}

namespace {

// What the box of ShowListMessage showed: its frame with the details closed and then opened,
// its text and its details.
struct ListBoxShown {
    QRect closed;
    QRect open;
    QRect screen;
    QString text;
    QString details;
};

// From a timer inside the box's modal loop, this records the frame, clicks the action-role button
// to open the details, and records the frame again with the text and details. It then closes the
// box with Return.
ListBoxShown ShowListBox(const QStringList& lines)
{
    ListBoxShown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.closed = box->frameGeometry();
        shown.screen = box->screen()->availableGeometry();
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        shown.open = box->frameGeometry();
        shown.text = box->text();
        shown.details = box->detailedText();
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowListMessage(QStringLiteral("These file(s) stayed:"), lines);
    return shown;
}

} // namespace

TEST(Application, AListMessageFitsTheScreenDetailsOpenOrClosedAndHoldsAllLinesInItsDetails)
{
    const QStringList lines =
        NumberedLines(20'000, QStringLiteral("/<b>%1</b>/").arg(QString(600, QLatin1Char('x'))));
    const QFont usual = QApplication::font();
    // At the usual size all twenty first lines fit; at three times that size fewer do.
    for (const int times : {1, 3}) {
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() * times);
        QApplication::setFont(font);
        const ListBoxShown shown = ShowListBox(lines);
        // The usual font is restored at once, so the tripled size does not carry over into later
        // tests.
        QApplication::setFont(usual);

        EXPECT_TRUE(shown.screen.contains(shown.closed)) << times << "× font";
        EXPECT_TRUE(shown.screen.contains(shown.open)) << times << "× font";
        EXPECT_GT(shown.open.height(), shown.closed.height()) << "the details opened";
        const QStringList textLines = shown.text.split('\n');
        // The text holds the heading, the shown lines and the count line, so two lines are not
        // list lines; with 20 shown, the count reads "and 19980 more".
        const auto first = static_cast<int>(textLines.size()) - 2;
        if (times == 1) {
            EXPECT_EQ(first, 20);
        } else {
            EXPECT_LT(first, 20);
            EXPECT_GT(first, 0);
        }
        EXPECT_EQ(textLines.back(), QStringLiteral("and %1 more").arg(20'000 - first));
        // The tags appear as typed, which shows the text is not read as markup.
        EXPECT_TRUE(textLines[1].startsWith(QStringLiteral("/<b>xxx"))) << "shown as plain text";
        EXPECT_EQ(shown.details, lines.join('\n'));
    }
}

TEST(Application, ShowFormModalReturnsTheModalResult)
{
    // done(n) ends the modal run with n, and CloseForm ends it with 2.
    const std::pair<std::function<void(TForm&)>, int> endings[] = {
        {[](TForm& form) { form.done(1); }, 1},
        {[](TForm& form) { form.done(6); }, 6},
        {[](TForm& form) { CloseForm(&form); }, 2},
    };
    for (const auto& [end, result] : endings) {
        TForm form;
        QTimer::singleShot(0, [&form, &end] {
            EXPECT_TRUE(form.isVisible());
            end(form);
        });
        EXPECT_EQ(ShowFormModal(&form), result);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(Application, MinimisesItsVisibleForms)
{
    FirstForm* first = nullptr;
    SecondForm* second = nullptr;
    CreateAppForm(first);
    CreateAppForm(second);
    ShowForm(first);
    // Only visible forms are minimised, so the hidden second form stays hidden.
    MinimizeApplication();
    EXPECT_TRUE(first->isMinimized());
    EXPECT_FALSE(second->isVisible());
    DestroyAppForms();
}

TEST(Application, ShowsAnErrorEscapingAnEventHandlerAndGoesOn)
{
    const HooksCleared cleared;
    std::vector<QString> shown;
    SetMessageBoxHook([&](const QString& text) { shown.push_back(text); });
    // A throwing handler makes DeliverShowingErrors return false after passing the exception's
    // message to the hook. A handler returning true is passed through and shows nothing.
    EXPECT_FALSE(DeliverShowingErrors([]() -> bool { throw std::runtime_error("Disk gone"); }));
    EXPECT_TRUE(DeliverShowingErrors([] { return true; }));
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Disk gone")});
}

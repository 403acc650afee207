/*
 * Runs the About box. FormCreate fills the rich view with the three-step help text in body,
 * heading and footnote styles and then formats it. The mouse handlers pass each press, move and
 * release on the form to the shared Drag state, so the window can be dragged. The link opens the
 * maker's page, and the OK button closes the box while its panel turns opaque under the pointer.
 */
#include "About.h"

#include "FormPictures.h"

#include "shell/WebAddress.h"

namespace About {

TAboutBox* AboutBox = nullptr;
const char* const MakerAddress = "https://tarvo.example/";
WindowDrag Drag;

} // namespace About

using namespace About;

namespace {

// Style numbers of the help text's style sheet.
constexpr int BodyStyle = 0;
constexpr int HeadingStyle = 1;
constexpr int FootnoteStyle = 2;

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : TForm(parent)
{
    LoadFormPictures();
    setupUi(this);
}

void TAboutBox::FormCreate()
{
    // Lines holding a single space serve as empty spacer lines between the steps.
    const QString blank = QStringLiteral(" ");
    RichView1->AddTextLine(blank, BodyStyle);
    RichView1->AddCenteredLine(QStringLiteral("Three steps of working with program"), HeadingStyle);
    RichView1->AddBreakLine();
    RichView1->AddTextLine(blank, BodyStyle);
    RichView1->AddTextLine(QStringLiteral("Step 1. Select a directory for search. "), BodyStyle);
    RichView1->AddTextLine(blank, BodyStyle);
    RichView1->AddTextLine(
        QStringLiteral("Step 2. Select mode (find in files or find duplicate) and "
                       "type of search. Click \"Search\" button. "),
        BodyStyle);
    RichView1->AddTextLine(blank, BodyStyle);
    RichView1->AddTextLine(QStringLiteral("Step 3. In the files list, select required and perform "
                                          "the necessary file operations (copy, move, delete). "),
                           BodyStyle);
    RichView1->AddTextLine(blank, BodyStyle);
    RichView1->AddBreakLine();
    RichView1->AddTextLine(blank, BodyStyle);
    RichView1->AddTextLine(QStringLiteral("To perform a new search, repeat the steps above. "),
                           FootnoteStyle);
    // Formatting comes after every line is added, so the view lays out the complete text once.
    RichView1->FormatDocument();
}

void TAboutBox::FormMouseDown(int X, int Y)
{
    // The press, each move and the release must reach Drag in this order; MouseMove is given this
    // window to move.
    Drag.MouseDown(X, Y);
}

void TAboutBox::FormMouseMove(int X, int Y)
{
    Drag.MouseMove(*this, X, Y);
}

void TAboutBox::FormMouseUp(int, int)
{
    Drag.MouseUp();
}

void TAboutBox::Label4Click()
{
    // The address is a narrow string constant, read as Latin-1.
    OpenWebAddress(QString::fromLatin1(MakerAddress));
}

void TAboutBox::bt_OKAboutClick()
{
    // Result 1 ends the box's modal run.
    done(1);
}

void TAboutBox::bt_OKAboutMouseEnter()
{
    OKPanel->setTransparent(false);
}

void TAboutBox::bt_OKAboutMouseExit()
{
    OKPanel->setTransparent(true);
}

#include "MainUnit.h"

#include "About.h"
#include "BlankView.h"
#include "ButtonHover.h"
#include "ConclusionUnit.h"
#include "FormPictures.h"

#include "application/Application.h"
#include "application/ColorNumber.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTimer>

#include <exception>

namespace MainUnit {

TMainForm* MainForm = nullptr;
bool SearchStopped = false;
bool SearchAborted = false;
bool SearchOnStack = false;
std::unique_ptr<PathList> FoundPaths;
std::unique_ptr<std::vector<std::int64_t>> FoundSizes;
std::unique_ptr<std::deque<std::optional<std::int64_t>>> FoundLastWrites;
WindowDrag Drag;

} // namespace MainUnit

using namespace MainUnit;

namespace {

// Caption colour of the mode button that is not active.
constexpr unsigned int InactiveModeCaptionColor = 7039851;
// The disabled caption on the active mode button's blue panel: black reads at 5.2:1 there.
const QColor DisabledCaptionOnLitPanel(Qt::black);

// Set by a search's own end while it closes the window, so that the close query can tell that
// close from a further request made while the stopped search was still winding down.
bool ClosingAtSearchEnd = false;
// A close request arrived while the search on the stack was running.
bool CloseRequestedDuringSearch = false;

void SetPanelOpaque(TLMDPanelFill* panel, bool opaque)
{
    panel->setTransparent(!opaque);
    panel->setTransparentBorder(!opaque);
}

void SetCaption(TLMDSpeedButton* button, const QColor& colour, bool bold)
{
    button->setFontColor(colour);
    SetCaptionBold(button, bold);
}

void SetModeButton(TLMDSpeedButton* button, TLMDPanelFill* panel, bool active)
{
    SetCaption(button, active ? QColor(Qt::white) : ColorFromNumber(InactiveModeCaptionColor),
               active);
    SetPanelOpaque(panel, active);
    // A search disables the active button on its lit panel, where the window's disabled grey
    // would read at 2.6:1; the other keeps the window's grey on the window's ground.
    QPalette colours;
    if (active) {
        colours.setColor(QPalette::Disabled, QPalette::ButtonText, DisabledCaptionOnLitPanel);
    }
    button->setPalette(colours);
}

// The mode buttons: the active one white, bold and on an opaque panel, and its panel of search
// types the one shown.
void ShowSearchMode(TMainForm& form, bool findInFiles)
{
    SetModeButton(form.bt_FindInFiles, form.FindinFilesButtonPanel, findInFiles);
    SetModeButton(form.bt_FindDuplicate, form.FindDuplicateButtonPanel, !findInFiles);
    form.FindInFilesPanel->setVisible(findInFiles);
    form.FindDuplicatePanel->setVisible(!findInFiles);
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : TForm(parent)
{
    LoadFormPictures();
    setupUi(this);
    // The mode the form starts in, with the disabled caption its lit panel needs.
    ShowSearchMode(*this, !FindinFilesButtonPanel->Transparent());
    connect(ListView1, &TListView::SelectionReported, this, &TMainForm::PreviewSelectionReported);
}

TMainForm::~TMainForm() = default;

// ---- lifecycle

void TMainForm::FormCreate()
{
    ImageEnView1->ResetImage();
    ImageEnView1->RefreshView();
    ImageEnView2->ResetImage();
    ImageEnView2->RefreshView();
}

void TMainForm::FormShow()
{
    FoundPaths = std::make_unique<PathList>();
    FoundSizes = std::make_unique<std::vector<std::int64_t>>();
    FoundLastWrites = std::make_unique<std::deque<std::optional<std::int64_t>>>();
    SearchStopped = true;
    ImageEnView1->RefreshView();
    ImageEnView2->RefreshView();
    rg_FindFilesChange(0);
    ListView1->setDoubleBuffered(true);
}

void TMainForm::FormCloseQuery(bool& CanClose)
{
    if (!SearchStopped) {
        ShowForm(ConclusionUnit::ConclusionForm);
        CanClose = false;
        SearchStopped = true;
        CloseRequestedDuringSearch = true;
        return;
    }
    if (SearchOnStack && !ClosingAtSearchEnd) {
        // The stopped search is still winding down over the lists and views; its end closes.
        CanClose = false;
        return;
    }
    CloseForm(ConclusionUnit::ConclusionForm);
    CanClose = true;
}

void TMainForm::FormClose()
{
    FoundPaths.reset();
    FoundSizes.reset();
    FoundLastWrites.reset();
    ImageEnView2->FillWithBackground();
    ImageEnView3->FillWithBackground();
    ImageEnView4->FillWithBackground();
    ImageEnView1->FillWithBackground();
    ImageEnMView1->ClearThumbnails();
}

// ---- search states and protocol

std::vector<QWidget*> TMainForm::SwitchedByBusyState() const
{
    return {bt_Directory,       bt_Find,
            bt_SearchDuplicate, bt_CopyFile,
            bt_MoveFile,        bt_DeleteFile,
            bt_CopyImage,       ListView1,
            ButtonPanel,        rg_FindFiles,
            rg_SearchDuplicate, byNamePanel,
            byExtensionPanel,   byDatePanel,
            bySizePanel,        ExImagePanel,
            NameDuplicatePanel, ImagesDuplicatePanel};
}

void TMainForm::ApplySearchState(bool busy)
{
    SetPanelOpaque(BreakButtonPanel, busy);
    SetPanelOpaque(BreakDuplicateButtonPanel, busy);
    // Also takes away the hover highlight of the clicked "Search" button.
    FindButtonPanel->setTransparent(true);
    SearchDuplicateButtonPanel->setTransparent(true);
    bt_Break->setEnabled(busy);
    bt_BreakDuplicate->setEnabled(busy);
    for (QWidget* control : SwitchedByBusyState()) {
        control->setEnabled(!busy);
    }
}

void TMainForm::SetBusyState()
{
    ApplySearchState(true);
}

void TMainForm::SetIdleState()
{
    ApplySearchState(false);
}

bool TMainForm::InsideSwitchedControl(QObject* watched) const
{
    if (!watched->isWidgetType()) {
        return false;
    }
    const auto* widget = static_cast<QWidget*>(watched);
    for (QWidget* control : SwitchedByBusyState()) {
        if (control == widget || control->isAncestorOf(widget)) {
            return true;
        }
    }
    return false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Installed only while a search is on the stack: after a walk's abort the window looks idle
    // while the search still runs, and a click must not start a command under it.
    if (IsInput(event->type()) && InsideSwitchedControl(watched)) {
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TMainForm::RunSearch(const std::function<void()>& body,
                          const std::function<QString(int rows)>& errorStatus)
{
    if (SearchOnStack) {
        return;
    }
    SearchOnStack = true;
    CloseRequestedDuringSearch = false;
    qApp->installEventFilter(this);
    try {
        body();
    } catch (const std::exception& error) {
        ClearSearchDisplay();
        Label4->setCaption(errorStatus(ListView1->ListItemCount()));
        ShowMessageBox(QString::fromLocal8Bit(error.what()));
        SearchStopped = true;
        SearchAborted = false;
        if (CloseRequestedDuringSearch) {
            CloseAtSearchEnd();
        }
    }
    qApp->removeEventFilter(this);
    SearchOnStack = false;
    // The command ran inside the click on its button; the window system's report of where the
    // pointer went meanwhile comes once that click is handled, and can leave a button lit that
    // the pointer has left. After it, each hover button looks as the pointer really stands.
    QTimer::singleShot(0, this, [this] {
        for (TLMDSpeedButton* button : {bt_Find, bt_SearchDuplicate, bt_Directory, bt_OpenImage,
                                        bt_CopyFile, bt_MoveFile, bt_DeleteFile, bt_CopyImage}) {
            button->FollowPointer();
        }
    });
}

void TMainForm::StartSearch()
{
    SetBusyState();
    SearchAborted = false;
    SearchStopped = false;
}

void TMainForm::CloseAtSearchEnd()
{
    ClosingAtSearchEnd = true;
    CloseForm(this);
    ClosingAtSearchEnd = false;
}

void TMainForm::ConcludeSearch()
{
    if (SearchStopped) {
        CloseAtSearchEnd();
    }
    SearchStopped = true;
    SearchAborted = false;
}

void TMainForm::BlankPreview()
{
    BlankView(*ImageEnView2);
}

void TMainForm::ResetToNewSearch()
{
    ListView1->Clear();
    BlankPreview();
    Label4->setCaption(QStringLiteral("New search"));
    FoundPaths->clear();
}

// ---- title bar and "Break"

void TMainForm::bt_ExitClick()
{
    CloseForm(this);
}

void TMainForm::bt_MinimizeClick()
{
    MinimizeApplication();
}

void TMainForm::bt_AboutClick()
{
    ShowFormModal(About::AboutBox);
}

void TMainForm::bt_BreakClick()
{
    SearchAborted = true;
}

void TMainForm::bt_BreakDuplicateClick()
{
    SearchAborted = true;
}

void TMainForm::ToolsPanelMouseDown(int X, int Y)
{
    Drag.MouseDown(X, Y);
}

void TMainForm::ToolsPanelMouseMove(int X, int Y)
{
    Drag.MouseMove(*this, X, Y);
}

void TMainForm::ToolsPanelMouseUp()
{
    Drag.MouseUp();
}

// ---- modes and types

void TMainForm::bt_FindInFilesClick()
{
    ShowSearchMode(*this, true);
}

void TMainForm::bt_FindDuplicateClick()
{
    ShowSearchMode(*this, false);
}

void TMainForm::rg_FindFilesChange(int ButtonIndex)
{
    ResetToNewSearch();
    QWidget* const panels[] = {byNamePanel, byExtensionPanel, byDatePanel, bySizePanel,
                               ExImagePanel};
    const int count = static_cast<int>(std::size(panels));
    if (ButtonIndex < 0 || ButtonIndex >= count) {
        return;
    }
    for (int index = 0; index < count; ++index) {
        panels[index]->setVisible(index == ButtonIndex);
    }
}

void TMainForm::rg_SearchDuplicateChange(int)
{
    switch (rg_SearchDuplicate->ItemIndex()) {
    case 0:
        NameDuplicatePanel->setVisible(true);
        ImagesDuplicatePanel->setVisible(false);
        break;
    case 1:
    case 2:
        NameDuplicatePanel->setVisible(false);
        ImagesDuplicatePanel->setVisible(false);
        break;
    case 3:
        NameDuplicatePanel->setVisible(false);
        ImagesDuplicatePanel->setVisible(true);
        break;
    default:
        break;
    }
}

void TMainForm::rg_FindImagesChange(int)
{
    ResetToNewSearch();
}

void TMainForm::cb_ExtensionsSelect()
{
    ResetToNewSearch();
}

// ---- hover feedback of the command buttons

void TMainForm::bt_FindMouseEnter()
{
    SetHover(bt_Find, FindButtonPanel, true);
}
void TMainForm::bt_FindMouseExit()
{
    SetHover(bt_Find, FindButtonPanel, false);
}
void TMainForm::bt_SearchDuplicateMouseEnter()
{
    SetHover(bt_SearchDuplicate, SearchDuplicateButtonPanel, true);
}
void TMainForm::bt_SearchDuplicateMouseExit()
{
    SetHover(bt_SearchDuplicate, SearchDuplicateButtonPanel, false);
}
void TMainForm::bt_DirectoryMouseEnter()
{
    SetHover(bt_Directory, DirectoryPanel, true);
}
void TMainForm::bt_DirectoryMouseExit()
{
    SetHover(bt_Directory, DirectoryPanel, false);
}
void TMainForm::bt_OpenImageMouseEnter()
{
    SetHover(bt_OpenImage, OpenImageButtonPanel, true);
}
void TMainForm::bt_OpenImageMouseExit()
{
    SetHover(bt_OpenImage, OpenImageButtonPanel, false);
}
void TMainForm::bt_CopyFileMouseEnter()
{
    SetHover(bt_CopyFile, CopyFilesButtonPanel, true);
}
void TMainForm::bt_CopyFileMouseExit()
{
    SetHover(bt_CopyFile, CopyFilesButtonPanel, false);
}
void TMainForm::bt_MoveFileMouseEnter()
{
    SetHover(bt_MoveFile, MoveFilesButtonPanel, true);
}
void TMainForm::bt_MoveFileMouseExit()
{
    SetHover(bt_MoveFile, MoveFilesButtonPanel, false);
}
void TMainForm::bt_DeleteFileMouseEnter()
{
    SetHover(bt_DeleteFile, DeleteFilesButtonPanel, true);
}
void TMainForm::bt_DeleteFileMouseExit()
{
    SetHover(bt_DeleteFile, DeleteFilesButtonPanel, false);
}
void TMainForm::bt_CopyImageMouseEnter()
{
    SetHover(bt_CopyImage, CopyImageButtonPanel, true);
}
void TMainForm::bt_CopyImageMouseExit()
{
    SetHover(bt_CopyImage, CopyImageButtonPanel, false);
}

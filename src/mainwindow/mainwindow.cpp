#include "mainwindow/mainwindow.h"

#include "ui/about.h"
#include "ui/click.h"
#include "ui/windowbuilder.h"
#include "app/application.h"
#include "ui/filedialog.h"
#include "core/textfilestore.h"
#include "textpane.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace Form;

namespace {

const QStringList GuideLines = {
    "1. Copy and paste the cheats into WIP",
    "2. Edit the file so the spaces can be all the way left.",
    "3. Hit transfer",
    "4. Save File",
    "Note - You do not need to put spaces after the last code !",
    "Note - No spaces can exist after a copied and pasted file !",
};

// Shows the busy cursor while a command moves a possibly big text.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Loads a file, as it is read, straight into a pane.
class PaneLoader final : public Module1::TextSink
{
public:
    explicit PaneLoader(TextPane *pane) : m_pane(pane) {}
    ~PaneLoader() override
    {
        if (m_loading)
            m_pane->endLoad();
    }
    PaneLoader(const PaneLoader &) = delete;
    PaneLoader &operator=(const PaneLoader &) = delete;

    void reserve(qsizetype utf8Bytes) override
    {
        m_pane->beginLoad(utf8Bytes);
        m_loading = true;
    }
    void append(QByteArrayView utf8) override { m_pane->appendLoaded(utf8); }

private:
    TextPane *m_pane;
    bool m_loading = false;
};

} // namespace

frm1::frm1(Shell &shell, std::unique_ptr<FileDialog> cdlg)
    : m_shell(shell), cdlg(std::move(cdlg))
{
    QWidget *client = SetUpWindow(this, "frm1", "TrickPack Maker", Twips(10560, 6600),
                                  TitleButtons::MinimiseAndClose);
    createControls(client);
    createMenus();
    orderTabs();
}

frm1::~frm1() = default;

void frm1::createControls(QWidget *client)
{
    AddShape(client, "Shape1", Twips(8880, 120, 1575, 3015));
    AddLabel(client, "lblwip", "WIP -", Twips(480, 120, 0, 0).topLeft(), HeadingFont());
    Text1 = Place(new TextPane(client), "Text1", Twips(120, 480, 4455, 4575));
    Text1->setAccessibleName("WIP");
    AddLabel(client, "lblfinal", "Final File -", Twips(4740, 120, 0, 0).topLeft(), HeadingFont());
    Text2 = Place(new TextPane(client), "Text2", Twips(4680, 480, 4095, 4575));
    Text2->setAccessibleName("Final File");
    Text2->setReadOnly(true);

    connect(AddButton(client, "New", "New ", Twips(9000, 240, 1335, 375)), &QPushButton::clicked,
            this, &frm1::New_Click);
    connect(AddButton(client, "Open", "Open", Twips(9000, 720, 1335, 375)), &QPushButton::clicked,
            this, &frm1::Open_Click);
    connect(AddButton(client, "Save", "Save", Twips(9000, 1200, 1335, 375)), &QPushButton::clicked,
            this, &frm1::Save_Click);
    connect(AddButton(client, "transfer", "Transfer", Twips(9000, 1680, 1335, 375)),
            &QPushButton::clicked, this, &frm1::transfer_Click);
    connect(AddButton(client, "Command4", "Reset WIP", Twips(9000, 2160, 1335, 375)),
            &QPushButton::clicked, this, &frm1::Command4_Click);
    connect(AddButton(client, "resetfinal", "Reset Final File", Twips(9000, 2640, 1335, 375)),
            &QPushButton::clicked, this, &frm1::resetfinal_Click);

    auto *normal = AddOption(client, "opt1", "Normal Mode", Twips(9000, 3360, 1455, 255));
    auto *guided = AddOption(client, "opt", "Guided Mode", Twips(9000, 3840, 1335, 255));
    GroupOptions({normal, guided});
    connect(normal, &QRadioButton::clicked, this, &frm1::opt1_Click);
    connect(guided, &QRadioButton::clicked, this, &frm1::opt_Click);

    AddLabel(client, "lblguide", "Guided Mode -", Twips(360, 5400, 0, 0).topLeft(), HeadingFont());
    lst = Place(new QListWidget(client), "lst", Twips(2040, 5280, 4575, 1230));
    lst->setAccessibleName("Guided Mode");
    lst->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *picture = Place(new QLabel(client), "Image1", Twips(7920, 5640, 1500, 600));
    picture->setPixmap(QPixmap(":/logo.jpg"));
    picture->setAccessibleName("Trickpack Maker logo");
    OnClick(picture, [this] { Image1_Click(); });
}

void frm1::createMenus()
{
    QMenu *file = AddMenu(menuBar(), "mnufile", "File");
    connect(AddItem(file, "mnunew", "New"), &QAction::triggered, this, &frm1::New_Click);
    connect(AddItem(file, "mnuopen", "Open"), &QAction::triggered, this, &frm1::mnuopen_Click);
    connect(AddItem(file, "mnuSave", "Save"), &QAction::triggered, this, &frm1::Save_Click);
    connect(AddItem(file, "mnureset", "Reset WIP"), &QAction::triggered, this, &frm1::Command4_Click);
    connect(AddItem(file, "mnufinal", "Reset Final File"), &QAction::triggered, this,
            &frm1::resetfinal_Click);
    connect(AddItem(file, "mnutransfer", "Transfer"), &QAction::triggered, this,
            &frm1::transfer_Click);
    file->addSeparator()->setObjectName("mnu8");
    connect(AddItem(file, "mnuexit", "Exit"), &QAction::triggered, this, [this] { m_shell.endProgram(); });

    QMenu *tools = AddMenu(menuBar(), "mnutools", "Tools");
    connect(AddItem(tools, "mnuDatabase", "Get Codes !"), &QAction::triggered, this,
            [this] { m_shell.showCodeSource(); });

    QMenu *help = AddMenu(menuBar(), "mnuinstructions", "Help");
    connect(AddItem(help, "mnugeneral", "General"), &QAction::triggered, this, [this] { m_shell.showHelp(); });

    QMenu *about = AddMenu(menuBar(), "mnuabout", "About ");
    connect(AddItem(about, "mnuversion", "Version"), &QAction::triggered, this,
            [this] { ShowVersion(m_shell.boxes()); });
    connect(AddItem(about, "mnucredits", "Credits"), &QAction::triggered, this,
            [this] { ShowCredits(m_shell.boxes()); });
}

void frm1::orderTabs()
{
    SetTabOrder(this, {"New", "Open", "Save", "Command4", "Text1", "Text2", "resetfinal", "opt", "opt1", "lst",
                       "transfer"});
}

void frm1::New_Click()
{
    Text1->setWholeText({});
    Text2->setWholeText({});
}

// A cancelled open reads nothing and leaves the panes as they are.
bool frm1::chooseFileToOpen()
{
    if (cdlg->ShowOpen())
        return true;
    Module1::ShowOpeningCanceled(m_shell.boxes());
    return false;
}

void frm1::Open_Click()
{
    if (!chooseFileToOpen())
        return;
    BusyCursor busy;
    readFileInto(Text1);
    Text2->copyFrom(*Text1);
}

// Unlike the button, the menu item reads the file once for each pane.
void frm1::mnuopen_Click()
{
    if (!chooseFileToOpen())
        return;
    BusyCursor busy;
    readFileInto(Text1);
    readFileInto(Text2);
}

// Reads the dialog's file into pane; after a notice or an error report the pane is empty.
void frm1::readFileInto(TextPane *pane)
{
    bool read = false;
    {
        PaneLoader loader(pane);
        read = Module1::ReadTextFileInto(cdlg->FileName(), loader, m_shell.boxes());
    }
    if (!read)
        pane->setWholeText({});
}

// A cancelled save writes nothing.
void frm1::Save_Click()
{
    if (!cdlg->ShowSave())
        return;
    BusyCursor busy;
    Module1::WriteTextFileUtf8(Text2->utf8(), cdlg->FileName() + ".tch", m_shell.boxes());
}

void frm1::transfer_Click()
{
    BusyCursor busy;
    Text2->copyFrom(*Text1, "\r\n");
}

void frm1::Command4_Click()
{
    Text1->setWholeText({});
}

void frm1::resetfinal_Click()
{
    Text2->setWholeText({});
}

void frm1::opt_Click()
{
    lst->addItems(GuideLines);
}

void frm1::opt1_Click()
{
    lst->clear();
}

void frm1::Image1_Click()
{
    ShowThankYou(m_shell.boxes());
}

#include "mainwindow.h"

#include "mainwindowdefinition.h"
#include "cheatlist/unwantedblanks.h"
#include "view/textpane.h"
#include "ui/about.h"
#include "widgets/click.h"
#include "ui/filedialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include <new>

namespace {

namespace Names = MainWindowNames;

const QString saveExtension = QStringLiteral(".tch");

// Shows the busy cursor while a command moves a possibly big text.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

MainWindow::MainWindow(MessageBoxes &boxes, std::unique_ptr<FileDialog> fileDialog)
    : ProgramWindow(boxes, mainWindowDefinition),
      m_fileDialog(std::move(fileDialog))
{
    m_wip = control<TextPane>(Names::wipPane);
    m_final = control<TextPane>(Names::finalPane);
    m_final->setReadOnly(true);
    m_guide = control<QListWidget>(Names::guide);
    control<QLabel>(Names::logo)->setPixmap(QPixmap(":/logo.jpg"));
    connectCommands();
    addBlankMarksChoice();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectCommands()
{
    // Each command has a button and a File menu item that behave alike; only Open differs.
    const auto command = [this](const char *button, const char *item, void (MainWindow::*run)()) {
        if (button)
            connect(control<QAbstractButton>(button), &QAbstractButton::clicked, this, run);
        if (item)
            connect(menuItem(item), &QAction::triggered, this, run);
    };
    command(Names::newButton, Names::newItem, &MainWindow::clearPanes);
    command(Names::openButton, nullptr, &MainWindow::openFromButton);
    command(nullptr, Names::openItem, &MainWindow::openFromMenu);
    command(Names::saveButton, Names::saveItem, &MainWindow::save);
    command(Names::transferButton, Names::transferItem, &MainWindow::transfer);
    command(Names::resetWipButton, Names::resetWipItem, &MainWindow::resetWip);
    command(Names::resetFinalButton, Names::resetFinalItem, &MainWindow::resetFinal);

    connect(control<QAbstractButton>(Names::guidedMode), &QAbstractButton::clicked, this, &MainWindow::showGuide);
    connect(control<QAbstractButton>(Names::normalMode), &QAbstractButton::clicked, this, &MainWindow::clearGuide);
    onClick(control<QLabel>(Names::logo), [this] { showThankYou(boxes(), this); });
}

// One choice for both panes, on at start and kept for the run only.
void MainWindow::addBlankMarksChoice()
{
    auto *choice = new QAction(QStringLiteral("Show Unwanted Blanks"), this);
    choice->setObjectName(QLatin1String(Names::showBlanksItem));
    choice->setCheckable(true);
    choice->setChecked(true);
    connect(choice, &QAction::toggled, this, &MainWindow::showBlankMarks);
    m_wip->addAction(choice);
    m_final->addAction(choice);
    showBlankMarks(true);
}

void MainWindow::showBlankMarks(bool show)
{
    for (TextPane *pane : {m_wip, m_final})
        pane->setMarks(show ? std::make_unique<UnwantedBlanks>(pane->text()) : nullptr);
}

void MainWindow::clearPanes()
{
    m_wip->clear();
    m_final->clear();
}

// A cancelled open reads nothing and leaves the panes as they are.
bool MainWindow::chooseFileToOpen()
{
    if (m_fileDialog->showOpen(this))
        return true;
    showOpeningCanceled();
    return false;
}

// A cancelled open and a file that is not there are told alike: either way nothing was opened.
void MainWindow::showOpeningCanceled()
{
    showMessage(MessageBoxes::Icon::Information, "Confirmation", "Opening file canceled");
}

void MainWindow::openFromButton()
{
    if (!chooseFileToOpen())
        return;
    BusyCursor busy;
    if (readFileInto(m_wip))
        m_final->copyFrom(*m_wip);
}

// Unlike the button, the menu item reads the file once for each pane.
void MainWindow::openFromMenu()
{
    if (!chooseFileToOpen())
        return;
    BusyCursor busy;
    readFileInto(m_wip);
    readFileInto(m_final);
}

// Reads the dialog's file into pane. After a notice or an error report the pane keeps its text:
// a failed read never throws away unsaved work.
bool MainWindow::readFileInto(TextPane *pane)
{
    TextFileStore::ReadResult result = m_store.read(m_fileDialog->fileName());
    if (result.outcome == TextFileStore::Outcome::Done) {
        try {
            pane->setUtf8Text(std::move(result.utf8));
            return true;
        } catch (const std::bad_alloc &) {
            result = {TextFileStore::Outcome::Failed, {}, TextFileStore::outOfMemory()};
        }
    }
    reportRead(result);
    return false;
}

// A cancelled save writes nothing.
void MainWindow::save()
{
    if (!m_fileDialog->showSave(this))
        return;
    BusyCursor busy;
    reportWrite(m_store.append(m_final->utf8(), m_fileDialog->fileName() + saveExtension));
}

void MainWindow::reportRead(const TextFileStore::ReadResult &result)
{
    if (result.outcome == TextFileStore::Outcome::NoFile)
        showOpeningCanceled();
    else if (result.outcome == TextFileStore::Outcome::Failed)
        showError("Error", result.error);
}

void MainWindow::reportWrite(const TextFileStore::WriteResult &result)
{
    if (result.outcome == TextFileStore::Outcome::NoFile)
        showMessage(MessageBoxes::Icon::Information, "Confirmation", "File was not saved");
    else if (result.outcome == TextFileStore::Outcome::Failed)
        showError("Trickpack Error", result.error);
}

void MainWindow::showError(const QString &title, const TextFileStore::Error &error)
{
    showMessage(MessageBoxes::Icon::Critical, title,
                QStringLiteral("Error %1\r\n%2").arg(error.number).arg(error.description));
}

void MainWindow::transfer()
{
    BusyCursor busy;
    m_final->copyFrom(*m_wip, "\r\n");
}

void MainWindow::resetWip()
{
    m_wip->clear();
}

void MainWindow::resetFinal()
{
    m_final->clear();
}

void MainWindow::showGuide()
{
    for (const char *line : guideLines)
        m_guide->addItem(QString::fromUtf8(line));
}

void MainWindow::clearGuide()
{
    m_guide->clear();
}
